// The PLC side of the UDP codec: the requests the simulator decodes (read and
// write), each value within the datagram.
#include "fuzz/fuzzsupport.h"
#include "hmi/PlcApi/kvprotocol.h"

#include <memory>

namespace {

// Being volatile, it keeps the compiler from dropping the reads of the value bytes, so the
// sanitizer sees each one.
volatile unsigned sink;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int length = int(size < size_t(Kv::MaxDatagram) ? size : size_t(Kv::MaxDatagram));
    std::unique_ptr<unsigned char[]> buf(new unsigned char[size_t(length) + 1]);
    std::memcpy(buf.get(), data, size_t(length));
    const unsigned char *d = buf.get();

    Kv::Header h;
    QVector<uint16_t> indices;
    bool overrun = false;
    if (Kv::decodeReadRequest(d, length, h, indices, overrun)) {
        // Each index takes two bytes after the header: three indices need ReadRequestHeader + 6
        // bytes.
        if (Kv::ReadRequestHeader + 2 * indices.size() > length)
            Fuzz::fail("more read indices than the datagram holds");
    }

    QVector<Kv::WriteRequestValue> values;
    // The same bytes now go through the write decoder, so the flag from the read decoder must not
    // carry over.
    overrun = false;
    if (Kv::decodeWriteRequest(d, length, h, values, overrun)) {
        for (const Kv::WriteRequestValue &v : values) {
            // The range is tested before the bytes are touched; a value may end exactly at the
            // datagram's end.
            if (v.bytes < d || v.bytes + v.length > d + length)
                Fuzz::fail("write value outside the datagram");
            for (int i = 0; i < v.length; ++i)
                sink += v.bytes[i];
        }
    }

    // What the simulator answers with must decode again on the panel side.
    if (!indices.isEmpty()) {
        Kv::ReadReplyBuilder b(h.id, h.connection);
        int added = 0;
        for (uint16_t index : qAsConst(indices)) {
            // Length and content follow from the index alone: 300 gives 300 % 9 = 3 bytes of 44,
            // its low byte. Multiples of 9 give empty values.
            const QByteArray value(int(index % 9), char(index));
            // Stopping at the first value that does not fit keeps the reply a prefix of the
            // indices, so the nth decoded value belongs to indices.at(n), even when indices
            // repeat.
            if (!b.fits(value.size()))
                break;
            b.add(index, value);
            ++added;
        }
        const QByteArray reply = b.finish(1, uint16_t(added));
        Kv::ReadReplyReader r(reinterpret_cast<const unsigned char *>(reply.constData()), reply.size(), added);
        Kv::ReadValue v;
        int n = 0;
        while (r.next(v)) {
            if (v.symbolIndex != indices.at(n) || v.length != indices.at(n) % 9)
                Fuzz::fail("built read reply does not decode to its values");
            ++n;
        }
        // The count catches a reader that stops early, which the loop alone would let pass.
        if (!r.valid() || r.overrun() || n != added)
            Fuzz::fail("built read reply does not decode whole");
    }
    return 0;
}
