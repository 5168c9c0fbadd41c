#pragma once

#include "hmi/PlcApi/OpcUa/opcuaclientconfig.h"
#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace OpcUa {

class Decoder;
class SecureChannel;
struct RequestHeader;

enum class ClientState { Disconnected, Connected, Faulted };

// OPC UA binary client: one secure channel (security policy None) with one anonymous
// session. Every public call holds the client's mutex for its whole length, so any
// thread may call it; a small housekeeping thread renews the channel's security token
// and keeps the session alive under the same mutex. There is no automatic reconnect.
class Client
{
public:
    explicit Client(const ClientConfig &config = ClientConfig());
    ~Client();
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    const ClientConfig &config() const { return m_config; }

    // The server's endpoints: over the own channel when connected, else over a
    // temporary connection. *endpoints is left unchanged on failure.
    [[nodiscard]] StatusCode getEndpoints(const QString &url, QList<EndpointDescription> *endpoints);
    // Channel, endpoint choice, CreateSession and ActivateSession (anonymous). A failing
    // step closes everything and returns its status.
    [[nodiscard]] StatusCode connect(const QString &url);
    // CloseSession, CloseSecureChannel, socket closed. Good also when not connected.
    StatusCode disconnect();
    ClientState state() const { return m_state.load(); }

    // One service call each: the service result; the response holds the results of
    // the single operations. *response is left unchanged unless the result is Good.
    [[nodiscard]] StatusCode browse(const BrowseRequest &request, BrowseResponse *response);
    [[nodiscard]] StatusCode read(const ReadRequest &request, ReadResponse *response);
    [[nodiscard]] StatusCode write(const WriteRequest &request, WriteResponse *response);

private:
    using Lock = std::unique_lock<std::mutex>;
    StatusCode serviceCall(const QByteArray &body, quint32 responseType, QByteArray *fields);
    StatusCode exchange(SecureChannel &channel, const QByteArray &body, quint32 responseType, QByteArray *fields);
    StatusCode housekeepIfDue(bool keepAlive);
    StatusCode fetchEndpoints(SecureChannel &channel, const QByteArray &url, QList<EndpointDescription> *out);
    void endConnection();
    void noteEnding();
    void housekeeping();
    quint32 nextHandle() { return ++m_requestHandle; }
    RequestHeader requestHeader();
    template<typename Request, typename Response>
    StatusCode callService(const Request &request, Response *response,
                           QByteArray (*encode)(const RequestHeader &, const Request &), quint32 responseType,
                           bool (*decode)(Decoder &, Response *), const char *name);

    const ClientConfig m_config;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<ClientState> m_state {ClientState::Disconnected};
    std::unique_ptr<SecureChannel> m_channel;
    NodeId m_authenticationToken;
    double m_revisedSessionTimeout = 0;
    quint32 m_requestHandle = 0;
    std::thread m_housekeeper;
};

} // namespace OpcUa
