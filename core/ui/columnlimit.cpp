/*
 * Caps edit boxes at the declared width of the database column they are stored into, as reported
 * by Database::column. Single-line boxes and a combo box's editor get that width as their maximum
 * length. A multi-line box has no such limit, so it trims its own text after each change. A width
 * of zero or less leaves the box as it was.
 */
#include "core/ui/columnlimit.h"

#include "core/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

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

void limitToColumn(QPlainTextEdit *box, const Database &db, const QString &table, const QString &column)
{
    const int width = db.column(table, column).width;
    if (width <= 0)
        return;
    // setPlainText inside this handler raises textChanged again, but by then the text fits, so the
    // nested call returns at its first test.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, width] {
        const QString text = box->toPlainText();
        if (text.size() <= width)
            return;
        // Cut where the text grew past the width, keeping the cursor where it stood.
        QTextCursor cursor = box->textCursor();
        // Example: width 10, twelve characters typed, cursor at 12; the text keeps its first 10
        // characters and the cursor moves to 10, the new end.
        const int position = qMin(cursor.position(), width);
        box->setPlainText(text.left(width));
        cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

void limitToColumns(const Database &db, const QString &table,
                    std::initializer_list<std::pair<QLineEdit *, const char16_t *>> boxes)
{
    for (const auto &[box, column] : boxes)
        limitToColumn(box, db, table, QString::fromUtf16(column));
}

} // namespace jxc
