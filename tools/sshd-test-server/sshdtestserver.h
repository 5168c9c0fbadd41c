#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A real OpenSSH sshd on 127.0.0.1 for one test (sshd-test-server.sh): password log-in
// (and on request key log-in) of the throw-away user "sftptest", SFTP only, in a folder of the test's temporary
// folder. Started and stopped by its own process id (from its PidFile). Needs root and
// unshare; skipReason() says when they are missing.
class SshdTestServer
{
public:
    SshdTestServer();
    ~SshdTestServer();
    SshdTestServer(const SshdTestServer &) = delete;
    SshdTestServer &operator=(const SshdTestServer &) = delete;

    // Empty when the server can run here, else why not (for QSKIP).
    static QString skipReason();

    // Starts the server on a free port (the same port on a restart) and waits up to
    // 15 s until it listens. On failure *error says why.
    bool start(QString *error);
    // SIGTERM to the connections' processes and the server, SIGKILL after 5 s.
    void stop();
    // Stops the server, optionally makes a new host key, and starts it again.
    bool restart(bool newHostKey, QString *error);
    bool isRunning() const;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString userName() const { return QStringLiteral("sftptest"); }
    QString password() const { return m_password; }
    // The user's password from the next start on, in place of the random one (a test
    // that types a given password on a keyboard).
    void setPassword(const QString &password) { m_password = password; }
    // The server's folder and the upload folder inside it (absolute, ending in "/").
    QString folder() const;
    QString uploadFolder() const;

    // The server's process id (from its PidFile), 0 when it does not run.
    qint64 pid() const;
    // The processes that serve connections: every descendant of the server.
    QList<qint64> connectionPids() const;

    QString log() const;
    // Prints the server's log when the current test failed.
    void printLogIfFailed() const;

    // A port on 127.0.0.1 on which nothing listens right now.
    static int freePort();
    // True when the port on 127.0.0.1 can be bound right now.
    static bool portIsFree(int port);
    // Makes the next start listen on this port instead of a free one (before the
    // first start; a client that cannot choose its port needs this).
    void setPort(int port) { m_port = port; }

    // The key account mode, for clients that take no password: makes a key pair in
    // the server's folder whose public key the user may log in with from the next
    // start on (password log-in stays). The path of the private key; empty on failure
    // (*error says why).
    QString enableKeyLogin(QString *error);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_password;
    QString m_authorizedKey;
    int m_port = 0;
};
