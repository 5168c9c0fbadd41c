#pragma once

#include <QHostAddress>

#include <atomic>
#include <cstdint>
#include <memory>

class QObject;
class QUdpSocket;
struct sockaddr_storage;
struct KvPlcRequest;

// The UDP transport of the PLC client: sends a request datagram to the PLC and waits
// for its reply (three sends at most), reads further datagrams of a reply, and hands
// out sockets for the update threads and the network scan.
//
// Only datagrams from the PLC's address and port count as replies; any other
// datagram is read and dropped, and the wait goes on until its original deadline.
class KvUdpClient
{
public:
    KvUdpClient();
    ~KvUdpClient();
    KvUdpClient(const KvUdpClient &) = delete;
    KvUdpClient &operator=(const KvUdpClient &) = delete;

    // A new socket with the given parent, not yet bound. The caller binds, uses,
    // closes and deletes it, in one thread.
    QUdpSocket *GetNewSocket(QObject *parent);

    // Sends the request from `socket` and waits for a reply, up to three sends with
    // one reply wait each. Returns the reply's length (read into `buffer`, at most
    // `size` bytes), or 0 when no reply came.
    int SyncReqSocket(KvPlcRequest *request, char *buffer, int size, QUdpSocket *socket);
    // The same, taking only a reply that carries the request's own id (`replyId`): a
    // late reply to an earlier request is read and dropped, and the wait goes on.
    int SyncReqSocketMatching(KvPlcRequest *request, uint32_t replyId, char *buffer, int size, QUdpSocket *socket);

    // Waits one reply wait for a datagram from the PLC on `socket`; returns its
    // length, or 0 when none came. Sends nothing.
    int SyncReadSocket(char *buffer, int size, QUdpSocket *socket);

    // Reads a datagram from the PLC that is already queued on the socket, without
    // waiting (datagrams from anyone else are dropped); 0 when there is none.
    int ReadPendingSocket(char *buffer, int size, QUdpSocket *socket);

    // Reads and drops every datagram already queued on the socket; does not wait.
    void DiscardAllPackets(QUdpSocket *socket);

    QUdpSocket *mainSocket() const { return m_socket.get(); }

    uint16_t plcPort() const { return m_plcPort; }
    void setPlcPort(uint16_t port) { m_plcPort = port; }
    QHostAddress plcAddress() const { return m_plcAddress; }
    void setPlcAddress(const QHostAddress &address) { m_plcAddress = address; }
    uint32_t replyWait() const { return m_replyWait.load(); }
    void setReplyWait(uint32_t ms) { m_replyWait.store(ms); }

    // True when a datagram from `address`:`port` comes from the PLC.
    bool isFromPlc(const QHostAddress &address, uint16_t port) const;
    // The same for a sender as the socket layer gives it.
    bool isFromPlc(const sockaddr_storage &from) const;

private:
    // Reads the first datagram from the PLC that arrives before the deadline;
    // -1 when none did. `waitFirst`: a datagram is not expected to be queued yet.
    // `replyId`: when not null, a datagram with another id in its header is dropped too.
    int readReply(char *buffer, int size, QUdpSocket *socket, qint64 deadlineMs, bool waitFirst,
                  const uint32_t *replyId = nullptr);
    int request(KvPlcRequest *request, const uint32_t *replyId, char *buffer, int size, QUdpSocket *socket);

    // The address and port change only in Connect, while no update thread runs.
    uint16_t m_plcPort = 0;
    std::unique_ptr<QUdpSocket> m_socket;
    QHostAddress m_plcAddress;
    std::atomic<uint32_t> m_replyWait {1000};
};
