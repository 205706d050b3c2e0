// The terminal the password tests type at (terminal.h): what a command printed just before it
// ended is read too, however busy the machine.
#include "terminal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using jxc::test::OnTerminal;

namespace {

// Whether the process whose number is in the file `pidFile` has ended (and not yet been waited
// for), read from /proc.
bool hasEnded(const QString &pidFile)
{
    QFile pid(pidFile);
    if (!pid.open(QIODevice::ReadOnly))
        return false;
    const QByteArray number = pid.readAll();
    if (!number.endsWith('\n'))
        return false;
    QFile stat(u"/proc/%1/stat"_s.arg(QString::fromLatin1(number.trimmed())));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    return s.mid(s.lastIndexOf(')') + 2, 1) == "Z";
}

} // namespace

TEST(OnTerminal, WhatTheCommandPrintedBeforeItEndedIsRead)
{
    // The command prints all it prints and has ended before the terminal is read at all, as
    // happens when the machine is busy: everything it printed is still in the terminal.
    QTemporaryDir dir;
    const QByteArray text = QByteArray(3000, 'x') + "完";
    QFile file(dir.filePath(u"text"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    const QString pidFile = dir.filePath(u"pid"_s);

    struct Case {
        const char *name;
        std::function<void(OnTerminal &)> read; // before the end is waited for
    };
    const Case cases[] = {
        {.name = "the end waited for", .read = [](OnTerminal &) {}},
        {.name = "the last text waited for",
         .read = [](OnTerminal &term) { EXPECT_TRUE(term.waitFor(u"完"_s)) << term.shown().size(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pidFile);
        OnTerminal term(u"/bin/sh"_s, {u"-c"_s, u"echo $$ > \"$1\"; exec cat \"$0\""_s, file.fileName(), pidFile});
        QElapsedTimer waited;
        waited.start();
        while (!hasEnded(pidFile) && waited.elapsed() < 120000)
            QThread::msleep(10);
        ASSERT_TRUE(hasEnded(pidFile));
        c.read(term);
        EXPECT_EQ(term.finish(), 0);
        EXPECT_EQ(term.shown().size(), text.size() - 2) << "one character for the three bytes of 完";
        EXPECT_TRUE(term.shown().endsWith(u"x完"_s));
    }
}
