#pragma once

#include "core/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QWidget;

namespace jxc {

class clsSH;

// One row of the settings table SYSFZXX as last read by Ini_SysXx.
struct SysSettingRow {
    QString SYSID;
    QDate SYSDATE;
    QVariant SYSVAL; // NULL stays an invalid/null QVariant
    QString SYSTEXT;
};

// One row of the till settings XSPOS_Sysxx as read by Ini_PosSys.
struct PosSettingRow {
    QString SYSID;
    QVariant ID;
    QDate SYSDATE;
    QVariant SYSVAL;
    QString SYSTEXT;
};

// The company row of FZGsXx as read by Ini_GsXx (its first row).
struct CompanyRow {
    QString GSMC, YWMC, GSDZ, YWDZ, TEL, FAX, LXR, YZBM, e_Mail, Net, FRDB, ZJL, SJ, YHZH, NSRH;
};

// What every window shares: the open database, the operator and the settings cache. One
// instance lives for the whole program and is handed to windows through their constructors.
struct AppState {
    // The open database and its path (the program folder followed by "JxcDb.db").
    std::unique_ptr<Database> Db_Jxc;
    QString Str_DbPath;
    // The folder holding the program, its report/ templates and its help.
    QString programDir;

    QString Str_UserName;
    QString Str_UserGroup;

    // Settings, company and till-settings rows as last read (Ini_SysXx, Ini_GsXx, Ini_PosSys).
    QList<SysSettingRow> Rs_SysXx;
    CompanyRow Rs_GsXx;
    QList<PosSettingRow> Rs_PosSys;

    // Settings cache, filled by Ini_SysXx.
    QDate Date_CurQc;
    QDate Date_CurQm;
    int Int_CurQj = 0;
    QString Str_CurQj;
    QString Str_CurNd;
    int Int_JzRq = 0;
    bool Bo_SysFx = false;
    int Int_QzFs = 0;
    bool Bo_SysFkc = false;
    bool Bo_SysDx = false;
    bool Bo_PrtXz = false;
    bool Bo_JGBJ = false;
    bool Bo_DYJG = false;
    bool Bo_JLJG = false; // 记录交易价格: approving a sales bill remembers the customer's prices
    bool Bo_DYZK = false;

    // The one posting object, made on first use by Cls_SH(AppState &) (documents/lines).
    std::shared_ptr<clsSH> Cls_SH;

    // The main window once it exists (the history menu is reached through it).
    QWidget *Frm_Main = nullptr;

    // The printer every print of the program goes to, chosen in a printer set-up dialog;
    // empty means the desktop's default printer. The desktop's own default is never changed.
    QString printerName;

    Database &db() const { return *Db_Jxc; }
    QString reportDir() const;

    // The cached settings row of that SYSID (exact name), or nullptr.
    SysSettingRow *sysRow(const QString &sysid)
    {
        for (SysSettingRow &r : Rs_SysXx)
            if (r.SYSID == sysid)
                return &r;
        return nullptr;
    }
    const SysSettingRow *sysRow(const QString &sysid) const { return const_cast<AppState *>(this)->sysRow(sysid); }
};

} // namespace jxc
