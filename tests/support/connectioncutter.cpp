#include "support/connectioncutter.h"

#include "support/testsupport.h"

#include "core/appstate.h"
#include "core/database.h"

#include <QDir>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace jxc::test {

namespace {

// The protocol's number for its version 3.0, which a start-up message carries; the requests
// for encryption that may come before it carry others.
constexpr quint32 ProtocolVersion3 = 196608;

int serverPort()
{
    const int port = qEnvironmentVariableIntValue("PGPORT");
    return port ? port : 5432;
}

// The socket a server listening in `folder` takes.
QByteArray socketPath(const QString &folder)
{
    return QStringLiteral("%1/.s.PGSQL.%2").arg(folder).arg(serverPort()).toLocal8Bit();
}

sockaddr_un addressOf(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        throw std::runtime_error("the socket path is too long: " + path.toStdString());
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

bool sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, std::size_t(size), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// The length of the message at the front of `buffer`, type byte included; 0 while it is not all
// there. Every message but the first of a session begins with its type.
qsizetype messageLength(const QByteArray &buffer, bool typed)
{
    const qsizetype head = typed ? 1 : 0;
    if (buffer.size() < head + 4)
        return 0;
    const qsizetype length = head + qsizetype(qFromBigEndian<quint32>(buffer.constData() + head));
    return buffer.size() >= length ? length : 0;
}

} // namespace

struct ConnectionCutter::Relay {
    // One workstation's connection: its socket and the server's.
    struct Link {
        int client = -1;
        int server = -1;
        QByteArray fromClient;  // the start of a message not all read yet
        bool typed = false;     // past the start-up message
        bool answering = false; // cut after the answer: the server's replies are held back
        QByteArray fromServer;
    };

    QByteArray serverSocket;
    int listener = -1;
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::list<Link> links;

    std::mutex mutex; // guards the eight below, which the test sets or reads
    QByteArray armedStart;
    int armedSkip = 0;
    std::optional<Cut> armed;
    bool cut = false;
    bool refusing = false;
    int refused = 0;
    bool holding = false;
    int made = 0;

    ~Relay()
    {
        for (int fd : {listener, wake[0], wake[1]})
            if (fd >= 0)
                ::close(fd);
    }
    void run();
    void accept();
    // False once the link is gone.
    bool fromClient(Link &link);
    bool fromServer(Link &link);
    static void close(Link &link);
    // Whether `query` is the statement the cut is set for; takes the cut when it is.
    std::optional<Cut> takeCut(const QByteArray &query);
    void markCut()
    {
        const std::lock_guard lock(mutex);
        cut = true;
    }
};

void ConnectionCutter::Relay::close(Link &link)
{
    for (int *fd : {&link.client, &link.server}) {
        if (*fd >= 0) {
            ::shutdown(*fd, SHUT_RDWR);
            ::close(*fd);
        }
        *fd = -1;
    }
}

std::optional<Cut> ConnectionCutter::Relay::takeCut(const QByteArray &query)
{
    const std::lock_guard lock(mutex);
    if (!armed || !query.trimmed().startsWith(armedStart))
        return std::nullopt;
    if (armedSkip > 0) {
        --armedSkip;
        return std::nullopt;
    }
    const Cut cutNow = *armed;
    armed.reset();
    return cutNow;
}

void ConnectionCutter::Relay::accept()
{
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0)
        return;
    if (const std::lock_guard lock(mutex); refusing) {
        ++refused;
        ::close(client);
        return;
    }
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(serverSocket);
    if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (server >= 0)
            ::close(server);
        ::close(client);
        return;
    }
    Link &link = links.emplace_back();
    link.client = client;
    link.server = server;
    const std::lock_guard lock(mutex);
    ++made;
}

bool ConnectionCutter::Relay::fromClient(Link &link)
{
    char buffer[65536];
    const ssize_t n = ::recv(link.client, buffer, sizeof buffer, 0);
    if (n <= 0) {
        close(link);
        return false;
    }
    link.fromClient.append(buffer, n);
    while (const qsizetype length = messageLength(link.fromClient, link.typed)) {
        const QByteArray message = link.fromClient.left(length);
        link.fromClient.remove(0, length);
        if (!link.typed) {
            link.typed = qFromBigEndian<quint32>(message.constData() + 4) == ProtocolVersion3;
        } else if (message.at(0) == 'Q') {
            // A statement sent as text, ended by a zero byte.
            if (const auto cutNow = takeCut(message.mid(5).chopped(1))) {
                if (*cutNow == Cut::BeforeServer) {
                    markCut();
                    close(link);
                    return false;
                }
                if (*cutNow == Cut::BeforeAnswer) {
                    // The server reads what was sent before it finds the connection closed, and
                    // notices only when it answers.
                    sendAll(link.server, message.constData(), message.size());
                    markCut();
                    close(link);
                    return false;
                }
                link.answering = true;
            }
        }
        if (!sendAll(link.server, message.constData(), message.size())) {
            close(link);
            return false;
        }
    }
    return true;
}

bool ConnectionCutter::Relay::fromServer(Link &link)
{
    char buffer[65536];
    const ssize_t n = ::recv(link.server, buffer, sizeof buffer, 0);
    if (n <= 0) {
        close(link);
        return false;
    }
    if (!link.answering) {
        if (sendAll(link.client, buffer, n))
            return true;
        close(link);
        return false;
    }
    // The client sent nothing since its last answer, so the server's replies start afresh at the
    // cut statement's: it is done once the server says it is ready for the next.
    link.fromServer.append(buffer, n);
    while (const qsizetype length = messageLength(link.fromServer, true)) {
        const char type = link.fromServer.at(0);
        link.fromServer.remove(0, length);
        if (type == 'Z') {
            markCut();
            close(link);
            return false;
        }
    }
    return true;
}

void ConnectionCutter::Relay::run()
{
    while (!stopping) {
        std::vector<pollfd> watched{{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
        bool held = false;
        {
            const std::lock_guard lock(mutex);
            held = holding;
        }
        // Held, the links are not looked at (poll passes over a negative descriptor): what is
        // sent waits in the sockets.
        for (const Link &link : links) {
            watched.push_back({held ? -1 : link.client, POLLIN, 0});
            watched.push_back({held ? -1 : link.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 1000) < 0)
            continue;
        if (watched[1].revents & POLLIN) {
            char drained[64];
            [[maybe_unused]] const ssize_t n = ::read(wake[0], drained, sizeof drained);
        }
        std::size_t i = 2;
        for (auto it = links.begin(); it != links.end(); i += 2) {
            bool open = true;
            if (watched[i].revents)
                open = fromClient(*it);
            if (open && watched[i + 1].revents)
                open = fromServer(*it);
            it = open ? std::next(it) : links.erase(it);
        }
        if (watched[0].revents & POLLIN)
            accept();
    }
    for (Link &link : links)
        close(link);
}

ConnectionCutter::ConnectionCutter()
    : m_dir(QDir::tempPath() + QStringLiteral("/jxc-cut-XXXXXX")), m_relay(std::make_unique<Relay>())
{
    const QString host = qEnvironmentVariable("PGHOST");
    if (!m_dir.isValid() || !host.startsWith(u'/'))
        throw std::runtime_error("the cutter needs a server on a local socket (PGHOST a folder)");
    m_relay->serverSocket = socketPath(host);
    const sockaddr_un address = addressOf(socketPath(m_dir.path()));
    m_relay->listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_relay->listener < 0 ||
        ::bind(m_relay->listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(m_relay->listener, 16) != 0 || ::pipe2(m_relay->wake, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("the cutter cannot listen: ") + std::strerror(errno));
    m_relay->thread = std::thread([relay = m_relay.get()] { relay->run(); });
}

ConnectionCutter::~ConnectionCutter()
{
    if (m_relay->thread.joinable()) {
        m_relay->stopping = true;
        const char wakeUp = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_relay->wake[1], &wakeUp, 1);
        m_relay->thread.join();
    }
}

ServerSettings ConnectionCutter::settings(const QString &database) const
{
    ServerSettings s;
    s.host = m_dir.path();
    s.port = serverPort();
    s.database = database;
    s.user = qEnvironmentVariable("PGUSER");
    return s;
}

QString ConnectionCutter::settingsFile(const QString &database) const
{
    return writeServerSettings(m_dir.path(), settings(database));
}

void ConnectionCutter::cutAt(const QByteArray &start, Cut cut, int skip)
{
    const std::lock_guard lock(m_relay->mutex);
    m_relay->armedStart = start;
    m_relay->armedSkip = skip;
    m_relay->armed = cut;
    m_relay->cut = false;
}

bool ConnectionCutter::hasCut() const
{
    const std::lock_guard lock(m_relay->mutex);
    return m_relay->cut;
}

void ConnectionCutter::refuseConnections(bool refuse)
{
    const std::lock_guard lock(m_relay->mutex);
    m_relay->refusing = refuse;
}

int ConnectionCutter::refusedConnections() const
{
    const std::lock_guard lock(m_relay->mutex);
    return m_relay->refused;
}

void ConnectionCutter::holdConnections(bool hold)
{
    {
        const std::lock_guard lock(m_relay->mutex);
        m_relay->holding = hold;
    }
    const char wakeUp = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_relay->wake[1], &wakeUp, 1);
}

int ConnectionCutter::madeConnections() const
{
    const std::lock_guard lock(m_relay->mutex);
    return m_relay->made;
}

std::unique_ptr<Database> connectThrough(ConnectionCutter &cutter, AppState &state)
{
    std::unique_ptr<Database> own = std::move(state.Db_Jxc);
    state.Db_Jxc =
        Database::openServer(cutter.settings(own->scalar(QStringLiteral("SELECT current_database()")).toString()));
    return own;
}

} // namespace jxc::test
