/*
 * Gathers core files in one folder of limited size and, if the user agrees, writes a backup with
 * them to a USB stick. movefilesToLog does the file work on its own. promptMessage starts a chain
 * of callbacks: the question, the wait for a stick, onUsbListChanged, and startBackup with its
 * closing message. The purpose kept in m_msgBoxWrapper is the state of that chain and tells
 * onMessageBoxClosed which box an answer belongs to.
 */
#include "hmi_commonsource/Backend/crashhandler.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace HMI {

namespace {

// One rule for the whole program, shared by all handlers; an empty function means that none is
// set.
CrashHandler::FileTime &fileTimeRule()
{
    static CrashHandler::FileTime rule;
    return rule;
}

// The time by which the oldest file is found: the program's rule, else the birth
// time where the file system records one, else the modification time.
QDateTime timeOf(const QFileInfo &file)
{
    if (fileTimeRule())
        return fileTimeRule()(file);
    const QDateTime born = file.birthTime();
    return born.isValid() ? born : file.lastModified();
}

} // namespace

void CrashHandler::MessageBoxWrapper::hide()
{
    if (!m_messageBox) {
        qCCritical(lcCrash) << "m_messageBox == nullptr";
        return;
    }
    m_messageBox->hide();
}

CrashHandler::CrashHandler(QObject *parent)
    : QObject(parent)
    , m_machineFolders([] {
        // The order of the class table is kept, and it decides which Log folder
        // findTargetDirectory picks when several exist.
        QStringList folders;
        for (const MachineClassPaths::ClassPaths &row : MachineClassPaths::classes())
            folders << MachineClassPaths::folder(row.classNumber);
        return folders;
    }())
    , m_defaultCoreDumpDir(Config::Configuration::m_strDISK_APL + QStringLiteral("/CoreDumps"))
{ }

CrashHandler::~CrashHandler() = default;

void CrashHandler::setFileTime(FileTime fileTime)
{
    fileTimeRule() = std::move(fileTime);
}

// Picks the first class folder that has a Log folder and returns CoreDumps inside it, or else the
// default folder. Only Log is checked, so the returned folder may still have to be created; found
// tells whether the fallback was used.
QString CrashHandler::findTargetDirectory(bool &found) const
{
    for (const QString &folder : m_machineFolders) {
        const QDir log(Config::Configuration::m_strDISK_APL + QStringLiteral("/%1/Log").arg(folder));
        if (log.exists()) {
            found = true;
            return log.absolutePath() + QStringLiteral("/") + QStringLiteral("CoreDumps");
        }
    }
    found = false;
    return m_defaultCoreDumpDir;
}

QList<QFileInfo> CrashHandler::getAllfiles(const QString &dir) const
{
    const QDir folder(dir);
    if (!folder.exists()) {
        qCCritical(lcCrash) << "directory does not exist" << dir;
        // An empty list lets callers treat a missing folder as one with nothing to move.
        return {};
    }
    // Files only: a folder cannot be copied as a file and would stop every move.
    return folder.entryInfoList({QStringLiteral("core*")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

double CrashHandler::getSizeOfFilesMB(const QList<QFileInfo> &files) const
{
    double bytes = 0;
    for (const QFileInfo &file : files)
        bytes += double(file.size());
    // Counts in units of 1024 * 1024 bytes: 3145728 bytes give 3.
    return bytes / 1024 / 1024;
}

void CrashHandler::removeOldestFile(QList<QFileInfo> &files)
{
    if (files.isEmpty())
        return;
    int oldest = 0;
    for (int i = 1; i < files.size(); ++i) {
        if (timeOf(files.at(i)) < timeOf(files.at(oldest)))
            oldest = i;
    }
    // The entry leaves the list even if the file cannot be deleted, so the loop in movefilesToLog
    // always comes to an end. Of equally old files the first in the list goes.
    const QFileInfo file = files.takeAt(oldest);
    qCDebug(lcCrash) << "Removing core file to keep the folder within its limit:" << file.absoluteFilePath();
    QFile::remove(file.absoluteFilePath());
}

// The folder dir has to exist. QFile::copy never overwrites, so a file of the same name in the
// target counts as a failed copy. The first failure ends the run, and that file and the ones after
// it stay in the source.
void CrashHandler::moveFilesToDirectory(const QList<QFileInfo> &files, const QString &dir, bool removeSource)
{
    QString target = dir;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    for (const QFileInfo &file : files) {
        const QString destination = target + file.fileName();
        qCDebug(lcCrash) << "Copying core file" << file.absoluteFilePath() << "to" << destination;
        if (!QFile::copy(file.absoluteFilePath(), destination)) {
            qCCritical(lcCrash) << "Copy of core file failed:" << file.absoluteFilePath() << "to" << destination;
            return;
        }
        // Removed only after its copy has succeeded, so a core file is never lost between the two
        // folders.
        if (removeSource)
            QFile::remove(file.absoluteFilePath());
    }
}

void CrashHandler::movefilesToLog(const QString &sourceDir, const double &limitMB)
{
    bool found = false;
    const QString target = findTargetDirectory(found);
    // The folder must be there before the fallback's leftovers can follow.
    QDir().mkpath(target);
    if (found) {
        moveFilesToDirectory(getAllfiles(m_defaultCoreDumpDir), target, true);
        // rmdir takes only an empty folder, so files that could not be moved keep it in place.
        QDir().rmdir(m_defaultCoreDumpDir);
    }

    const QList<QFileInfo> newFiles = getAllfiles(sourceDir);
    // Read after the leftovers were moved in, so that they count towards the limit too.
    QList<QFileInfo> existing = getAllfiles(target);
    if (limitMB != 0.0) {
        const double newSize = getSizeOfFilesMB(newFiles);
        // With a limit of 100, new files of 30 and existing ones of 80, 70 is less than 80 and the
        // oldest file goes; at 60 the loop stops. New files larger than the limit empty the folder
        // and are still moved. A limit of 0 switches this off.
        while (limitMB - newSize < getSizeOfFilesMB(existing) && !existing.isEmpty())
            removeOldestFile(existing);
    }
    // The sync that follows has the system write the moved files to the disk, so they do not
    // remain only in its cache.
    moveFilesToDirectory(newFiles, target, true);
    ::sync();
}

void CrashHandler::promptMessage(CMessageBoxDialog *messageBoxInstance, ExternalStorage::IUsbManagement *usbManagment,
                                 void (*startBusyIndicator)(), void (*stopBusyIndicator)())
{
    // Both functions are called much later, from onUsbListChanged and startBackup, so they have to
    // stay valid until the backup has ended.
    m_startBusyIndictatorPtr = startBusyIndicator;
    m_stopBusyIndictatorPtr = stopBusyIndicator;
    if (!messageBoxInstance)
        qCWarning(lcCrash) << "messageBoxInstance == nullptr";
    m_msgBoxWrapper.setMessageBox(messageBoxInstance);
    if (usbManagment)
        m_usbManagment = usbManagment;
    else
        qCWarning(lcCrash) << "usbManagment == nullptr";
    m_caption = tr("Info");
    showMessageBox(tr("CrashDetected") + QLatin1Char('\n') + tr("WantToSendData"), m_caption, YesNo, AskSendData, true);
}

void CrashHandler::showMessageBox(const QString &text, const QString &caption, MessageBoxButtons buttons,
                                  MessageBoxPurpose purpose, bool connect)
{
    if (!&m_msgBoxWrapper) {
        qCCritical(lcCrash) << "m_msgBoxWrapper == nullptr";
        return;
    }
    if (connect) {
        qCDebug(lcCrash) << "CrashHandler connected to MessageBoxDialog";
        // The answer to this box, once, to onMessageBoxClosed.
        QPointer<CrashHandler> self(this);
        // The answer can arrive after the handler is gone; the QPointer is null then and the
        // answer is dropped.
        CMessageBoxDialog::ask(text, caption, buttons, [self](int answer) {
            if (self)
                self->onMessageBoxClosed(answer);
        });
    } else {
        CMessageBoxDialog::Show(text, caption, buttons, false);
    }
    m_msgBoxWrapper.setPurpose(purpose);
}

void CrashHandler::onMessageBoxClosed(int result)
{
    if (&m_msgBoxWrapper)
        qCDebug(lcCrash) << "CrashHandler disconnected to MessageBoxDialog";
    else
        qCWarning(lcCrash) << "&m_msgBoxWrapper == nullptr";

    switch (m_msgBoxWrapper.getPurpose()) {
    case AskSendData:
        // Any other answer ends the chain; nothing has been connected yet that would need undoing.
        if (result != AnswerYes)
            return;
        // The unique connection keeps a second prompt from connecting twice, which would run
        // onUsbListChanged twice for one stick.
        if (m_usbManagment)
            connect(m_usbManagment, &ExternalStorage::IUsbManagement::usbLabelListChanged, this,
                    &CrashHandler::onUsbListChanged, Qt::UniqueConnection);
        else
            qCWarning(lcCrash) << "m_usbManagment == nullptr";
        showMessageBox(tr("InsertUSBToCreateBackup"), m_caption, Cancel, WaitForUsb, true);
        break;
    case WaitForUsb:
        if (result != AnswerCancel)
            return;
        qCDebug(lcCrash) << "Waiting for a stick cancelled";
        // Without this, a stick inserted after the cancel would still start a backup.
        if (m_usbManagment)
            disconnect(m_usbManagment, &ExternalStorage::IUsbManagement::usbLabelListChanged, this,
                       &CrashHandler::onUsbListChanged);
        else
            qCWarning(lcCrash) << "m_usbManagment == nullptr";
        break;
    // The Cancel of the box hidden by onUsbListChanged ends up here, because the purpose is
    // NoPurpose by then; it is only logged.
    default:
        qCWarning(lcCrash) << "Unhandled MessageBoxPurpose, got:" << int(m_msgBoxWrapper.getPurpose());
        break;
    }
}

void CrashHandler::onUsbListChanged()
{
    if (!m_usbManagment) {
        qCWarning(lcCrash) << "m_usbManagment == nullptr";
        return;
    }
    const int count = m_usbManagment->getUsbLabelList().count();
    // Pulling a stick changes the list as well. With none left the connection stays and the wait
    // goes on.
    if (count == 0) {
        qCWarning(lcCrash) << "m_usbManagment->getUsbLabelList().count() = " << count;
        return;
    }
    // Disconnected before the backup starts, so that further changes of the list cannot start a
    // second one.
    disconnect(m_usbManagment, &ExternalStorage::IUsbManagement::usbLabelListChanged, this,
               &CrashHandler::onUsbListChanged);
    // No longer waiting: the answer that the hidden box gives (the page closes it as
    // its exit button does, which answers Cancel) must not cancel the backup.
    m_msgBoxWrapper.setPurpose(NoPurpose);
    if (&m_msgBoxWrapper)
        m_msgBoxWrapper.hide();
    else
        qCWarning(lcCrash) << "m_msgBoxWrapper== nullptr";
    if (m_startBusyIndictatorPtr)
        m_startBusyIndictatorPtr();
    else
        qCWarning(lcCrash) << "m_startBusyIndictatorPtr == nullptr";
    // The backup blocks this thread. The short delay returns to the event loop first, so that the
    // box can disappear and the busy indicator can be drawn.
    QTimer::singleShot(10, this, &CrashHandler::startBackup);
}

void CrashHandler::startBackup()
{
    Backup backup(m_usbManagment, this);
    // Returns only when the backup has ended. The folder name is appended without a separator, so
    // strTESTLAUF_DIR has to end with one.
    const Backup::ErrorCode result = backup.creatBackup(
        Config::Configuration::m_strDISK_APL, Config::ConfigurationBase::strTESTLAUF_DIR + QStringLiteral("CoreDumps"));
    if (m_stopBusyIndictatorPtr)
        m_stopBusyIndictatorPtr();
    else
        qCWarning(lcCrash) << "m_stopBusyIndictatorPtr == nullptr";
    // On failure the user sees only the thanks and the reason goes to the log. The file name is
    // added only after success, when it is valid.
    if (result != Backup::NoError) {
        showMessageBox(tr("ThanksForCoop"), m_caption, OK, NoPurpose, false);
        qCCritical(lcCrash) << backup.getErrorMessage();
        return;
    }
    showMessageBox(tr("ThanksForCoop") + QLatin1Char('\n')
                       + tr("SendBackupToServicePartner%1").arg(backup.getMachineBackupFileName()),
                   m_caption, OK, NoPurpose, false);
}

} // namespace HMI
