#pragma once

#include "display/Backend/calibratedisplay.h"
#include "display/Backend/recoverbackupscreen.h"
#include "display/Backend/recoveryscreen.h"
#include "display/Backend/updatetouchsensor.h"
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/ihomescreen.h"

#include <QQmlPropertyMap>
#include <QString>

#include <functional>

namespace ExternalStorage {
class IUsbManagement;
}
namespace Version {
class VersionInfo;
}

// The display tool's central backend: owns the other backends of the tool, sets up
// the machine paths, fills the start page's status line, version and machine number,
// and carries out the start page's maintenance buttons.
class CHomeScreen : public IHomeScreen
{
    Q_OBJECT
    Q_DISABLE_COPY(CHomeScreen)

public:
    enum displaySizes { Unknown = 0, Inch10 = 10, Inch15 = 15, Inch21 = 21 };

    explicit CHomeScreen(QObject *parent = nullptr);
    ~CHomeScreen() override;

    // Creates the stick manager (tests give a scripted one); unset: the program's own.
    using UsbManagementFactory = std::function<ExternalStorage::IUsbManagement *(QObject *parent)>;
    static void setUsbManagementFactory(UsbManagementFactory factory);

    Q_INVOKABLE QString readImageversionFromUSB();
    Q_INVOKABLE void checkIfstartedAfterFAT32Update();
    Q_INVOKABLE void closeApplikation(int exitCode = 0);
    Q_INVOKABLE void m_ibBackupOld_Click();
    Q_INVOKABLE void m_ibUpdateImage_Click();
    Q_INVOKABLE void prepareForOtherSDCard_click();
    Q_INVOKABLE void rebootApplication();
    Q_INVOKABLE void removeNetworkconfiguration_click();
    Q_INVOKABLE void restoreBackup_click();
    Q_INVOKABLE void showCurrentIPAddress();
    Q_INVOKABLE void showImageVersionText();
    Q_INVOKABLE void shownumpadCalculation();
    Q_INVOKABLE void startPelmar();
    Q_INVOKABLE void calibrateDisplay();

    QQmlPropertyMap *controlPropertyData() override { return &m_controlPropertyData; }
    ExternalStorage::IUsbManagement *getUsbManagementBackend() override { return m_usbManagement; }
    Firmware::CUpdateTouchSensor *getUpdateTouchSensorBackend() { return &m_updateTouchSensor; }
    HMI::CalibrateDisplay *getCalibrateDisplayBackend() { return &m_calibrateDisplay; }
    CRecoveryScreen *getRecoveryScreenBackend() { return &m_recoveryScreen; }
    CRecoverBackupScreen *getRecoveryBackupScreenBackend() { return &m_recoverBackupScreen; }
    HMI::CMessageBoxDialog *getMessageBoxDialogBackend() override { return &m_messageBoxDialog; }
    HMI::CMemoryUsage *getMemoryUsageBackend() override { return &m_memoryUsage; }
    Version::VersionInfo *getHMIVersion() const { return m_hmiVersion; }
    QString getMaschineSerialNumber() const;

    void setHMIVersion();
    static displaySizes getDisplaySize();
    static displaySizes getDisplaySizeFromParameter();
    static displaySizes getDisplaySizeFromLinux();
    // How long "cat" of the frame-buffer mode may take (10000 ms unless changed).
    static void setDisplayModeTimeoutMs(int ms);

    QString getCurrentIPAddress() const;
    // The network interface whose address the IP button shows ("eth0").
    void setInterfaceName(const QString &name) { m_interfaceName = name; }

    void deleteRetain();
    void stopPLC();
    void onStopPLCConfirmed(const int &result);
    // The retain memory device ("/dev/kv-fram0"); tests may allow a regular file.
    void setRetainDevice(const QString &path, bool allowRegularFile);

    // The image folder on the stick inserted last: its mount path and "kv-update/".
    QString getImagePathOnUSB();
    // Replaces the panel's device-tree files with those of the new image.
    void resolveErrorImageVersion();
    // The message of an exit code of the image update's enabling tool.
    static QString getKv_Update_ErrorString(int code);

    // Copies the updater from the stick inserted last into the panel's update folder.
    bool copyPelmarToDevice();
    // Starts the panel's copy of the updater detached.
    bool startPelmarProcess();
    bool updaterStarted() const { return m_updaterStarted; }
    // The platform name of the running GUI; a test may set another (a null text
    // gives the real one back).
    static QString platformName();
    static void setPlatformNameForTest(const QString &name);

    bool MountUSB();
    bool UnmountUSB();

    static QString m_strMessage;

signals:
    void listViewDataChanged();

public slots:
    void onLanguageChanged() override;

private:
    void setStatus(const QString &text, const QString &color);
    static void logCalibration(QString text);

    bool m_updaterStarted = false;
    HMI::CMemoryUsage m_memoryUsage;
    CRecoverBackupScreen m_recoverBackupScreen;
    CRecoveryScreen m_recoveryScreen;
    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;
    Firmware::CUpdateTouchSensor m_updateTouchSensor;
    HMI::CalibrateDisplay m_calibrateDisplay;
    HMI::CMessageBoxDialog m_messageBoxDialog;
    QQmlPropertyMap m_controlPropertyData;
    Version::VersionInfo *m_hmiVersion = nullptr;

    QString m_interfaceName = QStringLiteral("eth0");
    QString m_retainDevice = QStringLiteral("/dev/kv-fram0");
    bool m_retainMayBeRegularFile = false;
    QMetaObject::Connection m_stopQuestion;
};
