#include "core/ui/columnlimit.h"

#include "core/database.h"

#include <QComboBox>
#include <QLineEdit>

namespace jxc {

void limitToColumn(QLineEdit *box, const Database &db, const QString &table, const QString &column)
{
    if (const int width = db.column(table, column).width; width > 0)
        box->setMaxLength(width);
}

void limitToColumn(QComboBox *box, const Database &db, const QString &table, const QString &column)
{
    if (QLineEdit *edit = box->lineEdit())
        limitToColumn(edit, db, table, column);
}

void limitToColumns(const Database &db, const QString &table,
                    std::initializer_list<std::pair<QLineEdit *, const char16_t *>> boxes)
{
    for (const auto &[box, column] : boxes)
        limitToColumn(box, db, table, QString::fromUtf16(column));
}

} // namespace jxc
