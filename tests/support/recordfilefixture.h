#pragma once

// The parts the goods, staff and partner file tests share (for test programs that link the
// master-data library).

#include "controls/asdconfrmb.h"
#include "core/database.h"
#include "masterdata/recordfile.h"
#include "support/testsupport.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace jxc::test {

// The screen side of the record bar: its messages are collected, nothing else is needed.
struct MessageLog : RecordBarUi {
    void message(const QString &text, MessageIcon icon) override
    {
        messages.append(text);
        icons.append(icon);
    }
    void showLookup(LookupList &) override {}
    void closeHost() override {}
    QStringList messages;
    QList<MessageIcon> icons;
};

// A file of type `File` over a record bar on a fresh database; the bar's messages land in `ui`,
// the file's own in `fileMessages` and `icons`. A fixture derives from ::testing::Test (or
// TestWithParam) and from this, handing in what the file takes besides the program state and
// the bar.
template <typename File> struct RecordFileParts {
    template <typename... Args>
    explicit RecordFileParts(Args &&...args) : file(app.state(), bar, std::forward<Args>(args)...)
    {
        bar.setUi(&ui);
        QObject::connect(&file, &RecordFile::message, [this](const QString &text, MessageIcon icon) {
            fileMessages.append(text);
            icons.append(icon);
        });
    }

    // 添加, the form as `fill` leaves it, 保存.
    template <typename Fill> void add(Fill &&fill)
    {
        bar.click(ASDConFrmB::AddSave);
        fill(file.form);
        bar.click(ASDConFrmB::AddSave);
    }

    // The stored `column` of the record with `code` in `codeField` of `table`.
    QVariant storedField(const QString &table, const QString &codeField, const QString &code, const QString &column)
    {
        return app.db().scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                   QStringLiteral(" WHERE ") + codeField + QStringLiteral(" = ?"),
                               {code});
    }
    int rowCount(const QString &table)
    {
        return app.db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // The numbering counter (SysFzBh.BHZ) of a numbering key such as "SP".
    QVariant numberingCounter(const QString &key)
    {
        return app.db().scalar(QStringLiteral("SELECT BHZ FROM SysFzBh WHERE QZ = ?"), {key});
    }

    TempApp app;
    MessageLog ui;
    ASDConFrmB bar{app.state()};
    File file;
    QStringList fileMessages;
    QList<MessageIcon> icons;
};

} // namespace jxc::test
