#pragma once

#include "core/serversettings.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace jxc {
class Database;
struct AppState;
} // namespace jxc

namespace jxc::test {

// Where a cut falls around the statement it is set for.
enum class Cut {
    BeforeServer, // the statement never reaches the server: it ends the session as it is
    BeforeAnswer, // the server gets the statement and the connection ends at once: the server may
                  // still be carrying it out when the workstation hears of the end
    AfterAnswer,  // the server runs the statement and answers; the answer never reaches the client
};

// A commit cut after the server stored it, and one cut before the server had it: what a step that
// could not tell whether it was done must find out either way.
struct CommitCut {
    const char *name;
    Cut cut;
    bool stored; // what the server did with the cut commit
};
inline constexpr CommitCut CommitCuts[] = {
    {.name = "stored", .cut = Cut::AfterAnswer, .stored = true},
    {.name = "not stored", .cut = Cut::BeforeServer, .stored = false},
};

// Long enough for the server to answer on a busy machine; a watch tries again every second.
inline constexpr int AnswerMs = 60000;

// A local socket between workstations and the test server that passes everything on until it is
// told to end a connection at one statement, as a server crash or a broken network would: before
// the server gets it, as soon as the server has it, or once the server has done it but before the
// workstation hears so. The workstation sees its connection end either way and cannot tell
// which. Every connection made through it goes on as usual until then, and new ones after.
class ConnectionCutter {
public:
    // Listens in a folder of its own, passing on to the server PGHOST and PGPORT name. Throws
    // std::runtime_error when it cannot.
    ConnectionCutter();
    ~ConnectionCutter();
    ConnectionCutter(const ConnectionCutter &) = delete;
    ConnectionCutter &operator=(const ConnectionCutter &) = delete;

    // The settings that reach `database` on the test server through the cutter.
    ServerSettings settings(const QString &database) const;
    // The path of a settings file (jxc-server.conf, in the cutter's folder) naming the same, for
    // a workstation opened by the path of its database.
    QString settingsFile(const QString &database) const;
    // The next statement a workstation sends whose text begins with `start` ("COMMIT"), past the
    // first `skip` of them, ends its connection as `cut` says. Once only.
    void cutAt(const QByteArray &start, Cut cut, int skip = 0);
    // Whether the cut set last has happened.
    bool hasCut() const;
    // While `refuse` holds, a connection asked for is closed at once, as by a server out of reach.
    void refuseConnections(bool refuse);
    // How many connections were asked for and refused so far: a workstation's tries to reach a
    // server out of reach.
    int refusedConnections() const;
    // While `hold` holds, nothing passes on the connections already made, either way, as over a
    // network gone: a workstation waits for an answer that does not come, and the server hears
    // nothing more. Let go, what was held back passes on.
    void holdConnections(bool hold);
    // How many connections were made through it so far, held or not.
    int madeConnections() const;

private:
    struct Relay;
    QTemporaryDir m_dir;
    std::unique_ptr<Relay> m_relay;
};

// The program's connection goes through `cutter` from now on, to the same database; the one it
// had is handed back, for the test to read what the server holds. Give it back to the program
// before the cutter goes: the cut connection must go while the cutter is there.
std::unique_ptr<Database> connectThrough(ConnectionCutter &cutter, AppState &state);

} // namespace jxc::test
