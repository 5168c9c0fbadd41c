/*
 * Relays TCP connections from a loopback port to a target port on the same host and holds the
 * bytes back for a fixed time in both directions. start() opens the listening socket and a wake-up
 * pipe, then launches one thread; stop() sets the flag, wakes the thread, joins it and closes the
 * descriptors. Within that thread, each pass accepts clients, writes chunks that are due, sleeps
 * until something can happen, and reads new input into the queues. The connections belong to the
 * thread alone, so they need no lock.
 */
#include "bench/delayproxy.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <deque>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bytes of one read. The delay is the same for all chunks of a proxy, so a queue is ordered by
// due time and its front is the next to go.
struct Chunk
{
    Clock::time_point due;
    std::string bytes;
    std::size_t sent = 0;
};

// One direction of a relayed connection: what was read from `from` and waits for its
// time to be written to `to`.
struct Direction
{
    std::deque<Chunk> queue;
    bool ended = false; // `from` reached its end
    bool shutDown = false; // and that end was passed on
};

// A client socket paired with its socket to the target. There is no destructor that closes them:
// run() does so when it drops the connection or ends. An error in either direction sets the shared
// flag and ends both.
struct Connection
{
    int client = -1;
    int server = -1;
    Direction up; // client to server
    Direction down; // server to client
    bool failed = false;
};

// One thread serves all connections, so a read or write that blocked on one would hold up the
// others.
void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // Without this, small writes could wait for an acknowledgement of earlier data and add time to
    // the intended delay.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Port 0 lets the system pick a free port when the address is bound.
sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Reads what `from` has into the direction's queue, due after the delay.
void readInto(int from, Direction &direction, Clock::duration delay, bool &failed)
{
    char buffer[256 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n > 0) {
            // The due time counts from the read: with a delay of 20 ms, bytes read at 100 ms may
            // leave from 120 ms on.
            direction.queue.push_back(Chunk {Clock::now() + delay, std::string(buffer, std::size_t(n)), 0});
            continue;
        }
        // A read of zero bytes is the peer's end of stream. Chunks already queued still go out,
        // and the opposite direction carries on.
        if (n == 0)
            direction.ended = true;
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            failed = true;
        return;
    }
}

// Writes the chunks that are due; passes the end on once everything before it is out.
void writeDue(int to, Direction &direction, bool &failed)
{
    const Clock::time_point now = Clock::now();
    while (!direction.queue.empty() && direction.queue.front().due <= now) {
        Chunk &chunk = direction.queue.front();
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE
        // could end the whole process.
        const ssize_t n = ::send(to, chunk.bytes.data() + chunk.sent, chunk.bytes.size() - chunk.sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                failed = true;
            return;
        }
        // The socket may take a part: if 400 of 1000 bytes go out, the chunk stays in front and
        // the next call sends the remaining 600.
        chunk.sent += std::size_t(n);
        if (chunk.sent < chunk.bytes.size())
            return;
        direction.queue.pop_front();
    }
    // Closes just the writing side, so the peer sees the end after the last byte and can still
    // answer.
    if (direction.ended && direction.queue.empty() && !direction.shutDown) {
        ::shutdown(to, SHUT_WR);
        direction.shutDown = true;
    }
}

} // namespace

DelayProxy::~DelayProxy()
{
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

bool DelayProxy::start(int targetPort, int delayMs, QString *error)
{
    m_targetPort = targetPort;
    m_delayMs = delayMs;
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    // The steps run in this order and stop at the first failure; stop() then closes what was
    // opened. getsockname fetches the port that the system chose.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = QStringLiteral("the delay proxy cannot listen on 127.0.0.1");
        stop();
        return false;
    }
    ::fcntl(m_listen, F_SETFL, ::fcntl(m_listen, F_GETFL) | O_NONBLOCK);
    m_port = ntohs(address.sin_port);
    // Cleared before the thread starts, since a flag left from an earlier stop() would end the
    // loop at once.
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void DelayProxy::stop()
{
    if (m_thread.joinable()) {
        // The flag is set before the byte is written, so the woken thread finds it. Without the
        // byte, the thread could sleep on for up to a second.
        m_stop = true;
        const char byte = 0;
        (void)!::write(m_wake[1], &byte, 1);
        // The descriptors are closed after the join because the thread uses them until it ends.
        m_thread.join();
    }
    for (int *fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void DelayProxy::run()
{
    const Clock::duration delay = std::chrono::milliseconds(m_delayMs);
    std::vector<std::unique_ptr<Connection>> connections;
    while (!m_stop) {
        // Accept new connections and connect each to the target.
        for (;;) {
            // The listening socket does not block, so this fails once no client is waiting and the
            // pass moves on.
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                break;
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = loopback(m_targetPort);
            // The connect runs while the socket still blocks, so its outcome is known here. If the
            // target refuses, the client is closed too.
            if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr *>(&target), sizeof target) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            setNonBlocking(client);
            setNonBlocking(server);
            auto connection = std::make_unique<Connection>();
            connection->client = client;
            connection->server = server;
            connections.push_back(std::move(connection));
        }

        // Move what is due, drop finished connections.
        for (auto it = connections.begin(); it != connections.end();) {
            Connection &c = **it;
            writeDue(c.server, c.up, c.failed);
            writeDue(c.client, c.down, c.failed);
            // One direction that has ended is not enough, as the other may still carry data.
            if (c.failed || (c.up.shutDown && c.down.shutDown)) {
                ::close(c.client);
                ::close(c.server);
                it = connections.erase(it);
            } else {
                ++it;
            }
        }

        // Wait for input, room to write or the next due chunk.
        std::vector<pollfd> fds;
        // The order matters to the loop after the wait: listener at 0, pipe at 1, then connection
        // i with its client at 2 + 2i and its server at 3 + 2i.
        fds.push_back({m_listen, POLLIN, 0});
        fds.push_back({m_wake[0], POLLIN, 0});
        Clock::time_point next = Clock::now() + std::chrono::seconds(1);
        for (const auto &c : connections) {
            const auto wants = [&](const Direction &from, const Direction &to) {
                // A socket at its end stays readable, so asking for input again would keep waking
                // the loop.
                short events = from.ended ? 0 : POLLIN;
                if (!to.queue.empty()) {
                    // Room to write is requested just for a chunk that is already due. A later
                    // chunk shortens the sleep instead, because an idle socket is nearly always
                    // writable and would make the loop spin.
                    if (to.queue.front().due <= Clock::now())
                        events |= POLLOUT;
                    else if (to.queue.front().due < next)
                        next = to.queue.front().due;
                }
                return events;
            };
            fds.push_back({c->client, wants(c->up, c->down), 0});
            fds.push_back({c->server, wants(c->down, c->up), 0});
        }
        // A due time that has passed gives a zero timeout. Otherwise 2500 microseconds become 0 s
        // and 2500000 ns.
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(next - Clock::now()).count();
        timespec timeout {};
        timeout.tv_sec = wait > 0 ? wait / 1000000 : 0;
        timeout.tv_nsec = wait > 0 ? (wait % 1000000) * 1000 : 0;
        if (::ppoll(fds.data(), nfds_t(fds.size()), &timeout, nullptr) < 0 && errno != EINTR)
            break;
        char drain[64];
        // Empties the pipe, which would otherwise stay readable and cut later waits short.
        while (::read(m_wake[0], drain, sizeof drain) > 0) { }

        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection &c = *connections[i];
            // Hang-ups and errors are reported even when not asked for; the read then finds the
            // remaining data, the end or the error.
            if (!c.up.ended && (fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
                readInto(c.client, c.up, delay, c.failed);
            if (!c.down.ended && (fds[3 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)))
                readInto(c.server, c.down, delay, c.failed);
        }
    }
    for (const auto &c : connections) {
        ::close(c->client);
        ::close(c->server);
    }
}
