#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QThread>

namespace HMI {
class IMainWindow;
class ISession;
} // namespace HMI

// One ping of the network page, run on the page's worker thread.
class CLongTask : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CLongTask)
public:
    explicit CLongTask(QObject *parent = nullptr);
    ~CLongTask() override;

    // Test hooks: the tasks alive now, and the thread the last ping ran on.
    static int liveCount();
    static QThread *lastPingThread();

public slots:
    // Pings the address twice and reports whether both answers came back.
    bool pingDevice(QString ipAddress);

signals:
    void pingDone(bool pingResult);

private slots:
    void onProcessFinished();
};

// The panel's network settings page: static address or DHCP, the interfaces and
// resolver files, ping, network information and the VNC server for remote control.
class CServiceNetworksOptionsScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CServiceNetworksOptionsScreen)
public:
    CServiceNetworksOptionsScreen(HMI::IMainWindow &window, HMI::ISession &session, QObject *parent = nullptr);
    // Waits for a ping that is still running.
    ~CServiceNetworksOptionsScreen() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Makes the texts it made itself again in the language now installed.
    void retranslate();

    // Save: checks the values, removes the files (DHCP) or writes them for a free
    // static address, and stores the seven settings in the configuration.
    Q_INVOKABLE void softKey1OnClick();
    Q_INVOKABLE void m_ibPing_Click();
    Q_INVOKABLE void m_ibNetInfo_Click();
    Q_INVOKABLE void readallNetworkInformation();
    Q_INVOKABLE void m_ibStartRemoteControl_Click();
    Q_INVOKABLE void m_ibStopRemoteControl_Click();

    // Writes the panel's resolver file from the two name servers.
    bool createDnsNameServerFile(QString nameServer, QString nameServer2);
    // Writes the interfaces file for a static address, then the resolver file.
    bool createStaticIPFile(QString address, QString mask, QString gateway, QString nameServer, QString nameServer2);
    // Removes both files (a missing one is no error). Returns the path of the first
    // that could not be removed, empty when both are gone.
    QString deleteStaticIPFile();
    // The IPv4 address of "eth0", empty when it has none.
    QString getCurrentIPAddress();
    // Starts a ping of "IpAddressToPingTo" on the worker thread.
    bool sendPing();
    bool sendPingtoAddress(QString address);
    bool checkifIPIsAlreadyUsedbyDNS(QString address);

    // Four decimal numbers 0 to 255 joined by points and nothing else; a number of
    // two or three digits must not start with "0" (tools would read it as octal).
    static bool isDottedQuad(const QString &text);

    // How long each tool may take (30000 ms); tests shorten it.
    static void setCommandTimeoutMs(int ms);
    static int commandTimeoutMs();
    // Test hook: the interface whose address is the panel's own ("eth0"). Honoured
    // only while the panel paths are redirected.
    static void setInterfaceNameForTest(const QString &name);

signals:
    void requestPing(QString ipAddress);

public slots:
    void pingDone(bool pingResult);

private slots:
    void onProcessFinished();

private:
    void setStatus(const QString &text, const QString &colour);

    QQmlPropertyMap m_controlPropertyMap;
    // The status line's first text as last made.
    QString m_initialStatus;
    HMI::IMainWindow &m_window;
    HMI::ISession &m_session;
    QThread m_workerThread;
};
