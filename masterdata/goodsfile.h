#pragma once

#include "core/currency.h"
#include "masterdata/recordfile.h"
#include "output/reportdata.h"

#include <QString>

namespace jxc {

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
class GoodsFile : public RecordFile {
    Q_OBJECT
public:
    static constexpr int NameLength = 30;  // PartName
    static constexpr int PriceLength = 25; // the price boxes
    static constexpr int NoteLength = 25;  // PartSM

    GoodsFile(AppState &app, ASDConFrmB &bar, QObject *parent = nullptr);

    // Reads the operator's rights for "产成品", hands the bar its rights and query and opens
    // it (raising FsCx and ShowFields, or SHOWBANK on an empty file). Throws DbError.
    void load();

    GoodsForm form;
    // 保留底稿: a new goods item starts as a copy of the one shown before.
    bool ChkOld = false;

    // Focus leaves a box: name, prices and note are cut to what the file holds.
    static QString cutName(const QString &text) { return text.left(NameLength); }
    static QString cutPrice(const QString &text) { return text.left(PriceLength); }
    static QString cutNote(const QString &text) { return text.left(NoteLength); }
    // The value of a price box: thousands separators and blanks ignored ("1,200" is 1200, ""
    // is 0); nothing when the text is not a number ("abc", "12.5元"). Throws CurrencyOverflow
    // for a number too large to hold.
    static std::optional<Currency> priceValue(const QString &text);

    // 插入图片 with the chosen file; an empty choice (the dialog cancelled) changes nothing.
    void insertPicture(const QString &chosenPath);
    // 删除图片.
    void clearPicture();

    // The record a print shows: the current goods item by its code.
    RecordSelection printSelection();

signals:
    void pictureChanged();

private:
    void showRecord() override;
    void showBlank() override;
    void saveNew() override;
    void saveEdit() override;
    // The fields an add and an edit both write, the code and bar code left out; false (and the
    // save refused) when the code box is empty or a price is not a number.
    bool writeCommonFields();
};

} // namespace jxc
