#pragma once

#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace jxc::test {

// What one run of a command printed and how it ended.
struct CommandRun {
    int exitCode = -1;
    QString out, err;
};

// Runs `program` with `arguments` in the folder `workDir`, feeding `input` to its standard input,
// and reads all it printed once it has ended. A run still going after two minutes is ended and
// counts as failed (exit code -1), rather than read half as if it had ended.
inline CommandRun runProgram(const QString &program, const QStringList &arguments, const QString &workDir = QString(),
                             const QByteArray &input = QByteArray())
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, arguments);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        const QString why = p.errorString();
        p.kill();
        p.waitForFinished(-1);
        return {-1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError()) + u'\n' + program + QStringLiteral(": ") + why};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs the built command `name` (jxc-initdb, …) as runProgram does.
inline CommandRun runCommand(const QString &name, const QStringList &arguments, const QString &workDir = QString(),
                             const QByteArray &input = QByteArray())
{
    return runProgram(QDir(binDir()).filePath(name), arguments, workDir, input);
}

} // namespace jxc::test
