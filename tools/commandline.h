#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace jxc {

// The arguments of one of the program's commands (jxc-initdb, jxc-cashier): options that take a
// value ("--server FILE"), options that take none ("--system-password"), "--help" or "-h", and
// the other arguments in their order. An argument beginning with "-" that is no option is
// refused, so a mistyped option never becomes the name of a file; a file whose name begins with
// "-" is given as "./-name".
struct CommandLine {
    QHash<QString, QString> values; // option → its value (empty for an option that takes none)
    QStringList positional;
    bool help = false;
    QString error; // what the operator reads when the arguments are refused; empty when sound

    // `valueOptions`: the options that take a value, `flagOptions` those that take none; each
    // at most once.
    static CommandLine parse(const QStringList &arguments, const QStringList &valueOptions,
                             const QStringList &flagOptions = {});
    bool has(const QString &option) const { return values.contains(option); }
};

// A new password for a command: typed twice at the terminal without echo (`prompt`, then
// `again`), or the first line of standard input when that is no terminal. Never taken from the
// command line, where other users of the machine could read it. Read as UTF-8 either way, a line
// ending of another system dropped. An interrupt (Ctrl-C) at the prompt gives the terminal its
// echo back before the command ends. Nothing, with `refusal` saying why, when no password was
// read or the two typed differ.
std::optional<QString> readNewPassword(const QString &prompt, const QString &again, QString &refusal);

} // namespace jxc
