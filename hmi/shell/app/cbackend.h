#pragma once

#include "hmi/shell/app/doubletapguard.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"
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
class CUserManagement;
class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;
class QTranslator;

namespace HMI {
// The panel size in inch for a screen width in pixels, by the rule the three programs
// share (Frame::displaySizeForWidth).
quint16 displaySizeForScreenWidth(unsigned int width);
} // namespace HMI

// The application backend of the machine HMI: the start-up and shutdown of the
// program, the bridge between the screen backends and the QML main window, and the
// services that QML calls through the context property "backend". It is the screens'
// main window (HMI::IMainWindow) and their session (HMI::ISession) while it lives;
// the home screen answers their home services itself.
class CBackend final : public QObject, public HMI::IMainWindow, public HMI::ISession
{
    Q_OBJECT
    Q_DISABLE_COPY(CBackend)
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

    // HMI::IMainWindow
    void showErrorMessage(const QString &text) override;
    void showMessageBox() override;
    void showPlainMessage(const QString &text) override;
    void showHomeScreen() override;
    void openLogonScreen() override;
    void showAlarmPage() override;
    void showAskAllQuestion(const QString &title, const QString &text, const QString &message) override;
    void showOpenDirectoryChooser() override;
    void showAskSaveProgramScreen() override;
    void showAskDeleteProgramScreen() override;
    void openSaveTestlaufDialog() override;
    void showUsbTelegramMonitoring() override;
    void showTaskStatus(const QString &text) override;
    void hideTaskStatus() override;
    void showBusyIndicator() override;
    void hideBusyIndicator() override;
    CAlarms *alarmsBackend() override;

    // HMI::ISession
    int currentUserGroupLevel() override;
    QString currentLanguageCode() override;
    unsigned int hardwareDisplaySize() override;
    bool applyDisplaySize(unsigned int size) override;
    QString readImageVersion() override;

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
    // Also false, with one trace warning, when the changed bits hold an output of
    // the I/O lists.
    bool bitsWriteAllowed(const char *function, const QString &property, quint32 changedBits);
    // False, with one trace warning, for a value no generic setter may write (the
    // logged-on level).
    bool genericWriteAllowed(const char *function, const QString &property);

    // The main window's functions that the backend calls, each by its name.
    enum class WindowCall;
    static void callWindow(WindowCall call, const QVariantList &arguments = {});
    // Calls the main window's function by name with up to three arguments; nothing
    // without a main window.
    static void callQml(const char *function, const QVariantList &arguments = {});
    // Vorla's steps of the shared language switch.
    Language::Switching::Steps languageSteps();
    void publishContextProperties();
    // Creates the project folder's "Log/" and "Data/" (and the configured protocol and
    // data folders) when they are missing.
    void makeDataFolders();

    QQmlApplicationEngine *m_engine = nullptr;
    // The main window's types, loaded on the engine's loader thread while the last
    // screens are built; the load of the main window takes them from there.
    QQmlComponent *m_mainWindowTypes = nullptr;
    QList<QTranslator *> m_translators;
    // Guarded: becomes null when the engine destroys the window.
    QPointer<QQuickWindow> m_quickWindow;
    CCalibrationAggregate *m_calibrationAggregate = nullptr;
    QQmlPropertyMap m_controlPropertyMap;
    HMI::ScreenInputFilter m_input {[](const char *function) { callQml(function); }};
    DoubleTapGuard m_doubleTap;
    QString m_fileTransferError;
    QScopedPointer<FileTransferInternal> m_fileTransfer;
    // The home screen's user management, for the session's user level.
    QPointer<CUserManagement> m_userManagement;

    static CHomeScreen *m_homeScreen;
    // Guarded: become null when their objects are destroyed.
    static QPointer<CAlarms> m_Alarms;
    static QString m_LanguageCode;
    static QPointer<QObject> m_rootObject;
    static quint16 m_hardwareDisplaySize;
};
