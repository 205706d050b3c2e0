#include "controls/asdconfrmb.h"

#include "controls/lookuplist.h"
#include "core/appstate.h"
#include "core/cmsec.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/numbering.h"
#include "core/recordchanged.h"

#include <QScopeGuard>

namespace jxc {

namespace {

bool outcomeUnknown(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    return db && db->kind() == DbErrorKind::OutcomeUnknown;
}

// A read of whether a save was stored saves nothing: a connection still gone is said as for a
// read, never as a save not done, which the operator would take for the record.
QString readFailureText(const std::exception &error)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    if (db && db->kind() == DbErrorKind::ConnectionLost)
        return DbError(db->kind(), QStringLiteral("与数据库服务器的连接已断开"), db->detail()).text();
    return failureText(error);
}

const QString CaptionAdd = QStringLiteral("添加(&A)");
const QString CaptionEdit = QStringLiteral("修改(&E)");
const QString CaptionSave = QStringLiteral("保存(&S)");
const QString CaptionCancel = QStringLiteral("取消(&C)");

} // namespace

ASDConFrmB::ASDConFrmB(AppState &app, QObject *parent) : QObject(parent), m_app(app), m_rs(app.db())
{
    m_enabled.fill(true);
    m_captions = {QStringLiteral("(&T)首页"), QStringLiteral("(&U)上页"), QStringLiteral("(&N)下页"),
                  QStringLiteral("(&L)末页"), QStringLiteral("(&A)添加"), QStringLiteral("(&E)修改"),
                  QStringLiteral("(&D)删除"), QStringLiteral("(&C)查询"), QStringLiteral("(&P)打印"),
                  QStringLiteral("(&Q)退出")};
}

void ASDConFrmB::Str_Where(const SqlFilter &filter)
{
    m_baseWhere = filter;
    Str_CurWhere = filter;
}

void ASDConFrmB::C_NOEDIT(bool readOnly)
{
    m_readOnly = readOnly;
}

void ASDConFrmB::setRights(const CMSec &rights)
{
    SecAdd = rights.SecAdd();
    SecDel = rights.SecDel();
    SecEdit = rights.SecEdit();
    SecPrint = rights.SecPrint();
}

QString ASDConFrmB::StoredBeforeText(const QString &key)
{
    return QStringLiteral("连接断开前已经保存（编号 %1），不再重复保存").arg(key);
}

QString ASDConFrmB::NotStoredText()
{
    return QStringLiteral("连接已恢复：数据没有保存，可以重新保存");
}

QString ASDConFrmB::NotKnownYetText()
{
    return QStringLiteral("仍不能确定数据是否已保存，请在连接恢复后再试：\n");
}

QString ASDConFrmB::C_BH()
{
    if (!m_keptNumber.isEmpty())
        return m_keptNumber;
    const NewBH taken = GetNewBH(m_app.db(), UC_BHMC);
    if (taken.overflowed)
        message(NumberOverflowMessage(), MessageIcon::None);
    return taken.code;
}

QString ASDConFrmB::C_CurBH()
{
    if (!m_keptNumber.isEmpty())
        return m_keptNumber;
    bool overflowed = false;
    const QString code = GetCurBH(m_app.db(), UC_BHMC, &overflowed);
    if (overflowed)
        message(NumberOverflowMessage(), MessageIcon::None);
    return code;
}

void ASDConFrmB::setEnabled(std::initializer_list<int> buttons, bool enabled)
{
    for (int b : buttons)
        m_enabled[b] = enabled;
    emit buttonsChanged();
}

void ASDConFrmB::enableAll()
{
    m_enabled.fill(true);
    emit buttonsChanged();
}

void ASDConFrmB::message(const QString &text, MessageIcon icon)
{
    if (m_ui)
        m_ui->message(text, icon);
}

void ASDConFrmB::C_IniConFrm()
{
    m_keptNumber.clear();
    m_rs.open(Str_SelectFrom, Str_CurWhere, Str_Order, Str_Key);
    m_saveFlag = true;
    setEnabled({First, Previous, Next, Last, AddSave, EditCancel, Delete, Query, Print}, true);
    if (!SecAdd && !SecEdit && !SecDel)
        m_readOnly = true;
    if (!SecPrint)
        setEnabled({Print}, false);
    // Re-opened while adding or editing (a host switching lists): the pending input is dropped
    // and the buttons read as after a save again.
    if (m_mode != Mode::Browse) {
        m_captions[AddSave] = CaptionAdd;
        m_captions[EditCancel] = CaptionEdit;
    }
    m_mode = Mode::Browse;
    const bool empty = m_rs.RecordCount() == 0;
    if (m_readOnly) {
        setEnabled({AddSave, EditCancel, Delete}, false);
        emit FsCx();
    } else {
        emit FsCx();
        SecButtons();
    }
    if (empty) {
        m_pageCur = m_pageSum = 0;
        setEnabled({First, Previous, Next, Last, Query, Print}, false);
        emit SHOWBANK();
    } else if (m_readOnly) {
        // A read-only set opens on its first record, and the counters say so.
        m_rs.MoveFirst();
        m_pageCur = 1;
        m_pageSum = m_rs.RecordCount();
        emit ShowFields();
    } else {
        MoveLastRec();
        emit ShowFields();
    }
}

void ASDConFrmB::click(int button)
{
    if (button < 0 || button >= ButtonCount || !m_enabled[button])
        return;
    try {
        // A save in doubt is read first, so that no press repeats it or drops it unseen.
        if (m_unsure) {
            if (button == Exit ? !mayClose() : settleUnsure() != Unsure::NotStored)
                return;
        }
        if (button != Exit && m_reload && !m_rs.isOpen()) {
            // A copy: the load step may set its reload again while it runs.
            const std::function<void()> reload = m_reload;
            reload();
            if (!m_enabled[button])
                return;
        }
        run(button);
    } catch (const std::exception &e) {
        message(failureText(e), MessageIcon::Critical);
    }
}

void ASDConFrmB::run(int button)
{
    switch (button) {
    case First:
        MoveFirstRec();
        emit ShowFields();
        break;
    case Previous:
        MovePrevRec();
        emit ShowFields();
        break;
    case Next:
        MoveNextRec();
        emit ShowFields();
        break;
    case Last:
        MoveLastRec();
        emit ShowFields();
        break;
    case AddSave:
        AddOrSave();
        break;
    case EditCancel:
        EditOrCancel();
        break;
    case Delete:
        DeleteRec();
        break;
    case Query:
        OpenQuery();
        break;
    case Print:
        PrintRec();
        break;
    case Exit:
        if (m_ui)
            m_ui->closeHost();
        break;
    default:
        break;
    }
}

void ASDConFrmB::MoveFirstRec()
{
    m_rs.MoveFirst();
    m_pageCur = m_rs.RecordCount() > 0 ? 1 : 0;
    m_enabled[First] = m_enabled[Previous] = false;
    m_enabled[Next] = m_enabled[Last] = true;
    emit buttonsChanged();
}

void ASDConFrmB::MovePrevRec()
{
    m_rs.MovePrevious();
    m_enabled[Next] = m_enabled[Last] = true;
    emit buttonsChanged();
    if (m_rs.IsBOF())
        MoveFirstRec();
    else
        m_pageCur = m_rs.AbsolutePosition() + 1;
}

void ASDConFrmB::MoveNextRec()
{
    m_rs.MoveNext();
    m_enabled[First] = m_enabled[Previous] = true;
    emit buttonsChanged();
    if (m_rs.IsEOF())
        MoveLastRec();
    else
        m_pageCur = m_rs.AbsolutePosition() + 1;
}

void ASDConFrmB::MoveLastRec()
{
    m_rs.MoveLast();
    m_pageCur = m_pageSum = m_rs.RecordCount();
    m_enabled[First] = m_enabled[Previous] = true;
    m_enabled[Next] = m_enabled[Last] = false;
    emit buttonsChanged();
}

void ASDConFrmB::alignMovesWithPosition()
{
    const int pos = m_rs.AbsolutePosition();
    const int last = m_rs.RecordCount() - 1;
    m_enabled[First] = m_enabled[Previous] = pos > 0;
    m_enabled[Next] = m_enabled[Last] = pos >= 0 && pos < last;
    emit buttonsChanged();
}

void ASDConFrmB::SecButtons()
{
    if (!SecAdd)
        m_enabled[AddSave] = false;
    if (!SecEdit)
        m_enabled[EditCancel] = false;
    if (!SecDel)
        m_enabled[Delete] = false;
    if (!SecPrint)
        m_enabled[Print] = false;
    emit buttonsChanged();
}

void ASDConFrmB::AddOrSave()
{
    switch (m_mode) {
    case Mode::Browse:
        beginAdd();
        break;
    case Mode::Add:
        saveRecord(true);
        break;
    case Mode::Edit:
        saveRecord(false);
        break;
    }
}

void ASDConFrmB::beginAdd()
{
    if (!SecAdd)
        return;
    m_keptNumber.clear();
    emit FsEdit();
    m_mode = Mode::Add;
    try {
        emit SHOWBANK();
    } catch (const std::exception &e) {
        // The blank record could not be set up (its number read, say): nothing is begun.
        m_mode = Mode::Browse;
        emit FsCx();
        message(QStringLiteral("添加未完成：") + failureText(e), MessageIcon::Critical);
        return;
    }
    showSaveAndCancel();
}

void ASDConFrmB::EditOrCancel()
{
    if (m_mode != Mode::Browse) {
        cancelAddOrEdit();
        return;
    }
    if (!SecEdit)
        return;
    emit FsEdit();
    if (m_rs.RecordCount() > 0) {
        m_mode = Mode::Edit;
        showSaveAndCancel();
        return;
    }
    message(QStringLiteral("记录已空"), MessageIcon::None);
    beginAdd();
    // Without the add right nothing begins: the host locks its fields again.
    if (m_mode == Mode::Browse)
        emit FsCx();
}

void ASDConFrmB::showSaveAndCancel()
{
    m_captions[AddSave] = CaptionSave;
    m_captions[EditCancel] = CaptionCancel;
    m_enabled.fill(false);
    m_enabled[Exit] = m_enabled[AddSave] = m_enabled[EditCancel] = true;
    emit buttonsChanged();
}

void ASDConFrmB::endAddOrEdit()
{
    m_keptNumber.clear();
    m_captions[AddSave] = CaptionAdd;
    m_captions[EditCancel] = CaptionEdit;
    enableAll();
}

void ASDConFrmB::cancelAddOrEdit()
{
    m_keptNumber.clear();
    const Mode was = m_mode;
    emit FsCx();
    m_mode = Mode::Browse;
    if (was == Mode::Edit) {
        emit ShowFields();
        endAddOrEdit();
        SecButtons();
        return;
    }
    if (m_rs.RecordCount() == 0) {
        beginAdd();
        SecButtons();
        return;
    }
    MoveLastRec();
    emit ShowFields();
    endAddOrEdit();
    SecButtons();
}

void ASDConFrmB::showStored()
{
    if (m_mode != Mode::Browse) {
        m_rs.CancelUpdate();
        emit FsCx();
        m_mode = Mode::Browse;
        endAddOrEdit();
    }
    m_rs.Resync();
    if (m_rs.IsBOF() || m_rs.IsEOF())
        emit SHOWBANK();
    else
        emit ShowFields();
    SecButtons();
}

void ASDConFrmB::reportSaveFailure(const std::exception &error, bool adding)
{
    const auto *db = dynamic_cast<const DbError *>(&error);
    if (db && db->kind() == DbErrorKind::DuplicateKey)
        message(adding ? QStringLiteral("编号重复") : QStringLiteral("修改编号重复"), MessageIcon::Information);
    else if (db && db->kind() == DbErrorKind::Locked)
        message(QStringLiteral("其他工作站正在使用数据库，保存未完成，请稍后再试。"), MessageIcon::Exclamation);
    else
        message(stepFailureText(QStringLiteral("保存未完成："), error), stepFailureIcon(error));
}

void ASDConFrmB::saveRecord(bool adding)
{
    // The host fills the record (SaveFields or UpdateEdit) and may refuse it through
    // C_EnvCancle(false).
    try {
        if (adding)
            m_rs.AddNew();
        else
            m_rs.Edit();
        m_saveFlag = true;
        if (adding)
            emit SaveFields();
        else
            emit UpdateEdit();
    } catch (const std::exception &e) {
        m_rs.CancelUpdate();
        m_saveFlag = true;
        reportSaveFailure(e, adding);
        return;
    }
    if (!m_saveFlag) {
        m_saveFlag = true;
        m_rs.CancelUpdate();
        return;
    }
    // The record and the host's lines (SaveMX or UpdateMx) are written in one transaction; a
    // failure puts the set back as it was and the bar stays in its add or edit mode.
    m_saveFlag = false;
    const RecordSet::State before = m_rs.saveState();
    // Only a server's commit can be cut with its connection.
    const bool mayBeCut = m_app.db().engine() != DbEngine::SQLite;
    std::optional<SentRecord> sent;
    try {
        Transaction tx(m_app.db());
        // Read under the write lock, before the row is written: an edit made over a record that
        // another workstation stored since it was shown would undo that change unseen.
        const bool changedElsewhere = !adding && m_rs.changedSinceShown();
        m_rs.Update();
        if (adding) {
            m_rs.MoveLast();
            emit SaveMX();
        } else {
            emit UpdateMx();
        }
        // The host's own refusals (a document approved meanwhile) say more: they come first.
        if (changedElsewhere)
            throw RecordChanged();
        if (mayBeCut)
            sent = sentRecord(adding, before);
        tx.commit();
    } catch (const RecordChanged &changed) {
        m_rs.restoreState(before);
        m_rs.CancelUpdate();
        m_saveFlag = true;
        // What is stored replaces the input; the refusal is said over it, even should the
        // record fail to show.
        const auto say = qScopeGuard([&] { message(changed.message(), MessageIcon::Exclamation); });
        showStored();
        return;
    } catch (const std::exception &e) {
        m_rs.restoreState(before);
        m_rs.CancelUpdate();
        m_saveFlag = true;
        const auto *db = dynamic_cast<const DbError *>(&e);
        // The number kept from a save not stored is another record's now: the next save takes
        // one of its own.
        if (db && db->kind() == DbErrorKind::DuplicateKey)
            m_keptNumber.clear();
        reportSaveFailure(e, adding);
        // Only the commit comes after what was sent was read.
        if (sent && outcomeUnknown(e))
            findOut(*sent);
        return;
    }
    m_saveFlag = true;
    endSave(adding);
}

void ASDConFrmB::endSave(bool adding)
{
    if (adding)
        MoveLastRec();
    endAddOrEdit();
    emit FsCx();
    m_mode = Mode::Browse;
    emit ShowFields();
    SecButtons();
}

SentRecord ASDConFrmB::sentRecord(bool adding, const RecordSet::State &before)
{
    QStringList columns;
    for (const auto &[column, value] : before.pending)
        columns.append(column);
    const QVariant key = m_rs.key();
    return SentRecord(m_app.db(), adding, m_rs.table(), m_rs.keyColumn(), key, columns,
                      m_sentBeside ? m_sentBeside(key) : SentRecord::Beside());
}

void ASDConFrmB::findOut(const SentRecord &sent)
{
    auto kept = std::make_shared<const SentRecord>(sent);
    m_unsure = kept;
    // The watch reads on a thread of its own, with a copy of its own: nothing of the bar, which
    // goes on in the operator's hands; `kept` only tells, back here, which doubt it was.
    m_watch = std::make_unique<ServerAnswerWatch>([this]() -> Database & { return m_app.db(); },
                                                  [this, kept, mine = sent](Database &db) -> ServerAnswerWatch::Found {
                                                      const SentRecord::Found found = mine.find(db);
                                                      return [this, kept, found] { foundOut(kept, found); };
                                                  });
    m_watch->start();
}

ASDConFrmB::Unsure ASDConFrmB::settleUnsure()
{
    if (!m_unsure)
        return Unsure::NotStored;
    // A copy: what it holds goes with the doubt.
    const std::shared_ptr<const SentRecord> sent = m_unsure;
    SentRecord::Found found = SentRecord::Found::Absent;
    try {
        // Under the writer lock, so that a commit the server was still carrying out has ended.
        Transaction tx(m_app.db());
        found = sent->find(m_app.db());
        tx.commit();
    } catch (const std::exception &e) {
        message(NotKnownYetText() + readFailureText(e), MessageIcon::Exclamation);
        return Unsure::NotKnown;
    }
    return apply(*sent, found);
}

void ASDConFrmB::foundOut(const std::shared_ptr<const SentRecord> &sent, SentRecord::Found found)
{
    if (m_unsure != sent)
        return;
    if (apply(*sent, found) == Unsure::NotStored)
        message(NotStoredText(), MessageIcon::Information);
}

ASDConFrmB::Unsure ASDConFrmB::apply(const SentRecord &sent, SentRecord::Found found)
{
    forgetUnsure();
    if (found != SentRecord::Found::Stored) {
        // The add goes on under the number it took, unless another record holds it now.
        if (sent.adding() && found == SentRecord::Found::Absent && m_mode == Mode::Add)
            m_keptNumber = sent.key().toString();
        return Unsure::NotStored;
    }
    // Said over the record shown, even should it fail to show.
    const auto say = qScopeGuard([&] { message(StoredBeforeText(sent.key().toString()), MessageIcon::Information); });
    // The host dropped the add or edit meanwhile (another list opened): only said.
    if (m_mode == Mode::Browse)
        return Unsure::Stored;
    m_rs.CancelUpdate();
    if (sent.adding()) {
        // The set holds the record as it holds one an add stored: last.
        m_rs.addStored(sent.key());
    } else {
        // Read again as stored: the set kept the row as it was shown before the edit.
        m_rs.Resync();
    }
    endSave(sent.adding());
    return Unsure::Stored;
}

void ASDConFrmB::forgetUnsure()
{
    m_unsure.reset();
    if (m_watch)
        m_watch->stop();
}

bool ASDConFrmB::unsureSettled()
{
    return settleUnsure() == Unsure::NotStored;
}

bool ASDConFrmB::mayClose()
{
    if (!m_unsure)
        return true;
    switch (settleUnsure()) {
    case Unsure::Stored:
        return true;
    case Unsure::NotStored:
        message(NotStoredText(), MessageIcon::Information);
        return false;
    case Unsure::NotKnown:
        break;
    }
    return false;
}

void ASDConFrmB::DeleteRec()
{
    if (!SecDel)
        return;
    if (m_rs.RecordCount() == 0) {
        setEnabled({First, Previous, Next, Last, Query, Print}, false);
        emit SHOWBANK();
        SecButtons();
        return;
    }
    if (m_rs.IsEOF() || m_rs.IsBOF()) {
        MoveLastRec();
        emit ShowFields();
        SecButtons();
        return;
    }
    const int index = m_rs.AbsolutePosition();
    const RecordSet::State before = m_rs.saveState();
    try {
        Transaction tx(m_app.db());
        emit DeleGridRc();
        m_rs.Delete();
        tx.commit();
    } catch (const DeleteRefused &refused) {
        m_rs.restoreState(before);
        message(refused.text(), refused.icon());
        return;
    } catch (const std::exception &e) {
        m_rs.restoreState(before);
        const auto *db = dynamic_cast<const DbError *>(&e);
        if (db && db->kind() == DbErrorKind::Locked)
            message(QStringLiteral("其他工作站正在使用数据库，删除未完成，请稍后再试。"), MessageIcon::Exclamation);
        else
            message(stepFailureText(QStringLiteral("删除未完成："), e), stepFailureIcon(e));
        return;
    }
    m_pageSum = m_rs.RecordCount();
    if (m_pageSum == 0) {
        m_pageCur = 0;
        setEnabled({First, Previous, Next, Last, Query, Print}, false);
        emit SHOWBANK();
        message(QStringLiteral("记录已空"), MessageIcon::None);
        SecButtons();
        return;
    }
    if (index > 0) {
        m_rs.setAbsolutePosition(index - 1);
        m_pageCur = index;
    } else {
        MoveFirstRec();
    }
    emit ShowFields();
    SecButtons();
}

void ASDConFrmB::PrintRec()
{
    if (!SecPrint)
        return;
    setEnabled({Print}, false);
    struct Reenable {
        ASDConFrmB *bar;
        ~Reenable() { bar->setEnabled({Print}, true); }
    } reenable{this};
    emit Printfrm();
}

void ASDConFrmB::OpenQuery()
{
    if (!m_ui)
        return;
    LookupList list(m_app);
    list.CXMC = Str_Cxmc;
    list.Cur_WHERE = Str_CurWhere;
    list.Old_Where = m_baseWhere;
    list.F_Order = Str_Order;
    list.Int_MSelect = 4;
    list.Str_Key = Str_Key;
    connect(&list, &LookupList::BrushCx, this, [this, &list] { Frm_cx_BrushCx(list); });
    m_ui->showLookup(list);
    // Only a set standing on a record has fields to show; an emptied set has had SHOWBANK.
    if (!m_rs.IsBOF() && !m_rs.IsEOF())
        emit ShowFields();
}

void ASDConFrmB::Frm_cx_BrushCx(LookupList &list)
{
    try {
        if (!(list.Cur_WHERE == Str_CurWhere)) {
            Str_CurWhere = list.Cur_WHERE;
            C_IniConFrm();
        }
    } catch (const std::exception &e) {
        message(QStringLiteral("查询未完成：") + failureText(e), MessageIcon::Critical);
        return;
    }
    // The pick is found by its key: a record added since the set was opened stands last in the
    // bar's set but in its sorted place in the list.
    if (list.currentRow() > 0 && m_rs.RecordCount() > 0 && m_rs.FindKey(list.pickedKey())) {
        m_pageCur = m_rs.AbsolutePosition() + 1;
        m_pageSum = m_rs.RecordCount();
        alignMovesWithPosition();
    }
}

} // namespace jxc
