#pragma once

#include "hmi_commonsource/CommonCore/Common/screeninputfilter.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IHomeScreen;
class QEvent;
class QQmlApplicationEngine;

class QTranslator;

namespace Language {
class LanguageManager;
}
namespace Logging {
class CMessageHandler;
}

// The application backend shared by the updater programs: QML engine, debug log,
// language, fonts, QML types, home screen, first context properties, the event filter
// for the on-screen keyboard and number pad, and the pages of the main window
// opened by name.
class CBackendBase : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CBackendBase)
    Q_PROPERTY(QString languageChangeTrigger READ languageChangeTrigger NOTIFY languageChangeTriggerChanged)

public:
    // What differs between the programs.
    struct ProgramParts
    {
        std::function<IHomeScreen *(CBackendBase *backend)> createHomeScreen;
        std::function<void()> registerTypes;
    };

    CBackendBase(const char *plcAddress, ProgramParts parts, QObject *parent = nullptr);
    ~CBackendBase() override;

    static IHomeScreen *getHomeScreenObject();
    QQmlPropertyMap *controlPropertyData();
    void setQuickWindow(QQuickWindow *window);
    QQuickWindow *quickWindow() const { return m_quickWindow; }
    Language::LanguageManager *getLanguageObject();
    QQmlApplicationEngine *engine() const { return m_Engine; }

    static QString getCurrentLCID();
    QString getcurrentLanguageCode() const;
    QString languageChangeTrigger() const { return QString(); }

    // The operating system's product version. Tests may set another text while the
    // panel paths are redirected.
    static QString ReadImageVersion();
    static void setImageVersionForTest(const QString &version);

    // Set by the program before the backend is made when the home folder was left
    // half restored (Platform::RestoreSwap::checkAtStart): the start then removes
    // nothing from it, and the recovery tool offers its recover-backup page.
    static void setHomeHalfRestored(bool halfRestored);
    static bool homeHalfRestored();

    // Hands the file cipher its key material from the updater settings.
    static void loadCipherKeys();

    void loadMainQml();
    void registerTypes();
    void initApplicationFont();
    static void deleteKvUpdate();
    void loadLibraries();

    static unsigned short getHardwareDisplaySize();
    // 10, 15 or 21 inches for a screen width in pixels.
    static unsigned short displaySizeForWidth(int width);
    static void setHardwareDisplaySize(unsigned short size);
    static bool isDisplaySizeValid(unsigned short size);
    virtual bool changeDisplaySize(unsigned int size);

    bool isAnonymousOPCUAConnection() const;

    Q_INVOKABLE void simulateKeyEvents(int keyCode, QString displayText = QString());
    Q_INVOKABLE QString nativeLanguageName(const QString &languageCode);
    // Codes other than letters with at most one "_" between two groups are refused.
    Q_INVOKABLE void changeLanguage(const QString &languageCode);
    Q_INVOKABLE void setUnit(bool inchMode);
    Q_INVOKABLE QStringList getFilesInFolder(QString folderPath);
    Q_INVOKABLE void setLastVisibleScreen(QString strlastVisibleScreen);
    Q_INVOKABLE QString convertToNumericKeypadFormat(QString string);
    Q_INVOKABLE void setKeyboardVisibleState(bool visible);
    Q_INVOKABLE void setRequestToShowKeyboard(bool requestVisible);
    Q_INVOKABLE void setKeyBoardActive(bool active);
    Q_INVOKABLE void setNumberPadVisibleState(bool visible);
    Q_INVOKABLE void setRequestToShowNumberPad(bool requestVisible);
    Q_INVOKABLE void setNumberPadActive(bool active);
    Q_INVOKABLE bool fileExists(QString filePath, QString fileExtension = QString());
    Q_INVOKABLE QString getFileName(QString filePath);
    Q_INVOKABLE QString convertDecToHex(QString strInt);
    Q_INVOKABLE double convertHexToDec(QString hexValue);
    Q_INVOKABLE void showErrorMessageDialog(QString errorDescription);
    Q_INVOKABLE void homeScreenRequested();

    // Pages of the main window; nothing happens before it is loaded.
    void ShowHomescreen();
    void ShowMessageBoxScreen(QString message);
    void ShowMessageBoxDialogScreen();
    void showOpenDirectoryDialog();
    void showSaveTestLaufScreen();
    void showAlarmScreen();
    void showLogOnScreen();
    void showTaskStatusScreen(QString message, bool showProgressBar);
    void hideTaskStatusScreen();
    // The main window's busy indicator; nothing happens before it is loaded.
    static void startBusyIndicator();
    static void stopBusyIndicator();
    void showLastScreen();

    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void initApplicationEngineBackendObjects() = 0;
    virtual void initApplicationEngineBackendData() = 0;
    virtual bool populateConfiguration() = 0;

    static QString m_LanguageCode;
    static IHomeScreen *m_homeScreen;
    static QObject *m_rootObject;
    static unsigned short m_hardwareDisplaySize;

signals:
    void languageChangeTriggerChanged();
    void isWindowsChanged();
    void displaySizeChanged(uint displaySize);

public slots:
    void checkKeyBoardVisibleState();
    void checkNumberPadVisibleState();

private slots:
    void onReInitPLCFinished(bool result);

protected:
    static void callRootFunction(const char *function, const QVariantList &arguments = {});

    QString m_plcAddress;
    QQmlApplicationEngine *m_Engine = nullptr;
    Language::LanguageManager *m_languageObject = nullptr;
    std::unique_ptr<Logging::CMessageHandler> m_messageHandler;
    QList<QTranslator *> m_translators;
    QPointer<QQuickWindow> m_quickWindow;
    std::unique_ptr<QQmlPropertyMap> m_controlData;
    HMI::ScreenInputFilter m_input {[](const char *function) { callRootFunction(function); }};
    ProgramParts m_parts;
};
