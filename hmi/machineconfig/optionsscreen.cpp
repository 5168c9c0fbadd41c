/*
 * Backs an options page: it sets the clocks, exports logs to a stick, writes a backup, and stops
 * the PLC and the program. Results reach the user interface through a property map holding one
 * status text and its colour, while missing or unmountable sticks are reported through the main
 * window. Closing runs from a level check through a message box, whose answer arrives later as a
 * signal. A backup is a chain of callbacks (version query, stick mount, servo data reload and
 * save, archive) held together by an in-progress flag that each later step checks.
 */
#include "hmi/machineconfig/optionsscreen.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/MData/multidata.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace {

// The function-local static is handed out by reference, so the setter and onProcessFinished() work
// on the same object. It belongs to the process, not to one screen instance.
std::function<void()> &quitFunction()
{
    static std::function<void()> quit;
    return quit;
}

void logCode(const QString &text)
{
    HMI::CLogMessage::strMessage = text;
    HMI::CLogMessage::LogCode(HMI::CLogMessage::strMessage);
}

const char *const kCommandWord = HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu;

} // namespace

COptionsScreen::COptionsScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                               QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Options screen: beginning of constructor"));
    retranslate();
    HMI::CExceptionLog::writeMemory(QStringLiteral("Options screen: end of constructor"));
}

// The backup timer is a child: QObject deletes it.
COptionsScreen::~COptionsScreen() = default;

void COptionsScreen::setQuitFunction(std::function<void()> quit)
{
    quitFunction() = std::move(quit);
}

// Text and colour are two separate map entries, always written together here. Code that changes
// only the text, as startBackupProcess() and retranslate() do, leaves the last colour standing.
void COptionsScreen::setStatus(const QString &text, const QString &colour)
{
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), text);
    m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.BackColor"), colour);
}

// ---- date and time ---------------------------------------------------------------

void COptionsScreen::dateTimeIn1_ChangedByEditing(QString dateTime, QString dateTimeformat)
{
    logCode(QStringLiteral("COptionsScreen: dateTimeIn1_ChangedByEditing()"));
    logCode(QStringLiteral("DateTime.Today=%1  dateTimeIn1.VWItem.Value: %2")
                .arg(Platform::currentLocalDateTime().toString(Qt::TextDate), dateTime));
    setDateTime(dateTime, dateTimeformat);
}

void COptionsScreen::setDateTime(QString value, QString format)
{
    // The text must match the pattern completely; otherwise Qt returns an invalid QDateTime, which
    // the next test catches.
    const QDateTime requested = QDateTime::fromString(value, format);
    if (!requested.isValid()) {
        // An unreadable value would set the clock to nonsense: nothing runs.
        setStatus(tr("Setting the date and time failed"), QStringLiteral("red"));
        return;
    }
    // Month, day, two-digit hour, minute, year, a point and seconds, as "date" takes it.
    const QString stamp = requested.toString(QStringLiteral("MMddhhmmyyyy.ss"));
    // For 5 March 2024, 14:07:09 the stamp is "030514072024.09". The pattern has no AM/PM part, so
    // "hh" gives the 24-hour value.
    logCode(QStringLiteral("date %1").arg(stamp));

    const Platform::ProcessResult date = Platform::System::runTool(QStringLiteral("date"), {stamp});
    // The short circuit matters: the hardware clock is written only after "date" has succeeded, so
    // it never takes over a system time that was not set. If only the second step fails, the
    // failure is shown although the system time has already changed.
    if (!date.succeeded() || !setHardwareClock()) {
        setStatus(tr("Setting the date and time failed"), QStringLiteral("red"));
        return;
    }
    // Red goes with the request to restart here; this is the path where both clocks were set.
    setStatus(tr("RestartSytemAfterUpdate"), QStringLiteral("red"));
}

bool COptionsScreen::setHardwareClock()
{
    // "-u" keeps the hardware clock in UTC, so the local time zone does not enter the stored
    // value.
    return Platform::System::runTool(QStringLiteral("hwclock"), {QStringLiteral("-w"), QStringLiteral("-u")})
        .succeeded();
}

// ---- log export ------------------------------------------------------------------

void COptionsScreen::m_icExportLog_Click()
{
    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    const ExternalStorage::usbStorageDevice stick = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        m_window.showErrorMessage(tr("ErrorNoRemoveableDevice"));
        return;
    }
    if (!usb.mount(stick)) {
        m_window.showErrorMessage(tr("ProblemWithThisUSB"));
        return;
    }
    // The stick must be mounted by now, because its mount path is the export's target. Either
    // result only changes the status line; the unmount below runs in both cases.
    if (HMI::CHelper::SaveLog(stick.getMountPath()))
        setStatus(tr("Log files exported successfully") + QStringLiteral(" --> ") + stick.getLabel(),
                  QStringLiteral("green"));
    else
        setStatus(tr("Export of log files failed"), QStringLiteral("red"));
    usb.unmountUSB(stick);
}

// ---- closing ---------------------------------------------------------------------

bool COptionsScreen::allowedToClose(const char *function) const
{
    // Levels are compared as numbers, so AdvancedUser and every higher value pass. A refusal is
    // only written to the log with the caller's name; the operator sees no message.
    const int level = m_session.currentUserGroupLevel();
    if (level >= CUserGroupLevel::AdvancedUser)
        return true;
    HMI::CExceptionLog::writeMemory(QStringLiteral("COptionsScreen::%1 refused: needs user level %2, current level %3")
                                        .arg(QLatin1String(function))
                                        .arg(int(CUserGroupLevel::AdvancedUser))
                                        .arg(level));
    return false;
}

void COptionsScreen::askToClose()
{
    HMI::CMessageBoxDialog::Show(tr("PLCWillBeSwitchedOff") + QStringLiteral(". ")
                                     + tr("ThisCanLeadToDangerousMovements") + QStringLiteral("!"),
                                 tr("Achtung") + QStringLiteral("!"), HMI::MessageBoxButtons::OKCancel, false);
    // The answer does not come back from Show() but through dialogClosed of the message box
    // backend. The connection is therefore made for this one question and removed at its first
    // answer. The unique connection keeps a repeated click from running the close twice.
    connect(&m_home.messageBoxBackend(), &HMI::CMessageBoxDialog::dialogClosed, this,
            &COptionsScreen::onAccepted_Exit_Click, Qt::UniqueConnection);
}

void COptionsScreen::m_ibExit_Click()
{
    if (!allowedToClose("m_ibExit_Click"))
        return;
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("void COptionsScreen::m_ibExit_Click()");
    askToClose();
}

void COptionsScreen::m_ibUpdateAll_Click()
{
    if (!allowedToClose("m_ibUpdateAll_Click"))
        return;
    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    const ExternalStorage::usbStorageDevice stick = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        m_window.showErrorMessage(tr("ErrorNoRemoveableDevice"));
        return;
    }
    if (!usb.mount(stick)) {
        m_window.showErrorMessage(tr("ProblemWithThisUSB"));
        return;
    }
    // Only a test that the stick can be read: nothing is copied from it here.
    usb.unmountUSB(stick);
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("void COptionsScreen::m_ibUpdateAll_Click()");
    askToClose();
}

// Unlike the exit button, this path asks no question and does not call stopPLC(); it goes straight
// to quitting. The user level is still required.
void COptionsScreen::exitButton_PressandHold()
{
    if (!allowedToClose("exitButton_PressandHold"))
        return;
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("void COptionsScreen::exitButton_PressandHold()");
    quitApplication();
}

void COptionsScreen::onAccepted_Exit_Click(int answer)
{
    // Disconnected before the answer is looked at, so that a refusal also ends the wait. Otherwise
    // the answer to some later, unrelated message box could stop the PLC.
    disconnect(&m_home.messageBoxBackend(), &HMI::CMessageBoxDialog::dialogClosed, this,
               &COptionsScreen::onAccepted_Exit_Click);
    // Only the value 5 goes on to the shutdown; any other answer leaves PLC and program running.
    if (answer != 5)
        return;
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("void COptionsScreen::onAccepted_Exit_Click(int)");
    stopPLC();
    quitApplication();
}

void COptionsScreen::stopPLC()
{
    // The init script runs without a shell; a failed stop does not keep the
    // operator's close from happening.
    const Platform::ProcessResult result = Platform::System::runTool(
        QStringLiteral("sudo"), {QStringLiteral("/etc/init.d/S90codesys"), QStringLiteral("stop")});
    // -1 stands for a script that could not be started, which keeps that case apart from an exit
    // code the script returned.
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("Stopping PLC: CoDeSys SP Runtime System returned: ")
            + QString::number(result.started ? result.exitCode : -1);
}

void COptionsScreen::quitApplication()
{
    qCDebug(lcMachineConfig).noquote() << QStringLiteral("Waiting for applications to finish");
    ::sync();
    onProcessFinished();
}

void COptionsScreen::onProcessFinished()
{
    if (quitFunction())
        quitFunction()();
    else
        QCoreApplication::quit();
}

void COptionsScreen::softKey1OnClick()
{ }

// ---- backup ----------------------------------------------------------------------

void COptionsScreen::m_icBackup_Click()
{
    // One backup at a time: a second click while one runs would start a second
    // archive onto the same stick.
    if (m_backupInProgress)
        return;
    // Set before the version query, because startBackupProcess() returns at once without it. Only
    // endBackup() clears it, so every early end after this point has to go through there.
    m_backupInProgress = true;
    m_window.showBusyIndicator();
    VersionInfoModel *versions = m_home.versionInfoModel(false);
    // Without a model, or with the versions already loaded, there is nothing to wait for and the
    // backup starts directly. Otherwise it goes on when the PLC's versions arrive.
    if (!versions || versions->componentVersionsLoaded()) {
        startBackupProcess();
        return;
    }
    // Connected before the request is sent, so that even an immediate answer is caught.
    connect(versions, &VersionInfoModel::versionsFromPLCReceived, this, &COptionsScreen::startBackupProcess,
            Qt::UniqueConnection);
    versions->requestVersionInfoFromPLC();
}

void COptionsScreen::endBackup()
{
    m_backupInProgress = false;
    m_backupStick = ExternalStorage::usbStorageDevice();
    m_window.hideBusyIndicator();
}

void COptionsScreen::startBackupProcess()
{
    // Ends the one-time wait, so that a later version answer requested elsewhere does not start a
    // backup. After a direct call there is no such connection and this does nothing.
    if (VersionInfoModel *versions = m_home.versionInfoModel(false))
        disconnect(versions, &VersionInfoModel::versionsFromPLCReceived, this, &COptionsScreen::startBackupProcess);
    if (!m_backupInProgress)
        return;
    logVersions();

    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    const ExternalStorage::usbStorageDevice stick = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    if (stick.isEmpty()) {
        // Clears the report of an earlier backup or export, which would otherwise stand beside the
        // error message.
        m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), QString());
        m_window.showErrorMessage(tr("ErrorNoRemoveableDevice"));
        endBackup();
        return;
    }
    if (!usb.mount(stick)) {
        m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), QString());
        m_window.showErrorMessage(tr("ProblemWithThisUSB"));
        endBackup();
        return;
    }
    m_backupStick = stick;

    if (!m_backupTimer) {
        m_backupTimer = new QTimer(this);
        m_backupTimer->setSingleShot(true);
    }
    // The timer bounds the wait: with the default of 7000 ms the archive is written after 7 s even
    // if no new data arrives. It can fire only from the event loop, so connecting it on the next
    // line is early enough.
    m_backupTimer->start(m_backupDelayMs);
    connect(m_backupTimer, &QTimer::timeout, this, &COptionsScreen::createBackup, Qt::UniqueConnection);
    // Whichever comes first, new data or the time-out, runs createBackup(), which then cuts both
    // connections so that the archive is written once.
    connect(&m_home.multiDataBackend(), &MData::MultiData::EventNewData, this, &COptionsScreen::createBackup,
            Qt::UniqueConnection);

    // Called only after the signals are connected, so that data arriving in response is not
    // missed.
    CServoMotorsScreen &servo = m_home.servoMotorsBackend();
    servo.softKeyReloadOnClick();
    servo.softKeySaveOnClick();
}

void COptionsScreen::createBackup()
{
    if (m_backupTimer) {
        m_backupTimer->stop();
        disconnect(m_backupTimer, &QTimer::timeout, this, &COptionsScreen::createBackup);
    }
    disconnect(&m_home.multiDataBackend(), &MData::MultiData::EventNewData, this, &COptionsScreen::createBackup);
    if (!m_backupInProgress)
        return;

    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    const ExternalStorage::usbStorageDevice stick = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    // The result only selects the status text; the unmounting and endBackup() below follow a
    // failure too.
    if (HMI::CHelper::BackupData())
        setStatus(tr("Backup is done successfully"), QStringLiteral("green"));
    else
        setStatus(tr("Start Backup failed"), QStringLiteral("red"));

    // The stick the archive went to, and the one mounted before the wait when the
    // operator changed sticks in between.
    if (!stick.isEmpty())
        usb.unmountUSB(stick);
    if (!m_backupStick.isEmpty() && m_backupStick.getDevPath() != stick.getDevPath())
        usb.unmountUSB(m_backupStick);
    endBackup();
}

void COptionsScreen::logVersions()
{
    try {
        VersionInfoModel *versions = m_home.versionInfoModel(false);
        const QString table = versions ? versions->exportAsCSV(false) : QString();
        const QDateTime now = Platform::currentLocalDateTime();
        const auto failed = [](const QString &path) {
            // Taken first, since the logging calls below may change errno themselves.
            const int error = errno;
            const QString prefix = QStringLiteral("void COptionsScreen::logVersions() open failed!!");
            qCDebug(lcMachineConfig).noquote() << prefix + path;
            qCDebug(lcMachineConfig).noquote() << prefix + QString::fromLocal8Bit(std::strerror(error));
            qCDebug(lcMachineConfig).noquote() << prefix + QString::number(error);
        };

        // The yearly file, for example "2024_Log.log", grows by one block per call. The daily one,
        // such as "2024_03_05_Versions.csv", is replaced each time and so holds the day's last
        // table.
        const QString yearly = Config::Constants::strTESTLAUF_DIR + QStringLiteral("%1_Log.log").arg(now.date().year());
        const QString yearlyBlock = now.toString(Qt::TextDate) + QStringLiteral(";") + QStringLiteral("Version Info")
            + QStringLiteral("\n") + table;
        // Reset so that a failure which sets no errno is not logged with the code of an earlier
        // call.
        errno = 0;
        if (!Platform::appendToFile(yearly, yearlyBlock.toUtf8()))
            failed(yearly);

        const QString day = now.toString(QStringLiteral("yyyy_MM_dd"));
        const QString daily = Config::Constants::strTESTLAUF_DIR + QStringLiteral("%1_Versions.csv").arg(day);
        const QString dailyBlock =
            day + QStringLiteral(";") + QStringLiteral("Version Info") + QStringLiteral("\n") + table;
        errno = 0;
        if (!Platform::writeFileAtomic(daily, dailyBlock.toUtf8()))
            failed(daily);
        ::sync();
    } catch (const std::exception &e) {
        // The exception stops here, so a failed version log does not keep startBackupProcess()
        // from going on to the archive.
        m_window.showPlainMessage(QStringLiteral("Log Message failed! ") + QString::fromLocal8Bit(e.what()));
    }
}

void COptionsScreen::retranslate()
{
    // The status line's first text, made again unless a report replaced it.
    const QString text = tr("Status");
    // A null m_initialStatus marks the first call, from the constructor. Later the shown text is
    // replaced only while it still equals the last initial text, so a report such as a finished
    // backup survives a language change in its old language.
    if (m_initialStatus.isNull()
        || m_controlPropertyMap.value(QStringLiteral("m_lbStatus.Text")).toString() == m_initialStatus)
        m_controlPropertyMap.insert(QStringLiteral("m_lbStatus.Text"), text);
    m_initialStatus = text;
}
