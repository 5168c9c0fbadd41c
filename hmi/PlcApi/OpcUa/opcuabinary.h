#pragma once

#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QByteArray>

// The OPC UA binary encoding: pure functions over byte buffers, no I/O.
namespace OpcUa {

// Limits applied to everything decoded from a peer.
constexpr int kMaxNesting = 8;

// Appends encoded values to a byte buffer.
class Encoder
{
public:
    explicit Encoder(QByteArray *out)
        : m_out(out)
    { }

    void boolean(bool v) { byte(v ? 1 : 0); }
    void byte(quint8 v) { m_out->append(char(v)); }
    void uint16(quint16 v);
    void int32(qint32 v) { uint32(quint32(v)); }
    void uint32(quint32 v);
    void int64(qint64 v) { uint64(quint64(v)); }
    void uint64(quint64 v);
    void float32(float v);
    void float64(double v);
    void string(const QByteArray &utf8); // null QByteArray -> null string
    void byteString(const QByteArray &b) { string(b); }
    void nullString() { int32(-1); }
    void dateTime(qint64 ticks) { int64(ticks); }
    void statusCode(StatusCode s) { uint32(s); }
    void raw(const QByteArray &b) { m_out->append(b); }
    void nodeId(const NodeId &id);
    void expandedNodeId(const ExpandedNodeId &id);
    void qualifiedName(const QualifiedName &q);
    void localizedText(const LocalizedText &t);
    void nullExtensionObject();
    void extensionObject(quint32 typeId, const QByteArray &body);
    void variant(const Variant &v);
    void dataValue(const DataValue &v);
    void stringArray(const QList<QByteArray> &list);
    void emptyArray() { int32(0); }
    void applicationDescription(const ApplicationDescription &d);

private:
    QByteArray *m_out;
};

// Reads values from a byte buffer. Every length, count and nesting is checked
// against the bytes left and the limits before use; the first violation sets the
// error, after which every read returns a default value and the error stays.
class Decoder
{
public:
    Decoder(const char *data, int size)
        : m_data(data)
        , m_size(size)
    { }
    // The decoder reads the caller's bytes in place: they must outlive it.
    explicit Decoder(const QByteArray &b)
        : Decoder(b.constData(), b.size())
    { }
    explicit Decoder(QByteArray &&) = delete;

    bool ok() const { return m_status == Status::Good; }
    StatusCode status() const { return m_status; }
    int position() const { return m_pos; }
    int remaining() const { return m_size - m_pos; }
    void fail(StatusCode s = Status::BadDecodingError);

    bool boolean() { return byte() != 0; }
    quint8 byte();
    qint8 sbyte() { return qint8(byte()); }
    quint16 uint16();
    qint16 int16() { return qint16(uint16()); }
    quint32 uint32();
    qint32 int32() { return qint32(uint32()); }
    quint64 uint64();
    qint64 int64() { return qint64(uint64()); }
    float float32();
    double float64();
    QByteArray string();
    QByteArray byteString() { return string(); }
    QByteArray guid() { return rawBytes(16); }
    qint64 dateTime() { return int64(); }
    StatusCode statusCode() { return uint32(); }
    QByteArray rawBytes(int count);
    void skip(int count);

    // An array count: -1 (null) gives 0; a count that cannot fit in the bytes left
    // (each element takes at least minElementSize bytes) fails the decoder.
    int arrayCount(int minElementSize = 1);

    NodeId nodeId();
    ExpandedNodeId expandedNodeId();
    QualifiedName qualifiedName();
    LocalizedText localizedText();
    // Skips the body; returns the type id's numeric identifier.
    quint32 skipExtensionObject();
    Variant variant() { return variantAt(0); }
    DataValue dataValue() { return dataValueAt(0); }
    void skipDiagnosticInfo() { skipDiagnosticInfoAt(0); }
    void skipDiagnosticInfoArray();
    QList<QByteArray> stringArray();
    ApplicationDescription applicationDescription();

private:
    bool need(int count);
    NodeId nodeIdWithFlags(quint8 *flags);
    Variant variantAt(int depth);
    DataValue dataValueAt(int depth);
    void skipDiagnosticInfoAt(int depth);
    void skipValueOfType(quint8 type, int depth);

    const char *m_data;
    int m_size;
    int m_pos = 0;
    StatusCode m_status = Status::Good;
};

// DateTime of the binary encoding: 100-ns ticks since 1601-01-01 UTC.
qint64 dateTimeNow();
qint64 dateTimeFromMsecsSinceEpoch(qint64 msecs);

} // namespace OpcUa
