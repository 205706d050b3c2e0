/*
 * These are shared pieces for the period windows. The two builders create widgets with fixed
 * object names. askYesNo asks a question without an icon. runShown runs a period step and turns
 * its outcome into messages: a refusal, a failure, a move that may have been done, or a done step
 * whose settings could not be read again.
 */
#include "period/ui/periodwindowparts.h"

#include "controls/ui/msgbox.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/ui/messagebox.h"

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
    // The Base colour is the box's background.
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    box->setPalette(pal);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, gaining focus does not make the button the dialog's default, so Enter
    // does not press it.
    b->setAutoDefault(false);
    return b;
}

bool askYesNo(QWidget *parent, const QString &text, bool yesDefault)
{
    MessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(yesDefault ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<PeriodOutcome> runShown(QWidget *parent, const QString &task,
                                      const std::function<PeriodOutcome()> &action,
                                      std::optional<PeriodMove> *mayBeDone)
{
    // The optional is cleared first, so callers find it empty after every end other than
    // OutcomeUnknown.
    if (mayBeDone)
        mayBeDone->reset();
    PeriodOutcome outcome;
    try {
        outcome = action();
    } catch (const DbError &e) {
        if (mayBeDone && e.kind() == DbErrorKind::OutcomeUnknown) {
            // An OutcomeUnknown error that is not a PeriodMoveUnknown still fills the optional,
            // with a default-constructed PeriodMove.
            const auto *cut = dynamic_cast<const PeriodMoveUnknown *>(&e);
            *mayBeDone = cut ? cut->move() : PeriodMove();
        }
        // A step that may have been done is no failure: its message says what to look at.
        showMessage(parent, stepFailureText(task + QStringLiteral("失败："), e), stepFailureIcon(e));
        // After a failure, the caller gets nullopt; the message has already been shown.
        return std::nullopt;
    }
    if (outcome.refusal) {
        showMessage(parent, *outcome.refusal, MessageIcon::Exclamation);
        return std::nullopt;
    }
    // The outcome is still returned when the not-refreshed warning was shown, because the step
    // itself was done.
    sayNotRefreshed(parent, task, outcome);
    return outcome;
}

QString notRefreshedText(const QString &task, const QString &detail)
{
    return task + QStringLiteral("已完成，但系统设置未能重新读取，请重新登录。\n") + detail;
}

bool sayNotRefreshed(QWidget *parent, const QString &task, const PeriodOutcome &outcome)
{
    // The warning is given only when the step was done and it carries a not-refreshed detail.
    if (!outcome.done || !outcome.notRefreshed)
        return false;
    showMessage(parent, notRefreshedText(task, *outcome.notRefreshed), MessageIcon::Exclamation);
    return true;
}

} // namespace jxc
