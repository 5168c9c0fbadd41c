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
    static constexpr quint8 byPLC0_000_MA_Typ = 0;      // module 0: machine type number
    static constexpr quint8 byPLC1_000_MA_KONF = 0;     // module 1: machine option word
    static constexpr quint8 byPLC1_001_MA_System = 45;  // module 1: customer option word
    static constexpr quint8 byPLC1_001_MA_System95 = 95;
    static constexpr quint8 byPLC1_000_MA_KONF97 = 97;
    static constexpr quint8 byPLC1_000_MA_KONF98 = 98;  // module 1: second machine option word
    static constexpr quint8 byPLC1_Displaysize = 72;

    // Bit masks of PLC status, preselection and option words.
    static constexpr quint32 uiMask000_MA_AUTO_Option = 1;
    // dwVorwahlVonVisu: acknowledge the PLC's errors.
    static constexpr quint32 uiMaskClearError_Vorwahl = 65536;

    // Bit masks of HMI words.
    static constexpr quint32 wMaskError_Wartung_Durchfuehren = 1;

    // Type codes and bit masks of stations.
    static constexpr quint8 byMask020_LW_Aktiv = 1;
    // Edge types of the edge feed, equal to the program types.
    static constexpr quint8 byMask015_KZ_Typ_Rolle_1 = 0;  // roll edge 1 mm
    static constexpr quint8 byMask015_KZ_Typ_Rolle_3 = 1;  // roll edge 3 mm
    static constexpr quint8 byMask015_KZ_Typ_Stab_1 = 2;   // strip edge 1 mm
    static constexpr quint8 byMask015_KZ_Typ_Stab_10 = 3;  // strip edge 10 mm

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

    // Machine parameter module numbers.
    static constexpr quint8 Par00 = 0;
    static constexpr quint8 Par01 = 1;
    static constexpr quint8 Par36 = 36;
};

} // namespace Config
