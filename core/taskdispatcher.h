#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <utility>

class QWidget;

namespace jxc {

struct AppState;

// How a task's window is shown.
enum class ShowMode {
    MaximisedChild,    // a child window of the main window, maximised, modeless
    FixedChild,        // a fixed-size child window of the main window (no maximise), modeless
    Modal,             // a top-level window centred on the screen; the opener waits until it closes
    Modeless,          // a top-level window centred on the screen
    MaximisedTopLevel, // its own maximised top-level window, modeless
};

// One task the dispatcher knows: which window it opens and how.
struct TaskSpec {
    QString name;     // the task name, compared exactly
    QString opener;   // the opener's name (for reading the table against the code)
    QString window;   // class of the window opened; the report window of a criteria/report pair
    QString criteria; // class of the criteria dialog shown first, or empty
    ShowMode mode = ShowMode::MaximisedChild;
    bool fixedSize = false; // a top-level window with a fixed border
    bool recorded = true;   // recorded in the history (false for the menu items opened directly)
    // Public members set on the new window before it is shown (through its Q_PROPERTY).
    QList<std::pair<QByteArray, QVariant>> presets;

    bool isReportPair() const { return !criteria.isEmpty(); }
};

// Makes a new window for a task; the window is not shown yet. Parent it to nothing: the
// dispatcher places it as the task table says.
using WindowFactory = std::function<QWidget *(AppState &state)>;
// For a criteria/report pair: shows a new criteria dialog modally over `owner`; when it was
// confirmed, makes the report window, copies the dialog's results into it (the report kind
// becoming its Str_Cxmc for the two summary-report families) and returns it unshown; returns
// nullptr when the dialog was cancelled.
using ReportOpener = std::function<QWidget *(AppState &state, QWidget *owner, const QString &kind)>;

// Which windows are built so far: task name (or direct menu item) to its factory. The program
// fills it at start (app/tasks.cpp); a task without an entry says it is not available yet.
class TaskRegistry {
public:
    // Throws std::logic_error for a name that is no task or direct item, or that opens a
    // criteria/report pair (those take addReport).
    void addWindow(const QString &name, WindowFactory factory);
    // Throws std::logic_error unless the name is a criteria/report task.
    void addReport(const QString &name, ReportOpener opener);

    WindowFactory window(const QString &name) const { return m_windows.value(name); }
    ReportOpener report(const QString &name) const { return m_reports.value(name); }
    bool contains(const QString &name) const { return m_windows.contains(name) || m_reports.contains(name); }

private:
    QHash<QString, WindowFactory> m_windows;
    QHash<QString, ReportOpener> m_reports;
};

// The 历史任务 menu as data: the separator mTask(0) and the nine entries mTask(1) to mTask(9),
// each with a caption and a visible flag. Entries fill from the bottom, so the newest name is
// always the top visible entry; nothing is de-duplicated.
class TaskHistory {
public:
    static constexpr int Size = 9;

    void add(const QString &name); // Task_Add
    void clear();                  // Task_Clear

    QString caption(int index) const { return m_caption.at(index); }
    bool isVisible(int index) const { return m_visible.at(index); }
    // The visible entries from top to bottom: newest first.
    QStringList entries() const;

private:
    int m_count = 0; // names added since the start or the last clear (only "more than 9" matters)
    std::array<QString, Size + 1> m_caption;
    std::array<bool, Size + 1> m_visible{true}; // the separator shows from the start
};

// What the dispatcher needs of the main window: where windows go and how messages are shown.
class TaskHost {
public:
    virtual ~TaskHost() = default;
    // The window that criteria dialogs are shown over.
    virtual QWidget *dialogOwner() = 0;
    // Shows a new task window as its spec says; returns after a modal window has closed.
    virtual void showTaskWindow(QWidget *window, const TaskSpec &spec) = 0;
    // Tells the operator that the task's window is not available yet.
    virtual void notAvailable(const TaskSpec &spec) = 0;
    // Tells the operator why the task's window could not be opened (`text`, as failureText
    // words it) and closes `window`, the window made before the failure (nullptr when none).
    virtual void openFailed(const TaskSpec &spec, QWidget *window, const QString &text) = 0;
};

// OpenTask: starts a function by its Chinese task name and records it in the history. Rights
// are not checked here; the windows ask for them themselves.
class TaskDispatcher {
public:
    TaskDispatcher(AppState &state, const TaskRegistry &registry, TaskHost &host);

    // The task table, in the order names are compared.
    static const QList<TaskSpec> &tasks();
    // The menu items that open their window directly, without the history: 数据修复, 反结账,
    // 打单设置, 单号设置.
    static const QList<TaskSpec> &directWindows();
    static const TaskSpec *findTask(const QString &name);
    static const TaskSpec *findDirect(const QString &name);

    // An empty name does nothing. Otherwise runs the task's opener (nothing for an unknown
    // name) and then records the name, once the opener has returned.
    void OpenTask(const QString &name, const QString &kind = QString());
    // Opens one of directWindows(); records nothing.
    void openDirect(const QString &name);

    void Task_Add(const QString &name);
    void Task_Clear();
    const TaskHistory &history() const { return m_history; }
    // Called after every change of the history (the main window redraws its menu).
    void setHistoryChanged(std::function<void()> callback) { m_historyChanged = std::move(callback); }

private:
    void open(const TaskSpec &spec, const QString &kind);

    AppState &m_state;
    const TaskRegistry &m_registry;
    TaskHost &m_host;
    TaskHistory m_history;
    std::function<void()> m_historyChanged;
};

} // namespace jxc
