// OPC UA reads: OpcUaClient reads a list of 700 variables from the node-opcua test
// server 20 times; the figure is the time of the 20 reads. Floor: node-opcua's own
// client reading the same 700 nodes 20 times from the same server in the same run.
//
//   bench_opcuaread [--quick]

#include "bench/benchsupport.h"
#include "hmi/PlcApi/opcuaclient.h"
#include "hmi/PlcApi/plcclient.h"
#include "testing/support/testsupport.h"
#include "tools/opcua-test-server/opcuatestserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Both sides do the same work: these two numbers drive the loops in main and also go to the node
// script as arguments, so one run is 700 x 20 = 14000 values on either side.
constexpr int kCount = 700;
constexpr int kReads = 20;

// CPU time (user + system) of another process so far, in milliseconds; -1 when unknown.
double processCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the command name, which ends with the last ')'.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // The list starts at the state, field 3 of the stat line, so user time (field 14) is index 11
    // and system time (field 15) is index 12; 13 entries are the least that hold both.
    if (fields.size() < 13)
        return -1;
    const double ticks = double(sysconf(_SC_CLK_TCK));
    // Both counters are in clock ticks: at 100 ticks per second, 250 ticks give 250 * 1000 / 100 =
    // 2500 ms.
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / ticks;
}

// The floor's runs, in milliseconds each.
QVector<double> nodeClientRuns(int runs, QString *error)
{
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the script, which lies in the bench folder, resolve the modules installed beside the
    // test server.
    env.insert(QStringLiteral("NODE_PATH"), QStringLiteral(OPCUA_TEST_SERVER_DIR "/node_modules"));
    node.setProcessEnvironment(env);
    // Errors of the script go straight to the terminal, so standard output is left for the lines
    // parsed below.
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")),
               {QStringLiteral(BENCH_SOURCE_DIR "/opcua-floor.js"), QStringLiteral("--runs"), QString::number(runs),
                QStringLiteral("--reads"), QString::number(kReads), QStringLiteral("--count"),
                QString::number(kCount)});
    QVector<double> times;
    // The 180 s cover all runs together, since one process does them all.
    if (!node.waitForStarted(10000) || !node.waitForFinished(180000)) {
        node.kill(); // by its own process id
        node.waitForFinished(5000);
        *error = QStringLiteral("node-opcua's client did not finish");
        return times;
    }
    // "RUN 81.5" becomes 81.5; lines with another start are ignored.
    for (const QByteArray &line : node.readAllStandardOutput().split('\n')) {
        if (line.startsWith("RUN "))
            times << line.mid(4).toDouble();
    }
    // A partial set of times is dropped as well, so the caller never takes a median over fewer
    // runs than it asked for.
    if (node.exitCode() != 0 || times.size() != runs) {
        *error = QStringLiteral("node-opcua's client failed (exit code %1)").arg(node.exitCode());
        times.clear();
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(app.arguments());
    const QString name = QStringLiteral("OPC UA read of %1 variables x%2").arg(kCount).arg(kReads);

    OpcUaTestServer server;
    QString error;
    if (!server.start(&error))
        return Bench::cannotMeasure(name, error);

    std::unique_ptr<PlcClient> client(PlcClient::CreateClient(KV_CLIENT_OPCUA));
    char host[] = "127.0.0.1";
    char device[] = "softplc";
    if (!client || client->Connect(host, device) != 0)
        return Bench::cannotMeasure(name, QStringLiteral("OpcUaClient does not connect"));
    PlcSymbolDesc *descs = nullptr;
    unsigned long symbolCount = 0;
    if (client->GetAllItems(&descs, &symbolCount) != 0)
        return Bench::cannotMeasure(name, QStringLiteral("OpcUaClient gets no symbol table"));

    std::vector<QByteArray> nameBytes;
    std::vector<char *> names;
    for (int i = 0; i < kCount; ++i)
        nameBytes.push_back(QByteArray("Application.GV_Visu.arData[") + QByteArray::number(i) + ']');
    // By reference, because names keeps raw pointers into nameBytes: data() of a loop copy would
    // detach and leave the pointer dangling after each pass.
    for (QByteArray &b : nameBytes)
        names.push_back(b.data());
    PlcVarValue **values = nullptr;
    unsigned long count = 0;
    // This overload takes the names and hands back a list handle; the timed loop reuses the
    // handle, so setting up the list stays out of the figure.
    HVARLIST list = client->SyncReadVarsFromPlc(names.data(), kCount, &values, &count);
    if (!list || count != kCount)
        return Bench::cannotMeasure(name, QStringLiteral("OpcUaClient cannot read the list"));
    // Values are checked once here; the timed loop tests only the return code and the count, which
    // keeps this pass out of the measurement.
    for (unsigned long i = 0; i < count; ++i) {
        if (!PlcValue::isValid(values[i]))
            return Bench::cannotMeasure(name, QStringLiteral("OpcUaClient read an invalid value"));
    }

    // Where the time of the reads goes: this process, the server, the rest waiting.
    const double ownCpu0 = Bench::processCpuMs();
    const double serverCpu0 = processCpuMs(server.pid());
    QVector<double> ours;
    for (int run = 0; run < options.runs && error.isEmpty(); ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int k = 0; k < kReads; ++k) {
            if (client->SyncReadVarsFromPlc(list, &values, &count) != 0 || count != kCount) {
                error = QStringLiteral("a read of OpcUaClient failed");
                break;
            }
        }
        // A run cut short by an error is appended too, but main returns on that error before it
        // takes the median.
        ours << double(timer.nsecsElapsed()) / 1e6;
    }
    double total = 0;
    for (double t : ours)
        total += t;
    std::fprintf(stderr, "OpcUaClient reads: %.1f ms in all; CPU of this process %.1f ms, of the server %.0f ms\n",
                 total, Bench::processCpuMs() - ownCpu0, processCpuMs(server.pid()) - serverCpu0);
    // The list handle came from this client, so it is released while the client still exists.
    client->SyncReadVarsFromPlcReleaseValues(list);
    client->Disconnect();
    client.reset();
    if (!error.isEmpty())
        return Bench::cannotMeasure(name, error);

    // A fresh baseline, taken after our client is gone, so that the difference printed below
    // leaves out the server's work for it.
    const double serverCpu1 = processCpuMs(server.pid());
    const QVector<double> floor = nodeClientRuns(options.runs, &error);
    std::fprintf(stderr, "node-opcua's client: server CPU %.0f ms (its connection included)\n",
                 processCpuMs(server.pid()) - serverCpu1);
    // Stopped before the error is looked at, so a failed floor ends the server as well.
    server.stop();
    if (!error.isEmpty())
        return Bench::cannotMeasure(name, error);

    const double figure = Bench::median(ours);
    const double base = Bench::median(floor);
    // Guards the division below; 120 ms against a floor of 300 ms gives a ratio of 0.4.
    if (base <= 0)
        return Bench::cannotMeasure(name, QStringLiteral("the floor measured no time"));
    Bench::printResult(name, QStringLiteral("%1 ms").arg(figure, 0, 'f', 1),
                       QStringLiteral("%1 ms (node-opcua)").arg(base, 0, 'f', 1), figure / base, 0.5);
    return 0;
}
