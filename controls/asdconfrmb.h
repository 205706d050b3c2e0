#pragma once

#include "controls/recordset.h"
#include "controls/sentrecord.h"
#include "controls/sqlfilter.h"
#include "core/messageicon.h"
#include "core/serveranswerwatch.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

namespace jxc {

struct AppState;
class CMSec;
class LookupList;

// What the record bar needs from the screen: its message boxes, the modal lookup list of 查询,
// and closing the host window. The bar's widget provides it; tests provide a double.
class RecordBarUi {
public:
    virtual ~RecordBarUi() = default;
    virtual void message(const QString &text, MessageIcon icon) = 0;
    // Shows the list modally; it is loaded and may raise BrushCx while it is open.
    virtual void showLookup(LookupList &list) = 0;
    virtual void closeHost() = 0;
};

// Thrown by a host's DeleGridRc to refuse the delete: the bar rolls the delete back and shows
// the text as it is, with `icon`.
class DeleteRefused : public std::runtime_error {
public:
    explicit DeleteRefused(const QString &text, MessageIcon icon = MessageIcon::Exclamation)
        : std::runtime_error(text.toStdString()), m_text(text), m_icon(icon)
    {
    }
    QString text() const { return m_text; }
    MessageIcon icon() const { return m_icon; }

private:
    QString m_text;
    MessageIcon m_icon;
};

// The record bar: drives one table-bound window through browse, add and edit. The host sets
// the public members, calls C_IniConFrm, and answers the ten events; it reads and writes the
// current record through C_RS() and never moves it behind the bar's back.
//
// Saving runs in one transaction: the row written by the bar and everything the host writes in
// SaveMX or UpdateMx (on the same database, so the host's own guards nest inside). Deleting
// likewise covers DeleGridRc and the delete. A failed save or delete leaves the database, the
// set and the host's input as they were and says why. An edit whose record another workstation
// stored since the window showed it, or whose UpdateMx throws RecordChanged, writes nothing and
// is refused: the bar leaves 修改 and shows the record as stored.
//
// A save whose commit was cut with the connection to the server may have been stored or not. The
// bar keeps what it sent (SentRecord: the key, the row as the save wrote it, and the host's part,
// see setSentBeside) and stays in its add or edit mode with the input, until it finds out: by
// itself, at once and again until the server answers (ServerAnswerWatch), and first of all when a
// button is pressed (saving again, cancelling, closing) or the host asks (unsureSettled). Found
// stored, the bar leaves its mode and shows the record as stored, the set holding it, and says so
// (StoredBeforeText); nothing is saved again. Found not stored, the mode and the input stay and
// saving goes on once: a new record under the number it took, unless another record holds it
// now. While the server does not answer, a press does nothing but say so (NotKnownYetText).
class ASDConFrmB : public QObject {
    Q_OBJECT
public:
    // The ten buttons (Command1(0) … Command1(9)).
    enum Button { First, Previous, Next, Last, AddSave, EditCancel, Delete, Query, Print, Exit, ButtonCount };
    enum class Mode { Browse, Add, Edit };

    explicit ASDConFrmB(AppState &app, QObject *parent = nullptr);

    // Set by the host before C_IniConFrm.
    QString UC_BHMC; // numbering key of C_BH and C_CurBH ("ZY", "XS" …)
    bool SecAdd = true;
    bool SecEdit = true;
    bool SecDel = true;
    bool SecPrint = true;
    QString Str_SelectFrom; // SELECT and FROM of the bar's query
    SqlFilter Str_CurWhere; // the filter in force
    QString Str_Order;      // ORDER BY with its keyword
    QString Str_Cxmc;       // lookup definition of 查询
    // "Table.Column": the unique key of the table the bar writes. Rows are written back and
    // picks from the lookup list found by it; the lookup definition must list the same rows.
    QString Str_Key;

    // The base filter; also becomes the filter in force.
    void Str_Where(const SqlFilter &filter);
    const SqlFilter &baseWhere() const { return m_baseWhere; }
    // True: the next C_IniConFrm opens the set read-only.
    void C_NOEDIT(bool readOnly);
    // SecAdd, SecEdit, SecDel and SecPrint from the window's rights.
    void setRights(const CMSec &rights);

    // Opens the set and sets the bar up; raises FsCx and ShowFields or SHOWBANK. Throws DbError
    // when the query cannot be opened.
    void C_IniConFrm();
    // The host's whole load step (its rights, its set-up, C_IniConFrm). When the set could not
    // be opened (the database could not be read as the window opened), the next button pressed
    // runs it again first and then does its work, so that the window works once the database
    // can be read; while it still cannot, the press says why and does nothing.
    void setReload(std::function<void()> reload) { m_reload = std::move(reload); }

    RecordSet &C_RS() { return m_rs; }
    // Takes the next code of UC_BHMC (stays taken even when the save then fails). An add whose
    // save was found not stored takes the number that save took, while no other record holds it.
    QString C_BH();
    // The next code of UC_BHMC without taking it; that kept number during such an add.
    QString C_CurBH();
    // False inside SaveFields or UpdateEdit refuses the save.
    void C_EnvCancle(bool accept) { m_saveFlag = accept; }

    int UCPageCur() const { return m_pageCur; }
    int UCPageSum() const { return m_pageSum; }

    Mode mode() const { return m_mode; }
    bool isReadOnly() const { return m_readOnly; }
    bool buttonEnabled(int button) const { return m_enabled.at(button); }
    QString buttonCaption(int button) const { return m_captions.at(button); }

    // Shows the current record as it is stored now, dropping the input of an add or edit: after
    // a save or an approval refused because another workstation changed the record since this
    // window showed it (RecordChanged).
    void showStored();

    // A press of a button; a disabled button does nothing. A failure the button's work does not
    // word itself is said, and the bar stays as it was. While the bar cannot tell whether its last
    // save was stored, a press first reads it: stored, the record is shown and the press does
    // nothing more (退出 closes); not stored, the press goes on (退出 says so and does not close
    // this time); not known yet, it only says so.
    void click(int button);

    // What a host writes beside the bar's row in SaveMX or UpdateMx (a document's lines): called
    // with the record's key inside the save's transaction, just before its commit, it returns how
    // to know that part again should the commit be cut. It reads what was written then; what it
    // returns reads only through the connection it is given.
    void setSentBeside(std::function<SentRecord::Beside(const QVariant &key)> beside)
    {
        m_sentBeside = std::move(beside);
    }
    // Whether the bar cannot tell whether its last save was stored.
    bool unsure() const { return m_unsure != nullptr; }
    // Before a step of the host that would drop an add or edit (another list opened, a document
    // approved): a save the bar cannot tell about is read first, as a press reads it. True when
    // the step may go on: nothing was in doubt, or the save was not stored.
    bool unsureSettled();
    // Whether the host window may close, or the program end: a save the bar cannot tell about is
    // read first. Stored, it is shown and said, and the window may close; not stored, the input
    // stays, the bar says so (NotStoredText) and the window does not close this time; not known
    // yet, it says so and the window does not close.
    bool mayClose();

    // Said when a save that could not tell turns out stored, the record's key `key`.
    static QString StoredBeforeText(const QString &key);
    // Said when the bar found out by itself that its save was not stored.
    static QString NotStoredText();
    // Said, with the failure, when the bar still cannot read whether its save was stored.
    static QString NotKnownYetText();

    void setUi(RecordBarUi *ui) { m_ui = ui; }

signals:
    void ShowFields();
    void SaveFields();
    void UpdateEdit();
    void Printfrm();
    void SHOWBANK();
    void DeleGridRc();
    void FsEdit();
    void FsCx();
    void SaveMX();
    void UpdateMx();
    // Enabled state or captions of the buttons changed.
    void buttonsChanged();

private:
    void run(int button);
    void MoveFirstRec();
    void MovePrevRec();
    void MoveNextRec();
    void MoveLastRec();
    void AddOrSave();
    void EditOrCancel();
    void DeleteRec();
    void OpenQuery();
    void PrintRec();
    void Frm_cx_BrushCx(LookupList &list);

    void beginAdd();
    void saveRecord(bool adding);
    void showSaveAndCancel();
    void cancelAddOrEdit();
    void endAddOrEdit();
    void SecButtons();
    void setEnabled(std::initializer_list<int> buttons, bool enabled);
    void enableAll();
    void alignMovesWithPosition();
    void message(const QString &text, MessageIcon icon);
    void reportSaveFailure(const std::exception &error, bool adding);
    // After a save went through: the bar leaves its add or edit mode and shows the record.
    void endSave(bool adding);

    // What reading a save in doubt found.
    enum class Unsure { NotStored, Stored, NotKnown };
    // What the save sent, read inside its transaction just before the commit.
    SentRecord sentRecord(bool adding, const RecordSet::State &before);
    // The save's commit was cut: the bar keeps what it sent and starts finding out.
    void findOut(const SentRecord &sent);
    // Reads whether the save in doubt was stored, now, and acts on it; NotStored when none is.
    Unsure settleUnsure();
    // What a read found, in the interface thread: nothing when the bar settled it otherwise since.
    void foundOut(const std::shared_ptr<const SentRecord> &sent, SentRecord::Found found);
    Unsure apply(const SentRecord &sent, SentRecord::Found found);
    void forgetUnsure();

    AppState &m_app;
    RecordSet m_rs;
    SqlFilter m_baseWhere;
    Mode m_mode = Mode::Browse;
    bool m_readOnly = false;
    bool m_saveFlag = false;
    int m_pageCur = 0;
    int m_pageSum = 0;
    std::array<bool, ButtonCount> m_enabled{};
    std::array<QString, ButtonCount> m_captions;
    RecordBarUi *m_ui = nullptr;
    std::function<void()> m_reload;
    std::function<SentRecord::Beside(const QVariant &key)> m_sentBeside;
    // The save the bar cannot tell about, and its watch; the watch reads a copy of its own.
    std::shared_ptr<const SentRecord> m_unsure;
    std::unique_ptr<ServerAnswerWatch> m_watch;
    // The number a new record took whose save was found not stored: its add goes on under it.
    QString m_keptNumber;
};

} // namespace jxc
