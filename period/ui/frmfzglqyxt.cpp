/*
 * The dialog for enabling the books. On load, it fills the name box with the stored book name and
 * records in m_shown what it filled in; the period control gets the defaults. 确认 passes the
 * control's boxes, the typed name and m_shown to BooksEnabling::enable. A re-enable question asked
 * by that call needs a Yes (No is the default) before a second call, with a trailing true, goes
 * ahead. A refusal, a record changed elsewhere or a database failure is shown and the dialog stays
 * open; otherwise it accepts. 取消 rejects without writing.
 */
#include "period/ui/frmfzglqyxt.h"

#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/recordchanged.h"
#include "core/ui/changedelsewhere.h"
#include "period/booksenabling.h"
#include "period/ui/periodwindowparts.h"
#include "period/ui/uc_datekjq.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace jxc {

// The hints leave a fixed-size window with only a title and a close button, so there is no
// minimise or maximise.
Frmfzglqyxt::Frmfzglqyxt(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("Frmfzglqyxt"));
    setWindowTitle(QStringLiteral("系统启用设置"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    setFixedSize(twips(7785), twips(4545));

    m_notes = makeNotesBox(this, QStringLiteral("注意事项:\n"));
    m_notes->setGeometry(rectTw(120, 120, 2160, 4200));

    QFont big(QStringLiteral("宋体"));
    big.setPointSizeF(10.5);
    auto *nameLabel = new QLabel(QStringLiteral("帐本名称："), this);
    nameLabel->setObjectName(QStringLiteral("Label6"));
    nameLabel->setFont(big);
    nameLabel->setGeometry(rectTw(2520, 180, 2000, 300));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text4"));
    m_name->setFont(big);
    m_name->setGeometry(rectTw(2520, 540, 4680, 345));
    nameLabel->setBuddy(m_name);

    m_periods = new UC_DateKJQ(this);
    m_periods->move(twips(2400), twips(1020));

    m_cancel = makeButton(this, QStringLiteral("&C 取消"), "Command2");
    m_cancel->setGeometry(rectTw(4680, 3960, 1260, 405));
    m_ok = makeButton(this, QStringLiteral("&O 确认"), "Command1");
    m_ok->setGeometry(rectTw(6060, 3960, 1260, 405));

    // Tab order starts at 确认 and runs through 取消, the name, the period control and then the notes.
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_name);
    setTabOrder(m_name, m_periods);
    setTabOrder(m_periods, m_notes);

    connect(m_ok, &QPushButton::clicked, this, &Frmfzglqyxt::Command1_Click);
    // 取消 goes straight to reject, so nothing reaches BooksEnabling.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The stored name; the periods start from the defaults, not from what is stored.
    m_name->setText(BooksEnabling(m_state).bookName(&m_shown));
    // IniBank with no argument takes today's date (QDate::currentDate) as its default.
    m_periods->IniBank();
    m_ok->setFocus();
}

void Frmfzglqyxt::Command1_Click()
{
    // The boxes are read once, before the try, so both enable calls see the same set-up.
    const PeriodBoxes boxes = m_periods->boxes();
    try {
        BooksEnabling enabling(m_state);
        // m_shown goes in alongside the typed name, so the call has the name as it was first shown
        // as well as as it is now.
        PeriodOutcome outcome = enabling.enable(boxes, m_name->text(), m_shown);
        if (outcome.askReenable) {
            // The false makes No the default button, so pressing Enter abandons the re-enabling.
            if (!askYesNo(this, BooksEnabling::ReenableQuestion, false))
                return;
            // This repeats the first call with the same boxes and name, adding the trailing true,
            // and is reached only after Yes.
            outcome = enabling.enable(boxes, m_name->text(), m_shown, true);
        }
        // A refusal, from either call, leaves the dialog open with everything still as typed.
        if (outcome.refusal) {
            showMessage(this, *outcome.refusal, MessageIcon::Exclamation);
            return;
        }
        // A step that was done but whose settings could not be read again is only reported here;
        // the dialog still accepts below.
        sayNotRefreshed(this, QStringLiteral("启用套帐"), outcome);
    } catch (const RecordChanged &e) {
        // The periods stay as typed: they were never the stored ones.
        showChangedElsewhere(this, e.text(), [this] { m_name->setText(BooksEnabling(m_state).bookName(&m_shown)); });
        return;
    } catch (const DbError &e) {
        // The dialog stays open after a database failure, so the operator can try again or cancel.
        showMessage(this, stepFailureText(QStringLiteral("启用套帐失败："), e), stepFailureIcon(e));
        return;
    }
    // This is reached only when neither call refused and nothing was thrown.
    accept();
}

} // namespace jxc
