/*
 * Helpers and a fixture that drive a trade document without its window. Free functions build
 * document and ledger specs and write master data, rights and numbering counters through SQL,
 * while withModal and messageOf answer modal windows from a timer. TradeFixture joins a TempApp's
 * state to a grid model, a record bar with a recorded UI and a TradeDocument, and collects the
 * document's messages; typeLine and addDocument then feed it keys and clicks the way a user would.
 */
#include "tradedocs/tradefixture.h"

#include "core/settingscache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace jxc::test {

DocSpec bill(const QString &number, const QString &customer, const QVariant &date)
{
    // Only number, partner and date are set; every other field keeps the DocSpec defaults.
    DocSpec d;
    d.number = number;
    d.partner = customer;
    d.date = date;
    return d;
}

LedgerSeed stock(const QString &goods, double quantity, const QString &location)
{
    LedgerSeed s;
    s.goods = goods;
    s.location = location;
    // The quantity goes into qcsl; the other fields keep the LedgerSeed defaults.
    s.qcsl = quantity;
    return s;
}

void withModal(const std::function<void()> &act, const std::function<void(QWidget *)> &onModal)
{
    // The timer also fires inside the nested event loop that a modal window's exec() runs, so a
    // box reaches onModal while act() is still blocked in it.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&onModal] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible())
            onModal(modal);
    });
    timer.start();
    act();
    // Events run for 20 ms after act returns, about two ticks, so a window opened at its very end
    // is still handed over before the timer is destroyed.
    QTest::qWait(20);
}

Box messageOf(const std::function<void()> &act)
{
    Box box;
    // If act shows several boxes, each one overwrites box, so the last is returned; shown stays
    // false when no message box appeared.
    withModal(act, [&box](QWidget *w) {
        if (auto *mb = qobject_cast<QMessageBox *>(w)) {
            box = {mb->text(), mb->windowTitle(), mb->icon(), true};
            mb->accept();
        } else {
            w->close();
        }
    });
    return box;
}

void copyReports(const AppState &state)
{
    const QDir from(QStringLiteral(JXC_SOURCE_DIR "/report"));
    const QString to = QDir(state.programDir).filePath(QStringLiteral("report"));
    // QFile::copy does not overwrite an existing file, so copies already in the folder are kept,
    // and only top-level files are taken.
    QDir().mkpath(to);
    for (const QString &name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), QDir(to).filePath(name));
}

void addPricedGoods(Database &db, const QString &code, const QString &name, Currency price)
{
    db.exec(
        QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, JG1, PartRate) VALUES (?, ?, ?, ?, 100)"),
        {code, name, QStringLiteral("个"), QVariant::fromValue(price)});
}

void setPlainDefaults(Database &db, const QString &code)
{
    db.exec(QStringLiteral("UPDATE SysFzCs SET CsInt = 1, CsSing = 13, CsBo = 0 WHERE QZ = ? AND CSMC = '单价'"),
            {code});
    db.exec(QStringLiteral("UPDATE SysFzCs SET CsSing = 100, CsStr = '仓库' WHERE QZ = ? AND CSMC = '折扣'"), {code});
}

void setRights(Database &db, const QString &function, bool approve, bool seeCosts)
{
    db.exec(QStringLiteral("UPDATE FzUserQx SET SecSH = ?, SecCB = ? WHERE GroupName = '系统管理员组' AND XTMC = ?"),
            {approve ? 1 : 0, seeCosts ? 1 : 0, function});
}

int counter(Database &db, const QString &code)
{
    return db.scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = ?"), {code}).toInt();
}

// Opens a connection of its own on the path of other's database and seeds nothing, because other
// did that already.
TradeFixture::TradeFixture(const DocumentKind &kind, const TradeFixture &other) : TradeFixture(kind, other.app.path())
{
}

// Members are built in their declaration order (app, model, grid, bar, barUi, doc), so each
// reference passed here is to an object already constructed; reordering them in the header would
// break that.
TradeFixture::TradeFixture(const DocumentKind &kind, const QString &database, std::unique_ptr<Database> connection)
    : app(database, std::move(connection)), model(app.state()), grid(model), bar(app.state()),
      doc(app.state(), kind, bar, grid)
{
    Ini_SysXx(app.state());
    bar.setUi(&barUi);
    QObject::connect(&doc, &TradeDocument::message, [this](const QString &text, MessageIcon icon) {
        messages.append({text, icon});
    });
}

TradeFixture::TradeFixture(const DocumentKind &kind)
    : model(app.state()), grid(model), bar(app.state()), doc(app.state(), kind, bar, grid)
{
    Ini_SysXx(app.state());
    bar.setUi(&barUi);
    makeCustomer(db(), QStringLiteral("K01"), QStringLiteral("华联商厦"));
    addPricedGoods(db(), QStringLiteral("A01"), QStringLiteral("螺丝"), money("100"));
    addPricedGoods(db(), QStringLiteral("B02"), QStringLiteral("螺母"), money("2.5"));
    addPricedGoods(db(), QStringLiteral("C03"), QStringLiteral("垫片"), money("8"));
    makeSupplier(db(), QStringLiteral("S01"), QStringLiteral("申江五金批发部"));
    for (const char *code : {"XS", "XT", "JH", "JT"})
        setPlainDefaults(db(), QString::fromLatin1(code));
    QObject::connect(&doc, &TradeDocument::message, [this](const QString &text, MessageIcon icon) {
        messages.append({text, icon});
    });
}

void TradeFixture::typeLine(const QString &code, const QString &quantity)
{
    model.editorChanged(code);
    model.EnterNext();
    model.editorChanged(quantity);
    model.moveTo(model.currentRow(), GridCol::ZK);
    model.EnterNext();
}

QString TradeFixture::addDocument(const QList<std::pair<QString, QString>> &lines, const QString &partner)
{
    // The first AddSave starts a new document; the second one, after the form and lines are
    // filled, saves it.
    click(ASDConFrmB::AddSave);
    // A given partner wins; otherwise sales kinds get K01 and every other kind gets S01.
    doc.form.partnerCode = !partner.isEmpty()     ? partner
                           : doc.kind().isSales() ? QStringLiteral("K01")
                                                  : QStringLiteral("S01");
    doc.form.KPRQ = QStringLiteral("2026/12/05");
    for (const auto &[code, quantity] : lines)
        typeLine(code, quantity);
    click(ASDConFrmB::AddSave);
    // DH is read after the save, so it is whatever number the save left in the form.
    return doc.form.DH;
}

QStringList TradeFixture::texts() const
{
    QStringList out;
    for (const auto &m : messages)
        out << m.first;
    return out;
}

} // namespace jxc::test
