/*
 * Runs one OPC UA session over one secure channel and offers endpoint queries, browse, read and
 * write on it. A service call encodes its request with requestHeader(), goes through
 * serviceCall(), which renews the channel token when due, and exchange(), which strips the
 * response header; the remaining fields are then decoded for the caller. An undecodable answer
 * faults the channel, and noteEnding() turns an ended channel into the client state, so a caller
 * that gets the mutex finds m_channel set only while Connected. The housekeeping thread shares the
 * mutex, the channel and the request handles with the callers.
 */
#include "hmi/PlcApi/OpcUa/uaclient.h"

#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuachannel.h"
#include "hmi/PlcApi/OpcUa/opcuaservices.h"

#include <QRandomGenerator>

#include <arpa/inet.h>
#include <chrono>

namespace OpcUa {

namespace {

// The numeric test keeps the top byte in host order: 0x7F000101 shifted right by 24 gives 127, so
// the whole loopback range counts. Other names are not resolved; inet_pton refuses them and the
// answer is false.
bool isLoopbackHost(const QByteArray &host)
{
    if (host == "localhost" || host == "::1")
        return true;
    in_addr v4 {};
    return ::inet_pton(AF_INET, host.constData(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

ApplicationDescription clientDescription()
{
    ApplicationDescription d;
    d.applicationUri = "urn:panel:Vorla:OpcUaClient";
    d.productUri = "urn:panel:Vorla";
    d.applicationName.text = "Vorla OPC UA client";
    d.applicationType = 1; // client
    return d;
}

} // namespace

Client::Client(const ClientConfig &config)
    : m_config(config)
{
    // Started in the body, when the other members exist, because housekeeping() takes m_mutex and
    // reads m_stop at once.
    m_housekeeper = std::thread([this] { housekeeping(); });
}

Client::~Client()
{
    {
        // m_stop changes under the mutex, so the thread either sees it in its loop test or is
        // already waiting and gets the notification. Without the lock the wake-up could fall
        // between the two.
        Lock lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // Joined without the mutex, which the thread needs to leave its wait, and before disconnect(),
    // so that no keep-alive runs into the closing.
    m_housekeeper.join();
    disconnect();
}

// Brings the client state in line with a channel that ended during an exchange; an open channel is
// left alone. Runs with the mutex held, and reads ending() before the reset destroys the channel.
void Client::noteEnding()
{
    if (!m_channel || m_channel->isOpen())
        return;
    const bool faulted = m_channel->ending() == SecureChannel::Ending::Faulted;
    m_channel.reset();
    m_authenticationToken = NodeId();
    m_state = faulted ? ClientState::Faulted : ClientState::Disconnected;
}

// Leaves m_state alone, so the caller has to set it. With the token dropped, later request headers
// no longer carry that of the ended session.
void Client::endConnection()
{
    if (m_channel)
        m_channel->close(nextHandle());
    m_channel.reset();
    m_authenticationToken = NodeId();
}

// Keeps two kinds of failure apart: a response that cannot be decoded closes the channel as
// faulted, while a well-formed one with a bad service status only returns that status. *fields is
// written on Good alone and holds what follows the response header.
StatusCode Client::exchange(SecureChannel &channel, const QByteArray &body, quint32 responseType, QByteArray *fields)
{
    QByteArray response;
    const StatusCode s = channel.request(body, &response);
    if (s != Status::Good)
        return s;
    Decoder d(response);
    ResponseHeader header;
    const ResponseStatus rs = openResponse(d, responseType, &header);
    if (rs.malformed) {
        channel.closeFaulted(rs.status, QStringLiteral("undecodable response"));
        return rs.status;
    }
    if (rs.status != Status::Good)
        return rs.status;
    *fields = response.mid(d.position());
    return Status::Good;
}

StatusCode Client::serviceCall(const QByteArray &body, quint32 responseType, QByteArray *fields)
{
    if (m_state != ClientState::Connected || !m_channel)
        return Status::BadNotConnected;
    // With false only the token renewal is checked; the request about to go out makes a keep-alive
    // read needless.
    StatusCode s = housekeepIfDue(false);
    if (s == Status::Good)
        s = exchange(*m_channel, body, responseType, fields);
    noteEnding();
    return s;
}

// The channel is a parameter because three kinds come here: the client's own, the temporary one of
// getEndpoints() and the one connect() has not yet moved into m_channel.
StatusCode Client::fetchEndpoints(SecureChannel &channel, const QByteArray &url, QList<EndpointDescription> *out)
{
    QByteArray fields;
    const StatusCode s =
        exchange(channel, encodeGetEndpointsRequest(requestHeader(), url), TypeId::GetEndpointsResponse, &fields);
    if (s != Status::Good)
        return s;
    Decoder d(fields);
    QList<EndpointDescription> list;
    if (!decodeGetEndpointsFields(d, &list)) {
        channel.closeFaulted(d.status(), QStringLiteral("undecodable GetEndpoints response"));
        return d.status();
    }
    *out = list;
    return Status::Good;
}

StatusCode Client::getEndpoints(const QString &url, QList<EndpointDescription> *endpoints)
{
    Lock lock(m_mutex);
    const QByteArray u = url.toUtf8();
    if (m_state == ClientState::Connected && m_channel) {
        StatusCode s = housekeepIfDue(false);
        if (s == Status::Good)
            s = fetchEndpoints(*m_channel, u, endpoints);
        noteEnding();
        return s;
    }
    // Without a session the query gets a channel of its own, which never reaches m_channel, so the
    // client state stays as it was.
    SecureChannel temporary(m_config);
    StatusCode s = temporary.open(u);
    if (s == Status::Good)
        s = fetchEndpoints(temporary, u, endpoints);
    temporary.close(nextHandle());
    if (s != Status::Good)
        qCWarning(lcOpcUa) << "endpoint query failed:" << statusName(s);
    return s;
}

// Builds the connection in a local channel and moves it into m_channel once the session is active,
// so a failing step leaves no half-made session in the members. An earlier connection is ended
// first, even if the new URL then proves invalid.
StatusCode Client::connect(const QString &url)
{
    Lock lock(m_mutex);
    const QByteArray u = url.toUtf8();
    endConnection();
    m_state = ClientState::Disconnected;

    QByteArray host;
    quint16 port = 0;
    if (!SecureChannel::parseUrl(u, &host, &port)) {
        qCWarning(lcOpcUa) << "invalid endpoint URL" << url;
        return Status::BadTcpEndpointUrlInvalid;
    }
    if (!isLoopbackHost(host))
        qCWarning(lcOpcUa) << "connecting without security and with an anonymous session to" << host;
    qCInfo(lcOpcUa) << "connecting to" << url;

    auto channel = std::make_unique<SecureChannel>(m_config);
    // ending() is read before close(), so the state tells how the failing step left the channel:
    // Faulted for a faulted one, Disconnected for other failures such as a refused service.
    auto failed = [&](StatusCode s, const char *step) {
        const bool faulted = channel->ending() == SecureChannel::Ending::Faulted;
        channel->close();
        m_authenticationToken = NodeId();
        m_state = faulted ? ClientState::Faulted : ClientState::Disconnected;
        qCWarning(lcOpcUa) << "connect failed at" << step << statusName(s);
        return s;
    };

    StatusCode s = channel->open(u);
    if (s != Status::Good)
        return failed(s, "OpenSecureChannel");

    QList<EndpointDescription> endpoints;
    s = fetchEndpoints(*channel, u, &endpoints);
    if (s != Status::Good)
        return failed(s, "GetEndpoints");
    QByteArray policyId;
    bool found = false;
    // Takes the first endpoint with mode 1 and policy None that also offers token type 0, the
    // anonymous one. Its policyId has to be sent back in ActivateSession, so an endpoint without
    // such a token is passed over.
    for (const EndpointDescription &ep : endpoints) {
        if (ep.securityMode != 1 || ep.securityPolicyUri != kSecurityPolicyNone)
            continue;
        for (const UserTokenPolicy &p : ep.userIdentityTokens) {
            if (p.tokenType == 0) {
                policyId = p.policyId;
                found = true;
                break;
            }
        }
        if (found) {
            qCInfo(lcOpcUa) << "endpoint chosen:" << ep.endpointUrl << "anonymous policy" << policyId;
            break;
        }
    }
    if (!found)
        return failed(Status::BadIdentityTokenRejected, "endpoint choice (no anonymous endpoint without security)");

    // requestHeader() does not fit here, since m_authenticationToken stays empty until the session
    // is active. CreateSession goes out without a token, and the same header then gets the one
    // from the response.
    RequestHeader h;
    h.requestHandle = nextHandle();
    h.timeoutHint = m_config.requestTimeoutMs;
    // 32 random bytes, filled as eight 32-bit words; the size must stay a multiple of 4 because
    // generate() takes quint32 pointers.
    QByteArray nonce(32, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(nonce.data()),
                                         reinterpret_cast<quint32 *>(nonce.data() + nonce.size()));
    QByteArray fields;
    s = exchange(*channel,
                 encodeCreateSessionRequest(h, u, "Vorla", nonce, m_config.sessionTimeoutMs, clientDescription()),
                 TypeId::CreateSessionResponse, &fields);
    if (s != Status::Good)
        return failed(s, "CreateSession");
    SessionInfo session;
    {
        Decoder d(fields);
        if (!decodeCreateSessionFields(d, &session)) {
            channel->closeFaulted(d.status(), QStringLiteral("undecodable CreateSession response"));
            return failed(d.status(), "CreateSession");
        }
    }

    h.authenticationToken = session.authenticationToken;
    h.requestHandle = nextHandle();
    s = exchange(*channel, encodeActivateSessionRequest(h, policyId), TypeId::ActivateSessionResponse, &fields);
    if (s == Status::Good) {
        Decoder d(fields);
        if (!decodeActivateSessionFields(d)) {
            s = d.status();
            channel->closeFaulted(s, QStringLiteral("undecodable ActivateSession response"));
        }
    }
    if (s != Status::Good)
        return failed(s, "ActivateSession");

    m_channel = std::move(channel);
    m_authenticationToken = session.authenticationToken;
    // The keep-alive interval is a third of this value, so an answer of zero or less is replaced
    // by the requested timeout.
    m_revisedSessionTimeout =
        session.revisedSessionTimeout > 0 ? session.revisedSessionTimeout : m_config.sessionTimeoutMs;
    m_state = ClientState::Connected;
    qCInfo(lcOpcUa) << "session activated, timeout" << m_revisedSessionTimeout << "ms";
    // Unlocked first, so that the housekeeping thread can take the mutex as soon as it wakes and
    // work out its wait from the new session's deadlines.
    lock.unlock();
    m_wake.notify_all();
    return Status::Good;
}

// A failed CloseSession is only logged; the channel is closed and the state set either way. A
// Faulted client becomes Disconnected by this call.
StatusCode Client::disconnect()
{
    Lock lock(m_mutex);
    if (m_state == ClientState::Connected && m_channel) {
        QByteArray fields;
        const StatusCode s = exchange(*m_channel, encodeCloseSessionRequest(requestHeader(), true),
                                      TypeId::CloseSessionResponse, &fields);
        if (s != Status::Good)
            qCWarning(lcOpcUa) << "CloseSession failed:" << statusName(s);
        else
            qCInfo(lcOpcUa) << "session closed";
    }
    endConnection();
    m_state = ClientState::Disconnected;
    return Status::Good;
}

RequestHeader Client::requestHeader()
{
    RequestHeader h;
    h.authenticationToken = m_authenticationToken;
    h.requestHandle = nextHandle();
    h.timeoutHint = m_config.requestTimeoutMs;
    return h;
}

// The common path of browse, read and write; the function pointers supply encoding and decoding.
// The request is encoded before serviceCall() tests the connection, so a call without one still
// uses up a handle. Decoding goes into a local Response, and a failure there faults the channel.
template<typename Request, typename Response>
StatusCode Client::callService(const Request &request, Response *response,
                               QByteArray (*encode)(const RequestHeader &, const Request &), quint32 responseType,
                               bool (*decode)(Decoder &, Response *), const char *name)
{
    Lock lock(m_mutex);
    QByteArray fields;
    const StatusCode s = serviceCall(encode(requestHeader(), request), responseType, &fields);
    if (s != Status::Good)
        return s;
    Decoder d(fields);
    Response r;
    if (!decode(d, &r)) {
        m_channel->closeFaulted(d.status(), QStringLiteral("undecodable %1 response").arg(QLatin1String(name)));
        noteEnding();
        return d.status();
    }
    *response = r;
    return Status::Good;
}

StatusCode Client::browse(const BrowseRequest &request, BrowseResponse *response)
{
    return callService(request, response, encodeBrowseRequest, TypeId::BrowseResponse, decodeBrowseFields, "Browse");
}

StatusCode Client::read(const ReadRequest &request, ReadResponse *response)
{
    return callService(request, response, encodeReadRequest, TypeId::ReadResponse, decodeReadFields, "Read");
}

StatusCode Client::write(const WriteRequest &request, WriteResponse *response)
{
    return callService(request, response, encodeWriteRequest, TypeId::WriteResponse, decodeWriteFields, "Write");
}

// Called with the mutex held and a connected channel.
StatusCode Client::housekeepIfDue(bool keepAlive)
{
    SecureChannel &channel = *m_channel;
    // Renewal comes at three quarters of the lifetime: for 3600000 ms at an age of 2700000 ms.
    // qint64 keeps the product by 3 from overflowing 32 bits.
    if (channel.tokenAgeMs() >= qint64(channel.revisedLifetime()) * 3 / 4) {
        const StatusCode s = channel.renew();
        if (s != Status::Good)
            return s;
    }
    // A third of the session timeout without traffic triggers a read of one node, with 60000 ms
    // after 20000 ms. Its value is not looked at; the exchange itself is the purpose.
    if (keepAlive && channel.idleMs() >= qint64(m_revisedSessionTimeout / 3)) {
        ReadRequest request;
        request.nodesToRead.append(ReadValueId {NodeId::numericId(0, 2258), AttributeValue});
        QByteArray fields;
        const StatusCode s =
            exchange(channel, encodeReadRequest(requestHeader(), request), TypeId::ReadResponse, &fields);
        if (s != Status::Good)
            qCWarning(lcOpcUa) << "keep-alive read failed:" << statusName(s);
        return s;
    }
    return Status::Good;
}

// wait_for() releases the mutex while it sleeps, which lets the public calls in between rounds.
// The status of housekeepIfDue() is not needed, since noteEnding() looks at the channel itself.
void Client::housekeeping()
{
    Lock lock(m_mutex);
    while (!m_stop) {
        qint64 waitMs = 1000;
        if (m_state == ClientState::Connected && m_channel) {
            housekeepIfDue(true);
            noteEnding();
            if (m_channel) {
                const qint64 renewIn = qint64(m_channel->revisedLifetime()) * 3 / 4 - m_channel->tokenAgeMs();
                const qint64 keepAliveIn = qint64(m_revisedSessionTimeout / 3) - m_channel->idleMs();
                // Sleeps until the nearer deadline plus 1 ms, so that it has passed on waking: 500
                // and 200 ms give 201. An overdue deadline gives 10 instead of a busy loop, and
                // long waits are cut to 1000.
                waitMs = qBound<qint64>(10, qMin(renewIn, keepAliveIn) + 1, 1000);
            }
        }
        m_wake.wait_for(lock, std::chrono::milliseconds(waitMs));
    }
}

} // namespace OpcUa
