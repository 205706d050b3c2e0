#include "pos/tillsession.h"

#include "core/appstate.h"
#include "core/failuretext.h"
#include "core/valuehelpers.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

const QString NotFound = u"无此商品编号，请重新录入"_s;

// The keypad character typed just before the key's release is not part of the code; a line
// whose character did not arrive (a modifier held) is taken whole.
QString withoutTyped(const QString &input, QChar typed)
{
    return input.endsWith(typed) ? input.chopped(1) : input;
}

// Whether the key changes, pays or voids the receipt on the till, or starts another (a cashier's
// log-in); help, the payment currency and moving along the lines do not.
bool touchesReceipt(TillKey key)
{
    switch (key) {
    case TillKey::F2:
    case TillKey::F12:
    case TillKey::Home:
    case TillKey::End:
    case TillKey::Up:
    case TillKey::Down:
    case TillKey::Other:
        return false;
    default:
        return true;
    }
}

} // namespace

TillSession::TillSession(AppState &app, TillHost &host)
    : m_app(app), m_host(host), m_config(app.db()), m_lookups(app.db())
{
}

QString TillSession::NoQxText()
{
    return u"用户无此权限"_s;
}

QString TillSession::StoredBeforeText(const QString &XSDH)
{
    return u"这张小票在连接断开前已经保存（销售单 %1），不再重复保存"_s.arg(XSDH);
}

QString TillSession::NotKnownYetText()
{
    return u"仍不能确定这张小票是否已保存，请在连接恢复后再试：\n"_s;
}

QString TillSession::NotStoredText()
{
    return u"连接已恢复：这张小票没有保存，可以重新结算"_s;
}

QString TillSession::NotLoadedText()
{
    return u"零售窗口设置未能读取，不能结算"_s;
}

QString TillSession::clockText(const QTime &time)
{
    return time.toString(u"H:m:s"_s);
}

QString TillSession::dateText(const QDate &date)
{
    return date.toString(u"yyyy年M月d日"_s);
}

void TillSession::Form_Load()
{
    // Everything is read before any of it is taken, so that a start-up that fails leaves the till
    // as it was: never half-loaded, and never loaded at all when it failed the first time.
    const TillRights rights = m_config.IniQx(m_app.Str_UserName);
    const TillSettings settings = m_config.readSettings(m_app.Rs_PosSys);
    const QList<PaymentCurrency> currencies = m_config.currencies();
    const TillReceiptNumber number = m_config.GetLsdh(JQBH);
    m_rights = rights;
    m_settings = settings;
    m_panel2 = u"F2 提示窗口"_s;
    m_panel3 = m_rights.granted(TillRight::PrintReceipt) ? u"打印状态：开"_s : u"打印状态：关"_s;
    startGrid(currencies);
    startReceipt(number);
    m_panel4 = u"收银员："_s + m_app.Str_UserName;
    m_loaded = true;
}

void TillSession::IniPosGrid()
{
    // F8 voids the lines whatever the read of the currencies does.
    m_receipt.clear();
    startGrid(m_config.currencies());
}

void TillSession::startGrid(const QList<PaymentCurrency> &currencies)
{
    m_receipt.clear();
    m_date = QDate::currentDate();
    m_currency.load(currencies);
}

void TillSession::NewLsd()
{
    // The lines go first: after a settled sale they must, whatever the number read does.
    m_receipt.clear();
    startReceipt(m_config.GetLsdh(JQBH));
}

void TillSession::startReceipt(const TillReceiptNumber &number)
{
    m_receipt.clear();
    // The receipt that could not tell is gone from the till: nothing is left to pay twice.
    forgetUnsure();
    m_sky = m_app.Str_UserName;
    if (number.overflow)
        m_host.message(u"编号溢出"_s, MessageIcon::None);
    m_xsdh = number.number;
    JQBH = number.machine;
    ++m_newReceipts;
}

TillSnapshot TillSession::snapshot() const
{
    return {.lines = m_receipt.lines(),
            .Label_ZJJE = m_receipt.Label_ZJJE(),
            .Label_Card = m_receipt.Label_Card(),
            .Label_XSBZ = m_receipt.Label_XSBZ(),
            .Label_Xsdh = m_xsdh,
            .Label_GZBH = m_receipt.Label_GZBH(),
            .Label_Sky = m_sky,
            .machine = JQBH};
}

TillReceiptPage TillSession::receiptPage(const TillPayTexts &shown, const QDate &today) const
{
    return pageOf(snapshot(), shown, today);
}

TillReceiptPage TillSession::pageOf(const TillSnapshot &receipt, const TillPayTexts &shown, const QDate &today) const
{
    return TillReceiptPage(PrintLsd(m_settings, receipt, shown, today), m_settings.Sng_Dykd, m_settings.Sng_Dycd);
}

bool TillSession::PShow_JSLSD(const TillPayTexts &shown)
{
    // Without its rights, settings and receipt number the till would store a sale it cannot
    // print or number; it takes no sales-bill number either.
    if (!m_loaded) {
        m_host.message(NotLoadedText(), MessageIcon::Exclamation);
        return false;
    }
    const TillSnapshot receipt = snapshot();
    // A receipt that could not tell is looked for as it was sent, under the number it may be
    // stored under already.
    TillSaleHeader sent = m_unsure ? m_unsure->sent : TillSaleHeader();
    TillSale sale;
    try {
        sale = TillSettlement(m_app.db(), pricing()).SaveLsd(receipt, QDate::currentDate(), sent);
    } catch (const TillSettleRefused &e) {
        m_host.message(e.text(), MessageIcon::Exclamation);
        return false;
    } catch (const std::exception &e) {
        // Cut again, only what this settling sent may be stored: it read the earlier one and
        // found it not stored before it sent anything.
        const auto *db = dynamic_cast<const DbError *>(&e);
        if (db && db->kind() == DbErrorKind::OutcomeUnknown)
            m_unsure = UnsureSale{.sent = sent, .receipt = receipt, .shown = shown};
        m_host.message(TillSettlement::failureText(e), stepFailureIcon(e));
        // Once the cashier has read that, the till finds out by itself.
        if (m_unsure)
            watchUnsure();
        return false;
    }
    if (sale.storedBefore && m_unsure)
        settled(sale, m_unsure->receipt, m_unsure->shown);
    else
        settled(sale, receipt, shown);
    return true;
}

TillSession::Unsure TillSession::settleUnsure()
{
    if (!m_unsure)
        return Unsure::NotStored;
    std::optional<TillSale> stored;
    try {
        stored = TillSettlement(m_app.db(), pricing())
                     .storedSale(m_unsure->sent, m_unsure->receipt, Transaction::LockWait::UpToTimeout);
    } catch (const std::exception &e) {
        m_host.message(NotKnownYetText() + failureText(e), MessageIcon::Exclamation);
        return Unsure::NotKnown;
    }
    if (!stored) {
        forgetUnsure();
        return Unsure::NotStored;
    }
    settled(*stored, m_unsure->receipt, m_unsure->shown);
    return Unsure::Stored;
}

bool TillSession::mayClose()
{
    if (!m_unsure)
        return true;
    switch (settleUnsure()) {
    case Unsure::Stored:
        return true;
    case Unsure::NotStored:
        m_host.message(NotStoredText(), MessageIcon::Information);
        return false;
    case Unsure::NotKnown:
        break;
    }
    return false;
}

void TillSession::watchUnsure()
{
    // The read runs on a thread of its own, while the till goes on: it reads copies of what it
    // needs, taken now. A watch of a receipt unsure before goes with what it would find.
    m_watch = std::make_unique<ServerAnswerWatch>(
        [this]() -> Database & { return m_app.db(); },
        [this, sent = m_unsure->sent, receipt = m_unsure->receipt,
         pricing = pricing()](Database &db) -> ServerAnswerWatch::Found {
            // Under the watch's writer lock already.
            const std::optional<TillSale> stored =
                TillSettlement(db, pricing).storedSale(sent, receipt, Transaction::LockWait::InTurn);
            return [this, stored] { foundOut(stored); };
        });
    m_watch->start();
}

void TillSession::foundOut(const std::optional<TillSale> &stored)
{
    if (!m_unsure)
        return;
    if (stored) {
        settled(*stored, m_unsure->receipt, m_unsure->shown);
    } else {
        forgetUnsure();
        m_host.message(NotStoredText(), MessageIcon::Information);
    }
    m_host.tillChanged();
}

void TillSession::forgetUnsure()
{
    m_unsure.reset();
    m_watch.reset();
}

void TillSession::settled(const TillSale &sale, TillSnapshot receipt, TillPayTexts shown)
{
    // Both are copies: they may come from the unsure receipt, which goes here.
    forgetUnsure();
    m_lastSale = sale.XSDH;
    // The number taken may be past the one shown, when another till of this machine code
    // settled first: the receipt prints the number it was given. A sale stored before that kept
    // none prints the one shown.
    if (!sale.storedBefore || !sale.receipt.number.isEmpty())
        m_xsdh = sale.receipt.number;
    receipt.Label_Xsdh = m_xsdh;
    if (sale.storedBefore)
        m_host.message(StoredBeforeText(sale.XSDH), MessageIcon::Information);
    if (m_rights.granted(TillRight::PrintReceipt)) {
        QString problem;
        try {
            problem = m_host.printReceipt(pageOf(receipt, shown, QDate::currentDate()));
        } catch (const std::exception &e) {
            problem = failureText(e);
        }
        if (!problem.isEmpty())
            m_host.message(u"小票打印失败："_s + problem, MessageIcon::Exclamation);
    }
    try {
        NewLsd();
    } catch (const std::exception &e) {
        // The sale is stored and the lines are gone; only the next receipt number is missing.
        m_host.message(u"销售已保存（%1），但新小票的单号未能读取：\n"_s.arg(m_lastSale) + failureText(e),
                       MessageIcon::Exclamation);
    }
}

PricingSettings TillSession::pricing() const
{
    return {.Bo_SysFx = m_app.Bo_SysFx, .Int_QzFs = m_app.Int_QzFs};
}

bool TillSession::allowed(TillRight right)
{
    if (m_rights.granted(right))
        return true;
    m_host.message(NoQxText(), MessageIcon::Information);
    return false;
}

void TillSession::refuse(ReceiptChange change)
{
    if (change == ReceiptChange::NumberOutOfRange)
        m_host.message(u"数值超出范围"_s, MessageIcon::Exclamation);
    else if (change == ReceiptChange::AmountOutOfRange)
        m_host.message(u"金额超出范围"_s, MessageIcon::Exclamation);
}

void TillSession::AddSpByTm(QString &input)
{
    if (input.trimmed().isEmpty())
        return;
    const std::optional<TillGoods> goods = m_lookups.goodsByBarCode(input);
    if (!goods) {
        m_host.message(NotFound, MessageIcon::None);
        input.clear();
        return;
    }
    const ReceiptChange r = m_receipt.addByBarCode(*goods);
    if (r != ReceiptChange::Done) {
        refuse(r);
        return;
    }
    input.clear();
}

bool TillSession::AddSpByBh(const QString &code)
{
    if (code.trimmed().isEmpty())
        return false;
    const std::optional<TillGoods> goods = m_lookups.goodsByCode(code);
    if (!goods) {
        m_host.message(NotFound, MessageIcon::None);
        return false;
    }
    const ReceiptChange r = m_receipt.addByCode(*goods);
    refuse(r);
    return r == ReceiptChange::Done;
}

bool TillSession::SelectSp()
{
    const CataloguePick pick = m_host.chooseGoods();
    if (!pick.Bo_OK)
        return false;
    // Each chosen row adds one quantity step; the quantity typed in the catalogue is not read.
    bool added = false;
    for (const CatalogueLine &line : pick.lines)
        added = AddSpByBh(line.code) || added;
    return added;
}

void TillSession::SetCard(const QString &card)
{
    const std::optional<TillCustomer> customer = m_lookups.customerByCard(card);
    if (!customer) {
        m_host.message(u"此客户尚未登记 !!!"_s, MessageIcon::Information);
        m_receipt.setCard(QString());
        return;
    }
    const QString question = u"请核对号码："_s + u'\r' + u"      编号："_s + customer->KHBH + u'\r' +
                             u"      姓名："_s + customer->KHMC + u'\r';
    m_receipt.setCard(m_host.askYesNo(question) ? card : QString());
}

bool TillSession::KeyUp(TillKey key, QString &input)
{
    // A control character typed or pasted into the line is dropped before anything reads it.
    input = withoutControlCharacters(input);
    m_receipt.setPricing(pricing());
    // A receipt that may be stored already is neither built on, nor paid, voided or dropped again
    // before the till knows: the key first reads it. Found stored, the till is cleared as after
    // the sale and the key does nothing more (the amount typed for the payment goes too); not
    // known yet, the key only says so.
    if (touchesReceipt(key)) {
        if (const Unsure found = settleUnsure(); found != Unsure::NotStored) {
            if (found == Unsure::Stored && key == TillKey::KeypadPlus)
                input.clear();
            return false;
        }
    }
    switch (key) {
    case TillKey::Enter:
        AddSpByTm(input);
        break;
    case TillKey::KeypadMinus:
        if (input.isEmpty())
            break;
        AddSpByBh(withoutTyped(input, u'-'));
        input.clear();
        break;
    case TillKey::KeypadMultiply: {
        const ReceiptChange r = m_receipt.SetRowSl(Val(input));
        refuse(r);
        if (r == ReceiptChange::Done)
            input.clear();
        break;
    }
    case TillKey::KeypadDivide: {
        if (input.isEmpty())
            break;
        if (allowed(TillRight::Salesperson)) {
            const std::optional<TillStaff> staff = m_lookups.OpenZyRs(withoutTyped(input, u'/'));
            if (staff)
                m_receipt.setSalesperson(staff->GZBH, staff->ZYXM);
            else
                m_receipt.setSalesperson(QString(), QString());
        }
        input.clear();
        break;
    }
    case TillKey::KeypadPlus: {
        ReceiptChange refusal = ReceiptChange::Done;
        const std::optional<TillPayTexts> texts = m_receipt.payTexts(input, &refusal);
        if (texts) {
            m_host.pay(*texts);
        } else if (refusal != ReceiptChange::Done) {
            refuse(refusal);
            break;
        } else {
            m_host.message(u"请先输入商品编号"_s, MessageIcon::Information);
        }
        input.clear();
        break;
    }
    case TillKey::F2:
        m_host.showKeyHelp();
        break;
    case TillKey::F3:
        m_host.cashierLogin();
        break;
    case TillKey::F5:
        if (SelectSp())
            input.clear();
        break;
    case TillKey::F6:
        SetCard(input);
        input.clear();
        break;
    case TillKey::F7: {
        const ReceiptChange r = m_receipt.DelSpRow();
        refuse(r);
        if (r == ReceiptChange::Done)
            input.clear();
        break;
    }
    case TillKey::F8:
        IniPosGrid();
        NewLsd();
        break;
    case TillKey::F9: {
        if (!allowed(TillRight::Discount))
            break;
        const ReceiptChange r = m_receipt.SetRowZk(Val(input));
        refuse(r);
        if (r == ReceiptChange::Done)
            input.clear();
        break;
    }
    case TillKey::F10: {
        if (!allowed(TillRight::Discount))
            break;
        const ReceiptChange r = m_receipt.SetZdZk(Val(input));
        refuse(r);
        if (r != ReceiptChange::Done)
            break;
        input.clear();
        return true;
    }
    case TillKey::F11:
        if (allowed(TillRight::Return))
            m_receipt.toggleReturn();
        break;
    case TillKey::F12:
        if (allowed(TillRight::Currency))
            m_currency.next();
        break;
    case TillKey::Home:
        m_receipt.GridFirst();
        break;
    case TillKey::End:
        m_receipt.GridLast();
        break;
    case TillKey::Up:
        m_receipt.GridUp();
        break;
    case TillKey::Down:
        m_receipt.GridDown();
        break;
    case TillKey::Other:
        break;
    }
    return false;
}

} // namespace jxc
