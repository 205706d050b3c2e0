#pragma once

#include "core/database.h"

#include <QDate>
#include <QString>

#include <memory>

class QWidget;

namespace jxc {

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
    bool Bo_DYZK = false;

    // The main window once it exists (the history menu is reached through it).
    QWidget *Frm_Main = nullptr;

    Database &db() const { return *Db_Jxc; }
    QString reportDir() const;
};

} // namespace jxc
