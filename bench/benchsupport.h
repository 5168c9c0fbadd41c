#pragma once

#include "simulator.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// What the benchmark programs share. Every program runs inside a sandbox made by the
// test launcher (bench/run does that), prints one "RESULT" line per figure and ends
// with a non-zero code when it cannot measure.
namespace Bench {

struct Options {
    bool quick = false;   // one run, the smallest size: shows that the benchmark still runs
    int slowdownMs = 0;   // busy time added to every cycle of the PLC link (benchmark only)
    int runs = 5;         // repetitions; the median is reported
};

// Reads --quick and --slowdown MS; unknown arguments end the program with code 2.
Options parseOptions(const QStringList &arguments, const QStringList &extraFlags = {});

double median(QVector<double> values);
double maximum(const QVector<double> &values);

// CPU time (user + system) of the whole process, in milliseconds.
double processCpuMs();
// Monotonic time in milliseconds (the clock is the same in every process).
double monotonicMs();
// Peak resident set of this process (VmHWM), in KiB; 0 when unknown.
qint64 peakRssKiB();

// One line of the table: "RESULT\t<benchmark>\t<figure>\t<floor>\t<ratio>\t<goal>".
// goalLimit < 0: the row has no goal.
void printResult(const QString &benchmark, const QString &figure, const QString &floor, double ratio,
                 double goalLimit);
// A failure to measure: printed on standard error; the caller ends with code 1.
int cannotMeasure(const QString &benchmark, const QString &reason);

// The fixture text of n generated symbols "Application.GV_Visu.Bench.v<i>" whose
// types follow the machine's symbol table in its order, repeated.
QString generatedFixture(int n, QString *error);
// The number of read requests the link sends per cycle for n symbols.
int readRequestsPerCycle(int n);

// The simulated PLC program of the benchmarks: once per cycle of the client (each
// time the simulator has answered `requestsPerCycle` more read requests) it changes
// a tenth of the generated symbols, the next tenth each time.
class ChangingValues : public PlcSim::Behaviour
{
public:
    explicit ChangingValues(int requestsPerCycle) : m_requestsPerCycle(requestsPerCycle) {}
    void attach(PlcSim::Simulator &sim) override;
    void onTick(PlcSim::Simulator &sim) override;
    int changeRounds() const { return m_rounds; }

private:
    int m_requestsPerCycle;
    int m_lastReads = 0;
    int m_next = 0;
    int m_rounds = 0;
    quint32 m_counter = 0;
    QStringList m_names;
    QVector<PlcSim::Symbol> m_symbols;
};

// The machine folders, "plcapi.ini" in the home folder and a "blkid" stub that
// reports no stick: what the start of the link and of the backend need. Empty on
// success, otherwise the reason.
QString preparePanelFolders();

} // namespace Bench
