/*
 * Runs one sshd through a bash script for a test and ends it together with the processes it
 * spawned. start() launches the script on a temporary folder, then polls the pid file and sshd.log
 * until the listening line turns up. stop(), which start(), restart() and the destructor call,
 * takes down the connections and the server. The folder, port, password and key path outlive a
 * stop, so a restart offers clients the same server again. Process facts come from /proc, which
 * ties the code to Linux.
 */
#include "tools/sshd-test-server/sshdtestserver.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QtTest/QTest>

#include <csignal>
#include <unistd.h>

namespace {

QString scriptPath()
{
    return QStringLiteral(SSHD_TEST_SERVER_SCRIPT);
}

// The parent's process id of a process, from /proc/<pid>/stat; 0 when unknown.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // pid (comm) state ppid ...: comm may hold blanks and parentheses.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    // Skips the parenthesis and the blank after it, so field 0 is the state and field 1 the
    // parent: "812 (sshd) S 640 812" gives "S" and "640", hence 640.
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// A zombie counts as gone: it keeps its /proc entry until its parent reaps it, and stop() would
// otherwise wait for a process that has already ended. The state letter stands two characters
// after the last parenthesis.
bool processExists(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
}

} // namespace

SshdTestServer::SshdTestServer()
{
    // Leaves out characters that are easily confused, such as l, I, 1, O and 0. sizeof counts the
    // terminating zero byte and bounded() excludes its limit, so the "- 1" below keeps that byte
    // out of the password.
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    for (int i = 0; i < 20; ++i)
        m_password += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))]);
}

SshdTestServer::~SshdTestServer()
{
    // The log lies in the temporary folder, which exists until the members are destroyed after
    // this body.
    printLogIfFailed();
    stop();
}

QString SshdTestServer::skipReason()
{
    if (::geteuid() != 0)
        return QStringLiteral("the sshd test server needs root (it mounts account files in a namespace of its own)");
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return QStringLiteral("unshare (util-linux) is not installed");
    return QString();
}

int SshdTestServer::freePort()
{
    // Port 0 lets the system choose. The probe socket closes on return, so the number is a
    // snapshot and reserves nothing.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
}

bool SshdTestServer::portIsFree(int port)
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, quint16(port));
}

QString SshdTestServer::folder() const
{
    return m_dir ? m_dir->path() + QStringLiteral("/server") : QString();
}

QString SshdTestServer::uploadFolder() const
{
    // Usable once start() or enableKeyLogin() has made the folder; before that folder() is empty.
    return folder() + QStringLiteral("/upload/");
}

namespace {

bool makeFolder(std::unique_ptr<QTemporaryDir> &dir, const QString &serverFolder, QString *error)
{
    // An existing folder is kept, so keys and logs survive a restart and enableKeyLogin() may run
    // before the first start().
    if (dir)
        return true;
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sshd-XXXXXX"));
    if (!dir->isValid()) {
        *error = QStringLiteral("cannot create a folder for the sshd test server");
        // The check above looks at the pointer alone, so an invalid folder must not stay in it;
        // the next call then tries again.
        dir.reset();
        return false;
    }
    QDir().mkpath(dir->path() + serverFolder);
    return true;
}

} // namespace

QString SshdTestServer::enableKeyLogin(QString *error)
{
    if (!makeFolder(m_dir, QStringLiteral("/server"), error))
        return QString();
    const QString key = m_dir->path() + QStringLiteral("/client_ed25519_key");
    // The pair is made once and later calls return the same path. ssh-keygen would ask before
    // overwriting an existing file, and nobody could answer here.
    if (!QFileInfo::exists(key)) {
        QProcess keygen;
        keygen.setProcessChannelMode(QProcess::MergedChannels);
        keygen.start(QStringLiteral("ssh-keygen"),
                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                      QString(), QStringLiteral("-C"), QStringLiteral("sshd-test-client"), QStringLiteral("-f"), key});
        if (!keygen.waitForFinished(30000) || keygen.exitStatus() != QProcess::NormalExit || keygen.exitCode() != 0) {
            *error = QStringLiteral("ssh-keygen failed: ") + QString::fromUtf8(keygen.readAll());
            return QString();
        }
    }
    // Set only once the key exists, so a failed ssh-keygen leaves the next start() as it was. A
    // running server does not notice the change.
    m_authorizedKey = key + QStringLiteral(".pub");
    return key;
}

bool SshdTestServer::start(QString *error)
{
    // Lets start() be called on a running server.
    stop();
    if (!makeFolder(m_dir, QStringLiteral("/server"), error))
        return false;
    if (m_port == 0)
        m_port = freePort();
    if (m_port == 0) {
        *error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }

    // PANEL_ROOT counts only when the server's folder lies inside it; otherwise that folder is the
    // root itself. Canonical paths see through symbolic links, and the added slash keeps the root
    // /tmp/a from matching /tmp/ab/server.
    QString root = qEnvironmentVariable("PANEL_ROOT");
    if (root.isEmpty()
        || !QFileInfo(folder()).canonicalFilePath().startsWith(QFileInfo(root).canonicalFilePath() + '/'))
        root = folder();
    else
        root = QFileInfo(root).canonicalFilePath();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SSHD_TEST_PASSWORD"), m_password);
    // The environment is a copy of the test's own and may already hold this variable, so it is
    // removed when no key was asked for.
    if (!m_authorizedKey.isEmpty())
        env.insert(QStringLiteral("SSHD_TEST_AUTHORIZED_KEY"), m_authorizedKey);
    else
        env.remove(QStringLiteral("SSHD_TEST_AUTHORIZED_KEY"));
    m_process = std::make_unique<QProcess>();
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // With the output going to a file, m_process has nothing to read; the failure branch below
    // reads script.log instead.
    m_process->setStandardOutputFile(m_dir->path() + QStringLiteral("/script.log"));
    m_process->start(QStringLiteral("/bin/bash"), {scriptPath(), folder(), QString::number(m_port), root});
    if (!m_process->waitForStarted(10000)) {
        *error = QStringLiteral("the sshd test server script did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    const QString listening = QStringLiteral("Server listening on 127.0.0.1 port %1").arg(m_port);
    while (timer.elapsed() < 15000) {
        // Both signs are needed: a live process from the pid file, and the log line that shows the
        // port is bound.
        if (pid() > 0 && log().contains(listening))
            return true;
        // Serves as the pause between two polls and notices at once when the script ends early.
        if (m_process->waitForFinished(50)) {
            QFile script(m_dir->path() + QStringLiteral("/script.log"));
            script.open(QIODevice::ReadOnly);
            *error = QStringLiteral("the sshd test server ended (exit code %1):\n%2\n%3")
                         .arg(m_process->exitCode())
                         .arg(QString::fromUtf8(script.readAll()), log());
            m_process.reset();
            return false;
        }
    }
    *error = QStringLiteral("the sshd test server did not listen within 15 s:\n") + log();
    stop();
    return false;
}

qint64 SshdTestServer::pid() const
{
    if (!m_dir)
        return 0;
    QFile file(folder() + QStringLiteral("/sshd.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const qint64 value = file.readAll().trimmed().toLongLong();
    // An empty or garbled file reads as 0. Values up to 1 are refused because stop() signals this
    // number: kill() on 0 would hit the test's own process group, and 1 is the init process.
    return value > 1 && processExists(value) ? value : 0;
}

QList<qint64> SshdTestServer::connectionPids() const
{
    QList<qint64> result;
    const qint64 server = pid();
    if (server <= 0)
        return result;
    // Found processes become parents themselves. If server 500 has child 710 and that has child
    // 730, a pass that meets 730 before 710 misses it, and the next pass finds it. Each further
    // pass needs a new find, so the loop ends.
    QList<qint64> parents {server};
    // Walk /proc until no new descendant turns up.
    bool grew = true;
    while (grew) {
        grew = false;
        QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            bool isNumber = false;
            const qint64 candidate = QFileInfo(it.next()).fileName().toLongLong(&isNumber);
            if (!isNumber || candidate == server || result.contains(candidate))
                continue;
            if (parents.contains(parentOf(candidate))) {
                result.append(candidate);
                parents.append(candidate);
                grew = true;
            }
        }
    }
    return result;
}

bool SshdTestServer::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

void SshdTestServer::stop()
{
    if (!m_process)
        return;
    // Collected before any signal is sent: once the server is gone, pid() gives 0 and its orphans
    // have another parent.
    const QList<qint64> children = connectionPids();
    // A stopped process does not act on SIGTERM until it continues, so SIGCONT follows to let the
    // pending signal take effect.
    for (const qint64 child : children) {
        ::kill(pid_t(child), SIGTERM);
        ::kill(pid_t(child), SIGCONT);
    }
    const qint64 server = pid();
    if (m_process->state() != QProcess::NotRunning) {
        // Without a pid file there is no sshd to address, so the script gets the signal. The wait
        // below is for the script's process in both cases.
        if (server > 0)
            ::kill(pid_t(server), SIGTERM);
        else
            m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    // Connections outlive the listener; they are gone once their peers are.
    QElapsedTimer timer;
    // One clock for all children, so together they get about 5 s; those left after that are
    // killed.
    timer.start();
    for (const qint64 child : children) {
        while (processExists(child) && timer.elapsed() < 5000)
            QThread::msleep(20);
        if (processExists(child))
            ::kill(pid_t(child), SIGKILL);
    }
    m_process.reset();
    if (m_dir)
        QFile::remove(folder() + QStringLiteral("/sshd.pid"));
}

bool SshdTestServer::restart(bool newHostKey, QString *error)
{
    stop();
    // The keys go while the server is down, so the script starts without the old pair.
    if (newHostKey && m_dir) {
        QFile::remove(folder() + QStringLiteral("/ssh_host_ed25519_key"));
        QFile::remove(folder() + QStringLiteral("/ssh_host_ed25519_key.pub"));
    }
    return start(error);
}

QString SshdTestServer::log() const
{
    // start() polls this before the log exists, so a missing folder or file reads as an empty
    // text.
    if (!m_dir)
        return QString();
    QFile file(folder() + QStringLiteral("/sshd.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void SshdTestServer::printLogIfFailed() const
{
    if (QTest::currentTestFailed() && m_dir)
        qWarning().noquote() << "sshd test server log:\n" << log();
}
