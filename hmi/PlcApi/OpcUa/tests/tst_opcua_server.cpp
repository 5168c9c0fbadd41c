/*
 * Runs an OPC UA client against a live test server on the loopback address and checks endpoint
 * queries, browsing, reading, writing and the loss of the server. One Client is shared:
 * initTestCase creates it, connectAndReadNamespaceArray connects it, and the functions after that
 * use the open connection. Qt Test calls the slots in the order of their declaration, so that
 * order is part of the test. The last function kills the server, checks the failure paths and
 * starts it again for the reconnect.
 */
#include "hmi/PlcApi/OpcUa/uaclient.h"
#include "tools/opcua-test-server/opcuatestserver.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>

using namespace OpcUa;

namespace {

const QString kUrl = QStringLiteral("opc.tcp://127.0.0.1:4840");
const QByteArray kGv = "|var|Raspberry Pi.Application.GV_Visu";

// Names below the GV_Visu node become string ids in namespace 4: gv("Int32") gives "|var|Raspberry
// Pi.Application.GV_Visu.Int32".
NodeId gv(const QByteArray &name)
{
    return NodeId::stringId(4, kGv + "." + name);
}

ReadValueId value(const NodeId &id, quint32 attribute = AttributeValue)
{
    return ReadValueId {id, attribute};
}

} // namespace

class TestOpcUaServer : public QObject
{
    Q_OBJECT

    OpcUaTestServer m_server;
    std::unique_ptr<Client> m_client;

private slots:
    void initTestCase()
    {
        QString error;
        // A failure here makes Qt Test skip the test functions, so none of them runs without a
        // server.
        QVERIFY2(m_server.start(&error), qPrintable(error));
        m_client = std::make_unique<Client>();
    }

    void cleanup() { m_server.printOutputIfFailed(); }

    void cleanupTestCase()
    {
        m_client.reset();
        m_server.stop();
    }

    void endpointsOfADisconnectedClient()
    {
        // A local client that never calls connect: the endpoint query has to work without a
        // session and must leave the state at Disconnected.
        Client client;
        QList<EndpointDescription> endpoints;
        QCOMPARE(client.getEndpoints(kUrl, &endpoints), Status::Good);
        QCOMPARE(client.state(), ClientState::Disconnected);
        bool found = false;
        for (const EndpointDescription &ep : endpoints) {
            // In OPC UA, security mode 1 is None and user token type 0 is Anonymous. One endpoint
            // that offers both is enough, as found keeps its first true.
            if (ep.securityMode == 1 && ep.securityPolicyUri == kSecurityPolicyNone) {
                for (const UserTokenPolicy &p : ep.userIdentityTokens)
                    found = found || (p.tokenType == 0 && p.policyId == "anonymous");
            }
        }
        QVERIFY(found);
    }

    void connectAndReadNamespaceArray()
    {
        QCOMPARE(m_client->connect(kUrl), Status::Good);
        QCOMPARE(m_client->state(), ClientState::Connected);

        // The endpoint query also works over the client's own channel.
        QList<EndpointDescription> endpoints;
        QCOMPARE(m_client->getEndpoints(kUrl, &endpoints), Status::Good);
        QVERIFY(!endpoints.isEmpty());

        ReadRequest request;
        // Node 2255 of namespace 0 is the server's NamespaceArray; the position of an entry is the
        // namespace index used in node ids.
        request.nodesToRead << value(NodeId::numericId(0, 2255));
        ReadResponse response;
        QCOMPARE(m_client->read(request, &response), Status::Good);
        QCOMPARE(response.results.size(), 1);
        const Variant &ns = response.results.first().value;
        QVERIFY(ns.isArray);
        // Checked before at(4), which needs five entries. Index 4 is the namespace that gv() puts
        // into its ids.
        QVERIFY(ns.strings.size() >= 5);
        QCOMPARE(ns.strings.at(4), QByteArray("urn:panel-test:plc-application"));
    }

    void browseGvVisuInOneResponse()
    {
        BrowseRequest request;
        BrowseDescription d;
        d.nodeId = NodeId::stringId(4, kGv);
        request.nodesToBrowse << d;
        BrowseResponse response;
        QCOMPARE(m_client->browse(request, &response), Status::Good);
        QCOMPARE(response.results.size(), 1);
        const BrowseResult &r = response.results.first();
        QCOMPARE(r.status, Status::Good);
        // An empty continuation point means the server holds back no further references, so one
        // request has to deliver the more than 700 expected here.
        QVERIFY(r.continuationPoint.isEmpty());
        QVERIFY2(r.references.size() > 700, qPrintable(QString::number(r.references.size())));

        QHash<QByteArray, ReferenceDescription> byName;
        bool otherNamespace = false;
        for (const ReferenceDescription &ref : r.references) {
            if (ref.nodeId.nodeId.namespaceIndex == 1)
                otherNamespace = true;
            // The key is the id without the prefix and its dot, so "...GV_Visu.arData[699]" is
            // stored as "arData[699]".
            if (ref.nodeId.nodeId.kind == NodeId::Kind::String)
                byName.insert(ref.nodeId.nodeId.bytes.mid(kGv.size() + 1), ref);
        }
        QVERIFY(otherNamespace);
        // A name that was not found gives a default ReferenceDescription, so the comparison fails
        // in the normal way. Type 63 is BaseDataVariableType, 68 is PropertyType.
        QCOMPARE(byName.value("Int32").typeDefinition.nodeId, NodeId::numericId(0, 63));
        QCOMPARE(byName.value("Int32").nodeClass, qint32(NodeClassVariable));
        QCOMPARE(byName.value("Prop").typeDefinition.nodeId, NodeId::numericId(0, 68));
        QVERIFY(byName.contains("arData[699]"));
        QCOMPARE(byName.value("Loop").nodeClass, qint32(NodeClassObject));
    }

    void readManyValuesInChunks()
    {
        ReadRequest request;
        // Element i of arData holds the value i, so comparing each result with its position shows
        // a lost, doubled or swapped entry among the 700.
        for (int i = 0; i < 700; ++i)
            request.nodesToRead << value(gv("arData[" + QByteArray::number(i) + "]"));
        ReadResponse response;
        QCOMPARE(m_client->read(request, &response), Status::Good);
        QCOMPARE(response.results.size(), 700);
        for (int i = 0; i < 700; ++i) {
            const DataValue &dv = response.results.at(i);
            QVERIFY(!isBad(dv.status));
            QCOMPARE(dv.value.type, BuiltInType::Int32);
            QCOMPARE(dv.value.toInt32(), i);
        }
    }

    void readStatusesAndDataTypes()
    {
        ReadRequest request;
        // Results come back in request order, and a bad entry affects its own status only: the
        // call as a whole is Good although BadValue and Missing fail.
        request.nodesToRead << value(gv("BadValue")) << value(gv("Int32"), AttributeDataType)
                            << value(gv("Unsupported"), AttributeDataType) << value(gv("String"))
                            << value(gv("Missing"));
        ReadResponse response;
        QCOMPARE(m_client->read(request, &response), Status::Good);
        QCOMPARE(response.results.size(), 5);
        QCOMPARE(response.results.at(0).status, Status::BadNotReadable);
        // The DataType attribute is itself a node id: 6 is Int32, 21 is LocalizedText.
        QCOMPARE(response.results.at(1).value.nodeId, NodeId::numericId(0, 6));
        QCOMPARE(response.results.at(2).value.nodeId, NodeId::numericId(0, 21));
        QCOMPARE(response.results.at(3).value.data, QByteArray("hello"));
        QCOMPARE(response.results.at(4).status, Status::BadNodeIdUnknown);
    }

    void writeReportsEachEntry()
    {
        WriteRequest request;
        // Int32 is written twice, with 7 and then with the Double 1.5. The second is refused for
        // its type and must leave the 7 in place, which the read below confirms.
        request.nodesToWrite << WriteValue {gv("Int32"), AttributeValue, Variant::fromInt32(7)}
                             << WriteValue {gv("DoesNotExist"), AttributeValue, Variant::fromInt32(1)}
                             << WriteValue {gv("Int32"), AttributeValue, Variant::fromDouble(1.5)}
                             << WriteValue {gv("ReadOnly"), AttributeValue, Variant::fromInt32(3)}
                             << WriteValue {gv("String"), AttributeValue, Variant::fromString("abc")};
        WriteResponse response;
        QCOMPARE(m_client->write(request, &response), Status::Good);
        QCOMPARE(response.results.size(), 5);
        QCOMPARE(response.results.at(0), Status::Good);
        QCOMPARE(response.results.at(1), Status::BadNodeIdUnknown);
        QCOMPARE(response.results.at(2), Status::BadTypeMismatch);
        QCOMPARE(response.results.at(3), Status::BadNotWritable);
        QCOMPARE(response.results.at(4), Status::Good);

        ReadRequest read;
        read.nodesToRead << value(gv("Int32")) << value(gv("String"));
        ReadResponse back;
        QCOMPARE(m_client->read(read, &back), Status::Good);
        QCOMPARE(back.results.at(0).value.toInt32(), 7);
        QCOMPARE(back.results.at(1).value.data, QByteArray("abc"));

        WriteRequest restore;
        restore.nodesToWrite << WriteValue {gv("Int32"), AttributeValue, Variant::fromInt32(42)}
                             << WriteValue {gv("String"), AttributeValue, Variant::fromString("hello")};
        QCOMPARE(m_client->write(restore, &response), Status::Good);
    }

    // Runs last: it stops the server.
    void zzServerGoneThenReconnect()
    {
        m_server.kill();
        QElapsedTimer timer;
        timer.start();
        ReadRequest request;
        request.nodesToRead << value(gv("Int32"));
        ReadResponse response;
        // The first read after the kill meets a broken connection. It has to fail within 5.5 s and
        // take the client to Disconnected.
        QVERIFY(isBad(m_client->read(request, &response)));
        QVERIFY(timer.elapsed() < 5500);
        QCOMPARE(m_client->state(), ClientState::Disconnected);

        timer.restart();
        // Now the client knows it is disconnected and has to refuse at once, without waiting for a
        // network timeout: hence the limit of 100 ms.
        QCOMPARE(m_client->read(request, &response), Status::BadNotConnected);
        QVERIFY(timer.elapsed() < 100);
        QVERIFY(isBad(m_client->connect(kUrl)));
        QCOMPARE(m_client->state(), ClientState::Disconnected);

        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // Disconnecting a client that is already disconnected counts as success, here and at the
        // end.
        QCOMPARE(m_client->disconnect(), Status::Good);
        QCOMPARE(m_client->connect(kUrl), Status::Good);
        QCOMPARE(m_client->read(request, &response), Status::Good);
        QCOMPARE(response.results.first().value.toInt32(), 42);
        QCOMPARE(m_client->disconnect(), Status::Good);
        QCOMPARE(m_client->state(), ClientState::Disconnected);
        QCOMPARE(m_client->disconnect(), Status::Good);
    }
};

PANEL_TEST_MAIN(TestOpcUaServer)
#include "tst_opcua_server.moc"
