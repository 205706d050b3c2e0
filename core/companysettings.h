#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

struct AppState;
class ShownRows;

// The one company row of FZGsXx, edited by the company window. Fifteen texts in field order:
// GSMC, YWMC, GSDZ, YWDZ, TEL, FAX, LXR, YZBM, e_Mail, Net, FRDB, ZJL, SJ, YHZH, NSRH.
class CompanySettings {
public:
    static constexpr int FieldCount = 15;
    static const QStringList &fieldNames();
    static const QString &rightsName(); // "公司设置"

    explicit CompanySettings(AppState &state);

    // The 修改 right of "公司设置" for the logged-in operator.
    bool canEdit() const;
    // The texts the boxes show: the stored text, or empty when the field is blank or NULL. With
    // `shown` the row is kept as read, for the save.
    QStringList load(ShownRows *shown = nullptr) const;
    // Each field's declared width (0 when none), for the boxes' length limits.
    QList<int> fieldWidths() const;
    // Stores each text unchanged, a blank one as " ", so saving what load() gave stores the
    // same values again. Refused (false, nothing stored) without the 修改 right. Throws
    // DbError when the store fails; the row then keeps its former values. Updates the
    // program's company row (AppState::Rs_GsXx) after a store. Throws RecordChanged, and stores
    // nothing, when the row is no longer as `shown` (load) read it: another workstation stored it
    // since.
    bool save(const QStringList &texts, const ShownRows &shown);

private:
    AppState &m_state;
};

} // namespace jxc
