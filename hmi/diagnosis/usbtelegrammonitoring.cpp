/*
 * Runs tcpdump on the USB bus and turns the end of a capture into a backup on a stick. A start
 * marks the capture active and queues the launch; a stop kills the process and leads to the
 * backup, either after a short delay or when the stick list next changes. The active state spans
 * both halves and is cleared only once a backup attempt has got past the mount.
 */
#include "hmi/diagnosis/usbtelegrammonitoring.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QTimer>

namespace Logging {

namespace {
const int kBackupDelayMs = 100;
}

CUsbTelegramMonitoring::CUsbTelegramMonitoring(HMI::IMainWindow &window, HMI::IStickAndMessages &home, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
{
    // Loads the kernel's USB monitor; its result is not examined.
    (void)Platform::System::runTool(QStringLiteral("modprobe"), {QStringLiteral("usbmon")});
}

// A running capture process is left running.
CUsbTelegramMonitoring::~CUsbTelegramMonitoring() = default;

QString CUsbTelegramMonitoring::captureFileName(const QDateTime &started)
{
    return QStringLiteral("UsbTelegramMonitoring_%1.pcap")
        .arg(started.date().toString(QStringLiteral("yyyy_MM_dd")) + started.time().toString(QStringLiteral("hh_mm")));
}

void CUsbTelegramMonitoring::startUsbTelegramMonitoring(bool const &start)
{
    // A false value does not stop a running capture, so lowering the PLC flag after the backup has
    // no effect here.
    if (!start || m_monitoringActive)
        return;
    // Set before the launch is queued, so a second call in between cannot start another process.
    m_monitoringActive = true;
    m_window.showUsbTelegramMonitoring();
    // Only the exit status of pidof tells whether a capture still runs.
    if (Platform::runProcess(QStringLiteral("pidof"), {QStringLiteral("tcpdump")}).succeeded())
        (void)Platform::System::runTool(QStringLiteral("killall"), {QStringLiteral("tcpdump")});
    QTimer::singleShot(0, this, &CUsbTelegramMonitoring::startProcessInBackground);
}

void CUsbTelegramMonitoring::startProcessInBackground()
{
    const QString path = Config::Constants::strTESTLAUF_DIR + captureFileName(QDateTime::currentDateTime());
    (void)Platform::System::startToolDetached(
        QStringLiteral("tcpdump"), {QStringLiteral("-i"), QStringLiteral("usbmon1"), QStringLiteral("-w"), path});
    HMI::CMessageBoxDialog::Show(tr("PleasePressTheTouchScreen"), tr("AboutDlgHeader"), false);
}

void CUsbTelegramMonitoring::stopUsbTelegramMonitoring()
{
    (void)Platform::System::runTool(QStringLiteral("killall"), {QStringLiteral("tcpdump")});
    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    if (usb.getIndexOfLastInsertUSB() < 0) {
        // Repeated stops without a stick would otherwise add connections, and one insertion would
        // run several backups.
        QObject::disconnect(m_stickConnection);
        m_stickConnection = connect(&usb, &ExternalStorage::usbManagement::usbLabelListChanged, this,
                                    &CUsbTelegramMonitoring::usbInsertForUsbMonitoring);
        HMI::CMessageBoxDialog::Show(tr("InsertUSBToCreateBackup"), tr("AboutDlgHeader"), false);
        return;
    }
    QTimer::singleShot(kBackupDelayMs, this, &CUsbTelegramMonitoring::usbInsertForUsbMonitoring);
}

void CUsbTelegramMonitoring::usbInsertForUsbMonitoring()
{
    // Disconnects first, so that further list changes do not start the backup again. On the timer
    // path the connection may be empty, which Qt accepts.
    QObject::disconnect(m_stickConnection);
    m_stickConnection = {};
    HMI::CMessageBoxDialog::Show(tr("Waiting until Backup is created"), tr("AboutDlgHeader"), true);
    ExternalStorage::usbManagement &usb = m_home.usbManagement();
    // The index is read again because the stick may have gone during the delay.
    const ExternalStorage::usbStorageDevice device = usb.getUsbStorageDeviceFromList(usb.getIndexOfLastInsertUSB());
    if (device.isEmpty()) {
        m_window.showErrorMessage(tr("ErrorNoRemoveableDevice"));
        return;
    }
    if (!usb.mount(device)) {
        m_window.showErrorMessage(tr("ProblemWithThisUSB"));
        // Returning here keeps the capture active, so another stop can retry the backup.
        return;
    }
    if (HMI::CHelper::BackupData())
        HMI::CMessageBoxDialog::Show(tr("Backup is done successfully") + QStringLiteral(".\n") + tr("Restart Machine"),
                                     tr("AboutDlgHeader"), false);
    else
        HMI::CMessageBoxDialog::Show(tr("Start Backup failed"), tr("AboutDlgHeader"), false);
    // Reached whether the backup succeeded or failed: both outcomes release the stick, lower the
    // PLC flag and allow a new capture.
    usb.unmountUSB(device);
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bNotfall_Log_Aktiviert(false);
    m_monitoringActive = false;
}

} // namespace Logging
