/*
 * Translates between request and response structures and the bodies of OPC UA service messages.
 * Encoders start with begin() and append their fields; a response goes through openResponse()
 * first, which leaves the decoder at the first service-specific field for the matching decode
 * function. The encoding has no field names or offsets, so the order of the calls is the format,
 * and unused fields must still be written or read. Decoders rely on the decoder keeping its first
 * error, and report it once through d.ok() at the end; what they filled in before a failure is
 * incomplete.
 */
#include "hmi/PlcApi/OpcUa/opcuaservices.h"

namespace OpcUa {

namespace {

// Writes the request's type id and the request header that precede the fields of every service.
// The timestamp is taken at encoding time.
void begin(Encoder &e, quint32 typeId, const RequestHeader &h)
{
    e.nodeId(NodeId::numericId(0, typeId));
    e.nodeId(h.authenticationToken);
    e.dateTime(dateTimeNow());
    e.uint32(h.requestHandle);
    e.uint32(0); // return diagnostics
    e.nullString(); // audit entry id
    e.uint32(h.timeoutHint);
    e.nullExtensionObject();
}

// A signature structure is two strings; both are null because nothing is signed under policy None.
void nullSignature(Encoder &e)
{
    e.nullString(); // algorithm
    e.nullString(); // signature
}

} // namespace

// Separates two kinds of failure. malformed means the bytes do not form the expected response, for
// which openChannel() faults the connection; a bad status without malformed means the server
// answered and refused. The service's own fields may be decoded only when neither applies.
ResponseStatus openResponse(Decoder &d, quint32 expectedTypeId, ResponseHeader *header)
{
    ResponseStatus r;
    const NodeId type = d.nodeId();
    header->timestamp = d.dateTime();
    header->requestHandle = d.uint32();
    header->serviceResult = d.statusCode();
    // Diagnostics, string table and additional header are not used, but must be consumed to reach
    // the service's fields.
    d.skipDiagnosticInfo();
    d.stringArray();
    d.skipExtensionObject();
    if (!d.ok()) {
        r.status = d.status();
        r.malformed = true;
        return r;
    }
    // The identifier is compared below as a plain number, which is meaningful only for a numeric
    // id in namespace 0.
    if (type.namespaceIndex != 0 || type.kind != NodeId::Kind::Numeric) {
        r.status = Status::BadDecodingError;
        r.malformed = true;
        return r;
    }
    // A ServiceFault consists of the header alone. If its result is not bad, an error is
    // substituted, so that the caller does not go on to decode fields that are not there.
    if (type.numeric == TypeId::ServiceFault) {
        r.status = isBad(header->serviceResult) ? header->serviceResult : Status::BadUnexpectedError;
        return r;
    }
    if (type.numeric != expectedTypeId) {
        r.status = Status::BadDecodingError;
        r.malformed = true;
        return r;
    }
    if (isBad(header->serviceResult))
        r.status = header->serviceResult;
    return r;
}

QByteArray encodeOpenSecureChannelRequest(const RequestHeader &h, quint32 requestType, quint32 lifetimeMs)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::OpenSecureChannelRequest, h);
    e.uint32(0); // client protocol version
    e.uint32(requestType); // 0 issue, 1 renew
    e.uint32(1); // security mode None
    // Policy None derives no keys, so there is no nonce to send.
    e.nullString(); // client nonce
    // This is a request only; the server answers with a revised lifetime.
    e.uint32(lifetimeMs);
    return b;
}

QByteArray encodeCloseSecureChannelRequest(const RequestHeader &h)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::CloseSecureChannelRequest, h);
    return b;
}

QByteArray encodeGetEndpointsRequest(const RequestHeader &h, const QByteArray &endpointUrl)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::GetEndpointsRequest, h);
    e.string(endpointUrl);
    e.emptyArray(); // locale ids
    e.emptyArray(); // profile uris
    return b;
}

QByteArray encodeCreateSessionRequest(const RequestHeader &h, const QByteArray &endpointUrl,
                                      const QByteArray &sessionName, const QByteArray &clientNonce,
                                      double sessionTimeoutMs, const ApplicationDescription &client)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::CreateSessionRequest, h);
    e.applicationDescription(client);
    e.nullString(); // server uri
    e.string(endpointUrl);
    e.string(sessionName);
    e.byteString(clientNonce);
    e.nullString(); // client certificate
    // Also only a wish, in milliseconds: the response carries the revised time-out.
    e.float64(sessionTimeoutMs);
    e.uint32(0); // max response message size: no limit
    return b;
}

// Activates the session with an anonymous identity. policyId has to name a user token policy
// offered by the server's endpoint.
QByteArray encodeActivateSessionRequest(const RequestHeader &h, const QByteArray &policyId)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::ActivateSessionRequest, h);
    nullSignature(e); // client signature
    e.emptyArray(); // client software certificates
    e.emptyArray(); // locale ids
    // An extension object's body is preceded by its length, so the token is encoded in a buffer of
    // its own first.
    QByteArray token;
    Encoder(&token).string(policyId);
    e.extensionObject(TypeId::AnonymousIdentityToken, token);
    nullSignature(e); // user token signature
    return b;
}

QByteArray encodeCloseSessionRequest(const RequestHeader &h, bool deleteSubscriptions)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::CloseSessionRequest, h);
    e.boolean(deleteSubscriptions);
    return b;
}

QByteArray encodeBrowseRequest(const RequestHeader &h, const BrowseRequest &request)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::BrowseRequest, h);
    // A null view id, with zero time and version, browses the whole address space instead of a
    // view.
    e.nodeId(NodeId()); // view id
    e.dateTime(0);
    e.uint32(0); // view version
    e.uint32(request.requestedMaxReferencesPerNode);
    // The count must match the elements that follow, or the server reads the remaining fields out
    // of step.
    e.int32(request.nodesToBrowse.size());
    for (const BrowseDescription &n : request.nodesToBrowse) {
        e.nodeId(n.nodeId);
        e.int32(qint32(n.direction));
        e.nodeId(n.referenceTypeId);
        e.boolean(n.includeSubtypes);
        e.uint32(n.nodeClassMask);
        e.uint32(n.resultMask);
    }
    return b;
}

QByteArray encodeReadRequest(const RequestHeader &h, const ReadRequest &request)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::ReadRequest, h);
    e.float64(request.maxAge);
    e.int32(3); // timestamps to return: neither
    e.int32(request.nodesToRead.size());
    for (const ReadValueId &n : request.nodesToRead) {
        e.nodeId(n.nodeId);
        e.uint32(n.attributeId);
        // A null range addresses the whole value, and the empty name below selects the default
        // encoding.
        e.nullString(); // index range
        e.qualifiedName(QualifiedName()); // data encoding
    }
    return b;
}

QByteArray encodeWriteRequest(const RequestHeader &h, const WriteRequest &request)
{
    QByteArray b;
    Encoder e(&b);
    begin(e, TypeId::WriteRequest, h);
    e.int32(request.nodesToWrite.size());
    for (const WriteValue &n : request.nodesToWrite) {
        e.nodeId(n.nodeId);
        e.uint32(n.attributeId);
        e.nullString(); // index range
        // Only the value is filled in; no status or timestamp is set for the server to store.
        DataValue dv;
        dv.hasValue = true;
        dv.value = n.value;
        e.dataValue(dv);
    }
    return b;
}

// The caller checks the result before using *token, as a failed decoder yields default values.
bool decodeOpenSecureChannelFields(Decoder &d, ChannelToken *token)
{
    d.uint32(); // server protocol version
    token->channelId = d.uint32();
    token->tokenId = d.uint32();
    token->createdAt = d.dateTime();
    token->revisedLifetime = d.uint32();
    d.byteString(); // server nonce
    return d.ok();
}

EndpointDescription decodeEndpointDescription(Decoder &d)
{
    EndpointDescription ep;
    ep.endpointUrl = d.string();
    ep.server = d.applicationDescription();
    ep.serverCertificate = d.byteString();
    ep.securityMode = d.int32();
    ep.securityPolicyUri = d.string();
    // A policy takes at least 20 bytes: four strings with a 4-byte length each and a 4-byte token
    // type. With 100 bytes left, a count above 5 is refused before the loop starts.
    const int tokens = d.arrayCount(4 * 4 + 4);
    // Testing d.ok() stops the loop at the first bad element; otherwise it would append default
    // entries up to the announced count.
    for (int i = 0; i < tokens && d.ok(); ++i) {
        UserTokenPolicy p;
        p.policyId = d.string();
        p.tokenType = d.int32();
        p.issuedTokenType = d.string();
        p.issuerEndpointUrl = d.string();
        p.securityPolicyUri = d.string();
        ep.userIdentityTokens.append(p);
    }
    ep.transportProfileUri = d.string();
    ep.securityLevel = d.byte();
    return ep;
}

bool decodeGetEndpointsFields(Decoder &d, QList<EndpointDescription> *endpoints)
{
    // An endpoint is longer than 8 bytes; the value only has to keep the count in proportion to
    // the bytes left.
    const int count = d.arrayCount(8);
    for (int i = 0; i < count && d.ok(); ++i)
        endpoints->append(decodeEndpointDescription(d));
    return d.ok();
}

bool decodeCreateSessionFields(Decoder &d, SessionInfo *session)
{
    session->sessionId = d.nodeId();
    session->authenticationToken = d.nodeId();
    session->revisedSessionTimeout = d.float64();
    d.byteString(); // server nonce
    d.byteString(); // server certificate
    const int endpoints = d.arrayCount(8);
    // Decoded and thrown away: reading each endpoint is how the fields behind the list are
    // reached.
    for (int i = 0; i < endpoints && d.ok(); ++i)
        decodeEndpointDescription(d);
    // Each certificate entry is two byte strings, so at least two 4-byte lengths.
    const int certificates = d.arrayCount(8);
    for (int i = 0; i < certificates && d.ok(); ++i) {
        d.byteString();
        d.byteString();
    }
    d.string(); // signature algorithm
    d.byteString(); // signature
    session->maxRequestMessageSize = d.uint32();
    return d.ok();
}

bool decodeActivateSessionFields(Decoder &d)
{
    d.byteString(); // server nonce
    // A result is a 4-byte status code. arrayCount() has checked that this many fit in the bytes
    // left, so the product below stays in range; a null array skips nothing. The individual
    // results are not evaluated.
    const int results = d.arrayCount(4);
    d.skip(results * 4);
    d.skipDiagnosticInfoArray();
    return d.ok();
}

bool decodeBrowseFields(Decoder &d, BrowseResponse *response)
{
    // The smallest result has a 4-byte status, a 4-byte continuation point length and a 4-byte
    // reference count.
    const int count = d.arrayCount(12);
    for (int i = 0; i < count && d.ok(); ++i) {
        BrowseResult r;
        r.status = d.statusCode();
        // If not empty, the server holds more references for this node than it returned.
        r.continuationPoint = d.byteString();
        // The smallest encoding of the seven fields below, in their order, 18 bytes together. With
        // 36 bytes left, at most two references are accepted.
        const int refs = d.arrayCount(2 + 1 + 2 + 6 + 1 + 4 + 2);
        for (int k = 0; k < refs && d.ok(); ++k) {
            ReferenceDescription ref;
            ref.referenceTypeId = d.nodeId();
            ref.isForward = d.boolean();
            ref.nodeId = d.expandedNodeId();
            ref.browseName = d.qualifiedName();
            ref.displayName = d.localizedText();
            ref.nodeClass = d.int32();
            ref.typeDefinition = d.expandedNodeId();
            r.references.append(ref);
        }
        response->results.append(r);
    }
    d.skipDiagnosticInfoArray();
    return d.ok();
}

bool decodeReadFields(Decoder &d, ReadResponse *response)
{
    // A data value can be as short as its mask byte. Results come in the order of the nodes in the
    // request, which is how they are matched.
    const int count = d.arrayCount(1);
    for (int i = 0; i < count && d.ok(); ++i)
        response->results.append(d.dataValue());
    d.skipDiagnosticInfoArray();
    return d.ok();
}

bool decodeWriteFields(Decoder &d, WriteResponse *response)
{
    // One 4-byte status code for each written node, in request order; a true return says only that
    // the response was readable, not that the writes succeeded.
    const int count = d.arrayCount(4);
    for (int i = 0; i < count && d.ok(); ++i)
        response->results.append(d.statusCode());
    d.skipDiagnosticInfoArray();
    return d.ok();
}

} // namespace OpcUa
