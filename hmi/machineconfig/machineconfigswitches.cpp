// The 59 option switches of the machine configuration page: one row per switch with
// its option word, mask, status text and further action, and the one click routine
// that all switch methods forward to.

#include "hmi/machineconfig/machineconfigscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/constants.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// Supplies the ending that most status texts share. The lookup runs at each call, so a translator
// installed later takes effect with the next click. Without a matching entry Qt returns the source
// text, here "Active" or "Invalidated".
QString stateText(bool on)
{
    // The context string has to match the one in the translation files exactly; a different
    // context finds no entry and the English word is shown instead.
    return on ? QCoreApplication::translate("CMachineConfigScreen", "Active")
              : QCoreApplication::translate("CMachineConfigScreen", "Invalidated");
}

// Like the other text functions, this takes the state after the toggle and has the signature the
// statusText column calls. Its source string is a lookup key rather than display wording, so with
// no translation loaded the operator would read "O_V201_12_Trennmittel / Active".
QString text_switch053_PO_TM_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_V201_12_Trennmittel") + " / " + stateText(on);
}

QString text_switch015_KZ_IR_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Infrared lamp") + " / " + stateText(on);
}

// The lookup key contains an umlaut. Qt reads the source bytes as UTF-8, so the file must stay in
// that encoding; otherwise the lookup misses and garbled letters appear on the page.
QString text_switch040_FA_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Fügefräser") + " / " + stateText(on);
}

QString text_switch043_KF_TB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_V207_12_Topfband") + " / " + stateText(on);
}

QString text_switch053_PO_AS_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Antistatik") + " / " + stateText(on);
}

QString text_switch050_RZ_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Radienziehklinge") + " / " + stateText(on);
}

QString text_switch044_ER_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden") + " / " + stateText(on);
}

QString text_switch051_FZ_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Flächenziehklinge") + " / " + stateText(on);
}

QString text_switch053_PO_RM_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_V202_14_Reinigungsmittel") + " / " + stateText(on);
}

QString text_switch053_PO_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Polieren") + " / " + stateText(on);
}

// Joins two separately translated parts with " : ", so the second part is shared with the other
// texts that use the same key. Untranslated and switched on it gives "Radiusfräsen :
// AggregatTypZustellung / Active".
QString text_switch043_KF_MZ_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Radiusfräsen") + " : "
        + QCoreApplication::translate("CMachineConfigScreen", "AggregatTypZustellung") + " / " + stateText(on);
}

QString text_switch050_RZ_MZ_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Radienziehklinge") + " : "
        + QCoreApplication::translate("CMachineConfigScreen", "AggregatTypZustellung") + " / " + stateText(on);
}

QString text_switch031_KA_15_MZ_TB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_V203_14_KappenSchwenk") + " : "
        + QCoreApplication::translate("CMachineConfigScreen", "AggregatTypZustellung") + " / " + stateText(on);
}

// The digit 2 belongs to the fixed pattern and is not a placeholder. Untranslated and switched
// off, the result is " => Eckenrunden: 2 Motoren / Invalidated".
QString text_switch044_ER_2M_Option(bool on)
{
    return QStringLiteral(" => %1: 2 %2")
               .arg(QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden"),
                    QCoreApplication::translate("CMachineConfigScreen", "Motoren"))
        + " / " + stateText(on);
}

QString text_switch045_NUT_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Groove") + " / " + stateText(on);
}

// Here a set bit means automatic positioning. The four V_MZ texts that follow use the same pattern
// with the opposite sense, so the two words must not be swapped when copying between them.
QString text_switch044_ER_HorizAutoOption(bool on)
{
    // The three-argument form of arg fills all placeholders in one pass, so a percent sign
    // followed by a digit inside a translated word is not taken for another placeholder. Chained
    // single calls would lose that.
    return QStringLiteral(" %1: %2 => %3")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden"),
             QCoreApplication::translate("CMachineConfigScreen", "Positionierung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "automatisch")
                : QCoreApplication::translate("CMachineConfigScreen", "händisch"));
}

// A set bit means positioning by hand: on gives " Druckbalken: Positionierung => händisch", off
// ends in "automatisch". This agrees with action A, which sets this bit when the automatic drive
// is switched off.
QString text_switch012_DB_V_MZ_Option(bool on)
{
    return QStringLiteral(" %1: %2 => %3")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "Druckbalken"),
             QCoreApplication::translate("CMachineConfigScreen", "Positionierung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "händisch")
                : QCoreApplication::translate("CMachineConfigScreen", "automatisch"));
}

// Same sense as the text above: the option being on stands for manual positioning, so the ending
// is chosen directly and stateText is not used.
QString text_switch022_AP_V_MZ_Option(bool on)
{
    return QStringLiteral(" %1: %2 => %3")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "Anpresseinheit"),
             QCoreApplication::translate("CMachineConfigScreen", "Positionierung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "händisch")
                : QCoreApplication::translate("CMachineConfigScreen", "automatisch"));
}

// The label names "Einzugslineal" although the switch carries the 040_FA prefix, so searching the
// page for the wording of the plain 040_FA switch does not lead here.
QString text_switch040_FA_V_MZ_Option(bool on)
{
    return QStringLiteral(" %1: %2 => %3")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "Einzugslineal"),
             QCoreApplication::translate("CMachineConfigScreen", "Positionierung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "händisch")
                : QCoreApplication::translate("CMachineConfigScreen", "automatisch"));
}

// Last of the four texts where on means manual. All four switches are also turned on together by
// action A, but on that path their own texts are not shown.
QString text_switch050_RZ_V_MZ_Option(bool on)
{
    return QStringLiteral(" %1: %2 => %3")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "Radienziehklinge"),
             QCoreApplication::translate("CMachineConfigScreen", "Positionierung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "händisch")
                : QCoreApplication::translate("CMachineConfigScreen", "automatisch"));
}

QString text_switch013_KF_V2_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_KettenfoerdSpeedV2") + " / " + stateText(on);
}

QString text_switch013_KF_ZS_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Zentralschmierung") + " / " + stateText(on);
}

QString text_switch020_LW_VS_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Vorschmelzer") + " / " + stateText(on);
}

QString text_switch051_FZ_INV_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Flächenziehklinge")
        + QCoreApplication::translate("CMachineConfigScreen", "Inverse < - > Standard") + " / " + stateText(on);
}

QString text_switch051_FZ_TB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Flächenziehklinge") + " + "
        + QCoreApplication::translate("CMachineConfigScreen", "O_V207_12_Topfband") + " / " + stateText(on);
}

// Combines two existing keys, the corner-rounding label and the one used by
// switch013_KF_V2_Option, so a changed translation of either shows up in both places.
QString text_switch044_ER_V2_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden") + " => "
        + QCoreApplication::translate("CMachineConfigScreen", "O_KettenfoerdSpeedV2") + " / " + stateText(on);
}

QString text_switch020_LW_GL_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "O_LeimwalzeGegenlauf") + " / " + stateText(on);
}

// The option is a negative one: bit set reads "without Sensor", bit clear reads "with Sensor".
// Code that tests this bit for the presence of a sensor has to invert it.
QString text_switch015_KZ_OhneSensor_Option(bool on)
{
    return QStringLiteral(" => %1: => %2")
        .arg(QCoreApplication::translate("CMachineConfigScreen", "I_1_SensorKantenerkennung"),
             on ? QCoreApplication::translate("CMachineConfigScreen", "without Sensor")
                : QCoreApplication::translate("CMachineConfigScreen", "with Sensor"));
}

// The label is a fixed literal and stays the same in every language; only the state word is
// translated.
QString text_switch020_LW_HotAir_Option(bool on)
{
    return QStringLiteral(" => Hot-Air") + " / " + stateText(on);
}

QString text_switch031_KA_V_EL(bool on)
{
    return QStringLiteral("2M Schräg, T25 60.12 ") + QCoreApplication::translate("CMachineConfigScreen", "Kappen")
        + " HWV2 / " + stateText(on);
}

// This bit chooses between two equipment variants instead of enabling something. Either way the
// text ends in "Active"; only the prefix changes, "(Galvory) " when set and "(Ossirak T25) " when
// clear. Calling stateText here would wrongly report the second variant as invalidated.
QString text_switch040_FA_HWV2_Option(bool on)
{
    return (on ? QStringLiteral("(Galvory) ") : QStringLiteral("(Ossirak T25) "))
        + QCoreApplication::translate("CMachineConfigScreen", "Fügefräser") + " + "
        + QCoreApplication::translate("CMachineConfigScreen", "Konfig") + " / "
        + QCoreApplication::translate("CMachineConfigScreen", "Active");
}

QString text_switch031_KA_HWV3_Option(bool on)
{
    return QStringLiteral("2M Schräg, T23 60.06 ") + QCoreApplication::translate("CMachineConfigScreen", "Kappen")
        + " HWV3: ab 03-2017" + " / " + stateText(on);
}

QString text_switch031_KA_HWV4_Option(bool on)
{
    return QStringLiteral("1M Horizontal, T21 45.03 ") + QCoreApplication::translate("CMachineConfigScreen", "Kappen")
        + " HWV4: ab 03-2017" + " / " + stateText(on);
}

QString text_switch044_ER_2M_HWV2_Option(bool on)
{
    return QStringLiteral("(2M , T23 60.06) ") + QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden")
        + " HWV2" + " / " + stateText(on);
}

// Unlike the HWV2 text for the same unit, this is an ordinary on/off option: the prefix is fixed
// and the state word changes.
QString text_switch040_FA_HWV3_Option(bool on)
{
    return QStringLiteral("(T21 45.03 / T23 60.06) ")
        + QCoreApplication::translate("CMachineConfigScreen", "Fügefräser") + " HWV3: ab 03-2017" + " / "
        + stateText(on);
}

QString text_switch053_PO_GLEIT_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Gleitmittel") + " / " + stateText(on);
}

QString text_switch020_LW_tavrin_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Tavrin") + " / " + stateText(on);
}

QString text_switch_000_ExternesAnalogModulDormag(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "ExternesAnalogModulDormag") + " / " + stateText(on);
}

QString text_switch044_ER_HWV2_Option(bool on)
{
    return QStringLiteral("(1M , T21 45.03) ") + QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden")
        + " HWV2" + " / " + stateText(on);
}

QString text_switch055_WS_Retour_Option(bool on)
{
    return QStringLiteral("R-Drive / ") + stateText(on);
}

QString text_switch015_KZ_Streifenmagazin_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Streifenmagazin") + " / " + stateText(on);
}

QString text_switch031_KA_HWV5_Option(bool on)
{
    return QStringLiteral("1M Schräg, T21 45.03 ") + QCoreApplication::translate("CMachineConfigScreen", "Kappen")
        + " HWV5: 2M ab 06-2017" + " / " + stateText(on);
}

QString text_switch020_LW_tavrin_Prof_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Tavrin") + " Proffesional / " + stateText(on);
}

QString text_switch020_LW_STEPP_Option(bool on)
{
    return QStringLiteral("Leimbecken mit Schrittmotor / ") + stateText(on);
}

QString text_switch050_RZ_TB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Radienziehklinge") + " "
        + QCoreApplication::translate("CMachineConfigScreen", "O_V207_12_Topfband") + " / " + stateText(on);
}

QString text_switch056_GB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "glueBox") + " / " + stateText(on);
}

QString text_switch_044_ER_2M_HWV3_Option(bool on)
{
    return QStringLiteral("(2M , T27 60.12) ") + QCoreApplication::translate("CMachineConfigScreen", "Eckenrunden")
        + " HWV3" + " / " + stateText(on);
}

QString text_switch_043_VF_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "PreMilling") + " / " + stateText(on);
}

// The state word refers to the manual mode, not to the pre-milling unit itself: "PreMilling -
// Manual / Invalidated" says that manual mode is off, while the unit has its own switch.
QString text_switch_043_VF_V_MZ_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "PreMilling") + " - "
        + QCoreApplication::translate("CMachineConfigScreen", "Manual") + " / " + stateText(on);
}

QString text_switch_000_ZS_AGG_AUTO_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "Central lubrication") + " - "
        + QCoreApplication::translate("CMachineConfigScreen", "Aggregat") + " / " + stateText(on);
}

QString text_switch_000_STEUER_MAN_BED_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "ControlTerminalRemote") + " / " + stateText(on);
}

QString text_switch_016_KM_AUTO_HWV1_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "AutomaticEdgeMagazine") + " HWV1 / " + stateText(on);
}

QString text_switch_015_KEE_AUTO_HWV1_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "SingleEdgeFeeder") + " HWV1 / " + stateText(on);
}

QString text_switch_020_LW_VS_PUR_HWV2_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "LeimbeckenVorschmelzer") + " PUR HWV2 / "
        + stateText(on);
}

QString text_switch_052_WB_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "StressWhiteningHotAirBlower") + " / " + stateText(on);
}

QString text_switch_054_SR_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "TexturedRoller") + " / " + stateText(on);
}

QString text_switch_000_SPG_UEBERWACH_HWV1_Option(bool on)
{
    return (on ? QCoreApplication::translate("CMachineConfigScreen", "I_Spannungsüberwachung") + "HWV1 / "
                    + QCoreApplication::translate("CMachineConfigScreen", "Active")
               : QCoreApplication::translate("CMachineConfigScreen", "I_Spannungsüberwachung") + " HWV1 / "
                    + QCoreApplication::translate("CMachineConfigScreen", "Invalidated"));
}

QString text_switch_000_SPG_UEBERWACH_HWV2_Option(bool on)
{
    return QCoreApplication::translate("CMachineConfigScreen", "I_Spannungsüberwachung") + " HWV2 / " + stateText(on);
}

// Action letters: A forces the four manual positioning switches when the automatic
// drive goes off; B and C clear the dependent corner-rounding bits first; D takes the
// professional glue option off with its base option; E makes the two voltage
// monitoring versions exclude each other; F writes the new state to the debug output.
const CMachineConfigScreen::SwitchRow kRows[] = {
    {"switch000_MA_AUTO_Option", "switch000_MA_AUTO_Option", 1, Config::Constants::uiMask000_MA_AUTO_Option, nullptr,
     true, 'A'},
    {"switch053_PO_TM_Option", "switch053_PO_TM_Option", 1, Config::Constants::uiMask053_PO_TM_Option,
     text_switch053_PO_TM_Option, false, 0},
    {"switch015_KZ_IR_Option", "switch015_KZ_IR_Option", 1, Config::Constants::uiMask015_KZ_IR_Option,
     text_switch015_KZ_IR_Option, false, 0},
    {"switch040_FA_Option", "switch040_FA_Option", 1, Config::Constants::uiMask040_FA_Option, text_switch040_FA_Option,
     true, 0},
    {"switch043_KF_TB_Option", "switch043_KF_TB_Option", 1, Config::Constants::uiMask043_KF_TB_Option,
     text_switch043_KF_TB_Option, false, 0},
    {"switch053_PO_AS_Option", "switch053_PO_AS_Option", 1, Config::Constants::uiMask053_PO_AS_Option,
     text_switch053_PO_AS_Option, false, 0},
    {"switch050_RZ_Option", "switch050_RZ_Option", 1, Config::Constants::uiMask050_RZ_Option, text_switch050_RZ_Option,
     true, 0},
    {"switch044_ER_Option", "switch044_ER_Option", 1, Config::Constants::uiMask044_ER_Option, text_switch044_ER_Option,
     true, 'B'},
    {"switch051_FZ_Option", "switch051_FZ_Option", 1, Config::Constants::uiMask051_FZ_Option, text_switch051_FZ_Option,
     false, 0},
    {"switch053_PO_RM_Option", "switch053_PO_RM_Option", 1, Config::Constants::uiMask053_PO_RM_Option,
     text_switch053_PO_RM_Option, false, 0},
    {"switch053_PO_Option", "switch053_PO_Option", 1, Config::Constants::uiMask053_PO_Option, text_switch053_PO_Option,
     false, 0},
    {"switch043_KF_MZ_Option", "switch043_KF_MZ_Option", 1, Config::Constants::uiMask043_KF_MZ_Option,
     text_switch043_KF_MZ_Option, false, 0},
    {"switch050_RZ_MZ_Option", "switch050_RZ_MZ_Option", 1, Config::Constants::uiMask050_RZ_MZ_Option,
     text_switch050_RZ_MZ_Option, false, 0},
    {"switch031_KA_15_MZ_TB_Option", "switch031_KA_15_MZ_TB_Option", 1, Config::Constants::uiMask031_KA_15_MZ_Option,
     text_switch031_KA_15_MZ_TB_Option, false, 0},
    {"switch044_ER_2M_Option", "switch044_ER_2M_Option", 1, Config::Constants::uiMask044_ER_2M_HWV1_Option,
     text_switch044_ER_2M_Option, false, 0},
    {"switch045_NUT_Option", "switch045_NUT_Option", 1, Config::Constants::uiMask045_NUT_Option,
     text_switch045_NUT_Option, false, 0},
    {"switch044_ER_HorizAutoOption", "switch044_ER_HorizAutoOption", 1, Config::Constants::uiMask044_ER_H_AUTO_Option,
     text_switch044_ER_HorizAutoOption, false, 0},
    {"switch012_DB_V_MZ_Option", "switch012_DB_V_MZ_Option", 1, Config::Constants::uiMask012_DB_V_MZ_Option,
     text_switch012_DB_V_MZ_Option, false, 0},
    {"switch022_AP_V_MZ_Option", "switch022_AP_V_MZ_Option", 1, Config::Constants::uiMask022_AP_V_MZ_Option,
     text_switch022_AP_V_MZ_Option, false, 0},
    {"switch040_FA_V_MZ_Option", "switch040_FA_V_MZ_Option", 1, Config::Constants::uiMask040_FA_V_MZ_Option,
     text_switch040_FA_V_MZ_Option, false, 0},
    {"switch050_RZ_V_MZ_Option", "switch050_RZ_V_MZ_Option", 1, Config::Constants::uiMask050_RZ_V_MZ_Option,
     text_switch050_RZ_V_MZ_Option, false, 0},
    {"switch013_KF_V2_Option", "switch013_KF_V2_Option", 1, Config::Constants::uiMask013_KF_V2_Option,
     text_switch013_KF_V2_Option, true, 'C'},
    {"switch013_KF_ZS_Option", "switch013_KF_ZS_Option", 1, Config::Constants::uiMask013_KF_ZS_Option,
     text_switch013_KF_ZS_Option, false, 0},
    {"switch020_LW_VS_Option", "switch020_LW_VS_Option", 1, Config::Constants::uiMask020_LW_VS_Option,
     text_switch020_LW_VS_Option, false, 0},
    {"switch051_FZ_INV_Option", "switch051_FZ_INV_Option", 1, Config::Constants::uiMask051_FZ_INV_Option,
     text_switch051_FZ_INV_Option, false, 0},
    {"switch051_FZ_TB_Option", "switch051_FZ_TB_Option", 1, Config::Constants::uiMask051_FZ_TB_Option,
     text_switch051_FZ_TB_Option, true, 0},
    {"switch044_ER_V2_Option", "switch044_ER_V2_Option", 1, Config::Constants::uiMask044_ER_V2_Option,
     text_switch044_ER_V2_Option, false, 0},
    {"switch020_LW_GL_Option", "switch020_LW_GL_Option", 1, Config::Constants::uiMask020_LW_GL_Option,
     text_switch020_LW_GL_Option, false, 0},
    {"switch015_KZ_OhneSensor_Option", "switch015_KZ_OhneSensor_Option", 1, Config::Constants::uiMask015_KZ_OS_Option,
     text_switch015_KZ_OhneSensor_Option, false, 0},
    {"switch020_LW_HotAir_Option", "switch020_LW_HotAir_Option", 1, Config::Constants::uiMask020_LW_H_AIR_Option,
     text_switch020_LW_HotAir_Option, false, 0},
    {"switch031_KA_V_EL", "switch031_KA_V_EL", 1, Config::Constants::uiMask031_KA_V_EL_Option, text_switch031_KA_V_EL,
     false, 0},
    {"switch040_FA_HWV2_Option", "switch040_FA_HWV2_Option", 2, Config::Constants::uiMask040_FA_HWV2_Option,
     text_switch040_FA_HWV2_Option, true, 0},
    {"switch031_KA_HWV3_Option", "switch031_KA_HWV3_2M_Option", 2, Config::Constants::uiMask031_KA_2M_HWV3_Option,
     text_switch031_KA_HWV3_Option, false, 0},
    {"switch031_KA_HWV4_Option", "switch031_KA_HWV4_1M_Option", 2, Config::Constants::uiMask031_KA_HWV4_Option,
     text_switch031_KA_HWV4_Option, false, 0},
    {"switch044_ER_2M_HWV2_Option", "switch044_ER_2M_HWV2_Option", 2, Config::Constants::uiMask044_ER_2M_HWV2_Option,
     text_switch044_ER_2M_HWV2_Option, false, 0},
    {"switch040_FA_HWV3_Option", "switch040_FA_HWV3_Option", 2, Config::Constants::uiMask040_FA_HWV3_Option,
     text_switch040_FA_HWV3_Option, true, 0},
    {"switch053_PO_GLEIT_Option", "switch053_PO_GLEIT_Option", 2, Config::Constants::uiMask053_PO_GLEIT_Option,
     text_switch053_PO_GLEIT_Option, true, 0},
    {"switch020_LW_tavrin_Option", "switch020_LW_tavrin_Option", 2, Config::Constants::uiMask020_LW_Tavrin_Option,
     text_switch020_LW_tavrin_Option, true, 'D'},
    {"switch_000_ExternesAnalogModulDormag", "switch_000_ExternesAnalogModulDormag", 2,
     Config::Constants::uiMask000_ExternesAnalogModulDormag_Option, text_switch_000_ExternesAnalogModulDormag, false,
     'F'},
    {"switch044_ER_HWV2_Option", "switch044_ER_HWV2_Option", 2, Config::Constants::uiMask044_ER_HWV2_Option,
     text_switch044_ER_HWV2_Option, true, 'B'},
    {"switch055_WS_Retour_Option", "switch055_WS_Retour_Option", 2, Config::Constants::uiMask055_WS_Retour_Option,
     text_switch055_WS_Retour_Option, false, 0},
    {"switch015_KZ_Streifenmagazin_Option", "switch015_KZ_Streifenmagazin_Option", 2,
     Config::Constants::uiMask015_KZ_Streifenmagazin_Option, text_switch015_KZ_Streifenmagazin_Option, false, 0},
    {"switch031_KA_HWV5_Option", "switch031_KA_HWV5_1M_Option", 2, Config::Constants::uiMask031_KA_HWV5_Option,
     text_switch031_KA_HWV5_Option, false, 0},
    {"switch020_LW_tavrin_Prof_Option", "switch020_LW_tavrin_Prof_Option", 2,
     Config::Constants::uiMask020_LW_Tavrin_Prof_Option, text_switch020_LW_tavrin_Prof_Option, false, 0},
    {"switch020_LW_STEPP_Option", "switch020_LW_STEPP_Option", 2, Config::Constants::uiMask020_LW_STEPP_Option,
     text_switch020_LW_STEPP_Option, false, 0},
    {"switch050_RZ_TB_Option", "switch050_RZ_TB_Option", 2, Config::Constants::uiMask050_RZ_TB_Option,
     text_switch050_RZ_TB_Option, false, 0},
    {"switch056_GB_Option", "switch056_GB_Option", 2, Config::Constants::uiMask021_GB_Option, text_switch056_GB_Option,
     false, 0},
    {"switch_044_ER_2M_HWV3_Option", "switch_044_ER_2M_HWV3_Option", 2,
     Config::Constants::uiMask044_ECKENRUNDEN_2MOTOR_HWV3Option, text_switch_044_ER_2M_HWV3_Option, false, 0},
    {"switch_043_VF_Option", "switch_043_VF_Option", 2, Config::Constants::uiMask043_VORFRAESENOption,
     text_switch_043_VF_Option, false, 0},
    {"switch_043_VF_V_MZ_Option", "switch_043_VF_V_MZ_Option", 2, Config::Constants::uiMask043_VORFAESEN_MANUELLOption,
     text_switch_043_VF_V_MZ_Option, false, 0},
    {"switch_000_ZS_AGG_AUTO_Option", "switch_000_ZS_AGG_AUTO_Option", 2,
     Config::Constants::uiMask000_ZENTRALSCHMIER_AGGREGAT_AUTOOption, text_switch_000_ZS_AGG_AUTO_Option, false, 0},
    {"switch_000_STEUER_MAN_BED_Option", "switch_000_STEUER_MAN_BED_Option", 2,
     Config::Constants::uiMask000_STEUER_MAN_BED_Option, text_switch_000_STEUER_MAN_BED_Option, false, 0},
    {"switch_016_KM_AUTO_HWV1_Option", "switch_016_KM_AUTO_HWV1_Option", 2,
     Config::Constants::uiMask016_KANTENMAGAZINM_AUTO_HWV1Option, text_switch_016_KM_AUTO_HWV1_Option, false, 0},
    {"switch_015_KEE_AUTO_HWV1_Option", "switch_015_KEE_AUTO_HWV1_Option", 2,
     Config::Constants::uiMask015_KANTENEINZELEINZUG_AUTO_HWV1Option, text_switch_015_KEE_AUTO_HWV1_Option, false, 0},
    {"switch_020_LW_VS_PUR_HWV2_Option", "switch_020_LW_VS_PUR_HWV2_Option", 2,
     Config::Constants::uiMask020_LW_VORSCHMELZER_PUR_HWV2Option, text_switch_020_LW_VS_PUR_HWV2_Option, false, 0},
    {"switch_052_WB_Option", "switch_052_WB_Option", 2, Config::Constants::uiMask052_WEISSBRUCH_HEISSLUFTOption,
     text_switch_052_WB_Option, false, 0},
    {"switch_054_SR_Option", "switch_054_SR_Option", 2, Config::Constants::uiMask054_STRUKTURROLLEROption,
     text_switch_054_SR_Option, false, 0},
    {"switch_000_SPG_UEBERWACH_HWV1_Option", "switch_000_SPG_UEBERWACH_HWV1_Option", 2,
     Config::Constants::uiMask000_SPANNUNGSUEBERWACHUNGHWV1Option, text_switch_000_SPG_UEBERWACH_HWV1_Option, false,
     'E'},
    {"switch_000_SPG_UEBERWACH_HWV2_Option", "switch_000_SPG_UEBERWACH_HWV2_Option", 2,
     Config::Constants::uiMask000_SPANNUNGSUEBERWACHUNGHWV2Option, text_switch_000_SPG_UEBERWACH_HWV2_Option, false,
     'E'},
};

// Taken from the array, so the bounds check in switchClicked and the count given out by switchRows
// follow the table by themselves.
constexpr int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));
// Stops the build when a row is added or dropped without adapting the click methods, which carry
// their row index as a plain number. It cannot detect two rows changing places: the count stays 59
// while two switches would operate each other's option.
static_assert(kRowCount == 59, "one row per option switch");

// Only the value 1 selects the first option word; any other number, including 0, reads the second.
// The word column in the table therefore has to hold 1 or 2.
unsigned int readWord(quint8 word)
{
    return word == 1 ? HMI::VWVariables::getParameter_Optionen() : HMI::VWVariables::getParameter_Optionen2();
}

// Uses the same selection rule as readWord. The two must stay in step, or changeBit would read one
// word and write its contents over the other.
void writeWord(quint8 word, unsigned int value)
{
    if (word == 1)
        HMI::VWVariables::setParameter_Optionen(value);
    else
        HMI::VWVariables::setParameter_Optionen2(value);
}

// One read, one bit operation and one write of the whole word.
void changeBit(quint8 word, quint32 mask, bool on)
{
    // The word is fetched afresh for every change, so several calls within one click build on each
    // other. Keeping one copy across calls would write back bits that an earlier call had just
    // cleared.
    const unsigned int value = readWord(word);
    // With value 1010 and mask 0100 in binary, on gives 1110, and off applied to that gives 1010
    // again. Bits outside the mask keep their value, and repeating a call with the same state
    // changes nothing.
    writeWord(word, on ? (value | mask) : (value & ~mask));
}

// Suffix that turns a control name into its property key, for example
// "switch040_FA_Option.CurrentState". Both state and setState build their key with it, so it must
// be changed in this one place only.
const QString kCurrentState = QStringLiteral(".CurrentState");
// One status line serves all the switches, so each insert replaces the previous text and only the
// last one written during a click remains.
const QString kStatusLine = QStringLiteral("lbStatus.Text");

} // namespace

// Gives the caller direct access to the constant table. The rows have static lifetime and must not
// be freed; a row's position is the same index that switchClicked takes.
const CMachineConfigScreen::SwitchRow *CMachineConfigScreen::switchRows(int *count)
{
    // The count is optional, so a caller that needs only the pointer may pass null.
    if (count)
        *count = kRowCount;
    return kRows;
}

// Searches the rows one after another by key, with an exact, case-sensitive comparison. The key is
// not always the control name: "switch031_KA_HWV3_Option" finds its row, while its control name
// "switch031_KA_HWV3_2M_Option" does not.
const CMachineConfigScreen::SwitchRow *CMachineConfigScreen::switchRow(const QString &key)
{
    for (const SwitchRow &row : kRows)
        if (key == QLatin1String(row.key))
            return &row;
    // An unknown key ends here, so callers have to test the pointer before using it.
    return nullptr;
}

// Reads what the page shows, not the option word. A control without an entry yields an invalid
// variant, which converts to false, so an unset switch counts as off. The argument must be the
// control name from the row, not its key.
bool CMachineConfigScreen::state(const QString &control) const
{
    return m_controlPropertyMap.value(control + kCurrentState).toBool();
}

// Changes the page entry only. The option bit needs a separate changeBit, which is why the two
// calls appear in pairs in switchClicked; leaving one out makes page and option word disagree.
void CMachineConfigScreen::setState(const QString &control, bool on)
{
    m_controlPropertyMap.insert(control + kCurrentState, on);
}

// Handles one click in a fixed order: clear dependent options, toggle the page state, write the
// switch's own bit, show its text, apply follow-up changes, then refresh visibility. The new
// direction comes from the page state, so the page must have been filled from the option words
// before the first click, otherwise the click sets the bit according to a wrong starting point.
void CMachineConfigScreen::switchClicked(int index)
{
    // Valid indexes run from 0 to 58. Anything else returns before a property or an option word is
    // touched.
    if (index < 0 || index >= kRowCount)
        return;
    using Config::Constants;
    const SwitchRow &row = kRows[index];
    // Page properties go by the control name, which differs from the key in three rows: the HWV3,
    // HWV4 and HWV5 switches of 031_KA, whose control names carry an extra "2M" or "1M".
    const QString control = QLatin1String(row.control);

    // Before the toggle.
    switch (row.action) {
    // This row has no status function, so nothing later in the click overwrites the fixed text put
    // in here. It is the same for both directions of the switch.
    case 'A':
        m_controlPropertyMap.insert(kStatusLine, QStringLiteral("q-drive <==> k-drive q-drive+"));
        break;
    // Shared by switch044_ER_Option and switch044_ER_HWV2_Option, and runs whether the click turns
    // them on or off. The word number is the constant 1 rather than row.word because the second of
    // these switches keeps its own bit in word 2, while both dependent bits lie in word 1.
    case 'B':
        // The dependent switches follow their cleared bits, so that the page and the
        // save's log never show an option on whose bit is clear.
        changeBit(1, Constants::uiMask044_ER_H_AUTO_Option, false);
        setState(QStringLiteral("switch044_ER_HorizAutoOption"), false);
        changeBit(1, Constants::uiMask044_ER_V2_Option, false);
        setState(QStringLiteral("switch044_ER_V2_Option"), false);
        break;
    // Clears just the V2 bit of the corner rounding; the horizontal automatic option stays as it
    // was. That bit shares word 1 with the clicked switch, which works because the later changeBit
    // reads the word again after this clear.
    case 'C':
        changeBit(1, Constants::uiMask044_ER_V2_Option, false);
        setState(QStringLiteral("switch044_ER_V2_Option"), false);
        break;
    default:
        break;
    }

    // Toggle.
    setState(control, !state(control));
    // Read back after the toggle, so from here on the variable means the new state. Everything
    // below, from the bit to the follow-up actions, depends on that.
    const bool on = state(control);
    if (row.action == 'F')
        qCDebug(lcMachineConfig).noquote() << (on ? "true" : "false");

    // Sets the bit to the page state instead of flipping it. If bit and page had drifted apart,
    // the click brings them together again: page off and bit already set gives page on, bit set.
    changeBit(row.word, row.mask, on);

    // Only the first row has no text function; calling through its null pointer would crash.
    // Options changed as a side effect do not report here, so the line always describes the
    // clicked switch.
    if (row.statusText)
        m_controlPropertyMap.insert(kStatusLine, row.statusText(on));

    // After the status text.
    switch (row.action) {
    case 'A':
        // Works in one direction only. Switching the automatic drive on again leaves the four
        // manual options set, and each then has to be switched back by its own click.
        if (!on) {
            // The masks here and the control names in the next loop describe the same four
            // switches. A switch added to one list must be added to the other, or its bit and its
            // display part ways. All four masks belong to word 1.
            for (quint32 mask : {Constants::uiMask050_RZ_V_MZ_Option, Constants::uiMask012_DB_V_MZ_Option,
                                 Constants::uiMask022_AP_V_MZ_Option, Constants::uiMask040_FA_V_MZ_Option})
                changeBit(1, mask, true);
            for (const char *name : {"switch050_RZ_V_MZ_Option", "switch012_DB_V_MZ_Option", "switch022_AP_V_MZ_Option",
                                     "switch040_FA_V_MZ_Option"})
                setState(QLatin1String(name), true);
        }
        break;
    // Runs after the base option's own bit has been written, so the word read here already has
    // that bit cleared and the second write keeps it so.
    case 'D':
        // The page state of the dependent switch decides. If it is already off, the second option
        // word is not written again.
        if (!on && state(QStringLiteral("switch020_LW_tavrin_Prof_Option"))) {
            HMI::VWVariables::setParameter_Optionen2(CL_Home::Util::ClearBit(
                HMI::VWVariables::getParameter_Optionen2(), Constants::uiMask020_LW_Tavrin_Prof_Option));
            setState(QStringLiteral("switch020_LW_tavrin_Prof_Option"), false);
        }
        break;
    // Acts only when a version is switched on. Switching one off leaves the other alone, so having
    // both off is allowed.
    case 'E':
        if (on) {
            // Both monitoring rows share this letter, and the mask tells which was clicked.
            // Clicking HWV1 makes first true, so the name and the mask chosen below are those of
            // HWV2, and the other way round.
            const bool first = row.mask == Constants::uiMask000_SPANNUNGSUEBERWACHUNGHWV1Option;
            const QString other = first ? QStringLiteral("switch_000_SPG_UEBERWACH_HWV2_Option")
                                        : QStringLiteral("switch_000_SPG_UEBERWACH_HWV1_Option");
            // Without this test every activation would rewrite the word even when the other
            // version is off. The test looks at the page entry, so it relies on page and word
            // agreeing.
            if (state(other)) {
                setState(other, false);
                changeBit(2,
                          first ? Constants::uiMask000_SPANNUNGSUEBERWACHUNGHWV2Option
                                : Constants::uiMask000_SPANNUNGSUEBERWACHUNGHWV1Option,
                          false);
            }
        }
        break;
    default:
        break;
    }

    // Comes last so that the refresh finds the final state, including the options forced by the
    // follow-up actions. Rows without this flag skip it; an option that begins to influence
    // visibility needs the flag set in its row.
    if (row.visibility)
        checkVisibilityOfSymbols();
}

// This and the methods below pass the position of their row in kRows as a fixed number. Inserting
// a row in the middle shifts all later positions, so new rows belong at the end, together with a
// method using the next number.
void CMachineConfigScreen::switch000_MA_AUTO_Option_Click()
{
    switchClicked(0);
}
void CMachineConfigScreen::switch053_PO_TM_Option_Click()
{
    switchClicked(1);
}
void CMachineConfigScreen::switch015_KZ_IR_Option_Click()
{
    switchClicked(2);
}
void CMachineConfigScreen::switch040_FA_Option_Click()
{
    switchClicked(3);
}
void CMachineConfigScreen::switch043_KF_TB_Option_Click()
{
    switchClicked(4);
}
void CMachineConfigScreen::switch053_PO_AS_Option_Click()
{
    switchClicked(5);
}
void CMachineConfigScreen::switch050_RZ_Option_Click()
{
    switchClicked(6);
}
// The click also turns off rows 16 and 26, even when corner rounding is being switched on. Those
// two options therefore have to be chosen after this one.
void CMachineConfigScreen::switch044_ER_Option_Click()
{
    switchClicked(7);
}
void CMachineConfigScreen::switch051_FZ_Option_Click()
{
    switchClicked(8);
}
void CMachineConfigScreen::switch053_PO_RM_Option_Click()
{
    switchClicked(9);
}
void CMachineConfigScreen::switch053_PO_Option_Click()
{
    switchClicked(10);
}
void CMachineConfigScreen::switch043_KF_MZ_Option_Click()
{
    switchClicked(11);
}
void CMachineConfigScreen::switch050_RZ_MZ_Option_Click()
{
    switchClicked(12);
}
void CMachineConfigScreen::switch031_KA_15_MZ_TB_Option_Click()
{
    switchClicked(13);
}
void CMachineConfigScreen::switch044_ER_2M_Option_Click()
{
    switchClicked(14);
}
void CMachineConfigScreen::switch045_NUT_Option_Click()
{
    switchClicked(15);
}
// Rows 7 and 39 reset this option; row 21 does not touch it.
void CMachineConfigScreen::switch044_ER_HorizAutoOption_Click()
{
    switchClicked(16);
}
// First of the four manual positioning switches, rows 17 to 20. Each can be clicked on its own at
// any time; switching row 0 off turns all four on, whatever they were before.
void CMachineConfigScreen::switch012_DB_V_MZ_Option_Click()
{
    switchClicked(17);
}
void CMachineConfigScreen::switch022_AP_V_MZ_Option_Click()
{
    switchClicked(18);
}
void CMachineConfigScreen::switch040_FA_V_MZ_Option_Click()
{
    switchClicked(19);
}
void CMachineConfigScreen::switch050_RZ_V_MZ_Option_Click()
{
    switchClicked(20);
}
// Changing this option in either direction switches row 26 off, so the second speed for corner
// rounding must be selected again afterwards.
void CMachineConfigScreen::switch013_KF_V2_Option_Click()
{
    switchClicked(21);
}
void CMachineConfigScreen::switch013_KF_ZS_Option_Click()
{
    switchClicked(22);
}
void CMachineConfigScreen::switch020_LW_VS_Option_Click()
{
    switchClicked(23);
}
void CMachineConfigScreen::switch051_FZ_INV_Option_Click()
{
    switchClicked(24);
}
void CMachineConfigScreen::switch051_FZ_TB_Option_Click()
{
    switchClicked(25);
}
// Has no action of its own but is reset by rows 7, 21 and 39. For example, after turning it on, a
// click on row 21 leaves it off both on the page and in word 1.
void CMachineConfigScreen::switch044_ER_V2_Option_Click()
{
    switchClicked(26);
}
void CMachineConfigScreen::switch020_LW_GL_Option_Click()
{
    switchClicked(27);
}
void CMachineConfigScreen::switch015_KZ_OhneSensor_Option_Click()
{
    switchClicked(28);
}
void CMachineConfigScreen::switch020_LW_HotAir_Option_Click()
{
    switchClicked(29);
}
// Last row that lives in option word 1; from the next method on, the rows use word 2.
void CMachineConfigScreen::switch031_KA_V_EL_Click()
{
    switchClicked(30);
}
void CMachineConfigScreen::switch040_FA_HWV2_Option_Click()
{
    switchClicked(31);
}
// The method and the row key omit the "2M" that the control name contains. State lookups for this
// switch need the longer control name.
void CMachineConfigScreen::switch031_KA_HWV3_Option_Click()
{
    switchClicked(32);
}
void CMachineConfigScreen::switch031_KA_HWV4_Option_Click()
{
    switchClicked(33);
}
void CMachineConfigScreen::switch044_ER_2M_HWV2_Option_Click()
{
    switchClicked(34);
}
void CMachineConfigScreen::switch040_FA_HWV3_Option_Click()
{
    switchClicked(35);
}
void CMachineConfigScreen::switch053_PO_GLEIT_Option_Click()
{
    switchClicked(36);
}
// Switching this off takes row 43 with it if that one is on; switching it on leaves row 43
// unchanged.
void CMachineConfigScreen::switch020_LW_tavrin_Option_Click()
{
    switchClicked(37);
}
void CMachineConfigScreen::switch_000_ExternesAnalogModulDormag_Click()
{
    switchClicked(38);
}
// Changes two words in one click: the dependent corner-rounding bits in word 1 first, then its own
// bit in word 2.
void CMachineConfigScreen::switch044_ER_HWV2_Option_Click()
{
    switchClicked(39);
}
void CMachineConfigScreen::switch055_WS_Retour_Option_Click()
{
    switchClicked(40);
}
void CMachineConfigScreen::switch015_KZ_Streifenmagazin_Option_Click()
{
    switchClicked(41);
}
void CMachineConfigScreen::switch031_KA_HWV5_Option_Click()
{
    switchClicked(42);
}
// The coupling with row 37 runs one way. A click here changes only this switch and its own bit, in
// both directions.
void CMachineConfigScreen::switch020_LW_tavrin_Prof_Option_Click()
{
    switchClicked(43);
}
void CMachineConfigScreen::switch020_LW_STEPP_Option_Click()
{
    switchClicked(44);
}
void CMachineConfigScreen::switch050_RZ_TB_Option_Click()
{
    switchClicked(45);
}
// The mask for this switch is filed under number 021, not 056, so a search for the switch number
// does not find the constant.
void CMachineConfigScreen::switch056_GB_Option_Click()
{
    switchClicked(46);
}
void CMachineConfigScreen::switch_044_ER_2M_HWV3_Option_Click()
{
    switchClicked(47);
}
void CMachineConfigScreen::switch_043_VF_Option_Click()
{
    switchClicked(48);
}
void CMachineConfigScreen::switch_043_VF_V_MZ_Option_Click()
{
    switchClicked(49);
}
void CMachineConfigScreen::switch_000_ZS_AGG_AUTO_Option_Click()
{
    switchClicked(50);
}
void CMachineConfigScreen::switch_000_STEUER_MAN_BED_Option_Click()
{
    switchClicked(51);
}
void CMachineConfigScreen::switch_016_KM_AUTO_HWV1_Option_Click()
{
    switchClicked(52);
}
void CMachineConfigScreen::switch_015_KEE_AUTO_HWV1_Option_Click()
{
    switchClicked(53);
}
void CMachineConfigScreen::switch_020_LW_VS_PUR_HWV2_Option_Click()
{
    switchClicked(54);
}
void CMachineConfigScreen::switch_052_WB_Option_Click()
{
    switchClicked(55);
}
void CMachineConfigScreen::switch_054_SR_Option_Click()
{
    switchClicked(56);
}
// Turning this on while row 58 is on switches row 58 off, and the status line still shows only the
// text for this version.
void CMachineConfigScreen::switch_000_SPG_UEBERWACH_HWV1_Option_Click()
{
    switchClicked(57);
}
// Counterpart of row 57 and the last valid index. The shared action tells the two apart by mask,
// so a further version would need more than another row with the same letter: the choice there
// knows just two.
void CMachineConfigScreen::switch_000_SPG_UEBERWACH_HWV2_Option_Click()
{
    switchClicked(58);
}
