#pragma once

#include "core/currency.h"
#include "core/database.h"
#include "documents/lines/linegridmodel.h"
#include "support/testsupport.h"

#include <QString>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace jxc::test {

// A goods record with the fields the grid reads.
inline void addGoods(Database &db, const QString &code, const QString &name, Currency jg1, Currency jg2 = Currency(),
                     double partRate = 100, const QString &unit = QStringLiteral("个"),
                     const QString &colour = QString(), const QString &spec = QString())
{
    db.exec(QStringLiteral("INSERT INTO BOMPM (PartNumber, PartName, PartUnit, SPYS, SPGG, JG1, JG2, PartRate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, name, unit, colour.isNull() ? QVariant() : QVariant(colour), spec, QVariant::fromValue(jg1),
             QVariant::fromValue(jg2), partRate});
}

inline Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Rewrites the two defaults rows of a document type.
inline void setDefaults(Database &db, const QString &code, int level, double tax, bool includeTax, double discount,
                        const QString &location = QStringLiteral("仓库"))
{
    db.exec(QStringLiteral("UPDATE SysFzCs SET CsInt = ?, CsSing = ?, CsBo = ? WHERE QZ = ? AND CSMC = '单价'"),
            {level, tax, includeTax, code});
    db.exec(QStringLiteral("UPDATE SysFzCs SET CsSing = ?, CsStr = ? WHERE QZ = ? AND CSMC = '折扣'"),
            {discount, location, code});
}

// A sales-bill grid model over a fresh database, set up and blanked, in edit mode.
struct GridFixture {
    TempApp app;
    LineGridModel model{app.state()};

    explicit GridFixture(const QString &code = QStringLiteral("XS")) { model.setC_Str_DJLX(code); }
    Database &db() { return app.db(); }
    // Set-up and a blank document, as a host does on load and on 添加.
    void start()
    {
        model.setC_DB_UC(&db());
        model.IniFlexGrid();
        model.GridBank();
        model.setGridedit(true);
    }
    // Types a code into column 1 of the current line and presses Enter.
    LineGridModel::EnterResult typeCodeEnter(const QString &code)
    {
        model.editorChanged(code);
        return model.EnterNext();
    }
    // Enter past the last stop of the current line: the next line's column 1.
    void nextLine()
    {
        model.moveTo(model.currentRow(), GridCol::ZK);
        model.EnterNext();
    }
};

} // namespace jxc::test
