#pragma once

#include "hmi/programs/programscreens.h"
#include "hmi/setup/setupgluebox.h"
#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

#include <QList>
#include <QObject>
#include <QQmlPropertyMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace HMI {
class IMainWindow;
class IHomeServices;
class ISession;
class CMessageBoxDialog;
} // namespace HMI

namespace Program {
class ER2M_Help;
}

namespace HMI {

// The control data of the setup popup. It keeps the keys the backend itself wrote:
// a QML read of an absent key adds that key to the map (with an undefined value), and
// the reset of the popup must leave such a key alone, so that the page's fall-back
// holds.
class SetupControlMap : public QQmlPropertyMap
{
    Q_OBJECT
public:
    explicit SetupControlMap(QObject *parent = nullptr)
        : QQmlPropertyMap(this, parent)
    { }
    // Hides QQmlPropertyMap::insert: every write of the backend goes through here.
    void insert(const QString &key, const QVariant &value)
    {
        m_written.insert(key);
        QQmlPropertyMap::insert(key, value);
    }
    const QSet<QString> &writtenKeys() const { return m_written; }

private:
    QSet<QString> m_written;
};

// The setup popup of the machine stations: one object serves every station. It
// fills its control data with what the station's page shows and answers the page's
// buttons, input fields, soft keys and lists. GUI thread only.
class CSetupPopupScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CSetupPopupScreen)
    Q_PROPERTY(bool m_bMachineParameterChanged READ getMachineParameterChanged WRITE setMachineParameterChanged)
    Q_PROPERTY(bool m_bMachineSetupValueChanged READ getMachineSetupChanged WRITE setMachineSetupChanged)
    Q_PROPERTY(bool m_bKombifraeserBuendig READ getKombifraeserBuendig WRITE setKombifraeserBuendig)

public:
    // The stations; there is no station 14.
    enum SetupAggregat : int {
        Programm = 0,
        Fuegefraesen = 1,
        Kantenzufuehrung = 2,
        Schlagschere = 3,
        Anpresseinheit = 4,
        Kappen = 5,
        KombifraesenOben = 6,
        KombifraesenUnten = 7,
        Radienziehklinge = 8,
        Eckenrunden = 9,
        Eckenrunden2M = 10,
        Flaechenziehklinge = 11,
        Nuten = 12,
        Heizung = 13,
        Kettenfoerderer = 15,
    };

    // The glue aggregates; each value is the aggregate's bit in dwVorwahlLeimTemp.
    enum SelectedGlueAggregat {
        GluePotIsActiveGlueAggregat = 2048,
        GlueBoxIsActiveGlueAggregat = 1024,
        TavrinIsActiveGlueAggregat = 4096,
    };
    Q_ENUM(SelectedGlueAggregat)

    // One energy step of the hot-air unit.
    enum ChangeEnergyOfTavrin {
        IncreaseEnergy = 0,
        DecreaseEnergy = 1,
    };

    CSetupPopupScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                      QObject *parent = nullptr);
    ~CSetupPopupScreen() override;

    // ---- QML-callable operations, in the order of the meta-object --------------------
    Q_INVOKABLE QList<QObject *> getListStatusData();
    Q_INVOKABLE QList<QObject *> getListViewDetailData();
    Q_INVOKABLE QList<QObject *> getListViewLimitsOfEnergyControlData();
    Q_INVOKABLE QList<QObject *> getListViewAdjustedPathMeasurementData();
    Q_INVOKABLE void m_pb1_Click();
    Q_INVOKABLE void m_pb2_Click();
    Q_INVOKABLE void m_pb3_Click();
    Q_INVOKABLE void m_pb4_Click();
    Q_INVOKABLE void m_pb5_Click();
    Q_INVOKABLE void m_pb10_Click();
    Q_INVOKABLE void m_pb11_Click();
    Q_INVOKABLE void m_pb12_Click();
    Q_INVOKABLE void m_pb13_Click();
    Q_INVOKABLE void m_pb_Kantenzufuhr_Druck_EIN_Click();
    Q_INVOKABLE void m_pb13_MouseDown(int mouseX, int controlWidth);
    Q_INVOKABLE void m_pb14_Click();
    Q_INVOKABLE void m_pb15_MouseDown(int mouseX, int controlWidth);
    Q_INVOKABLE void m_cbVorwahlVonVisu_Click();
    Q_INVOKABLE void m_ibSave_Click();
    Q_INVOKABLE void m_ibHelp_Click();
    Q_INVOKABLE void m_ibExit_Click();
    Q_INVOKABLE void Aggregat_MouseDown();
    Q_INVOKABLE void Aggregat_MouseUp();
    Q_INVOKABLE void m_cbFraeserTyp_MouseUp();
    Q_INVOKABLE void initGluepotProgramList();
    Q_INVOKABLE void iconButton2_Click();
    Q_INVOKABLE void iconButton3_Click();
    Q_INVOKABLE void m_listStatus_SelectedIndexChangedHeizung(int i);
    Q_INVOKABLE void m_listStatus_SelectedIndexChangedER2M(int i);
    Q_INVOKABLE void m_listViewDetail_SelectedIndexChangedHeizung(int i);
    Q_INVOKABLE void onDeleteConfirmed();
    Q_INVOKABLE void m_varin_VerifyEditValue(QString controlForm, QString controlName, double value);
    Q_INVOKABLE void m_ib_IncreaseEnergy_Click();
    Q_INVOKABLE void m_ib_DecreaseEnergy_Click();
    Q_INVOKABLE void m_ib_Tavrin_ExtensiveCartridgeTest_Click();
    Q_INVOKABLE void ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed(bool checkboxState);
    Q_INVOKABLE QStringList getFraeserTypeList();
    Q_INVOKABLE void m_varin_Change(QString sender, QString source);
    Q_INVOKABLE void m_varinBezeichnung2_ChangedByEditing();
    Q_INVOKABLE void reloadLimitsOfEnergyControlTable();
    Q_INVOKABLE void m_cbObliqueWorkpiece_Click(bool checkBoxState);
    Q_INVOKABLE void initGluepotSetupScreen();
    Q_INVOKABLE void selectedGlueAggregatChanged(SelectedGlueAggregat glueAggregat);
    Q_INVOKABLE void saveLastUsedGlueAggregatType();

    // Set while the glue-pot tab has asked to delete a glue program; the program
    // delete confirmation then does nothing.
    static bool isGlueDeleteRequested() { return m_bGlueDeleteRequested; }
    static void clearGlueDeleteRequested() { m_bGlueDeleteRequested = false; }
    static bool m_bGlueDeleteRequested;
    Q_INVOKABLE static SelectedGlueAggregat getActiveGlueAggregat();
    Q_INVOKABLE void onClosing();
    Q_INVOKABLE bool currentGlueProgrammWasChanged(int index);

    // ---- lifecycle and control data -------------------------------------------------
    void initialize();
    // Registers the glue aggregate enumeration for QML ("GlueAggregatEnums" 4.0,
    // "SelectedGlueAggregat"); returns the registration number.
    static int declareQML();
    SetupControlMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Keeps the HMI's one message box and connects its answers.
    void getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox);
    // The glue-box page, or null when the machine has none.
    setup::setupGlueBoxScreen *getSetupGlueBoxScreenObject() const { return m_setupGlueBoxScreen; }

    void setAggregat(SetupAggregat aggregat);
    SetupAggregat getAggregat() const { return m_SetupAggregat; }
    // The station shown, for the home page's choice of setup page.
    Q_INVOKABLE int currentSetupAggregat() const { return int(m_SetupAggregat); }
    // The reset, then the station's page initialiser.
    void InitFromAggregat(SetupAggregat aggregat);
    void InitReset();
    void InitValues();

    bool getMachineParameterChanged() const { return m_bMachineParameterChanged; }
    void setMachineParameterChanged(bool value) { m_bMachineParameterChanged = value; }
    bool getMachineSetupChanged() const { return m_bMachineSetupValueChanged; }
    void setMachineSetupChanged(bool value) { m_bMachineSetupValueChanged = value; }
    bool getKombifraeserBuendig() const { return m_bKombifraeserBuendig; }
    void setKombifraeserBuendig(bool value) { m_bKombifraeserBuendig = value; }

    // Kept for the callers that stop the popup's timer before a dialog; no effect.
    void SetTimerStateAndStoreCurrentMousePos(bool state);
    // Appends a row colour of the two-motor diagnosis list; empty clears the list.
    void setlistStatusColor(QString color);

    // ---- glue aggregate choice ----------------------------------------------------------
    // The aggregate that may be used for the requested one (the glue pot as fallback).
    SelectedGlueAggregat glueAggregatConstraints(const SelectedGlueAggregat &requested);
    static void setActiveGlueAggregat(const SelectedGlueAggregat &glueAggregat);
    // The soft keys 0 to 5 of the glue aggregate page for the aggregate.
    void initFrontendOfSoftkeyButtons(SelectedGlueAggregat &glueAggregat);

    // ---- glue programs ------------------------------------------------------------------
    // Writes the glue program at the row into module 1 and the PLC, asks the PLC
    // to take the parameters over and remembers the row; -1 only asks and
    // remembers. The second argument has no effect.
    void LoadKleberlisteToPLC(int index, int unused);
    void InitHeizungKleberliste(int index);
    void ReloadViewKleberliste();
    void ShowProgramSaveDialog();
    int GetNextProgNummer();
    void ShowKleberlisteDeleteDialog();

    // ---- station page initialisers ------------------------------------------------------
    void InitProgramm();
    void InitFuegefraesen();
    void InitKantenzufuehrung();
    void InitSchlagschere();
    void InitAnpresseinheit();
    void InitKappen();
    void InitKombifraesenOben();
    void InitKombifraesenUnten();
    void InitRadienziehklinge();
    void InitEckenrunden1M();
    void InitEckenrunden2M();
    void InitFlaechenziehklinge();
    void InitNuten();
    void InitHeizung();
    void InitKettenfoerderer();
    void InitTabViewKleberlisteH();
    void InitTabViewKleberlisteD();
    void InitTabView_listStatus();

    // ---- two-motor corner rounding ------------------------------------------------------
    void InitEckenrunden2M_SetupHelp();
    void ReadHelpER2M(int group);
    void ShowHelpER2M(int direction, unsigned int mask);
    void ShowImageHelpER2M(int dgNr);
    void ReadER2MHelp();
    void AddER2MHelpItem(Program::ER2M_Help *item);
    void WriteProgramFile();

    // ---- hot-air unit energy control ------------------------------------------------------
    bool changeEnergyOfTavrin(ChangeEnergyOfTavrin direction);
    void initializeTavrinDailyCartridge();
    void setTavrinLufterhitzerMinTemp(unsigned short value);

    // ---- path measurements and help texts -------------------------------------------------
    qint64 geCurrentWorkpieceNumber();
    void reloadAdjustedPathMeasurement_Table();
    void logAdjustedPathMeasurement();
    void ReadHelpFile(QString path);

    // Reads the command word from the PLC data service right before its one write
    // and inverts the bits of the mask; returns the word written.
    static quint32 toggleCommandWordBits(const QString &tag, quint32 mask);

    static QList<Program::ER2M_Help *> m_listER2M_Help;
    static SelectedGlueAggregat m_SelectedGlueAggregat;
    static int m_listStatus_LastIndex;

public slots:
    void onSaveScreenDialogResultOk();
    void onSaveScreenDialogResultOkFunktion(bool bOverwrite);
    void onSaveScreenDialogResultCancel();
    void onSaveLaufAccepted();
    void onSaveLaufRejected();
    void onMessageBoxClosed(int state);
    // A new machine-data telegram was evaluated.
    void MultiData_EventNewData(bool newData);

signals:
    void listStatusDataUpdated();
    void listViewDetailDataUpdated();
    void closeWindow(bool apply);
    void refreshEnergyTable();
    void refreshAdjustedPathMeasurementTable();

private:
    // Who asked the close question whose answer the message box will bring.
    enum class CloseQuestion { None, GluePot, GlueBox };

    // Reads the command word from the PLC data service right before its one write
    // and changes only the given bits (set first, then cleared); returns the word
    // written. Nothing is cached across calls.
    static quint32 changeCommandWord(const QString &tag, quint32 setMask, quint32 clearMask);
    // Saves machine parameter module m, then asks the PLC to read its parameters
    // again (re-init bit in dwVorwahlVonVisu).
    static void saveModuleAndRequestReinit(quint8 module);
    // The glue aggregate stored in the configuration, applied again.
    void restoreGlueAggregatFromConfiguration();
    // Shows the close question of the glue-pot tab.
    void askApplyTemperatureSettings();
    // The user level of the home screen's user management (0 before it exists).
    int userLevel() const;
    // True when the operator logged on at user management may save the corner-
    // rounding diagnosis (Technician or above); otherwise one warning in the trace
    // naming the function.
    bool hasDiagnosisSaveLevel(const char *function) const;
    // True while the diagnosis view of the two-motor corner rounding is shown (the
    // list key also serves the glue-program list of the glue aggregates).
    bool er2mDiagnosisViewShown() const;

    // ---- glue programs (setupgluelist.cpp) ----------------------------------------------
    // The take-over of an edited glue program value (station Heizung, "m_varin1");
    // false when the list selection names no program and field, which ends the
    // input event at once.
    bool takeOverGlueProgramValue();
    // The take-over of an edited glue program description.
    void takeOverGlueProgramDescription();
    // The home screen's save dialog was closed without an answer.
    void onSaveScreenDialogClosedWithoutAnswer();
    // Whether the glue program list may change: false, after opening the log-on
    // page, while the customer options ask for a log-on and the operator is below
    // the user level.
    bool glueProgramAccessAllowed();
    // Publishes the rows; the old ones are retired until no view can reach them.
    void replaceRows(Common::QmlRowList &rows, const QList<QObject *> &fresh, bool statusList);
    // The row left by a row change of the glue list page, then its two keys reset;
    // fallback when no row change is pending.
    int takeGlueRowChange(int fallback);
    // Selects the program row and signals the selection even when it is unchanged.
    void selectGlueProgramRow(int row);

    HMI::IMainWindow &m_window;
    HMI::IHomeServices &m_home;
    HMI::ISession &m_session;
    // The glue program save dialog was opened here and has not been answered.
    bool m_bGlueSaveDialogOpen = false;
    SetupAggregat m_SetupAggregat;
    bool m_bMachineParameterChanged = false;
    bool m_bMachineSetupValueChanged = false;
    bool m_bKombifraeserBuendig = false;
    // True while a glue program detail row is being prepared for editing.
    bool m_bDetailEditSetup = false;
    // The diagnosis of the two-motor corner rounding waits for its file name.
    bool m_bER2MSavePending = false;
    CloseQuestion m_closeQuestion = CloseQuestion::None;
    CAskSaveProgramScreen m_askSaveProgramScreen;
    SetupControlMap m_controlPropertyMap;
    // The rows of the page's lists and tables.
    Common::QmlRowList m_listStatusData;
    Common::QmlRowList m_listViewDetailData;
    Common::QmlRowList m_listEnergyControlData;
    Common::QmlRowList m_listAdjustedPathMeasurementData;
    setup::setupGlueBoxScreen *m_setupGlueBoxScreen = nullptr;
    HMI::CMessageBoxDialog *m_messageBoxDialog = nullptr;
};

} // namespace HMI
