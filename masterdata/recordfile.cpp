/*
 * Bridges a record bar and a concrete master file. The constructor wires the bar's signals to
 * private handlers. Those handlers call the pure virtual showRecord, showBlank, saveNew and
 * saveEdit, and turn DbError into a message. openBar must run after construction to configure and
 * open the bar. Amount parsing and the picture check are helpers the files call while saving.
 */
#include "masterdata/recordfile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"

#include <QRegularExpression>

namespace jxc {

RecordFile::RecordFile(AppState &app, ASDConFrmB &bar, SaveErrors saveErrors, QObject *parent)
    : QObject(parent), m_app(app), m_rights(app.db()), m_bar(bar), m_saveErrors(saveErrors)
{
    // FsEdit and FsCx only toggle m_editing; the other signals reach the file through the handlers
    // below.
    connect(&m_bar, &ASDConFrmB::ShowFields, this, &RecordFile::ShowFields);
    connect(&m_bar, &ASDConFrmB::SHOWBANK, this, &RecordFile::SHOWBANK);
    connect(&m_bar, &ASDConFrmB::SaveFields, this, &RecordFile::SaveFields);
    connect(&m_bar, &ASDConFrmB::UpdateEdit, this, &RecordFile::UpdateEdit);
    connect(&m_bar, &ASDConFrmB::FsEdit, this, [this] { setEditing(true); });
    connect(&m_bar, &ASDConFrmB::FsCx, this, [this] { setEditing(false); });
    connect(&m_bar, &ASDConFrmB::Printfrm, this, &RecordFile::printRequested);
    connect(&m_bar, &ASDConFrmB::DeleGridRc, this, &RecordFile::DeleGridRc);
}

void RecordFile::openBar(const BarSource &source)
{
    // Read again on the next press when this fails part-way.
    m_bar.setReload([this, source] { openBar(source); });
    m_rights.UserQxsz(m_app.Str_UserName, source.rightsName);
    m_bar.setRights(m_rights);
    m_bar.Str_SelectFrom = source.selectFrom;
    m_bar.Str_Where(source.where);
    m_bar.Str_Order = source.order;
    m_bar.UC_BHMC = source.numberingKey;
    m_bar.Str_Cxmc = source.lookupName;
    m_bar.C_NOEDIT(source.readOnly);
    m_bar.Str_Key = source.key;
    m_usedBy = source.usedBy;
    // C_IniConFrm comes last, once every setting above is on the bar.
    m_bar.C_IniConFrm();
}

std::optional<Currency> RecordFile::boxAmount(const QString &text)
{
    QString typed = text;
    typed.removeIf([](QChar c) { return c.isSpace(); });
    const std::optional<QString> t = withoutThousandsSeparators(typed);
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    // An empty remainder passes, and ValCur then reads it as 0. ".5" and "5." match the pattern;
    // "4.5a" does not.
    if (!t || (!t->isEmpty() && !plainNumber.match(*t).hasMatch()))
        return std::nullopt;
    return ValCur(*t);
}

std::optional<Currency> RecordFile::amountToSave(const QString &text, const QString &caption)
{
    const std::optional<Currency> amount = boxAmount(text);
    if (!amount) {
        m_bar.C_EnvCancle(false);
        emit message(caption + QStringLiteral("必须是数字"), MessageIcon::Exclamation);
    }
    return amount;
}

bool RecordFile::acceptsPicture(const QString &path)
{
    if (!Database::isOpenDatabaseFile(path))
        return true;
    emit message(QStringLiteral("数据库文件不能作为图片"), MessageIcon::Exclamation);
    return false;
}

void RecordFile::DeleGridRc()
{
    // The throw, not a return value, is what refuses the delete inside the bar's transaction.
    if (isRecordInUse(m_app.db(), m_usedBy, m_bar.C_RS().key()))
        throw DeleteRefused(recordInUseMessage());
}

void RecordFile::setEditing(bool editing)
{
    m_editing = editing;
    emit editingChanged(editing);
}

// The bar raises these from button presses, where an error must not escape: a read that fails
// leaves the form as it was and says why; a fill that fails refuses the save.
void RecordFile::ShowFields()
{
    try {
        showRecord();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void RecordFile::SHOWBANK()
{
    try {
        showBlank();
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

void RecordFile::save(void (RecordFile::*fill)())
{
    // With ReportedByBar nothing is caught, so a DbError reaches the bar, which refuses and
    // reports the save itself.
    if (m_saveErrors == SaveErrors::ReportedByBar) {
        (this->*fill)();
        return;
    }
    try {
        (this->*fill)();
    } catch (const DbError &e) {
        m_bar.C_EnvCancle(false);
        emit message(e.text(), MessageIcon::Critical);
    }
}

void RecordFile::SaveFields()
{
    save(&RecordFile::saveNew);
}

void RecordFile::UpdateEdit()
{
    save(&RecordFile::saveEdit);
}

} // namespace jxc
