#pragma once

#include "bench/benchcore.h"
#include "tools/plcsim/simulator.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// What the benchmark programs of the machine HMI share beyond benchcore.h: the
// generated symbol tables, the changing values of the simulated PLC and the panel
// folders.
namespace Bench {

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
    explicit ChangingValues(int requestsPerCycle)
        : m_requestsPerCycle(requestsPerCycle)
    { }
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
