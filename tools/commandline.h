#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace jxc {

// The arguments of one of the program's commands (jxc-initdb, jxc-cashier): options that take a
// value ("--server FILE"), "--help" or "-h", and the other arguments in their order. An argument
// beginning with "-" that is no option is refused, so a mistyped option never becomes the name
// of a file; a file whose name begins with "-" is given as "./-name".
struct CommandLine {
    QHash<QString, QString> values; // option → its value
    QStringList positional;
    bool help = false;
    QString error; // what the operator reads when the arguments are refused; empty when sound

    // `valueOptions`: the options that take a value, each at most once.
    static CommandLine parse(const QStringList &arguments, const QStringList &valueOptions);
    bool has(const QString &option) const { return values.contains(option); }
};

} // namespace jxc
