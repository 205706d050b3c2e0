#pragma once

#include <QString>

#include <optional>

namespace jxc {

struct AppState;
class ShownRows;

// What the system settings window shows and stores. A switch holds its check-box value:
// 0 clear, 1 ticked, 2 greyed (only ever read from the table, the operator cannot set it).
struct SystemSettingsValues {
    QString bookName;      // 帐本名称 SYSTEXT: the main window's caption
    int prtXz = 0;         // 打印状态板: printing through the print dialog
    int sysDx = 0;         // 代销系统: lookup lists open without their query
    int jgbj = 0;          // 价格报警: bar-code style entry in the line grid
    int sysFkc = 0;        // 允许负库存: negative stock allowed
    int jljg = 0;          // 记录交易价格
    int sysFx = 0;         // 分销系统 SYSVAL: discounted prices made whole
    int roundingMode = -1; // 分销系统 SYSTEXT: 0 四舍五入, 1 尾数进一, 2 舍去尾数; -1 none chosen
};

// The switches and the book name of SYSFZXX. Rows are only edited, never added: the table
// ships with all of them.
class SystemSettings {
public:
    static constexpr int BookNameLength = 50;

    explicit SystemSettings(AppState &state);

    // With `shown` the rows are kept as read, for the save.
    SystemSettingsValues load(ShownRows *shown = nullptr) const;
    // Stores every row in one transaction, then reloads the settings cache (Ini_SysXx,
    // Ini_UserQx) so that the switches take effect at once. Throws DbError when the store fails
    // (nothing stored), RecordChanged when the rows are no longer as `shown` (load) read them.
    // Once stored, a reload that fails does not undo the save: why it failed comes back (nothing
    // when the cache was reloaded).
    std::optional<QString> save(const SystemSettingsValues &values, const ShownRows &shown);

    // A stored SYSVAL as a check-box value: NULL 0, 0 to 2 as they are, anything else ticked.
    static int checkValue(const QVariant &sysval);

private:
    AppState &m_state;
};

} // namespace jxc
