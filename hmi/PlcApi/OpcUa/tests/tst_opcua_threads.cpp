/*
 * Stresses one Client in two ways: several threads call it at the same time, and a connection
 * outlives many short security tokens. The first test checks that each thread gets the answer to
 * its own request. The second counts renewals through a Qt message handler that writes time stamps
 * into globals, so it depends on the word "renewed" in the log text.
 */
#include "hmi/PlcApi/OpcUa/uaclient.h"
#include "tools/opcua-test-server/opcuatestserver.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>

#include <atomic>
#include <mutex>
#include <thread>

using namespace OpcUa;

namespace {

const QString kUrl = QStringLiteral("opc.tcp://127.0.0.1:4840");
const QByteArray kGv = "|var|Raspberry Pi.Application.GV_Visu";

NodeId gv(const QByteArray &name)
{
    return NodeId::stringId(4, kGv + "." + name);
}

// Guards g_renewals, since the handler runs on whichever thread logs the message.
std::mutex g_logMutex;
QList<qint64> g_renewals;
QElapsedTimer g_clock;
QtMessageHandler g_previous = nullptr;

void recordRenewals(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("renewed"))) {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_renewals.append(g_clock.elapsed());
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

// Long runs and concurrent callers against a server whose security tokens live 3 s.
class TestOpcUaThreads : public QObject
{
    Q_OBJECT

    OpcUaTestServer m_server;

private slots:
    void initTestCase()
    {
        OpcUaTestServer::Options options;
        options.tokenLifetimeMs = 3000;
        QString error;
        QVERIFY2(m_server.start(options, &error), qPrintable(error));
    }

    void cleanup() { m_server.printOutputIfFailed(); }
    void cleanupTestCase() { m_server.stop(); }

    void concurrentCallersGetTheirOwnResponses()
    {
        Client client;
        QCOMPARE(client.connect(kUrl), Status::Good);
        std::atomic<bool> stop {false};
        std::atomic<int> failures {0};
        std::atomic<int> calls {0};

        // Each reader asks for its own range, and arData[i] holds i. A response handed to the
        // wrong caller shows as a wrong size or value: one thread expects 50 values from 0, the
        // other 7 values from 300.
        auto reader = [&](int first, int count) {
            ReadRequest request;
            for (int i = first; i < first + count; ++i)
                request.nodesToRead << ReadValueId {gv("arData[" + QByteArray::number(i) + "]"), AttributeValue};
            while (!stop) {
                ReadResponse response;
                bool ok = client.read(request, &response) == Status::Good && response.results.size() == count;
                for (int i = 0; ok && i < count; ++i)
                    ok = response.results.at(i).value.toInt32() == first + i;
                if (!ok)
                    ++failures;
                ++calls;
            }
        };
        auto writer = [&] {
            qint32 n = 0;
            while (!stop) {
                WriteRequest request;
                request.nodesToWrite << WriteValue {gv("Int32"), AttributeValue, Variant::fromInt32(++n)};
                WriteResponse response;
                if (client.write(request, &response) != Status::Good || response.results.size() != 1
                    || response.results.first() != Status::Good)
                    ++failures;
                ++calls;
            }
        };
        std::thread a(reader, 0, 50);
        std::thread b(reader, 300, 7);
        std::thread w(writer);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        stop = true;
        // All three are joined before the first check: a failing QCOMPARE returns from the
        // function, and destroying a std::thread that was not joined ends the program.
        a.join();
        b.join();
        w.join();
        QCOMPARE(failures.load(), 0);
        QVERIFY(calls.load() > 30);

        WriteRequest restore;
        // The writer left its last count in Int32; the next test reads the same server and expects
        // 42.
        restore.nodesToWrite << WriteValue {gv("Int32"), AttributeValue, Variant::fromInt32(42)};
        WriteResponse response;
        QCOMPARE(client.write(restore, &response), Status::Good);
    }

    void tokensAreRenewedBusyAndIdle()
    {
        // Started before the handler is installed, because the handler reads it.
        g_clock.start();
        g_previous = qInstallMessageHandler(recordRenewals);
        Client client; // asks for the standard 600000 ms, the server grants 3000 ms
        QCOMPARE(client.connect(kUrl), Status::Good);
        ReadRequest request;
        request.nodesToRead << ReadValueId {gv("Int32"), AttributeValue};
        int failures = 0;
        // About 12 s with a read every 100 ms, then 8 s without a call. The idle time spans more
        // than two token lifetimes, so it shows whether renewal goes on without any traffic from
        // the caller.
        while (g_clock.elapsed() < 12000) {
            ReadResponse response;
            if (client.read(request, &response) != Status::Good || response.results.first().value.toInt32() != 42)
                ++failures;
            QThread::msleep(100);
        }
        QThread::msleep(8000);
        for (int i = 0; i < 5; ++i) {
            ReadResponse response;
            if (client.read(request, &response) != Status::Good)
                ++failures;
        }
        qInstallMessageHandler(g_previous);
        QCOMPARE(failures, 0);
        QCOMPARE(client.state(), ClientState::Connected);

        std::lock_guard<std::mutex> lock(g_logMutex);
        // With gaps of at most 2700 ms the seventh renewal comes by 18.9 s, within the 20 s of the
        // run.
        QVERIFY2(g_renewals.size() >= 7, qPrintable(QString::number(g_renewals.size())));
        for (int i = 1; i < g_renewals.size(); ++i) {
            const qint64 gap = g_renewals.at(i) - g_renewals.at(i - 1);
            // Each renewal has to come before the 3000 ms are over, yet not long before.
            QVERIFY2(gap >= 2000 && gap <= 2700, qPrintable(QStringLiteral("gap %1 ms").arg(gap)));
        }
    }
};

PANEL_TEST_MAIN(TestOpcUaThreads)
#include "tst_opcua_threads.moc"
