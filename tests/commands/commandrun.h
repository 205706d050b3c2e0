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

// Runs the built command `name` (jxc-initdb, …) with `arguments` in the folder `workDir`,
// feeding `input` to its standard input.
inline CommandRun runCommand(const QString &name, const QStringList &arguments, const QString &workDir = QString(),
                             const QByteArray &input = QByteArray())
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QDir(binDir()).filePath(name), arguments);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace jxc::test
