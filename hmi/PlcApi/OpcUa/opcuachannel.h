#pragma once

#include "hmi/PlcApi/OpcUa/opcuachunks.h"
#include "hmi/PlcApi/OpcUa/opcuaclientconfig.h"
#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QByteArray>
#include <QElapsedTimer>

// One UA TCP connection with its secure channel (security policy None) over a POSIX
// socket. Not thread-safe: the owning client serialises every call.
namespace OpcUa {

class SecureChannel
{
public:
    // How the connection ended after a failed call.
    enum class Ending { None, Lost, Faulted };

    explicit SecureChannel(const ClientConfig &config);
    ~SecureChannel();
    SecureChannel(const SecureChannel &) = delete;
    SecureChannel &operator=(const SecureChannel &) = delete;

    // TCP connect, Hello/Acknowledge and OpenSecureChannel (Issue). On failure the
    // socket is closed.
    [[nodiscard]] StatusCode open(const QByteArray &endpointUrl);
    // OpenSecureChannel (Renew) on the open channel.
    [[nodiscard]] StatusCode renew();
    // Sends one service request body and waits for the response body with the same
    // request id. A time-out keeps the connection (the late response is dropped).
    [[nodiscard]] StatusCode request(const QByteArray &body, QByteArray *response);
    // CloseSecureChannel (best effort), then the socket is closed.
    void close(quint32 requestHandle = 0);
    // Ends the connection after undecodable input: the socket is closed, the ending
    // is Faulted.
    void closeFaulted(StatusCode status, const QString &reason) { fault(status, reason); }

    bool isOpen() const { return m_fd >= 0; }
    Ending ending() const { return m_ending; }
    quint32 revisedLifetime() const { return m_token.revisedLifetime; }
    qint64 tokenAgeMs() const { return m_tokenAge.isValid() ? m_tokenAge.elapsed() : 0; }
    qint64 idleMs() const { return m_lastSend.isValid() ? m_lastSend.elapsed() : 0; }
    quint32 peerReceiveBuffer() const { return m_limits.maxChunkSize; }

    // Splits a host and port from "opc.tcp://host[:port][/path]".
    static bool parseUrl(const QByteArray &url, QByteArray *host, quint16 *port);

private:
    StatusCode connectSocket(const QByteArray &host, quint16 port, qint64 deadline);
    StatusCode hello(const QByteArray &endpointUrl, qint64 deadline);
    StatusCode openChannel(quint32 requestType, qint64 deadline);
    StatusCode sendAll(const QByteArray &data, qint64 deadline);
    StatusCode readChunk(QByteArray *chunk, qint64 deadline);
    StatusCode waitFor(quint32 requestId, const QByteArray &type, QByteArray *body, qint64 deadline);
    StatusCode sendMessage(const char *type, const QByteArray &securityHeader, quint32 requestId,
                           const QByteArray &body, qint64 deadline);
    StatusCode lost(StatusCode status, const char *what);
    StatusCode fault(StatusCode status, const QString &reason);
    void closeSocket();
    qint64 deadlineIn(quint32 ms) const;
    qint64 nowMs() const { return m_clock.elapsed(); }

    ClientConfig m_config;
    int m_fd = -1;
    Ending m_ending = Ending::None;
    QByteArray m_rx;
    ChunkLimits m_limits;
    ChunkAssembler m_assembler;
    quint32 m_sequenceNumber = 1;
    quint32 m_requestId = 0;
    struct
    {
        quint32 channelId = 0;
        quint32 tokenId = 0;
        quint32 revisedLifetime = 0;
    } m_token;
    QElapsedTimer m_clock;
    QElapsedTimer m_tokenAge;
    QElapsedTimer m_lastSend;
};

} // namespace OpcUa
