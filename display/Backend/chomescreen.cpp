/*
 * Carries out the service actions behind the display tool's home page, from image update and
 * backup to calibration and erasing the PLC's retain memory. The constructor picks the machine
 * class by the folder on the disk and so sets the paths that later actions use. Results reach the
 * operator through m_controlPropertyData, where setStatus() writes text and colour, or through
 * message boxes. Stick access goes through m_usbManagement and system commands through the
 * Platform functions. Stopping the PLC spans two calls: stopPLC() asks, and onStopPLCConfirmed()
 * goes on when the dialog closes.
 */
#include "display/Backend/chomescreen.h"
#include "hmi_commonsource/CommonCore/Common/netinterface.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "display/Backend/Misc/clhomeutil.h"
#include "display/Backend/cbackend.h"
#include "hmi_commonsource/Backend/Misc/chelper.h"
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/Misc/usbmanagement.h"
#include "hmi_commonsource/Backend/Misc/versioninfo.h"
#include "hmi_commonsource/Backend/Utilities/startappinfo.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScopedPointer>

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

// Holds the optional replacement for the USB backend. As a function-local static it is created on
// first use, whatever the order in which other static objects are set up.
CHomeScreen::UsbManagementFactory &usbFactory()
{
    static CHomeScreen::UsbManagementFactory factory;
    return factory;
}

ExternalStorage::IUsbManagement *createUsbManagement(QObject *parent)
{
    // Without a factory the real USB backend is created; either way the parent is passed on.
    if (usbFactory())
        return usbFactory()(parent);
    return new ExternalStorage::UsbManagement(parent);
}

// Returns a reference so that setDisplayModeTimeoutMs() can change the value. The default of 10000
// ms lets the reading of the display mode take up to ten seconds.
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
    qCDebug(lcDisplay) << "CHomeScreen::CHomeScreen";
    // The flag is static and outlives a home screen, so it is reset here: a new home screen starts
    // without a valid backup.
    CL_Home::Util::m_bBackupOK = false;
    m_memoryUsage.setUsbManagement(m_usbManagement);

    // Machine paths of the class folder found; the panel-saw folder has no set-up.
    const QString home = Config::ConfigurationBase::homeFolder();
    // The first folder found decides, so with several class folders present the lowest class
    // number wins. It stays true only when one of the three set-ups has run.
    bool classSetUp = true;
    if (QFileInfo(home + MachineClassPaths::folderPath(1)).isDir()) {
        Config::Configuration::initVorla();
    } else if (QFileInfo(home + MachineClassPaths::folderPath(2)).isDir()) {
        Config::Configuration::initSaw();
    } else if (QFileInfo(home + MachineClassPaths::folderPath(3)).isDir()) {
        Config::Configuration::initBremsa();
    } else {
        classSetUp = false;
        // Configuration::setStartValues() may have stored a folder that has no set-up here.
        // checkIfstartedAfterFAT32Update() reads an empty m_strDIR_VISU as the sign that no
        // machine class is set up.
        Config::Configuration::m_strDIR_VISU.clear();
        Config::Configuration::m_strApplicationPath.clear();
    }
    if (classSetUp)
        Parameters::ParameterAccess::initialize();

    // The machine number comes only from the configuration of a class that was set
    // up; without one the configuration path of the set-up is still empty.
    if (classSetUp && QFileInfo::exists(Config::Configuration::m_strCONFIG_PATH)) {
        const QMap<QString, QString> values = Config::Configuration::getValues();
        // When the file has no such key, nothing is inserted and getMaschineSerialNumber() returns
        // an empty string. "UnknownMachineNumber" appears only without a class set-up or without
        // the file.
        const auto number = values.constFind(QStringLiteral("MaschinenNr"));
        if (number != values.constEnd())
            m_controlPropertyData.insert(QStringLiteral("MaschinenNr.text"), number.value());
    } else {
        m_controlPropertyData.insert(QStringLiteral("MaschinenNr.text"), QStringLiteral("UnknownMachineNumber"));
    }

    // The keys are created with start values here because CBackend loads the QML pages after this
    // constructor, so their bindings find them.
    m_controlPropertyData.insert(QStringLiteral("indicator.running"), false);
    m_controlPropertyData.insert(QStringLiteral("m_ibUpdate.enabled"), true);
    m_controlPropertyData.insert(QStringLiteral("userNameInput.text"), tr("TechnicianName"));
    m_controlPropertyData.insert(QStringLiteral("pwdInput.text"), QString());

    setHMIVersion();

    // CBackend stores this text before its base class builds the home screen. An empty text means
    // a normal start, and the status line is then set to a transparent placeholder.
    const QString startMessage = CBackend::m_startMessage;
    if (!startMessage.isEmpty())
        setStatus(startMessage, QStringLiteral("red"));
    else
        setStatus(QStringLiteral("Status"), QStringLiteral("transparent"));
}

CHomeScreen::~CHomeScreen()
{
    // Cut first, so that a dialog closing during the teardown cannot call into an object that is
    // being destroyed.
    QObject::disconnect(m_stopQuestion);
    // A remote-view server still running ends with the tool.
    for (QProcess *process : findChildren<QProcess *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Disconnected before the kill, so that the end of the process triggers no slot of this
        // half-destroyed object.
        process->disconnect(this);
        process->kill();
        // Waits at most one second for each process, which keeps the exit of the tool short even
        // when a process does not end.
        process->waitForFinished(1000);
    }
    delete m_hmiVersion;
    m_hmiVersion = nullptr;
}

// Takes effect for home screens built afterwards; an existing one keeps the backend it got in its
// constructor.
void CHomeScreen::setUsbManagementFactory(UsbManagementFactory factory)
{
    usbFactory() = std::move(factory);
}

// Writes both keys together, so that a new text does not keep the colour of the previous message.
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
    // The version object is built once and kept until the destructor; a further call only writes
    // the text again.
    if (!m_hmiVersion)
        m_hmiVersion = new Version::VersionInfo(QCoreApplication::applicationVersion(), this, true);
    const QString version = m_hmiVersion ? m_hmiVersion->toString() : QCoreApplication::applicationVersion();
    m_controlPropertyData.insert(QStringLiteral("dorvin_version.Text"), QStringLiteral("Version : %1").arg(version));
}

// Reads back what the constructor put into the map, so the result can also be the placeholder
// "UnknownMachineNumber" or an empty string.
QString CHomeScreen::getMaschineSerialNumber() const
{
    return m_controlPropertyData.value(QStringLiteral("MaschinenNr.text")).toString();
}

void CHomeScreen::onLanguageChanged()
{ }

// ---- panel image update ------------------------------------------------------------

namespace {

// This folder and the archive name are appended directly to the stick's mount path, which
// therefore has to end with a slash.
const QString kImageFolder = QStringLiteral("kv-update/");
const QString kImageArchive = QStringLiteral("kv-update.zip");
const QString kDtbsFolder = QStringLiteral("/boot/dtbs/3.14.52-brisel-velmora/");
// A running image up to this version needs the image folder on the stick.
const QString kLastOldImage = QStringLiteral("01.04.03");
// The image version whose device-tree files are replaced before the update.
const QString kFaultyDtbsImage = QStringLiteral("01.03.00");

QString textUpToNul(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

} // namespace

// Only builds the path and does not mount anything. The caller has to mount the stick first, as
// m_ibUpdateImage_Click() does.
QString CHomeScreen::getImagePathOnUSB()
{
    const ExternalStorage::usbStorageDevice stick =
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    return stick.getMountPath() + kImageFolder;
}

// Translates the exit code of kv-update-enable for the operator. The caller passes -1 for a run
// without an exit code of its own, which ends in the default branch.
QString CHomeScreen::getKv_Update_ErrorString(int code)
{
    switch (code) {
    case 0:
        return tr("cmdOK");
    case 1:
        return tr("FileCouldNotBeUnpacked");
    case 2:
        return tr("FileIsCorrupt");
    case 3:
        return tr("FileNotFound");
    case 4:
        return tr("ChecksumIsWrong");
    case 5:
        return tr("ImageNoLongerSupported") + Language::dotSpace
            + tr("UpdateToVersion%1First").arg(QStringLiteral("1.4.3")) + Language::dot;
    default:
        return tr("UnknownError");
    }
}

// Unpacks the device-tree files from rootfs.tar on the mounted stick into the folder given with
// -C. Stripping four components drops ".", "boot", "dtbs" and the version folder, so
// "./boot/dtbs/3.14.52-brisel-velmora/a.dtb" arrives as "a.dtb". When the depth of kDtbsFolder
// changes, that number has to change with it.
void CHomeScreen::resolveErrorImageVersion()
{
    setStatus(QStringLiteral("Replacing dtbs - files"), QStringLiteral("yellow"));

    // The root file system is made writable first so that tar can replace files below /boot. The
    // result is only logged, and the unpacking is tried in any case.
    const Platform::ProcessResult remount = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
    qCDebug(lcDisplay) << "Give rights to write " << remount.exitCode;

    // The device-tree files of the new image replace those of the panel. The stick's
    // path is one argument of its own and never reaches a shell.
    const Platform::ProcessResult tar = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("tar"), QStringLiteral("-xvf"), getImagePathOnUSB() + QStringLiteral("rootfs.tar"),
         QStringLiteral("-C"), Platform::panelPath(kDtbsFolder), QStringLiteral("--strip-components"),
         QStringLiteral("4"), QStringLiteral("--"), QStringLiteral(".") + kDtbsFolder});
    if (!tar.succeeded())
        qCWarning(lcDisplay) << "Device-tree files not replaced:" << tar.exitCode << tar.errorText;

    qCDebug(lcDisplay).noquote() << "Replacing dtbs - files because old version was "
            + CBackendBase::ReadImageVersion();
    ::sync();
}

// Finds the version of the image on the stick without unpacking the archive to the disk: unzip -p
// sends the VERSION entry to standard output. A missing stick, a missing entry and an unreadable
// version each give an empty string; the image update then just leaves out the log line.
QString CHomeScreen::readImageversionFromUSB()
{
    const ExternalStorage::usbStorageDevice stick =
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        HMI::FrontendHooks::showMessage(tr("USB not found"));
        return {};
    }
    const QString archive = stick.getMountPath() + kImageArchive;
    qCDebug(lcDisplay).noquote()
        << QStringLiteral("Check Update file : %1 for Image Version Information File ").arg(archive);

    // The limit of 30 seconds keeps a slow or damaged stick from blocking the page without end.
    const Platform::ProcessResult unzip = Platform::runProcess(
        QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("kv-update/VERSION")},
        Platform::ProcessOptions::withTimeout(30000));
    // The output decides, not the exit code: unzip can end with a warning code although it has
    // delivered the text.
    const QString text = unzip.started && !unzip.timedOut ? textUpToNul(unzip.standardOutput) : QString();
    if (text.isEmpty()) {
        qCDebug(lcDisplay) << "No Image Version File was found";
        return {};
    }

    Version::VersionInfo parser;
    // Only the part before the first line break is parsed, so "01.04.03" followed by further lines
    // still gives 01.04.03. The scoped pointer deletes the object that parse() hands over.
    QScopedPointer<Version::VersionInfo> version(parser.parse(text.section(QLatin1Char('\n'), 0, 0)));
    if (!version) {
        qCCritical(lcDisplay) << "Couldn't parse version";
        return {};
    }
    qCDebug(lcDisplay).noquote() << "Found Image Version Infofile with Version: " + version->toString();
    return version->toString();
}

// Recognises a panel that has restarted in the middle of an image update: no machine class is set
// up, but the stick holds a backup from today or yesterday. The operator is then asked to press
// the update button again, and its animation is switched on.
void CHomeScreen::checkIfstartedAfterFAT32Update()
{
    m_controlPropertyData.insert(QStringLiteral("buttonUpdateImage_Animation.running"), false);

    const ExternalStorage::usbStorageDevice stick =
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    // A missing stick or a refused mount ends the check without a message, since the operator has
    // not asked for anything here.
    if (stick.isEmpty() || !m_usbManagement->mount(stick))
        return;

    // Yesterday counts as well, so a backup written shortly before midnight is still found after
    // the restart.
    const QDate today = Platform::currentLocalDateTime().date();
    const QString format = QStringLiteral("yyyy.MM.dd");
    const QStringList backups =
        QDir(stick.getMountPath())
            .entryList({QStringLiteral("backup-") + today.toString(format) + QStringLiteral("*.tar"),
                        QStringLiteral("backup-") + today.addDays(-1).toString(format) + QStringLiteral("*.tar")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    if (Config::Configuration::m_strDIR_VISU.isEmpty() && !backups.isEmpty()) {
        m_controlPropertyData.insert(QStringLiteral("buttonUpdateImage_Animation.running"), true);
        setStatus(QStringLiteral("In order to finalize the image update, press \"Update Image\" again."),
                  QStringLiteral("red"));
    }
    // The stick was mounted only for this check, so it is released whether or not a backup was
    // found.
    if (!m_usbManagement->unmountUSB(stick))
        qCWarning(lcDisplay) << "Stick not unmounted:" << stick.getMountPath();
}

void CHomeScreen::showImageVersionText()
{
    const QString version = CBackendBase::ReadImageVersion();
    if (version.isEmpty())
        setStatus(QStringLiteral("No Imageversion available! ") + version, QStringLiteral("red"));
    else
        setStatus(version, QStringLiteral("green"));
}

// Runs in a fixed order: backup, mount, version checks, kv-update-enable, sync, unmount, restart.
// The restart is reached only after kv-update-enable has returned 0; an earlier return leaves the
// tool running with its message on the screen.
void CHomeScreen::m_ibUpdateImage_Click()
{
    logCalibration(QStringLiteral("void CHomeScreen::m_ibUpdateImage_Click()"));

    // The record is fetched once, so the mount and the final unmount refer to the same stick.
    const ExternalStorage::usbStorageDevice stick =
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        HMI::FrontendHooks::showMessage(tr("USB not found"));
        return;
    }

    // The update goes on when the backup failed; the backup shows its own error.
    m_ibBackupOld_Click();

    if (!m_usbManagement->mount(stick)) {
        // Nothing was enabled: the panel is not restarted, so the operator keeps
        // the message.
        setStatus(QStringLiteral("No removable USB device found. Insert USB with software "), QStringLiteral("red"));
        return;
    }

    Version::VersionInfo parser;
    const QString runningText = CBackendBase::ReadImageVersion();
    QScopedPointer<Version::VersionInfo> running(parser.parse(runningText));
    QScopedPointer<Version::VersionInfo> lastOld(parser.parse(kLastOldImage));
    QScopedPointer<Version::VersionInfo> faulty(parser.parse(kFaultyDtbsImage));
    const QString current = QStringLiteral("Current Image Version: ") + (running ? running->toString() : QString());
    qCDebug(lcDisplay).noquote() << current;
    logCalibration(current);

    // parse() gives null for a text it cannot read. The version checks are then skipped, and
    // kv-update-enable alone decides whether the update can go on.
    if (running && lastOld && faulty) {
        // The limit itself belongs to the old images. A panel with 01.03.00 takes this branch and
        // also gets new device-tree files, 01.04.03 needs only the folder, and 01.05.00 takes the
        // other branch.
        if (*running <= *lastOld) {
            if (!QFileInfo(getImagePathOnUSB()).isDir()) {
                setStatus(QStringLiteral("No Update Image software found on USB. Insert USB with software "),
                          QStringLiteral("red"));
                qCDebug(lcDisplay) << "kv-update folder does not exists on the USB";
                return;
            }
            qCDebug(lcDisplay) << "kv-update folder exists on the USB";
            if (*running == *faulty)
                resolveErrorImageVersion();
        } else {
            // The target version serves the log only; when it cannot be read, the update still
            // goes on.
            const QString target = readImageversionFromUSB();
            if (!target.isEmpty()) {
                const QString line = QStringLiteral("Target Image Version: ") + target;
                qCDebug(lcDisplay).noquote() << line;
                logCalibration(line);
            }
        }
    }

    const Platform::ProcessResult enable =
        Platform::System::runTool(QStringLiteral("sudo"), {QStringLiteral("kv-update-enable")});
    // A refused or crashed start has no exit code of its own (-1): an unknown error.
    const int code = enable.started && !enable.crashed ? enable.exitCode : -1;
    if (code != 0) {
        const QString message = getKv_Update_ErrorString(code);
        setStatus(message, QStringLiteral("red"));
        qCDebug(lcDisplay).noquote() << "kv-update-enable error-value =" << code << "; Error String = " << message;
        logCalibration(message);
        return;
    }

    const QString done = QStringLiteral("kv-update-enable. Update Image Software found on USB Execute Update");
    qCDebug(lcDisplay).noquote() << done;
    logCalibration(done);
    setStatus(tr("Backup is done successfully") + Language::dotSpace
                  + QStringLiteral(
                      "Machine will now restart automatically. The USB must remain plugged in during the restart! "),
              QStringLiteral("green"));

    ::sync();
    // Comes after the sync and before the restart, so that written data is on the stick when the
    // panel goes down. A failure is only logged, and the restart follows anyway.
    if (!m_usbManagement->unmountUSB(stick))
        qCWarning(lcDisplay) << "Stick not unmounted:" << stick.getMountPath();
    rebootApplication();
}

// ---- hand-over to the updater ---------------------------------------------------------

namespace {

QString &platformNameOverride()
{
    static QString name;
    return name;
}

// Gives home + "/Update/Pelmar". The copy and the start both use it, so the program that is
// started is the one just copied.
QString panelUpdaterPath()
{
    return Config::ConfigurationBase::homeFolder() + QStringLiteral("/Update") + QStringLiteral("/")
        + QStringLiteral("Pelmar");
}

} // namespace

QString CHomeScreen::platformName()
{
    // The test is isNull(), not isEmpty(): a default-made QString switches the override off again,
    // while an empty but non-null name still counts as set.
    if (!platformNameOverride().isNull())
        return platformNameOverride();
    return QGuiApplication::platformName();
}

void CHomeScreen::setPlatformNameForTest(const QString &name)
{
    platformNameOverride() = name;
}

// Brings the updater from the stick onto the panel. The result is true only when both the copy and
// the change of its permissions succeeded, and startPelmar() goes no further otherwise.
bool CHomeScreen::copyPelmarToDevice()
{
    ExternalStorage::usbStorageDevice stick;
    // On failure the helper has already put its red status into the map, so only the log entry is
    // added here.
    if (!CL_Home::Util::mountLatestUSBWithMessageHandling(m_controlPropertyData, &stick)) {
        qCCritical(lcDisplay) << "Failed to mount USB";
        return false;
    }

    const QString source = stick.getMountPath() + QStringLiteral("Pelmar");
    const QString target = panelUpdaterPath();
    bool copied = false;
    // The panel's copy is replaced only by a complete copy from the stick: without
    // one the working updater stays.
    if (QFileInfo(source).isFile()) {
        // Creates the Update folder when it is absent; mkpath() also succeeds when the folder is
        // already there.
        QDir().mkpath(QFileInfo(target).absolutePath());
        copied = HMI::CHelper::replaceFile(source, target);
        if (copied) {
            // These flags amount to mode 755. A file that comes from a stick need not carry the
            // execute permission, and the updater could not be started without it. A failure here
            // turns the whole copy into a failure.
            copied = QFile::setPermissions(target,
                                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                               | QFileDevice::ExeOther);
        } else {
            qCWarning(lcDisplay).noquote() << "Could not copy" << source << "to" << target;
        }
    } else {
        m_strMessage = tr("Die Datei <%1> ist nicht vorhanden").arg(source);
        setStatus(m_strMessage, QStringLiteral("red"));
        qCDebug(lcDisplay).noquote() << m_strMessage;
    }

    ::sync();
    // Reached after a successful copy, a failed one and a missing file alike, so each mount made
    // here is followed by an attempt to unmount.
    if (!m_usbManagement->unmountUSB(stick))
        qCWarning(lcDisplay) << "Stick not unmounted:" << stick.getMountPath();
    if (copied)
        qCInfo(lcDisplay).noquote() << "Pelmar successfully copied to:" << QFileInfo(target).absoluteFilePath();
    return copied;
}

bool CHomeScreen::startPelmarProcess()
{
    const QString platform = platformName();
    qCDebug(lcDisplay).noquote() << "QGuiApplication::platformName()" << platform;

    QStringList arguments;
    // When this tool is shown over VNC, the updater has to be told to do the same, together with a
    // screen size. On other platforms it starts without arguments.
    if (platform == QLatin1String("vnc"))
        arguments << QStringLiteral("-platform") << QStringLiteral("vnc:size=1275x805");
    const QString program = panelUpdaterPath();
    qCDebug(lcDisplay).noquote() << "Starting Pelmar, command:" << program
                                 << QStringLiteral("(") + arguments.join(QStringLiteral(", ")) + QStringLiteral(")");

    // Through the system seam: on a desk only a copy inside the panel root starts.
    m_updaterStarted = Platform::System::startToolDetached(program, arguments);
    if (m_updaterStarted) {
        qCInfo(lcDisplay).noquote() << "Pelmar started on platform:" << platform;
        return true;
    }
    qCCritical(lcDisplay) << "Could not start Pelmar";
    return false;
}

void CHomeScreen::startPelmar()
{
    // Nothing is closed until the copy has succeeded, so after a failure the operator still has
    // this tool on the screen.
    if (!copyPelmarToDevice()) {
        qCCritical(lcDisplay) << "Could not copy Pelmar, aborting.";
        return;
    }

    const Utilities::StartAppInfo startApp;
    // There are two ways to hand over. If start-app.sh can start the updater, this tool only exits
    // with code 100 to request it. Otherwise it starts the updater detached and exits with 0,
    // which makes no such request.
    if (startApp.startAppStartsAllApps()) {
        qCInfo(lcDisplay) << "start-app.sh can start Pelmar";
        qCInfo(lcDisplay) << "Closing app and requesting Pelmar to be started";
        closeApplikation(100);
        return;
    }

    qCInfo(lcDisplay) << "start-app.sh cannot start Pelmar";
    if (startPelmarProcess()) {
        qCInfo(lcDisplay) << "Closing app after starting Pelmar from this app.";
        closeApplikation(0);
        return;
    }
    qCCritical(lcDisplay) << "Could not start Pelmar";
}

// ---- touch calibration ------------------------------------------------------------------

void CHomeScreen::calibrateDisplay()
{
    if (!m_calibrateDisplay.calibrate())
        setStatus(m_calibrateDisplay.getErrorMessage(), QStringLiteral("red"));
}

// ---- exit and reboot ---------------------------------------------------------------

void CHomeScreen::closeApplikation(int exitCode)
{
    qCInfo(lcDisplay) << "Quitting application Dorvin with exit code" << exitCode;
    // exit() only tells the event loop to end and then returns, so the code after a call still
    // runs. That is why startPelmar() returns right after closing.
    QCoreApplication::exit(exitCode);
}

void CHomeScreen::rebootApplication()
{
    // The command only requests the restart. If it is refused, the failure is logged and the tool
    // keeps running.
    const Platform::ProcessResult result =
        Platform::System::runTool(QStringLiteral("sudo"), {QStringLiteral("reboot")});
    if (!result.succeeded())
        qCWarning(lcDisplay) << "Reboot request failed:" << result.errorText;
}

// ---- IP address and remote view -----------------------------------------------------

QString CHomeScreen::getCurrentIPAddress() const
{
    return Platform::interfaceIPv4Address(m_interfaceName);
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
    // A null pointer means that the server did not start; the address stays on the status line all
    // the same.
    if (!server) {
        qCWarning(lcDisplay) << "kv-vncserver could not be started";
        return;
    }
    // The process object is disposed of when the server ends. Until then it is a child of this
    // home screen, so the destructor finds it and kills a server that is still running.
    Platform::System::disposeWhenFinished(server);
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
    // Only the three known sizes are cast; another parameter value becomes Unknown instead of an
    // enumerator that does not exist.
    switch (value) {
    case Inch10:
    case Inch15:
    case Inch21:
        return displaySizes(value);
    default:
        return Unknown;
    }
}

// Derives the size from the resolution in the framebuffer's mode text: "U:1280x800p-60", for
// example, contains 1280x800 and gives Inch10. Reading it through cat in a process of its own
// allows a time limit. A failed start, a timeout and an unlisted resolution all give Unknown.
CHomeScreen::displaySizes CHomeScreen::getDisplaySizeFromLinux()
{
    m_strMessage = QStringLiteral("static displaySizes CHomeScreen::getDisplaySizeFromLinux()");
    logCalibration(m_strMessage);
    const Platform::ProcessResult cat = Platform::runProcess(
        QStringLiteral("cat"), {Platform::panelPath(QStringLiteral("/sys/class/graphics/fb0/mode"))},
        Platform::ProcessOptions::withTimeout(displayModeTimeoutMs()));
    if (!cat.started || cat.timedOut) {
        qCWarning(lcDisplay) << "Display mode not read:" << cat.errorText;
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

// The size counts only when both sources agree. Parameter Inch10 with a 1360x768 display leads to
// the message and Unknown. When both sources are Unknown they are equal, so Unknown is returned
// without a message.
CHomeScreen::displaySizes CHomeScreen::getDisplaySize()
{
    const displaySizes parameter = getDisplaySizeFromParameter();
    const displaySizes fromLinux = getDisplaySizeFromLinux();
    if (parameter != fromLinux) {
        QString message =
            tr("UnknownDisplaySize") + Language::dotSpace + tr("PleaseConfigureDisplaySizeFirst") + Language::dot;
        HMI::FrontendHooks::showMessage(message);
        qCWarning(lcDisplay) << message;
        logCalibration(message);
        return Unknown;
    }
    return parameter;
}

// ---- PLC stop and retain erase ------------------------------------------------------

void CHomeScreen::setRetainDevice(const QString &path, bool allowRegularFile)
{
    // Only stores the choice; the device is first touched in deleteRetain(). The flag decides
    // whether an ordinary file is accepted in place of a device.
    m_retainDevice = path;
    m_retainMayBeRegularFile = allowRegularFile;
}

void CHomeScreen::prepareForOtherSDCard_click()
{
    m_strMessage = QStringLiteral("prepare for other SD Card clicked");
    logCalibration(m_strMessage);
    stopPLC();
}

// With the PLC running, the operator has to confirm first, and this call returns before the answer
// is there. With no PLC process the retain memory is erased at once, without a question.
void CHomeScreen::stopPLC()
{
    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        // Drops a question that is still pending, so that pressing the button twice leaves one
        // connection and one answer cannot start the stop twice.
        QObject::disconnect(m_stopQuestion);
        HMI::CMessageBoxDialog::Show(tr("PLCWillBeSwitchedOff") + Language::dotSpace
                                         + tr("ThisCanLeadToDangerousMovements") + Language::exclamation,
                                     tr("Achtung") + Language::exclamation, HMI::OKCancel, false);
        // The dialog also serves other messages. The connection is kept in m_stopQuestion so that
        // it can be cut after the first answer.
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
    // Has to happen before another box is shown: closing one of the boxes below would otherwise
    // count as a further answer to this question.
    QObject::disconnect(m_stopQuestion);
    m_stopQuestion = {};

    if (result != HMI::AnswerOK) {
        QString text = tr("ProcessCanceledByUser") + Language::dot;
        HMI::CMessageBoxDialog::Show(text, tr("Achtung") + Language::exclamation, HMI::OK, false);
        logCalibration(text);
        return;
    }

    // The result of the stop script goes only into the log. Whether the PLC has really stopped is
    // decided by the process check below.
    const Platform::ProcessResult stop = Platform::System::runTool(
        QStringLiteral("sudo"), {QStringLiteral("/etc/init.d/S90codesys"), QStringLiteral("stop")});
    m_strMessage = QStringLiteral("confirmed to turn off the PLC");
    logCalibration(m_strMessage);

    // The retain memory is erased only once the soft-PLC is really gone.
    if (HMI::CHelper::checkIfProcessIsRunning_ByName(kPlcProcess)) {
        QString text = tr("CouldNotStopPlc");
        qCCritical(lcDisplay) << "PLC still running after the stop request, retain memory kept:" << stop.errorText;
        HMI::CMessageBoxDialog::Show(text, tr("Achtung") + Language::exclamation, HMI::OK, false);
        logCalibration(text);
        return;
    }
    deleteRetain();
}

// Both callers make sure first that the PLC process is not running. The outcome, good or bad, is
// shown in one message box and written to the calibration log.
void CHomeScreen::deleteRetain()
{
    QString text;
    switch (Platform::System::eraseDevice(m_retainDevice, m_retainMayBeRegularFile)) {
    case Platform::System::EraseResult::Erased:
        text = tr("ProcessFinished") + Language::dotSpace + tr("TurnOffMachineAndInsertNewSd") + Language::dot;
        break;
    case Platform::System::EraseResult::Missing:
        text = tr("RetainDeviceNotFound") + Language::colonSpace + m_retainDevice;
        qCCritical(lcDisplay) << "PLC retain memory not found, nothing erased:" << m_retainDevice;
        break;
    case Platform::System::EraseResult::NotADevice:
    case Platform::System::EraseResult::Failed:
        text = tr("RetainDeviceNotErased") + Language::colonSpace + m_retainDevice;
        qCCritical(lcDisplay) << "PLC retain memory could not be erased:" << m_retainDevice;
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
    // exists() follows a link and is false when its target is gone. Asking isSymLink() as well
    // lets such a dangling link be removed too.
    if (!info.exists() && !info.isSymLink()) {
        setStatus(QStringLiteral("Nothing to remove: No Networksettingsfile exist"), QStringLiteral("green"));
        return;
    }
    // A folder of that name, or a link to one, is left alone and reported as a failure. For a link
    // to a file, remove() deletes the link and not the file behind it.
    if (!info.isDir() && QFile::remove(file))
        setStatus(QStringLiteral("Remove Networksettings successful!"), QStringLiteral("green"));
    else
        setStatus(QStringLiteral("Remove Networksettings failed!"), QStringLiteral("red"));
}

// ---- backup onto a stick -------------------------------------------------------------

void CHomeScreen::m_ibBackupOld_Click()
{
    // Serves the backup button and is also the first step of the image update. It returns nothing;
    // the outcome is kept in m_bBackupOK and on the status line.
    Backup backup(m_usbManagement, this);
    const QString home = Config::Configuration::m_strDISK_APL;
    // getStrDirVisu() searches the disk again, so the log path follows the class folder that is
    // present at this moment.
    const Backup::ErrorCode result = backup.creatBackup(
        home, home + Config::Configuration::getStrDirVisu() + QStringLiteral("/Log/") + QStringLiteral("CoreDumps"));
    if (result != Backup::NoError) {
        // The flag is written on both ways out, so it describes the latest attempt and not an
        // earlier success.
        CL_Home::Util::m_bBackupOK = false;
        qCDebug(lcDisplay) << "Backup failed";
        const QString message = backup.getErrorMessage();
        HMI::FrontendHooks::showMessage(message);
        setStatus(message, QStringLiteral("red"));
        return;
    }
    CL_Home::Util::m_bBackupOK = true;
    qCDebug(lcDisplay) << "Backup done successfully";
    setStatus(tr("Backup is done successfully") + Language::exclamation, QStringLiteral("green"));
}

// ---- preparation of the recover-backup page -------------------------------------------

void CHomeScreen::restoreBackup_click()
{
    // Prepares the folders for the recover-backup page and restores nothing itself. Each step runs
    // even when the one before it failed, and failures appear only in the log.
    const Platform::ProcessResult remount = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
    qCDebug(lcDisplay) << "Give rights to write " << remount.exitCode;
    if (remount.exitCode != 0)
        qCDebug(lcDisplay) << "Error in Give rights to write";

    // The folders lie in the start script's working folder (its own folder), a panel
    // path: absolute, so that neither tool depends on this program's working folder.
    const QString scriptFolder = QFileInfo(Platform::panelPath(Utilities::StartAppInfo::m_startAppFile)).absolutePath();
    // With a start script in /x, for example, this is /x/tmp/RecoverBackup.
    const QString recoverFolder = scriptFolder + QStringLiteral("/tmp/RecoverBackup");
    // The -p option creates missing parent folders and lets the command succeed when the folder is
    // already there, so the page can be opened repeatedly.
    const Platform::ProcessResult mkdir = Platform::System::runTool(
        QStringLiteral("sudo"),
        {QStringLiteral("mkdir"), QStringLiteral("-p"), recoverFolder + QStringLiteral("/Recover/")});
    qCDebug(lcDisplay) << "create Recover Folder status " << mkdir.exitCode;
    if (mkdir.exitCode != 0)
        qCDebug(lcDisplay) << "Error in create Recover Folder";

    // Works recursively from RecoverBackup down, so the Recover folder made above is included.
    const Platform::ProcessResult chmod =
        Platform::runProcess(QStringLiteral("chmod"), {QStringLiteral("-cR"), QStringLiteral("777"), recoverFolder});
    qCDebug(lcDisplay) << "Give rights to Recover Folder " << chmod.exitCode;
    if (chmod.exitCode != 0)
        qCDebug(lcDisplay) << "Error in Give rights to to Recover Folder";
}

// ---- number pad and stick ----------------------------------------------------------------

void CHomeScreen::shownumpadCalculation()
{
    // A key that is not yet in the map reads as false, so the first press makes the column
    // visible.
    const QString key = QStringLiteral("numpadcolumn1.Visible");
    m_controlPropertyData.insert(key, !m_controlPropertyData.value(key).toBool());
}

bool CHomeScreen::MountUSB()
{
    // mountLastUSB() reports a failure through an empty record, which is turned into false here.
    return !m_usbManagement->mountLastUSB().isEmpty();
}

bool CHomeScreen::UnmountUSB()
{
    return m_usbManagement->unmountLastUSB();
}
