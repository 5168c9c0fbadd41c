/*
 * Runs a blocking client connection over a non-blocking socket: open() connects, exchanges Hello
 * and Acknowledge and then opens the secure channel, after which request() sends one body and
 * waits for its answer. Outgoing bodies go through sendMessage, buildChunks and sendAll; incoming
 * bytes collect in m_rx, are cut into chunks by readChunk and joined by m_assembler inside
 * waitFor. The steps of one call share a single deadline on m_clock instead of having a time-out
 * each. Transport failures end in lost() and bad or refusing input in fault(); both record the
 * ending and close the socket, while a receive time-out leaves it open.
 */
#include "hmi/PlcApi/OpcUa/opcuachannel.h"

#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuaservices.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcOpcUa, "panel.opcua")

namespace OpcUa {

namespace {
// The smallest receive buffer accepted in the peer's ACK; hello() faults the connection below it.
constexpr quint32 kMinimumBuffer = 8192;
}

// The configured message size and chunk count bound what is received. What is sent is bounded by
// m_limits, which hello() fills from the peer's ACK.
SecureChannel::SecureChannel(const ClientConfig &config)
    : m_config(config)
    , m_assembler(config.maxMessageSize, config.maxChunkCount)
{
    // Started once and never restarted: nowMs() and the deadlines all count milliseconds from
    // here.
    m_clock.start();
}

SecureChannel::~SecureChannel()
{
    closeSocket();
}

qint64 SecureChannel::deadlineIn(quint32 ms) const
{
    return nowMs() + qint64(ms);
}

bool SecureChannel::parseUrl(const QByteArray &url, QByteArray *host, quint16 *port)
{
    static const QByteArray scheme("opc.tcp://");
    if (!url.startsWith(scheme))
        return false;
    QByteArray rest = url.mid(scheme.size());
    const int slash = rest.indexOf('/');
    if (slash >= 0)
        rest.truncate(slash);
    QByteArray h = rest;
    QByteArray p;
    // An IPv6 address contains colons itself, so the bracketed form is split at the bracket and
    // not at the last colon.
    if (rest.startsWith('[')) {
        const int close = rest.indexOf(']');
        if (close < 0)
            return false;
        h = rest.mid(1, close - 1);
        if (rest.size() > close + 1) {
            if (rest.at(close + 1) != ':')
                return false;
            p = rest.mid(close + 2);
        }
    } else {
        const int colon = rest.lastIndexOf(':');
        if (colon >= 0) {
            h = rest.left(colon);
            p = rest.mid(colon + 1);
        }
    }
    if (h.isEmpty())
        return false;
    *port = 4840;
    // A null p means that no port was given and keeps the default. "host:" gives an empty but
    // non-null p, which toUInt rejects.
    if (!p.isNull()) {
        bool ok = false;
        // Parsed wider than 16 bits so that 70000 is refused and does not wrap to 4464.
        const uint value = p.toUInt(&ok);
        if (!ok || value == 0 || value > 65535)
            return false;
        *port = quint16(value);
    }
    *host = h;
    return true;
}

// May be called repeatedly; without a socket it just clears the buffers. They must go with the
// socket, or leftover bytes and half-gathered messages would be taken for the start of the next
// connection's stream. Token and limits are left as they are.
void SecureChannel::closeSocket()
{
    if (m_fd >= 0) {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_fd = -1;
    }
    m_rx.clear();
    m_assembler.clear();
}

// For failures of the transport itself. Returns the given status so that a caller can end the
// connection and return in one statement; the ending stays readable until the next open().
StatusCode SecureChannel::lost(StatusCode status, const char *what)
{
    qCWarning(lcOpcUa) << "connection lost:" << what << statusName(status);
    m_ending = Ending::Lost;
    closeSocket();
    return status;
}

// For a peer that sent something unusable or reported an error, as opposed to a broken transport.
// Returns the status like lost().
StatusCode SecureChannel::fault(StatusCode status, const QString &reason)
{
    qCWarning(lcOpcUa).noquote() << "connection faulted:" << statusName(status) << reason;
    m_ending = Ending::Faulted;
    closeSocket();
    return status;
}

// Tries the resolved addresses in order until one connects. They share the deadline, so one that
// hangs can use up the time of those after it. BadTimeout, once set, is kept even if a later
// address is refused; only a success replaces it.
StatusCode SecureChannel::connectSocket(const QByteArray &host, quint16 port, qint64 deadline)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (::getaddrinfo(host.constData(), service.constData(), &hints, &list) != 0 || !list)
        return Status::BadTcpEndpointUrlInvalid;

    StatusCode result = Status::BadConnectionRejected;
    for (addrinfo *ai = list; ai && m_fd < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
        // A non-blocking connect normally returns at once with EINPROGRESS; poll then waits for
        // the attempt to end, up to the deadline.
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p {fd, POLLOUT, 0};
            const qint64 left = deadline - nowMs();
            rc = left > 0 ? ::poll(&p, 1, int(left)) : 0;
            if (rc == 0) {
                result = Status::BadTimeout;
                ::close(fd);
                continue;
            }
            // Becoming writable only shows that the attempt has ended. SO_ERROR tells whether it
            // succeeded.
            int err = 0;
            socklen_t len = sizeof err;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = (rc > 0 && err == 0) ? 0 : -1;
        }
        if (rc != 0) {
            ::close(fd);
            continue;
        }
        // Turns off Nagle's algorithm, which could hold back a small request until earlier data is
        // acknowledged.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Storing the descriptor also ends the loop, and from here on isOpen() is true although
        // the channel is not yet established.
        m_fd = fd;
        result = Status::Good;
    }
    ::freeaddrinfo(list);
    return result;
}

// Loops because send may take only part of the data; sent marks where the next attempt continues.
// A failure inside the loop closes the socket.
StatusCode SecureChannel::sendAll(const QByteArray &data, qint64 deadline)
{
    int sent = 0;
    while (sent < data.size()) {
        if (m_fd < 0)
            return Status::BadConnectionClosed;
        // Without MSG_NOSIGNAL, writing to a connection closed by the peer would raise SIGPIPE and
        // by default end the process.
        const ssize_t n = ::send(m_fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket's send buffer is full: wait until it drains. A negative poll result leads
            // to another send attempt with the remaining time computed afresh.
            pollfd p {m_fd, POLLOUT, 0};
            const qint64 left = deadline - nowMs();
            if (left <= 0 || ::poll(&p, 1, int(left)) == 0) {
                // A half-sent chunk cannot be taken back: the stream is out of step.
                return lost(Status::BadTimeout, "send timed out");
            }
            continue;
        }
        return lost(Status::BadConnectionClosed, "send failed");
    }
    // Restarted only once the whole buffer is handed over, so idleMs() counts from the last
    // complete send.
    m_lastSend.start();
    return Status::Good;
}

// Serves buffered bytes before it touches the socket, since one recv may bring several chunks.
// With 130 bytes in m_rx and a header size of 100, the first 100 are returned and 30 stay for the
// next call. On a time-out a partly received chunk stays in m_rx and is completed later, which
// keeps the stream in step.
StatusCode SecureChannel::readChunk(QByteArray *chunk, qint64 deadline)
{
    for (;;) {
        if (m_rx.size() >= kChunkHeaderSize) {
            ChunkHeader h;
            if (!parseChunkHeader(m_rx.constData(), &h))
                return fault(Status::BadTcpMessageTypeInvalid, QStringLiteral("invalid chunk header"));
            // Checked as soon as the header is there, before the rest is awaited; otherwise the
            // size claimed by the peer would decide how far m_rx grows.
            if (h.size > m_config.receiveBufferSize)
                return fault(Status::BadTcpMessageTooLarge,
                             QStringLiteral("chunk of %1 bytes over the receive buffer").arg(h.size));
            if (quint32(m_rx.size()) >= h.size) {
                *chunk = m_rx.left(int(h.size));
                m_rx.remove(0, int(h.size));
                return Status::Good;
            }
        }
        if (m_fd < 0)
            return Status::BadConnectionClosed;
        pollfd p {m_fd, POLLIN, 0};
        const qint64 left = deadline - nowMs();
        const int rc = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        // Returned without lost(): nothing is broken, and the caller may go on using the
        // connection.
        if (rc == 0)
            return Status::BadTimeout;
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            return lost(Status::BadCommunicationError, "poll failed");
        }
        char buffer[16384];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return lost(Status::BadConnectionClosed, "closed by the peer");
        if (n < 0) {
            // Readiness can be gone by the time recv runs; the loop polls again under the same
            // deadline.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return lost(Status::BadConnectionClosed, "receive failed");
        }
        m_rx.append(buffer, int(n));
    }
}

// Reads chunks until the message with this request id is complete. Every pass uses the same
// deadline, so dropped responses do not extend the wait.
StatusCode SecureChannel::waitFor(quint32 requestId, const QByteArray &type, QByteArray *body, qint64 deadline)
{
    for (;;) {
        QByteArray chunk;
        const StatusCode s = readChunk(&chunk, deadline);
        if (s != Status::Good)
            return s;
        const QByteArray messageType = chunk.left(3);
        // ERR has no security or sequence header and the assembler rejects it, so it is decoded
        // here.
        if (messageType == "ERR") {
            Decoder d(chunk.constData() + kChunkHeaderSize, chunk.size() - kChunkHeaderSize);
            const StatusCode error = d.statusCode();
            const QByteArray reason = d.string();
            if (!d.ok())
                return fault(Status::BadDecodingError, QStringLiteral("undecodable ERR message"));
            // An ERR must not come out as success, so a status that is not bad is replaced.
            return fault(isBad(error) ? error : Status::BadCommunicationError,
                         QStringLiteral("ERR from the server: %1").arg(QString::fromUtf8(reason)));
        }
        const ChunkAssembler::Outcome o = m_assembler.add(chunk);
        switch (o.result) {
        case ChunkAssembler::Result::Incomplete:
            continue;
        case ChunkAssembler::Result::Error:
            return fault(o.status, QStringLiteral("undecodable %1 chunk").arg(QString::fromLatin1(messageType)));
        case ChunkAssembler::Result::Aborted:
            // An aborted message ends the whole connection, whichever request id it carries.
            return fault(isBad(o.status) ? o.status : Status::BadCommunicationError,
                         QStringLiteral("message aborted: %1").arg(QString::fromUtf8(o.reason)));
        case ChunkAssembler::Result::Complete:
            // If request 7 timed out and request 8 is now waiting, the answer to 7 arrives first,
            // is discarded here, and the loop reads on for 8.
            if (o.requestId != requestId) {
                qCDebug(lcOpcUa) << "dropped a late response to request" << o.requestId;
                continue;
            }
            // The channel id is still 0 while the first OPN is answered, so any id passes then;
            // afterwards it must match.
            if (o.messageType != type || (m_token.channelId != 0 && o.channelId != m_token.channelId))
                return fault(Status::BadDecodingError, QStringLiteral("response on the wrong channel"));
            *body = o.body;
            return Status::Good;
        }
    }
}

// A body over the peer's limits fails in buildChunks, before anything is sent, so connection and
// numbering stay usable. After success there m_sequenceNumber is already advanced; a send that
// fails later has closed the socket, and open() restarts the numbering.
StatusCode SecureChannel::sendMessage(const char *type, const QByteArray &securityHeader, quint32 requestId,
                                      const QByteArray &body, qint64 deadline)
{
    QList<QByteArray> chunks;
    const StatusCode s = buildChunks(type, securityHeader, &m_sequenceNumber, requestId, body, m_limits, &chunks);
    if (s != Status::Good)
        return s;
    for (const QByteArray &chunk : chunks) {
        const StatusCode sent = sendAll(chunk, deadline);
        if (sent != Status::Good)
            return sent;
    }
    return Status::Good;
}

// Hello and Acknowledge have no security or sequence header, so they bypass buildChunks and
// waitFor.
StatusCode SecureChannel::hello(const QByteArray &endpointUrl, qint64 deadline)
{
    QByteArray body;
    Encoder e(&body);
    e.uint32(0); // protocol version
    e.uint32(m_config.receiveBufferSize);
    e.uint32(m_config.sendBufferSize);
    e.uint32(m_config.maxMessageSize);
    e.uint32(m_config.maxChunkCount);
    e.string(endpointUrl);
    QByteArray message("HELF");
    Encoder(&message).uint32(quint32(kChunkHeaderSize + body.size()));
    message.append(body);
    StatusCode s = sendAll(message, deadline);
    if (s != Status::Good)
        return s;

    QByteArray chunk;
    s = readChunk(&chunk, deadline);
    if (s != Status::Good)
        return s;
    Decoder d(chunk.constData() + kChunkHeaderSize, chunk.size() - kChunkHeaderSize);
    if (chunk.startsWith("ERR")) {
        const StatusCode error = d.statusCode();
        const QByteArray reason = d.string();
        return fault(d.ok() && isBad(error) ? error : Status::BadDecodingError,
                     QStringLiteral("ERR from the server: %1").arg(QString::fromUtf8(reason)));
    }
    if (!chunk.startsWith("ACKF"))
        return fault(Status::BadTcpMessageTypeInvalid, QStringLiteral("expected ACK"));
    // Values are read in wire order, the unused ones as well. The decoder keeps its first error,
    // so one check after the last read is enough.
    d.uint32(); // protocol version
    const quint32 peerReceive = d.uint32();
    d.uint32(); // the peer's send buffer
    const quint32 peerMaxMessage = d.uint32();
    const quint32 peerMaxChunks = d.uint32();
    if (!d.ok() || peerReceive < kMinimumBuffer)
        return fault(Status::BadConnectionRejected, QStringLiteral("invalid ACK"));
    // From now on requests are cut to what the peer accepts; 0 in the other two means no limit.
    m_limits.maxChunkSize = peerReceive;
    m_limits.maxMessageSize = peerMaxMessage;
    m_limits.maxChunkCount = peerMaxChunks;
    return Status::Good;
}

// Serves both issue (0) and renewal (1). m_token is replaced only after every check has passed, so
// a failed renewal leaves the old token in place.
StatusCode SecureChannel::openChannel(quint32 requestType, qint64 deadline)
{
    const quint32 requestId = ++m_requestId;
    RequestHeader h;
    h.requestHandle = requestId;
    h.timeoutHint = m_config.requestTimeoutMs;
    const QByteArray body = encodeOpenSecureChannelRequest(h, requestType, m_config.secureChannelLifetimeMs);
    StatusCode s = sendMessage("OPN", asymmetricSecurityHeader(m_token.channelId), requestId, body, deadline);
    if (s != Status::Good)
        return s;
    QByteArray response;
    s = waitFor(requestId, "OPN", &response, deadline);
    if (s != Status::Good)
        return s;
    Decoder d(response);
    ResponseHeader rh;
    const ResponseStatus rs = openResponse(d, TypeId::OpenSecureChannelResponse, &rh);
    if (rs.malformed)
        return fault(rs.status, QStringLiteral("undecodable OpenSecureChannel response"));
    // The server answered properly but refused. That is no fault of the connection: renew() leaves
    // it open, and open() closes it itself.
    if (rs.status != Status::Good)
        return rs.status;
    ChannelToken token;
    if (!decodeOpenSecureChannelFields(d, &token))
        return fault(d.status(), QStringLiteral("undecodable OpenSecureChannel response"));
    if (requestType == 1 && token.channelId != m_token.channelId)
        return fault(Status::BadDecodingError, QStringLiteral("renewal answered for another channel"));
    m_token.channelId = token.channelId;
    m_token.tokenId = token.tokenId;
    // A revised lifetime of 0 is replaced by the requested one, so that revisedLifetime() does not
    // report a token that has no life at all.
    m_token.revisedLifetime = token.revisedLifetime ? token.revisedLifetime : m_config.secureChannelLifetimeMs;
    m_tokenAge.start();
    return Status::Good;
}

// Everything belonging to the previous connection is reset first. The cleared token matters most:
// its channel id of 0 requests a new channel in the OPN header. Request ids start at 1, because
// they are incremented before use.
StatusCode SecureChannel::open(const QByteArray &endpointUrl)
{
    closeSocket();
    m_ending = Ending::None;
    m_sequenceNumber = 1;
    m_requestId = 0;
    m_token = {};
    const qint64 deadline = deadlineIn(m_config.requestTimeoutMs);

    QByteArray host;
    quint16 port = 0;
    if (!parseUrl(endpointUrl, &host, &port))
        return Status::BadTcpEndpointUrlInvalid;
    StatusCode s = connectSocket(host, port, deadline);
    if (s == Status::Good)
        s = hello(endpointUrl, deadline);
    if (s == Status::Good)
        s = openChannel(0, deadline);
    // Time-outs and refusals come back with the socket still open, so it is closed here; the
    // ending stays None for them.
    if (s != Status::Good) {
        closeSocket();
        return s;
    }
    qCInfo(lcOpcUa) << "secure channel" << m_token.channelId << "opened, token" << m_token.tokenId << "lifetime"
                    << m_token.revisedLifetime << "ms";
    return Status::Good;
}

// A renewal that times out or is refused keeps the channel open under the old token; isOpen()
// tells whether it survived.
StatusCode SecureChannel::renew()
{
    if (!isOpen())
        return Status::BadConnectionClosed;
    const StatusCode s = openChannel(1, deadlineIn(m_config.requestTimeoutMs));
    if (s == Status::Good)
        qCInfo(lcOpcUa) << "secure channel" << m_token.channelId << "renewed, token" << m_token.tokenId << "lifetime"
                        << m_token.revisedLifetime << "ms";
    else
        qCWarning(lcOpcUa) << "secure channel renewal failed:" << statusName(s);
    return s;
}

StatusCode SecureChannel::request(const QByteArray &body, QByteArray *response)
{
    if (!isOpen())
        return Status::BadConnectionClosed;
    const qint64 deadline = deadlineIn(m_config.requestTimeoutMs);
    // Each request takes a new id, even if it then fails, so a late answer is not mistaken for the
    // current one.
    const quint32 requestId = ++m_requestId;
    const StatusCode s =
        sendMessage("MSG", symmetricSecurityHeader(m_token.channelId, m_token.tokenId), requestId, body, deadline);
    if (s != Status::Good)
        return s;
    return waitFor(requestId, "MSG", response, deadline);
}

// No answer to CLO is awaited, and a failed send is not reported.
void SecureChannel::close(quint32 requestHandle)
{
    if (isOpen()) {
        RequestHeader h;
        h.requestHandle = requestHandle;
        h.timeoutHint = m_config.requestTimeoutMs;
        const quint32 requestId = ++m_requestId;
        const StatusCode s = sendMessage("CLO", symmetricSecurityHeader(m_token.channelId, m_token.tokenId), requestId,
                                         encodeCloseSecureChannelRequest(h), deadlineIn(m_config.requestTimeoutMs));
        if (s == Status::Good)
            qCInfo(lcOpcUa) << "secure channel" << m_token.channelId << "closed";
    }
    // Runs in every case, also when the channel was not open or the send failed.
    closeSocket();
}

} // namespace OpcUa
