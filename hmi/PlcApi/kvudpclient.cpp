#include "hmi/PlcApi/kvudpclient.h"

#include "hmi/PlcApi/kvprotocol.h"

#include <QDeadlineTimer>
#include <QUdpSocket>

KvUdpClient::KvUdpClient() : m_socket(new QUdpSocket)
{
    m_socket->bind();
}

KvUdpClient::~KvUdpClient()
{
    m_socket->close();
    delete m_socket;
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

int KvUdpClient::readReply(char *buffer, int size, QUdpSocket *socket, qint64 deadlineMs)
{
    QDeadlineTimer deadline(deadlineMs);
    for (;;) {
        while (socket->hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            const qint64 n = socket->readDatagram(buffer, size, &from, &port);
            if (n < 0)
                break;
            if (isFromPlc(from, port))
                return int(n);
            // A datagram from anyone else is dropped; the wait keeps its deadline.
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
    if (!request || !buffer || !socket)
        return 0;
    for (int send = 0; send < 3; ++send) {
        socket->writeDatagram(reinterpret_cast<const char *>(request->bytes()), request->length,
                              m_plcAddress, m_plcPort);
        const int n = readReply(buffer, size, socket, m_replyWait.load());
        if (n >= 0)
            return n;
    }
    return 0;
}

int KvUdpClient::SyncReadSocket(char *buffer, int size, QUdpSocket *socket)
{
    if (!buffer || !socket)
        return 0;
    const int n = readReply(buffer, size, socket, m_replyWait.load());
    return n < 0 ? 0 : n;
}

int KvUdpClient::ReadPendingSocket(char *buffer, int size, QUdpSocket *socket)
{
    if (!buffer || !socket)
        return 0;
    const int n = readReply(buffer, size, socket, 0);
    return n < 0 ? 0 : n;
}

void KvUdpClient::DiscardAllPackets(QUdpSocket *socket)
{
    if (!socket)
        return;
    while (socket->hasPendingDatagrams()) {
        if (socket->readDatagram(nullptr, 0) < 0)
            break;
    }
}
