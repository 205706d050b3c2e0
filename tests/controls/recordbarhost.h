/*
 * Fits the record bar to a test. RecordBarHost is the RecordBarUi that the bar calls for messages,
 * lookups and closing, and it connects to the bar's signals, logging each one's name in events and
 * answering as a master-file window would by copying code and name into the current row. Tests
 * steer it through veto, code, name and the hooks set before a click, then read back the event
 * log, messages, icons, shown and closed. The constructor sets the bar's select, order, numbering
 * prefix, query title and key before any C_IniConFrm.
 */
#pragma once

#include "qtprinters.h"

#include "controls/asdconfrmb.h"
#include "controls/lookuplist.h"
#include "core/appstate.h"

#include <QStringList>

#include <functional>

namespace jxc::test {

// A host window without a window: answers the record bar's events the way the master-file
// windows do, over JcxxZy (code GZBH, name ZYXM), and records what happened.
struct RecordBarHost : RecordBarUi {
    explicit RecordBarHost(AppState &app) : bar(app)
    {
        bar.setUi(this);
        bar.Str_SelectFrom = QStringLiteral("select * from  jcxxzy");
        bar.Str_Order = QStringLiteral("  ORDER BY JCXXZY.GZBH ");
        bar.UC_BHMC = QStringLiteral("ZY");
        bar.Str_Cxmc = QStringLiteral("职员信息查询");
        bar.Str_Key = QStringLiteral("JcxxZy.GZBH");
        // Returns a slot that appends the given name; event points at a string literal, so the
        // pointer kept in the slot outlives the constructor.
        auto log = [this](const char *event) { return [this, event] { events.append(QLatin1String(event)); }; };
        QObject::connect(&bar, &ASDConFrmB::FsCx, log("FsCx"));
        QObject::connect(&bar, &ASDConFrmB::FsEdit, log("FsEdit"));
        QObject::connect(&bar, &ASDConFrmB::SHOWBANK, [this] {
            events.append(QStringLiteral("SHOWBANK"));
            shown.clear();
        });
        // shown follows the code of the current row each time the bar shows one, and SHOWBANK
        // empties it.
        QObject::connect(&bar, &ASDConFrmB::ShowFields, [this] {
            events.append(QStringLiteral("ShowFields"));
            shown = bar.C_RS().text(QStringLiteral("GZBH"));
        });
        // onSaveFields runs first, so a test can take a number into code before it is written;
        // with veto set, C_EnvCancle(false) is called and the row is left untouched.
        QObject::connect(&bar, &ASDConFrmB::SaveFields, [this] {
            events.append(QStringLiteral("SaveFields"));
            if (onSaveFields)
                onSaveFields();
            if (veto) {
                bar.C_EnvCancle(false);
                return;
            }
            bar.C_RS().setValue(QStringLiteral("GZBH"), code);
            bar.C_RS().setValue(QStringLiteral("ZYXM"), name);
        });
        QObject::connect(&bar, &ASDConFrmB::UpdateEdit, [this] {
            events.append(QStringLiteral("UpdateEdit"));
            if (veto) {
                bar.C_EnvCancle(false);
                return;
            }
            // A null code leaves GZBH as stored, so an edit test that never sets code changes only
            // the name.
            if (!code.isNull())
                bar.C_RS().setValue(QStringLiteral("GZBH"), code);
            bar.C_RS().setValue(QStringLiteral("ZYXM"), name);
        });
        QObject::connect(&bar, &ASDConFrmB::SaveMX, [this] {
            events.append(QStringLiteral("SaveMX"));
            if (onLines)
                onLines();
        });
        QObject::connect(&bar, &ASDConFrmB::UpdateMx, [this] {
            events.append(QStringLiteral("UpdateMx"));
            if (onLines)
                onLines();
        });
        QObject::connect(&bar, &ASDConFrmB::DeleGridRc, [this] {
            events.append(QStringLiteral("DeleGridRc"));
            if (onLines)
                onLines();
        });
        QObject::connect(&bar, &ASDConFrmB::Printfrm, [this] {
            events.append(QStringLiteral("Printfrm"));
            printEnabledWhilePrinting = bar.buttonEnabled(ASDConFrmB::Print);
        });
    }

    void message(const QString &text, MessageIcon icon) override
    {
        messages.append(text);
        icons.append(icon);
    }
    void showLookup(LookupList &list) override
    {
        // Loads the list before the test's hook picks a row, cancels or applies criteria.
        list.load();
        if (lookup)
            lookup(list);
    }
    void closeHost() override { closed = true; }

    // The events since the last call, and the log emptied.
    QStringList take()
    {
        QStringList out = events;
        events.clear();
        return out;
    }
    QList<int> enabledButtons() const
    {
        QList<int> out;
        // Indexes 0 to ButtonCount - 1 are the button values that the tests compare against.
        for (int i = 0; i < ASDConFrmB::ButtonCount; ++i)
            if (bar.buttonEnabled(i))
                out.append(i);
        return out;
    }

    ASDConFrmB bar;
    QStringList events;
    QStringList messages;
    QList<MessageIcon> icons;
    QString shown; // GZBH of the record on screen; empty while blank
    // The form's input.
    QString code;
    QString name;
    bool veto = false;
    bool closed = false;
    // Starts true, so a test sees false only after Printfrm ran while Print was off.
    bool printEnabledWhilePrinting = true;
    std::function<void()> onSaveFields;
    std::function<void()> onLines; // SaveMX, UpdateMx and DeleGridRc
    std::function<void(LookupList &)> lookup;
};

} // namespace jxc::test
