/*
 * Pins down the return codes of the PLC client where no server answers. Each function that needs a
 * client builds its own, unconnected one, so the functions share no client and do not build on
 * each other. The type mapping is a free function and is tested from a table of rows.
 */
#include "hmi/PlcApi/opcuaclient.h"
#include "hmi/PlcApi/plcclient.h"

#include "testing/support/testsupport.h"

#include <cstring>
#include <memory>

// The OPC UA PLC client without a server: fixed answers, argument and state checks,
// unknown list handles and the type mapping.
class TestOpcUaPlcClient : public QObject
{
    Q_OBJECT

private slots:
    void factoryMakesTheOpcUaClient()
    {
        std::unique_ptr<PlcClient> client(PlcClient::CreateClient(KV_CLIENT_OPCUA));
        QVERIFY(dynamic_cast<OpcUaClient *>(client.get()));
        std::unique_ptr<PlcClient> udp(PlcClient::CreateClient(KV_CLIENT_UDP));
        QVERIFY(!dynamic_cast<OpcUaClient *>(udp.get()));
    }

    void version()
    {
        OpcUaClient client;
        char buffer[100];
        // Filled with 'x' so that the text compares equal only if GetVersion writes the
        // terminating zero itself.
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(client.GetVersion(buffer, 100), 0x01000001);
        QCOMPARE(QByteArray(buffer), QByteArray("V1.0.0.1"));
        QCOMPARE(client.GetVersion(nullptr, 100), 0x01000001);
        // Two bytes larger than the size passed below: the last two must keep their 'x', which
        // shows that nothing is written past the given length.
        char small[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
        QCOMPARE(client.GetVersion(small, 4), 0x01000001);
        QCOMPARE(QByteArray(small, 6), QByteArray("V1.0xx")); // strncpy: no terminator
    }

    void fixedAnswers()
    {
        OpcUaClient client;
        QCOMPARE(client.GetLastError(), -1);
        QCOMPARE(client.GetTimeout(), 1000ul);
        QCOMPARE(client.SetTimeout(5), -1);
        QCOMPARE(client.ScanNetwork(nullptr, nullptr), 11);
        char path[] = "plcapi.ini";
        QCOMPARE(client.SetConfig(path), -1);
        QCOMPARE(client.SetLogFileCapacity(500000, 5), 0);
        QCOMPARE(client.GetLogging(), 0);
        QCOMPARE(client.GetStateChangedCallback(), nullptr);
    }

    void logFileSwitches()
    {
        OpcUaClient client;
        const QByteArray path = TestSupport::sandboxPath(QStringLiteral("/home/quelto/opc.log")).toLocal8Bit();
        QByteArray p = path;
        // While logging is off, SetLogFile answers 23 for a path and for null alike.
        QCOMPARE(client.SetLogFile(p.data()), 23);
        QCOMPARE(client.SetLogFile(nullptr), 23);
        // SetLogging returns the value passed in, while GetLogging then reports 255. With logging
        // on, null and a path in a directory that does not exist both give -1.
        QCOMPARE(client.SetLogging(1, 15), 1);
        QCOMPARE(client.GetLogging(), 255);
        QCOMPARE(client.SetLogFile(nullptr), -1);
        QCOMPARE(client.SetLogFile(p.data()), 0);
        QByteArray missing = TestSupport::sandboxPath(QStringLiteral("/home/quelto/no/such/dir/x.log")).toLocal8Bit();
        QCOMPARE(client.SetLogFile(missing.data()), -1);
    }

    void beforeConnect()
    {
        OpcUaClient client;
        QCOMPARE(client.GetState(), 0);
        unsigned long n = 0;
        PlcSymbolDesc *descs = nullptr;
        // Arguments are checked before the state: a null output pointer gives 9, the same call
        // with a proper pointer gives 1 for not connected. The write with a count of 0 below
        // follows the same rule.
        QCOMPARE(client.GetAllItems(nullptr, &n), 9);
        QCOMPARE(client.GetAllItems(&descs, &n), 1);
        char name[] = "Application.GV_Visu.Int32";
        char *names[] = {name};
        PlcSymbolDesc desc;
        QCOMPARE(client.GetItem(name, &desc), 1);
        qint32 value = 1;
        unsigned char *values[] = {reinterpret_cast<unsigned char *>(&value)};
        QCOMPARE(client.SyncWriteVarsToPlc(names, 1, values), 1);
        QCOMPARE(client.SyncWriteVarsToPlc(names, 0, values), 9);
        PlcVarValue **read = nullptr;
        unsigned long count = 0;
        QCOMPARE(client.SyncReadVarsFromPlc(names, 1, &read, &count), nullptr);
        QCOMPARE(client.CycDefineVarList(names, 1, 300, nullptr, nullptr), nullptr);
        QCOMPARE(client.Connect(nullptr, name), -1);
        QCOMPARE(client.Connect(nullptr, name, 11740), -1);
        QCOMPARE(client.Disconnect(), 0);
        QCOMPARE(client.GetState(), 0);
    }

    void unknownListHandlesAreNeverUsed()
    {
        OpcUaClient client;
        int notAList = 0;
        // Points to a plain int on the stack. The client has to tell from the pointer alone that
        // it is no list, since reading through it as one would touch unrelated memory.
        void *bogus = &notAList;
        PlcVarValue **values = nullptr;
        unsigned long *indices = nullptr;
        unsigned long count = 0;
        QCOMPARE(client.CycDeleteVarList(nullptr), 0);
        QCOMPARE(client.CycDeleteVarList(bogus), 3);
        QCOMPARE(client.CycReadVars(bogus, &values, &count), 3);
        QCOMPARE(client.CycReadChangedVars(nullptr, &values, &indices, &count), 3);
        QCOMPARE(client.CycSetUpdateRate(bogus, 100), 3);
        // The rate is the return value, so the largest 32-bit number stands for the error.
        QCOMPARE(client.CycGetUpdateRate(bogus), 0xFFFFFFFFul);
        QCOMPARE(client.CycEnterVarAccess(bogus), 0);
        client.CycLeaveVarAccess(bogus);
        QCOMPARE(client.SyncReadVarsFromPlcReleaseValues(nullptr), 9);
    }

    // Each row gives the two inputs and the expected result. A symbolIndex of -1 marks a type
    // without a mapping, which must come out as not writable.
    void typeMapping_data()
    {
        QTest::addColumn<quint32>("typeDefinition");
        QTest::addColumn<quint32>("dataType");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<unsigned>("size");
        QTest::addColumn<int>("symbolIndex");
        // For a built-in type the symbol index is the type number less one: Int32 is 6 and gets 5.
        QTest::newRow("Int32") << 6u << 0u << int(PLC_TYPE_DINT) << 4u << 5;
        QTest::newRow("String") << 12u << 0u << int(PLC_TYPE_STRING) << 8u << 11;
        // Size does not follow from the type index: Guid shares BOOL with Boolean but takes 16
        // bytes instead of 1.
        QTest::newRow("Guid") << 14u << 0u << int(PLC_TYPE_BOOL) << 16u << 13;
        QTest::newRow("Boolean") << 1u << 0u << int(PLC_TYPE_BOOL) << 1u << 0;
        QTest::newRow("Int16") << 4u << 0u << int(PLC_TYPE_INT) << 2u << 3;
        QTest::newRow("UInt64") << 9u << 0u << int(PLC_TYPE_ULINT) << 8u << 8;
        QTest::newRow("DateTime") << 13u << 0u << int(PLC_TYPE_DT) << 8u << 12;
        QTest::newRow("ByteString") << 15u << 0u << int(PLC_TYPE_STRING) << 8u << 14;
        QTest::newRow("property 68") << 68u << 0u << int(PLC_TYPE_DWORD) << 4u << 6;
        // Definition 63 names no concrete type, so the DataType decides: 11 gives index 10,
        // whereas 21 and 0 have no mapping.
        QTest::newRow("63 with DataType Double") << 63u << 11u << int(PLC_TYPE_LREAL) << 8u << 10;
        QTest::newRow("63 with DataType LocalizedText") << 63u << 21u << int(PLC_TYPE_MAX) << 0u << -1;
        QTest::newRow("63 without DataType") << 63u << 0u << int(PLC_TYPE_MAX) << 0u << -1;
        // The DataType 11 is ignored here because definition 6 already settles the type.
        QTest::newRow("type definition wins") << 6u << 11u << int(PLC_TYPE_DINT) << 4u << 5;
    }
    void typeMapping()
    {
        QFETCH(quint32, typeDefinition);
        QFETCH(quint32, dataType);
        QFETCH(int, typeIndex);
        QFETCH(unsigned, size);
        QFETCH(int, symbolIndex);
        const OpcUaTypeMapping m = opcUaTypeMapping(typeDefinition, dataType);
        QCOMPARE(m.typeIndex, typeIndex);
        QCOMPARE(m.size, size);
        QCOMPARE(m.writable, symbolIndex >= 0);
        if (symbolIndex >= 0)
            QCOMPARE(int(m.symbolIndex), symbolIndex);
    }
};

PANEL_TEST_MAIN(TestOpcUaPlcClient)
#include "tst_opcuaplcclient.moc"
