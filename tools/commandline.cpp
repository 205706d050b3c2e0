#include "commandline.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

using namespace Qt::StringLiterals;

namespace jxc {

CommandLine CommandLine::parse(const QStringList &arguments, const QStringList &valueOptions,
                               const QStringList &flagOptions)
{
    CommandLine out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--help" || a == u"-h") {
            out.help = true;
        } else if (valueOptions.contains(a) || flagOptions.contains(a)) {
            const bool takesValue = valueOptions.contains(a);
            if (takesValue && i + 1 >= arguments.size()) {
                out.error = u"选项 %1 后面缺少内容"_s.arg(a);
                return out;
            }
            if (out.values.contains(a)) {
                out.error = u"选项 %1 只能给一次"_s.arg(a);
                return out;
            }
            out.values.insert(a, takesValue ? arguments.at(++i) : QString());
        } else if (a.startsWith(u'-') && a.size() > 1) {
            out.error = u"不认识的选项：%1"_s.arg(a);
            return out;
        } else {
            out.positional.append(a);
        }
    }
    return out;
}

namespace {

// The terminal's settings while its echo is off, for the signal handler to put back.
termios g_echoing{};
volatile sig_atomic_t g_echoOff = 0;
constexpr int Interrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void giveEchoBack(int signal)
{
    if (g_echoOff)
        tcsetattr(STDIN_FILENO, TCSANOW, &g_echoing);
    const ssize_t written = write(STDERR_FILENO, "\n", 1);
    (void)written;
    // The handler was reset on entry: the signal ends the command as it would have, once this
    // returns, so the shell still sees why it ended.
    raise(signal);
}

// One line as the command takes a password: UTF-8, without a trailing CR.
std::optional<QString> readLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromUtf8(line);
}

// One line typed at the terminal with its echo turned off; nothing when the terminal is gone.
// The echo goes off before the prompt shows, so nothing typed after the prompt is echoed or
// thrown away.
std::optional<QString> readHidden(const QString &prompt)
{
    termios saved{};
    const bool hidden = tcgetattr(STDIN_FILENO, &saved) == 0;
    struct sigaction previous[std::size(Interrupts)]{};
    if (hidden) {
        g_echoing = saved;
        struct sigaction handler {};
        handler.sa_handler = giveEchoBack;
        handler.sa_flags = SA_RESETHAND;
        sigemptyset(&handler.sa_mask);
        // An interrupt the command was told to ignore stays ignored.
        for (size_t i = 0; i < std::size(Interrupts); ++i)
            if (sigaction(Interrupts[i], nullptr, &previous[i]) == 0 && previous[i].sa_handler != SIG_IGN)
                sigaction(Interrupts[i], &handler, nullptr);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        g_echoOff = 1;
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::cerr << prompt.toStdString() << std::flush;
    const std::optional<QString> line = readLine();
    if (hidden) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        g_echoOff = 0;
        for (size_t i = 0; i < std::size(Interrupts); ++i)
            sigaction(Interrupts[i], &previous[i], nullptr);
    }
    std::cerr << std::endl;
    return line;
}

} // namespace

std::optional<QString> readNewPassword(const QString &prompt, const QString &again, QString &refusal)
{
    if (!isatty(STDIN_FILENO)) {
        const std::optional<QString> line = readLine();
        if (!line)
            refusal = u"没有读到密码，未作改动"_s;
        return line;
    }
    const std::optional<QString> first = readHidden(prompt);
    const std::optional<QString> second = first ? readHidden(again) : std::nullopt;
    if (!first || !second) {
        refusal = u"没有读到密码，未作改动"_s;
        return std::nullopt;
    }
    if (*first != *second) {
        refusal = u"两次输入的密码不一致，未作改动"_s;
        return std::nullopt;
    }
    return first;
}

} // namespace jxc
