/*
 * Polls one list of OPC UA variables on a thread of its own and turns each read result into a
 * value buffer whose quality byte tells whether it holds a value. run() reads the whole list,
 * store() files the results under m_lock, and the callbacks are notified after that lock is
 * released, so a callback can take it. m_sleepMutex belongs to the pause between cycles, which
 * stopPolling() cuts short.
 */
#include "hmi/PlcApi/opcupdatethread.h"

#include "hmi/PlcApi/OpcUa/uaclient.h"

#include <QMutexLocker>

#include <cstring>

bool opcUaResultHasValue(const OpcUa::DataValue &result)
{
    if (!result.hasValue || OpcUa::isBad(result.status))
        return false;
    const OpcUa::Variant &v = result.value;
    const int type = int(v.type);
    return v.usable && !v.isArray && type >= 1 && type <= 15;
}

QByteArray opcUaValueImage(const OpcUa::Variant &value)
{
    if (value.type == OpcUa::BuiltInType::String || value.type == OpcUa::BuiltInType::ByteString) {
        // A null or empty text still gives an image of one zero byte; "abc" gives four bytes.
        QByteArray text = value.data.isNull() ? QByteArray("") : value.data;
        text.append('\0');
        return text;
    }
    return value.data;
}

PlcVarValue *opcUaNewValueBuffer(const OpcUa::DataValue &result)
{
    // The length passed is 16 - 12 = 4, which capacityFor raises to 8 + 3, so the block has 23
    // bytes.
    if (!opcUaResultHasValue(result))
        return PlcValue::allocate(16 - PlcValue::HeaderSize);
    const QByteArray image = opcUaValueImage(result.value);
    PlcVarValue *buffer = PlcValue::allocate(std::size_t(image.size()));
    std::memcpy(PlcValue::data(buffer), image.constData(), std::size_t(image.size()));
    PlcValue::setQuality(buffer, PlcValue::Valid);
    return buffer;
}

OpcUpdateThread::OpcUpdateThread(PlcClient *client, CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues,
                                 std::unique_ptr<OpcUa::ReadRequest> request, unsigned long count,
                                 OpcUa::Client *uaClient)
    : m_client(client)
    , m_allValuesCallback(allValues)
    , m_changedValuesCallback(changedValues)
    , m_readRequest(std::move(request))
    , m_values(std::make_unique<PlcVarValue *[]>(count))
    , m_valueSizes(std::make_unique<int[]>(count))
    , m_changedPositions(std::make_unique<unsigned long[]>(count))
    , m_changedCount(unsigned(count))
    , m_count(unsigned(count))
    , m_uaClient(uaClient)
{
    // Size -1 matches no length, so the first value allocates. Until the first good read resets
    // m_changedCount, the whole list counts as changed.
    for (unsigned long i = 0; i < count; ++i) {
        m_valueSizes[i] = -1;
        m_changedPositions[i] = i;
    }
}

OpcUpdateThread::~OpcUpdateThread()
{
    // run() uses the request and the buffers, so it must have returned before they are freed.
    stopPolling();
    for (unsigned int i = 0; i < m_count; ++i)
        PlcValue::release(m_values[i]);
}

void OpcUpdateThread::stopPolling()
{
    {
        // Without this mutex the wake could fall between run()'s test of m_running and its wait,
        // and be lost.
        QMutexLocker sleepLock(&m_sleepMutex);
        m_running = false;
        m_wake.wakeAll();
    }
    wait();
}

void OpcUpdateThread::store(unsigned int position, const OpcUa::DataValue &result, bool compare)
{
    PlcVarValue *&buffer = m_values[position];
    if (!opcUaResultHasValue(result)) {
        // An existing buffer keeps its old bytes and loses just its quality; the position is not
        // listed as changed.
        if (!buffer) {
            buffer = PlcValue::allocate(0);
            m_valueSizes[position] = 0;
        }
        PlcValue::setQuality(buffer, PlcValue::Invalid);
        return;
    }
    const QByteArray image = opcUaValueImage(result.value);
    const int length = image.size();
    const bool text =
        result.value.type == OpcUa::BuiltInType::String || result.value.type == OpcUa::BuiltInType::ByteString;
    // A text keeps its buffer while it fits with its zero byte; any other value while
    // its size stays the same.
    const bool fits = buffer && (text ? length <= m_valueSizes[position] : length == m_valueSizes[position]);
    bool fresh = false;
    if (!fits) {
        PlcValue::release(buffer);
        buffer = PlcValue::allocate(std::size_t(length));
        m_valueSizes[position] = length;
        fresh = true;
    }
    unsigned char *data = PlcValue::data(buffer);
    // A shortened text differs at its zero byte: "abc" to "ab" compares 'c' with 0. As each
    // position is stored once per cycle, the array cannot overflow.
    if (compare && (fresh || std::memcmp(data, image.constData(), std::size_t(length)) != 0))
        m_changedPositions[m_changedCount++] = position;
    std::memcpy(data, image.constData(), std::size_t(length));
    PlcValue::setQuality(buffer, PlcValue::Valid);
}

void OpcUpdateThread::run()
{
    while (m_running) {
        OpcUa::ReadResponse response;
        const OpcUa::StatusCode status = m_uaClient->read(*m_readRequest, &response);
        if (status == OpcUa::Status::Good && response.results.size() == int(m_count)) {
            m_lock.lock();
            m_changedCount = 0;
            // The first good cycle compares nothing, so it leaves m_changedCount at 0, yet the
            // callback is notified.
            const bool compare = m_changedValuesCallback && m_firstCycleDone;
            for (unsigned int j = 0; j < m_count; ++j)
                store(j, response.results.at(int(j)), compare);
            m_lock.unlock();
            m_firstCycleDone = true;

            CallbackAddInfoTag info;
            info.data = this;
            if (m_allValuesCallback)
                m_allValuesCallback->Notify(m_client, info);
            if (m_changedValuesCallback)
                m_changedValuesCallback->Notify(m_client, info);
        }
        QMutexLocker sleepLock(&m_sleepMutex);
        // The division drops fractions: 300000 gives 300 ms, 999 gives 0.
        if (m_running)
            m_wake.wait(&m_sleepMutex, QDeadlineTimer(qint64(m_sleepMicroseconds / 1000)));
    }
}
