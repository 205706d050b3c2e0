/*
 * Shows the program's modal message boxes with an empty title: each call maps its MessageIcon to a
 * QMessageBox icon and passes the text through shownLines first.
 */
#include "controls/ui/msgbox.h"

#include "core/ui/messagebox.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    // None, like any value without its own case, yields NoIcon.
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString shownLines(const QString &text)
{
    QString shown = text;
    // Pairs go first so "a\r\nb" gives "a\nb"; replacing lone carriage returns first would leave
    // "a\n\nb".
    shown.replace(u"\r\n"_s, u"\n"_s);
    shown.replace(u'\r', u'\n');
    return shown;
}

void showMessage(QWidget *parent, const QString &text, MessageIcon icon)
{
    MessageBox box(boxIcon(icon), QString(), shownLines(text), QMessageBox::Ok, parent);
    box.exec();
}

bool askOkCancel(QWidget *parent, const QString &text)
{
    MessageBox box(QMessageBox::NoIcon, QString(), shownLines(text), QMessageBox::Ok | QMessageBox::Cancel, parent);
    // A box gone with its window answers Cancel.
    return box.exec() == QMessageBox::Ok;
}

} // namespace jxc
