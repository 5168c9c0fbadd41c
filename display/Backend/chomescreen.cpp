#include "chomescreen.h"

#include "backup.h"
#include "cbackend.h"
#include "chelper.h"
#include "clhomeutil.h"
#include "clogmessage.h"
#include "commonconstants.h"
#include "configuration.h"
#include "frontendhooks.h"
#include "panelpaths.h"
#include "parameteraccess.h"
#include "processrunner.h"
#include "systemseam.h"
#include "usbmanagement.h"
#include "versioninfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QProcess>

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

QString CHomeScreen::m_strMessage;

namespace {

const QString kPlcProcess = QStringLiteral("codesyscontrol");

CHomeScreen::UsbManagementFactory &usbFactory()
{
    static CHomeScreen::UsbManagementFactory factory;
    return factory;
}

ExternalStorage::IUsbManagement *createUsbManagement(QObject *parent)
{
    if (usbFactory())
        return usbFactory()(parent);
    return new ExternalStorage::UsbManagement(parent);
}

int &displayModeTimeoutMs()
{
    static int ms = 10000;
    return ms;
}

QString statusKey()
{
    return QStringLiteral("strStatustext.Text");
}

QString colorKey()
{
    return QStringLiteral("strStatustext.Color");
}

} // namespace

CHomeScreen::CHomeScreen(QObject *parent)
    : IHomeScreen(parent)
    , m_usbManagement(createUsbManagement(this))
{
    qDebug() << "CHomeScreen::CHomeScreen";
    CL_Home::Util::m_bBackupOK = false;
    m_memoryUsage.setUsbManagement(m_usbManagement);

    // Machine paths of the class folder found; the panel-saw folder has no set-up.
    const QString home = Config::ConfigurationBase::homeFolder();
    bool classSetUp = true;
    if (QFileInfo(home + QStringLiteral("/P_Vorla_17")).isDir()) {
        Config::Configuration::initVorla();
    } else if (QFileInfo(home + QStringLiteral("/P_lintuxxx_17")).isDir()) {
        Config::Configuration::initSaw();
    } else if (QFileInfo(home + QStringLiteral("/Z_Oreveredu_18")).isDir()) {
        Config::Configuration::initBremsa();
    } else {
        classSetUp = false;
        Config::Configuration::m_strDIR_VISU.clear();
        Config::Configuration::m_strApplicationPath.clear();
    }
    if (classSetUp)
        Parameters::ParameterAccess::initialize();

    // The machine number comes only from the configuration of a class that was set
    // up; without one the configuration path of the set-up is still empty.
    if (classSetUp && QFileInfo::exists(Config::Configuration::m_strCONFIG_PATH)) {
        const QMap<QString, QString> values = Config::Configuration::getValues();
        const auto number = values.constFind(QStringLiteral("MaschinenNr"));
        if (number != values.constEnd())
            m_controlPropertyData.insert(QStringLiteral("MaschinenNr.text"), number.value());
    } else {
        m_controlPropertyData.insert(QStringLiteral("MaschinenNr.text"), QStringLiteral("UnknownMachineNumber"));
    }

    m_controlPropertyData.insert(QStringLiteral("indicator.running"), false);
    m_controlPropertyData.insert(QStringLiteral("m_ibUpdate.enabled"), true);
    m_controlPropertyData.insert(QStringLiteral("userNameInput.text"), tr("TechnicianName"));
    m_controlPropertyData.insert(QStringLiteral("pwdInput.text"), QString());

    setHMIVersion();

    const QString startMessage = CBackend::m_startMessage;
    if (!startMessage.isEmpty())
        setStatus(startMessage, QStringLiteral("red"));
    else
        setStatus(QStringLiteral("Status"), QStringLiteral("transparent"));
}

CHomeScreen::~CHomeScreen()
{
    QObject::disconnect(m_stopQuestion);
    // A remote-view server still running ends with the tool.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly)) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished(1000);
    }
    delete m_hmiVersion;
    m_hmiVersion = nullptr;
}

void CHomeScreen::setUsbManagementFactory(UsbManagementFactory factory)
{
    usbFactory() = std::move(factory);
}

void CHomeScreen::setStatus(const QString &text, const QString &color)
{
    m_controlPropertyData.insert(statusKey(), text);
    m_controlPropertyData.insert(colorKey(), color);
}

void CHomeScreen::logCalibration(QString text)
{
    HMI::CLogMessage::LogEichung(text);
}

void CHomeScreen::setHMIVersion()
{
    if (!m_hmiVersion)
        m_hmiVersion = new Version::VersionInfo(QCoreApplication::applicationVersion(), this, true);
    const QString version = m_hmiVersion ? m_hmiVersion->toString() : QCoreApplication::applicationVersion();
    m_controlPropertyData.insert(QStringLiteral("dorvin_version.Text"), QStringLiteral("Version : %1").arg(version));
}

QString CHomeScreen::getMaschineSerialNumber() const
{
    return m_controlPropertyData.value(QStringLiteral("MaschinenNr.text")).toString();
}

void CHomeScreen::onLanguageChanged()
{
}

// ---- image, hand-over and calibration: their pages come later --------------------

QString CHomeScreen::readImageversionFromUSB()
{
    return {};
}

void CHomeScreen::checkIfstartedAfterFAT32Update()
{
}

void CHomeScreen::m_ibUpdateImage_Click()
{
}

void CHomeScreen::showImageVersionText()
{
}

void CHomeScreen::startPelmar()
{
}

void CHomeScreen::calibrateDisplay()
{
}

// ---- exit and reboot ---------------------------------------------------------------

void CHomeScreen::closeApplikation(int exitCode)
{
    qInfo() << "Quitting application Dorvin with exit code" << exitCode;
    QCoreApplication::exit(exitCode);
}

void CHomeScreen::rebootApplication()
{
    const Platform::ProcessResult result = Platform::System::runTool(QStringLiteral("sudo"), {QStringLiteral("reboot")});
    if (!result.succeeded())
        qWarning() << "Reboot request failed:" << result.errorText;
}

// ---- IP address and remote view -----------------------------------------------------

QString CHomeScreen::getCurrentIPAddress() const
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return {};
    struct ifreq request;
    std::memset(&request, 0, sizeof(request));
    request.ifr_addr.sa_family = AF_INET;
    const QByteArray name = m_interfaceName.toLocal8Bit();
    std::strncpy(request.ifr_name, name.constData(), IFNAMSIZ - 1);
    QString address;
    if (::ioctl(fd, SIOCGIFADDR, &request) == 0) {
        const auto *in = reinterpret_cast<const struct sockaddr_in *>(&request.ifr_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text)))
            address = QString::fromLatin1(text);
    }
    ::close(fd);
    return address;
}

void CHomeScreen::showCurrentIPAddress()
{
    const QString address = getCurrentIPAddress();
    if (address.isEmpty())
        setStatus(QStringLiteral("No IP Address available! ") + address, QStringLiteral("red"));
    else
        setStatus(address, QStringLiteral("green"));

    // The remote view is (re)started in both cases.
    QProcess *server = Platform::System::startTool(QStringLiteral("kv-vncserver"), {}, this);
    if (!server) {
        qWarning() << "kv-vncserver could not be started";
        return;
    }
    connect(server, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &CHomeScreen::onProcessFinished);
}

void CHomeScreen::onProcessFinished()
{
    auto *process = qobject_cast<QProcess *>(sender());
    if (!process)
        return;
    process->terminate();
    process->deleteLater();
}

// ---- display size -------------------------------------------------------------------

void CHomeScreen::setDisplayModeTimeoutMs(int ms)
{
    displayModeTimeoutMs() = ms;
}

CHomeScreen::displaySizes CHomeScreen::getDisplaySizeFromParameter()
{
    logCalibration(QStringLiteral("static displaySizes CHomeScreen::getDisplaySizeFromParameter()"));
    const int value = Parameters::ParameterAccess::Get(1, 72);
    logCalibration(QString::number(value));
    switch (value) {
    case Inch10:
    case Inch15:
    case Inch21:
        return displaySizes(value);
    default:
        return Unknown;
    }
}

CHomeScreen::displaySizes CHomeScreen::getDisplaySizeFromLinux()
{
    m_strMessage = QStringLiteral("static displaySizes CHomeScreen::getDisplaySizeFromLinux()");
    logCalibration(m_strMessage);
    const Platform::ProcessResult cat = Platform::runProcess(
        QStringLiteral("cat"), {Platform::panelPath(QStringLiteral("/sys/class/graphics/fb0/mode"))},
        Platform::ProcessOptions::withTimeout(displayModeTimeoutMs()));
    if (!cat.started || cat.timedOut) {
        qWarning() << "Display mode not read:" << cat.errorText;
        return Unknown;
    }
    QByteArray output = cat.standardOutput;
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    const QString mode = QString::fromUtf8(output);
    logCalibration(mode);
    if (mode.contains(QLatin1String("1280x800")))
        return Inch10;
    if (mode.contains(QLatin1String("1360x768")))
        return Inch15;
    if (mode.contains(QLatin1String("1920x1080")))
        return Inch21;
    return Unknown;
}

CHomeScreen::displaySizes CHomeScreen::getDisplaySize()
{
    const displaySizes parameter = getDisplaySizeFromParameter();
    const displaySizes fromLinux = getDisplaySizeFromLinux();
    if (parameter != fromLinux) {
        QString message = tr("UnknownDisplaySize") + Language::dotSpace + tr("PleaseConfigureDisplaySizeFirst")
                          + Language::dot;
        HMI::FrontendHooks::showMessage(message);
        qWarning() << message;
        logCalibration(message);
        return Unknown;
    }
    return parameter;
}

// ---- PLC stop and retain erase ------------------------------------------------------

void CHomeScreen::setRetainDevice(const QString &path, bool allowRegularFile)
{
    m_retainDevice = path;
    m_retainMayBeRegularFile = allowRegularFile;
}

void CHomeScreen::prepareForOtherSDCard_click()
{
    m_strMessage = QStringLiteral("prepare for other SD Card clicked");
    logCalibration(m_strMessage);
    stopPLC();
}

void CHomeScreen::stopPLC()
{
    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        QObject::disconnect(m_stopQuestion);
        HMI::CMessageBoxDialog::Show(tr("PLCWillBeSwitchedOff") + Language::dotSpace
                                         + tr("ThisCanLeadToDangerousMovements") + Language::exclamation,
                                     tr("Achtung") + Language::exclamation, HMI::OKCancel, false);
        m_stopQuestion = connect(&m_messageBoxDialog, &HMI::CMessageBoxDialog::dialogClosed, this,
                                 [this](int result) { onStopPLCConfirmed(result); });
        return;
    }
    m_strMessage = QStringLiteral("Codesys is not running");
    logCalibration(m_strMessage);
    deleteRetain();
}

void CHomeScreen::onStopPLCConfirmed(const int &result)
{
    // Only the answer to the pending question counts, and only once.
    if (!m_stopQuestion)
        return;
    QObject::disconnect(m_stopQuestion);
    m_stopQuestion = {};

    if (result != HMI::AnswerOK) {
        QString text = tr("ProcessCanceledByUser") + Language::dot;
        HMI::CMessageBoxDialog::Show(text, tr("Achtung") + Language::exclamation, HMI::OK, false);
        logCalibration(text);
        return;
    }

    const Platform::ProcessResult stop = Platform::System::runTool(
        QStringLiteral("sudo"), {QStringLiteral("/etc/init.d/S90codesys"), QStringLiteral("stop")});
    m_strMessage = QStringLiteral("confirmed to turn off the PLC");
    logCalibration(m_strMessage);

    // The retain memory is erased only once the soft-PLC is really gone.
    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        QString text = tr("CouldNotStopPlc");
        qCritical() << "PLC still running after the stop request, retain memory kept:" << stop.errorText;
        HMI::CMessageBoxDialog::Show(text, tr("Achtung") + Language::exclamation, HMI::OK, false);
        logCalibration(text);
        return;
    }
    deleteRetain();
}

void CHomeScreen::deleteRetain()
{
    QString text;
    switch (Platform::System::eraseDevice(m_retainDevice, m_retainMayBeRegularFile)) {
    case Platform::System::EraseResult::Erased:
        text = tr("ProcessFinished") + Language::dotSpace + tr("TurnOffMachineAndInsertNewSd") + Language::dot;
        break;
    case Platform::System::EraseResult::Missing:
        text = tr("RetainDeviceNotFound") + Language::colonSpace + m_retainDevice;
        qCritical() << "PLC retain memory not found, nothing erased:" << m_retainDevice;
        break;
    case Platform::System::EraseResult::NotADevice:
    case Platform::System::EraseResult::Failed:
        text = tr("RetainDeviceNotErased") + Language::colonSpace + m_retainDevice;
        qCritical() << "PLC retain memory could not be erased:" << m_retainDevice;
        break;
    }
    HMI::CMessageBoxDialog::Show(text, tr("AboutDlgHeader"), HMI::OK, false);
    logCalibration(text);
}

// ---- network reset --------------------------------------------------------------------

void CHomeScreen::removeNetworkconfiguration_click()
{
    const QString file = Config::ConfigurationBase::strStaticIPAddress_File;
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        setStatus(QStringLiteral("Nothing to remove: No Networksettingsfile exist"), QStringLiteral("green"));
        return;
    }
    if (!info.isDir() && QFile::remove(file))
        setStatus(QStringLiteral("Remove Networksettings successful!"), QStringLiteral("green"));
    else
        setStatus(QStringLiteral("Remove Networksettings failed!"), QStringLiteral("red"));
}

// ---- backup onto a stick -------------------------------------------------------------

void CHomeScreen::m_ibBackupOld_Click()
{
    Backup backup(m_usbManagement, this);
    const QString home = Config::Configuration::m_strDISK_APL;
    const Backup::ErrorCode result = backup.creatBackup(
        home, home + Config::Configuration::getStrDirVisu() + QStringLiteral("/Log/") + QStringLiteral("CoreDumps"));
    if (result != Backup::NoError) {
        CL_Home::Util::m_bBackupOK = false;
        qDebug() << "Backup failed";
        const QString message = backup.getErrorMessage();
        HMI::FrontendHooks::showMessage(message);
        setStatus(message, QStringLiteral("red"));
        return;
    }
    CL_Home::Util::m_bBackupOK = true;
    qDebug() << "Backup done successfully";
    setStatus(tr("Backup is done successfully") + Language::exclamation, QStringLiteral("green"));
}

// ---- preparation of the recover-backup page -------------------------------------------

void CHomeScreen::restoreBackup_click()
{
    const Platform::ProcessResult remount = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
    qDebug() << "Give rights to write " << remount.exitCode;
    if (remount.exitCode != 0)
        qDebug() << "Error in Give rights to write";

    const Platform::ProcessResult mkdir = Platform::System::runTool(
        QStringLiteral("sudo"), {QStringLiteral("mkdir"), QStringLiteral("-p"), QStringLiteral("tmp/RecoverBackup/Recover/")});
    qDebug() << "create Recover Folder status " << mkdir.exitCode;
    if (mkdir.exitCode != 0)
        qDebug() << "Error in create Recover Folder";

    const Platform::ProcessResult chmod = Platform::runProcess(
        QStringLiteral("chmod"), {QStringLiteral("-cR"), QStringLiteral("777"), QStringLiteral("tmp/RecoverBackup")});
    qDebug() << "Give rights to Recover Folder " << chmod.exitCode;
    if (chmod.exitCode != 0)
        qDebug() << "Error in Give rights to to Recover Folder";
}

// ---- number pad and stick ----------------------------------------------------------------

void CHomeScreen::shownumpadCalculation()
{
    const QString key = QStringLiteral("numpadcolumn1.Visible");
    m_controlPropertyData.insert(key, !m_controlPropertyData.value(key).toBool());
}

bool CHomeScreen::MountUSB()
{
    return !m_usbManagement->mountLastUSB().isEmpty();
}

bool CHomeScreen::UnmountUSB()
{
    return m_usbManagement->unmountLastUSB();
}
