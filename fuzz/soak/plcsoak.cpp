// Hostile-PLC soak: the machine HMI's PLC data service (AppService) runs against the
// PLC simulator while 30 % of the simulator's reply datagrams are dropped, truncated,
// given wrong counts, duplicated, delayed past the reply deadline or echoed from a
// foreign sender, and the HMI writes values all the while. A lost connection is
// opened again, as the panel would after its time-out.
//
//   plcsoak [--seconds N] [--quick] [--fault-percent P] [--seed S]
//
// Default 600 s; --quick 20 s. Prints cycles (read requests the simulator answered),
// faults injected, errors reported, reconnects, writes, and the RSS after warm-up and
// at the end. Fails (exit 1) when RSS grew by 5 % or more, when a write the simulator
// acknowledged is missing from its table, or when the HMI's values differ from the
// table once the faults stop.
#include "hmi/PlcApi/plcclient.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/configuration.h"
#include "tools/plcsim/simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QQmlPropertyMap>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#    define PLCSOAK_ASAN 1
#elif defined(__has_feature)
#    if __has_feature(address_sanitizer)
#        define PLCSOAK_ASAN 1
#    endif
#endif
#ifdef PLCSOAK_ASAN
// No quarantine: freed memory is reused at once, so that the RSS figures show the
// program's memory rather than the sanitizer's.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}
#endif

namespace {

constexpr int kSymbols = 240;
constexpr int kReplyWaitMs = 150;
constexpr int kCycleMs = 20;

std::atomic<long> g_errors {0};

void countErrors(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        ++g_errors;
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

QString symbolName(int i)
{
    return QStringLiteral("Application.GV_Visu.soak%1").arg(i, 3, 10, QLatin1Char('0'));
}

QString fixture()
{
    static const char *const types[] = {"DINT", "INT", "BOOL", "UDINT", "REAL", "STRING"};
    QString text;
    for (int i = 0; i < kSymbols; ++i) {
        const QString type = QLatin1String(types[i % 6]);
        text += symbolName(i) + QLatin1Char(';') + type + QLatin1Char(';')
            + (type == QLatin1String("STRING") ? QStringLiteral("s%1;size=40").arg(i) : QString::number(i % 2))
            + QLatin1Char('\n');
    }
    return text;
}

// Writable symbols of a whole-number type: DINT (i % 6 == 0) and INT (i % 6 == 1).
bool writable(int i)
{
    return i % 6 <= 1;
}

struct Faults
{
    std::atomic<long> dropped {0}, truncated {0}, wrongCount {0}, duplicated {0}, delayed {0}, foreign {0};
    long total() const { return dropped + truncated + wrongCount + duplicated + delayed + foreign; }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption secondsOpt(QStringLiteral("seconds"), QStringLiteral("Run time."), QStringLiteral("s"),
                                        QStringLiteral("600"));
    const QCommandLineOption quickOpt(QStringLiteral("quick"), QStringLiteral("A 20 s run."));
    const QCommandLineOption percentOpt(QStringLiteral("fault-percent"), QStringLiteral("Reply datagrams faulted."),
                                        QStringLiteral("p"), QStringLiteral("30"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Random seed."), QStringLiteral("n"));
    parser.addOptions({secondsOpt, quickOpt, percentOpt, seedOpt});
    parser.process(app);
    const int seconds = parser.isSet(quickOpt) ? 20 : qMax(1, parser.value(secondsOpt).toInt());
    const int percent = qBound(0, parser.value(percentOpt).toInt(), 100);
    const quint32 seed =
        parser.isSet(seedOpt) ? parser.value(seedOpt).toUInt() : QRandomGenerator::system()->generate();
    QRandomGenerator faultRandom(seed), writeRandom(seed + 1);

    // The link's files lie below PANEL_ROOT (the test launcher's sandbox, or a folder
    // made here when the program runs by hand).
    if (qEnvironmentVariableIsEmpty("PANEL_ROOT")) {
        std::fprintf(stderr, "plcsoak: set PANEL_ROOT to a scratch folder (or run it through the test launcher)\n");
        return 2;
    }
    QDir().mkpath(Config::Configuration::m_strPROJECT_DIR + QStringLiteral("/Log"));
    {
        QFile ini(Config::Configuration::m_strDISK_APL + QStringLiteral("/plcapi.ini"));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write("WriteThroughReadCache=0\n") < 0) {
            std::fprintf(stderr, "plcsoak: cannot write %s\n", qPrintable(ini.fileName()));
            return 2;
        }
    }

    PlcSim::Simulator sim;
    const QString loadError = sim.loadFixtureText(fixture(), QStringLiteral("soak"));
    if (!loadError.isEmpty() || !sim.start()) {
        std::fprintf(stderr, "plcsoak: simulator: %s\n",
                     qPrintable(loadError.isEmpty() ? sim.errorString() : loadError));
        return 2;
    }
    const QByteArray address = sim.address().toLatin1();

    Faults faults;
    std::atomic<bool> faultsOn {false};
    // Runs on the simulator's thread for every reply datagram.
    sim.mutateReplies([&](int type, QByteArray &d) {
        if (!faultsOn.load() || int(faultRandom.bounded(100)) >= percent)
            return;
        switch (faultRandom.bounded(6)) {
        case 0:
            d.clear();
            ++faults.dropped;
            break;
        case 1:
            d.truncate(int(faultRandom.bounded(qMax(1, d.size()))));
            ++faults.truncated;
            break;
        case 2:
            if (d.size() >= 12) {
                const quint16 c = quint16(faultRandom.bounded(700));
                d[10] = char(c & 0xff);
                d[11] = char(c >> 8);
            } else if (d.size() >= 8) {
                d[6] = char(faultRandom.bounded(256));
            }
            ++faults.wrongCount;
            break;
        case 3:
            sim.duplicateReplies(type, 1);
            ++faults.duplicated;
            break;
        case 4:
            sim.delayReplies(type, kReplyWaitMs + 100);
            sim.after(20, [&sim, type] { sim.delayReplies(type, 0); });
            ++faults.delayed;
            break;
        default:
            sim.sendJunk(d);
            ++faults.foreign;
            break;
        }
    });

    qInstallMessageHandler(countErrors);
    long reconnects = 0;
    auto connectLink = [&]() {
        for (;;) {
            AppService::finalize();
            const QString rc = AppService::initialize(address.constData(), "");
            if (AppService::getPlcClient())
                AppService::getPlcClient()->SetTimeout(kReplyWaitMs);
            AppService::setCycleTime(kCycleMs);
            if (rc == QLatin1String("RESULT_OK") && AppService::getPlcClient()
                && AppService::getPlcClient()->GetState() == PLCHANDLER_STATE_CONNECTED)
                return;
            QThread::msleep(50);
        }
    };
    connectLink();
    faultsOn.store(true);

    // Per symbol: the values of writes the simulator acknowledged and of writes whose
    // answer was lost since the last acknowledged one.
    struct Written
    {
        bool acknowledged = false;
        qint64 value = 0;
        QList<qint64> unsure;
    };
    QHash<int, Written> written;
    long writesOk = 0, writesFailed = 0;

    QElapsedTimer clock;
    clock.start();
    const qint64 warmUpMs = qMin<qint64>(qint64(seconds) * 1000 / 5, 30000);
    long rssStart = -1;
    const long rssFirst = rssKb();
    long cycles = 0;
    qint64 lastClear = 0;
    while (clock.elapsed() < qint64(seconds) * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The simulator records every datagram it receives; its records are emptied
        // now and then (between writes), so that they do not count as the HMI's memory.
        if (clock.elapsed() - lastClear >= 2000) {
            cycles += sim.requestCount(2);
            sim.clear();
            lastClear = clock.elapsed();
        }
        if (rssStart < 0 && clock.elapsed() >= warmUpMs)
            rssStart = rssKb();

        PlcClient *client = AppService::getPlcClient();
        if (!client || client->GetState() != PLCHANDLER_STATE_CONNECTED) {
            ++reconnects;
            faultsOn.store(false);
            connectLink();
            faultsOn.store(true);
            continue;
        }

        int i = int(writeRandom.bounded(kSymbols));
        while (!writable(i))
            i = int(writeRandom.bounded(kSymbols));
        const qint64 value =
            i % 6 == 0 ? qint64(qint32(writeRandom.generate())) : qint64(qint16(writeRandom.generate()));
        Written &w = written[i];
        if (AppService::setPlcValue(symbolName(i), QVariant(value))) {
            ++writesOk;
            w.acknowledged = true;
            w.value = value;
            w.unsure.clear();
        } else {
            ++writesFailed;
            w.unsure.append(value);
        }
        QThread::msleep(5);
    }
    faultsOn.store(false);
    const long rssEnd = rssKb();

    // Every acknowledged write is in the table (or a later write whose answer was lost).
    int missing = 0;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const qint64 inTable = sim.value(symbolName(it.key())).toLongLong();
        const Written &w = it.value();
        if (w.acknowledged && inTable != w.value && !w.unsure.contains(inTable)) {
            ++missing;
            std::fprintf(stderr, "plcsoak: %s holds %lld, the acknowledged write was %lld\n",
                         qPrintable(symbolName(it.key())), static_cast<long long>(inTable),
                         static_cast<long long>(w.value));
        }
    }

    // With the faults off the HMI's values come back to the table's.
    PlcClient *client = AppService::getPlcClient();
    if (!client || client->GetState() != PLCHANDLER_STATE_CONNECTED)
        connectLink();
    int differing = 0;
    QElapsedTimer settle;
    settle.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        differing = 0;
        for (auto it = written.cbegin(); it != written.cend(); ++it) {
            const QString name = symbolName(it.key());
            const QVariant shown = AppService::getPlcData()->value(AppService::convertToOldTag(name));
            if (!shown.isValid() || shown.toLongLong() != sim.value(name).toLongLong())
                ++differing;
        }
    } while (differing != 0 && settle.elapsed() < 10000);

    cycles += sim.requestCount(2);
    AppService::finalize();
    // What the link logged about the faults (its own log, rotated into numbered files).
    long linkErrors = 0;
    const QDir logs(Config::Configuration::m_strPROJECT_DIR + QStringLiteral("/Log"));
    for (const QString &name : logs.entryList({QStringLiteral("vorlaPlcLogger.log*")}, QDir::Files)) {
        QFile f(logs.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &line : f.readAll().split('\n'))
                if (line.contains("[Thread]") || line.contains("rror") || line.contains("failed"))
                    ++linkErrors;
    }
    sim.stop();
    qInstallMessageHandler(nullptr);

    const double growth = rssStart > 0 ? 100.0 * double(rssEnd - rssStart) / double(rssStart) : 0.0;
    std::printf("plcsoak: %d s, seed %u, %d %% of reply datagrams faulted\n", seconds, seed, percent);
    std::printf("  cycles (read requests answered): %ld\n", cycles);
    std::printf("  faults injected: %ld (dropped %ld, truncated %ld, wrong counts %ld, duplicated %ld, "
                "delayed %ld, foreign sender %ld)\n",
                faults.total(), faults.dropped.load(), faults.truncated.load(), faults.wrongCount.load(),
                faults.duplicated.load(), faults.delayed.load(), faults.foreign.load());
    std::printf("  errors reported: %ld failed writes, %ld link-log fault lines (the log keeps its last 3 MB), "
                "%ld warnings, %ld reconnects\n",
                writesFailed, linkErrors, g_errors.load(), reconnects);
    std::printf("  writes: %ld acknowledged, %ld failed; acknowledged but missing: %d\n", writesOk, writesFailed,
                missing);
    std::printf("  HMI values differing from the table after the faults stopped: %d\n", differing);
    std::printf("  RSS: %ld kB at start, %ld kB after warm-up, %ld kB at end (%+.2f %%)\n", rssFirst, rssStart, rssEnd,
                growth);

    const bool ok = missing == 0 && differing == 0 && rssStart > 0 && growth < 5.0 && cycles > 0;
    std::printf("plcsoak: %s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
