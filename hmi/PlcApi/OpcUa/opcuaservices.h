#pragma once

#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuatypes.h"

// Request and response bodies of the services the client uses (type id, header and
// fields, no transport framing). Pure functions over byte buffers.
namespace OpcUa {

struct RequestHeader
{
    NodeId authenticationToken;
    quint32 requestHandle = 0;
    quint32 timeoutHint = 0;
};

struct ResponseHeader
{
    qint64 timestamp = 0;
    quint32 requestHandle = 0;
    StatusCode serviceResult = Status::Good;
};

// Opening a response body: the service's own result and whether the body could be
// decoded. malformed means the input is undecodable (the connection is faulted);
// otherwise a Bad status is the service's (or a ServiceFault's) result.
struct ResponseStatus
{
    StatusCode status = Status::Good;
    bool malformed = false;
};

// Reads the type id and the response header. On a Good result the decoder stands at
// the first field of the expected response.
ResponseStatus openResponse(Decoder &d, quint32 expectedTypeId, ResponseHeader *header);

struct ChannelToken
{
    quint32 channelId = 0;
    quint32 tokenId = 0;
    qint64 createdAt = 0;
    quint32 revisedLifetime = 0;
};

struct SessionInfo
{
    NodeId sessionId;
    NodeId authenticationToken;
    double revisedSessionTimeout = 0;
    quint32 maxRequestMessageSize = 0;
};

QByteArray encodeOpenSecureChannelRequest(const RequestHeader &h, quint32 requestType, quint32 lifetimeMs);
QByteArray encodeCloseSecureChannelRequest(const RequestHeader &h);
QByteArray encodeGetEndpointsRequest(const RequestHeader &h, const QByteArray &endpointUrl);
QByteArray encodeCreateSessionRequest(const RequestHeader &h, const QByteArray &endpointUrl,
                                      const QByteArray &sessionName, const QByteArray &clientNonce,
                                      double sessionTimeoutMs, const ApplicationDescription &client);
QByteArray encodeActivateSessionRequest(const RequestHeader &h, const QByteArray &policyId);
QByteArray encodeCloseSessionRequest(const RequestHeader &h, bool deleteSubscriptions);
QByteArray encodeBrowseRequest(const RequestHeader &h, const BrowseRequest &request);
QByteArray encodeReadRequest(const RequestHeader &h, const ReadRequest &request);
QByteArray encodeWriteRequest(const RequestHeader &h, const WriteRequest &request);

// Field decoders: the decoder stands behind the response header. False when the
// fields could not be decoded.
bool decodeOpenSecureChannelFields(Decoder &d, ChannelToken *token);
bool decodeGetEndpointsFields(Decoder &d, QList<EndpointDescription> *endpoints);
bool decodeCreateSessionFields(Decoder &d, SessionInfo *session);
bool decodeActivateSessionFields(Decoder &d);
bool decodeBrowseFields(Decoder &d, BrowseResponse *response);
bool decodeReadFields(Decoder &d, ReadResponse *response);
bool decodeWriteFields(Decoder &d, WriteResponse *response);

EndpointDescription decodeEndpointDescription(Decoder &d);

} // namespace OpcUa
