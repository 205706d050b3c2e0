/*
 * Reads, sizes and writes the single FZGsXx company row through one ordered list of fifteen field
 * names. That list gives the select's columns, the width lookups and the update and insert
 * statements alike. save checks the 修改 right inside the transaction and refuses a row changed
 * since load read it. It then updates or inserts the row and copies the stored texts into
 * AppState::Rs_GsXx.
 */
#include "core/companysettings.h"

#include "core/appstate.h"
#include "core/cmsec.h"
#include "core/database.h"
#include "core/shownrows.h"
#include "core/valuehelpers.h"

#include <stdexcept>

namespace jxc {

namespace {

// The pointers follow the same order as fieldNames(), so index i of one list matches index i of
// the other.
QList<QString *> fieldsOf(CompanyRow &c)
{
    return {&c.GSMC,   &c.YWMC, &c.GSDZ, &c.YWDZ, &c.TEL, &c.FAX,  &c.LXR, &c.YZBM,
            &c.e_Mail, &c.Net,  &c.FRDB, &c.ZJL,  &c.SJ,  &c.YHZH, &c.NSRH};
}

} // namespace

const QStringList &CompanySettings::fieldNames()
{
    static const QStringList names{QStringLiteral("GSMC"), QStringLiteral("YWMC"), QStringLiteral("GSDZ"),
                                   QStringLiteral("YWDZ"), QStringLiteral("TEL"),  QStringLiteral("FAX"),
                                   QStringLiteral("LXR"),  QStringLiteral("YZBM"), QStringLiteral("e_Mail"),
                                   QStringLiteral("Net"),  QStringLiteral("FRDB"), QStringLiteral("ZJL"),
                                   QStringLiteral("SJ"),   QStringLiteral("YHZH"), QStringLiteral("NSRH")};
    return names;
}

const QString &CompanySettings::rightsName()
{
    static const QString name = QStringLiteral("公司设置");
    return name;
}

CompanySettings::CompanySettings(AppState &state) : m_state(state) {}

bool CompanySettings::canEdit() const
{
    CMSec sec(m_state.db());
    sec.setUserName(m_state.Str_UserName);
    sec.setUserXtmc(rightsName());
    return sec.SecEdit();
}

QStringList CompanySettings::load(ShownRows *shown) const
{
    QStringList out;
    // Every row: the save writes them all, though there is only ever the one.
    const Rows rows = ShownRows::select(
        m_state.db(),
        QStringLiteral("SELECT %1 FROM FZGsXx ORDER BY rowid").arg(fieldNames().join(QStringLiteral(", "))), {}, shown);
    for (int i = 0; i < FieldCount; ++i) {
        // With no row in the table, every box gets an empty text.
        const QVariant v = rows.isEmpty() ? QVariant() : rows.first().value(i);
        out.append(IsNotBlank(v) ? v.toString() : QString());
    }
    return out;
}

QList<int> CompanySettings::fieldWidths() const
{
    QList<int> out;
    for (const QString &name : fieldNames())
        out.append(m_state.db().column(QStringLiteral("FZGsXx"), name).width);
    return out;
}

bool CompanySettings::save(const QStringList &texts, const ShownRows &shown)
{
    // A wrong count would misalign texts and fields, so the call throws before any statement is
    // built.
    if (texts.size() != FieldCount)
        throw std::invalid_argument("the company row has fifteen fields");
    Database &db = m_state.db();
    QStringList sets;
    QStringList marks;
    QVariantList values;
    CompanyRow saved;
    const QList<QString *> target = fieldsOf(saved);
    for (int i = 0; i < FieldCount; ++i) {
        sets.append(fieldNames().at(i) + QStringLiteral(" = ?"));
        marks.append(QStringLiteral("?"));
        // Stored as typed; an empty box keeps the table's convention of one blank.
        *target.at(i) = NzStr(texts.at(i));
        values.append(*target.at(i));
    }

    // The transaction opens before the rights check and the change check, so both see the state
    // the write goes into. The refused case returns without committing.
    Transaction tx(db);
    if (!canEdit())
        return false;
    shown.refuseChanged(db);
    // The table holds the one company row; start-up adds it when missing, and so does this.
    db.updateOrInsert(QStringLiteral("UPDATE FZGsXx SET %1").arg(sets.join(QStringLiteral(", "))), values,
                      QStringLiteral("INSERT INTO FZGsXx (%1) VALUES (%2)")
                          .arg(fieldNames().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
    tx.commit();
    // The cache is replaced only after the commit, so a throw from the write or the commit leaves
    // Rs_GsXx as it was.
    m_state.Rs_GsXx = saved;
    return true;
}

} // namespace jxc
