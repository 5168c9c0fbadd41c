// plcsim: the simulated PLC variable server for desks and tests.
//
//   plcsim --symbols FILE [--address 127.0.0.1|auto] [--port 14589] [--version 1.0.3]
//          [--behaviour NAME[=ARGUMENT]]... [--trace FILE] [--record N]
//
// Prints "READY <address>:<port> <n> symbols" once it listens, then reads commands
// from stdin (see "help"). Ends with 0 on "quit", SIGINT or SIGTERM; end of stdin is
// ignored. A bad fixture or a failed bind ends it with 2.

#include "tools/plcsim/simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// Read end first, write end second. main creates the pipe before it installs the handlers, so
// onSignal does not run with the -1 values.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write() are allowed. It
// therefore just sends one byte through the pipe, and the notifier in main ends the event loop
// from ordinary code.
void onSignal(int)
{
    const char c = 1;
    const ssize_t r = ::write(g_signalPipe[1], &c, 1);
    (void)r;
}

void out(const QString &text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // stdout is normally fully buffered when it goes to a pipe; without the flush a driving
    // process could wait for READY or an answer still held in the buffer.
    std::fflush(stdout);
}

// Maps a request name in any letter case, or its number, to 0 to 3: "Write" and "3" both give 3.
// Other text, such as "4" or "abc", gives -1, which the callers turn into an error answer.
int requestType(const QString &text)
{
    const QString t = text.toLower();
    if (t == QLatin1String("hello"))
        return 0;
    if (t == QLatin1String("list") || t == QLatin1String("symbols"))
        return 1;
    if (t == QLatin1String("read"))
        return 2;
    if (t == QLatin1String("write"))
        return 3;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 && n <= 3 ? n : -1;
}

const char kHelp[] = "commands: set NAME VALUE | get NAME | list [PREFIX] | writes [N] | silent on|off | "
                     "appchange | drop TYPE N | delay TYPE MS | status TYPE S [N] | save FILE | quit";

class Console
{
public:
    explicit Console(PlcSim::Simulator &sim)
        : m_sim(sim)
    { }

    // Handles one command line; false on "quit".
    bool handle(const QString &line)
    {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            return true;
        const QString cmd = trimmed.section(QLatin1Char(' '), 0, 0);
        const QString rest = trimmed.section(QLatin1Char(' '), 1).trimmed();
        const QStringList args = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cmd == QLatin1String("quit"))
            return false;
        if (cmd == QLatin1String("help")) {
            out(QString::fromLatin1(kHelp));
        } else if (cmd == QLatin1String("set") && args.size() >= 1) {
            const QString name = args.at(0);
            // Taken from rest, not from args, so that a value may hold spaces: "set X a b" gives
            // the name X and the value "a b".
            const QString value = rest.section(QLatin1Char(' '), 1).trimmed();
            // The name is checked first, so setText and outOfRange below see only names the
            // simulator knows, and a refusal can only concern the value.
            if (m_sim.symbolIndex(name) < 0)
                out(QStringLiteral("ERROR unknown symbol %1").arg(name));
            else if (!m_sim.setText(name, value))
                out(outOfRange(name, value) ? QStringLiteral("ERROR value out of range for %1").arg(name)
                                            : QStringLiteral("ERROR bad value for %1").arg(name));
            else
                out(QStringLiteral("OK"));
        } else if (cmd == QLatin1String("get") && args.size() == 1) {
            if (m_sim.symbolIndex(args.at(0)) < 0)
                out(QStringLiteral("ERROR unknown symbol %1").arg(args.at(0)));
            else
                out(m_sim.valueText(args.at(0)));
        } else if (cmd == QLatin1String("list")) {
            // value(0) gives an empty string when no prefix was typed, and then every name
            // matches.
            const QString prefix = args.value(0);
            for (const QString &name : m_sim.symbolNames()) {
                if (name.startsWith(prefix))
                    out(QStringLiteral("%1 %2 %3").arg(m_sim.symbolIndex(name)).arg(name, m_sim.valueText(name)));
            }
        } else if (cmd == QLatin1String("writes")) {
            // A local copy, so the size and the entries stay consistent while the lines are
            // printed.
            const QVector<PlcSim::WriteRecord> w = m_sim.writes();
            bool ok = true;
            const int n = args.isEmpty() ? w.size() : args.at(0).toInt(&ok);
            if (!ok || n < 0) {
                out(QStringLiteral("ERROR bad count"));
                return true;
            }
            // Prints the newest n, oldest of them first: with 10 writes and n = 3 it starts at
            // index 7. An n above the size starts at 0.
            for (int i = qMax(0, w.size() - n); i < w.size(); ++i) {
                out(QStringLiteral("%1 id=%2 %3 %4 %5")
                        .arg(w[i].time.toString(Qt::ISODateWithMs))
                        .arg(w[i].requestId)
                        .arg(w[i].name, QString::fromLatin1(w[i].received.toHex(' ')), w[i].value.toString()));
            }
        } else if (cmd == QLatin1String("silent") && args.size() == 1
                   && (args.at(0) == QLatin1String("on") || args.at(0) == QLatin1String("off"))) {
            m_sim.setSilent(args.at(0) == QLatin1String("on"));
            out(QStringLiteral("OK"));
        } else if (cmd == QLatin1String("appchange")) {
            m_sim.applicationChange();
            out(QStringLiteral("OK"));
        } else if ((cmd == QLatin1String("drop") || cmd == QLatin1String("delay")) && args.size() == 2) {
            const int type = requestType(args.at(0));
            bool ok = false;
            const int n = args.at(1).toInt(&ok);
            if (type < 0 || !ok || n < 0) {
                out(QStringLiteral("ERROR bad arguments"));
                return true;
            }
            // The number is a count of requests for drop but milliseconds for delay; both share
            // the check above, which accepts 0.
            if (cmd == QLatin1String("drop"))
                m_sim.dropRequests(type, n);
            else
                m_sim.delayReplies(type, n);
            out(QStringLiteral("OK"));
        } else if (cmd == QLatin1String("status") && (args.size() == 2 || args.size() == 3)) {
            const int type = requestType(args.at(0));
            // okN starts as true because the count is optional: toInt touches it only when a third
            // argument exists, and otherwise the count is 1.
            bool okS = false, okN = true;
            const int status = args.at(1).toInt(&okS);
            const int n = args.size() == 3 ? args.at(2).toInt(&okN) : 1;
            if (type < 0 || !okS || !okN || status < 0 || status > 255 || n < 0) {
                out(QStringLiteral("ERROR bad arguments"));
                return true;
            }
            m_sim.overrideStatus(type, status, n);
            out(QStringLiteral("OK"));
        } else if (cmd == QLatin1String("save") && !rest.isEmpty()) {
            const QString error = m_sim.save(rest);
            out(error.isEmpty() ? QStringLiteral("OK") : QStringLiteral("ERROR %1").arg(error));
        } else {
            // Known commands with the wrong number of arguments also end here, such as "get"
            // without a name, because the argument count is part of each branch's condition.
            out(QStringLiteral("ERROR unknown command; %1").arg(QString::fromLatin1(kHelp)));
        }
        return true;
    }

private:
    // Encodes the value a second time just to learn why setText refused it; the bytes are
    // discarded. The flag starts as false, so a refusal not reported as a range error is answered
    // as a bad value.
    bool outOfRange(const QString &name, const QString &value) const
    {
        QByteArray bytes;
        bool range = false;
        PlcSim::encodeText(m_sim.symbol(name), value, bytes, &range);
        return range;
    }

    // Not owned: the simulator must outlive the console, which main ensures by declaring it first.
    PlcSim::Simulator &m_sim;
};

} // namespace

// Checks the options, starts the server, attaches the behaviours and prints READY just before
// entering the event loop. Setup failures return 2 and leave their message on stderr, so stdout
// carries only the protocol with the driving process.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plcsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated PLC variable server"));
    parser.addHelpOption();
    const QCommandLineOption symbols({QStringLiteral("symbols"), QStringLiteral("fixture")},
                                     QStringLiteral("Symbol fixture file."), QStringLiteral("file"));
    const QCommandLineOption address(
        QStringLiteral("address"),
        QStringLiteral("Address to listen on; \"auto\": the first free one of 127.0.0.2-254."),
        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("UDP port."), QStringLiteral("port"),
                                  QStringLiteral("14589"));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Protocol version a.b.c."),
                                     QStringLiteral("version"), QStringLiteral("1.0.3"));
    const QCommandLineOption behaviour(
        QStringLiteral("behaviour"),
        QStringLiteral("PLC program behaviour (NAME or NAME=ARGUMENT, such as testrun=FILE)."), QStringLiteral("name"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Datagram trace file."),
                                   QStringLiteral("file"));
    const QCommandLineOption record(
        QStringLiteral("record"), QStringLiteral("Received datagrams kept for inspection (the last N)."),
        QStringLiteral("n"), QString::number(PlcSim::Simulator::DefaultDatagramRecordLimit));
    const QCommandLineOption tick(QStringLiteral("tick"),
                                  QStringLiteral("Milliseconds between two ticks of the behaviours."),
                                  QStringLiteral("ms"), QStringLiteral("100"));
    parser.addOptions({symbols, address, port, version, behaviour, trace, record, tick});
    // parse() is used instead of process(), which would end the program by itself with its own
    // exit code on a bad option.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "plcsim: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    // Must come before the check for the fixture, so that help works without --symbols.
    if (parser.isSet(QStringLiteral("help"))) {
        out(parser.helpText());
        return 0;
    }
    if (!parser.isSet(symbols)) {
        std::fprintf(stderr, "plcsim: --symbols FILE is required\n");
        return 2;
    }

    PlcSim::Simulator sim;
    const QString error = sim.loadFixture(parser.value(symbols));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "plcsim: %s\n", qPrintable(error));
        return 2;
    }
    const QStringList v = parser.value(version).split(QLatin1Char('.'));
    bool okA = false, okB = false, okC = false;
    // The size test comes first so that v[0] to v[2] exist. A failed toUInt gives 0 and passes the
    // range test, hence the flags at the end: "1.x.3" is refused only by !okB.
    if (v.size() != 3 || v[0].toUInt(&okA) > 255 || v[1].toUInt(&okB) > 255 || v[2].toUInt(&okC) > 255 || !okA || !okB
        || !okC) {
        std::fprintf(stderr, "plcsim: bad version \"%s\"\n", qPrintable(parser.value(version)));
        return 2;
    }
    sim.setVersion(v[0].toInt(), v[1].toInt(), v[2].toInt());
    bool portOk = false;
    const uint portValue = parser.value(port).toUInt(&portOk);
    // The upper bound matters because of the cast to quint16 below, which would turn 70000 into
    // 4464.
    if (!portOk || portValue == 0 || portValue > 65535) {
        std::fprintf(stderr, "plcsim: bad port \"%s\"\n", qPrintable(parser.value(port)));
        return 2;
    }
    bool recordOk = false;
    const int recordLimit = parser.value(record).toInt(&recordOk);
    if (!recordOk || recordLimit < 0) {
        std::fprintf(stderr, "plcsim: bad record size \"%s\"\n", qPrintable(parser.value(record)));
        return 2;
    }
    sim.setDatagramRecordLimit(recordLimit);
    // "auto" is passed on as an empty address, which leaves the choice to start().
    const QString listen = parser.value(address) == QLatin1String("auto") ? QString() : parser.value(address);
    if (!sim.start(listen, quint16(portValue))) {
        std::fprintf(stderr, "plcsim: %s\n", qPrintable(sim.errorString()));
        return 2;
    }
    if (parser.isSet(trace) && !sim.setTraceFile(parser.value(trace))) {
        std::fprintf(stderr, "plcsim: cannot open trace file %s\n", qPrintable(parser.value(trace)));
        return 2;
    }
    // The option repeats: one process plays several behaviours.
    const QStringList behaviourNames = parser.values(behaviour);
    for (const QString &name : behaviourNames) {
        // The whole text goes to the registry, including any "=ARGUMENT" part. On success the
        // simulator takes over ownership.
        auto b = PlcSim::BehaviourRegistry::create(name);
        if (!b) {
            std::fprintf(stderr, "plcsim: unknown behaviour \"%s\"\n", qPrintable(name));
            return 2;
        }
        sim.addBehaviour(std::move(b));
    }
    bool tickOk = false;
    const int tickMs = parser.value(tick).toInt(&tickOk);
    // Checked even when no behaviour was named, though the interval is applied only if there is
    // one.
    if (!tickOk || tickMs <= 0) {
        std::fprintf(stderr, "plcsim: bad tick \"%s\"\n", qPrintable(parser.value(tick)));
        return 2;
    }
    if (!behaviourNames.isEmpty())
        sim.setTickInterval(tickMs);

    if (::pipe(g_signalPipe) != 0) {
        std::perror("plcsim: pipe");
        return 2;
    }
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A signal that arrives before exec() is not lost: its byte waits in the pipe and activates
    // the notifier once the loop runs.
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::exit(0); });

    Console console(sim);
    // Keeps the bytes of an unfinished line from one read to the next. The callback captures it by
    // reference, which holds because both live until main returns.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // A descriptor at its end stays readable, so an enabled notifier would fire without
            // pause and keep the processor busy.
            input.setEnabled(false); // end of input: keep serving
            return;
        }
        pending.append(buffer, int(n));
        int nl;
        // One read may bring several commands or part of one: "get A", newline, "get B", newline,
        // "qu" runs two and leaves "qu" waiting. Decoding only complete lines also keeps a UTF-8
        // character split between two reads intact.
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(nl));
            pending.remove(0, nl + 1);
            if (!console.handle(line)) {
                // Lines still in pending after "quit" are not run.
                QCoreApplication::exit(0);
                return;
            }
        }
    });

    // Printed last, when the socket, behaviours, signal handlers and stdin callback are in place,
    // so a parent may send commands or signals as soon as it sees the line. The address is asked
    // of the simulator because "auto" does not name one.
    out(QStringLiteral("READY %1:%2 %3 symbols").arg(sim.address()).arg(sim.port()).arg(sim.symbolCount()));
    const int rc = app.exec();
    sim.stop();
    return rc;
}
