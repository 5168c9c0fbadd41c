#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// Dummy processes for tests: a copy of "sleep" under a chosen name (for example
// "codesyscontrol"), started from the sandbox and ended by its process id.
namespace TestSupport {

class DummyProcess
{
public:
    explicit DummyProcess(const QString &name, int seconds = 600);
    ~DummyProcess();
    DummyProcess(const DummyProcess &) = delete;
    DummyProcess &operator=(const DummyProcess &) = delete;

    pid_t pid() const { return m_pid; }
    bool isRunning() const;
    void stop();

private:
    pid_t m_pid = -1;
};

// Ends a process started by a test: SIGTERM, then SIGKILL after the grace time.
void stopProcessById(pid_t pid, int graceMs = 2000);

} // namespace TestSupport
