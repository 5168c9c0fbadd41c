/*
 * Runs the Node.js OPC UA server as a child process for tests. start() checks that node and the
 * packages are there, gives the server a temporary home with its key folder and log, and returns
 * once the log contains the READY line. All output goes to that log, which output() reads both
 * while the server runs and after it ended. stop() and kill() end the process but keep the folder,
 * so a failed test can still print the log.
 */
#include "tools/opcua-test-server/opcuatestserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QtTest/QTest>

OpcUaTestServer::~OpcUaTestServer()
{
    // Done while m_home still exists; the folder and the log in it are removed with the members
    // after this body.
    printOutputIfFailed();
    stop();
}

QString OpcUaTestServer::serverDir()
{
    return QStringLiteral(OPCUA_TEST_SERVER_DIR);
}

QString OpcUaTestServer::installCommand()
{
    return QStringLiteral("cd %1 && npm ci --no-audit --no-fund (or run ./panel.sh setup)").arg(serverDir());
}

// error must point to a string, as each failure writes to it. On false no server process is left.
bool OpcUaTestServer::start(const Options &options, QString *error)
{
    stop();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        *error = QStringLiteral("node is not installed (apt-get install nodejs npm), then: ") + installCommand();
        return false;
    }
    if (!QFileInfo::exists(serverDir() + QStringLiteral("/node_modules/node-opcua/package.json"))) {
        *error = QStringLiteral("the test server's packages are not installed: ") + installCommand();
        return false;
    }

    // Replacing m_home deletes the folder of an earlier start along with its log, which is why the
    // old server is stopped first.
    m_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/opcua-server-XXXXXX"));
    if (!m_home->isValid()) {
        *error = QStringLiteral("cannot create a temporary folder for the server");
        return false;
    }
    const QString pki = m_home->path() + QStringLiteral("/pki");
    QDir().mkpath(pki);
    m_logPath = m_home->path() + QStringLiteral("/server.log");

    QStringList args {serverDir() + QStringLiteral("/server.js"), QStringLiteral("--pki"), pki};
    // A value of 0 or less leaves the switch out, so the server keeps its own default.
    if (options.tokenLifetimeMs > 0)
        args << QStringLiteral("--token-lifetime") << QString::number(options.tokenLifetimeMs);
    if (options.bufferBytes > 0)
        args << QStringLiteral("--buffer") << QString::number(options.bufferBytes);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Whatever the server keeps under HOME lands in the temporary folder, apart from the user's
    // files and other runs.
    env.insert(QStringLiteral("HOME"), m_home->path());
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(env);
    m_process->setWorkingDirectory(m_home->path());
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // With a file instead of a pipe nobody has to drain the output, and the text outlives the
    // QProcess object.
    m_process->setStandardOutputFile(m_logPath);
    m_process->start(node, args);
    if (!m_process->waitForStarted(10000)) {
        *error = QStringLiteral("node did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }

    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (output().contains(QLatin1String("READY\n")))
            return true;
        // Also paces the loop: it waits up to 100 ms for the process to end, then the log is read
        // again. A server that ends early is reported at once instead of after 30 s.
        if (m_process->waitForFinished(100)) {
            *error =
                QStringLiteral("the test server ended (exit code %1):\n%2").arg(m_process->exitCode()).arg(output());
            m_process.reset();
            return false;
        }
    }
    *error = QStringLiteral("the test server did not report READY within 30 s:\n") + output();
    stop();
    return false;
}

void OpcUaTestServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // Asks the server to end and gives it 10 s to shut down before it is killed.
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

void OpcUaTestServer::kill()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        // No request to end comes first, so the server cannot close its connections; to a client
        // this looks like a crash.
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
}

bool OpcUaTestServer::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 OpcUaTestServer::pid() const
{
    return m_process ? m_process->processId() : 0;
}

QString OpcUaTestServer::output() const
{
    QFile f(m_logPath);
    if (m_logPath.isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void OpcUaTestServer::printOutputIfFailed() const
{
    if (QTest::currentTestFailed() && !m_logPath.isEmpty())
        qWarning().noquote() << "test server output:\n" << output();
}
