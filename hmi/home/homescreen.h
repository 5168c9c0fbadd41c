#pragma once

#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/multidata.h"
#include "hmi/MData/wartungutil.h"
#include "hmi/Screens/maintainencescreen.h"
#include "hmi/Screens/protocolscreen.h"
#include "hmi/alarms/alarms.h"
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/diagnosis/plcvariableeditor.h"
#include "hmi/diagnosis/signalchartscreen.h"
#include "hmi/diagnosis/usbtelegrammonitoring.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/iomonitor/internalsimulationdrawer.h"
#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi/machineconfig/optionsscreen.h"
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/programs/machineparametercontroller.h"
#include "hmi/programs/programscreens.h"
#include "hmi/setup/setupchainfeederscreen.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/cmemoryusage.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/controldatamap.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/servicenetworksoptionsscreen.h"
#include "hmi/users/usermanagement.h"
#include "hmi/users/userscreens.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QQmlPropertyMap>
#include <QSet>
#include <QStringList>
#include <QVector>

class SelectedProgramIndices;
class ProgramData;

namespace Version {
class VersionInfo;
}

// The backend of the home page and the owner of the screen backends. The members
// below are built in declaration order and destroyed in reverse. It answers the
// screens' home services itself; the main window and the session are handed on to
// the screens that use them.
class CHomeScreen : public QObject, public HMI::IHomeServices
{
    Q_OBJECT
    Q_DISABLE_COPY(CHomeScreen)
    friend class CHomeScreenTestAccess;

public:
    CHomeScreen(HMI::IMainWindow &window, HMI::ISession &session, QObject *parent = nullptr);
    ~CHomeScreen() override;

    // Second start-up stage, after the language is set.
    void initialize();
    // Shutdown stage, before the home screen is deleted.
    void finalize();

    ControlDataMap *controlPropertyData() { return &m_controlPropertyMap; }
    QQmlPropertyMap *data() { return &m_data; }

    Version::VersionInfo *getHMIVersion() const { return m_hmiVersion; }
    Version::VersionInfo *getPLCVersion() const { return m_plcVersion; }
    Version::VersionInfo *getImageVersion() const { return m_imageVersion; }
    void setHMIVersion();
    void setPLCVersion();
    void setImageVersion();
    // Builds the version table once per run.
    Q_INVOKABLE void makeInfoScreenData();

    MData::MultiData *getMultiDataBackend() { return &m_multiData; }
    HMI::ProgramInfo *getProgramInfo() { return &m_programInfo; }
    BetriebhUtil::BetriebsstundenLine *getBetriebsstundenLineBackend() { return &m_betriebsstundenLine; }
    CAskAllDialog *getAskAllDialog() { return &m_askAllDialog; }
    CAskSaveProgramScreen *getSaveScreenBackend() { return &m_saveScreen; }
    CBluetoothOptionsScreen *getBluetoothOptionsBackend() { return &m_bluetoothOptions; }
    CL_Home::Util *getHomeUtilObject() { return &m_homeUtil; }
    CMachineConfigScreen *getMachineConfigBackend() { return &m_machineConfig; }
    CMaintainenceScreen *getMaintainenceBackend() { return &m_maintainence; }
    HMI::CMemoryUsage *getMemoryUsageBackend() { return &m_memoryUsage; }
    HMI::CMessageBoxDialog *getMessageBoxDialogBackend() { return &m_messageBox; }
    Logging::CUsbTelegramMonitoring *getUsbTelegramMonitoringBackend() { return &m_usbTelegramMonitoring; }
    CMultiUserPermissions *getMultiUserPermissionsBackend() { return &m_multiUserPermissions; }
    COpenDirectoryScreen *getOpenDirectoryBackend() { return &m_openDirectory; }
    COptionsScreen *getOptionsBackend() { return &m_options; }
    CProtocolScreen *getProtocolBackend() { return &m_protocol; }
    CSaveTestlaufScreen *getSaveTestlaufScreenBackend() { return &m_saveTestlauf; }
    CServiceMaintainenceScreen *getServiceMaintainenceBackend() { return &m_serviceMaintainence; }
    CServiceNetworksOptionsScreen *getServiceNetworkOptionsBackend() { return &m_serviceNetworkOptions; }
    CServiceParameterScreen *getServiceParameterBackend() { return &m_serviceParameter; }
    CServoMotorsScreen *getServoMotorsBackend() { return &m_servoMotors; }
    HMI::CSetupPopupScreen *getSetupBackend() { return &m_setup; }
    CUserManagement *getUserManagement() { return &m_userManagement; }
    ExternalStorage::usbManagement *getUsbManagementBackend() { return &m_usbManagement; }
    HMI_Dialogs_IO::CFileOpen *getFileOpenScreenBackend() { return &m_fileOpen; }
    Simulation::InternalSimulationDrawer *getInternalSimulationDrawerBackend() { return &m_internalSimulationDrawer; }
    HMI_Controls::CMachineParameterController *getMachineParameterController() { return &m_machineParameterController; }
    CHelpViewer *getHelpViewer() { return &m_helpViewer; }
    CPlcVariableEditor *getPlcVariableEditor() { return &m_plcVariableEditor; }
    Diagnosis::CSignalChartScreen *getSignalChartScreenBackend() { return &m_signalChart; }
    // The version table; null before makeInfoScreenData(). With true and a table
    // present it first asks the PLC for fresh component versions.
    Q_INVOKABLE VersionInfoModel *getVersionInfoModel(bool refresh = false);
    InputOutputReader *getInputOutputReader() { return &m_inputOutputReader; }
    SetupChainFeederScreen *getSetupChainFeederScreen() { return &m_setupChainFeeder; }

    // HMI::IHomeServices; each asked for only once the construction has returned.
    // How often a screen asked for one before (for tests; debug builds stop there).
    int servicesAskedWhileBuilding() const { return m_servicesAskedWhileBuilding; }
    ExternalStorage::usbManagement &usbManagement() override;
    HMI::CMessageBoxDialog &messageBoxBackend() override;
    CAskAllDialog &askAllDialog() override;
    MData::MultiData &multiDataBackend() override;
    VersionInfoModel *versionInfoModel(bool refresh) override;
    BetriebhUtil::BetriebsstundenLine &operatingHoursReader() override;
    QMetaObject::Connection connectOperatingHoursNewData(QObject *context, std::function<void(bool)> handler) override;
    BetriebhUtil::BetriebsstundenFile *totalOperatingHoursProtocol() override;
    CServoMotorsScreen &servoMotorsBackend() override;
    CSaveTestlaufScreen &saveTestlaufScreen() override;
    HMI_Controls::CMachineParameterController &machineParameterController() override;
    CL_Home::Util &homeUtilObject() override;
    CAskSaveProgramScreen &saveScreenBackend() override;
    void setSetupSaveFlag(bool value) override;
    int activeGlueAggregat() override;
    bool hasHomeScreen() override;
    HMI::CSetupPopupScreen &setupPopup() override;
    bool homeScreenInitialized() override;
    QVariant homeScreenControlValue(const QString &key) override;
    void setHomeScreenControlData(const QString &key, const QVariant &value) override;
    void compareParameterFiles() override;
    QString bluetoothDeviceAddress(int index) override;

    // Fills the image lists of the station keys and result views from the machine's
    // equipment; the home screen's construction calls it once.
    void LoadImages();
    // The image names of a control in index order; empty for an unknown control.
    Q_INVOKABLE QStringList getImageList(QString control);

    // Switches the pages to the panel size in inch (10, 15 or 21).
    void changeDisplaySize(unsigned int size);
    void reinitEichung();
    void onLanguageChanged();
    // Makes the texts that the screens made themselves (status lines, the version
    // table's names, the message box's keys) again in the language now installed; at
    // every change of the installed translators.
    void retranslateTexts();
    void onMMInchUnitChanged();
    void onTemperatureUnitChanged();
    Q_INVOKABLE void showDailyMaintainence();
    // Re-evaluates the enabled states of the home page's controls for the current
    // operator level; called after every log-on and log-off.
    void setHomeScreenFrontendEnableStates() override;
    // How often the enabled states were re-evaluated (for tests).
    int frontendEnableStatesCount() const { return m_frontendEnableStatesCount; }
    // Shows or hides the alarm header of the home page ("alarme.Visible").
    Q_INVOKABLE void setAlarmHeaderVisible(bool visible) override;

    // Last-value lists: newest first, each kept in a file of the data folder.
    // Reads the list files; called by the constructor.
    void readAllLastLists();
    Q_INVOKABLE QStringList getThicknessDataList() const { return m_thicknessList; }
    Q_INVOKABLE QStringList getHeightDataList() const { return m_heightList; }
    Q_INVOKABLE QStringList getMeassuredValuesList() const { return m_measuredValuesList; }
    Q_INVOKABLE QStringList getSavedBluetoothDevicesList() const { return m_savedBluetoothDevicesList; }
    // The value in millimetres x100 (thickness, measured values) or x10 (height).
    Q_INVOKABLE void updateThicknessList(double value) override;
    Q_INVOKABLE void updateHeightList(double value) override;
    Q_INVOKABLE void updateMeassuredValuesList(double value) override;
    // Saved Bluetooth devices, each "address;name", at most 5.
    QStringList getBluetoothAddressList() const;
    QString getBluetoothDeviceAddress(int index) const;
    Q_INVOKABLE void updateBluetoothList(QString address, QString name, bool updateOrder = true);
    Q_INVOKABLE void updateSavedBluetoothDevicesList(const QString &address) override;
    Q_INVOKABLE void clearSavedBluetoothDevicesList() override;

    // Hooks of the station setup popup (homescreen_setup.cpp).
    // The upper limit of the hot-air nozzle temperature input: the value, capped by
    // machine parameter module 1 position 75.
    void setTavrinDueseMaxTemp(unsigned short max) override;

    // ---- PLC status word ---------------------------------------------------------------
    // Serves the request bits of the PLC's status word in their fixed order and clears
    // the served ones afterwards (from a zero-delay timer, also when none was served).
    Q_INVOKABLE void statusVonPLC_Change(const unsigned int &status);
    // Reads the word, clears the bits of the mask and writes the whole word back, also
    // when the mask is 0.
    Q_INVOKABLE void resetStatusVonPLC(const unsigned int &mask);
    // Clears the hot-air pneumatics warning (bit 2) in the status word.
    Q_INVOKABLE void m_sisPLC_Status_DeleteTavrinMeldung();
    // The status messages waiting behind the one shown (for tests).
    int pendingStatusMessageCount() const { return m_statusMessages.size(); }

    // ---- operator level, manuals, key lock --------------------------------------------
    // The manual for the current level and language: the control manual (true) or the
    // troubleshooting manual; from level 400 up always the technician's control manual.
    Q_INVOKABLE QString getAlarmsHelpFilePath(bool content);
    // The password of the protected manuals from level 400 up, otherwise empty. Never
    // logged or published.
    Q_INVOKABLE QString getPdfFilePassword();
    // Toggles the program options panel; with the setup window open it only hides it.
    Q_INVOKABLE void showoptionenProgram();
    // Hides the program options panel.
    Q_INVOKABLE void setOptionenProgrammVisible();
    // Sets, clears and reads the key lock flag of the machine parameters.
    Q_INVOKABLE void setTastensperre();
    Q_INVOKABLE void resetTastensperre();
    Q_INVOKABLE bool getTastensperreStatus();
    bool getSetupWindowOpen() const { return m_setupWindowOpen; }
    void setSetupWindowOpen(bool open);

    // ---- hooks ------------------------------------------------------------------------
    // Shows the daily maintenance prompt when due, then today as "dd.MM.yyyy".
    Q_INVOKABLE QString getdate();
    // The time as "hh:mm".
    Q_INVOKABLE QString getdateTime();
    // The home page has loaded: tells the PLC that the HMI is ready.
    Q_INVOKABLE void onHomeLoaded();
    Q_INVOKABLE double convertCToF(double value) override;
    Q_INVOKABLE double convertFToC(double value);
    // The diagnosis line of the alarm page.
    Q_INVOKABLE void setServiceDiagnoseInfo(const QString &text) override;
    Q_INVOKABLE bool get_uiMask_Update_Vermessung_Material();
    // Mounts or unmounts the stick inserted last; false when there is none.
    Q_INVOKABLE bool MountUSB();
    Q_INVOKABLE bool UnmountUSB();

    // ---- machine panel --------------------------------------------------------------
    // The initial control state of the home page and its simulation keys.
    void initHomeControlData();
    void initSimulationKeys();
    // Shows the glue pot or the premelter elements.
    Q_INVOKABLE void ViewStandOdVS_Becken() override;
    // Input lock of the home page.
    Q_INVOKABLE void m_sisEingabeSperren_Change(bool lock);
    // The setup soft key: enters or leaves setup mode.
    Q_INVOKABLE void softKeySetupOnClick();
    // Lighting key: does nothing.
    Q_INVOKABLE void Testprogramm() { }
    // Aggregate keys: mouse-down caches the status words, mouse-up applies them.
    Q_INVOKABLE void aggregat_MouseDown();
    Q_INVOKABLE void aggregat_MouseUp();
    Q_INVOKABLE void m_pb040_FA_Click();
    Q_INVOKABLE void m_pb015_KZ_Kantenzufuhrung_Click();
    Q_INVOKABLE void m_pb022_AP_Anpress_Click();
    Q_INVOKABLE void m_pb031_KA_Kappen_Click();
    Q_INVOKABLE void m_pb043_KF_KombiFras_Oben_Click();
    Q_INVOKABLE void m_pb043_KF_KombiFras_Unten_Click();
    Q_INVOKABLE void m_pb050_RZ_RadZiehklinge_Click();
    Q_INVOKABLE void m_pb044_ER_Eckenrunden_Click();
    Q_INVOKABLE void m_pb044_ER_Eckenrunden2M_Unten_Click();
    Q_INVOKABLE void m_pb051_FZ_FlZiehklinge_Click();
    Q_INVOKABLE void m_pb045_NU_Nuten_Click();
    Q_INVOKABLE void m_pb053_PO_Polier_Click();
    Q_INVOKABLE void m_pb053_PO_Reinigungsmittel_Click();
    Q_INVOKABLE void m_pb053_PO_Trennmittel_Click();
    Q_INVOKABLE void m_pb053_PO_Antistatik_Click();
    Q_INVOKABLE void m_pb053_PO_GleitAntistatik_Click();
    Q_INVOKABLE void glueBox_FrontEdgeCover_Click();
    Q_INVOKABLE void m_pb19_Gluebox_Agg_ein_Click();
    Q_INVOKABLE void m_pb020_LW_Tavrin_Heizung_Click();
    // The keys below do nothing in setup mode.
    Q_INVOKABLE void m_pb055_WS_Retour_Click();
    Q_INVOKABLE void m_pb015_InfrarotLampe_Click();
    Q_INVOKABLE void m_pb000_MA_Beleucht_Click();
    Q_INVOKABLE void myVarOut013_KF_V1_V2_Click();
    Q_INVOKABLE void m_pb031_KA_KappenSchwenk_Click();
    Q_INVOKABLE void m_pb040_FA_Lineal_Click();
    Q_INVOKABLE void m_pb030_SS_Schlagschere_Click();
    // Input fields.
    Q_INVOKABLE void myVarIn012_DB_Hohe_VerifyEditValue();
    Q_INVOKABLE void myVarIn040_FA_Kantenstarke_VerifyEditValue();
    Q_INVOKABLE void myVarIn040_FA_LinealSoll_VerifyEditValue();
    Q_INVOKABLE void myVarIn045_NU_NutenSoll_VerifyEditValue(double value);
    Q_INVOKABLE void myVarOut045_NU_NutenHorizSoll_Click();
    // Glue pot, premelter and hot-air unit.
    Q_INVOKABLE void m_pb020_LW_Heizung_Click();
    Q_INVOKABLE void m_sisTempEingabeSperren_Change(int state);
    // Stores the PLC's glue temperature target in module 1 and requests a re-initialisation.
    Q_INVOKABLE void myVarIn020_LW_Temp_MouseUp();
    Q_INVOKABLE void myVarIn020_LW_ZL_TempD_MouseUp();
    Q_INVOKABLE void myVarIn020_LW_ZL_TempLH_MouseUp();
    Q_INVOKABLE void m_Tavrin_Abkuehlen_Vorwahl();
    Q_INVOKABLE void tavrin_CartridgeDiagnostic_ActiveStateChange(bool active);
    // Opens the setup popup page of the station whose key has this object name
    // (station 0 for unknown names); only in setup mode.
    Q_INVOKABLE void setupClick(const QString &name);
    // Toggles the number pad's extra column ("numpadcolumn1.Visible").
    Q_INVOKABLE void shownumpadCalculation();
    // Glue strip lengths of the glue box (x10000), followed by the two fixed entries.
    Q_INVOKABLE QStringList getGlueBoxGlueStripLength() const { return m_glueStripLengthList; }
    Q_INVOKABLE QStringList getLastAlarmList() const { return m_lastAlarmList; }
    Q_INVOKABLE void updateGlueBoxGlueStripLengthList(double value);
    void initGlueBoxGlueStripLengthList();
    // The alarm texts the page header has shown, each once.
    Q_INVOKABLE void appendLastAlarm(QString text);
    Q_INVOKABLE void clearLastAlarm();
    // The last glue strip length of the glue box ("LeimstreifenlaengeGlueBox.csv").
    Q_INVOKABLE void saveLeimstreifenlaenge_GlueBox(int length);
    Q_INVOKABLE void m_LeimstreifenlaengeSoll_Changed(unsigned int length);
    int loadLastLeimstreifenlaenge_GlueBox();
    Q_INVOKABLE void myVarIn021_GlueBox_GlueStrip_Length_onVisibleChanged(bool visible);

    // ---- program lists ------------------------------------------------------------
    // The entries of the current list in display order; the home screen keeps them.
    Q_INVOKABLE QList<QObject *> getProgramList();
    Q_INVOKABLE void m_listPrograms_SelectedIndexChanged(int index);
    // The program-type button: posX above 154 steps forward, else backward.
    Q_INVOKABLE void m_pb_Programme_MouseDown(int posX, int posY);
    // Re-applies the stepped program type after a save dialog.
    Q_INVOKABLE void m_Programme_MouseDown();
    // Exchanges the program at the row with its neighbour ("up" or "down") and
    // saves; false when the save dialog was opened instead or the operator may not.
    Q_INVOKABLE bool moveProgramList(QString direction, int index);
    Q_INVOKABLE void reloadCurrentProgramList();
    // Takes the edited designations into the current entry and saves the list.
    Q_INVOKABLE void setProgramBezListe();
    // Lights the save icon while the program or the list has unsaved changes.
    Q_INVOKABLE void CheckColorSave() override;
    // The hot-air unit key: only the strip edge lists outside the setup window lock it.
    Q_INVOKABLE void enableTavrin();

    // ---- save and delete flows ------------------------------------------------------
    Q_INVOKABLE void showProgramSaveDialog();
    Q_INVOKABLE void showDeleteProgramDialog();
    Q_INVOKABLE void onDeleteConfirmed();

    // ---- transfer to and from the PLC -----------------------------------------------
    // Sends the program: aggregate words, edge thickness, designations, the setup
    // flag and the program block; null does nothing.
    static void LoadProgramToPLC(Program::Programm_kDrive *program);
    // Fills the record from the machine's current values; its number and option
    // values 4 and 5 stay. Returns the record (null for null).
    static Program::Programm_kDrive *SaveProgramFromPLC(Program::Programm_kDrive *program);
    // The send buffer of the program block; elements a load leaves out keep the
    // value of the last load that wrote them.
    static constexpr int ProgramBlockSize = 51;
    static qint32 arrdiDataVisu[ProgramBlockSize];
    // Set while the setup popup uses the save dialog for its glue programs.
    static bool m_bSetupSaveFlag;

    // The program list of a type (0 to 3): file, selection and the remembered program.
    void LoadProgramList(Program::ProgrammTyp type);
    // Writes the list of the type; false (after the access message) when the file
    // could not be written, the unsaved flags then stay.
    bool SaveProgramList(Program::ProgrammTyp type);
    void listProgramsSort();
    // The smallest number from 1 to 199 no program of the list uses; -1 when none.
    int GetNextProgNummer();
    int SelectProgramFromId(int number);
    void deleteProgramList(int index);
    // The entry in row i of the program list.
    ProgramData *programAt(int i) const;
    // Reads back the current program from the machine and saves the list.
    bool SaveCurrentProgram();
    int GetLastUsedProgType();
    void SetLastUsedProgType(Program::ProgrammTyp type);
    int GetLastUsedProgNr(Program::ProgrammTyp type);
    void SetLastUsedProgNr(Program::ProgrammTyp type, int number);
    int currentProgramType() const { return m_programType; }

    static bool m_homeScreenInitialized;
    static QString strMessage;

public slots:
    void onCurrentUserGroupChanged();
    void onprogHasUnsavedChanges(bool unsavedChanges);
    void Visu_UpdateControls();
    // Answers of the status word messages.
    void onAccepted_Leimstreifenlaenge(int result);
    void onCancelClicked_tavrin_CartridgeDiagnostic(int result);
    void onAccepted_tavrin_CartridgeDiagnostic(int result);
    void onAccepted_aggregatWarmUpProcess(int result);
    // The answers of the save dialog.
    void onSaveScreenDialogResultOk();
    void onSaveScreenDialogResultCancel();

signals:
    void programDataChanged();
    void alarmListChanged();
    void updateUndoList();
    void displaySizeChanged(unsigned int size);

private:
    // The version table's program row: the key and the shown value (special order
    // number or standard program).
    static QPair<QString, QString> programRow();
    // One message of the status word reactions, waiting or shown.
    struct StatusMessage
    {
        QString text;
        HMI::MessageBoxButtons buttons = HMI::OK;
        void (CHomeScreen::*handler)(int) = nullptr;
        bool operator==(const StatusMessage &other) const
        {
            return text == other.text && buttons == other.buttons && handler == other.handler;
        }
    };
    void queueStatusMessage(const StatusMessage &message);
    void showNextStatusMessage();
    void onStatusMessageClosed(int result);
    // Reads the status word, applies the change and writes the whole word back.
    void changeStatusVonPLC(unsigned int set, unsigned int clear);

    void deleteAllPrograms();
    void updateList(QStringList *list, const QString &value, const QString &name, int limit);
    void writeList(const QStringList *list, const QString &name);
    // The lists whose file could not be read at start: never rewritten.
    QSet<QString> m_unreadLists;
    void ensureSelectedProgramIndices();
    // The save dialog for the current program because of its unsaved changes.
    void askSaveBeforeLeaving(bool fromList);
    // Whether the operator's level reaches the level; otherwise one trace line.
    bool userLevelReaches(int level, const char *function);

    HMI::IMainWindow &m_window;
    HMI::ISession &m_session;
    // Set when the construction returns. No screen asks the home services anything
    // before: debug builds stop at such a question, and every build counts it.
    bool m_built = false;
    int m_servicesAskedWhileBuilding = 0;
    void expectBuilt(const char *service);
    Version::VersionInfo *m_hmiVersion = nullptr;
    Version::VersionInfo *m_plcVersion = nullptr;
    Version::VersionInfo *m_imageVersion = nullptr;
    // The PLC's version array as last read (Version.diNr).
    QVector<int> m_plcVersionArray;
    SelectedProgramIndices *m_selectedProgramIndices = nullptr;
    bool m_setupWindowOpen = false;
    bool m_bSaveDialogFromList = false;
    int m_frontendEnableStatesCount = 0;

    MData::MultiData m_multiData;
    MData::WartungUtil m_wartungUtil;
    HMI::ProgramInfo m_programInfo;
    ControlDataMap m_controlPropertyMap {QStringLiteral("homeScreenControlData")};
    BetriebhUtil::BetriebsstundenLine m_betriebsstundenLine;
    CAskAllDialog m_askAllDialog;
    CAskSaveProgramScreen m_saveScreen;
    CBluetoothOptionsScreen m_bluetoothOptions;
    CL_Home::Util m_homeUtil;
    CMachineConfigScreen m_machineConfig;
    CMaintainenceScreen m_maintainence;
    HMI::CMemoryUsage m_memoryUsage;
    HMI::CMessageBoxDialog m_messageBox;
    Logging::CUsbTelegramMonitoring m_usbTelegramMonitoring;
    CMultiUserPermissions m_multiUserPermissions;
    COpenDirectoryScreen m_openDirectory;
    COptionsScreen m_options;
    CProtocolScreen m_protocol;
    CSaveTestlaufScreen m_saveTestlauf;
    CServiceMaintainenceScreen m_serviceMaintainence;
    CServiceNetworksOptionsScreen m_serviceNetworkOptions;
    CServiceParameterScreen m_serviceParameter;
    CServoMotorsScreen m_servoMotors;
    HMI::CSetupPopupScreen m_setup;
    CUserManagement m_userManagement;
    ExternalStorage::usbManagement m_usbManagement;
    HMI_Dialogs_IO::CFileOpen m_fileOpen;
    Simulation::InternalSimulationDrawer m_internalSimulationDrawer;
    HMI_Controls::CMachineParameterController m_machineParameterController;
    CHelpViewer m_helpViewer;
    CPlcVariableEditor m_plcVariableEditor;
    Diagnosis::CSignalChartScreen m_signalChart;
    VersionInfoModel *m_versionInfoModel = nullptr;
    // Deletes the version table model in the order of the members: after the I/O list
    // reader, before the signal chart recorder.
    struct VersionInfoModelOwner
    {
        VersionInfoModelOwner(const VersionInfoModelOwner &) = delete;
        VersionInfoModelOwner &operator=(const VersionInfoModelOwner &) = delete;
        VersionInfoModel *&model;
        ~VersionInfoModelOwner()
        {
            delete model;
            model = nullptr;
        }
    } m_versionInfoModelOwner {m_versionInfoModel};
    InputOutputReader m_inputOutputReader;
    SetupChainFeederScreen m_setupChainFeeder;
    QQmlPropertyMap m_data;
    // Key: QML object name of a control; value: its image names in index order.
    QMap<QString, QStringList> m_imageLists;
    QStringList m_heightList;
    QStringList m_measuredValuesList;
    QStringList m_savedBluetoothDevicesList;
    QStringList m_thicknessList;
    // The status messages: the first is shown while m_statusMessageShown is true.
    QList<StatusMessage> m_statusMessages;
    bool m_statusMessageShown = false;
    QStringList m_lastAlarmList;
    QStringList m_glueStripLengthList;
    // The entries of the program list in display order, with their records.
    // The entries the program list shows.
    Common::QmlRowList m_programList;
    int m_programType = 0;
    // The program the delete question named (its number and list type); -1 while no
    // question is open.
    int m_deleteProgramNumber = -1;
    int m_deleteProgramType = -1;
    quint8 m_programTypeStep = 0;
};
