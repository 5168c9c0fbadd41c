#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <functional>

class KvUdpClient;
class QUdpSocket;

// The one writer of the UDP client: every write (and the read-back of a write that
// must arrive) runs here, one after another in the order they were handed in, on a
// socket of this thread. A task gets the socket, or null when the link stopped
// before the task began.
class KvWriterThread : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY(KvWriterThread)
public:
    using Task = std::function<void(QUdpSocket *socket)>;

    explicit KvWriterThread(KvUdpClient *transport);
    // Stops the thread: the task under way ends, the ones not begun get null.
    ~KvWriterThread() override;

    // Appends a task behind every task handed in before; false (the task is not
    // taken) once the thread is stopping.
    bool post(Task task);
    // True on the writer thread itself (a task must not wait for a later task).
    bool isCurrent() const { return QThread::currentThread() == this; }
    void stopAndWait();

protected:
    void run() override;

private:
    KvUdpClient *m_transport;
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::deque<Task> m_tasks;
    bool m_stopping = false;
};
