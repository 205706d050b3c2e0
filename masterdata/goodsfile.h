#pragma once

#include "controls/asdconfrmb.h"
#include "core/cmsec.h"
#include "core/currency.h"
#include "output/reportdata.h"

#include <QObject>
#include <QString>

namespace jxc {

struct AppState;

// What the goods window shows and the operator types: one text per box, as the box holds it.
struct GoodsForm {
    QString Text1{};    // 货品编号 (PartNumber)
    QString Text7{};    // 货品名称 (PartName)
    QString Text2{};    // 条码 (SPTM)
    QString ComBoXz1{}; // 单位 (PartUnit)
    QString ComBoXz4{}; // 品牌 (SPSB)
    QString Text11{};   // 价格1 (JG1)
    QString Text12{};   // 价格2 (JG2)
    QString Text10{};   // 备注 (PartSM)
    QString PicPath{};  // the picture file (SPBZ)

    friend bool operator==(const GoodsForm &, const GoodsForm &) = default;
};

// The goods file FrmJcxxSp without its window: it drives a record bar over BOMPM, answers the
// bar's events between the form and the current record, and keeps the code rule. The window
// hands in the bar of its record-bar widget, binds its boxes to `form` and redraws when
// formShown() is raised.
class GoodsFile : public QObject {
    Q_OBJECT
public:
    static constexpr int NameLength = 30;  // PartName
    static constexpr int PriceLength = 25; // the price boxes
    static constexpr int NoteLength = 25;  // PartSM

    GoodsFile(AppState &app, ASDConFrmB &bar, QObject *parent = nullptr);

    // Reads the operator's rights for "产成品", hands the bar its rights and query and opens
    // it (raising FsCx and ShowFields, or SHOWBANK on an empty file). Throws DbError.
    void load();

    ASDConFrmB &bar() { return m_bar; }
    const CMSec &rights() const { return m_rights; }

    GoodsForm form;
    // 保留底稿: a new goods item starts as a copy of the one shown before.
    bool ChkOld = false;
    // The code last typed by hand and stored by an add in this window.
    QString Str_TypedBH;

    // The boxes are open for input (between FsEdit and FsCx).
    bool isEditing() const { return m_editing; }
    // The record counter: 第 pageCur 张 共计 pageSum 张.
    int pageCur() const { return m_pageCur; }
    int pageSum() const { return m_pageSum; }

    // Focus leaves a box: name, prices and note are cut to what the file holds.
    static QString cutName(const QString &text) { return text.left(NameLength); }
    static QString cutPrice(const QString &text) { return text.left(PriceLength); }
    static QString cutNote(const QString &text) { return text.left(NoteLength); }
    // The value of a price box: the number the text begins with, thousands separators and
    // blanks ignored ("1,200" is 1200, "12.5元" is 12.5, "" and "abc" are 0). Throws
    // CurrencyOverflow for a number too large to hold.
    static Currency priceValue(const QString &text);

    // 插入图片 with the chosen file; an empty choice (the dialog cancelled) changes nothing.
    void insertPicture(const QString &chosenPath);
    // 删除图片.
    void clearPicture();

    // The record a print shows: the current goods item by its code.
    RecordSelection printSelection();

signals:
    // The form holds another record (ShowFields) or a blank one (SHOWBANK).
    void formShown();
    void editingChanged(bool editing);
    void pictureChanged();
    // 打印 was pressed on a stored record (the window prints it).
    void printRequested();
    // A record could not be read (the database locked or gone); the window shows the text.
    void message(const QString &text, MessageIcon icon);

private:
    void ShowFields();
    void SHOWBANK();
    void showRecord();
    void showBlank();
    void SaveFields();
    void UpdateEdit();
    void setEditing(bool editing);
    // The fields an add and an edit both write, the code and bar code left out.
    void writeCommonFields(const Currency &jg1, const Currency &jg2);

    AppState &m_app;
    CMSec m_rights;
    ASDConFrmB &m_bar;
    bool m_editing = false;
    int m_pageCur = 0;
    int m_pageSum = 0;
};

} // namespace jxc
