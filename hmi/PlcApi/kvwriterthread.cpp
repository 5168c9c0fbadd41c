#include "hmi/PlcApi/kvwriterthread.h"

#include "hmi/PlcApi/kvudpclient.h"

#include <QMutexLocker>
#include <QUdpSocket>

KvWriterThread::KvWriterThread(KvUdpClient *transport)
    : m_transport(transport)
{ }

KvWriterThread::~KvWriterThread()
{
    stopAndWait();
}

bool KvWriterThread::post(Task task)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopping)
        return false;
    m_tasks.push_back(std::move(task));
    m_wake.wakeAll();
    return true;
}

void KvWriterThread::stopAndWait()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    // Also when the thread has ended already: a wait that returns is what orders its
    // last steps before what follows here.
    wait();
    // Tasks handed in while the thread never ran.
    std::deque<Task> left;
    {
        QMutexLocker lock(&m_mutex);
        left.swap(m_tasks);
    }
    for (Task &task : left)
        task(nullptr);
}

void KvWriterThread::run()
{
    QUdpSocket *socket = m_transport->GetNewSocket(nullptr);
    socket->bind();
    for (;;) {
        Task task;
        {
            QMutexLocker lock(&m_mutex);
            while (m_tasks.empty() && !m_stopping)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                break;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task(socket);
    }
    socket->close();
    delete socket;
    std::deque<Task> left;
    {
        QMutexLocker lock(&m_mutex);
        left.swap(m_tasks);
    }
    for (Task &task : left)
        task(nullptr);
}
