// The update thread's parsing of cyclic read replies into its cached buffers: several
// cycles of several datagrams each, with positions that repeat or overlap, counts and
// lengths that change between datagrams. After every cycle the changed values are
// read as the application reads them (each buffer over its recorded size), so a
// pointer into a freed or too small buffer is reported by the sanitizer.
#include "fuzz/fuzzsupport.h"
#include "hmi/PlcApi/kvlogger.h"
#include "hmi/PlcApi/kvprotocol.h"
#include "hmi/PlcApi/kvupdatethread.h"

#include <algorithm>

class KvUpdateCycleDriver
{
public:
    explicit KvUpdateCycleDriver(KvUpdateThread &t)
        : m_t(t)
    { }

    // The start of a cycle in run().
    void begin()
    {
        nextCycle(m_t, 0);
        m_t.m_changedCount = 0;
        if (m_t.m_firstCycleDone.load()) {
            for (unsigned long i = 0; i < m_t.m_count; ++i)
                if (m_t.m_values[i])
                    PlcValue::setQuality(m_t.m_values[i], PlcValue::Invalid);
        }
    }
    void datagram(const QByteArray &d, int base, int items) { m_t.parse(d.constData(), d.size(), base, items); }
    // The end of a cycle in run(), then what the application reads of it.
    void end()
    {
        if (!m_t.m_firstCycleDone.load()) {
            for (unsigned long i = 0; i < m_t.m_count; ++i) {
                if (m_t.m_sizes[i] == -1) {
                    m_t.m_values[i] = PlcValue::allocate(4);
                    m_t.m_sizes[i] = 4;
                }
            }
            m_t.m_firstCycleDone.store(true);
            for (unsigned long i = 0; i < m_t.m_count; ++i)
                read(m_t.m_values[i], i);
            return;
        }
        if (m_t.m_changedCount > m_t.m_count)
            Fuzz::fail("changed list longer than the list");
        takeChangedValues(m_t, 0);
        for (unsigned long i = 0; i < m_t.m_changedCount; ++i) {
            const unsigned long p = m_t.m_changedPositions[i];
            if (p >= m_t.m_count)
                Fuzz::fail("changed position outside the list");
            read(m_t.m_changedValues[i], p);
        }
    }

private:
    // Where the thread numbers its cycles and takes the changed values' buffers at the
    // end of a cycle, the driver does the same.
    template<typename T> static auto nextCycle(T &t, int) -> decltype(t.beginCycle(), void()) { t.beginCycle(); }
    template<typename T> static void nextCycle(T &, long) { }
    template<typename T> static auto takeChangedValues(T &t, int) -> decltype(t.takeChangedValues(), void())
    {
        t.takeChangedValues();
    }
    template<typename T> static void takeChangedValues(T &, long) { }

    void read(PlcVarValue *v, unsigned long p)
    {
        if (!v)
            Fuzz::fail("no buffer at a reported position");
        const unsigned char *bytes = PlcValue::data(v);
        for (int k = 0; k < m_t.m_sizes[p]; ++k)
            m_sum += bytes[k];
    }

    KvUpdateThread &m_t;
    volatile unsigned m_sum = 0;
};

struct NoCallback : CPLCHandlerCallback
{
    int Notify(CPLCHandler *, CallbackAddInfoTag) override { return 0; }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static KvLogger log; // off: nothing is written
    Fuzz::Input in(data, size);

    // One or two read requests of 1..64 symbols; symbol indices may repeat.
    uint32_t counter = 0;
    const int requestCount = 1 + (in.byte() & 1);
    QVector<KvPlcRequest *> requests;
    QVector<int> items;
    for (int r = 0; r < requestCount; ++r) {
        const int n = 1 + in.byte() % 64;
        QVector<uint16_t> indices;
        for (int i = 0; i < n; ++i)
            indices.append(uint16_t(in.byte() % 80));
        const QVector<KvPlcRequest *> made = Kv::createReadRequests(indices.constData(), n, counter, 0);
        requests += made;
        items.append(n);
    }
    unsigned long count = 0;
    auto **array = new KvPlcRequest *[size_t(requests.size()) + 1];
    for (int r = 0; r < requests.size(); ++r) {
        array[r] = requests[r];
        count += unsigned(requests[r]->itemCount);
    }
    array[requests.size()] = nullptr;

    // A changed-values callback switches the comparison with the cache on.
    static NoCallback changed;
    KvUpdateThread thread(nullptr, nullptr, &changed, array, count, nullptr, &log);
    KvUpdateCycleDriver driver(thread);

    // Cycles: a datagram count, then per datagram its request, length and bytes.
    for (int cycle = 0; cycle < 8 && !in.empty(); ++cycle) {
        driver.begin();
        const int datagrams = 1 + in.byte() % 6;
        for (int k = 0; k < datagrams && !in.empty(); ++k) {
            const int r = in.byte() % requestCount;
            const int length = in.u16() % (Kv::MaxDatagram + 1);
            driver.datagram(in.take(size_t(length)), r == 0 ? 0 : items[0], items[r]);
        }
        driver.end();
    }
    return 0;
}
