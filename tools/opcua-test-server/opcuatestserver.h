#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Starts the node-opcua test server (server.js) for one test, on 127.0.0.1:4840, and
// stops it again by its own process id. The server's output goes to a file in the
// test's temporary folder and is printed when a test fails.
class OpcUaTestServer
{
public:
    struct Options
    {
        int tokenLifetimeMs = 0; // 0: the server's default (600000)
        int bufferBytes = 0; // 0: the server's default (8192)
    };

    OpcUaTestServer() = default;
    ~OpcUaTestServer();
    OpcUaTestServer(const OpcUaTestServer &) = delete;
    OpcUaTestServer &operator=(const OpcUaTestServer &) = delete;

    // Starts the server and waits up to 30 s for "READY". On failure *error says why
    // (a missing node or node_modules names the install command).
    bool start(const Options &options, QString *error);
    bool start(QString *error) { return start(Options(), error); }
    // SIGTERM, up to 10 s, then SIGKILL.
    void stop();
    // Ends the server at once (SIGKILL), as a crash would.
    void kill();
    bool isRunning() const;
    qint64 pid() const;
    QString output() const;
    // Prints the server's output when the current test failed.
    void printOutputIfFailed() const;

    static QString serverDir();
    static QString installCommand();

private:
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTemporaryDir> m_home;
    QString m_logPath;
};
