/*
 * Backend of a screen that restores an application backup from the panel's own folder or a USB
 * stick. A source is chosen first, then its files are listed, one is picked, and a technician
 * log-in releases the restore. These steps share the folder, the offered list, the chosen file and
 * the log-in flag, and changing the folder throws away the list and the choice. Status text,
 * colour and button state reach the display through one property map. A restore may end at once or
 * later by signal, and both ways finish in the same handler.
 */
#include "display/Backend/recoverbackupscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "display/Backend/Misc/clhomeutil.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/servicecredentials.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDebug>
#include <QDir>

#include <unistd.h>

namespace {

const QString kStatusText = QStringLiteral("m_lbStatus.Text");
const QString kStatusColor = QStringLiteral("m_lbStatus.Color");
const QString kOkEnabled = QStringLiteral("m_ibOk.Enabled");

// Gives null while there is no home screen object, so callers test the result before using it.
ExternalStorage::IUsbManagement *usbManagement()
{
    IHomeScreen *home = CBackendBase::getHomeScreenObject();
    return home ? home->getUsbManagementBackend() : nullptr;
}

} // namespace

CRecoverBackupScreen::CRecoverBackupScreen(QObject *parent)
    : QObject(parent)
{
    m_controlData.insert(kStatusText, QString());
    m_controlData.insert(kStatusColor, QStringLiteral("grey"));
    m_controlData.insert(kOkEnabled, false);
}

CRecoverBackupScreen::~CRecoverBackupScreen()
{
    // Cuts the link to the restore first, so a late completion signal cannot call into a
    // half-destroyed object.
    QObject::disconnect(m_completion);
}

void CRecoverBackupScreen::setStatus(const QString &text, const QString &color)
{
    m_controlData.insert(kStatusText, text);
    m_controlData.insert(kStatusColor, color);
}

// Must be called after every change to one of the three flags, since the button state is stored,
// not computed on reading. A chosen file is not part of the condition, so recoverData() checks
// that itself.
void CRecoverBackupScreen::checkEnableState()
{
    m_controlData.insert(kOkEnabled, m_loggedIn && m_filesAvailable && !m_restoreRunning);
}

// The exact reason goes only to the log; the operator sees just the general access-denied text.
void CRecoverBackupScreen::refuse(const QString &need)
{
    qCWarning(lcRestore).noquote() << QStringLiteral("CRecoverBackupScreen::recoverData refused: needs %1").arg(need);
    setStatus(tr("Error") + QStringLiteral(": ") + tr("AccessDenied"), QStringLiteral("red"));
}

// The button stays disabled after this until getDirectoryList() has found files in the new folder.
// An empty path means that no source is chosen.
void CRecoverBackupScreen::setRecoveryBackupPath(QString path)
{
    m_backupFolder = path;
    m_filesAvailable = false;
    m_offeredFiles.clear();
    m_selectedFile.clear();
    checkEnableState();
}

QString CRecoverBackupScreen::getRecoveryPathOnUSB() const
{
    ExternalStorage::IUsbManagement *usb = usbManagement();
    if (!usb)
        return {};
    return usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()).getMountPath();
}

void CRecoverBackupScreen::initRecoverBackup()
{
    setRecoveryBackupPath(QString());
    setStatus(tr("RecoverApplicationByBackup") + QStringLiteral(" (") + tr("LocalDataStorage") + QStringLiteral(")."),
              QStringLiteral("green"));
    // The slash at the end matters: recoverData() joins folder and file name by plain
    // concatenation.
    setRecoveryBackupPath(Platform::panelPath(QStringLiteral("/RecoverBackup/")));
}

bool CRecoverBackupScreen::checkUSB()
{
    // Dropping the old source before mounting means a failed mount leaves no folder, no files and
    // a disabled button.
    setRecoveryBackupPath(QString());
    setStatus(tr("RecoverApplicationByBackup") + QStringLiteral(" (") + tr("USB") + QStringLiteral(")."),
              QStringLiteral("green"));
    ExternalStorage::usbStorageDevice device;
    if (!CL_Home::Util::mountLatestUSBWithMessageHandling(m_controlData, &device)) {
        qCCritical(lcRestore) << "Failed to mount USB";
        return false;
    }
    if (device.getMountPath().isEmpty()) {
        setStatus(tr("USB not found"), QStringLiteral("red"));
        return false;
    }
    setRecoveryBackupPath(device.getMountPath());
    return true;
}

bool CRecoverBackupScreen::unmountUSB()
{
    ExternalStorage::IUsbManagement *usb = usbManagement();
    if (!usb)
        return false;
    return usb->unmountUSB(usb->getUsbStorageDeviceFromList(usb->getIndexOfLastInsertUSB()));
}

QStringList CRecoverBackupScreen::getDirectoryList()
{
    QStringList files;
    // An empty path must not reach QDir, which would take it as the current directory and offer
    // unrelated files.
    if (!m_backupFolder.isEmpty()) {
        files = QDir(m_backupFolder)
                    .entryList({QStringLiteral("*.tar"), QStringLiteral("*.bin"), QStringLiteral("*.zip")},
                               QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
    }
    m_offeredFiles = files;
    m_filesAvailable = !files.isEmpty();
    checkEnableState();
    return files;
}

// Takes a file name, despite the method's name. A blank one clears the choice, while a refused one
// leaves the earlier choice and status as they were.
void CRecoverBackupScreen::onRecoverBackupDirectoryChanged(QString selectedDirectory)
{
    if (selectedDirectory.trimmed().isEmpty()) {
        m_selectedFile.clear();
        return;
    }
    // Accepts only names from the last listing that are also plain file names, because the name is
    // later appended to the folder path.
    if (!m_offeredFiles.contains(selectedDirectory) || !Common::isPlainFileName(selectedDirectory)) {
        qCWarning(lcRestore).noquote() << "CRecoverBackupScreen::onRecoverBackupDirectoryChanged: refused file"
                                       << selectedDirectory;
        return;
    }
    m_selectedFile = selectedDirectory;
    setStatus(selectedDirectory, QStringLiteral("green"));
}

// A failed attempt also ends an earlier log-in, since the flag takes the result either way.
bool CRecoverBackupScreen::onLoginChanged(QString userName, QString password)
{
    m_userName = userName;
    const bool result = !userName.trimmed().isEmpty()
        && Config::ServiceCredentials::matches(Config::ServiceCredentials::Secret::TechnicianPassword, password);
    password.fill(QLatin1Char('\0'));
    m_loggedIn = result;
    checkEnableState();
    return result;
}

void CRecoverBackupScreen::resetData()
{
    m_loggedIn = false;
    m_userName.clear();
    checkEnableState();
}

void CRecoverBackupScreen::recoverData()
{
    if (!m_loggedIn) {
        refuse(QStringLiteral("a technician log-in"));
        return;
    }
    if (m_restoreRunning) {
        refuse(QStringLiteral("the running restore to end first"));
        return;
    }
    // The list may have been read again since the choice was made, so membership is tested once
    // more here.
    if (m_selectedFile.isEmpty() || !m_offeredFiles.contains(m_selectedFile)) {
        refuse(QStringLiteral("a backup file chosen from the list"));
        return;
    }

    // Set before the restore starts, so the button is disabled and a second call is refused. The
    // user is kept separately because a log-out or new log-in during the restore changes
    // m_userName.
    m_restoreRunning = true;
    m_restoreUser = m_userName;
    checkEnableState();
    const CRestoreBackup::ErrorCode code = m_restore.restoreBackup(m_backupFolder + m_selectedFile);
    if (code == CRestoreBackup::RestoreInProgress) {
        // Removing any earlier connection first keeps one completion from being handled twice.
        QObject::disconnect(m_completion);
        m_completion =
            connect(&m_restore, &CRestoreBackup::restoreCompleted, this, &CRecoverBackupScreen::onRestoreCompleted);
        setStatus(tr("Backup recovery running"), QStringLiteral("yellow"));
        return;
    }
    // Any other code means the restore is already over, so the handler is called directly and also
    // clears the running flag.
    onRestoreCompleted(code);
}

// Common end of each started restore, whether successful, cancelled or failed: sets the status,
// writes the log entry and releases the button.
void CRecoverBackupScreen::onRestoreCompleted(CRestoreBackup::ErrorCode errCode)
{
    QObject::disconnect(m_completion);
    m_completion = {};

    QString text;
    if (errCode == CRestoreBackup::NoError) {
        ::sync();
        (void)Platform::System::runTool(
            QStringLiteral("sudo"),
            {QStringLiteral("mount"), QStringLiteral("-o"), QStringLiteral("remount,rw"), QStringLiteral("/")});
        setStatus(tr("RecoverBackupSuccess") + QStringLiteral(". ") + tr("RestartSytemAfterUpdate"),
                  QStringLiteral("green"));
        qCDebug(lcRestore) << "Recover Backup done. Restart the Machine";
        text = QStringLiteral("RecoverBackup: Wiederherstellen von: %1.").arg(m_selectedFile);
    } else if (errCode == CRestoreBackup::RestoreCancelled) {
        setStatus(tr("Backup restore canceled"), QStringLiteral("red"));
        text = QStringLiteral("RecoverBackup: cancelled from: %1.").arg(m_selectedFile);
    } else {
        const QString message = m_restore.getErrorMessage(errCode);
        qCDebug(lcRestore).noquote() << "Restore failed: " + message;
        setStatus(tr("Backup restore failed"), QStringLiteral("red"));
        HMI::CMessageBoxDialog::Show(message, tr("RestoreFailed"), false);
        text = QStringLiteral("RecoverBackup: failed with file: %1. Error is %2.").arg(m_selectedFile, message);
    }
    // Names the user who started the restore, even if someone else has logged in since.
    text += QStringLiteral(" User : %1").arg(m_restoreRunning ? m_restoreUser : m_userName);
    HMI::CLogMessage::LogEichung(text);
    ::sync();
    // Cleared only after the log text is built, because the choice of user name above depends on
    // it.
    m_restoreRunning = false;
    checkEnableState();
}
