#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <poll.h>

#include <string>
#include <vector>

namespace jxc::test {

// A command run on a terminal of its own (a pseudo-terminal), as an operator types at it. The
// terminal stays open after the command ends, so that its settings can be read then.
class OnTerminal {
public:
    OnTerminal(const QString &program, const QStringList &arguments)
    {
        if (openpty(&m_master, &m_terminal, nullptr, nullptr, nullptr) != 0)
            return;
        std::vector<std::string> words{program.toStdString()};
        for (const QString &a : arguments)
            words.push_back(a.toStdString());
        std::vector<char *> argv;
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            // The terminal becomes the command's controlling terminal: Ctrl-C typed there
            // interrupts it.
            // As an operator's shell starts it: interrupts neither ignored nor blocked.
            for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
                signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            setsid();
            ioctl(m_terminal, TIOCSCTTY, 0);
            dup2(m_terminal, STDIN_FILENO);
            dup2(m_terminal, STDOUT_FILENO);
            dup2(m_terminal, STDERR_FILENO);
            close(m_master);
            close(m_terminal);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~OnTerminal()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            close(m_master);
        if (m_terminal >= 0)
            close(m_terminal);
    }
    OnTerminal(const OnTerminal &) = delete;
    OnTerminal &operator=(const OnTerminal &) = delete;

    // Waits until the terminal shows `text` after what the last wait found; false when the
    // command ended without showing it (or after two minutes).
    bool waitFor(const QString &text)
    {
        const QByteArray wanted = text.toUtf8();
        for (int waited = 0; waited < 1200; ++waited) {
            // The end is seen before the last read, so that the last read takes in all it printed.
            const bool over = ended();
            if (over)
                readRest();
            const qsizetype at = m_shown.indexOf(wanted, m_from);
            if (at >= 0) {
                m_from = at + wanted.size();
                return true;
            }
            if (over)
                return false;
            readSome(100);
        }
        return false;
    }
    // Keys typed: Enter is "\r", Ctrl-C "\x03".
    void type(const QByteArray &keys) { (void)!write(m_master, keys.constData(), size_t(keys.size())); }
    // Waits for the end: the exit code, or minus the signal that ended it; 1000 while running.
    int finish()
    {
        for (int waited = 0; waited < 1200 && !ended(); ++waited)
            readSome(100);
        if (!m_ended)
            return 1000;
        readRest();
        return WIFSIGNALED(m_status) ? -WTERMSIG(m_status) : WEXITSTATUS(m_status);
    }
    // Whether the terminal echoes what is typed, as a shell's terminal does.
    bool echoes() const
    {
        termios t{};
        return tcgetattr(m_terminal, &t) == 0 && (t.c_lflag & ECHO);
    }
    QString shown() const { return QString::fromUtf8(m_shown); }

private:
    bool readSome(int ms)
    {
        pollfd p{m_master, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN))
            return false;
        char buffer[4096];
        const ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_shown.append(buffer, n);
        return true;
    }
    // What the terminal still holds. A command that has ended may have printed its last lines
    // after the last read (on a busy machine, all of them); as this side holds the terminal open
    // there is no end of file: it is read until a read finds nothing. Read without waiting rather
    // than asked with poll(): a read first takes in what the command wrote that the kernel has not
    // yet handed to this side.
    void readRest()
    {
        const int flags = fcntl(m_master, F_GETFL);
        fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
        char buffer[4096];
        for (ssize_t n; (n = read(m_master, buffer, sizeof buffer)) > 0;)
            m_shown.append(buffer, n);
        fcntl(m_master, F_SETFL, flags);
    }
    bool ended()
    {
        if (!m_ended && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid)
            m_ended = true;
        return m_ended || m_pid <= 0;
    }

    int m_master = -1, m_terminal = -1;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_ended = false;
    QByteArray m_shown;
    qsizetype m_from = 0;
};

} // namespace jxc::test
