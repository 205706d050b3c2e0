#pragma once

#include "controls/asdconfrmb.h"
#include "core/cmsec.h"
#include "core/currency.h"
#include "core/messageicon.h"
#include "masterdata/recordusage.h"

#include <QObject>
#include <QString>

#include <optional>

namespace jxc {

struct AppState;

// What the goods, staff and partner files share: each drives a record bar over its table and
// answers the bar's events between its form and the current record. This base opens the bar,
// keeps the editing state and the record counter, and turns the bar's events into calls of the
// file's showRecord, showBlank, saveNew and saveEdit, catching the database errors that must not
// escape from a button press.
class RecordFile : public QObject {
    Q_OBJECT
public:
    ASDConFrmB &bar() { return m_bar; }
    const CMSec &rights() const { return m_rights; }

    // The code last typed by hand and stored by an add in this window.
    QString Str_TypedBH;

    // The boxes are open for input (between FsEdit and FsCx).
    bool isEditing() const { return m_editing; }
    // The record counter: 第 pageCur 张 共计 pageSum 张.
    int pageCur() const { return m_pageCur; }
    int pageSum() const { return m_pageSum; }

signals:
    // The form holds another record (ShowFields) or a blank one (SHOWBANK).
    void formShown();
    void editingChanged(bool editing);
    // 打印 was pressed on a stored record (the window prints it).
    void printRequested();
    // A refusal, or a record that could not be read or filled; the window shows the text.
    void message(const QString &text, MessageIcon icon);

protected:
    // Who reports a database error raised while the file fills a record for a save: the file
    // itself (its text, and the save refused), or the bar, which refuses the save and reports it
    // as it reports a failed write.
    enum class SaveErrors { ReportedByFile, ReportedByBar };

    // Where the bar reads its records from and how it numbers new ones.
    struct BarSource {
        QString rightsName; // the function the operator's rights are read for
        QString selectFrom;
        QString order;
        QString numberingKey;
        QString lookupName; // the lookup definition of 查询
        QString key;        // table.field of the code
        SqlFilter where{};  // the base filter (none: the whole file)
        bool readOnly = false;
        // Where documents, the ledger and vouchers name the code: such a record is not deleted.
        QList<RecordUse> usedBy{};
    };

    RecordFile(AppState &app, ASDConFrmB &bar, SaveErrors saveErrors, QObject *parent);

    // Reads the operator's rights, hands the bar its rights and query and opens it (FsCx, then
    // ShowFields, or SHOWBANK on an empty file). Throws DbError.
    void openBar(const BarSource &source);

    // The number an amount box holds: blanks, tabs and line breaks are ignored, a comma between
    // groups of three is a thousands separator ("1,200" is 1200) and an empty box is 0. Nothing
    // when the rest is not a plain number ("abc", "4.5a", "1,5", "1,2,3"). Throws
    // CurrencyOverflow for a number too large to hold.
    static std::optional<Currency> boxAmount(const QString &text);
    // The amount of the box captioned `caption` for a save. A text that is not a number refuses
    // the save with a message naming the box, and gives nothing; every box keeps what was typed.
    // Throws CurrencyOverflow as boxAmount does.
    std::optional<Currency> amountToSave(const QString &text, const QString &caption);

    // Whether `path` may be a record's picture: not the open database's own file or its log,
    // which nothing but the database opens. A refusal is said.
    bool acceptsPicture(const QString &path);

    // The code a blank form offers: the one last typed by hand, else the bar's next number.
    QString blankCode() { return Str_TypedBH.isEmpty() ? m_bar.C_CurBH() : Str_TypedBH; }
    // The counter for the record the bar stands on, or for a blank one after the last.
    void countRecord() { setCounter(m_bar.UCPageCur(), m_bar.UCPageSum()); }
    void countBlank() { setCounter(m_bar.UCPageCur() + 1, m_bar.UCPageSum() + 1); }

    // The bar's events, as each file answers them. They may throw DbError.
    virtual void showRecord() = 0;
    virtual void showBlank() = 0;
    virtual void saveNew() = 0;
    virtual void saveEdit() = 0;

    AppState &m_app;
    CMSec m_rights;
    ASDConFrmB &m_bar;

private:
    void ShowFields();
    void SHOWBANK();
    void SaveFields();
    void UpdateEdit();
    // Inside the bar's delete transaction: refuses the delete of a record in use.
    void DeleGridRc();
    void setEditing(bool editing);
    void setCounter(int current, int sum)
    {
        m_pageCur = current;
        m_pageSum = sum;
    }
    // Calls saveNew or saveEdit, with the file's or the bar's report of a database error.
    void save(void (RecordFile::*fill)());

    SaveErrors m_saveErrors;
    QList<RecordUse> m_usedBy;
    bool m_editing = false;
    int m_pageCur = 0;
    int m_pageSum = 0;
};

} // namespace jxc
