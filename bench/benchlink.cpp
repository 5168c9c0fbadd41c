#include "bench/benchlink.h"

#include "hmi/PlcApi/kvplchandler.h"
#include "hmi/PlcApi/opcuaclient.h"
#include "hmi/PlcApi/plcclient.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<int> g_slowdownMs {0};

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The UDP client with the deliberate slowdown. The changed-values callback of a
// cyclic list reads the changes through CycReadChangedVars on the list's thread,
// once per cycle and with the list locked: the busy time delays the hand-over and
// costs CPU exactly where the link's own work would.
class SlowedPlcHandler : public KvPlcHandler
{
public:
    explicit SlowedPlcHandler(int ms)
        : m_ms(ms)
    { }

    int CycReadChangedVars(void *handle, PlcVarValue ***values, unsigned long **indices, unsigned long *count) override
    {
        const double start = threadCpuMs();
        volatile unsigned long spin = 0;
        while (threadCpuMs() - start < m_ms)
            spin = spin + 1;
        return KvPlcHandler::CycReadChangedVars(handle, values, indices, count);
    }

private:
    const int m_ms;
};

} // namespace

namespace Bench {

void setLinkSlowdownMs(int ms)
{
    g_slowdownMs.store(ms > 0 ? ms : 0);
}

} // namespace Bench

// Defined here, this factory takes the place of the link library's own (which holds
// nothing else), so the benchmark programs link it instead.
PlcClient *PlcClient::CreateClient(KV_CLIENT kind)
{
    if (kind == KV_CLIENT_OPCUA)
        return new OpcUaClient;
    const int ms = g_slowdownMs.load();
    if (ms > 0)
        return new SlowedPlcHandler(ms);
    return new KvPlcHandler;
}
