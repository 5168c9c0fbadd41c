#pragma once

#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/translationobject.h"
#include "hmi_commonsource/Backend/ihomescreen.h"
#include "updater/Backend/Installation/iinstallusb.h"
#include "updater/Backend/MachineType/machinetypes.h"
#include "updater/Backend/Misc/parconverter.h"

#include <QDir>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace ExternalStorage {
class IUsbManagement;
}
namespace Version {
class VersionInfo;
class DependencyFileReader;
} // namespace Version

// The backend of the updater's pages: service log-in, machine class and type,
// display size, the status report of every workflow, the PLC stop, the restart,
// the removal of old data and the parameter check.
class CHomeScreen : public IHomeScreen
{
    Q_OBJECT
    Q_DISABLE_COPY(CHomeScreen)
    Q_PROPERTY(MachineType::MachineTypes *machineTypes READ machineTypes NOTIFY machineTypesChanged)

public:
    // How the stick manager is made (the default is the program's stick manager
    // with the home screen as parent).
    using UsbManagementFactory = std::function<ExternalStorage::IUsbManagement *(QObject *parent)>;
    // Detects the package form on the stick and makes the matching installer (null
    // for the form "nothing usable").
    struct InstallerChoice
    {
        int form = Installation::IInstallUSB::NoImplementation;
        Installation::IInstallUSB *installer = nullptr;
    };
    using InstallerFactory =
        std::function<InstallerChoice(ExternalStorage::IUsbManagement *usbManagement, QObject *parent)>;

    static void setUsbManagementFactory(UsbManagementFactory factory);
    static void setInstallerFactory(InstallerFactory factory);

    explicit CHomeScreen(QObject *parent = nullptr);
    ~CHomeScreen() override;

    static QString m_strPelmar_Version;
    static QString strMessage;

    // Getters for the other screens and the workflows.
    HMI::CMessageBoxDialog *getMessageBoxDialogBackend() override { return &m_messageBoxDialog; }
    ExternalStorage::IUsbManagement *getUsbManagementBackend() override { return m_usbManagement; }
    HMI::CMemoryUsage *getMemoryUsageBackend() override { return &m_memoryUsage; }
    ParConverter *getParConverter() { return &m_parConverter; }
    QQmlPropertyMap *controlPropertyData() override { return &m_controlPropertyData; }
    Version::VersionInfo *getHMIVersion() const { return m_pHMIVersion; }
    Version::VersionInfo *getImageVersion() const { return m_pImageVersion; }
    MachineType::MachineTypes *machineTypes() { return &m_machineTypes; }
    Installation::IInstallUSB *installer() const { return m_pInstallUSB; }
    QString currentUser() const { return m_strUser; }
    bool silentMode() const { return m_bSilentMode; }
    int installedMachineFolder() const { return m_iInstalledMachineFolder; }
    quint32 displaySize() const { return m_iDisplaySize; }
    MachineType::MachineTypeNumber installedMachineType() const { return m_iInstalledMachineType; }

    // Log-in, tabs, machine type and display size.
    Q_INVOKABLE bool requestLogin(QString user, QString pass);
    Q_INVOKABLE bool checkFunctionCode(QString function, QString code);
    Q_INVOKABLE void m_tab_SelectedIndexChanged();
    Q_INVOKABLE void setiMaschinentypNrVorwahl(MachineType::MachineTypeNumber machineType);
    Q_INVOKABLE void setDisplaySize(int index);
    Q_INVOKABLE QStringList getDisplaySizeList() const { return m_displaySizeList; }
    Q_INVOKABLE QVariantList getInfoList() const { return m_infoList; }
    Q_INVOKABLE QVariantList getFehlerList() const { return m_fehlerList; }
    Q_INVOKABLE void resetInformationListView();
    Q_INVOKABLE void shownumpadCalculation();
    Q_INVOKABLE void bsetLockControls(bool value);
    // The guard of the assembly tab's tools (the file browser): true for a user to
    // whom the tab selection shows that tab; otherwise reports "Error: AccessDenied"
    // in the error list and gives false.
    bool assemblyAccessGranted();

    // Machine initialisation.
    Q_INVOKABLE void initMachine(int machineClass);

    // Installation, update and factory data.
    void connectToSignalsOfInstallUSB();
    void disconnectFromSignalsOfInstallUSB();
    Q_INVOKABLE void m_ibInstallationNeu_Click();
    Q_INVOKABLE void updateClicked();
    Q_INVOKABLE bool performUpdate();
    Q_INVOKABLE void startUpdateSilently();
    Q_INVOKABLE void m_ibProgFactory_Click();
    Q_INVOKABLE void m_ibFactoryR1_Click();
    Q_INVOKABLE void m_ibFactoryR3_Click();

    // Update process log.
    void createUpdateLogFile();
    void logUpdateProcess(const QString &filePath, bool success, const QString &errorMessage);
    void copyUpdateLogFile();
    QString updateLogFile() const { return m_strUpdateLogFile; }

    // Backup of the old installation, network address, stick mounting.
    Q_INVOKABLE void m_ibBackupOld_Click();
    Q_INVOKABLE void getIPAdresse();
    bool MountUSB();
    bool UnmountUSB();

    // PLC stop, restart and exit.
    bool StopPLCProcess();
    Q_INVOKABLE void m_ibPLCStop_Click();
    Q_INVOKABLE void rebootMachineSequence();
    Q_INVOKABLE void restartTheMachineWithTimer(int timeDelayIn_ms);
    Q_INVOKABLE void closeApplikation();

    // Removal of old data.
    Q_INVOKABLE void deleteOldAppl_Click();
    Q_INVOKABLE void m_ibDeleteConfig_Click();
    Q_INVOKABLE void m_ibDeleteAlarm_Click();
    bool DeleteOldApplikation();
    bool DeleteDirectoriesAndFiles(QString path);
    bool removeRecursivelyDirection(QDir &dir);
    bool DeleteOldConfig();
    bool DeleteFile(QString path);
    bool BetriebsstundenLoeschen();

    // Parameter check.
    Q_INVOKABLE void m_ibCheckParam_Click();
    bool checkParameterFiles(QString machineFolder, QString factoryFolder);

    void showStatusError(TranslationObject message, bool bLogToFile, bool bShowInList, bool bShowInAlarmLine);
    void updateControlText();
    void setHMIVersion(QString version);
    void setImageVersion();
    bool checkOldImageVersionStartup();
    void updateCurrentDisplaySize();
    MachineType::MachineTypeNumber GetInstalledMachineTyp();
    bool toolConverterFlagIsNotSet();

    // Kept for completeness; no page calls them.
    void onLoginUserChanged();
    QString getRequiredImageVersion();
    QQmlPropertyMap *data() { return &m_data; }

    // Waits of the PLC stop, in milliseconds.
    int m_iStopScriptTimeoutMs = 10000;
    int m_iPlcWaitMs = 2000;
    int m_iPlcKillWaitMs = 4000;
    int m_iAfterEraseWaitMs = 500;
    // Whether the retain memory may be a regular file (desks and tests only).
    bool m_bRetainMayBeRegularFile = false;

public slots:
    void onLanguageChanged() override;
    void onAccepted_RebootMachine(int answer);
    void onAccepted_DeleteOldAppl(int answer);
    void onInstallationNeu_accepted(int e);
    void onProgFactory_ResultOK(int e);
    void onProgFactory_R1_ResultOK(int e);
    void onProgFactory_R3_ResultOK(int e);

private slots:
    void onLoggingRequested(TranslationObject message, bool bLogToFile, bool bShowInList, bool bShowInAlarmLine);
    void onlogUpdateProcessRequested(const QString &filePath, bool success, const QString &errorMessage = QString());

signals:
    void listViewDataChanged();
    void startBusyindicator();
    void stopBusyindicator();
    void machineTypesChanged();
    void machineInitialize(bool success, bool silentMode = false);

private:
    // True when somebody is logged in (the silent-update name "xx" only in silent
    // mode) and, when a key is given, the key is true. Otherwise reports
    // "Error: AccessDenied" in the error list and gives false.
    bool accessGranted(const char *enabledKey = nullptr);
    // The assembly tab is shown to exactly "service", "m" and "kl".
    bool isAssemblyUser() const;
    void reportAccessDenied();
    bool isLoggedIn() const;
    void report(const QString &source, const QString &translated, bool log, bool info, bool error);
    void recomputeInstallationEnabled();
    void deleteInstaller();
    void waitProcessingEvents(int ms);
    void readSilentUpdateRequest();
    void startRestartTimer(int timeDelayIn_ms);
    // Restarts the panel at once. Reached only through the guarded restart calls, never
    // from QML.
    void restartTheMachine();
    // Shows an OK/Cancel question through the message box's one pending question: the
    // answer given to this very box reaches slot once; a box shown before it is answered
    // gives slot -1. pending names the question until its answer is taken.
    void askQuestion(const QString &text, quint64 &pending, void (CHomeScreen::*slot)(int));
    // True when slot is being called with the answer to the question pending, the answer
    // is OK and the guard lets it act; clears the question whatever the answer. False for
    // any other call of the slot.
    bool takeAnswer(quint64 &pending, int answer, const char *enabledKey = nullptr);
    // Copies and reads the installer's dependency file, with the reports of a failure.
    bool readDependencyFile(Version::DependencyFileReader &reader);
    void reportIncompatibleMachineType(const QString &lastValidVersion);
    void writeChosenDisplaySize();
    void restoreFactoryData(MachineType::MachineTypeNumber machineType,
                            Installation::IInstallUSB::RestorationType restorationType);
    // Whether the update may run now: logged in with the update button open, or the
    // silent update.
    bool updateAccessGranted();
    // Whether the chosen type can be installed (a type of the chosen class's install
    // list); reports the refusal otherwise.
    bool installChoiceValid();

    Version::VersionInfo *m_pImageVersion = nullptr;
    Version::VersionInfo *m_pHMIVersion = nullptr;
    HMI::CMessageBoxDialog m_messageBoxDialog;
    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;
    HMI::CMemoryUsage m_memoryUsage;
    Installation::IInstallUSB *m_pInstallUSB = nullptr;
    MachineType::MachineTypeNumber m_iInstalledMachineType = MachineType::MachineTypeNumber::Unknown_Type;
    QQmlPropertyMap m_controlPropertyData;
    QString m_strUpdateLogFile;
    QString m_strUser;
    MachineType::MachineTypes m_machineTypes {MachineType::Undefined, true};
    QStringList m_displaySizeList;
    QVariantList m_fehlerList;
    QVariantList m_infoList;
    quint32 m_iDisplaySize = 0;
    bool m_bSilentMode = false;
    int m_iInstalledMachineFolder = 0;
    ParConverter m_parConverter;

    QQmlPropertyMap m_data;
    // Machine-software versions and the image versions they need; never filled.
    QList<QPair<QString, QString>> m_requiredImageVersions;
    // The pending questions (0: none), so that an answer slot acts only on the answer
    // to its own question.
    quint64 m_questionSerial = 0;
    quint64 m_answeringQuestion = 0;
    quint64 m_rebootQuestion = 0;
    quint64 m_deleteOldApplQuestion = 0;
    quint64 m_installationQuestion = 0;
    quint64 m_progFactoryQuestion = 0;
    quint64 m_factoryR1Question = 0;
    quint64 m_factoryR3Question = 0;
    // The two connections to the installer while a workflow runs.
    QMetaObject::Connection m_installerStatusConnection;
    QMetaObject::Connection m_installerLogConnection;
    // Set while the silent update runs performUpdate.
    bool m_bSilentUpdateRunning = false;
};
