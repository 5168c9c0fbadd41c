#pragma once

#include "hmi/shell/base/iscreenhost.h"
#include "hmi_commonsource/CommonCore/Common/screeninputfilter.h"

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

namespace FileTransfer {
class SshTransferCommunication;
}

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class CAlarms;
class CBackendTestAccess;
class CCalibrationAggregate;
class CHomeScreen;
class QQmlApplicationEngine;
class QQuickWindow;
class QTranslator;

namespace HMI {
// The panel size in inch for a screen width in pixels: up to 1280 is 10, up to
// 1366 is 15, up to 1920 is 21, anything wider is 10.
quint16 displaySizeForScreenWidth(unsigned int width);
} // namespace HMI

// The application backend of the machine HMI: the start-up and shutdown of the
// program, the bridge between the screen backends and the QML main window, and the
// services that QML calls through the context property "backend". It is the screens'
// host (HMI::IScreenHost) while it lives.
class CBackend : public QObject, public HMI::IScreenHost
{
    Q_OBJECT
    Q_PROPERTY(QString fileTransferError READ fileTransferError NOTIFY fileTransferErrorChanged)
    Q_PROPERTY(QString languageChangeTrigger READ languageChangeTrigger NOTIFY languageChangeTriggerChanged)
public:
    struct FileTransferInternal;

    // Hands the file-transfer settings of the settings store to the library: the
    // phrases of the stored passwords, and the channel's known-hosts file, connect
    // time-out and stall limit.
    static void applyFileTransferSettings(FileTransfer::SshTransferCommunication &channel);

    // Runs the whole start-up. The PLC address is used only here.
    explicit CBackend(const char *plcAddress, QObject *parent = nullptr);
    // Runs the shutdown.
    ~CBackend() override;

    // The home screen; null before the start-up creates it and after the shutdown.
    static CHomeScreen *getHomeScreenObject();
    static CAlarms *getAlarmsBackend();
    static QString getCurrentLCID();

    QQmlPropertyMap *controlPropertyData();
    void setQuickWindow(QQuickWindow *window);

    // Calls into the main window by function name. Without a main window they do
    // nothing.
    static void ShowErrorMessageDialog(QString text);
    static void ShowHomescreen();
    static void ShowMessageBoxScreen(QString text);
    static void ShowMessageBoxDialogScreen();
    static void showAskAllDialog(QString title, QString text, QString message);
    static void ShowUsbTelegramMonitoring();
    static void showAskDeleteDialog();
    static void showAskSaveProgram();
    static void showOpenDirectoryDialog();
    static void showSaveTestLaufScreen();
    static void showAlarmScreen();
    static void showLogonScreen();
    static void showTaskStatusScreen(QString text);
    static void hideTaskStatusScreen();
    static void stopBusyIndicator();
    static void startBusyIndicator();
    static void hideVirtualKeyboard();
    static void hideNumericKeyPad();

    // The version of the panel's operating-system image.
    static QString ReadImageVersion();
    // The panel size in inch (10, 15 or 21).
    static quint16 getHardwareDisplaySize();
    static bool isDisplaySizeValid(quint16 size);
    static bool changeDisplaySize(unsigned int size);

    // Copies configuration values into "backendData"; false on failure.
    bool populateConfiguration();
    // Stops the PLC data service and starts or restarts the soft-PLC.
    void reStartPLC();
    // Builds the file-transfer core.
    void initializeNetworkFileSharing();
    void initApplicationFont();

    QString fileTransferError() const;
    void setFileTransferError(QString error);
    QString languageChangeTrigger() const;

    Q_INVOKABLE void setData(QString property, QVariant value);
    Q_INVOKABLE void setBitData(QString property, int bitNumber, bool value);
    Q_INVOKABLE void setBitDataWithMask(QString property, uint mask, bool value);
    Q_INVOKABLE void setBitRangeData(QString property, int bitNumber, int bitRange, int value);
    Q_INVOKABLE void setUnit(bool inchMode);
    Q_INVOKABLE void m_cbUnitSwitching_SelectedIndexChanged(bool value);
    Q_INVOKABLE void m_cbUnitSwitchGrad_SelectedIndexChanged(bool value);
    Q_INVOKABLE void setLastVisibleScreen(QString strlastVisibleScreen);
    Q_INVOKABLE QStringList getFilesInFolder(QString folderPath);
    Q_INVOKABLE QString getMachineDirectoryPath();
    Q_INVOKABLE bool fileExists(QString filePath, QString fileExtension = QString(""));
    Q_INVOKABLE QString getFileName(QString filePath);
    Q_INVOKABLE QString convertDecToHex(QString strInt);
    Q_INVOKABLE double convertHexToDec(QString hexValue);
    Q_INVOKABLE QString convertToNumericKeypadFormat(QString string);

    Q_INVOKABLE void changeLanguage(QString code);
    Q_INVOKABLE QString nativeLanguageName(QString code);
    Q_INVOKABLE QString getcurrentLanguageCode();

    Q_INVOKABLE void setKeyboardVisibleState(bool visible);
    Q_INVOKABLE void setRequestToShowKeyboard(bool requestVisible);
    Q_INVOKABLE void setKeyBoardActive(bool active);
    Q_INVOKABLE void setNumberPadVisibleState(bool visible);
    Q_INVOKABLE void setRequestToShowNumberPad(bool requestVisible);
    Q_INVOKABLE void setNumberPadActive(bool active);
    // Sends one key press to the main window.
    Q_INVOKABLE void simulateKeyEvents(int keyCode, QString displayText = QString(""));

    bool eventFilter(QObject *watched, QEvent *event) override;

    // HMI::IScreenHost
    void showErrorMessage(const QString &text) override;
    void showMessageBox() override;
    ExternalStorage::usbManagement *usbManagement() override;
    void compareParameterFiles() override;
    QString currentLanguageCode() override;
    CL_Home::Util *homeUtilObject() override;
    bool homeScreenInitialized() override;
    void setHomeScreenControlData(const QString &key, const QVariant &value) override;
    int activeGlueAggregat() override;
    MData::MultiData *multiDataBackend() override;
    void setTavrinDueseMaxTemp(unsigned short value) override;
    void viewStandOdVS_Becken() override;
    void checkColorSave() override;
    CSaveTestlaufScreen *saveTestlaufScreen() override;
    void openSaveTestlaufDialog() override;
    BetriebhUtil::BetriebsstundenFile *totalOperatingHoursProtocol() override;
    bool hasHomeScreen() override;
    double convertCToF(double celsius) override;
    HMI::CSetupPopupScreen *setupPopup() override;
    void loadGlueBoxGlueStripLength() override;
    void setHomeScreenFrontendEnableStates() override;
    HMI::CMessageBoxDialog *messageBoxBackend() override;
    QVariant homeScreenControlValue(const QString &key) override;
    void setAlarmHeaderVisible(bool visible) override;
    QString bluetoothDeviceAddress(int index) override;
    void showUsbTelegramMonitoring() override;
    void updateSavedBluetoothDevicesList(const QString &address) override;
    void clearSavedBluetoothDevicesList() override;
    void updateThicknessList(double value) override;
    void updateHeightList(double value) override;
    void updateMeassuredValuesList(double value) override;
    QString readImageVersion() override;
    void showHomeScreen() override;
    bool applyDisplaySize(unsigned int size) override;
    unsigned int hardwareDisplaySize() override { return getHardwareDisplaySize(); }
    HMI_Controls::CMachineParameterController *machineParameterController() override;
    VersionInfoModel *versionInfoModel(bool refresh) override;
    BetriebhUtil::BetriebsstundenLine *operatingHoursReader() override;
    CAskAllDialog *askAllDialog() override;
    void showAskAllQuestion(const QString &title, const QString &text, const QString &message) override;
    QMetaObject::Connection connectOperatingHoursNewData(QObject *context, std::function<void(bool)> handler) override;
    void showAlarmPage() override;
    void showLogonDialog() override;
    int currentUserGroupLevel() override;
    void openLogonScreen() override;
    void showTaskStatus(const QString &text) override;
    void hideTaskStatus() override;
    void showPlainMessage(const QString &text) override;
    void showOpenDirectoryChooser() override;
    CAlarms *alarmsBackend() override;
    void showAskSaveProgramScreen() override;
    void showAskDeleteProgramScreen() override;
    CAskSaveProgramScreen *saveScreenBackend() override;
    bool setupSaveFlag() override;
    void setSetupSaveFlag(bool value) override;
    void showBusyIndicator() override;
    void hideBusyIndicator() override;
    CServoMotorsScreen *servoMotorsBackend() override;
    void setServiceDiagnoseInfo(const QString &text) override;

public slots:
    void checkKeyBoardVisibleState();
    void checkNumberPadVisibleState();
    void onFileTransferFinished(FileTransfer::CommunicationError errorCode);

signals:
    void languageChangeTriggerChanged();
    void fileTransferErrorChanged();

private:
    friend class CBackendTestAccess;

    // False, with a warning line in the trace log, when the bit of the value is
    // one that the logged-on user may not write.
    // False, with one trace warning naming the function, when the write would change a
    // bit of property that the logged-on level may not change.
    bool bitWriteAllowed(const char *function, const QString &property, int bitNumber);
    bool bitsWriteAllowed(const char *function, const QString &property, quint32 changedBits);

    static void callQml(const char *function, const QVariantList &arguments = {});
    void publishContextProperties();
    // Creates the project folder's "Log/" and "Data/" (and the configured protocol and
    // data folders) when they are missing.
    void makeDataFolders();

    QQmlApplicationEngine *m_engine = nullptr;
    QList<QTranslator *> m_translators;
    // Guarded: becomes null when the engine destroys the window.
    QPointer<QQuickWindow> m_quickWindow;
    CCalibrationAggregate *m_calibrationAggregate = nullptr;
    QQmlPropertyMap m_controlPropertyMap;
    HMI::ScreenInputFilter m_input{[](const char *function) { callQml(function); }};
    QString m_fileTransferError;
    QScopedPointer<FileTransferInternal> m_fileTransfer;
    // The glue box asks for the glue strip length while the home screen is being
    // built; the request is carried out once the home screen is there.
    bool m_glueStripLengthPending = false;

    static CHomeScreen *m_homeScreen;
    // Guarded: become null when their objects are destroyed.
    static QPointer<CAlarms> m_Alarms;
    static QString m_LanguageCode;
    static QPointer<QObject> m_rootObject;
    static quint16 m_hardwareDisplaySize;
};
