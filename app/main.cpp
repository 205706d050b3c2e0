// 衡川进销存: opens the database beside the program, loads the settings, shows the splash
// window and the login dialog, then the main window, and checks the file in the background.
#include "app/tasks.h"
#include "controls/ui/textboxguard.h"
#include "core/appstate.h"
#include "core/fonts.h"
#include "core/startup.h"
#include "core/taskdispatcher.h"
#include "core/ui/filelistguard.h"
#include "core/ui/frmfzsplash.h"
#include "core/ui/frmfzuselogin.h"
#include "core/ui/guardedapplication.h"
#include "core/ui/mfrmqkjxc.h"
#include "core/uilanguage.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include <memory>

namespace {

// Creates and loads the main window, which opens the windows registered in `tasks`.
std::unique_ptr<QWidget> createMainWindow(jxc::AppState &state, const jxc::TaskRegistry &tasks)
{
    return std::make_unique<jxc::Mfrmqkjxc>(state, tasks);
}

} // namespace

int main(int argc, char **argv)
{
    jxc::useChineseLocale();
    jxc::GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(jxc::programVersion());
    jxc::installFontSubstitutions();
    jxc::installChineseUi();
    app.installEventFilter(new jxc::TextBoxGuard(&app));
    jxc::FileListGuard::install(app);

    jxc::AppState state;
    jxc::TaskRegistry tasks;
    jxc::app::registerTasks(tasks);
    std::unique_ptr<QWidget> mainWindow;
    QPointer<jxc::frmfzSplash> splash;

    jxc::StartupSteps steps;
    steps.showSplash = [&] {
        splash = new jxc::frmfzSplash;
        splash->show();
        // On the screen before start-up goes on: what follows may keep the event loop waiting a
        // few seconds (the indexes of a book an earlier version made, brought up to date), and a
        // window mapped but not yet exposed would stay blank meanwhile.
        QElapsedTimer waited;
        waited.start();
        while (splash && splash->windowHandle() && !splash->windowHandle()->isExposed() && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (splash)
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
        mainWindow = createMainWindow(state, tasks);
        state.Frm_Main = mainWindow.get();
        if (splash)
            splash->close();
        mainWindow->showMaximized();
    };
    steps.showError = [](const QString &text) {
        QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok);
        box.exec();
    };
    steps.showWarning = [](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok);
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
    // A damaged file ends the program with its message once the check finds it.
    const auto check = jxc::Startup::checkFile(state, steps, [](int code) { QCoreApplication::exit(code); });
    // On a server the indexes of a book an earlier version made, brought up to date meanwhile.
    const auto indexes = jxc::Startup::upgradeIndexesAside(state);
    const int rc = app.exec();
    delete splash;
    return rc;
}
