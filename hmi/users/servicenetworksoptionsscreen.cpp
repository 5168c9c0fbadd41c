/*
 * Lets an operator switch the panel between DHCP and a static address, ping a device, read network
 * details and start or stop the VNC server. Input comes from HMI::VWVariables, and results go into
 * a property map under fixed keys or to the main window as messages. Save runs on the calling
 * thread: it checks the values, changes the files, then stores the settings. The ping button
 * instead creates a CLongTask for each request on one worker thread, and the answer returns as a
 * queued signal. File-level atomics hold the tool timeout and the figures behind the test hooks,
 * because both threads touch them.
 */
#include "hmi/users/servicenetworksoptionsscreen.h"
#include "hmi_commonsource/CommonCore/Common/netinterface.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "hmi_commonsource/CommonCore/Common/tooloutput.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <exception>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Keys of the property map handed out by controlPropertyData(). The status text key is also read
// back: retranslate() compares its value to decide whether a report is showing.
const QString kStatusText = QStringLiteral("m_lbStatus.Text");
const QString kStatusColour = QStringLiteral("m_lbStatus.BackColor");
const QString kSide1Visible = QStringLiteral("side1TextIPinfo.visible");
const QString kSide1Text = QStringLiteral("side1TextIPinfo.text");
const QString kSide1Colour = QStringLiteral("side1Text.color");
const QString kSide1Image = QStringLiteral("side1.image");
const QString kServiceImage = QStringLiteral("qrc:/icons/Image_000_SB1-1_Service.png");
const QString kServiceGreenImage = QStringLiteral("qrc:/icons/Image_000_SB1-1_ServiceGreen.png");

// Atomic because runPing() reads the timeout on the worker thread while setCommandTimeoutMs() may
// write it on another.
std::atomic_int g_timeoutMs {30000};
std::atomic_int g_liveTasks {0};
std::atomic<QThread *> g_lastPingThread {nullptr};

// Guards interfaceOverride(). Take it before touching the returned reference, for reading as well
// as for writing.
QMutex &interfaceMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hands out a reference to the one shared string, so the lock has to last as long as the caller
// uses that reference.
QString &interfaceOverride()
{
    static QString name;
    return name;
}

// Returns a copy made under the lock. An override counts only when it is not empty and the process
// is sandboxed, so a name left behind by a test has no effect on a real panel.
QString interfaceName()
{
    QMutexLocker lock(&interfaceMutex());
    if (!interfaceOverride().isEmpty() && Platform::isSandboxed())
        return interfaceOverride();
    return QStringLiteral("eth0");
}

// Reads the timeout anew for each tool, so a changed value applies from the next command on and
// not to one already running.
Platform::ProcessOptions toolOptions()
{
    return Platform::ProcessOptions::withTimeout(g_timeoutMs.load());
}

// "2 packets received" is the panel's ping reporting both answers.
bool runPing(const QString &address)
{
    // The address becomes a command argument, so it is checked here for both callers, the worker
    // task and Save. Text such as "-f" ends here and never reaches ping as an option.
    if (!CServiceNetworksOptionsScreen::isDottedQuad(address))
        return false;
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("ping"), {address, QStringLiteral("-c"), QStringLiteral("2")}, toolOptions());
    // The verdict rests on the printed text alone. With one answer out of two the phrase is
    // missing, and the device counts as not reached.
    return HMI::decodeToolOutput(result.standardOutput).contains(QLatin1String("2 packets received"));
}

// A value that may be left empty: empty, or else a dotted quad.
bool emptyOrDottedQuad(const QString &value)
{
    return value.isEmpty() || CServiceNetworksOptionsScreen::isDottedQuad(value);
}

// Logs the field's name and leaves out the rejected value.
void refuseValue(const char *function, const QString &key)
{
    qCWarning(lcUsers).noquote()
        << QStringLiteral("%1: %2 is no IPv4 address, nothing written").arg(QLatin1String(function), key);
}

// Ends and disposes of a process started with its finished signal connected here.
void disposeOfFinishedProcess(QObject *sender)
{
    // The cast gives null for no sender or for one that is not a QProcess, and then nothing
    // happens.
    auto *process = qobject_cast<QProcess *>(sender);
    if (!process)
        return;
    process->terminate();
    // This runs inside a slot called by the process's own signal, so the object must outlive the
    // call. Deletion waits for the event loop.
    process->deleteLater();
}

} // namespace

// ---- CLongTask ------------------------------------------------------------------

CLongTask::CLongTask(QObject *parent)
    : QObject(parent)
{
    ++g_liveTasks;
}

CLongTask::~CLongTask()
{
    --g_liveTasks;
}

int CLongTask::liveCount()
{
    return g_liveTasks.load();
}

QThread *CLongTask::lastPingThread()
{
    return g_lastPingThread.load();
}

bool CLongTask::pingDevice(QString ipAddress)
{
    // Recorded before the ping starts, so a test can compare it with the GUI thread even when the
    // ping fails.
    g_lastPingThread = QThread::currentThread();
    const bool reached = runPing(ipAddress);
    emit pingDone(reached);
    // The task is done once it has answered. It goes on its own thread: the GUI
    // thread only receives the answer and never touches the task itself.
    deleteLater();
    return reached;
}

void CLongTask::onProcessFinished()
{
    disposeOfFinishedProcess(sender());
}

// ---- CServiceNetworksOptionsScreen ---------------------------------------------

CServiceNetworksOptionsScreen::CServiceNetworksOptionsScreen(HMI::IMainWindow &window, HMI::ISession &session,
                                                             QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_session(session)
{
    // The thread is only named here. It starts with the first sendPing(), so a page that never
    // pings runs no extra thread.
    m_workerThread.setObjectName(QStringLiteral("ping worker"));
    retranslate();
}

CServiceNetworksOptionsScreen::~CServiceNetworksOptionsScreen()
{
    // quit() ends the event loop only after the slot now running returns, so wait() can last as
    // long as the ping in progress. Tasks whose request was still queued are deleted through the
    // thread's finished signal.
    m_workerThread.quit();
    m_workerThread.wait();
}

bool CServiceNetworksOptionsScreen::isDottedQuad(const QString &text)
{
    // Empty parts are kept by split(), so "1..2.3" gives four parts and fails on the empty one
    // below, while "1.2.3" already fails on the count.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return false;
        // Compares with ASCII digits because toInt() alone would also accept a sign or surrounding
        // blanks, such as "+1".
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.size() > 1 && part.at(0) == QLatin1Char('0'))
            return false;
        // At most three digits get this far, so the number is 999 at most and toInt() cannot
        // overflow. "255" passes and "256" does not.
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

void CServiceNetworksOptionsScreen::setCommandTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

int CServiceNetworksOptionsScreen::commandTimeoutMs()
{
    return g_timeoutMs.load();
}

void CServiceNetworksOptionsScreen::setInterfaceNameForTest(const QString &name)
{
    QMutexLocker lock(&interfaceMutex());
    interfaceOverride() = name;
}

// Text and colour are set together, so a new report cannot keep the colour of the one before.
void CServiceNetworksOptionsScreen::setStatus(const QString &text, const QString &colour)
{
    m_controlPropertyMap.insert(kStatusText, text);
    m_controlPropertyMap.insert(kStatusColour, colour);
}

// ---- files ------------------------------------------------------------------------

bool CServiceNetworksOptionsScreen::createDnsNameServerFile(QString nameServer, QString nameServer2)
{
    // Blanks around a name server are tolerated and cut off before the check. Two blank values
    // return false without writing, so an existing file keeps its contents.
    const QString first = nameServer.trimmed();
    const QString second = nameServer2.trimmed();
    if (first.isEmpty() && second.isEmpty())
        return false;
    if (!emptyOrDottedQuad(first)) {
        refuseValue("createDnsNameServerFile", QStringLiteral("NameServer"));
        return false;
    }
    if (!emptyOrDottedQuad(second)) {
        refuseValue("createDnsNameServerFile", QStringLiteral("NameServer2"));
        return false;
    }
    // Either server may stand alone. With only the second one given, the file has the search line,
    // one nameserver line and an empty line.
    QString text = QStringLiteral("search localdomain \n");
    if (!first.isEmpty())
        text += QStringLiteral("nameserver ") + first + QLatin1Char('\n');
    if (!second.isEmpty())
        text += QStringLiteral("nameserver ") + second + QLatin1Char('\n');
    text += QLatin1Char('\n');
    const QString path = Config::Constants::strDnsNameServer_File;
    if (!Platform::writeTextFileAtomic(path, text)) {
        qCDebug(lcUsers).noquote() << "Write_error: " + path;
        return false;
    }
    return true;
}

bool CServiceNetworksOptionsScreen::createStaticIPFile(QString address, QString mask, QString gateway,
                                                       QString nameServer, QString nameServer2)
{
    // Every value is checked before anything is written.
    const struct
    {
        // The key serves only the log message; mayBeEmpty selects the check. Address and mask are
        // required, while the other three may be left out. Name servers are trimmed here because
        // createDnsNameServerFile() trims them as well, so both judge the same text.
        const char *key;
        QString value;
        bool mayBeEmpty;
    } checks[] = {
        {"StaticIPAddress", address, false},
        {"SubnetMask", mask, false},
        {"Gateway", gateway, true},
        {"NameServer", nameServer.trimmed(), true},
        {"NameServer2", nameServer2.trimmed(), true},
    };
    for (const auto &check : checks) {
        // For an empty gateway the first branch accepts the value. For an empty mask the second
        // branch refuses it, and the method ends with both files untouched.
        if (check.mayBeEmpty ? !emptyOrDottedQuad(check.value) : !isDottedQuad(check.value)) {
            refuseValue("createStaticIPFile", QLatin1String(check.key));
            return false;
        }
    }

    QString text = QStringLiteral("auto lo \n"
                                  "iface lo inet loopback \n"
                                  "auto eth0 \n"
                                  "\n"
                                  "iface eth0 inet static \n");
    text += QStringLiteral("\t address ") + address + QLatin1Char('\n');
    text += QStringLiteral("\t netmask ") + mask + QLatin1Char('\n');
    // An empty gateway leaves out the whole line, so no "gateway" keyword without a value gets
    // into the file.
    if (!gateway.isEmpty())
        text += QStringLiteral("\t gateway ") + gateway + QLatin1Char('\n');
    text += QStringLiteral("\t hostname kv-linux\n");

    const QString path = Config::Constants::strStaticIPAddress_File;
    if (!Platform::writeTextFileAtomic(path, text)) {
        qCDebug(lcUsers).noquote() << "Write_error: " + path;
        return false;
    }
    // Two blank name servers skip the call, which would refuse them anyway.
    if (!nameServer.trimmed().isEmpty() || !nameServer2.trimmed().isEmpty())
        createDnsNameServerFile(nameServer, nameServer2);
    return true;
}

QString CServiceNetworksOptionsScreen::deleteStaticIPFile()
{
    QString failed;
    // Both files are tried even if the first cannot be removed. If both fail, each is logged but
    // only the first path is returned.
    for (const QString &path : {Config::Constants::strStaticIPAddress_File, Config::Constants::strDnsNameServer_File}) {
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            qCWarning(lcUsers).noquote() << "Could not remove" << path;
            if (failed.isEmpty())
                failed = path;
        } else {
            // Also reached for a file that was already missing, which counts as success.
            Platform::syncFolder(QFileInfo(path).absolutePath());
        }
    }
    return failed;
}

// ---- addresses and tools ------------------------------------------------------------

QString CServiceNetworksOptionsScreen::getCurrentIPAddress()
{
    return Platform::interfaceIPv4Address(interfaceName());
}

bool CServiceNetworksOptionsScreen::sendPingtoAddress(QString address)
{
    // A blank address means there is nothing to ping. Any other text is judged by runPing(), which
    // does not trim, so an address with a blank around it gives false.
    if (address.trimmed().isEmpty())
        return false;
    return runPing(address);
}

bool CServiceNetworksOptionsScreen::checkifIPIsAlreadyUsedbyDNS(QString address)
{
    if (address.trimmed().isEmpty() || !isDottedQuad(address))
        return false;
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("nslookup"), {address}, toolOptions());
    const QString text = HMI::decodeToolOutput(result.standardOutput);
    // Both phrases mean that no name was found for the address: the first is the DNS answer for an
    // unknown name, the second a server that did not reply.
    if (text.contains(QLatin1String("NXDOMAIN")) || text.contains(QLatin1String("timed out")))
        return false;
    return true;
}

// ---- Save -----------------------------------------------------------------------------

void CServiceNetworksOptionsScreen::softKey1OnClick()
{
    const QString pingAddress = HMI::VWVariables::getIpAddressToPingTo();
    const bool staticActive = HMI::VWVariables::getStaticIPAddressActive();
    const QString address = HMI::VWVariables::getStaticIPAddress();
    const QString mask = HMI::VWVariables::getSubnetMask();
    const QString gateway = HMI::VWVariables::getGateway();
    const QString nameServer = HMI::VWVariables::getNameServer();
    const QString nameServer2 = HMI::VWVariables::getNameServer2();

    // Nothing that is no address goes into a file, a command or the configuration. In
    // DHCP mode the static fields are hidden: they are neither checked nor stored, and
    // the configuration keeps their last saved values.
    const struct
    {
        const char *key;
        bool valid;
        bool staticField;
    } checks[] = {
        {"IpAddressToPingTo", pingAddress.trimmed().isEmpty() || isDottedQuad(pingAddress), false},
        {"StaticIPAddress", isDottedQuad(address), true},
        {"SubnetMask", isDottedQuad(mask), true},
        {"Gateway", emptyOrDottedQuad(gateway), true},
        {"NameServer", emptyOrDottedQuad(nameServer.trimmed()), true},
        {"NameServer2", emptyOrDottedQuad(nameServer2.trimmed()), true},
    };
    // Stops at the first bad field, so the status names one field at a time. With static mode off
    // only IpAddressToPingTo is judged, and a leftover bad mask cannot block the change to DHCP.
    for (const auto &check : checks) {
        if (check.staticField && !staticActive)
            continue;
        if (!check.valid) {
            setStatus(tr("InvalidAddress") + QLatin1Char(' ') + QLatin1String(check.key), QStringLiteral("red"));
            return;
        }
    }

    if (!staticActive) {
        const QString failed = deleteStaticIPFile();
        if (!failed.isEmpty()) {
            // The static address stays after the restart: nothing claims DHCP.
            setStatus(QStringLiteral("Write_error: ") + failed, QStringLiteral("red"));
            return;
        }
        setStatus(tr("IPConfigurationSetToDCHP") + tr("Restart Machine"), QStringLiteral("green"));
    } else {
        // Both probes run on the calling thread, and each may take up to the tool timeout. The
        // name lookup is needed only when the ping stays unanswered, for example because a host
        // ignores pings.
        bool inUse = sendPingtoAddress(address);
        if (!inUse)
            inUse = checkifIPIsAlreadyUsedbyDNS(address);
        // The panel's own address answers too; it stays usable.
        const bool free = !inUse || address == getCurrentIPAddress();
        // The comparison with the panel's own address is plain text. That works because
        // isDottedQuad() refuses leading zeros, so an address has only one accepted spelling.
        // Saving the current address again therefore passes although the ping finds it in use.
        if (!free) {
            setStatus(tr("ThisIPAddressIsAlreadyUsedInTheNetwork") + QLatin1Char(' ') + address, QStringLiteral("red"));
        } else if (createStaticIPFile(address, mask, gateway, nameServer, nameServer2)) {
            setStatus(tr("StaticIPAdressSetTo") + QLatin1Char(' ') + address + QLatin1Char(' ') + tr("Restart Machine"),
                      QStringLiteral("green"));
        } else {
            setStatus(tr("FailedToSetStaticIPAddress") + address + tr("IPConfigurationSetToDCHP"),
                      QStringLiteral("red"));
        }
    }

    // Only a bad value or a failed file removal has returned before this point. All other outcomes
    // store their settings.
    Config::Configuration::setKeyValues(QStringLiteral("IpAddressToPingTo"), pingAddress);
    Config::Configuration::setKeyValues(QStringLiteral("StaticIPAddressActive"), staticActive);
    if (staticActive) {
        Config::Configuration::setKeyValues(QStringLiteral("StaticIPAddress"), address);
        Config::Configuration::setKeyValues(QStringLiteral("SubnetMask"), mask);
        Config::Configuration::setKeyValues(QStringLiteral("Gateway"), gateway);
        Config::Configuration::setKeyValues(QStringLiteral("NameServer"), nameServer);
        Config::Configuration::setKeyValues(QStringLiteral("NameServer2"), nameServer2);
    }
    // The values set above are written out together in one step at the end.
    Config::Configuration::Write();
}

// ---- Ping button ------------------------------------------------------------------------

void CServiceNetworksOptionsScreen::m_ibPing_Click()
{
    sendPing();
}

// Returns true once the request is queued, which says nothing about the device. The outcome
// arrives later in pingDone().
bool CServiceNetworksOptionsScreen::sendPing()
{
    const QString address = HMI::VWVariables::getIpAddressToPingTo();
    if (address.trimmed().isEmpty())
        return false;
    if (!isDottedQuad(address)) {
        setStatus(tr("InvalidAddress") + QStringLiteral(" IpAddressToPingTo"), QStringLiteral("red"));
        return false;
    }
    // Shown before the request goes out; pingDone() takes it down again when the answer arrives.
    m_window.showTaskStatus(tr("PingingInProgress") + QLatin1Char('\n') + tr("BitteWarten"));
    try {
        // Created without a parent because Qt refuses to move an object that has one to another
        // thread.
        auto *task = new CLongTask;
        task->moveToThread(&m_workerThread);
        // Covers a task whose ping never ran because the thread ended first. A task that has
        // answered deletes itself.
        connect(&m_workerThread, &QThread::finished, task, &QObject::deleteLater);
        // Each request reaches only the task made for it.
        const QMetaObject::Connection request = connect(this, &CServiceNetworksOptionsScreen::requestPing, task,
                                                        &CLongTask::pingDevice, Qt::QueuedConnection);
        connect(task, &CLongTask::pingDone, this, &CServiceNetworksOptionsScreen::pingDone, Qt::QueuedConnection);
        // Does nothing if the thread is already running from an earlier ping. On the first ping
        // the request waits in the queue until the thread's event loop is up.
        m_workerThread.start();
        emit requestPing(address);
        // A queued call that is already posted is still delivered after the disconnect. Without
        // this line a second click would also reach the first task if it were still waiting or
        // pinging.
        disconnect(request);
    } catch (const std::exception &e) {
        m_window.showPlainMessage(tr("Ping failed") + QStringLiteral("! ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

void CServiceNetworksOptionsScreen::pingDone(bool pingResult)
{
    // Runs on the page's own thread through the queued connection, so it may use the window
    // directly.
    m_window.hideTaskStatus();
    m_window.showPlainMessage(pingResult ? tr("Ping successful") + QLatin1Char('!') : tr("Ping failed"));
    // The sending task has already scheduled its own deletion on the worker thread.
}

// ---- network information ------------------------------------------------------------------

void CServiceNetworksOptionsScreen::m_ibNetInfo_Click()
{
    m_controlPropertyMap.insert(QStringLiteral("ipInfoLabel.Text"), getCurrentIPAddress());
    // Below level 400 the click only refreshes the address label; the details stay as they were.
    const int level = m_session.currentUserGroupLevel();
    if (level < 400)
        return;
    const QString key = QStringLiteral("networInformationRectangle.visible");
    // A key not yet in the map reads as false, so the first click shows the rectangle and the next
    // one hides it. The text is read anew either way.
    m_controlPropertyMap.insert(key, !m_controlPropertyMap.value(key).toBool());
    readallNetworkInformation();
}

void CServiceNetworksOptionsScreen::readallNetworkInformation()
{
    // Fixed command lines that only read; no operator input reaches the shell.
    static const char *const lines[] = {
        "ifconfig eth0 | grep -i 'addr'",
        "ip r | grep -i 'via'",
        "cat /etc/resolv.conf |grep -i 'nameserver'",
    };
    QStringList outputs;
    for (const char *line : lines) {
        // A shell is needed because the lines contain pipes. A command that prints nothing still
        // adds an empty entry, so outputs has three elements and the fixed indexes below stay
        // valid.
        const Platform::ProcessResult result =
            Platform::runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QLatin1String(line)}, toolOptions());
        outputs << HMI::decodeToolOutput(result.standardOutput);
    }
    const QString address = getCurrentIPAddress();
    QString lookup;
    // Without an address there is nothing to look up, and the last section keeps its heading with
    // no text under it.
    if (isDottedQuad(address)) {
        const Platform::ProcessResult result =
            Platform::System::runTool(QStringLiteral("nslookup"), {address}, toolOptions());
        lookup = HMI::decodeToolOutput(result.standardOutput);
    }
    const QString text = QStringLiteral("Network Information : \n") + outputs.at(0) + QLatin1Char('\n')
        + QStringLiteral("Gateway Information : \n") + outputs.at(1) + QLatin1Char('\n')
        + QStringLiteral("DNS Information : \n") + outputs.at(2) + QLatin1Char('\n')
        + QStringLiteral("Computername Information : \n") + lookup;
    m_controlPropertyMap.insert(QStringLiteral("networInformationText.Text"), text);
}

// ---- remote control -------------------------------------------------------------------------

void CServiceNetworksOptionsScreen::m_ibStartRemoteControl_Click()
{
    // The page is passed as parent, and onProcessFinished() disposes of the process once it ends.
    // The connection is made only for a non-null process.
    QProcess *server = Platform::System::startTool(QStringLiteral("kv-vncserver"), {}, this);
    if (server) {
        connect(server, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                &CServiceNetworksOptionsScreen::onProcessFinished);
    } else {
        qCWarning(lcUsers) << "kv-vncserver could not be started";
    }
    m_controlPropertyMap.insert(kSide1Visible, !m_controlPropertyMap.value(kSide1Visible).toBool());
    m_controlPropertyMap.insert(kSide1Text, QStringLiteral("IP:") + getCurrentIPAddress());
    m_controlPropertyMap.insert(kSide1Colour, QStringLiteral("#64B928"));
    m_controlPropertyMap.insert(kSide1Image, kServiceGreenImage);
}

void CServiceNetworksOptionsScreen::m_ibStopRemoteControl_Click()
{
    // Kills by name, so servers not started by this page object end too.
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("sudo"), {QStringLiteral("killall"), QStringLiteral("-9"), QStringLiteral("kv-vncserver")},
        toolOptions());
    // Only a failure to start the command is logged. Finding no server to kill is not reported.
    if (!result.started)
        qCWarning(lcUsers).noquote() << "kv-vncserver could not be stopped:" << result.errorText;
    // Sets a fixed false instead of toggling, so pressing Stop twice leaves the information
    // hidden.
    m_controlPropertyMap.insert(kSide1Visible, false);
    m_controlPropertyMap.insert(kSide1Text, QString());
    m_controlPropertyMap.insert(kSide1Colour, QStringLiteral("black"));
    m_controlPropertyMap.insert(kSide1Image, kServiceImage);
}

void CServiceNetworksOptionsScreen::onProcessFinished()
{
    disposeOfFinishedProcess(sender());
}

void CServiceNetworksOptionsScreen::retranslate()
{
    // The status line's first text, made again unless a report replaced it.
    const QString text = tr("Status");
    // The null check covers the call from the constructor, when no text exists yet. Later the text
    // is replaced only while the map still holds the one made last time, so a report such as a
    // refused address survives a language change.
    if (m_initialStatus.isNull() || m_controlPropertyMap.value(kStatusText).toString() == m_initialStatus)
        m_controlPropertyMap.insert(kStatusText, text);
    m_initialStatus = text;
}
