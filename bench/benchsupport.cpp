/*
 * Prepares a benchmark's surroundings: a synthetic symbol table with the machine's mix of types, a
 * simulated PLC program that changes those symbols, and the folders and files the panel software
 * expects. The generator and ChangingValues are tied by the symbol name prefix, which must stay
 * the same in both. ChangingValues is attached first, which collects its symbols, and then paces
 * itself on each tick by the simulator's request counter.
 */
#include "bench/benchsupport.h"

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/stubtool.h"
#include "tools/plcsim/symboltable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Bench {

namespace {

// Symbols per read request of the link (12 header bytes + 2 per index in 1280).
constexpr int kIndicesPerRequest = 634;

} // namespace

QString generatedFixture(int n, QString *error)
{
    QFile machine(QStringLiteral(PLCSIM_FIXTURE_DIR "/machine.sym"));
    if (!machine.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the machine's symbols");
        return QString();
    }
    PlcSim::SymbolTable table;
    *error = PlcSim::parseFixture(QString::fromUtf8(machine.readAll()), QStringLiteral("machine.sym"), table);
    // An empty error text means the table was parsed.
    if (!error->isEmpty())
        return QString();
    QStringList types;
    // Repeated types stay in the list, so the generated table keeps the machine's proportions as
    // well as its order.
    for (const PlcSim::Symbol &s : table) {
        if (!s.absent && !s.noValue && !s.rawCode)
            types << PlcSim::typeNameForCode(s.typeCode);
    }
    // Without a type the modulo below would divide by zero.
    if (types.isEmpty()) {
        *error = QStringLiteral("the machine's symbols have no usable type");
        return QString();
    }
    QString text;
    QTextStream out(&text);
    for (int i = 0; i < n; ++i)
        out << "Application.GV_Visu.Bench.v" << i << ';' << types.at(i % types.size()) << '\n';
    out.flush();
    return text;
}

int readRequestsPerCycle(int n)
{
    // Rounds up: 634 symbols need one request, 635 need two, and none need zero.
    return (n + kIndicesPerRequest - 1) / kIndicesPerRequest;
}

void ChangingValues::attach(PlcSim::Simulator &sim)
{
    // Names and symbols are appended in pairs, so one index serves both lists.
    for (const QString &name : sim.symbolNames()) {
        if (name.startsWith(QLatin1String("Application.GV_Visu.Bench.v"))) {
            m_names << name;
            m_symbols << sim.symbol(name);
        }
    }
    // Requests answered before this point do not count towards the first round.
    m_lastReads = sim.requestCount(2);
}

void ChangingValues::onTick(PlcSim::Simulator &sim)
{
    const int reads = sim.requestCount(2);
    if (m_names.isEmpty() || reads - m_lastReads < m_requestsPerCycle)
        return;
    // Takes over the current count instead of adding one cycle's worth. If 3 requests make a cycle
    // and 7 have arrived since the last round, one round runs and the surplus is dropped.
    m_lastReads = reads;
    ++m_rounds;
    // Fewer than ten symbols would give a share of 0, so at least one changes.
    const int share = qMax(1, m_names.size() / 10);
    ++m_counter;
    for (int k = 0; k < share; ++k) {
        // The share wraps round the end of the list: with 25 symbols, a share of 2 and a start at
        // 24, it covers 24 and 0, and the next round starts at 1.
        const int i = (m_next + k) % m_names.size();
        const PlcSim::Symbol &s = m_symbols.at(i);
        // A new value each time: the round counter plus the position (neighbouring
        // symbols differ); a BOOL toggles.
        QByteArray bytes(s.size, '\0');
        // Written low byte first: counter 300 at position 5 gives 305, stored as 0x31, 0x01. Bytes
        // beyond the fourth stay zero, and a one-byte symbol takes just the low byte.
        const quint32 v = m_counter + quint32(i);
        if (s.size == 1 && PlcSim::typeNameForCode(s.typeCode) == QLatin1String("BOOL"))
            bytes[0] = sim.raw(m_names.at(i)).startsWith(char(0)) ? 1 : 0;
        else
            for (int b = 0; b < s.size && b < 4; ++b)
                bytes[b] = char((v >> (8 * b)) & 0xff);
        sim.setRaw(m_names.at(i), bytes);
    }
    m_next = (m_next + share) % m_names.size();
}

QString preparePanelFolders()
{
    // mkpath also succeeds for a folder that exists, so the preparation can be repeated.
    if (!QDir().mkpath(Config::Configuration::m_strPROJECT_DIR)
        || !QDir().mkpath(QFileInfo(HMI::CExceptionLog::m_strPath).absolutePath())
        || !QDir().mkpath(Config::Configuration::m_strPROJECT_DIR + QStringLiteral("/Log"))
        || !QDir().mkpath(Config::Constants::strDATA_DIR))
        return QStringLiteral("cannot create the machine folders");
    QFile ini(Config::Configuration::m_strDISK_APL + QStringLiteral("/plcapi.ini"));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write("WriteThroughReadCache=1\n") < 0)
        return QStringLiteral("cannot write plcapi.ini");
    TestSupport::StubTool::install(QStringLiteral("blkid"));
    return QString();
}

} // namespace Bench
