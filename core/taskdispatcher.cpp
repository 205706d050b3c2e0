/*
 * Holds the fixed table of tasks the menus open by name, a second table of direct windows, the
 * registry that maps names to the factories and report openers the windows supply, and the history
 * of opened tasks. OpenTask looks a name up, asks the registry for its factory or opener, hands
 * the window to the TaskHost to show, then records the name in the history and fires the change
 * callback. Both tables are built on first use and live as long as the program; the registry
 * accepts only names in them, of the right kind.
 */
#include "core/taskdispatcher.h"

#include "core/failuretext.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// fixedSize is false unless the caller says otherwise.
TaskSpec window(const QString &name, const QString &opener, const QString &cls, ShowMode mode, bool fixed = false)
{
    TaskSpec s;
    s.name = name;
    s.opener = opener;
    s.window = cls;
    s.mode = mode;
    s.fixedSize = fixed;
    return s;
}

// Criteria dialog first, then the report as a maximised child.
TaskSpec reportPair(const QString &name, const QString &opener, const QString &criteria, const QString &report)
{
    // The spec's window is the report class; criteria names the dialog that comes first.
    TaskSpec s = window(name, opener, report, ShowMode::MaximisedChild);
    s.criteria = criteria;
    return s;
}

TaskSpec direct(const QString &name, const QString &cls, ShowMode mode)
{
    // Direct windows have no opener name, are always fixed size, and have recorded cleared.
    TaskSpec s = window(name, QString(), cls, mode, true);
    s.recorded = false;
    return s;
}

QList<TaskSpec> makeTasks()
{
    TaskSpec pos = window(u"零售窗口"_s, QString(), u"FrmXs_Pos"_s, ShowMode::MaximisedTopLevel);
    // The till reads its machine code as it loads.
    pos.presets.append({QByteArrayLiteral("JQBH"), u"LS"_s});
    return {
        window(u"销货单"_s, u"Open_Xsd"_s, u"frmXs_xsd"_s, ShowMode::MaximisedChild),
        window(u"销退单"_s, u"Open_Xsthd"_s, u"FrmXs_Thd"_s, ShowMode::MaximisedChild),
        window(u"收款单"_s, u"Open_Skd"_s, u"FrmXs_Skd"_s, ShowMode::Modal),
        reportPair(u"销货报表"_s, u"Open_Xhbb"_s, u"FrmXs_RepXsHzxz"_s, u"FrmXs_RepXshz"_s),
        reportPair(u"销售排行表"_s, u"Open_Xsph"_s, u"Frmfxxsphxz"_s, u"Frmfxxsph"_s),
        reportPair(u"应收帐款表"_s, u"Open_Yszk"_s, u"FrmXs_Khdzbxz"_s, u"FrmXs_Khdzb"_s),
        window(u"进货单"_s, u"Open_Jhd"_s, u"Frmcg_jhd"_s, ShowMode::MaximisedChild),
        window(u"进退单"_s, u"Open_Jthd"_s, u"FrmCg_Thd"_s, ShowMode::MaximisedChild),
        window(u"付款单"_s, u"Open_Fkd"_s, u"FrmCg_Fkd"_s, ShowMode::Modal, true),
        reportPair(u"进货报表"_s, u"Open_Jhbb"_s, u"Frmcg_Repcgtjxz"_s, u"Frmcg_Repcgtj"_s),
        reportPair(u"应付帐款表"_s, u"Open_Yfzk"_s, u"FrmCg_CsJybXz"_s, u"FrmCg_CsJyb"_s),
        window(u"供应商"_s, u"Open_Gys"_s, u"frmJcxxCS"_s, ShowMode::FixedChild, true),
        window(u"客户"_s, u"Open_Kh"_s, u"frmJcxxKS"_s, ShowMode::FixedChild, true),
        window(u"产成品"_s, u"Open_Ccp"_s, u"FrmJcxxSp"_s, ShowMode::FixedChild, true),
        window(u"职员"_s, u"Open_Zy"_s, u"frmjcxxzy"_s, ShowMode::FixedChild, true),
        window(u"重建系统"_s, u"Open_Cjxt"_s, u"FrmFz_SjQl"_s, ShowMode::Modal, true),
        window(u"启用系统"_s, u"Open_Qyxt"_s, u"Frmfzglqyxt"_s, ShowMode::Modal, true),
        window(u"每月结转"_s, u"Open_Myjz"_s, u"Frmfzglyj"_s, ShowMode::Modeless, true),
        window(u"系统设置"_s, u"Open_Xtsz"_s, u"Frmfzxtcssz"_s, ShowMode::Modeless, true),
        window(u"权限设置"_s, u"Open_Qxsz"_s, u"FrmFzUserGL"_s, ShowMode::Modal, true),
        window(u"公司设置"_s, u"Open_Gssz"_s, u"Frmfzgsxx"_s, ShowMode::Modal, true),
        pos,
        reportPair(u"库存总帐"_s, u"Open_Kczz"_s, u"Frmkcslzzxz"_s, u"Frmkcslzz"_s),
    };
}

QList<TaskSpec> makeDirect()
{
    return {
        direct(u"数据修复"_s, u"Frmfz_SJXZ"_s, ShowMode::Modal),
        direct(u"反结账"_s, u"FrmFzglfjz"_s, ShowMode::Modeless),
        direct(u"打单设置"_s, u"FrmFzPrtSz"_s, ShowMode::Modal),
        direct(u"单号设置"_s, u"FrmFz_DJBH"_s, ShowMode::Modeless),
    };
}

// The first spec with the name wins; null when there is none.
const TaskSpec *findIn(const QList<TaskSpec> &list, const QString &name)
{
    for (const TaskSpec &s : list)
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace

void TaskRegistry::addWindow(const QString &name, WindowFactory factory)
{
    // A factory may belong to a task or a direct window but never to a criteria/report pair; any
    // other name throws logic_error at registration.
    const TaskSpec *spec = TaskDispatcher::findTask(name);
    if (!spec)
        spec = TaskDispatcher::findDirect(name);
    if (!spec || spec->isReportPair())
        throw std::logic_error("TaskRegistry::addWindow: not a window task: " + name.toStdString());
    m_windows.insert(name, std::move(factory));
}

void TaskRegistry::addReport(const QString &name, ReportOpener opener)
{
    // Only criteria/report tasks take an opener.
    const TaskSpec *spec = TaskDispatcher::findTask(name);
    if (!spec || !spec->isReportPair())
        throw std::logic_error("TaskRegistry::addReport: not a criteria/report task: " + name.toStdString());
    m_reports.insert(name, std::move(opener));
}

// Slots 1 to Size hold the captions. While filling, the nth entry goes to slot Size + 1 - n: the
// first to slot Size, the next to Size - 1, so the newest sits lowest. Once full, every entry
// moves down one slot, the one in slot Size is dropped, and the new one takes slot 1. A name
// opened twice appears twice.
void TaskHistory::add(const QString &name)
{
    // The count only has to tell "fewer than ten" from "ten or more"; stopping at ten keeps
    // it from ever overflowing.
    if (m_count <= Size)
        ++m_count;
    // Slot 0's flag is raised by any entry and lowered only by clear().
    m_visible[0] = true;
    if (m_count <= Size) {
        const int slot = Size + 1 - m_count;
        m_caption[slot] = name;
        m_visible[slot] = true;
        return;
    }
    for (int i = Size - 1; i >= 1; --i) {
        m_caption[i + 1] = m_caption[i];
        m_visible[i + 1] = true;
    }
    m_caption[1] = name;
    m_visible[1] = true;
}

void TaskHistory::clear()
{
    m_count = 0;
    m_visible[0] = false;
    for (int i = 1; i <= Size; ++i) {
        m_caption[i].clear();
        m_visible[i] = false;
    }
}

QStringList TaskHistory::entries() const
{
    // Read from slot 1 down, so the newest comes first; slots not yet filled are skipped.
    QStringList out;
    for (int i = 1; i <= Size; ++i)
        if (m_visible[i])
            out.append(m_caption[i]);
    return out;
}

TaskDispatcher::TaskDispatcher(AppState &state, const TaskRegistry &registry, TaskHost &host)
    : m_state(state), m_registry(registry), m_host(host)
{
}

const QList<TaskSpec> &TaskDispatcher::tasks()
{
    // Built once, on the first call; C++ makes the first initialisation of a local static
    // thread-safe.
    static const QList<TaskSpec> list = makeTasks();
    return list;
}

const QList<TaskSpec> &TaskDispatcher::directWindows()
{
    static const QList<TaskSpec> list = makeDirect();
    return list;
}

const TaskSpec *TaskDispatcher::findTask(const QString &name)
{
    return findIn(tasks(), name);
}

const TaskSpec *TaskDispatcher::findDirect(const QString &name)
{
    return findIn(directWindows(), name);
}

void TaskDispatcher::OpenTask(const QString &name, const QString &kind)
{
    // An empty name opens nothing and is not recorded.
    if (name.isEmpty())
        return;
    // A name missing from the table opens nothing but still enters the history, as does a task
    // that could not be shown.
    if (const TaskSpec *spec = findTask(name))
        open(*spec, kind);
    Task_Add(name);
}

void TaskDispatcher::openDirect(const QString &name)
{
    // Direct windows never enter the history.
    if (const TaskSpec *spec = findDirect(name))
        open(*spec, QString());
}

void TaskDispatcher::open(const TaskSpec &spec, const QString &kind)
{
    QWidget *window = nullptr;
    QString failure;
    // A window that cannot be made or shown is said and closed; the program goes on.
    try {
        // Only a report opener gets the dialog owner and `kind`; a plain window's factory gets the
        // state alone, and `kind` goes unused.
        if (spec.isReportPair()) {
            const ReportOpener opener = m_registry.report(spec.name);
            // The task is known but nothing registered for it: the host is told, and nothing is
            // thrown.
            if (!opener) {
                m_host.notAvailable(spec);
                return;
            }
            window = opener(m_state, m_host.dialogOwner(), kind);
        } else {
            const WindowFactory factory = m_registry.window(spec.name);
            if (!factory) {
                m_host.notAvailable(spec);
                return;
            }
            window = factory(m_state);
        }
        // A factory that returns null shows nothing and is not taken as a failure.
        if (window)
            m_host.showTaskWindow(window, spec);
        return;
    } catch (...) {
        // Any exception becomes text. `window` is still null if the factory threw, or holds the
        // made window if showing it threw, so openFailed can close it.
        failure = currentFailureText();
    }
    m_host.openFailed(spec, window, failure);
}

void TaskDispatcher::Task_Add(const QString &name)
{
    m_history.add(name);
    // The callback is optional; it runs after every add and clear.
    if (m_historyChanged)
        m_historyChanged();
}

void TaskDispatcher::Task_Clear()
{
    m_history.clear();
    if (m_historyChanged)
        m_historyChanged();
}

} // namespace jxc
