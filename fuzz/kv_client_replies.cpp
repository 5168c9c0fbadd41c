// The panel side of the UDP codec: every reply a PLC (or anyone on the network)
// can send to the client. Each value a decoder hands out must lie inside the datagram.
#include "fuzz/fuzzsupport.h"
#include "hmi/PlcApi/kvprotocol.h"

namespace {

void inside(const unsigned char *p, int n, const unsigned char *begin, int length)
{
    if (n < 0 || p < begin || p + n > begin + length)
        Fuzz::fail("decoded bytes outside the datagram");
}

volatile unsigned sink;

void touch(const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        sink += p[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    // The request's item count the reader is told (or unknown), then one datagram
    // in a buffer of exactly its length, so that any read past it is reported.
    const int requestItems = int(in.u16() % 700) - 1;
    const QByteArray bytes = in.take(Kv::MaxDatagram);
    const int length = bytes.size();
    std::unique_ptr<unsigned char[]> buf(new unsigned char[size_t(length) + 1]);
    std::memcpy(buf.get(), bytes.constData(), size_t(length));
    const unsigned char *d = buf.get();

    Kv::Header h;
    Kv::readHeader(d, length, h);
    uint8_t version[3];
    Kv::decodeHelloReply(d, length, version);
    Kv::decodeWriteReply(d, length, h);

    Kv::SymbolListReader symbols(d, length);
    if (symbols.valid()) {
        Kv::SymbolEntry e;
        int n = 0;
        while (symbols.next(e)) {
            inside(e.name, e.nameLength, d, length);
            touch(e.name, e.nameLength);
            Kv::typeIndexForCode(e.typeCode);
            if (++n > length)
                Fuzz::fail("symbol list reader does not end");
        }
    }

    Kv::ReadReplyReader reader(d, length, requestItems);
    if (reader.valid()) {
        Kv::ReadValue v;
        int n = 0;
        while (reader.next(v)) {
            inside(v.bytes, v.length, d, length);
            touch(v.bytes, v.length);
            if (v.position < int(reader.end()) - int(reader.count()) || v.position >= int(reader.end()))
                Fuzz::fail("value position outside e - c .. e - 1");
            if (++n > length)
                Fuzz::fail("read reply reader does not end");
        }
    }
    return 0;
}
