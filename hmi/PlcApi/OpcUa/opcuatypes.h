#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Data types of the OPC UA binary client: the built-in types as far as the
// panel's client uses them, and the requests and responses of its services.
namespace OpcUa {

using StatusCode = quint32;

namespace Status {
constexpr StatusCode Good = 0x00000000;
constexpr StatusCode BadUnexpectedError = 0x80010000;
constexpr StatusCode BadInternalError = 0x80020000;
constexpr StatusCode BadCommunicationError = 0x80050000;
constexpr StatusCode BadEncodingError = 0x80060000;
constexpr StatusCode BadDecodingError = 0x80070000;
constexpr StatusCode BadEncodingLimitsExceeded = 0x80080000;
constexpr StatusCode BadTimeout = 0x800A0000;
constexpr StatusCode BadServiceUnsupported = 0x800B0000;
constexpr StatusCode BadIdentityTokenRejected = 0x80210000;
constexpr StatusCode BadNodeIdUnknown = 0x80340000;
constexpr StatusCode BadNotReadable = 0x803A0000;
constexpr StatusCode BadNotWritable = 0x803B0000;
constexpr StatusCode BadSecurityPolicyRejected = 0x80550000;
constexpr StatusCode BadTypeMismatch = 0x80740000;
constexpr StatusCode BadTcpMessageTypeInvalid = 0x807E0000;
constexpr StatusCode BadTcpMessageTooLarge = 0x80800000;
constexpr StatusCode BadTcpEndpointUrlInvalid = 0x80830000;
constexpr StatusCode BadNotConnected = 0x808A0000;
constexpr StatusCode BadInvalidArgument = 0x80AB0000;
constexpr StatusCode BadConnectionRejected = 0x80AC0000;
constexpr StatusCode BadConnectionClosed = 0x80AE0000;
constexpr StatusCode BadRequestTooLarge = 0x80B80000;
constexpr StatusCode BadResponseTooLarge = 0x80B90000;
} // namespace Status

// Bad: the two top bits are 10; Uncertain: 01.
inline bool isBad(StatusCode s)
{
    return (s & 0xC0000000u) == 0x80000000u;
}
inline bool isGood(StatusCode s)
{
    return (s & 0xC0000000u) == 0;
}
QString statusName(StatusCode s);

// Built-in data type ids of the binary encoding. The enumerator StatusCode is the
// standard's name and scoped: it hides the type OpcUa::StatusCode for no caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class BuiltInType : quint8 {
    Null = 0,
    Boolean = 1,
    SByte = 2,
    Byte = 3,
    Int16 = 4,
    UInt16 = 5,
    Int32 = 6,
    UInt32 = 7,
    Int64 = 8,
    UInt64 = 9,
    Float = 10,
    Double = 11,
    String = 12,
    DateTime = 13,
    Guid = 14,
    ByteString = 15,
    XmlElement = 16,
    NodeId = 17,
    ExpandedNodeId = 18,
    StatusCode = 19,
    QualifiedName = 20,
    LocalizedText = 21,
    ExtensionObject = 22,
    DataValue = 23,
    Variant = 24,
    DiagnosticInfo = 25,
};
#pragma GCC diagnostic pop

// Description of a built-in type as the panel's PLC records use it.
struct TypeInfo
{
    int typeNumber = -1; // data type id - 1, -1 for no built-in type
    quint32 size = 0; // bytes of a value in the panel's records
    const char *name = "";
};
// The descriptions of data type ids 1-15; an invalid TypeInfo for every other id.
TypeInfo builtInTypeInfo(quint32 dataTypeId);

struct NodeId
{
    enum class Kind : quint8 { Numeric, String, Guid, Opaque };
    quint16 namespaceIndex = 0;
    Kind kind = Kind::Numeric;
    quint32 numeric = 0;
    QByteArray bytes; // string (UTF-8), Guid (16 wire bytes) or opaque identifier

    static NodeId numericId(quint16 ns, quint32 id)
    {
        NodeId n;
        n.namespaceIndex = ns;
        n.numeric = id;
        return n;
    }
    static NodeId stringId(quint16 ns, const QByteArray &utf8)
    {
        NodeId n;
        n.namespaceIndex = ns;
        n.kind = Kind::String;
        n.bytes = utf8;
        return n;
    }
    bool isNull() const { return kind == Kind::Numeric && namespaceIndex == 0 && numeric == 0; }
    bool operator==(const NodeId &o) const
    {
        return namespaceIndex == o.namespaceIndex && kind == o.kind && numeric == o.numeric && bytes == o.bytes;
    }
    bool operator!=(const NodeId &o) const { return !(*this == o); }
    QString toString() const;
};
uint qHash(const NodeId &id, uint seed = 0);

struct ExpandedNodeId
{
    NodeId nodeId;
    QByteArray namespaceUri; // null when absent
    quint32 serverIndex = 0;
    bool hasNamespaceUri = false;
    bool hasServerIndex = false;
};

struct QualifiedName
{
    quint16 namespaceIndex = 0;
    QByteArray name; // UTF-8, null when absent
};

struct LocalizedText
{
    QByteArray locale;
    QByteArray text;
};

// A decoded value. Scalars of built-in types 1-15 keep their data: String and
// ByteString their bytes (null stays apart from empty), Guid its 16 wire bytes,
// every other type the value's in-memory image. Arrays of String keep their strings.
// A NodeId scalar keeps its id (the DataType attribute is read as one).
// Everything else is decoded and kept as "no usable value" (type Null, unusable).
struct Variant
{
    BuiltInType type = BuiltInType::Null;
    bool isArray = false;
    bool usable = false; // false for an empty variant and for values not kept
    quint8 encodedType = 0; // the type id as it came from the wire
    QByteArray data; // scalar: value image or string bytes
    QList<QByteArray> strings; // String array
    QList<qint32> int32s; // Int32 array
    NodeId nodeId; // NodeId scalar

    static Variant scalar(BuiltInType type, const QByteArray &image);
    static Variant fromInt32(qint32 v);
    static Variant fromUInt32(quint32 v);
    static Variant fromDouble(double v);
    static Variant fromString(const QByteArray &utf8);
    static Variant nullString();

    qint32 toInt32() const;
    double toDouble() const;
    bool isNullString() const { return type == BuiltInType::String && data.isNull(); }
};

struct DataValue
{
    bool hasValue = false;
    bool hasStatus = false;
    bool hasSourceTimestamp = false;
    bool hasSourcePicoseconds = false;
    bool hasServerTimestamp = false;
    bool hasServerPicoseconds = false;
    Variant value;
    StatusCode status = Status::Good;
    qint64 sourceTimestamp = 0;
    quint16 sourcePicoseconds = 0;
    qint64 serverTimestamp = 0;
    quint16 serverPicoseconds = 0;
};

struct UserTokenPolicy
{
    QByteArray policyId;
    qint32 tokenType = 0; // 0 anonymous
    QByteArray issuedTokenType;
    QByteArray issuerEndpointUrl;
    QByteArray securityPolicyUri;
};

struct ApplicationDescription
{
    QByteArray applicationUri;
    QByteArray productUri;
    LocalizedText applicationName;
    qint32 applicationType = 0;
    QByteArray gatewayServerUri;
    QByteArray discoveryProfileUri;
    QList<QByteArray> discoveryUrls;
};

struct EndpointDescription
{
    QByteArray endpointUrl;
    ApplicationDescription server;
    QByteArray serverCertificate;
    qint32 securityMode = 0;
    QByteArray securityPolicyUri;
    QList<UserTokenPolicy> userIdentityTokens;
    QByteArray transportProfileUri;
    quint8 securityLevel = 0;
};

constexpr char kSecurityPolicyNone[] = "http://opcfoundation.org/UA/SecurityPolicy#None";

enum class BrowseDirection : qint32 { Forward = 0, Inverse = 1, Both = 2 };

struct BrowseDescription
{
    NodeId nodeId;
    BrowseDirection direction = BrowseDirection::Forward;
    NodeId referenceTypeId; // null: all references
    bool includeSubtypes = true;
    quint32 nodeClassMask = 0;
    quint32 resultMask = 63;
};

struct BrowseRequest
{
    quint32 requestedMaxReferencesPerNode = 0;
    QList<BrowseDescription> nodesToBrowse;
};

enum NodeClass : qint32 {
    NodeClassUnspecified = 0,
    NodeClassObject = 1,
    NodeClassVariable = 2,
    NodeClassMethod = 4,
    NodeClassObjectType = 8,
    NodeClassVariableType = 16,
    NodeClassReferenceType = 32,
    NodeClassDataType = 64,
    NodeClassView = 128,
};

struct ReferenceDescription
{
    NodeId referenceTypeId;
    bool isForward = true;
    ExpandedNodeId nodeId;
    QualifiedName browseName;
    LocalizedText displayName;
    qint32 nodeClass = 0;
    ExpandedNodeId typeDefinition;
};

struct BrowseResult
{
    StatusCode status = Status::Good;
    QByteArray continuationPoint;
    QList<ReferenceDescription> references;
};

struct BrowseResponse
{
    StatusCode serviceResult = Status::Good;
    QList<BrowseResult> results;
};

enum AttributeId : quint32 {
    AttributeNodeId = 1,
    AttributeDataType = 14,
    AttributeValue = 13,
};

struct ReadValueId
{
    NodeId nodeId;
    quint32 attributeId = AttributeValue;
};

struct ReadRequest
{
    double maxAge = 0;
    QList<ReadValueId> nodesToRead;
};

struct ReadResponse
{
    StatusCode serviceResult = Status::Good;
    QList<DataValue> results;
};

struct WriteValue
{
    NodeId nodeId;
    quint32 attributeId = AttributeValue;
    Variant value;
};

struct WriteRequest
{
    QList<WriteValue> nodesToWrite;
};

struct WriteResponse
{
    StatusCode serviceResult = Status::Good;
    QList<StatusCode> results;
};

// Binary encoding ids of the services' messages.
namespace TypeId {
constexpr quint32 ServiceFault = 397;
constexpr quint32 GetEndpointsRequest = 428;
constexpr quint32 GetEndpointsResponse = 431;
constexpr quint32 OpenSecureChannelRequest = 446;
constexpr quint32 OpenSecureChannelResponse = 449;
constexpr quint32 CloseSecureChannelRequest = 452;
constexpr quint32 CreateSessionRequest = 461;
constexpr quint32 CreateSessionResponse = 464;
constexpr quint32 ActivateSessionRequest = 467;
constexpr quint32 ActivateSessionResponse = 470;
constexpr quint32 CloseSessionRequest = 473;
constexpr quint32 CloseSessionResponse = 476;
constexpr quint32 AnonymousIdentityToken = 321;
constexpr quint32 BrowseRequest = 527;
constexpr quint32 BrowseResponse = 530;
constexpr quint32 ReadRequest = 631;
constexpr quint32 ReadResponse = 634;
constexpr quint32 WriteRequest = 673;
constexpr quint32 WriteResponse = 676;
} // namespace TypeId

} // namespace OpcUa
