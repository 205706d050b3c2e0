// 衡川进销存: opens the database beside the program, loads the settings, shows the splash
// window and the login dialog, then the main window.
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/startup.h"
#include "core/ui/frmfzsplash.h"
#include "core/ui/frmfzuselogin.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <memory>

namespace {

// Creates and loads the main window. Until the real main window lands this is a plain window
// captioned with the book name.
std::unique_ptr<QWidget> createMainWindow(jxc::AppState &state)
{
    auto window = std::make_unique<QMainWindow>();
    const jxc::SysSettingRow *book = state.sysRow(QStringLiteral("帐本名称"));
    window->setWindowTitle(book ? book->SYSTEXT.trimmed() : QString());
    auto *text = new QLabel(QStringLiteral("操作员：%1（%2）").arg(state.Str_UserName, state.Str_UserGroup));
    text->setAlignment(Qt::AlignCenter);
    window->setCentralWidget(text);
    window->resize(1024, 720);
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("jxc"));
    QCoreApplication::setApplicationVersion(jxc::programVersion());
    jxc::installFontSubstitutions();

    jxc::AppState state;
    std::unique_ptr<QWidget> mainWindow;
    QPointer<jxc::frmfzSplash> splash;

    jxc::StartupSteps steps;
    steps.showSplash = [&] {
        splash = new jxc::frmfzSplash;
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
    };
    steps.login = [&] {
        bool ok = false;
        {
            jxc::frmfzuseLogin login(state);
            login.exec();
            ok = login.OK;
        }
        if (ok && splash)
            splash->repaint();
        return ok;
    };
    steps.showMainWindow = [&] {
        mainWindow = createMainWindow(state);
        state.Frm_Main = mainWindow.get();
        if (splash)
            splash->close();
        mainWindow->showMaximized();
    };
    steps.showError = [](const QString &text) {
        QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
        box.exec();
    };

    switch (jxc::Startup::run(state, QCoreApplication::applicationDirPath(), steps)) {
    case jxc::Startup::Outcome::Failed:
        delete splash;
        return 1;
    case jxc::Startup::Outcome::LoginCancelled:
        delete splash;
        return 0;
    case jxc::Startup::Outcome::MainWindowShown:
        break;
    }
    const int rc = app.exec();
    delete splash;
    return rc;
}
