#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace jxc {

// The document defaults of one document type, as the grid prices new lines with them.
struct DocumentDefaults {
    int priceLevel = 0; // 0: no price; 1 to 6: JG1 to JG6
    double taxRate = 0; // T, percent
    bool pricesIncludeTax = false;
    double discount = 100; // D0, percent
    QString location;      // the default location
};

// One SysFzCs row as the grid and the defaults dialog read it.
struct DocumentDefaultsRow {
    QString CSMC; // "单价" or "折扣"
    QVariant CsStr;
    int CsInt = 0;
    double CsSing = 0;
    bool CsBo = false;
};

// Which of the two rows a save of the defaults found and wrote.
struct DefaultsSaveResult {
    bool priceRow = false;
    bool discountRow = false;
    bool complete() const { return priceRow && discountRow; }
    bool any() const { return priceRow || discountRow; }
};

class DocumentDefaultsRules {
public:
    // The defaults the grid holds after reading the rows: a missing row keeps the reset values
    // (no price, tax 0, without tax, discount 100); the location counts only when it names one
    // of the locations exactly.
    static DocumentDefaults fromRows(const QList<DocumentDefaultsRow> &rows, const QStringList &locations);
};

// What the defaults dialog shows and reads back.
struct DocumentDefaultsForm {
    static QString noDefault() { return QStringLiteral("(无缺省)"); }
    static QStringList priceLevelTexts();

    QString location;   // "(无缺省)" or a location name
    QString priceLevel; // "(无缺省)" or "价格1" to "价格6"
    QString taxRate = QStringLiteral("0");
    QString discount = QStringLiteral("100");
    bool includeTax = false;

    static DocumentDefaultsForm load(const QList<DocumentDefaultsRow> &rows);
    // The values to store: a level text other than "价格1" to "价格6" is level 0, texts that are
    // no number are 0, and "(无缺省)" as location is no location.
    DocumentDefaults values() const;
};

} // namespace jxc
