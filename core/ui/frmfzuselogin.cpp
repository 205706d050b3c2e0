/*
 * Runs the modal login: the constructor lays out a fixed-size window in twips converted to pixels
 * and fills the operator list from LoginService once. 确定 passes the chosen name and the typed
 * password to LoginService::login and acts on the returned outcome. Only an accepted login sets
 * OK, applies the result to the shared AppState and closes the dialog. Every other outcome, and
 * any DbError, leaves the dialog open with its input. 取消 clears OK and rejects.
 */
#include "core/ui/frmfzuselogin.h"

#include "core/appstate.h"
#include "core/loginservice.h"
#include "core/ui/messagebox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace jxc {

namespace {

// Converts twips to pixels at 15 twips per pixel, rounded to the nearest pixel: 1000 gives 1007/15
// = 67, where plain division would give 66.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

// The small picture at the top left: an operator's head and shoulders with a key.
QPixmap operatorPicture()
{
    QPixmap pm(34, 34);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x5f, 0xa8));
    p.drawEllipse(QRectF(9, 2, 14, 14));
    p.drawRoundedRect(QRectF(3, 18, 26, 14), 7, 7);
    p.setBrush(QColor(0xe8, 0xb0, 0x2a));
    p.drawEllipse(QRectF(20, 20, 9, 9));
    p.drawRect(QRectF(27, 23, 7, 3));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(23, 23, 3, 3));
    return pm;
}

} // namespace

frmfzuseLogin::frmfzuseLogin(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state)
{
    setFont(QFont(QStringLiteral("宋体"), 9));
    // The measures are the outer size of the window; the title bar and borders take their share.
    setFixedSize(twips(5055) - 6, twips(1995) - 29);
    // The title is LoginService::Title() followed by the database path in brackets, e.g. "Title -
    // (path)".
    setWindowTitle(LoginService::Title() + QStringLiteral(" - (") + m_state.Str_DbPath + QStringLiteral(")"));

    auto *picture = new QLabel(this);
    picture->setPixmap(operatorPicture());
    picture->setGeometry(twips(150), twips(150), 34, 34);

    auto *userLabel = new QLabel(QStringLiteral("用户选择："), this);
    userLabel->setGeometry(twips(780), twips(330), twips(1000), twips(330));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twips(1750), twips(330), twips(1800), twips(330));

    auto *passwordLabel = new QLabel(QStringLiteral("    密码："), this);
    passwordLabel->setGeometry(twips(780), twips(990), twips(1000), twips(330));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    // Character 42 is '*', so each typed character shows as an asterisk.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    txtPassword->setGeometry(twips(1750), twips(990), twips(1800), twips(330));

    cmdOK = new QPushButton(QStringLiteral("&O 确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, 确定 is pressed by Enter. 取消 has auto-default turned off, so Enter
    // presses 确定 even while 取消 has focus.
    cmdOK->setDefault(true);
    cmdOK->setGeometry(twips(3780), twips(300), twips(1100), twips(400));
    cmdCancel = new QPushButton(QStringLiteral("&C 取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(twips(3780), twips(960), twips(1100), twips(400));

    connect(cmdOK, &QPushButton::clicked, this, &frmfzuseLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmfzuseLogin::cmdCancel_Click);

    // The operators as they stand when the dialog opens; no name is chosen.
    Combo1->addItems(LoginService(m_state.db()).operatorNames());
    Combo1->setCurrentIndex(-1);
}

void frmfzuseLogin::showEvent(QShowEvent *event)
{
    // Centres the dialog on the primary screen's available area each time it is shown. With no
    // primary screen, the window stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void frmfzuseLogin::showMessage(const QString &text)
{
    // The message box has no icon and LoginService::Title() as its caption.
    MessageBox box(QMessageBox::NoIcon, LoginService::Title(), text, QMessageBox::Ok, this);
    box.exec();
}

void frmfzuseLogin::cmdOK_Click()
{
    // With index -1, which the constructor sets so that no name is chosen, login receives an empty
    // name instead of the combo's text.
    const QString chosen = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    LoginService::Result result;
    // A DbError shows its text and returns with the dialog open; OK keeps its old value.
    try {
        result = LoginService(m_state.db()).login(chosen, txtPassword->text());
    } catch (const DbError &e) {
        showMessage(e.text());
        return;
    }
    switch (result.outcome) {
    case LoginService::Outcome::NoUserChosen:
        showMessage(LoginService::message(result.outcome));
        break;
    case LoginService::Outcome::WrongPassword:
        showMessage(LoginService::message(result.outcome));
        // Focus and selection go back to the password, so the next keystrokes replace the wrong
        // one.
        txtPassword->setFocus();
        txtPassword->selectAll();
        break;
    case LoginService::Outcome::Accepted:
        // OK is set before accept(), so a caller reading it after exec() sees true.
        OK = true;
        LoginService::apply(m_state, result);
        accept();
        break;
    // NotFound shows nothing and leaves the dialog open.
    case LoginService::Outcome::NotFound:
        break;
    }
}

void frmfzuseLogin::cmdCancel_Click()
{
    // Cleared so that the caller sees false even if an earlier attempt had set it.
    OK = false;
    reject();
}

} // namespace jxc
