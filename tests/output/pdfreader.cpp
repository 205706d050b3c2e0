/*
 * Runs pdftotext in layout mode on a file and splits its output at form feeds into page texts;
 * strips whitespace so words spaced differently by pdftotext still match.
 */
#include "pdfreader.h"

#include <QProcess>

namespace jxc::test {

QStringList readPdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // Every page ends with a form feed.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    pages.removeLast();
    return pages;
}

QString withoutBlanks(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out.append(c);
    return out;
}

} // namespace jxc::test
