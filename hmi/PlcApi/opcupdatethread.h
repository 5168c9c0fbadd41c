#pragma once

#include "hmi/PlcApi/plcclient.h"

#include "hmi/PlcApi/OpcUa/opcuatypes.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

namespace OpcUa {
class Client;
}

// A read result carries a usable value when its status is not Bad and it holds a
// scalar of a built-in type 1-15.
bool opcUaResultHasValue(const OpcUa::DataValue &result);
// The bytes a value buffer stores for a usable value: a text with one zero byte after
// it, any other value as its in-memory image.
QByteArray opcUaValueImage(const OpcUa::Variant &value);
// A new value buffer for a read result (bQuality 0xFF with a value, 0 without).
PlcVarValue *opcUaNewValueBuffer(const OpcUa::DataValue &result);

// The polling thread of one cyclic variable list of the OPC UA client. Its object is
// the list's handle. Each cycle reads the whole list with one Read call, stores the
// results under the list lock and then notifies the callbacks; it sleeps between
// cycles on a wait condition, so ending the list does not wait for the sleep.
class OpcUpdateThread : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY(OpcUpdateThread)

public:
    // Takes over the request; borrows the client and the stack client.
    OpcUpdateThread(PlcClient *client, CPLCHandlerCallback *allValues, CPLCHandlerCallback *changedValues,
                    std::unique_ptr<OpcUa::ReadRequest> request, unsigned long count, OpcUa::Client *uaClient);
    // Ends the polling and frees the request, every value buffer and the arrays.
    ~OpcUpdateThread() override;

    // Clears m_running, wakes the sleep and waits until run() has returned.
    void stopPolling();

    void setSleepMicroseconds(unsigned int us) { m_sleepMicroseconds = us; }
    unsigned int sleepMicroseconds() const { return m_sleepMicroseconds; }
    bool firstCycleDone() const { return m_firstCycleDone; }
    QMutex &lock() { return m_lock; }
    PlcVarValue **values() { return m_values.get(); }
    unsigned long *changedPositions() { return m_changedPositions.get(); }
    unsigned int changedCount() const { return m_changedCount; }
    unsigned int count() const { return m_count; }

protected:
    void run() override;

private:
    void store(unsigned int position, const OpcUa::DataValue &result, bool compare);

    PlcClient *m_client;
    CPLCHandlerCallback *m_allValuesCallback;
    CPLCHandlerCallback *m_changedValuesCallback;
    std::unique_ptr<OpcUa::ReadRequest> m_readRequest;
    std::unique_ptr<PlcVarValue *[]> m_values;
    std::unique_ptr<int[]> m_valueSizes;
    std::unique_ptr<unsigned long[]> m_changedPositions;
    unsigned int m_changedCount;
    unsigned int m_count;
    OpcUa::Client *m_uaClient;
    std::atomic<bool> m_firstCycleDone {false};
    QMutex m_lock;
    std::atomic<unsigned int> m_sleepMicroseconds {300000};
    std::atomic<bool> m_running {true};
    QMutex m_sleepMutex;
    QWaitCondition m_wake;
};
