#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Program {
class Kleberliste;
class KleberlisteDEF;
class KleberlisteBEZ;
class Programm_kDrive;
} // namespace Program

namespace CL_Home {

// The home screen's helpers: aggregate selection with its constraints, machine type
// and option queries, glue programs. Everything is class-wide and runs on the GUI
// thread; the home screen owns the one object, whose two signals the members
// UpdateImages and setProgHasUnsavedChanges send. Static code reaches that object
// through the home services of HMI::current(); without a home screen it sends nothing.
class Util : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Util)
public:
    // Bits of aggregate status word 1 ("Programm.Aggregate.Status", PLC dwAggregateAktiv).
    enum AggregatBit : quint32 {
        Agg000_MA_Beleuchtung = 0x1,
        Agg015_KZ_InfrarotLampe = 0x4,
        Agg015_KZ_Zufuehrung = 0x8,
        Agg022_AP1 = 0x10,
        Agg022_AP2 = 0x20,
        Agg030_SS = 0x40,
        Agg031_KA_Vorne = 0x80,
        Agg031_KA_Hinten = 0x100,
        Agg031_KA_Schwenk = 0x200,
        Agg040_FA = 0x400,
        Agg043_KF_Oben1 = 0x800,
        Agg043_KF_Oben2 = 0x1000,
        Agg043_KF_Unten1 = 0x2000,
        Agg043_KF_Unten2 = 0x4000,
        Agg044_ER = 0x8000,
        Agg044_ER_Vorne = 0x10000,
        Agg044_ER_Hinten = 0x20000,
        Agg050_RZ_Oben = 0x40000,
        Agg050_RZ_Unten = 0x80000,
        Agg051_FZ_Oben = 0x100000,
        Agg051_FZ_Unten = 0x200000,
        Agg053_PO_Polier = 0x400000,
        Agg053_PO_Reinigungsmittel = 0x800000,
        Agg053_PO_Trennmittel = 0x1000000,
        Agg053_PO_Antistatik = 0x2000000,
        Agg045_NU_Nuten = 0x4000000,
        Agg014_LUE = 0x8000000,
        Agg043_TB_Oben = 0x10000000,
        Agg043_TB_Unten = 0x20000000,
        Agg045_NU_Vertikal = 0x40000000,
    };

    // Bits of aggregate status word 2 ("Programm.Aggregate.Status2", PLC dwAggregateAktiv2).
    enum Aggregat2Bit : quint32 {
        Agg2_013_KF_V2 = 0x1,
        Agg2_040_FA1 = 0x2,
        Agg2_040_FA2 = 0x4,
        Agg2_044_ER_Bit3 = 0x8,
        Agg2_020_LW_Bit4 = 0x10,
        Agg2_043_KF_Bit5 = 0x20,
        Agg2_020_LW_Bit6 = 0x40,
        Agg2_044_ER2M = 0x80,
        Agg2_044_ER2M_O_Vorne = 0x100,
        Agg2_044_ER2M_O_Mitte = 0x200,
        Agg2_044_ER2M_O_Hinten = 0x400,
        Agg2_044_ER2M_U_Vorne = 0x800,
        Agg2_044_ER2M_U_Mitte = 0x1000,
        Agg2_044_ER2M_U_Hinten = 0x2000,
        Agg2_015_KZ_Bit14 = 0x4000,
        Agg2_044_ER2M_Bit15 = 0x8000,
        Agg2_040_FA_Bit16 = 0x10000,
        Agg2_053_PO_Gleit = 0x20000,
        Agg2_021_GB_Abdeckung1 = 0x1000000,
        Agg2_021_GB_Abdeckung2 = 0x2000000,
        Agg2_021_GB_Leistungsreduzierung = 0x4000000,
    };

    // Bit numbers (not masks) of the glue preselection word "dwVorwahlLeimTemp".
    enum VorwahlLeimTemp : int {
        VS_Aktiv = 2,
        VS_SP_Aktiv = 3,
        VS_SP_OK = 4,
        SP_Aktiv = 5,
    };

    // Bit numbers of the command preselection word "dwVorwahlVonVisu".
    enum CmdVorwahlVisuBit : int {
        NU_NW = 0,
    };

    explicit Util(QObject *parent = nullptr);
    ~Util() override;

    // ---- machine type and option queries --------------------------------------
    static QString GetInstalledMachineTyp();
    static QString GetInstalledMachineTypBez();
    static bool getMA_TYP_ossirak4503x_2017();
    static bool getMA_TYP_ossirak6006x_2017();
    static bool getMA_TYP_ossirak60xx_2016();
    static bool getMA_TYP_ossirak60xx_2017();
    static bool getMA_TYP_ossirakT27_2017();
    static bool getMA_TYP_Kantenstaerke_3mm();
    static bool getMA_TYP_Kantenstaerke_6mm();
    static bool getMA_TYP_Kantenstaerke_8mm();
    static bool getMA_TYP_Kantenstaerke_12mm();
    static bool LB_IstTypVorschmelzer();
    static void setLB_IstTypVorschmelzer(bool value);
    static bool getI_1_VS_LeimbeckenIstVorschmelzer();
    static bool getI_1_LB_PT100_SensorError();
    static bool CheckStatus_PLC(unsigned int mask);
    // The current glue program; null when the index lies outside the list.
    static Program::Kleberliste *GetAktProglinedata();
    static bool checkGlueBoxHasUnsavedChanges();
    static bool checkIfAnySpayUnitIsUsed();
    // Whether the machine has the one-motor corner rounding only; the I/O
    // monitor's option test.
    static bool onlyER_044_Option();
    // Switches the manual-mode preselection and returns its new state.
    static bool ToggleManualMode();
    static bool getProgHasUnsavedChanges();
    static bool getProgListHasUnsavedChanges();
    // false clears the four unsaved-change flags; true sets none. Sends
    // progHasUnsavedChanges(value) once the home screen is initialised.
    void setProgHasUnsavedChanges(bool value);

    // ---- bits, status words, locks and preselections ---------------------------
    static bool CheckIfBitIsSet(unsigned int value, unsigned int mask);
    // True when value lies within min and max (both included); otherwise shows the
    // limit message (komma 1: values in tenths) and returns false.
    static bool CheckMinMax(qint32 value, qint32 min, qint32 max, qint32 defaultValue, qint32 komma,
                            const QString &name);
    static unsigned int ClearBit(unsigned int value, unsigned int mask);
    static unsigned int SetBit(unsigned int value, unsigned int mask);

    static void SetAggregatStatus(const AggregatBit &bit, const bool &on);
    static void SetAggregat2Status(const Aggregat2Bit &bit, const bool &on);
    static bool GetAggregatStatus(const AggregatBit &bit);
    static bool GetAggregat2Status(const Aggregat2Bit &bit);
    static void ToggleAggregatStatus(const AggregatBit &bit);
    static void ToggleAggregat2Status(const Aggregat2Bit &bit);
    static void SetAggregateOff(int keepTrimmers);
    static void CacheAggregatStatus();
    static void ApplyAggregatStatus(bool markProgram);
    static void ApplyAggregatStatus();
    static void SetProgListHasUnsavedChanges(bool value);

    static void SetAggregatGesperrt(const AggregatBit &bit);
    static void SetAggregat2Gesperrt(const Aggregat2Bit &bit);
    static bool CheckAggregatGesperrt(const AggregatBit &bit);
    static bool CheckAggregat2Gesperrt(const Aggregat2Bit &bit);

    static void SetCmdVorwahlLeimTemp(VorwahlLeimTemp bit, bool on);
    static bool GetCmdVorwahlLeimTemp(VorwahlLeimTemp bit);
    static void ToggleCmdVorwahlLeimTemp(VorwahlLeimTemp bit);
    static void SetCmdVorwahlVonVisu(int bit, bool on);
    static void SetCmdVorwahlVonVisu(CmdVorwahlVisuBit bit, bool on);

    static bool CheckAggregatOption(unsigned int mask);
    static bool CheckAggregatOption97(unsigned int mask);
    static bool CheckAggregatOption98(unsigned int mask);
    static bool CheckAggregatOptionKunde(unsigned int mask);
    static bool getAxisNuten_Used();
    static bool getAxisER_Used();
    static bool getAxisRZ_Used();
    static bool ER_Typ_2M();
    static bool ER_Typ_2M_HWV2();

    // ---- constraint pass ---------------------------------------------------------
    static void CheckAggregatConstraints();
    static void Change040_FA_Kantenstaerke();
    static void cornerRoundingCoverActivation();
    static void Park_045_NU_Nuten();
    static void CheckProgHasUnsavedPositions();
    static bool EckenrundenIsAllowedWithoutKappen();
    static void DeactivateEckenrunden();

    // ---- station key handlers ------------------------------------------------------
    static void Click015_KZ_Kantenzufuehrung();
    static void Click020_LW_Heizung();
    static void Click020_LW_NF_Heizung();
    static void Click021_LW_GlueBox_Heizung();
    static void Click022_AP_Anpress();
    static void Click031_KA_Kappen();
    static void Click040_FA();
    static void Clickm_pb10_A040_FA();
    static void Click043_KF_KombiFraes_Oben();
    static void Click043_KF_KombiFraes_Unten();
    static void Clickm_pb5_A043_TB_O();
    static void Clickm_pb5_A043_TB_U();
    static void Click044_ER_Eckenrunden();
    static void Click044_ER_Eckenrunden2M();
    static void Click045_NU_Nuten();
    static void Clickm_pb5_A045_NU_V();
    static void Click050_RZ_RadZiehklinge();
    static void Click051_FZ_FlZiehklinge();
    static void Click053_PO_Polier();
    static void Click053_PO_Reinigungsmittel();
    static void Click053_PO_Trennmittel();
    static void Click053_PO_Antistatik();
    static void Click053_PO_GleitAntistatik();
    static void Click055_WS_Retour();
    static void Click_GlueBox_FrontEdgeCover();
    static void Click_GlueBox_PowerReduction();

    // ---- glue program lists --------------------------------------------------------
    static void ReadKleberliste();
    // Writes the glue programs; false (after the access message) when the file
    // could not be replaced, the list in memory stays.
    static bool SaveKleberliste();
    static void ReadKleberlisteDEF();
    static void SetKleberlisteDEF();
    static void ReadKleberlisteBEZ();
    static void AddItemKleberliste(Program::Kleberliste *item);
    static void AddItemKleberlisteDEF(Program::KleberlisteDEF *item);
    static void AddItemKleberlisteBEZ(Program::KleberlisteBEZ *item);
    // The position of the glue program used last ("LastKleberlisteID"); 0 when
    // it names no glue program.
    static int GetLastUsedKleberlisteNr();
    // Stores the position of the glue program used last and writes the configuration.
    static void SetLastUsedKleberlisteNr(int number);
    static bool CheckKleberprogKompMitBecken(int index);
    static void InitTabView_m_kleberliste();
    static void InitTabView_m_kleberlisteNF();
    // Deletes the records of the three lists; the borrowed pointers become null.
    static void finalize();

    // ---- images ----------------------------------------------------------------------
    // Writes the image indices of the station keys and the result views, then
    // sends updateControls() once.
    void UpdateImages();
    static void UpdateImagesERG_SA();
    static void UpdateImagesERG_WA();

    // ---- class-wide state --------------------------------------------------------------
    // Puts every member below back to its value at program start, deleting the glue
    // program records as finalize() does (for tests, which share one process).
    static void resetClassState();

    static QString iLastLCID;
    static QString strMaschinentypBezInstalliert;
    static QString strMaschinennummer;
    static QString strMessage;
    static QStringList sMsplit;
    static int iMaschinentypNrInstalliert;
    static QList<Program::Kleberliste *> m_kleberliste;
    static QList<Program::KleberlisteDEF *> m_kleberlisteDEF;
    static QList<Program::KleberlisteBEZ *> m_kleberlisteBEZ;
    // Borrowed entries 2 and 3 of the definition list; null without them.
    static Program::KleberlisteDEF *proglinedataDEF_SOLLTE;
    static Program::KleberlisteDEF *proglinedataDEF_SOLLTEVS;
    static int m_iKleberlisteIndexAktuell;
    static bool m_bFlagKleberprogrammNeu;
    static bool m_bKleberlisteHasUnsavedValues;
    // The current program, borrowed from the home screen's program list; may be null.
    static Program::Programm_kDrive *m_progCurrent;
    static bool m_bLB_IstTypVorschmelzer;
    static bool m_bProgHasUnsavedAggregatState;
    static bool m_bProgHasUnsavedSetupChanges;
    static bool m_bProgHasUnsavedPositions;
    static bool m_bProgramListHasUnsavedChanges;
    static quint32 m_wCacheAggrStatus;
    static quint32 m_wCacheAggrStatus2;
    static quint32 m_wApplyAggrStatus;
    static quint32 m_wApplyAggrStatus2;
    // Lock words: the aggregates the last constraint pass forbade. Word 1 is rebuilt
    // by every pass, word 2 only ever gains bits.
    static quint32 m_Cmd_dwAggregateGesperrt;
    static quint32 m_Cmd_dwAggregateGesperrt2;
    static quint32 dwDummyVorwahlLeimTemp;
    static QDateTime datelog180;
    static QDateTime datelog;
    static QDateTime strcreationdate;
    static QDateTime datelogWarnung1;
    static QDateTime datelogWarnung2;

signals:
    void updateControls();
    void progHasUnsavedChanges(bool unsavedChanges);
};

} // namespace CL_Home
