/*
 * Checks the binary encoding in both directions against bytes written out by hand, and the
 * response decoding against bodies composed with the Encoder. Several tests put an extra byte
 * behind the encoded value; reading it back shows that the decoder consumed neither too much nor
 * too little. For a service response openResponse has to come first, since it leaves the decoder
 * at the first field that decodeReadFields or decodeBrowseFields reads. The two response fixtures
 * serve both the test of whole bodies and the one that cuts them at each length.
 */
#include "hmi/PlcApi/OpcUa/opcuabinary.h"
#include "hmi/PlcApi/OpcUa/opcuaservices.h"

#include "testing/support/testsupport.h"

#include <cstring>

using namespace OpcUa;

namespace {

// The spaces only group the fields of a fixture. QByteArray::fromHex skips characters that are not
// hex digits, so a typing error shortens the result instead of being reported.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray encodeNode(const NodeId &id)
{
    QByteArray b;
    Encoder(&b).nodeId(id);
    return b;
}

// Bytes of v as they lie in memory, the form in which Variant::data keeps numbers, Booleans and
// DateTime values. T has to be a plain value type.
template<typename T> QByteArray image(T v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), int(sizeof v));
}

// A response header with the given type id and service result, as a server sends it.
QByteArray responseHeader(quint32 typeId, StatusCode result = Status::Good)
{
    // The body ends where the service's own fields begin, so the fixtures append theirs through a
    // second Encoder on the same buffer.
    QByteArray b;
    Encoder e(&b);
    e.nodeId(NodeId::numericId(0, typeId));
    e.dateTime(dateTimeNow());
    e.uint32(7);
    e.statusCode(result);
    e.byte(0); // diagnostics
    e.int32(-1); // string table
    e.nullExtensionObject();
    return b;
}

// The three results differ in their mask: a value alone, a value with a status, and a status
// without a value.
QByteArray readResponseFixture()
{
    QByteArray b = responseHeader(TypeId::ReadResponse);
    Encoder e(&b);
    e.int32(3);
    DataValue a;
    a.hasValue = true;
    a.value = Variant::fromInt32(42);
    e.dataValue(a);
    DataValue s;
    s.hasValue = true;
    s.value = Variant::fromString("hello");
    s.hasStatus = true;
    s.status = Status::Good;
    e.dataValue(s);
    DataValue bad;
    bad.hasStatus = true;
    bad.status = Status::BadNotReadable;
    e.dataValue(bad);
    // The list is empty, but its count is still part of the body: truncatedResponsesFailCleanly
    // relies on the longest prefixes failing because these four bytes are incomplete.
    e.int32(0); // diagnostic infos
    return b;
}

// One result with two equal references. The fields have no tags and are read by position, so the
// order of the calls in the loop is part of the format.
QByteArray browseResponseFixture()
{
    QByteArray b = responseHeader(TypeId::BrowseResponse);
    Encoder e(&b);
    e.int32(1);
    e.statusCode(Status::Good);
    e.nullString(); // continuation point
    e.int32(2);
    for (int i = 0; i < 2; ++i) {
        e.nodeId(NodeId::numericId(0, 47));
        e.boolean(true);
        ExpandedNodeId target;
        target.nodeId = NodeId::stringId(4, "|var|Raspberry Pi.Application.GV_Visu.Int32");
        e.expandedNodeId(target);
        e.qualifiedName(QualifiedName {4, "Int32"});
        e.localizedText(LocalizedText {QByteArray(), "Int32"});
        e.int32(NodeClassVariable);
        ExpandedNodeId type;
        type.nodeId = NodeId::numericId(0, 63);
        e.expandedNodeId(type);
    }
    e.int32(0);
    return b;
}

} // namespace

class TestOpcUaCodec : public QObject
{
    Q_OBJECT

private slots:
    // The encoder has to pick the shortest form that fits. Id 13 in namespace 0 takes two bytes,
    // 1025 (0x0401) in namespace 1 takes four. 70000 is over 65535 and namespace 300 over 255, so
    // both need the full form, although the second id is just 5.
    void nodeIdEncoding_data()
    {
        QTest::addColumn<int>("ns");
        QTest::addColumn<bool>("isString");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("i=13 two-byte") << 0 << false << QByteArray("13") << hex("00 0D");
        QTest::newRow("ns=1;i=1025 four-byte") << 1 << false << QByteArray("1025") << hex("01 01 01 04");
        QTest::newRow("ns=4;i=70000 numeric") << 4 << false << QByteArray("70000") << hex("02 04 00 70 11 01 00");
        QTest::newRow("ns=300;i=5 numeric") << 300 << false << QByteArray("5") << hex("02 2C 01 05 00 00 00");
        QTest::newRow("ns=4;s=ab string") << 4 << true << QByteArray("ab") << hex("03 04 00 02 00 00 00 61 62");
    }
    void nodeIdEncoding()
    {
        QFETCH(int, ns);
        QFETCH(bool, isString);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, wire);
        const NodeId id =
            isString ? NodeId::stringId(quint16(ns), value) : NodeId::numericId(quint16(ns), value.toUInt());
        QCOMPARE(encodeNode(id).toHex(' '), wire.toHex(' '));
        Decoder d(wire);
        QCOMPARE(d.nodeId(), id);
        QVERIFY(d.ok());
        QCOMPARE(d.remaining(), 0);
    }

    void nodeIdGuidAndOpaqueDecode()
    {
        // The Guid form has no length: its 16 bytes follow the namespace directly and are kept in
        // wire order. The opaque form puts a four-byte length, 3 here, before its bytes.
        const QByteArray guid = hex("91 2B 96 72 75 FA E6 4A 8D 28 B4 04 DC 7D AF 63");
        const QByteArray gBytes = hex("04 02 00") + guid;
        Decoder g(gBytes);
        const NodeId gid = g.nodeId();
        QVERIFY(g.ok());
        QCOMPARE(gid.kind, NodeId::Kind::Guid);
        QCOMPARE(gid.namespaceIndex, quint16(2));
        QCOMPARE(gid.bytes, guid);

        const QByteArray oBytes = hex("05 03 00 03 00 00 00 AA BB CC");
        Decoder o(oBytes);
        const NodeId oid = o.nodeId();
        QVERIFY(o.ok());
        QCOMPARE(oid.kind, NodeId::Kind::Opaque);
        QCOMPARE(oid.namespaceIndex, quint16(3));
        QCOMPARE(oid.bytes, hex("AA BB CC"));

        // The flag bits of the expanded form are not allowed in a plain NodeId.
        const QByteArray flaggedBytes = hex("80 05");
        // Ignoring the 0x80 bit would turn these bytes into the valid id 5, so nodeId has to fail
        // instead.
        Decoder flagged(flaggedBytes);
        flagged.nodeId();
        QVERIFY(!flagged.ok());
    }

    void expandedNodeIdFlags()
    {
        // 0x80 | four-byte, namespace URI "u", then 0x40 server index 9.
        const QByteArray dBytes = hex("C1 02 10 00 01 00 00 00 75 09 00 00 00 FF");
        // C1 is 0x80 | 0x40 | 0x01. The four-byte form gives namespace 2 and id 16; the URI
        // follows with its length and one character, then the server index. FF is no part of the
        // value and must be the next byte read.
        Decoder d(dBytes);
        const ExpandedNodeId e = d.expandedNodeId();
        QVERIFY(d.ok());
        QCOMPARE(e.nodeId, NodeId::numericId(2, 16));
        QVERIFY(e.hasNamespaceUri);
        QCOMPARE(e.namespaceUri, QByteArray("u"));
        QVERIFY(e.hasServerIndex);
        QCOMPARE(e.serverIndex, quint32(9));
        QCOMPARE(d.byte(), quint8(0xFF));

        QByteArray round;
        Encoder(&round).expandedNodeId(e);
        QCOMPARE(round.toHex(' '), hex("C1 02 10 00 01 00 00 00 75 09 00 00 00").toHex(' '));
    }

    void nullAndEmptyStrings()
    {
        QByteArray b;
        Encoder e(&b);
        // A null string is written as length -1, an empty one as length 0.
        e.string(QByteArray());
        e.string(QByteArray(""));
        QCOMPARE(b.toHex(' '), hex("FF FF FF FF 00 00 00 00").toHex(' '));
        Decoder d(b);
        const QByteArray null = d.string();
        const QByteArray empty = d.string();
        QVERIFY(d.ok());
        QVERIFY(null.isNull());
        QVERIFY(!empty.isNull());
        QVERIFY(empty.isEmpty());
    }

    // The wire form starts with the type id. Numbers follow with their lowest byte first, so
    // UInt16 0x1234 becomes 34 12; String and ByteString have a four-byte length before their
    // bytes, Guid has none.
    void variantScalarsRoundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("Boolean") << 1 << image<quint8>(1) << hex("01 01");
        QTest::newRow("SByte") << 2 << image<qint8>(-5) << hex("02 FB");
        QTest::newRow("Byte") << 3 << image<quint8>(200) << hex("03 C8");
        QTest::newRow("Int16") << 4 << image<qint16>(-2) << hex("04 FE FF");
        QTest::newRow("UInt16") << 5 << image<quint16>(0x1234) << hex("05 34 12");
        QTest::newRow("Int32") << 6 << image<qint32>(42) << hex("06 2A 00 00 00");
        QTest::newRow("UInt32") << 7 << image<quint32>(0xA1B2C3D4) << hex("07 D4 C3 B2 A1");
        QTest::newRow("Int64") << 8 << image<qint64>(-1) << hex("08 FF FF FF FF FF FF FF FF");
        QTest::newRow("UInt64") << 9 << image<quint64>(0x0102030405060708ULL) << hex("09 08 07 06 05 04 03 02 01");
        QTest::newRow("Float") << 10 << image<float>(1.5f) << hex("0A 00 00 C0 3F");
        QTest::newRow("Double") << 11 << image<double>(2.25) << hex("0B 00 00 00 00 00 00 02 40");
        QTest::newRow("String") << 12 << QByteArray("hi") << hex("0C 02 00 00 00 68 69");
        QTest::newRow("String empty") << 12 << QByteArray("") << hex("0C 00 00 00 00");
        QTest::newRow("String null") << 12 << QByteArray() << hex("0C FF FF FF FF");
        QTest::newRow("DateTime") << 13 << image<qint64>(0x01D0000000000000LL) << hex("0D 00 00 00 00 00 00 D0 01");
        QTest::newRow("Guid") << 14 << hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF")
                              << hex("0E 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
        QTest::newRow("ByteString") << 15 << hex("00 FF") << hex("0F 02 00 00 00 00 FF");
    }
    void variantScalarsRoundTrip()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, wire);
        const QByteArray dBytes = wire + hex("EE");
        Decoder d(dBytes);
        const Variant v = d.variant();
        QVERIFY(d.ok());
        QCOMPARE(int(v.type), type);
        QVERIFY(v.usable);
        QVERIFY(!v.isArray);
        QCOMPARE(v.data, data);
        // QByteArray compares null and empty as equal, so this check is what tells the rows String
        // empty and String null apart after decoding.
        QCOMPARE(v.data.isNull(), data.isNull());
        QCOMPARE(d.byte(), quint8(0xEE));

        QByteArray back;
        Encoder(&back).variant(v);
        QCOMPARE(back.toHex(' '), wire.toHex(' '));
    }

    void variantArrays()
    {
        // 0x86 is the array bit 0x80 plus type id 6. The element count follows, then the bare
        // values without a type byte of their own.
        Variant ints;
        ints.type = BuiltInType::Int32;
        ints.isArray = true;
        ints.int32s = {1, -2, 3};
        QByteArray b;
        Encoder(&b).variant(ints);
        QCOMPARE(b.toHex(' '), hex("86 03 00 00 00 01 00 00 00 FE FF FF FF 03 00 00 00").toHex(' '));
        Decoder di(b);
        const Variant back = di.variant();
        QVERIFY(di.ok());
        QVERIFY(back.isArray);
        QCOMPARE(back.int32s, ints.int32s);

        Variant strings;
        strings.type = BuiltInType::String;
        strings.isArray = true;
        strings.strings = {QByteArray("http://opcfoundation.org/UA/"), QByteArray(), QByteArray("")};
        QByteArray s;
        Encoder(&s).variant(strings);
        Decoder ds(s);
        const Variant sback = ds.variant();
        QVERIFY(ds.ok());
        QCOMPARE(sback.strings.size(), 3);
        QCOMPARE(sback.strings.at(0), strings.strings.at(0));
        QVERIFY(sback.strings.at(1).isNull());
        QVERIFY(!sback.strings.at(2).isNull());
    }

    // Values the client does not keep still have to be read to their end, or the fields behind
    // them would be decoded from the wrong place. CB in the Double row is 0x80 for an array, 0x40
    // for dimensions and 0x0B for Double.
    void unusableValuesKeepTheReaderInStep_data()
    {
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("LocalizedText") << hex("15 03 02 00 00 00 65 6E 04 00 00 00 74 65 78 74");
        // Two ExtensionObjects: one with a 3-byte binary body, one without body.
        QTest::newRow("ExtensionObject array") << hex("96 02 00 00 00  01 00 41 01 01 03 00 00 00 AA BB CC  00 00 00");
        QTest::newRow("DataValue in Variant") << hex("17 03 06 05 00 00 00 00 00 00 00");
        QTest::newRow("Double array with dimensions")
            << hex("CB 01 00 00 00 00 00 00 00 00 00 F0 3F 01 00 00 00 01 00 00 00");
        QTest::newRow("QualifiedName") << hex("14 01 00 01 00 00 00 78");
    }
    void unusableValuesKeepTheReaderInStep()
    {
        QFETCH(QByteArray, wire);
        const QByteArray dBytes = wire + hex("5A");
        Decoder d(dBytes);
        const Variant v = d.variant();
        QVERIFY(d.ok());
        QVERIFY(!v.usable);
        QCOMPARE(d.byte(), quint8(0x5A));
    }

    // The first byte says which fields follow: 01 a value, 02 a status, 3F all six. Absent fields
    // take no bytes, so a misread bit shifts everything behind it.
    void dataValueMasks()
    {
        {
            const QByteArray dBytes = hex("01 06 2A 00 00 00");
            Decoder d(dBytes);
            const DataValue v = d.dataValue();
            QVERIFY(d.ok() && v.hasValue && !v.hasStatus);
            QCOMPARE(v.value.toInt32(), 42);
        }
        {
            const QByteArray dBytes = hex("02 00 00 3A 80");
            Decoder d(dBytes);
            const DataValue v = d.dataValue();
            QVERIFY(d.ok() && !v.hasValue && v.hasStatus);
            QCOMPARE(v.status, Status::BadNotReadable);
        }
        {
            // value, status, source time, source picoseconds, server time, server picoseconds
            const QByteArray dBytes = hex("3F 06 07 00 00 00  00 00 40 00  01 00 00 00 00 00 00 00  02 00"
                                          "  03 00 00 00 00 00 00 00  04 00 AB");
            Decoder d(dBytes);
            const DataValue v = d.dataValue();
            QVERIFY(d.ok());
            QCOMPARE(v.value.toInt32(), 7);
            // This code differs from Status::Good, yet its two top bits are clear, so isGood
            // accepts it. The whole code has to be kept, not just its severity.
            QCOMPARE(v.status, quint32(0x00400000));
            QCOMPARE(v.sourceTimestamp, qint64(1));
            QCOMPARE(v.sourcePicoseconds, quint16(2));
            QCOMPARE(v.serverTimestamp, qint64(3));
            QCOMPARE(v.serverPicoseconds, quint16(4));
            QCOMPARE(d.byte(), quint8(0xAB));

            QByteArray back;
            Encoder(&back).dataValue(v);
            QCOMPARE(back.toHex(' '),
                     hex("3F 06 07 00 00 00  00 00 40 00  01 00 00 00 00 00 00 00  02 00"
                         "  03 00 00 00 00 00 00 00  04 00")
                         .toHex(' '));
        }
    }

    void nestedDiagnosticInfoIsSkipped()
    {
        // Every field, then an inner one with additional info and an inner status.
        const QByteArray dBytes = hex("7F 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 01 00 00 00 61 05 00 00 00"
                                      "  30 01 00 00 00 62 06 00 00 00  77");
        // The outer info takes 26 bytes and the inner one 10. The inner mask 30 lacks the 0x40 bit
        // for a further info, which ends the recursion, and 77 is next.
        Decoder d(dBytes);
        d.skipDiagnosticInfo();
        QVERIFY(d.ok());
        QCOMPARE(d.byte(), quint8(0x77));
    }

    // A ServiceFault is accepted in place of the expected response: its status is passed on and
    // the input counts as well formed. Another type id is malformed even with a Good result,
    // because the fields behind it belong to a different message.
    void serviceFaultGivesItsStatus()
    {
        const QByteArray dBytes = responseHeader(TypeId::ServiceFault, Status::BadTimeout);
        Decoder d(dBytes);
        ResponseHeader h;
        const ResponseStatus r = openResponse(d, TypeId::ReadResponse, &h);
        QVERIFY(!r.malformed);
        QCOMPARE(r.status, Status::BadTimeout);

        const QByteArray wrongBytes = responseHeader(TypeId::WriteResponse);
        Decoder wrong(wrongBytes);
        QVERIFY(openResponse(wrong, TypeId::ReadResponse, &h).malformed);
    }

    void responseFixturesDecode()
    {
        const QByteArray rBytes = readResponseFixture();
        Decoder r(rBytes);
        ResponseHeader h;
        QCOMPARE(openResponse(r, TypeId::ReadResponse, &h).status, Status::Good);
        ReadResponse read;
        QVERIFY(decodeReadFields(r, &read));
        QCOMPARE(read.results.size(), 3);
        QCOMPARE(read.results.at(0).value.toInt32(), 42);
        QCOMPARE(read.results.at(1).value.data, QByteArray("hello"));
        QCOMPARE(read.results.at(2).status, Status::BadNotReadable);

        const QByteArray bBytes = browseResponseFixture();
        Decoder b(bBytes);
        QCOMPARE(openResponse(b, TypeId::BrowseResponse, &h).status, Status::Good);
        BrowseResponse browse;
        QVERIFY(decodeBrowseFields(b, &browse));
        QCOMPARE(browse.results.size(), 1);
        QCOMPARE(browse.results.at(0).references.size(), 2);
        QCOMPARE(browse.results.at(0).references.at(0).typeDefinition.nodeId, NodeId::numericId(0, 63));
    }

    // Every prefix of a valid response is undecodable: it must fail, never overrun.
    void truncatedResponsesFailCleanly()
    {
        const QByteArray readFull = readResponseFixture();
        // n stops one short of the full size, since the whole body does decode. The field decoder
        // runs only after a header that opened with Good; a failure in either step counts.
        for (int n = 0; n < readFull.size(); ++n) {
            const QByteArray cut = readFull.left(n);
            Decoder d(cut.constData(), cut.size());
            ResponseHeader h;
            ReadResponse r;
            const bool decoded =
                openResponse(d, TypeId::ReadResponse, &h).status == Status::Good && decodeReadFields(d, &r);
            QVERIFY2(!decoded, qPrintable(QStringLiteral("read prefix %1").arg(n)));
        }
        const QByteArray browseFull = browseResponseFixture();
        for (int n = 0; n < browseFull.size(); ++n) {
            const QByteArray cut = browseFull.left(n);
            Decoder d(cut.constData(), cut.size());
            ResponseHeader h;
            BrowseResponse r;
            const bool decoded =
                openResponse(d, TypeId::BrowseResponse, &h).status == Status::Good && decodeBrowseFields(d, &r);
            QVERIFY2(!decoded, qPrintable(QStringLiteral("browse prefix %1").arg(n)));
        }
    }

    void hostileLengthsFailWithoutAllocation()
    {
        // The length claims 2147483647 bytes while ten follow. string gives a null array, which
        // alone could also be a genuine null string, so ok has to be checked too.
        const QByteArray sBytes = hex("FF FF FF 7F") + QByteArray(10, 'x');
        Decoder s(sBytes);
        QVERIFY(s.string().isNull());
        QVERIFY(!s.ok());

        const QByteArray aBytes = hex("00 CA 9A 3B") + QByteArray(10, '\0'); // 10^9 elements
        Decoder a(aBytes);
        // A count the remaining input cannot hold comes back as 0, so a loop over it would not
        // run; ok tells this apart from an empty array.
        QCOMPARE(a.arrayCount(1), 0);
        QVERIFY(!a.ok());

        const QByteArray vBytes = hex("86 00 CA 9A 3B 00 00");
        Decoder v(vBytes);
        QVERIFY(!v.variant().usable);
        QVERIFY(!v.ok());

        // This is length -2. Of the negative lengths only -1 stands for a null string.
        const QByteArray negBytes = hex("FE FF FF FF");
        Decoder neg(negBytes);
        neg.string();
        QVERIFY(!neg.ok());

        // Each 0x40 byte says that just an inner info follows, and the closing 0 is an info
        // without fields. The input is therefore complete and can fail only by its depth, hence
        // the check for BadEncodingLimitsExceeded.
        QByteArray deep(100, char(0x40));
        deep.append(char(0));
        Decoder diag(deep);
        diag.skipDiagnosticInfo();
        QVERIFY(!diag.ok());
        QCOMPARE(diag.status(), Status::BadEncodingLimitsExceeded);

        // Variants nested in DataValues nest too deep as well.
        QByteArray nested;
        // Each pair is a DataValue with a value (01) that is a Variant holding another DataValue
        // (17), twenty levels in all. The final 00 is a DataValue without fields, so here too
        // nothing is cut off.
        for (int i = 0; i < 20; ++i)
            nested.append(hex("01 17"));
        nested.append(hex("00"));
        Decoder dv(nested);
        dv.dataValue();
        QVERIFY(!dv.ok());
    }

    // The type number is the id less one. The size is that in the panel's records, so String and
    // ByteString have 8 whatever their content. Ids 0 and 16 lie just outside the described range
    // of 1 to 15; like 63 they give -1 and size 0.
    void builtInTypeTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("size");
        QTest::newRow("Boolean") << 1 << 0 << 1;
        QTest::newRow("Int16") << 4 << 3 << 2;
        QTest::newRow("Int32") << 6 << 5 << 4;
        QTest::newRow("Float") << 10 << 9 << 4;
        QTest::newRow("Double") << 11 << 10 << 8;
        QTest::newRow("String") << 12 << 11 << 8;
        QTest::newRow("DateTime") << 13 << 12 << 8;
        QTest::newRow("Guid") << 14 << 13 << 16;
        QTest::newRow("ByteString") << 15 << 14 << 8;
        QTest::newRow("none 0") << 0 << -1 << 0;
        QTest::newRow("none 16") << 16 << -1 << 0;
        QTest::newRow("none 63") << 63 << -1 << 0;
    }
    void builtInTypeTable()
    {
        QFETCH(int, id);
        QFETCH(int, number);
        QFETCH(int, size);
        const TypeInfo t = builtInTypeInfo(quint32(id));
        QCOMPARE(t.typeNumber, number);
        QCOMPARE(int(t.size), size);
    }
};

PANEL_TEST_MAIN(TestOpcUaCodec)
#include "tst_opcua_codec.moc"
