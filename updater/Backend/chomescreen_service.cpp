/*
 * Gives the updater's home screen its supporting services: the log of an update run, the backup of
 * the old installation, the address display with remote view, and stick mounting. The log
 * functions share m_strUpdateLogFile: creating a log sets the path, and appending or copying
 * writes nothing while it is empty. The backup and address handlers first ask for access, then put
 * their outcome as text and colour into m_controlPropertyData. The stick manager may be null, so
 * code that needs it tests the pointer before any call.
 */
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "updater/Backend/chomescreen.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"
#include "updater/Backend/Misc/clhomeutil.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// The seven buttons a backup unlocks.
const char *const kBackupButtonKeys[] = {
    "m_ibUpdate.enabled",       "m_ibProgFactory.enabled", "m_ibDeleteAlarm.enabled", "m_ibDeleteOldAppl.enabled",
    "m_ibDeleteConfig.enabled", "m_ibFactoryR1.enabled",   "m_ibFactoryR3.enabled",
};

// The blank after inet keeps inet6 lines out. The second field of a matching line is either the
// bare address or the address with addr: in front, and sed strips that prefix, so both ifconfig
// output styles give the same text.
const QString kAddressCommand = QStringLiteral("ifconfig eth0 | grep 'inet ' | awk '{print $2}' | sed 's/addr://'");

} // namespace

// ---------------------------------------------------------------------------
// Update process log

void CHomeScreen::createUpdateLogFile()
{
    const QString machineNumber = Config::Configuration::getValues().value(QStringLiteral("MaschinenNr"));
    // The time in the name goes down to the minute. Two logs created for one machine within the
    // same minute therefore share a name, and the Truncate below empties the first.
    const QString fileName =
        QStringLiteral("%1_%2_Update_Process.log")
            .arg(machineNumber, Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_HHmm")));
    // The machine number comes from a file: it must not lead the log out of its folder.
    if (!Common::isPlainFileName(fileName)) {
        qCDebug(lcUpdater) << "creation of log file failed: invalid machine number" << machineNumber;
        m_strUpdateLogFile.clear();
        return;
    }
    // The path stays set even if the open below fails, so logUpdateProcess goes on trying to
    // append to it.
    m_strUpdateLogFile = Config::ConfigurationBase::strTESTLAUF_DIR + fileName;

    QFile file(m_strUpdateLogFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qCDebug(lcUpdater) << "creation of log file failed: " << file.error() << file.errorString();
        return;
    }
    // The four columns must match the order in which logUpdateProcess joins its fields.
    file.write("Timestamp;State;File;Cause of Failure\n");
    file.close();
}

void CHomeScreen::logUpdateProcess(const QString &filePath, bool success, const QString &errorMessage)
{
    // An empty path means that no log is active, and the line is dropped without a message.
    if (m_strUpdateLogFile.trimmed().isEmpty())
        return;
    // The time holds minutes, seconds and milliseconds but no hour, as the file name carries it. A
    // success at 5 min 9 s 42 ms starts with 05:09:042;OK; and ends with a single blank as its
    // cause, so errorMessage is used for failures only.
    const QString line = Platform::currentLocalDateTime().toString(QStringLiteral("mm:ss:zzz")) + QLatin1Char(';')
        + (success ? QStringLiteral("OK") : QStringLiteral("Failed")) + QLatin1Char(';') + filePath + QLatin1Char(';')
        + (success ? QStringLiteral(" ") : errorMessage) + QLatin1Char('\n');
    // A line that cannot be appended is dropped.
    (void)Platform::appendToFile(m_strUpdateLogFile, line.toUtf8());
}

// Receives the installer's requestlogUpdateProcess signal, but only between
// connectToSignalsOfInstallUSB and disconnectFromSignalsOfInstallUSB.
void CHomeScreen::onlogUpdateProcessRequested(const QString &filePath, bool success, const QString &errorMessage)
{
    logUpdateProcess(filePath, success, errorMessage);
}

void CHomeScreen::copyUpdateLogFile()
{
    if (!m_usbManagement)
        return;
    const ExternalStorage::usbStorageDevice device =
        m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    // No log, or one whose file was never created or has gone, is not an error here: the copy is
    // skipped silently, while a missing stick is noted in the debug output.
    if (m_strUpdateLogFile.isEmpty() || !QFileInfo::exists(m_strUpdateLogFile))
        return;
    if (device.getMountPath().isEmpty()) {
        qCDebug(lcUpdater) << "file copy failed: " << m_strUpdateLogFile << "no stick";
        return;
    }
    QString target = device.getMountPath();
    // The mount path may come with or without a closing slash; exactly one must stand before the
    // file name.
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    target += QFileInfo(m_strUpdateLogFile).fileName();
    QFile file(m_strUpdateLogFile);
    // QFile::copy does not overwrite. If the stick already holds a file of this name the copy
    // fails, the old file stays and only the debug output tells of it.
    if (!file.copy(target))
        qCDebug(lcUpdater) << "file copy failed: " << m_strUpdateLogFile << file.error() << file.errorString();
}

// ---------------------------------------------------------------------------
// Backup of the old installation

void CHomeScreen::m_ibBackupOld_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted())
        return;

    // The file system is checked before the stick is used. If it is corrupt and cannot be
    // repaired, the handler ends here with the corruption text on display and the backup buttons
    // are not unlocked; after a successful repair the backup goes on.
    CL_Home::FileSystemRestore fileSystem(nullptr);
    if (fileSystem.isCorrupted()) {
        logUpdateProcess(QStringLiteral("CORRUPT"), false, QStringLiteral("CORRUPT"));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), tr("FileSystemIsCorrupt"));
        if (!fileSystem.repair())
            return;
    }

    // The null test must come first, as the count is read through the same pointer. Without a
    // stick the handler returns before the unlocking loop, so the buttons keep their state.
    if (!m_usbManagement || m_usbManagement->availableUSBs() == 0) {
        const QString text = tr("USBNotFound");
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), text);
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        HMI::FrontendHooks::showMessage(text);
        return;
    }

    Backup backup(m_usbManagement, this);
    // Two sources go into the backup: the application folder and the CoreDumps folder below the
    // test-run directory.
    const Backup::ErrorCode result = backup.creatBackup(
        Config::Configuration::m_strDISK_APL, Config::ConfigurationBase::strTESTLAUF_DIR + QStringLiteral("CoreDumps"));
    if (result == Backup::NoError) {
        // This static flag keeps the outcome beyond the local Backup object. Both branches write
        // it, so a failed repeat also withdraws an earlier success.
        CL_Home::Util::m_bBackupOK = true;
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"),
                                     tr("Backup is done successfully") + QStringLiteral("!"));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("green"));
    } else {
        CL_Home::Util::m_bBackupOK = false;
        // The same error text goes to the status line and to a message, each with its own
        // translated warning.
        const QString error = backup.getErrorMessage();
        m_controlPropertyData.insert(
            QStringLiteral("strStatustext.Text"),
            error + QStringLiteral(" ")
                + tr("Please perform an update only if the software can be restored to the current condition."));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
        HMI::FrontendHooks::showMessage(
            error + QStringLiteral("\n")
            + tr("Please perform an update only if the machine can be restored to the current condition."));
    }
    // The operator may go on even after a failed backup, warned by the texts above.
    for (const char *key : kBackupButtonKeys)
        m_controlPropertyData.insert(QLatin1String(key), true);
}

// ---------------------------------------------------------------------------
// Network address and remote view

void CHomeScreen::getIPAdresse()
{
    if (!accessGranted("getIP.enabled"))
        return;

    // The pipes in the command need a shell, hence sh -c. The run is limited to 30000 ms, that is
    // 30 seconds. Neither exit code nor timeout is looked at; the outcome is judged by the
    // captured output alone.
    const Platform::ProcessResult result = Platform::runProcess(
        QStringLiteral("sh"), {QStringLiteral("-c"), kAddressCommand}, Platform::ProcessOptions::withTimeout(30000));
    QByteArray output = result.standardOutput;
    const int nul = output.indexOf('\0');
    // The output is cut at its first NUL byte, so nothing behind it reaches the status line.
    // Output that starts with a NUL becomes empty and counts as no address.
    if (nul >= 0)
        output.truncate(nul);
    const QString text = QString::fromLocal8Bit(output);

    if (text.isEmpty()) {
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), QStringLiteral("No IP Address available! "));
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("red"));
    } else {
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Text"), text);
        m_controlPropertyData.insert(QStringLiteral("strStatustext.Color"), QStringLiteral("green"));
    }

    // The remote view is started whether or not an address was found; the status text set above
    // stays as it is in both cases.
    QProcess *server = Platform::System::startTool(QStringLiteral("kv-vncserver"), {}, this);
    if (!server) {
        qCWarning(lcUpdater) << "kv-vncserver could not be started";
        return;
    }
    Platform::System::disposeWhenFinished(server);
}

// ---------------------------------------------------------------------------
// Stick mounting

bool CHomeScreen::MountUSB()
{
    if (!m_usbManagement)
        return false;
    const int index = m_usbManagement->getIndexOfLastInsertUSB();
    // A negative index means there is no last inserted stick, so it must not be used for the list
    // lookup.
    if (index < 0)
        return false;
    const ExternalStorage::usbStorageDevice device = m_usbManagement->getUsbStorageDeviceFromList(index);
    // An empty device entry is refused before mount is called; otherwise the result is that of the
    // mount itself.
    return !device.isEmpty() && m_usbManagement->mount(device);
}

bool CHomeScreen::UnmountUSB()
{
    // Without a stick manager this gives false, the same answer as a failed unmount.
    return m_usbManagement && m_usbManagement->unmountLastUSB();
}
