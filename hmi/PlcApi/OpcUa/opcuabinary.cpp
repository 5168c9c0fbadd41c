/*
 * Converts OPC UA values between memory and their binary wire form, and gives texts for status
 * codes and node ids. Encoder methods append little-endian fields to a byte array that the caller
 * supplies; Decoder methods read the same layouts from a buffer through one moving position. The
 * wire form carries no field tags, so the order of calls on both sides is the format itself. The
 * first decoding error is kept and moves the position to the end, so a caller can read a whole
 * structure and check ok() once afterwards. Variants hold scalars as raw byte images and keep
 * String and Int32 arrays; values of other kinds are mostly read past so that the following fields
 * still line up.
 */
#include "hmi/PlcApi/OpcUa/opcuabinary.h"

#include <QDateTime>
#include <QHash>

#include <cstring>

namespace OpcUa {

namespace {

// Ticks between 1601-01-01 and 1970-01-01.
constexpr qint64 kEpochOffsetTicks = 116444736000000000LL;

// The bytes are in host order. Encoder::variant() appends a numeric image unchanged, so the images
// match the little-endian wire form on a little-endian host.
template<typename T> QByteArray imageOf(T v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), int(sizeof(T)));
}

// An image of any other length gives a zero value instead of a partly filled one; an Int32 variant
// with 3 bytes of data therefore reads as 0.
template<typename T> T fromImage(const QByteArray &b)
{
    T v {};
    if (b.size() == int(sizeof(T)))
        std::memcpy(&v, b.constData(), sizeof(T));
    return v;
}

// The least number of bytes one encoded value of a built-in type takes.
int minEncodedSize(quint8 type)
{
    // These are lower bounds that arrayCount() uses to reject impossible counts, not sizes to skip
    // by. Examples: 12 is a string with its 4-byte length, 17 a node id in its two-byte form, 20 a
    // 2-byte index plus a string length, and 22 a two-byte node id plus the encoding byte. Types
    // that may consist of a single mask byte fall to the default. A value set too high here would
    // refuse valid arrays.
    switch (type) {
    case 1:
    case 2:
    case 3:
        return 1;
    case 4:
    case 5:
        return 2;
    case 6:
    case 7:
    case 10:
    case 19:
        return 4;
    case 8:
    case 9:
    case 11:
    case 13:
        return 8;
    case 12:
    case 15:
    case 16:
        return 4;
    case 14:
        return 16;
    case 17:
    case 18:
        return 2;
    case 20:
        return 6;
    case 22:
        return 3;
    default:
        return 1;
    }
}

} // namespace

QString statusName(StatusCode s)
{
    static const QHash<quint32, const char *> names = {
        {Status::Good, "Good"},
        {Status::BadUnexpectedError, "BadUnexpectedError"},
        {Status::BadInternalError, "BadInternalError"},
        {Status::BadCommunicationError, "BadCommunicationError"},
        {Status::BadEncodingError, "BadEncodingError"},
        {Status::BadDecodingError, "BadDecodingError"},
        {Status::BadEncodingLimitsExceeded, "BadEncodingLimitsExceeded"},
        {Status::BadTimeout, "BadTimeout"},
        {Status::BadServiceUnsupported, "BadServiceUnsupported"},
        {Status::BadIdentityTokenRejected, "BadIdentityTokenRejected"},
        {Status::BadNodeIdUnknown, "BadNodeIdUnknown"},
        {Status::BadNotReadable, "BadNotReadable"},
        {Status::BadNotWritable, "BadNotWritable"},
        {Status::BadSecurityPolicyRejected, "BadSecurityPolicyRejected"},
        {Status::BadTypeMismatch, "BadTypeMismatch"},
        {Status::BadTcpMessageTypeInvalid, "BadTcpMessageTypeInvalid"},
        {Status::BadTcpMessageTooLarge, "BadTcpMessageTooLarge"},
        {Status::BadTcpEndpointUrlInvalid, "BadTcpEndpointUrlInvalid"},
        {Status::BadNotConnected, "BadNotConnected"},
        {Status::BadInvalidArgument, "BadInvalidArgument"},
        {Status::BadConnectionRejected, "BadConnectionRejected"},
        {Status::BadConnectionClosed, "BadConnectionClosed"},
        {Status::BadRequestTooLarge, "BadRequestTooLarge"},
        {Status::BadResponseTooLarge, "BadResponseTooLarge"},
    };
    // The name depends on the upper 16 bits only, as the lower ones carry additional information.
    // The full code stays visible in hex, padded to eight digits, and a code without an entry is
    // shown as hex alone.
    const auto it = names.constFind(s & 0xFFFF0000u);
    const QString hex = QStringLiteral("0x%1").arg(s, 8, 16, QLatin1Char('0'));
    return it == names.constEnd() ? hex : QStringLiteral("%1 (%2)").arg(QLatin1String(*it), hex);
}

// Ids outside 1 to 15 give a default TypeInfo. The 8 given for String and ByteString is not an
// encoded length: Encoder::variant() writes these two with a length prefix before it looks up a
// size.
TypeInfo builtInTypeInfo(quint32 dataTypeId)
{
    static const TypeInfo table[15] = {
        {0, 1, "Boolean"}, {1, 1, "SByte"},   {2, 1, "Byte"},      {3, 2, "Int16"},  {4, 2, "UInt16"},
        {5, 4, "Int32"},   {6, 4, "UInt32"},  {7, 8, "Int64"},     {8, 8, "UInt64"}, {9, 4, "Float"},
        {10, 8, "Double"}, {11, 8, "String"}, {12, 8, "DateTime"}, {13, 16, "Guid"}, {14, 8, "ByteString"},
    };
    if (dataTypeId < 1 || dataTypeId > 15)
        return TypeInfo {};
    return table[dataTypeId - 1];
}

// Namespace 0 is left out of the text: numeric id 85 gives "i=85" there and "ns=2;i=85" in
// namespace 2. A Guid is shown as plain hex digits in the stored byte order, without dashes.
QString NodeId::toString() const
{
    const QString ns = namespaceIndex ? QStringLiteral("ns=%1;").arg(namespaceIndex) : QString();
    switch (kind) {
    case Kind::Numeric:
        return ns + QStringLiteral("i=%1").arg(numeric);
    case Kind::String:
        return ns + QStringLiteral("s=") + QString::fromUtf8(bytes);
    case Kind::Guid:
        return ns + QStringLiteral("g=") + QString::fromLatin1(bytes.toHex());
    case Kind::Opaque:
        return ns + QStringLiteral("b=") + QString::fromLatin1(bytes.toBase64());
    }
    return QString();
}

// The kind takes part in the hash, so a String and an Opaque id with the same bytes normally land
// on different values.
uint qHash(const NodeId &id, uint seed)
{
    return ::qHash(id.bytes, seed) ^ ::qHash(id.numeric, seed) ^ (uint(id.namespaceIndex) << 8) ^ uint(id.kind);
}

// ---- Variant helpers -------------------------------------------------------------

Variant Variant::scalar(BuiltInType type, const QByteArray &image)
{
    Variant v;
    v.type = type;
    v.encodedType = quint8(type);
    v.usable = type != BuiltInType::Null;
    v.data = image;
    return v;
}

Variant Variant::fromInt32(qint32 v)
{
    return scalar(BuiltInType::Int32, imageOf(v));
}
Variant Variant::fromUInt32(quint32 v)
{
    return scalar(BuiltInType::UInt32, imageOf(v));
}
Variant Variant::fromDouble(double v)
{
    return scalar(BuiltInType::Double, imageOf(v));
}

Variant Variant::fromString(const QByteArray &utf8)
{
    // An empty text stays a string of length 0, not a null string.
    return scalar(BuiltInType::String, utf8.isNull() ? QByteArray("") : utf8);
}

// The null byte array is what Encoder::string() turns into length -1; fromString() gives length 0
// for an empty text.
Variant Variant::nullString()
{
    return scalar(BuiltInType::String, QByteArray());
}

// A result of 0 may be a real zero, another type or an array, so callers that need the difference
// must look at the type first. Nothing is converted: a UInt32 or Double variant also gives 0.
qint32 Variant::toInt32() const
{
    return type == BuiltInType::Int32 && !isArray ? fromImage<qint32>(data) : 0;
}

double Variant::toDouble() const
{
    return type == BuiltInType::Double && !isArray ? fromImage<double>(data) : 0.0;
}

// ---- Encoder ---------------------------------------------------------------------

void Encoder::uint16(quint16 v)
{
    byte(quint8(v));
    byte(quint8(v >> 8));
}

void Encoder::uint32(quint32 v)
{
    for (int i = 0; i < 4; ++i)
        byte(quint8(v >> (8 * i)));
}

void Encoder::uint64(quint64 v)
{
    for (int i = 0; i < 8; ++i)
        byte(quint8(v >> (8 * i)));
}

void Encoder::float32(float v)
{
    // Copying the bits keeps the exact pattern, NaN included, and uint32() then fixes the byte
    // order.
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    uint32(bits);
}

void Encoder::float64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    uint64(bits);
}

void Encoder::string(const QByteArray &utf8)
{
    // Null and empty are different values on the wire: null is length -1 with no bytes, empty is
    // length 0. Decoder::string() restores the same difference.
    if (utf8.isNull()) {
        int32(-1);
        return;
    }
    int32(utf8.size());
    m_out->append(utf8);
}

void Encoder::nodeId(const NodeId &id)
{
    switch (id.kind) {
    case NodeId::Kind::Numeric:
        // The shortest form that holds both numbers is chosen. Namespace 0 with id 85 gives 00 55;
        // namespace 2 with id 1000 gives 01 02 E8 03. Id 256 in namespace 0 no longer fits one
        // byte and takes the four-byte form, and id 70000 takes the seven-byte form.
        if (id.namespaceIndex == 0 && id.numeric <= 0xFF) {
            byte(0);
            byte(quint8(id.numeric));
        } else if (id.namespaceIndex <= 0xFF && id.numeric <= 0xFFFF) {
            byte(1);
            byte(quint8(id.namespaceIndex));
            uint16(quint16(id.numeric));
        } else {
            byte(2);
            uint16(id.namespaceIndex);
            uint32(id.numeric);
        }
        return;
    case NodeId::Kind::String:
        byte(3);
        uint16(id.namespaceIndex);
        // A null identifier is sent as an empty string, so this form never carries length -1.
        string(id.bytes.isNull() ? QByteArray("") : id.bytes);
        return;
    case NodeId::Kind::Guid:
        byte(4);
        uint16(id.namespaceIndex);
        // A Guid has no length prefix, so exactly 16 bytes must go out. Shorter data is padded
        // with zeros and longer data cut; otherwise the reader would take the next field from the
        // wrong place.
        m_out->append(id.bytes.leftJustified(16, '\0', true));
        return;
    case NodeId::Kind::Opaque:
        byte(5);
        uint16(id.namespaceIndex);
        byteString(id.bytes);
        return;
    }
}

void Encoder::expandedNodeId(const ExpandedNodeId &id)
{
    // The flags belong in the first byte, whose low bits depend on the form that nodeId() picks,
    // so the id is built apart and patched before it is appended. Id 85 in namespace 0 with a
    // server index starts with 40 55. The namespace URI must come before the server index.
    QByteArray node;
    Encoder(&node).nodeId(id.nodeId);
    if (id.hasNamespaceUri)
        node[0] = char(quint8(node[0]) | 0x80);
    if (id.hasServerIndex)
        node[0] = char(quint8(node[0]) | 0x40);
    m_out->append(node);
    if (id.hasNamespaceUri)
        string(id.namespaceUri);
    if (id.hasServerIndex)
        uint32(id.serverIndex);
}

void Encoder::qualifiedName(const QualifiedName &q)
{
    uint16(q.namespaceIndex);
    string(q.name);
}

void Encoder::localizedText(const LocalizedText &t)
{
    quint8 mask = 0;
    // Presence follows isNull(), not isEmpty(): an empty but non-null text is still announced and
    // sent with length 0.
    if (!t.locale.isNull())
        mask |= 0x01;
    if (!t.text.isNull())
        mask |= 0x02;
    byte(mask);
    if (mask & 0x01)
        string(t.locale);
    if (mask & 0x02)
        string(t.text);
}

void Encoder::nullExtensionObject()
{
    byte(0); // two-byte NodeId 0
    byte(0);
    byte(0); // no body
}

void Encoder::extensionObject(quint32 typeId, const QByteArray &body)
{
    nodeId(NodeId::numericId(0, typeId));
    // Encoding 1 announces a binary body, which must be preceded by its length so that a reader
    // can pass over a type it does not know.
    byte(1);
    int32(body.size());
    m_out->append(body);
}

void Encoder::variant(const Variant &v)
{
    const quint8 t = quint8(v.type);
    // A variant whose type is Null goes out as the single byte 0, an empty variant.
    if (v.type == BuiltInType::Null) {
        byte(0);
        return;
    }
    if (v.isArray) {
        // Bit 0x80 marks an array, so String arrays start with 0x8C and Int32 arrays with 0x86.
        // The dimensions bit 0x40 is never set: a matrix that was decoded is sent as a flat array.
        if (v.type == BuiltInType::String) {
            byte(0x80 | t);
            stringArray(v.strings);
        } else if (v.type == BuiltInType::Int32) {
            byte(0x80 | t);
            int32(v.int32s.size());
            for (qint32 x : v.int32s)
                int32(x);
        } else {
            byte(0); // arrays of other types are not kept, so nothing to send
        }
        return;
    }
    if (v.type == BuiltInType::NodeId) {
        byte(t);
        nodeId(v.nodeId);
        return;
    }
    // The size table ends at 15. NodeId was handled above; other higher types have no image to
    // send and become an empty variant.
    if (t > 15) {
        byte(0);
        return;
    }
    byte(t);
    if (v.type == BuiltInType::String || v.type == BuiltInType::ByteString) {
        string(v.data);
    } else if (v.type == BuiltInType::Boolean) {
        boolean(!v.data.isEmpty() && v.data.at(0) != 0);
    } else {
        // The size of the type decides how many bytes go out, whatever the image holds, so that
        // the fields after the variant stay aligned.
        const int size = int(builtInTypeInfo(t).size);
        m_out->append(v.data.leftJustified(size, '\0', true));
    }
}

void Encoder::dataValue(const DataValue &v)
{
    quint8 mask = 0;
    if (v.hasValue)
        mask |= 0x01;
    if (v.hasStatus)
        mask |= 0x02;
    if (v.hasSourceTimestamp)
        mask |= 0x04;
    if (v.hasServerTimestamp)
        mask |= 0x08;
    if (v.hasSourcePicoseconds)
        mask |= 0x10;
    if (v.hasServerPicoseconds)
        mask |= 0x20;
    byte(mask);
    if (v.hasValue)
        variant(v.value);
    if (v.hasStatus)
        statusCode(v.status);
    if (v.hasSourceTimestamp)
        dateTime(v.sourceTimestamp);
    // The fields do not follow the order of the mask bits: the source picoseconds (0x10) stand
    // before the server timestamp (0x08). Decoder::dataValueAt() reads them in this same order.
    if (v.hasSourcePicoseconds)
        uint16(v.sourcePicoseconds);
    if (v.hasServerTimestamp)
        dateTime(v.serverTimestamp);
    if (v.hasServerPicoseconds)
        uint16(v.serverPicoseconds);
}

// An empty list is sent as count 0, not as the null array -1. Null entries within it keep their
// length of -1.
void Encoder::stringArray(const QList<QByteArray> &list)
{
    int32(list.size());
    for (const QByteArray &s : list)
        string(s);
}

// The order must stay equal to that in Decoder::applicationDescription(), as nothing in the bytes
// identifies a field.
void Encoder::applicationDescription(const ApplicationDescription &d)
{
    string(d.applicationUri);
    string(d.productUri);
    localizedText(d.applicationName);
    int32(d.applicationType);
    string(d.gatewayServerUri);
    string(d.discoveryProfileUri);
    stringArray(d.discoveryUrls);
}

// ---- Decoder ---------------------------------------------------------------------

void Decoder::fail(StatusCode s)
{
    // Later errors are mostly consequences of the first one, so the first status stays. Moving to
    // the end leaves nothing for further reads.
    if (m_status == Status::Good)
        m_status = s;
    m_pos = m_size;
}

// The gate before bytes are taken. It refuses negative counts too, so a damaged length can never
// move the position backwards.
bool Decoder::need(int count)
{
    if (!ok())
        return false;
    if (count < 0 || count > remaining()) {
        fail();
        return false;
    }
    return true;
}

quint8 Decoder::byte()
{
    if (!need(1))
        return 0;
    // Values read after a failure are 0, which looks like real data; only ok() tells the two
    // apart.
    return quint8(m_data[m_pos++]);
}

quint16 Decoder::uint16()
{
    if (!need(2))
        return 0;
    const auto *p = reinterpret_cast<const quint8 *>(m_data + m_pos);
    m_pos += 2;
    return quint16(p[0] | (p[1] << 8));
}

quint32 Decoder::uint32()
{
    if (!need(4))
        return 0;
    const auto *p = reinterpret_cast<const quint8 *>(m_data + m_pos);
    m_pos += 4;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint64 Decoder::uint64()
{
    // Two statements fix the order of the reads; within one expression the compiler could read the
    // high half first.
    const quint64 lo = uint32();
    const quint64 hi = uint32();
    return lo | (hi << 32);
}

float Decoder::float32()
{
    const quint32 bits = uint32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double Decoder::float64()
{
    const quint64 bits = uint64();
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QByteArray Decoder::rawBytes(int count)
{
    if (!need(count))
        return QByteArray();
    QByteArray b(m_data + m_pos, count);
    m_pos += count;
    return b;
}

void Decoder::skip(int count)
{
    if (need(count))
        m_pos += count;
}

QByteArray Decoder::string()
{
    const qint32 len = int32();
    if (!ok())
        return QByteArray();
    if (len == -1)
        return QByteArray();
    // The length is compared with the bytes left before anything is allocated, so a damaged length
    // cannot ask for a huge buffer.
    if (len < -1 || len > remaining()) {
        fail();
        return QByteArray();
    }
    if (len == 0)
        return QByteArray("");
    return rawBytes(len);
}

// Reads an element count and checks it against the bytes left, so that callers can loop without a
// limit of their own. With 100 bytes left, 1000 elements of at least 4 bytes need 4000 and are
// refused. A null array (-1) and an empty one both give 0, as does a failure.
int Decoder::arrayCount(int minElementSize)
{
    const qint32 count = int32();
    if (!ok())
        return 0;
    if (count == -1)
        return 0;
    // The product is formed in 64 bits because a large count times 16 would overflow an int. The
    // lower limit of 1 keeps the count bounded by the bytes left even for a minimum size of 0.
    if (count < -1 || qint64(count) * qMax(1, minElementSize) > remaining()) {
        fail(count < -1 ? Status::BadDecodingError : Status::BadEncodingLimitsExceeded);
        return 0;
    }
    return count;
}

NodeId Decoder::nodeId()
{
    quint8 flags = 0;
    NodeId id = nodeIdWithFlags(&flags);
    if (flags) // the flag bits belong to the expanded form only
        fail();
    return id;
}

// Reads the id and hands back the two top bits of its first byte, which announce fields that
// follow the id. Each caller decides on them: nodeId() treats them as an error, expandedNodeId()
// reads the fields. After a failure the id may be partly filled.
NodeId Decoder::nodeIdWithFlags(quint8 *flags)
{
    NodeId id;
    const quint8 enc = byte();
    *flags = enc & 0xC0;
    if (!ok())
        return id;
    switch (enc & 0x3F) {
    case 0:
        id.numeric = byte();
        break;
    case 1:
        id.namespaceIndex = byte();
        id.numeric = uint16();
        break;
    case 2:
        id.namespaceIndex = uint16();
        id.numeric = uint32();
        break;
    case 3:
        id.namespaceIndex = uint16();
        id.kind = NodeId::Kind::String;
        id.bytes = string();
        break;
    case 4:
        id.namespaceIndex = uint16();
        id.kind = NodeId::Kind::Guid;
        id.bytes = guid();
        break;
    case 5:
        id.namespaceIndex = uint16();
        id.kind = NodeId::Kind::Opaque;
        id.bytes = byteString();
        break;
    default:
        // The length of an unknown form cannot be told, so there is no way to find the next field.
        fail();
        break;
    }
    return id;
}

ExpandedNodeId Decoder::expandedNodeId()
{
    ExpandedNodeId e;
    quint8 flags = 0;
    e.nodeId = nodeIdWithFlags(&flags);
    // The flags come from the first byte but their fields stand after the identifier, the URI
    // first.
    if (flags & 0x80) {
        e.hasNamespaceUri = true;
        e.namespaceUri = string();
    }
    if (flags & 0x40) {
        e.hasServerIndex = true;
        e.serverIndex = uint32();
    }
    return e;
}

QualifiedName Decoder::qualifiedName()
{
    QualifiedName q;
    q.namespaceIndex = uint16();
    q.name = string();
    return q;
}

LocalizedText Decoder::localizedText()
{
    LocalizedText t;
    const quint8 mask = byte();
    // A part that is not announced is not assigned, while an announced empty one becomes a
    // non-null empty string. Other mask bits are ignored.
    if (mask & 0x01)
        t.locale = string();
    if (mask & 0x02)
        t.text = string();
    return t;
}

// Passes over the body and returns the numeric type id. The namespace is not reported, and 0
// stands both for a non-numeric id and for a header that could not be read.
quint32 Decoder::skipExtensionObject()
{
    const NodeId type = nodeId();
    const quint8 encoding = byte();
    if (!ok())
        return 0;
    // Binary (1) and XML (2) bodies both carry a length, so neither needs to be understood. Length
    // -1 means no body; a length below that fails in need().
    if (encoding == 1 || encoding == 2) {
        const qint32 len = int32();
        if (len != -1)
            skip(len);
    } else if (encoding != 0) {
        fail();
    }
    return type.kind == NodeId::Kind::Numeric ? type.numeric : 0;
}

// Consumes one value without keeping it. Types of variable length go through their normal readers
// with the result dropped. Only 23, 24 and 25 can contain further values, so these pass on a
// greater depth. Type 0 fails here; variantAt() returns before it could reach this point with it.
void Decoder::skipValueOfType(quint8 type, int depth)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
        skip(1);
        break;
    case 4:
    case 5:
        skip(2);
        break;
    case 6:
    case 7:
    case 10:
    case 19:
        skip(4);
        break;
    case 8:
    case 9:
    case 11:
    case 13:
        skip(8);
        break;
    case 12:
    case 15:
    case 16:
        string();
        break;
    case 14:
        skip(16);
        break;
    case 17:
        nodeId();
        break;
    case 18:
        expandedNodeId();
        break;
    case 20:
        qualifiedName();
        break;
    case 21:
        localizedText();
        break;
    case 22:
        skipExtensionObject();
        break;
    case 23:
        dataValueAt(depth + 1);
        break;
    case 24:
        variantAt(depth + 1);
        break;
    case 25:
        skipDiagnosticInfoAt(depth + 1);
        break;
    default:
        fail();
        break;
    }
}

Variant Decoder::variantAt(int depth)
{
    Variant v;
    // The check comes before any read, so nested input is cut off by a fixed limit instead of
    // using up the call stack.
    if (depth > kMaxNesting) {
        fail(Status::BadEncodingLimitsExceeded);
        return v;
    }
    const quint8 mask = byte();
    if (!ok())
        return v;
    const quint8 type = mask & 0x3F;
    v.encodedType = type;
    // The low six bits are the type, 0x80 marks an array and 0x40 its dimensions. Dimensions
    // without an array are refused: 0x46 fails, while 0xC6 is an Int32 array with dimensions. An
    // empty variant may carry no flags.
    if (type > 25 || (type == 0 && mask != 0) || ((mask & 0x40) && !(mask & 0x80))) {
        fail();
        return v;
    }
    if (type == 0)
        return v; // empty variant

    if (!(mask & 0x80)) {
        // The one type above 15 that is kept as a scalar. The type is set only after a complete
        // read, so a broken id does not pass for a value.
        if (type == quint8(BuiltInType::NodeId)) {
            v.nodeId = nodeId();
            if (ok()) {
                v.type = BuiltInType::NodeId;
                v.usable = true;
            }
            return v;
        }
        // The bytes are consumed so that the next field is found. Only encodedType tells the
        // caller what was there.
        if (type > 15) {
            skipValueOfType(type, depth);
            return v;
        }
        v.type = BuiltInType(type);
        switch (type) {
        case 1:
            // Any non-zero byte counts as true and is stored as 1, so equal booleans have equal
            // images.
            v.data = imageOf<quint8>(byte() ? 1 : 0);
            break;
        case 2:
        case 3:
            v.data = rawBytes(1);
            break;
        case 4:
        case 5:
            v.data = imageOf(uint16());
            break;
        case 6:
        case 7:
            v.data = imageOf(uint32());
            break;
        case 8:
        case 9:
        case 13:
            v.data = imageOf(uint64());
            break;
        case 10:
            v.data = imageOf(float32());
            break;
        case 11:
            v.data = imageOf(float64());
            break;
        case 12:
        case 15:
            v.data = string();
            break;
        case 14:
            v.data = guid();
            break;
        }
        // The reads above give zeros on failure, so the half-built value is replaced whole, its
        // encodedType included.
        v.usable = ok();
        if (!ok())
            v = Variant();
        return v;
    }

    const int count = arrayCount(minEncodedSize(type));
    // Only String (12) and Int32 (6) elements are stored. Elements of other types are still read
    // one by one, because many have no fixed size.
    const bool keep = type == 12 || type == 6;
    for (int i = 0; i < count && ok(); ++i) {
        if (type == 12)
            v.strings.append(string());
        else if (type == 6)
            v.int32s.append(int32());
        else
            skipValueOfType(type, depth);
    }
    if (mask & 0x40) {
        // arrayCount(4) has already checked that four bytes per dimension are left, so the product
        // fits. The dimensions are dropped: a 2 by 3 matrix becomes a list of six elements.
        const int dims = arrayCount(4);
        skip(dims * 4);
    }
    if (!ok())
        return Variant();
    // An array of another type keeps only its encodedType, so Encoder::variant() would not send it
    // again as an array.
    if (keep) {
        v.type = BuiltInType(type);
        v.isArray = true;
        v.usable = true;
    } else {
        v.strings.clear();
    }
    return v;
}

DataValue Decoder::dataValueAt(int depth)
{
    DataValue d;
    if (depth > kMaxNesting) {
        fail(Status::BadEncodingLimitsExceeded);
        return d;
    }
    const quint8 mask = byte();
    if (mask & 0x01) {
        d.hasValue = true;
        // Both levels count towards the limit: a variant at depth 3 that holds a data value reads
        // it at depth 4, and the variant inside that at depth 5.
        d.value = variantAt(depth + 1);
    }
    if (mask & 0x02) {
        d.hasStatus = true;
        d.status = statusCode();
    }
    if (mask & 0x04) {
        d.hasSourceTimestamp = true;
        d.sourceTimestamp = dateTime();
    }
    // Read before bit 0x08, matching the order of the fields on the wire. The has flags are set
    // before their fields are read, so they mean something only while ok() holds.
    if (mask & 0x10) {
        d.hasSourcePicoseconds = true;
        d.sourcePicoseconds = uint16();
    }
    if (mask & 0x08) {
        d.hasServerTimestamp = true;
        d.serverTimestamp = dateTime();
    }
    if (mask & 0x20) {
        d.hasServerPicoseconds = true;
        d.serverPicoseconds = uint16();
    }
    return d;
}

void Decoder::skipDiagnosticInfoAt(int depth)
{
    if (depth > kMaxNesting) {
        fail(Status::BadEncodingLimitsExceeded);
        return;
    }
    const quint8 mask = byte();
    if (mask & 0x01)
        skip(4); // symbolic id
    if (mask & 0x02)
        skip(4); // namespace
    if (mask & 0x08)
        skip(4); // locale
    if (mask & 0x04)
        skip(4); // localized text
    if (mask & 0x10)
        string(); // additional info
    if (mask & 0x20)
        skip(4); // inner status code
    // An inner info can consist of its mask byte alone, so a long run of 0x40 bytes would nest
    // once per byte; the depth limit ends it.
    if (mask & 0x40)
        skipDiagnosticInfoAt(depth + 1);
}

void Decoder::skipDiagnosticInfoArray()
{
    // Each entry takes at least its mask byte, hence the minimum size of 1.
    const int count = arrayCount(1);
    for (int i = 0; i < count && ok(); ++i)
        skipDiagnosticInfo();
}

QList<QByteArray> Decoder::stringArray()
{
    QList<QByteArray> list;
    // Even a null string takes its 4-byte length. If a string fails midway, the list keeps the
    // entries read so far and ok() turns false.
    const int count = arrayCount(4);
    for (int i = 0; i < count && ok(); ++i)
        list.append(string());
    return list;
}

ApplicationDescription Decoder::applicationDescription()
{
    ApplicationDescription d;
    d.applicationUri = string();
    d.productUri = string();
    d.applicationName = localizedText();
    d.applicationType = int32();
    d.gatewayServerUri = string();
    d.discoveryProfileUri = string();
    d.discoveryUrls = stringArray();
    return d;
}

// OPC UA counts in ticks of 100 ns from 1601, 10000 to a millisecond. An input of 0 gives
// 116444736000000000, and 1000 ms add 10000000 ticks. Times before 1970 are negative inputs and
// work the same way.
qint64 dateTimeFromMsecsSinceEpoch(qint64 msecs)
{
    return msecs * 10000 + kEpochOffsetTicks;
}

qint64 dateTimeNow()
{
    return dateTimeFromMsecsSinceEpoch(QDateTime::currentMSecsSinceEpoch());
}

} // namespace OpcUa
