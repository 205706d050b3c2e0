#include "period/ui/periodwindowparts.h"

#include "controls/ui/msgbox.h"
#include "core/database.h"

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

std::optional<PeriodOutcome> runShown(QWidget *parent, const QString &failure,
                                      const std::function<PeriodOutcome()> &action)
{
    PeriodOutcome outcome;
    try {
        outcome = action();
    } catch (const DbError &e) {
        showMessage(parent, failure + e.text(), MessageIcon::Critical);
        return std::nullopt;
    }
    if (outcome.refusal) {
        showMessage(parent, *outcome.refusal, MessageIcon::Exclamation);
        return std::nullopt;
    }
    return outcome;
}

} // namespace jxc
