#include "period/ui/periodwindowparts.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace jxc {

QPlainTextEdit *makeNotesBox(QWidget *parent, const QString &text)
{
    auto *box = new QPlainTextEdit(text, parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setReadOnly(true);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    box->setPalette(pal);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

bool askYesNo(QWidget *parent, const QString &text, bool yesDefault)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(yesDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace jxc
