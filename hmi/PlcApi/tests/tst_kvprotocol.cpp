/*
 * Checks the Kv wire format from both ends: requests and replies are built, compared with literal
 * bytes, then decoded again by the opposite side. Messages start with a 10-byte header: id in
 * bytes 0 to 3, type at 4, flag at 5, index at 6 and 7, status at 8, connection at 9. Multi-byte
 * fields are stored low byte first. Damaged datagrams go through small helpers that drain a reader
 * and record how far it got. Requests handed out by the create functions belong to the test until
 * it releases them.
 */
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/plcclient.h"

#include "testing/support/testsupport.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Spaces in the text only group fields. Fields of two or four bytes are written low byte first, so
// 300 (0x012C) appears as 2C01.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Borrows the array's storage: the pointer holds only while b is alive and unmodified, so a
// temporary must not outlive the call it is passed to.
const unsigned char *u(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}

// Takes a copy of the first length bytes, so the result can serve as a snapshot that later edits
// to the request do not change.
QByteArray bytesOf(const KvPlcRequest *r)
{
    return QByteArray(reinterpret_cast<const char *>(r->bytes()), r->length);
}

// What a reader yielded before it stopped: good counts the entries handed out, valid is the
// verdict on the leading fields, and overrun tells whether the loop ended because an entry did not
// fit rather than because the announced count was reached.
struct Entries
{
    int good = 0;
    bool overrun = false;
    bool valid = false;
    QVector<int> positions;
    QVector<int> symbolIndices;
};

Entries readSymbolList(const QByteArray &d)
{
    Entries out;
    Kv::SymbolListReader r(u(d), d.size());
    // valid() is stored but does not guard the loop, so next() itself has to return false at once
    // on a rejected datagram. The rows with valid = false check this by expecting 0 good entries.
    out.valid = r.valid();
    Kv::SymbolEntry e;
    while (r.next(e)) {
        ++out.good;
        out.symbolIndices << e.symbolIndex;
    }
    // Meaningful only after the loop, because the bounds are checked entry by entry inside next().
    out.overrun = r.overrun();
    return out;
}

// requestItems is the number of values the original request asked for; the reader needs it to
// reject a reply that claims positions beyond that request.
Entries readValues(const QByteArray &d, int requestItems)
{
    Entries out;
    Kv::ReadReplyReader r(u(d), d.size(), requestItems);
    out.valid = r.valid();
    Kv::ReadValue v;
    while (r.next(v)) {
        ++out.good;
        out.positions << v.position;
    }
    out.overrun = r.overrun();
    return out;
}

} // namespace

// Qt Test runs the private slots as test cases. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row, so column names and types must match the
// QFETCH calls.
class TestKvProtocol : public QObject
{
    Q_OBJECT

private slots:
    void clientTables()
    {
        QCOMPARE(QString(PlcHandlerTypeName[27]), QString("Unsupported"));
        QCOMPARE(QString(PlcHandlerTypeName[13]), QString("STRING"));
        QCOMPARE(KvPlcSymbolTypeSize[13], 255u);
        QCOMPARE(KvPlcSymbolTypeSize[23], 512u);
        QCOMPARE(plcTypeSize(27), 0u);
        // A negative index must be caught before the table lookup and give the fallback name, not
        // read in front of the array.
        QCOMPARE(QString(plcTypeName(-3)), QString("Unsupported"));
    }

    void valueBuffersAreZeroFilled()
    {
        // Even a request for 0 bytes must yield MinValueBytes + SpareBytes of readable, zeroed
        // data. Quality also starts at 0, which does not count as valid, so a fresh buffer cannot
        // pass for a received value.
        PlcVarValue *v = PlcValue::allocate(0);
        QCOMPARE(PlcValue::quality(v), 0);
        QVERIFY(!PlcValue::isValid(v));
        for (std::size_t i = 0; i < PlcValue::MinValueBytes + PlcValue::SpareBytes; ++i)
            QCOMPARE(int(PlcValue::data(v)[i]), 0);
        PlcValue::setQuality(v, PlcValue::Valid);
        QVERIFY(PlcValue::isValid(v));
        PlcValue::release(v);
    }

    void typeCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("typeIndex");
        QTest::newRow("16 STRING") << 16 << 13;
        QTest::newRow("21 TOD") << 21 << 16;
        QTest::newRow("22 unsupported") << 22 << 26;
        QTest::newRow("37 LTIME") << 37 << 22;
        QTest::newRow("39 unsupported") << 39 << 26;
        // Codes 39 and 45 end at the same index 26. The mapping is a step of its own: the symbol
        // list reader still reports the raw 45.
        QTest::newRow("45 read as 39") << 45 << 26;
        QTest::newRow("0 BOOL") << 0 << 0;
        QTest::newRow("1 BIT") << 1 << 25;
    }
    void typeCodes()
    {
        QFETCH(int, code);
        QFETCH(int, typeIndex);
        QCOMPARE(Kv::typeIndexForCode(code), typeIndex);
    }

    void readRequestExample()
    {
        uint32_t counter = 7;
        const uint16_t indices[] = {5, 300};
        const auto requests = Kv::createReadRequests(indices, 2, counter, 0x2A);
        QCOMPARE(requests.size(), 1);
        // After the header come the count at offset 10 and the indices from offset 12. The request
        // takes id 7 and leaves the counter at 8, ready for the next one.
        QCOMPARE(bytesOf(requests[0]), hex("07000000 02 01 0000 00 2A 0200 0500 2C01"));
        QCOMPARE(requests[0]->itemCount, 2);
        QCOMPARE(counter, 8u);

        // The PLC side decodes the same request ...
        Kv::Header h;
        QVector<uint16_t> decoded;
        // Starts as true so that the check below proves the decoder really cleared it.
        bool overrun = true;
        QVERIFY(Kv::decodeReadRequest(requests[0]->bytes(), requests[0]->length, h, decoded, overrun));
        QCOMPARE(decoded, QVector<uint16_t>({5, 300}));
        QVERIFY(!overrun);

        // ... and its reply with two values, pad to even offsets, is literal bytes.
        Kv::ReadReplyBuilder b(0x11, 0x2A);
        b.add(5, hex("01020304"));
        b.add(300, hex("0506"));
        const QByteArray reply = b.finish(1, 2);
        // A value entry is index, length, a pad count and the data, then the pad. The first entry
        // starts at 12, its data runs from 17 to 20, and one pad byte moves the next entry from 21
        // to 22.
        QCOMPARE(reply,
                 hex("11000000 03 01 0200 00 2A 0200"
                     "0500 0400 01 01020304 00"
                     "2C01 0200 01 0506 00"));
        Kv::ReadReplyReader r(u(reply), reply.size(), 2);
        QVERIFY(r.valid());
        // end() is the header index, here the position just after the last value in this reply.
        // The first position is end() - count(), so 2 - 2 = 0.
        QCOMPARE(int(r.end()), 2);
        QCOMPARE(int(r.count()), 2);
        QVERIFY(r.last());
        Kv::ReadValue v;
        QVERIFY(r.next(v));
        QCOMPARE(v.position, 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v.bytes), v.length), hex("01020304"));
        QVERIFY(r.next(v));
        QCOMPARE(v.position, 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(v.bytes), v.length), hex("0506"));
        QVERIFY(!r.next(v));
        QVERIFY(!r.overrun());
        for (auto *req : requests)
            Kv::releaseRequest(req);
    }

    void readRequestSplitAndResend()
    {
        // 634 indices fill a request exactly: 12 + 634 * 2 = 1280 bytes. The 635th needs two more
        // bytes and opens a second request.
        QVector<uint16_t> indices(635);
        for (int i = 0; i < indices.size(); ++i)
            indices[i] = uint16_t(i);
        uint32_t counter = 0;
        auto one = Kv::createReadRequests(indices.constData(), 634, counter, 1);
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0]->length, 1280);
        auto two = Kv::createReadRequests(indices.constData(), 635, counter, 1);
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[0]->itemCount, 634);
        QCOMPARE(two[1]->itemCount, 1);
        // The counter went from 0 to 1 for the single request, so the split pair gets ids 1 and 2:
        // each datagram has its own id.
        QCOMPARE(Kv::get32(two[0]->bytes()), 1u);
        QCOMPARE(Kv::get32(two[1]->bytes()), 2u);
        // Offset 12 holds the first symbol index. As indices[i] equals i, 634 shows that the
        // second request continues without a gap or a repeat.
        QCOMPARE(Kv::get16(two[1]->bytes() + 12), uint16_t(634));

        const QByteArray original = bytesOf(two[0]);
        // A resend clears the flag byte and puts the starting position in the index field.
        // clearResend must restore every byte, since the same buffer is used again afterwards.
        Kv::setResend(two[0], 300);
        QCOMPARE(int(two[0]->bytes()[5]), 0);
        QCOMPARE(Kv::get16(two[0]->bytes() + 6), uint16_t(300));
        Kv::clearResend(two[0]);
        QCOMPARE(bytesOf(two[0]), original);
        Kv::incrementId(two[0]);
        QCOMPARE(Kv::get32(two[0]->bytes()), 2u);
        for (auto *r : one + two)
            Kv::releaseRequest(r);
    }

    void plainRequests()
    {
        KvPlcRequest *hello = Kv::createHelloRequest();
        KvPlcRequest *list = Kv::createSymbolListRequest();
        QCOMPARE(bytesOf(hello), hex("00000000 00 01 0000 00 00"));
        QCOMPARE(bytesOf(list), hex("00000000 01 01 0000 00 00"));
        Kv::releaseRequest(hello);
        Kv::releaseRequest(list);
    }

    void helloReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("answer");
        // Only a length of exactly 13 is accepted, 10 header bytes plus 3 version bytes; one byte
        // less or more is refused, and so is a type other than 0.
        QTest::newRow("13 bytes type 0") << hex("00000000 00 01 0000 00 00 010003") << true;
        QTest::newRow("12 bytes") << hex("00000000 00 01 0000 00 00 0100") << false;
        QTest::newRow("14 bytes") << hex("00000000 00 01 0000 00 00 01000300") << false;
        QTest::newRow("type 1") << hex("00000000 01 01 0000 00 00 010003") << false;
    }
    void helloReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, answer);
        uint8_t version[3] = {9, 9, 9};
        QCOMPARE(Kv::decodeHelloReply(u(reply), reply.size(), version), answer);
        if (answer) {
            QCOMPARE(int(version[0]), 1);
            QCOMPARE(int(version[2]), 3);
            QVERIFY(Kv::versionAccepted(version));
            QCOMPARE(Kv::encodeHelloReply(0, 1, 0, 3), reply);
        }
    }

    void versionRule()
    {
        // 2.5.0 is refused although it is greater than 1.0.3, so the rule is not a plain minimum
        // version. 0.9.9 shows that high later numbers do not make up for a low first one.
        const uint8_t ok[3] = {1, 0, 3}, low[3] = {1, 0, 2}, zero[3] = {0, 9, 9}, high[3] = {2, 5, 0};
        QVERIFY(Kv::versionAccepted(ok));
        QVERIFY(!Kv::versionAccepted(low));
        QVERIFY(!Kv::versionAccepted(zero));
        QVERIFY(!Kv::versionAccepted(high));
    }

    void symbolListWithExtraData()
    {
        // Three entries; the middle one carries m = 3 bytes of extra data.
        const QByteArray d = hex("00000000 01 01 0000 00 07 0300 0300"
                                 "0000 00 08 0100 00 41"
                                 "0100 00 10 0200 03 4243 FFFFFF"
                                 "0200 00 2D 0100 00 E9");
        Kv::SymbolListReader r(u(d), d.size());
        QVERIFY(r.valid());
        QCOMPARE(int(r.total()), 3);
        QCOMPARE(int(r.header().connection), 7);
        Kv::SymbolEntry e;
        QStringList names;
        QVector<int> codes;
        while (r.next(e)) {
            names << QString::fromLatin1(reinterpret_cast<const char *>(e.name), e.nameLength);
            codes << e.typeCode;
        }
        QVERIFY(!r.overrun());
        QCOMPARE(names, QStringList({"A", "BC", QString(QChar(0xE9))}));
        QCOMPARE(codes, QVector<int>({8, 16, 45}));

        // The PLC side builds the same bytes.
        Kv::SymbolListReplyBuilder b(0, 7, 3);
        b.add(0, 8, "A", 0);
        b.add(1, 16, "BC", 3);
        b.add(2, 45, QByteArray("\xE9"), 0);
        QByteArray built = b.finish();
        // The second entry starts at 14 + 8 = 22; its 7 fixed bytes and 2 name bytes put the extra
        // data 9 further on, at 31.
        built.replace(14 + 8 + 9, 3, hex("FFFFFF")); // extra bytes are the PLC's choice
        QCOMPARE(built, d);
    }

    void readReplyOddLengths()
    {
        // Values of L = 1 (pad 0), L = 3 (pad 1) and L = 0, positions 4..6 of a request.
        const QByteArray d = hex("00000000 03 01 0700 00 01 0300"
                                 "0A00 0100 00 7F"
                                 "0B00 0300 01 AABBCC 00"
                                 "0C00 0000 00");
        Kv::ReadReplyReader r(u(d), d.size(), 7);
        QVERIFY(r.valid());
        Kv::ReadValue v;
        QVERIFY(r.next(v));
        QCOMPARE(v.position, 4);
        QCOMPARE(int(v.bytes - u(d)), 17);
        QCOMPARE(int(v.bytes[0]), 0x7F);
        QVERIFY(r.next(v));
        QCOMPARE(v.position, 5);
        QCOMPARE(int(v.length), 3);
        QCOMPARE(int(v.bytes - u(d)), 23);
        QVERIFY(r.next(v));
        QCOMPARE(v.position, 6);
        // With length 0 the data pointer may be the end of the datagram, so it must not be
        // dereferenced.
        QCOMPARE(int(v.length), 0);
        QVERIFY(!r.next(v));
        QVERIFY(!r.overrun());
    }

    void writePacking_data()
    {
        QTest::addColumn<int>("values");
        QTest::addColumn<QVector<int>>("perDatagram");
        QTest::newRow("126") << 126 << QVector<int>({126});
        QTest::newRow("127") << 127 << QVector<int>({126, 1});
        // A 4-byte value takes 9 bytes plus 1 pad. In the first datagram 126 of them reach 12 +
        // 1260 = 1272, and another 9 bytes would end at 1281, past 1280. A continuation saves the
        // pad after its first value, which makes room for 127; 300 - 126 - 127 leaves 47.
        QTest::newRow("300") << 300 << QVector<int>({126, 127, 47});
    }
    void writePacking()
    {
        QFETCH(int, values);
        QFETCH(QVector<int>, perDatagram);
        QVector<QByteArray> storage(values);
        QVector<Kv::WriteValue> in;
        for (int i = 0; i < values; ++i) {
            storage[i] = QByteArray(4, '\0');
            Kv::put32(reinterpret_cast<unsigned char *>(storage[i].data()), uint32_t(0x01000000 + i));
            // Only a raw pointer into storage is kept, so storage is sized before the loop and
            // must stay unchanged until packWrite returns.
            in.append({uint16_t(i), u(storage[i]), 4});
        }
        const auto datagrams = Kv::packWrite(42, 9, in);
        QCOMPARE(datagrams.size(), perDatagram.size());
        int next = 0;
        for (int d = 0; d < datagrams.size(); ++d) {
            const QByteArray &dg = datagrams[d].bytes;
            const bool last = d == datagrams.size() - 1;
            QVERIFY(dg.size() <= Kv::MaxDatagram);
            Kv::Header h;
            QVector<Kv::WriteRequestValue> decoded;
            bool overrun = true;
            QVERIFY(Kv::decodeWriteRequest(u(dg), dg.size(), h, decoded, overrun));
            QVERIFY(!overrun);
            QCOMPARE(h.id, 42u);
            QCOMPARE(int(h.type), int(KV_MESSAGE_WRITE));
            QCOMPARE(int(h.connection), 9);
            // Only the last datagram carries flag 1 and the total number of values; earlier ones
            // carry 0 in both fields. All of them share id 42.
            QCOMPARE(int(h.flag), last ? 1 : 0);
            QCOMPARE(int(h.index), last ? values : 0);
            QCOMPARE(decoded.size(), perDatagram[d]);
            for (const auto &v : decoded) {
                QCOMPARE(int(v.symbolIndex), next);
                QCOMPARE(Kv::get32(v.bytes), uint32_t(0x01000000 + next));
                ++next;
            }
            // The size check protects decoded[1]: with 127 values the continuation holds just one.
            if (d > 0 && decoded.size() > 1) {
                // Continuation: the first value at 12 without pad, the second at 21.
                QCOMPARE(int(decoded[0].bytes - u(dg)) - Kv::ValueEntryHeader, 12);
                QCOMPARE(int(decoded[0].pad), 0);
                QCOMPARE(int(decoded[1].bytes - u(dg)) - Kv::ValueEntryHeader, 21);
            }
        }
        QCOMPARE(next, values);
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("symbolList");
        QTest::addColumn<int>("requestItems");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("good");
        QTest::addColumn<bool>("overrun");

        // The entries start at 14, 22 and 33 and the list is 43 bytes long. Damage aimed at the
        // last entry therefore leaves two good ones in front of it.
        Kv::SymbolListReplyBuilder lb(0, 1, 3);
        lb.add(0, 8, "A", 0);
        lb.add(1, 8, "BB", 2);
        lb.add(2, 8, "CCC", 0);
        const int lastEntry = lb.lastEntryOffset();
        const QByteArray list = lb.finish();

        // These values start at 12, 18 and 26 and the reply is 34 bytes long; only the second one
        // needs a pad byte.
        Kv::ReadReplyBuilder rb(0, 1);
        rb.add(0, hex("01"));
        rb.add(1, hex("0203"));
        rb.add(2, hex("040506"));
        const int lastValue = rb.lastValueOffset();
        const QByteArray read = rb.finish(1, 3);

        // The array is taken by value and detaches when written to, so each row damages its own
        // copy and list and read stay intact for the next rows.
        auto patch16 = [](QByteArray d, int at, int v) {
            Kv::put16(reinterpret_cast<unsigned char *>(d.data()) + at, uint16_t(v));
            return d;
        };
        auto patch8 = [](QByteArray d, int at, int v) {
            d[at] = char(v);
            return d;
        };
        QTest::newRow("truncated list") << list.left(list.size() - 2) << true << -1 << true << 2 << true;
        QTest::newRow("truncated read") << read.left(read.size() - 2) << false << 3 << true << 2 << true;
        QTest::newRow("name length past end") << patch16(list, lastEntry + 4, 300) << true << -1 << true << 2 << true;
        QTest::newRow("extra length past end") << patch8(list, lastEntry + 6, 200) << true << -1 << true << 2 << true;
        QTest::newRow("value length past end") << patch16(read, lastValue + 2, 500) << false << 3 << true << 2 << true;
        // The data of the last value is complete here, yet only two values count as good: the pad
        // must fit as well before an entry is handed out.
        QTest::newRow("pad past end") << patch8(read, lastValue + 4, 9) << false << 3 << true << 2 << true;
        QTest::newRow("list count larger than present") << patch16(list, 12, 4) << true << -1 << true << 3 << true;
        QTest::newRow("read count larger than present")
            << patch16(patch16(read, 10, 4), 6, 4) << false << 4 << true << 3 << true;
        // A count of 4 with an end position of 3 would start at position -1. Such a reply is
        // rejected as a whole, with no values and no overrun.
        QTest::newRow("c > e") << patch16(read, 10, 4) << false << 3 << false << 0 << false;
        QTest::newRow("e beyond the request") << patch16(read, 6, 9) << false << 3 << false << 0 << false;
        QTest::newRow("header only") << read.left(11) << false << 3 << false << 0 << false;
        // The decoder hands out an index >= total; the bound of storing is the caller's.
        QTest::newRow("index >= total") << patch16(list, 14, 3) << true << -1 << true << 3 << false;
    }
    void malformed()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, symbolList);
        QFETCH(int, requestItems);
        QFETCH(bool, valid);
        QFETCH(int, good);
        QFETCH(bool, overrun);
        // A copy on the heap of exactly the datagram's size lets ASan catch any read past it.
        std::unique_ptr<char[]> exact(new char[size_t(datagram.size())]);
        std::memcpy(exact.get(), datagram.constData(), size_t(datagram.size()));
        // fromRawData wraps the buffer without copying, so exact must outlive view. An ordinary
        // QByteArray keeps a zero byte after its data, which would hide a read one byte too far.
        const QByteArray view = QByteArray::fromRawData(exact.get(), datagram.size());
        const Entries e = symbolList ? readSymbolList(view) : readValues(view, requestItems);
        QCOMPARE(e.valid, valid);
        QCOMPARE(e.good, good);
        QCOMPARE(e.overrun, overrun);
        if (!symbolList && good > 0)
            QCOMPARE(e.positions.first(), 0);
    }

    void simulatorRequestDecodersAreBounded()
    {
        Kv::Header h;
        QVector<uint16_t> indices;
        bool overrun = false;
        // k = 3 announced, two indices present.
        const QByteArray read = hex("01000000 02 01 0000 00 01 0300 0100 0200");
        // A count larger than the data present is not a decoding failure: the call returns true,
        // hands out the two complete indices and reports the rest through overrun. False is kept
        // for input such as the 9 bytes below, too short for a header.
        QVERIFY(Kv::decodeReadRequest(u(read), read.size(), h, indices, overrun));
        QCOMPARE(indices.size(), 2);
        QVERIFY(overrun);
        QVERIFY(!Kv::decodeReadRequest(u(read), 9, h, indices, overrun));

        QVector<Kv::WriteRequestValue> values;
        // The second value announces 4 bytes but only 2 follow, so just the first is delivered.
        // Type 3 also marks a read reply, so the type byte alone does not tell the two messages
        // apart.
        const QByteArray write = hex("01000000 03 01 0100 00 01 0200 0000 0100 00 01 0100 0400 00 0102");
        QVERIFY(Kv::decodeWriteRequest(u(write), write.size(), h, values, overrun));
        QCOMPARE(values.size(), 1);
        QVERIFY(overrun);
    }

    void writeReply()
    {
        const QByteArray reply = Kv::encodeWriteReply(5, 2, Kv::StatusRefused, 0x0102);
        // The reply is the bare 10-byte header. 0x0102 is stored as 02 01, so swapped bytes would
        // show, and one byte less is refused.
        QCOMPARE(reply, hex("05000000 04 01 0201 05 02"));
        Kv::Header h;
        QVERIFY(Kv::decodeWriteReply(u(reply), reply.size(), h));
        QCOMPARE(int(h.status), 5);
        QCOMPARE(int(h.index), 0x0102);
        QVERIFY(!Kv::decodeWriteReply(u(reply), 9, h));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without it the meta-object code would be missing at link time.
PANEL_TEST_MAIN(TestKvProtocol)
#include "tst_kvprotocol.moc"
