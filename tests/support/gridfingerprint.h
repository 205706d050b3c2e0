#pragma once

// The fingerprint of a filled report grid: everything the screen, the page layout and the
// exports read of it (counts, font, widths, heights, and each cell's display text, background
// and alignment), written out row by row and hashed. Two fills that show the same grid have the
// same fingerprint. Only for test programs that link the output library.

#include "output/reportgrid.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace jxc::test {

// The grid written out as text, one line per row: the row's height, then per cell its text,
// background ("-" for the grid's own) and alignment.
inline QString gridDump(const ReportGrid &g)
{
    QStringList lines;
    lines << QStringLiteral("%1x%2 %3 %4").arg(g.rows()).arg(g.cols()).arg(g.font().family()).arg(g.font().pointSize());
    QStringList widths;
    for (int c = 0; c < g.cols(); ++c)
        widths << QString::number(g.colWidth(c));
    lines << widths.join(u' ');
    for (int r = 0; r < g.rows(); ++r) {
        QStringList cells{QString::number(g.rowHeight(r))};
        for (int c = 0; c < g.cols(); ++c) {
            const QColor back = g.backColor(r, c);
            cells << g.text(r, c) + u'\x1f' + (back.isValid() ? back.name() : QStringLiteral("-")) + u'\x1f' +
                         QString::number(int(g.alignment(r, c)));
        }
        lines << cells.join(u'\x1e');
    }
    return lines.join(u'\n');
}

// The SHA-1 of gridDump, in hex. With JXC_GRID_DUMP_DIR set, the dump is also written there as
// `name`.txt, so that two runs can be compared line by line.
inline QString gridFingerprint(const ReportGrid &g, const QString &name = QString())
{
    const QByteArray dump = gridDump(g).toUtf8();
    const QString dir = qEnvironmentVariable("JXC_GRID_DUMP_DIR");
    if (!dir.isEmpty() && !name.isEmpty()) {
        QString file = name;
        file.replace(u'/', u'_');
        QFile out(QDir(dir).filePath(file + QStringLiteral(".txt")));
        if (out.open(QIODevice::WriteOnly))
            out.write(dump);
    }
    return QString::fromLatin1(QCryptographicHash::hash(dump, QCryptographicHash::Sha1).toHex());
}

// Expects the grid's fingerprint to be `expected`'s entry for `name`. With
// JXC_PRINT_GRID_FINGERPRINTS set it prints the entry as the grid stands instead, in the form
// the tables of fingerprints are written in.
inline void expectGridFingerprint(const std::map<QString, QString> &expected, const QString &name, const ReportGrid &g)
{
    const QString now = gridFingerprint(g, name);
    if (qEnvironmentVariableIsSet("JXC_PRINT_GRID_FINGERPRINTS")) {
        std::printf("{QStringLiteral(\"%s\"), QStringLiteral(\"%s\")},\n", qPrintable(name), qPrintable(now));
        return;
    }
    const auto it = expected.find(name);
    ASSERT_NE(it, expected.end()) << "no fingerprint for " << name.toStdString();
    EXPECT_EQ(now.toStdString(), it->second.toStdString()) << name.toStdString();
}

} // namespace jxc::test
