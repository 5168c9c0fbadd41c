// PLC link cycle cost: the CPU time (user + system) this process spends per cycle of
// the cyclic list of all N symbols, with the link brought up through AppService as
// Vorla does it, against the PLC simulator in a child process whose PLC program
// changes a tenth of the values every cycle.
//
// Floor: a bare loop that sends the same read requests (same sizes, same count per
// cycle) to the same simulator and receives the replies without decoding them, with
// the same pause between cycles. The goal, at most three times the floor, holds at
// every N.
//
//   bench_plccycle [--quick] [--slowdown MS]
//   bench_plccycle --serve N      (the simulator child)

#include "bench/benchlink.h"
#include "bench/benchsupport.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/plcdata/appservice.h"
#include "testing/support/testsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

namespace {

// ---- the simulator child ------------------------------------------------------

int serve(int n)
{
    QString error;
    const QString fixture = Bench::generatedFixture(n, &error);
    if (fixture.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    PlcSim::Simulator sim;
    error = sim.loadFixtureText(fixture, QStringLiteral("generated.sym"));
    if (!error.isEmpty() || !sim.start()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error.isEmpty() ? sim.errorString() : error));
        return 2;
    }
    sim.addBehaviour(std::make_unique<Bench::ChangingValues>(Bench::readRequestsPerCycle(n)));
    sim.setTickInterval(2);
    std::printf("READY %s %u %u\n", qPrintable(sim.address()), unsigned(sim.port()), unsigned(sim.connectionByte()));
    std::fflush(stdout);
    // Commands on standard input: "reads" answers the number of read requests so far.
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "reads") {
            std::printf("%d\n", sim.requestCount(2));
            std::fflush(stdout);
        } else if (line == "quit") {
            break;
        }
    }
    sim.stop();
    return 0;
}

// ---- the measuring side -------------------------------------------------------

class SimulatorChild
{
public:
    ~SimulatorChild() { stop(); }

    bool start(int n, QString *error)
    {
        m_process.setProgram(QCoreApplication::applicationFilePath());
        m_process.setArguments({QStringLiteral("--serve"), QString::number(n)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            *error = QStringLiteral("the simulator does not start");
            return false;
        }
        const QList<QByteArray> ready = readLine(30000).split(' ');
        if (ready.size() != 4 || ready.at(0) != "READY") {
            *error = QStringLiteral("the simulator did not report READY");
            return false;
        }
        address = QString::fromLatin1(ready.at(1));
        port = quint16(ready.at(2).toUInt());
        connection = quint8(ready.at(3).toUInt());
        return true;
    }

    // Read requests the simulator has answered so far; -1 when it does not answer.
    long reads()
    {
        m_process.write("reads\n");
        bool ok = false;
        const long n = readLine(5000).toLong(&ok);
        return ok ? n : -1;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill(); // by its own process id
            m_process.waitForFinished(5000);
        }
    }

    QString address;
    quint16 port = 0;
    quint8 connection = 0;

private:
    QByteArray readLine(int timeoutMs)
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(timeoutMs))
                return QByteArray();
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
};

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Measurement
{
    QVector<double> cpuPerCycle;
    QString error;
};

// The link as Vorla runs it: CPU per cycle over `cycles` cycles, `runs` times.
Measurement measureLink(SimulatorChild &sim, int n, int runs, int cycles, int *cycleMs)
{
    Measurement m;
    const QByteArray address = sim.address.toLatin1();
    const QString started = AppService::initialize(address.constData(), "");
    if (started != QLatin1String("RESULT_OK")) {
        m.error = QStringLiteral("the link does not start: ") + started;
        AppService::finalize();
        return m;
    }
    *cycleMs = int(AppService::getPlcClient()->CycGetUpdateRate(AppService::getCycList()));
    const int perCycle = Bench::readRequestsPerCycle(n);
    runEventLoopFor(3 * *cycleMs); // the first full report and a steady state
    for (int run = 0; run < runs && m.error.isEmpty(); ++run) {
        const long r0 = sim.reads();
        const double c0 = Bench::processCpuMs();
        runEventLoopFor(cycles * *cycleMs);
        const double c1 = Bench::processCpuMs();
        const long r1 = sim.reads();
        const double done = double(r1 - r0) / perCycle;
        if (r0 < 0 || r1 < 0 || done < 1)
            m.error = QStringLiteral("the link ran no cycle");
        else
            m.cpuPerCycle << (c1 - c0) / done;
    }
    AppService::finalize();
    return m;
}

// The bare loop: the same requests, replies received and dropped.
Measurement measureFloor(SimulatorChild &sim, int n, int runs, int cycles, int cycleMs)
{
    Measurement m;
    QVector<uint16_t> indices(n);
    for (int i = 0; i < n; ++i)
        indices[i] = uint16_t(i);
    uint32_t counter = 1;
    const QVector<KvPlcRequest *> requests = Kv::createReadRequests(indices.constData(), n, counter, sim.connection);
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(sim.port);
    timeval timeout {1, 0};
    if (fd < 0 || ::inet_pton(AF_INET, sim.address.toLatin1().constData(), &to.sin_addr) != 1
        || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0
        || ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) {
        m.error = QStringLiteral("cannot open the floor's socket");
    }
    unsigned char rx[Kv::MaxDatagram];
    auto cycle = [&]() {
        for (KvPlcRequest *r : requests) {
            Kv::incrementId(r);
            if (::send(fd, r->bytes(), size_t(r->length), 0) != r->length)
                return false;
            do {
                if (::recv(fd, rx, sizeof rx, 0) < Kv::HeaderSize)
                    return false;
            } while (rx[5] != 1); // the last datagram of a reply has flag 1
        }
        return true;
    };
    for (int warm = 0; warm < 2 && m.error.isEmpty(); ++warm) {
        if (!cycle())
            m.error = QStringLiteral("the floor's requests got no reply");
    }
    for (int run = 0; run < runs && m.error.isEmpty(); ++run) {
        const long r0 = sim.reads();
        const double c0 = Bench::processCpuMs();
        for (int k = 0; k < cycles && m.error.isEmpty(); ++k) {
            if (!cycle())
                m.error = QStringLiteral("the floor's requests got no reply");
            std::this_thread::sleep_for(std::chrono::milliseconds(cycleMs));
        }
        const double c1 = Bench::processCpuMs();
        const long r1 = sim.reads();
        if (!m.error.isEmpty())
            break;
        if (r1 - r0 != long(cycles) * Bench::readRequestsPerCycle(n))
            m.error = QStringLiteral("the floor's requests did not all reach the simulator");
        else
            m.cpuPerCycle << (c1 - c0) / cycles;
    }
    if (fd >= 0)
        ::close(fd);
    for (KvPlcRequest *r : requests)
        Kv::releaseRequest(r);
    return m;
}

QString ms(double v)
{
    return QStringLiteral("%1 ms CPU/cycle").arg(v, 0, 'f', v < 1 ? 3 : 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--serve"))
        return serve(args.value(2).toInt());

    TestSupport::initTestProcess();
    const Bench::Options options = Bench::parseOptions(args);
    Bench::setLinkSlowdownMs(options.slowdownMs);
    const QString prepared = Bench::preparePanelFolders();
    if (!prepared.isEmpty())
        return Bench::cannotMeasure(QStringLiteral("PLC link cycle"), prepared);

    const QVector<int> sizes = options.quick ? QVector<int> {500} : QVector<int> {500, 2000, 8000};
    const int cycles = options.quick ? 5 : 10;
    for (int n : sizes) {
        const QString name = QStringLiteral("PLC link CPU per cycle, N=%1").arg(n);
        SimulatorChild sim;
        QString error;
        if (!sim.start(n, &error))
            return Bench::cannotMeasure(name, error);
        int cycleMs = 0;
        const Measurement link = measureLink(sim, n, options.runs, cycles, &cycleMs);
        if (!link.error.isEmpty())
            return Bench::cannotMeasure(name, link.error);
        const Measurement floor = measureFloor(sim, n, options.runs, cycles, cycleMs);
        if (!floor.error.isEmpty())
            return Bench::cannotMeasure(name, floor.error);
        sim.stop();
        const double figure = Bench::median(link.cpuPerCycle);
        const double base = Bench::median(floor.cpuPerCycle);
        if (base <= 0)
            return Bench::cannotMeasure(name, QStringLiteral("the floor measured no CPU time"));
        Bench::printResult(name, ms(figure), ms(base), figure / base, 3.0);
    }
    return 0;
}
