#pragma once

#include <QString>
#include <QtGlobal>

namespace Config {

// Folder and file constants (built at program start below the home folder, see
// configurationconstants.cpp) and the named numbers the screens share.
class Constants
{
public:
    Constants() = delete;

    static QString strDefaultMachineNumber;
    static QString strPROG_PATH1;
    static QString strPROG_PATH2;
    static QString strPROG_PATH3;
    static QString strPROG_PATH4;
    static QString strDATA_DIR;
    static QString strPROG_DIR;
    static QString strALARM_DIR;
    static QString strTESTLAUF_DIR; // the log folder
    static QString strPROTOKOLL_PATH;
    static QString strWARTUNGWEEK_PATHFILE;
    static QString strWARTUNGDAY_PATHFILE;
    static QString strPLC_DIR;
    static QString strPARAM_CONFIG_DIR;
    static QString strPARAM_CONFIG_DEFAULT_DIR;
    static QString strPARAM_CALLIBRATION_DIR;
    static QString strPARAM_CALLIBRATION_ANGLE;
    static QString strHELP_DIR;
    static QString strIMAGEHELP_DIR;
    static QString strHELP_MANUAL_DIR;
    static QString strStaticIPAddress_DIR;
    static QString strStaticIPAddress_File;
    static QString strDnsNameServer_File;

    // The built-in parameter folder (the start value of strPARAM_CONFIG_DIR),
    // usable before the constants are built.
    static QString builtInParameterConfigDir();

    static constexpr int displaySize10Inch = 1;
    static constexpr int displaySize15Inch = 2;
    static constexpr int displaySize21Inch = 4;
    static constexpr quint16 Timeout_ParameterExecution_Failed = 10000; // ms
    static constexpr double i_MM_TO_INCH_FACTOR = 0.03937;
    static constexpr int ciLaengeBS_PLC_Data = 27;
    static constexpr int ciLaengeProtokollListView = 28;

    // Positions of values in the machine parameter modules.
    static constexpr quint8 byPLC0_000_MA_Typ = 0; // module 0: machine type number
    static constexpr quint8 byPLC1_000_MA_KONF = 0; // module 1: machine option word
    static constexpr quint8 byPLC1_001_MA_System = 45; // module 1: customer option word
    static constexpr quint8 byPLC1_001_MA_System95 = 95;
    static constexpr quint8 byPLC1_000_MA_KONF97 = 97;
    static constexpr quint8 byPLC1_000_MA_KONF98 = 98; // module 1: second machine option word
    static constexpr quint8 byPLC1_001_MA_Sonderauftrag = 99; // module 1: special order number, 0 standard
    static constexpr quint8 byPLC1_Displaysize = 72;
    // Module 1: the stored glue temperature target.
    static constexpr quint8 byPLC1_020_LW_LESO = 1;
    // Module 1: the grooving tool (diameter, tooth width, body), in 1/10 mm.
    static constexpr quint8 byPLC1_045_NU_WZ_D = 46;
    static constexpr quint8 byPLC1_045_NU_WZ_ZB = 47;
    static constexpr quint8 byPLC1_045_NU_WZ_SK = 48;

    // Bit masks of PLC status, preselection and option words.
    static constexpr quint32 uiMask000_MA_AUTO_Option = 1;
    // First command word: an operator is logged on; second: level Technician or above.
    static constexpr quint32 uiMaskUserLogedIn_Vorwahl = 0x10000000;
    static constexpr quint32 uiMaskServiceLogedIn_Vorwahl = 0x80;
    // Customer option word (module 1, position 45): the password requirements.
    static constexpr quint32 uiMask000_BV_PW_Option = 0x2;
    static constexpr quint32 uiMask000_PR_PW_Option = 0x4;
    static constexpr quint32 uiMask000_BV_PROG_GESP_Option = 0x20;
    static constexpr quint32 uiMask000_Wartung_PW_Option = 0x40;
    // dwVorwahlVonVisu: acknowledge the PLC's errors.
    static constexpr quint32 uiMaskClearError_Vorwahl = 65536;
    // dwVorwahlVonVisu: the PLC reads the machine parameter files again.
    static constexpr quint32 uiMaskReInit_PLC_Vorwahl = 0x200000;
    // dwVorwahlVonVisu: the radius scrapers' preselection (service and maintenance).
    static constexpr quint32 uiMask050_RZ_DG_Vorwahl = 4;

    // Bit masks of HMI words.
    static constexpr quint32 wMaskError_Wartung_Durchfuehren = 1;
    static constexpr quint32 wMaskError_Position_Verstellmotoren = 2;
    static constexpr quint32 wMaskError_WeeklyWartung_Durchfuehren = 16;

    // Type codes and bit masks of stations.
    static constexpr quint8 byMask020_LW_Aktiv = 1;
    // Edge types of the edge feed, equal to the program types.
    static constexpr quint8 byMask015_KZ_Typ_Rolle_1 = 0; // roll edge 1 mm
    static constexpr quint8 byMask015_KZ_Typ_Rolle_3 = 1; // roll edge 3 mm
    static constexpr quint8 byMask015_KZ_Typ_Stab_1 = 2; // strip edge 1 mm
    static constexpr quint8 byMask015_KZ_Typ_Stab_10 = 3; // strip edge 10 mm
    // Cutter types of the combination trimmers, as a program stores them.
    static constexpr quint8 byMask043_KF_Typ_RF_2mm = 0; // radius 2 mm
    static constexpr quint8 byMask043_KF_Typ_RF_3mm = 1; // radius 3 mm
    static constexpr quint8 byMask043_KF_Typ_RF_1mm = 2; // radius 1 mm

    // Flags of a glue program field definition (its Control value).
    static constexpr quint32 wMaskKlebderL_AnzeigeIstZahl = 1;
    static constexpr quint32 wMaskKlebderL_AnzeigeIstNrToText = 2;
    static constexpr quint32 wMaskKlebderL_ShowDetailStdB = 4;
    static constexpr quint32 wMaskKlebderL_ShowDetailVSB = 8;
    static constexpr quint32 wMaskKlebderL_ShowDetailReinigung = 16;
    static constexpr quint32 wMaskKlebderL_ShowDetailTavrin = 32;

    // Kinds of interval of a maintenance item (its Control value).
    static constexpr quint32 wMaskWartung_Taeglich = 1;
    static constexpr quint32 wMaskWartung_Woechentlich = 2;
    static constexpr quint32 wMaskWartung_NachX_Stunden = 4;
    static constexpr quint32 wMaskWartung_NachX_Laufmeter = 8;

    // Aggregate selection: positions of machine parameters (module in the name).
    static constexpr quint8 byPLC0_015_KZ_KT1MAX = 14; // largest edge thickness, edge type 0
    static constexpr quint8 byPLC0_015_KZ_KT2MAX = 15; // edge type 1; limit of trimmers and scrapers
    static constexpr quint8 byPLC0_015_KZ_KT3MAX = 16; // edge type 2
    static constexpr quint8 byPLC0_015_KZ_KT4MAX = 17; // edge type 3, in 1/100 mm
    static constexpr quint8 byPLC0_013_KF_SPEED_V1 = 22;
    static constexpr quint8 byPLC0_013_KF_SPEED_V2 = 23;
    static constexpr quint8 byPLC0_020_LW_V1_HIGH_MAX = 82; // read from module 1
    static constexpr quint8 byPLC0_020_LW_V2_HIGH_MAX = 83; // read from module 1
    static constexpr quint8 byPLC2_044_ER_WHMAX = 17;
    static constexpr quint8 byPLC2_044_ER_WHMAX_V2 = 18;
    static constexpr quint8 byPLC2_045_NU_NH_PARK = 38;
    static constexpr quint8 byPLC2_045_NU_NV_PARK = 39;
    static constexpr quint8 byPLC2_013_KF_V2_HIGH_MAX = 46;
    static constexpr quint8 byPLC2_013_KF_V2_KANTE_MAX = 52;
    static constexpr quint8 byPLC36_021_GB_FontEndCoverage_CornerRounding_Constrain = 22;

    // Aggregate selection: option masks of the main option word (module 1, 0).
    static constexpr quint32 uiMask053_PO_TM_Option = 2;
    static constexpr quint32 uiMask015_KZ_IR_Option = 4;
    static constexpr quint32 uiMask040_FA_Option = 8;
    static constexpr quint32 uiMask053_PO_AS_Option = 32;
    static constexpr quint32 uiMask050_RZ_Option = 64;
    static constexpr quint32 uiMask044_ER_Option = 128;
    static constexpr quint32 uiMask051_FZ_Option = 256;
    static constexpr quint32 uiMask053_PO_RM_Option = 512;
    static constexpr quint32 uiMask053_PO_Option = 1024;
    static constexpr quint32 uiMask050_RZ_MZ_Option = 4096;
    static constexpr quint32 uiMask031_KA_15_MZ_Option = 0x2000;
    static constexpr quint32 uiMask044_ER_2M_HWV1_Option = 16384;
    static constexpr quint32 uiMask045_NUT_Option = 32768;
    static constexpr quint32 uiMask044_ER_H_AUTO_Option = 65536;
    static constexpr quint32 uiMask012_DB_V_MZ_Option = 131072;
    static constexpr quint32 uiMask022_AP_V_MZ_Option = 262144;
    static constexpr quint32 uiMask040_FA_V_MZ_Option = 524288;
    static constexpr quint32 uiMask050_RZ_V_MZ_Option = 1048576;
    static constexpr quint32 uiMask013_KF_ZS_Option = 0x400000;
    static constexpr quint32 uiMask020_LW_VS_Option = 8388608;
    static constexpr quint32 uiMask051_FZ_TB_Option = 33554432;
    static constexpr quint32 uiMask044_ER_V2_Option = 67108864;
    static constexpr quint32 uiMask020_LW_H_AIR_Option = 536870912;
    // Aggregate selection: option masks of option word 98 (module 1, 98).
    static constexpr quint32 uiMask040_FA_HWV2_Option = 1;
    static constexpr quint32 uiMask044_ER_2M_HWV2_Option = 8;
    static constexpr quint32 uiMask040_FA_HWV3_Option = 16;
    static constexpr quint32 uiMask053_PO_GLEIT_Option = 32;
    static constexpr quint32 uiMask020_LW_Tavrin_Option = 64;
    static constexpr quint32 uiMask044_ER_HWV2_Option = 256;
    static constexpr quint32 uiMask055_WS_Retour_Option = 512;
    static constexpr quint32 uiMask015_KZ_Streifenmagazin_Option = 1024;
    static constexpr quint32 uiMask050_RZ_TB_Option = 16384;
    static constexpr quint32 uiMask044_ECKENRUNDEN_2MOTOR_HWV3Option = 0x10000;
    static constexpr quint32 uiMask000_ExternesAnalogModulDormag_Option = 128;
    static constexpr quint32 uiMask021_GB_Option = 32768;
    static constexpr quint32 uiMask043_VORFRAESENOption = 131072;
    static constexpr quint32 uiMask043_VORFAESEN_MANUELLOption = 262144;
    // Option masks of option word 97 (module 1, 97): frequency inverters on the CAN bus.
    static constexpr quint32 uiMask000_FU_CAN_013_KFOption = 1;
    static constexpr quint32 uiMask000_FU_CAN_040_FAOption = 2;
    static constexpr quint32 uiMask000_FU_CAN_KAPPEN_KOMBI_ECKENR_VORFRAESOption = 4;
    static constexpr quint32 uiMask000_FU_CAN_045_NUTFRAESENOption = 8;
    static constexpr quint32 uiMask000_FU_CAN_022_ANPRESSEINHEITOption = 16;
    static constexpr quint32 uiMask000_FU_CAN_044_ECKENRUNDEN_SERVOOption = 32;
    static constexpr quint32 uiMask000_FU_CAN_ECKENRUNDENOption = 64;
    // Bit of dwVorwahlVonVisu that asks the PLC for the component versions.
    static constexpr quint32 readVersion_VorwahlMask = 1024;

    // Aggregate selection: masks of the glue preselection word dwVorwahlLeimTemp.
    static constexpr quint32 byMask020_LW_BA_Aktiv = 2;
    static constexpr quint32 byMask020_LW_VS_Aktiv = 4;
    static constexpr quint32 byMask020_LW_VS_SP_Aktiv = 8;
    static constexpr quint32 byMask020_LW_VS_SP_OK = 16;
    static constexpr quint32 byMask020_LW_SP_Aktiv = 32;
    static constexpr quint32 byMask020_LW_H_AIR_Aktiv = 64;
    static constexpr quint32 byMask020_LW_Tavrin_Aktiv = 128;
    static constexpr quint32 byMask021_LW_GlueBox_Aktiv = 256;
    static constexpr quint32 uiMask021_GlueBoxStandbyModeStandBy = 512;
    // Masks of the second command word dwVorwahlVonVisu2.
    static constexpr quint32 uiMask055_WS_Rueckfoerderer_EIN_Vorwahl = 32;
    static constexpr quint32 uiMask020_LW_ZeroLine_Abkuehlen_Vorwahl = 64;
    // Masks of input words: I_dwStatus_LB and I_dwBy4_By7.
    static constexpr quint32 uiMask_I_1_LB_PT100_SensorError = 256;
    static constexpr quint32 uiMask_ossirak_I_1_VS_LeimbeckenIstVorschmelzer_ = 8;

    // The simulation panel: buttons in the command word dwCMD_VonVisu ...
    static constexpr quint32 uiMaskbSIM_BlauerTasterVorwahl = 1;
    static constexpr quint32 uiMaskbSIM_GruenerTasterVorwahl = 2;
    static constexpr quint32 uiMaskbSIM_RoterTasterVorwahl = 4;
    static constexpr quint32 uiMaskbSIM_NotHaltVorwahl = 8;
    static constexpr quint32 uiMaskbSIM_WerkstueckVorwahl = 16;
    // ... and lamps in the status word dwStatus_VonPLC.
    static constexpr quint32 uiMaskbSIM_BlaueLampeAnzeige = 1;
    static constexpr quint32 uiMaskbSIM_RoteLED_ZufuhrAnzeige = 2;
    // The PLC's status word dwStatusVonPLC: level bits, events and requests to the HMI.
    // The names ending "StatusBitNumber" hold masks as well.
    static constexpr quint32 uiMaskInitCAN_OK_Status = 1;
    static constexpr quint32 uiMaskTavrinWarnungPneumatik_EIN_Status = 2;
    static constexpr quint32 uiMaskSummenstoerung_Status = 4;
    static constexpr quint32 uiMask_1_FreigabeHoehe_Status = 16;
    static constexpr quint32 uiMask_1_FreigabeKantenstaerke_Status = 32;
    static constexpr quint32 uiMaskStartBlauerTaster_Status = 64;
    static constexpr quint32 uiMask_1_GlueBox_Leimstreifenlaenge_Status = 128;
    static constexpr quint32 uiPopUp_Diagnose_TR_Positiv_StatusBitNumber = 256;
    static constexpr quint32 uiPopUp_Diagnose_TR_ST_Negativ_StatusBitNumber = 512;
    static constexpr quint32 uiPopUp_Diagnose_TR_AT_Negativ_StatusBitNumber = 1024;
    static constexpr quint32 uiMaskPopUp_Diagnose_TR_Canceled_Status = 4096;
    static constexpr quint32 uiMaskMaschineRestart_Status = 8192;
    static constexpr quint32 uiMaskPT100Umschaltung_Status = 16384;
    static constexpr quint32 uiMaskPopUp_Aufwaermzyklen_Starten_Status = 32768;
    // Second command word: start or cancel the aggregates' warm-up cycles.
    static constexpr quint32 uiMaskAufwaermzykeln_Starten_Vorwahl = 0x100000;
    static constexpr quint32 uiMaskAufwaermzyklen_Abbrechen_Vorwahl = 0x200000;
    // Module 1, position 94: system word 3; mask 1 the key lock (screen lock).
    static constexpr quint8 byPLC00_000_MA_System3 = 94;
    static constexpr quint32 uiMask000_TAST_SPERR_VORWAHL = 1;

    // Machine parameter module numbers.
    static constexpr quint8 Par00 = 0;
    static constexpr quint8 Par01 = 1;
    static constexpr quint8 Par02 = 2;
    static constexpr quint8 Par04 = 4;
    // Mask of module 0, position 97: simulation mode and its test button.
    static constexpr quint32 uiMaskSIMULATIONMODUS_ACTIVE = 2;
    static constexpr quint32 uiMaskTESTBUTTON_ACTIVE = 2;
    // Lubrication interval of the central lubrication (module 2).
    static constexpr quint8 byPLC2_013_KF_ZS_TIME = 49;
    // Operating hours: bits of dwVorwahlVonVisu and of the lubrication report.
    static constexpr quint32 uiMaskBetriebsstundenAufgezeichnet_Vorwahl = 0x20000000;
    static constexpr quint32 uiMaskBetriebsstundenLoeschen_Vorwahl = 0x1000;
    // The test run's read-log request in dwVorwahlVonVisu.
    static constexpr quint32 uiMaskDiagnose_ReadLog_Vorwahl = 0x2000000;
    static constexpr quint32 uiMask013_KF_ZS_LZ_Vorwahl = 0x10;
    static constexpr quint32 uiMask013_KF_ZS_VMIN_LOG_ = 1;
    static constexpr quint32 uiMask013_KF_ZS_LZ_LOG_ = 2;
    // Voltage monitoring options of option word 98.
    static constexpr quint32 uiMask000_SPANNUNGSUEBERWACHUNGHWV1Option = 0x4000000;
    static constexpr quint32 uiMask000_SPANNUNGSUEBERWACHUNGHWV2Option = 0x8000000;
    static constexpr quint8 Par36 = 36;

    // Machine configuration: the remaining option masks of option word 1 (module 1,
    // position 0) and option word 2 (module 1, position 98), the module of the
    // corner-rounding spindle compensation and the factory user's built-in name.
    static constexpr quint32 uiMask043_KF_TB_Option = 0x10;
    static constexpr quint32 uiMask043_KF_MZ_Option = 0x800;
    static constexpr quint32 uiMask013_KF_V2_Option = 0x200000;
    static constexpr quint32 uiMask051_FZ_INV_Option = 0x1000000;
    static constexpr quint32 uiMask020_LW_GL_Option = 0x8000000;
    static constexpr quint32 uiMask015_KZ_OS_Option = 0x10000000;
    static constexpr quint32 uiMask031_KA_V_EL_Option = 0x40000000;
    static constexpr quint32 uiMask031_KA_2M_HWV3_Option = 0x2;
    static constexpr quint32 uiMask031_KA_HWV4_Option = 0x4;
    static constexpr quint32 uiMask031_KA_HWV5_Option = 0x800;
    static constexpr quint32 uiMask020_LW_Tavrin_Prof_Option = 0x1000;
    static constexpr quint32 uiMask020_LW_STEPP_Option = 0x2000;
    static constexpr quint32 uiMask000_ZENTRALSCHMIER_AGGREGAT_AUTOOption = 0x80000;
    static constexpr quint32 uiMask000_STEUER_MAN_BED_Option = 0x100000;
    static constexpr quint32 uiMask016_KANTENMAGAZINM_AUTO_HWV1Option = 0x200000;
    static constexpr quint32 uiMask015_KANTENEINZELEINZUG_AUTO_HWV1Option = 0x400000;
    static constexpr quint32 uiMask020_LW_VORSCHMELZER_PUR_HWV2Option = 0x800000;
    static constexpr quint32 uiMask052_WEISSBRUCH_HEISSLUFTOption = 0x1000000;
    static constexpr quint32 uiMask054_STRUKTURROLLEROption = 0x2000000;
    static constexpr quint8 Par17 = 17;
    static const QString strFACTORY_USER_NAME; // "w"

    // Calibration and servo axes: dwVorwahlVonVisu bits (zero-point calibration of
    // the radius scrapers and the trimmers, PLC log save, reload of the axis
    // controllers' registers) and the permitted continuous current of an axis
    // controller (position 7 of its parameter module, in 0.1 A).
    static constexpr quint32 uiMaskRZ_Eichung0_Punkt_Vorwahl = 0x1000000;
    static constexpr quint32 uiMaskKF_Eichung0_Punkt_Vorwahl = 0x800000;
    // dwVorwahlVonVisu: zero-point calibration of the height, fence, pressure unit and
    // grooving axes; the glue-pot diagnosis.
    static constexpr quint32 uiMaskDB_Eichung0_Punkt_Vorwahl = 0x4000000;
    static constexpr quint32 uiMask020_LB_DG_Vorwahl = 0x2;
    static constexpr quint32 uiMaskLogPLC_Vorwahl = 262144;
    static constexpr quint32 uiMaskR_U_REG_Vorwahl = 128;
    static constexpr quint8 byPLCxx_AxisController_Maximaler_Dauerstrom = 7;
};

} // namespace Config
