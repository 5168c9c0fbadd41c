#include "hmi/PlcApi/kvudpclient.h"

#include "hmi/PlcApi/kvprotocol.h"

#include <QDeadlineTimer>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace {

// One datagram straight from the socket's descriptor, without waiting: its length
// and sender, or -1 when none is queued. Qt's own read costs several system calls
// and a heap-held sender address per datagram; this costs one.
qint64 receiveNow(int fd, char *buffer, int size, sockaddr_storage *from)
{
    for (;;) {
        socklen_t length = sizeof *from;
        const ssize_t n =
            ::recvfrom(fd, buffer, size_t(size), MSG_DONTWAIT, reinterpret_cast<sockaddr *>(from), &length);
        if (n >= 0)
            return qint64(n);
        if (errno != EINTR)
            return -1;
    }
}

// Waits until the descriptor has a datagram (or an error to collect) or the time is
// up; false when the time ran out.
bool waitReadable(int fd, qint64 ms)
{
    pollfd p {fd, POLLIN, 0};
    for (;;) {
        const int r = ::poll(&p, 1, int(qMin<qint64>(ms, 0x7fffffff)));
        if (r >= 0)
            return r > 0;
        if (errno != EINTR)
            return true; // the read that follows tells
    }
}

} // namespace

KvUdpClient::KvUdpClient()
    : m_socket(std::make_unique<QUdpSocket>())
{
    m_socket->bind();
}

KvUdpClient::~KvUdpClient()
{
    m_socket->close();
}

QUdpSocket *KvUdpClient::GetNewSocket(QObject *parent)
{
    return new QUdpSocket(parent);
}

bool KvUdpClient::isFromPlc(const QHostAddress &address, uint16_t port) const
{
    return port == m_plcPort && !m_plcAddress.isNull()
        && address.isEqual(m_plcAddress, QHostAddress::TolerantConversion);
}

bool KvUdpClient::isFromPlc(const sockaddr_storage &from) const
{
    if (m_plcAddress.isNull())
        return false;
    bool v4 = false;
    const quint32 plc4 = m_plcAddress.toIPv4Address(&v4);
    if (from.ss_family == AF_INET) {
        const auto &a = reinterpret_cast<const sockaddr_in &>(from);
        return v4 && ntohs(a.sin_port) == m_plcPort && ntohl(a.sin_addr.s_addr) == plc4;
    }
    if (from.ss_family == AF_INET6) {
        const auto &a = reinterpret_cast<const sockaddr_in6 &>(from);
        if (ntohs(a.sin6_port) != m_plcPort)
            return false;
        if (v4) {
            // An IPv4 sender on a dual-stack socket: ::ffff:a.b.c.d.
            static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
            quint32 tail;
            std::memcpy(&tail, a.sin6_addr.s6_addr + 12, 4);
            return std::memcmp(a.sin6_addr.s6_addr, mapped, 12) == 0 && ntohl(tail) == plc4;
        }
        const Q_IPV6ADDR plc6 = m_plcAddress.toIPv6Address();
        return std::memcmp(a.sin6_addr.s6_addr, plc6.c, 16) == 0;
    }
    return false;
}

int KvUdpClient::readReply(char *buffer, int size, QUdpSocket *socket, qint64 deadlineMs, bool waitFirst,
                           const uint32_t *replyId)
{
    const auto wanted = [buffer, replyId](qint64 n) {
        return !replyId || (n >= 4 && Kv::get32(reinterpret_cast<const unsigned char *>(buffer)) == *replyId);
    };
    QDeadlineTimer deadline(deadlineMs);
    const int fd = int(socket->socketDescriptor());
    if (fd >= 0 && size > 0) {
        // A reply just asked for is waited for, then read (two system calls); a
        // follow-up datagram is mostly queued already and read at once (one).
        bool wait = waitFirst && deadlineMs > 0;
        for (;;) {
            if (wait) {
                const qint64 left = deadline.remainingTime();
                if (left <= 0 || !waitReadable(fd, left))
                    return -1;
            }
            wait = deadlineMs > 0;
            sockaddr_storage from;
            const qint64 n = receiveNow(fd, buffer, size, &from);
            if (n >= 0) {
                if (isFromPlc(from) && wanted(n))
                    return int(n);
                // A datagram from anyone else (or an answer to another request) is
                // dropped; the wait keeps its deadline.
                continue;
            }
            if (!wait)
                return -1;
        }
    }
    for (;;) {
        while (socket->hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            const qint64 n = socket->readDatagram(buffer, size, &from, &port);
            if (n < 0)
                break;
            if (isFromPlc(from, port) && wanted(n))
                return int(n);
            // A datagram from anyone else (or an answer to another request) is
            // dropped; the wait keeps its deadline.
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return -1;
        if (!socket->hasPendingDatagrams())
            socket->waitForReadyRead(int(left));
    }
}

int KvUdpClient::SyncReqSocket(KvPlcRequest *request, char *buffer, int size, QUdpSocket *socket)
{
    return this->request(request, nullptr, buffer, size, socket);
}

int KvUdpClient::SyncReqSocketMatching(KvPlcRequest *request, uint32_t replyId, char *buffer, int size,
                                       QUdpSocket *socket)
{
    return this->request(request, &replyId, buffer, size, socket);
}

int KvUdpClient::request(KvPlcRequest *request, const uint32_t *replyId, char *buffer, int size, QUdpSocket *socket)
{
    if (!request || !buffer || !socket)
        return 0;
    for (int send = 0; send < 3; ++send) {
        socket->writeDatagram(reinterpret_cast<const char *>(request->bytes()), request->length, m_plcAddress,
                              m_plcPort);
        const int n = readReply(buffer, size, socket, m_replyWait.load(), true, replyId);
        if (n >= 0)
            return n;
    }
    return 0;
}

int KvUdpClient::SyncReadSocket(char *buffer, int size, QUdpSocket *socket)
{
    if (!buffer || !socket)
        return 0;
    const int n = readReply(buffer, size, socket, m_replyWait.load(), false);
    return n < 0 ? 0 : n;
}

int KvUdpClient::ReadPendingSocket(char *buffer, int size, QUdpSocket *socket)
{
    if (!buffer || !socket)
        return 0;
    const int n = readReply(buffer, size, socket, 0, false);
    return n < 0 ? 0 : n;
}

void KvUdpClient::DiscardAllPackets(QUdpSocket *socket)
{
    if (!socket)
        return;
    const int fd = int(socket->socketDescriptor());
    if (fd >= 0) {
        char drop;
        sockaddr_storage from;
        while (receiveNow(fd, &drop, 1, &from) >= 0) { }
        return;
    }
    while (socket->hasPendingDatagrams()) {
        if (socket->readDatagram(nullptr, 0) < 0)
            break;
    }
}
