/*
 * Starts harmless processes under chosen names and ends them again. The constructor copies the
 * system's sleep into the sandbox, forks and executes the copy; the destructor stops it through
 * stopProcessById, which also collects the exit status so that no zombie stays.
 */
#include "testing/support/sandboxprocess.h"

#include "testing/support/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

DummyProcess::DummyProcess(const QString &name, int seconds)
{
    const QString target = sandboxRoot() + QStringLiteral("/bin/") + name;
    // A copy made earlier under the same name is reused.
    if (!QFile::exists(target)) {
        const QString sleepPath = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleepPath.isEmpty() || !QFile::copy(sleepPath, target))
            qFatal("cannot prepare the dummy process %s", qPrintable(name));
    }
    const QByteArray path = QFile::encodeName(target);
    const QByteArray arg0 = name.toLocal8Bit();
    const QByteArray arg1 = QByteArray::number(seconds);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::execl(path.constData(), arg0.constData(), arg1.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
}

DummyProcess::~DummyProcess()
{
    stop();
}

bool DummyProcess::isRunning() const
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    // Zero means still running. Once the process has ended, this call collects it, and later calls
    // get an error and also answer false.
    return ::waitpid(m_pid, &status, WNOHANG) == 0;
}

void DummyProcess::stop()
{
    if (m_pid > 0) {
        stopProcessById(m_pid);
        // Makes a second stop, such as the destructor's, do nothing.
        m_pid = -1;
    }
}

void stopProcessById(pid_t pid, int graceMs)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    while (timer.elapsed() < graceMs) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) {
            // Signal 0 only tests whether the process exists.
            if (r < 0 && ::kill(pid, 0) == 0) {
                QThread::msleep(20);
                continue; // not our child: wait until it is gone
            }
            return;
        }
        QThread::msleep(20);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

} // namespace TestSupport
