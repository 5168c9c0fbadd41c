/*
 * Tests the typed accessors of HMI::VWVariables against the raw map behind them. For each row of a
 * value table, the setter is called, the entry in AppService::getData() is checked for type and
 * value, and the getter is read back. Other tests go the opposite way and put raw values in with
 * AppService::setValue, to see how getters narrow numbers and parse text, or look at accessors
 * that depart from the usual pattern. The maps are state shared through AppService, so they are
 * created before and released after each test run; accessors called without them store nothing and
 * return defaults.
 */
#include "hmi/plcdata/appservice.h"
#include "testing/support/testsupport.h"
#include "hmi/plcdata/vwvariables.h"

#include <QQmlPropertyMap>
#include <QSignalSpy>

#include <functional>

using VW = HMI::VWVariables;

namespace {

// One value's round trip with its expected results. The accessors differ in parameter and return
// types, so std::function hides them behind one signature and lets all rows share a vector. The
// two expectations are kept apart because a getter may return something other than the entry: a
// Truth row stores -1234 and reads 1.
struct ValueRow
{
    // Serves as the map key and also as the failure message. It points at a string literal, so it
    // stays valid as long as the static table does.
    const char *name;
    std::function<void()> set;
    std::function<QVariant()> get;
    QVariant stored;   // the raw "backendData" entry the setter leaves
    QVariant readBack; // what the getter returns, as a QVariant
};

// Sample per value type: what the setter gets, what lands in "backendData", what the
// getter gives back.
#define ROW_Text(NAME, G, S)                                                                        \
    {NAME, [] { VW::S(QString::fromUtf8("Wert ä")); }, [] { return QVariant(VW::G()); },             \
     QVariant(QString::fromUtf8("Wert ä")), QVariant(QString::fromUtf8("Wert ä"))}
// 4000000000 lies above 2147483647, the largest signed 32-bit number, so a detour through int on
// the way in or out would show up. The entry itself must be an unsigned QVariant.
#define ROW_U32(NAME, G, S)                                                                         \
    {NAME, [] { VW::S(4000000000u); }, [] { return QVariant(uint(VW::G())); }, QVariant(4000000000u), \
     QVariant(4000000000u)}
// The enumerator goes in, but the entry must be a plain int: Technician is 400. Storing the enum
// type itself would fail the type check.
#define ROW_Level(NAME, G, S)                                                                       \
    {NAME, [] { VW::S(CUserGroupLevel::Technician); }, [] { return QVariant(int(VW::G())); },       \
     QVariant(400), QVariant(400)}
// A negative sample shows that the sign survives. The expected entry is an int, so the setter has
// to widen the short before it stores it.
#define ROW_S16(NAME, G, S)                                                                         \
    {NAME, [] { VW::S(short(-1234)); }, [] { return QVariant(int(VW::G())); }, QVariant(-1234),     \
     QVariant(-1234)}
// The setter stores the number unchanged and the getter reduces it to a flag, so -1234 goes in and
// 1 comes out. A negative sample also rules out a getter that merely tests for values above zero.
#define ROW_Truth(NAME, G, S)                                                                       \
    {NAME, [] { VW::S(short(-1234)); }, [] { return QVariant(int(VW::G())); }, QVariant(-1234),     \
     QVariant(1)}
// 200 does not fit a signed char: read back as one it would be 200 - 256 = -56. As with the 16-bit
// types, the entry is expected to be an int.
#define ROW_U8(NAME, G, S)                                                                          \
    {NAME, [] { VW::S((unsigned char)200); }, [] { return QVariant(int(VW::G())); }, QVariant(200), \
     QVariant(200)}
// 54321 is above 32767, so treating it as a signed short anywhere would give 54321 - 65536 =
// -11215 instead.
#define ROW_U16(NAME, G, S)                                                                         \
    {NAME, [] { VW::S((unsigned short)54321); }, [] { return QVariant(int(VW::G())); },             \
     QVariant(54321), QVariant(54321)}
// -123456 needs more than 16 bits. Cut down to a short it would become -123456 + 131072 = 7616, so
// the sample exposes an accessor that is too narrow.
#define ROW_I32(NAME, G, S)                                                                         \
    {NAME, [] { VW::S(-123456); }, [] { return QVariant(int(VW::G())); }, QVariant(-123456),       \
     QVariant(-123456)}
// The sample is true because a bool getter returns false when there is no map; false could not
// tell a stored value from a default. The entry must be a real bool, not an int of 1.
#define ROW_Bool(NAME, G, S)                                                                        \
    {NAME, [] { VW::S(true); }, [] { return QVariant(bool(VW::G())); }, QVariant(true), QVariant(true)}
// Pastes TYPE onto ROW_ to pick the sample macro, so Text selects ROW_Text; a type without such a
// macro does not compile. The comma after each row is part of the expansion, which is why the list
// below has none.
#define HMI_VALUE_ROW(TYPE, NAME, G, S) ROW_##TYPE(NAME, G, S),

// The 154 HMI values with their accessors and types.
const std::vector<ValueRow> &hmiValues()
{
    // Built on the first call and kept until the program ends, so callers can hold the returned
    // reference. Each row spells out key, getter and setter because they cannot be derived from
    // one another: the setter for "Programm.Aggregate.015_Programm" ends in quint8, and
    // "CURRENT_USER.LEVEL" lacks the leading underscores its accessors have.
    static const std::vector<ValueRow> rows{
    HMI_VALUE_ROW(Text, "__CURRENT_USER.NAME", __getCURRENT_USER_NAME, __setCURRENT_USER_NAME)
    HMI_VALUE_ROW(Text, "__CURRENT_USER.FULLNAME", __getCURRENT_USER_FULLNAME, __setCURRENT_USER_FULLNAME)
    HMI_VALUE_ROW(Text, "__CURRENT_USER.GROUPNAME", __getCURRENT_USER_GROUPNAME, __setCURRENT_USER_GROUPNAME)
    HMI_VALUE_ROW(Text, "__CURRENT_USER.GROUPTEXT", __getCURRENT_USER_GROUPTEXT, __setCURRENT_USER_GROUPTEXT)
    HMI_VALUE_ROW(U32, "IO.CAN.Value", getIOCANValue, setIOCANValue)
    HMI_VALUE_ROW(Level, "CURRENT_USER.LEVEL", __getCURRENT_USER_LEVEL, __setCURRENT_USER_LEVEL)
    HMI_VALUE_ROW(Truth, "Parameter.TxState", getParameter_TxState, setParameter_TxState)
    HMI_VALUE_ROW(S16, "Parameter.CurrentFile", getParameter_CurrentFile, setParameter_CurrentFile)
    HMI_VALUE_ROW(U8, "Parameter.ID", getParameter_ID, setParameter_ID)
    HMI_VALUE_ROW(Text, "Parameter.File", getParameter_File, setParameter_File)
    HMI_VALUE_ROW(U8, "Parameter.State", getParameter_State, setParameter_State)
    HMI_VALUE_ROW(I32, "Parameter.Value", getParameter_Value, setParameter_Value)
    HMI_VALUE_ROW(Text, "Parameter.Description", getParameter_Description, setParameter_Description)
    HMI_VALUE_ROW(I32, "Parameter.KonfWinkel", getParameter_KonfWinkel, setParameter_KonfWinkel)
    HMI_VALUE_ROW(I32, "Parameter.KonfParallel", getParameter_KonfParallel, setParameter_KonfParallel)
    HMI_VALUE_ROW(I32, "Parameter.KonfDrehLangsam", getParameter_KonfDrehLangsam, setParameter_KonfDrehLangsam)
    HMI_VALUE_ROW(I32, "Parameter.KonfDrehMittel", getParameter_KonfDrehMittel, setParameter_KonfDrehMittel)
    HMI_VALUE_ROW(I32, "Parameter.KonfDrehSchnell", getParameter_KonfDrehSchnell, setParameter_KonfDrehSchnell)
    HMI_VALUE_ROW(U32, "Parameter.Optionen", getParameter_Optionen, setParameter_Optionen)
    HMI_VALUE_ROW(U32, "Parameter.Optionen2", getParameter_Optionen2, setParameter_Optionen2)
    HMI_VALUE_ROW(S16, "Tipp.Modus", getTipp_Modus, setTipp_Modus)
    HMI_VALUE_ROW(U16, "Wartung.iAktuelleTestlaufNr", getWartung_iAktuelleTestlaufNr, setWartung_iAktuelleTestlaufNr)
    HMI_VALUE_ROW(Text, "Wartung.Bezeichnung", getWartung_Bezeichnung, setWartung_Bezeichnung)
    HMI_VALUE_ROW(Text, "Wartung.A", getWartung_A, setWartung_A)
    HMI_VALUE_ROW(Text, "Wartung.DateiSpeichernUnter", getWartung_DateiSpeichernUnter, setWartung_DateiSpeichernUnter)
    HMI_VALUE_ROW(Text, "Wartung.B", getWartung_B, setWartung_B)
    HMI_VALUE_ROW(Text, "Wartung.C", getWartung_C, setWartung_C)
    HMI_VALUE_ROW(Text, "Wartung.D", getWartung_D, setWartung_D)
    HMI_VALUE_ROW(Text, "Wartung.E", getWartung_E, setWartung_E)
    HMI_VALUE_ROW(Text, "Wartung.F", getWartung_F, setWartung_F)
    HMI_VALUE_ROW(Text, "Wartung.NoticeB", getWartung_NoticeB, setWartung_NoticeB)
    HMI_VALUE_ROW(Text, "Wartung.NoticeC", getWartung_NoticeC, setWartung_NoticeC)
    HMI_VALUE_ROW(Text, "Maschine.MATyp", getMaschine_MATyp, setMaschine_MATyp)
    HMI_VALUE_ROW(Text, "Maschine.SerienNr", getMaschine_SerienNr, setMaschine_SerienNr)
    HMI_VALUE_ROW(U16, "Programm.iAktuelleProgNr", getProgramm_iAktuelleProgNr, setProgramm_iAktuelleProgNr)
    HMI_VALUE_ROW(Text, "Programm.DateiSpeichernUnter", getProgramm_DateiSpeichernUnter, setProgramm_DateiSpeichernUnter)
    HMI_VALUE_ROW(Text, "Programm.Edit.Bezeichnung1", getProgramm_Edit_Bezeichnung1, setProgramm_Edit_Bezeichnung1)
    HMI_VALUE_ROW(Text, "Programm.Edit.Bezeichnung2", getProgramm_Edit_Bezeichnung2, setProgramm_Edit_Bezeichnung2)
    HMI_VALUE_ROW(I32, "Programm.Edit.Werkstueckhoehe", getProgramm_Edit_Werkstueckhoehe, setProgramm_Edit_Werkstueckhoehe)
    HMI_VALUE_ROW(I32, "Programm.Edit.Kantenstaerke", getProgramm_Edit_Kantenstaerke, setProgramm_Edit_Kantenstaerke)
    HMI_VALUE_ROW(I32, "Programm.Edit.KantenTyp", getProgramm_Edit_KantenTyp, setProgramm_Edit_KantenTyp)
    HMI_VALUE_ROW(S16, "Programm.Edit.Nummer", getProgramm_Edit_Nummer, setProgramm_Edit_Nummer)
    HMI_VALUE_ROW(Text, "Programm.Edit.Hersteller", getProgramm_Edit_Hersteller, setProgramm_Edit_Hersteller)
    HMI_VALUE_ROW(Text, "Programm.Edit.ArtikelNr", getProgramm_Edit_ArtikelNr, setProgramm_Edit_ArtikelNr)
    HMI_VALUE_ROW(I32, "Programm.Edit.Lineal", getProgramm_Edit_Lineal, setProgramm_Edit_Lineal)
    HMI_VALUE_ROW(I32, "Programm.Edit.Option1", getProgramm_Edit_Option1, setProgramm_Edit_Option1)
    HMI_VALUE_ROW(I32, "Programm.Edit.Option3", getProgramm_Edit_Option3, setProgramm_Edit_Option3)
    HMI_VALUE_ROW(I32, "Programm.Maschine.LeimSoll", getProgramm_Maschine_LeimSoll, setProgramm_Maschine_LeimSoll)
    HMI_VALUE_ROW(I32, "Programm.Maschine.LeimOffset", getProgramm_Maschine_LeimOffset, setProgramm_Maschine_LeimOffset)
    HMI_VALUE_ROW(I32, "Programm.Maschine.ZeitStandBy", getProgramm_Maschine_ZeitStandBy, setProgramm_Maschine_ZeitStandBy)
    HMI_VALUE_ROW(I32, "Programm.Maschine.ZeitAus", getProgramm_Maschine_ZeitAus, setProgramm_Maschine_ZeitAus)
    HMI_VALUE_ROW(I32, "Programm.Maschine.ZeitTempAusgleich", getProgramm_Maschine_ZeitTempAusgleich, setProgramm_Maschine_ZeitTempAusgleich)
    HMI_VALUE_ROW(I32, "Programm.Maschine.Nuten_WZ_Durchmesser", getProgramm_Maschine_Nuten_WZ_Durchmesser, setProgramm_Maschine_Nuten_WZ_Durchmesser)
    HMI_VALUE_ROW(I32, "Programm.Maschine.Nuten_WZ_ZB", getProgramm_Maschine_Nuten_WZ_ZB, setProgramm_Maschine_Nuten_WZ_ZB)
    HMI_VALUE_ROW(I32, "Programm.Maschine.Nuten_WZ_SK", getProgramm_Maschine_Nuten_WZ_SK, setProgramm_Maschine_Nuten_WZ_SK)
    HMI_VALUE_ROW(I32, "Programm.Maschine.ZeitTempAusgleichVoll", getProgramm_Maschine_ZeitTempAusgleichVoll, setProgramm_Maschine_ZeitTempAusgleichVoll)
    HMI_VALUE_ROW(I32, "Programm.Maschine.Nuten_WZ_Off_Spindelring", getProgramm_Maschine_Nuten_WZ_Off_Spindelring, setProgramm_Maschine_Nuten_WZ_Off_Spindelring)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.043_KF_u", getProgramm_Aggregate_043_KF_u, setProgramm_Aggregate_043_KF_u)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.053_PO_Trennmittel", getProgramm_Aggregate_053_PO_Trennmittel, setProgramm_Aggregate_053_PO_Trennmittel)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.040_FA", getProgramm_Aggregate_040_FA, setProgramm_Aggregate_040_FA)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.044_ER", getProgramm_Aggregate_044_ER, setProgramm_Aggregate_044_ER)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.050_RZ", getProgramm_Aggregate_050_RZ, setProgramm_Aggregate_050_RZ)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.031_KA", getProgramm_Aggregate_031_KA, setProgramm_Aggregate_031_KA)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.015_KZ", getProgramm_Aggregate_015_KZ, setProgramm_Aggregate_015_KZ)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.053_PO", getProgramm_Aggregate_053_PO, setProgramm_Aggregate_053_PO)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.000_MA", getProgramm_Aggregate_000_MA, setProgramm_Aggregate_000_MA)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.022_AP", getProgramm_Aggregate_022_AP, setProgramm_Aggregate_022_AP)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.043_KF_o", getProgramm_Aggregate_043_KF_o, setProgramm_Aggregate_043_KF_o)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.051_FZ", getProgramm_Aggregate_051_FZ, setProgramm_Aggregate_051_FZ)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.031_KA_Schwenk", getProgramm_Aggregate_031_KA_Schwenk, setProgramm_Aggregate_031_KA_Schwenk)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.040_FA_Lineal", getProgramm_Aggregate_040_FA_Lineal, setProgramm_Aggregate_040_FA_Lineal)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.015_KZ_Lampe", getProgramm_Aggregate_015_KZ_Lampe, setProgramm_Aggregate_015_KZ_Lampe)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.030_SS", getProgramm_Aggregate_030_SS, setProgramm_Aggregate_030_SS)
    HMI_VALUE_ROW(U32, "Programm.Aggregate.Status", getProgramm_Aggregate_Status, setProgramm_Aggregate_Status)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.015_Programm", getProgramm_Aggregate_015_Programm, setProgramm_Aggregate_015_Programmquint8)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.020_LW", getProgramm_Aggregate_020_LW, setProgramm_Aggregate_020_LW)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.053_PO_AS", getProgramm_Aggregate_053_PO_AS, setProgramm_Aggregate_053_PO_AS)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.ERG_SA", getProgramm_Aggregate_ERG_SA, setProgramm_Aggregate_ERG_SA)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.ERG_WA", getProgramm_Aggregate_ERG_WA, setProgramm_Aggregate_ERG_WA)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.045_NUT", getProgramm_Aggregate_045_NUT, setProgramm_Aggregate_045_NUT)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.014_LUE", getProgramm_Aggregate_014_LUE, setProgramm_Aggregate_014_LUE)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.043_TB_O", getProgramm_Aggregate_043_TB_O, setProgramm_Aggregate_043_TB_O)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.043_TB_U", getProgramm_Aggregate_043_TB_U, setProgramm_Aggregate_043_TB_U)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.045_NUT_V", getProgramm_Aggregate_045_NUT_V, setProgramm_Aggregate_045_NUT_V)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.012_DB", getProgramm_Aggregate_012_DB, setProgramm_Aggregate_012_DB)
    HMI_VALUE_ROW(I32, "Programm.Aggregate.013_KF_SollSpeed", getProgramm_Aggregate_013_KF_SollSpeed, setProgramm_Aggregate_013_KF_SollSpeed)
    HMI_VALUE_ROW(U32, "Programm.Aggregate.Status2", getProgramm_Aggregate_Status2, setProgramm_Aggregate_Status2)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.044_ER2M_U", getProgramm_Aggregate_044_ER2M_U, setProgramm_Aggregate_044_ER2M_U)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.044_ER2M_O", getProgramm_Aggregate_044_ER2M_O, setProgramm_Aggregate_044_ER2M_O)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.020_LW_VS_EXPR", getProgramm_Aggregate_020_LW_VS_EXPR, setProgramm_Aggregate_020_LW_VS_EXPR)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.020_LW_GL", getProgramm_Aggregate_020_LW_GL, setProgramm_Aggregate_020_LW_GL)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.015_KZ_Sensor", getProgramm_Aggregate_015_KZ_Sensor, setProgramm_Aggregate_015_KZ_Sensor)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.044_ER_O_SOK_V", getProgramm_Aggregate_044_ER_O_SOK_V, setProgramm_Aggregate_044_ER_O_SOK_V)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.044_ER_O_SOK_H", getProgramm_Aggregate_044_ER_O_SOK_H, setProgramm_Aggregate_044_ER_O_SOK_H)
    HMI_VALUE_ROW(U8, "Programm.Aggregate.040_FA_GL_AB", getProgramm_Aggregate_040_FA_GL_AB, setProgramm_Aggregate_040_FA_GL_AB)
    HMI_VALUE_ROW(S16, "Programm.Save.Nr", getProgramm_Save_Nr, setProgramm_Save_Nr)
    HMI_VALUE_ROW(Text, "Programm.Save.Bezeichung1", getProgramm_Save_Bezeichung1, setProgramm_Save_Bezeichung1)
    HMI_VALUE_ROW(I32, "Eich.043_KF_BuendigObenHorizOffWerk", getEich_043_KF_BuendigObenHorizOffWerk, setEich_043_KF_BuendigObenHorizOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_RadiusObenHorizOffWerk", getEich_043_KF_RadiusObenHorizOffWerk, setEich_043_KF_RadiusObenHorizOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_BuendigObenVertOffWerk", getEich_043_KF_BuendigObenVertOffWerk, setEich_043_KF_BuendigObenVertOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_RadiusObenVertOffWerk", getEich_043_KF_RadiusObenVertOffWerk, setEich_043_KF_RadiusObenVertOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_BuendigUntenHorizOffWerk", getEich_043_KF_BuendigUntenHorizOffWerk, setEich_043_KF_BuendigUntenHorizOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_RadiusUntenHorizOffWerk", getEich_043_KF_RadiusUntenHorizOffWerk, setEich_043_KF_RadiusUntenHorizOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_BuendigUntenVertOffWerk", getEich_043_KF_BuendigUntenVertOffWerk, setEich_043_KF_BuendigUntenVertOffWerk)
    HMI_VALUE_ROW(I32, "Eich.043_KF_RadiusUntenVertOffWerk", getEich_043_KF_RadiusUntenVertOffWerk, setEich_043_KF_RadiusUntenVertOffWerk)
    HMI_VALUE_ROW(I32, "Eich.050_RZ_OffWerkObenHoriz", getEich_050_RZ_OffWerkObenHoriz, setEich_050_RZ_OffWerkObenHoriz)
    HMI_VALUE_ROW(I32, "Eich.050_RZ_OffWerkObenVert", getEich_050_RZ_OffWerkObenVert, setEich_050_RZ_OffWerkObenVert)
    HMI_VALUE_ROW(I32, "Eich.050_RZ_OffWerkUntenHoriz", getEich_050_RZ_OffWerkUntenHoriz, setEich_050_RZ_OffWerkUntenHoriz)
    HMI_VALUE_ROW(I32, "Eich.050_RZ_OffWerkUntenVert", getEich_050_RZ_OffWerkUntenVert, setEich_050_RZ_OffWerkUntenVert)
    HMI_VALUE_ROW(I32, "Eich.043_KF_OHOffRZ", getEich_043_KF_OHOffRZ, setEich_043_KF_OHOffRZ)
    HMI_VALUE_ROW(I32, "Eich.043_KF_OVOffRZ", getEich_043_KF_OVOffRZ, setEich_043_KF_OVOffRZ)
    HMI_VALUE_ROW(I32, "Eich.043_KF_UHOffRZ", getEich_043_KF_UHOffRZ, setEich_043_KF_UHOffRZ)
    HMI_VALUE_ROW(I32, "Eich.043_KF_UVOffRZ", getEich_043_KF_UVOffRZ, setEich_043_KF_UVOffRZ)
    HMI_VALUE_ROW(I32, "Eich.022_AP_AnpressOffWerk", getEich_022_AP_AnpressOffWerk, setEich_022_AP_AnpressOffWerk)
    HMI_VALUE_ROW(I32, "Eich.013_KF_WerkstueckGemessen", getEich_013_KF_WerkstueckGemessen, setEich_013_KF_WerkstueckGemessen)
    HMI_VALUE_ROW(I32, "Eich.040_FA_Eichkante", getEich_040_FA_Eichkante, setEich_040_FA_Eichkante)
    HMI_VALUE_ROW(I32, "Eich.044_ER_HorizOffWerk", getEich_044_ER_HorizOffWerk, setEich_044_ER_HorizOffWerk)
    HMI_VALUE_ROW(I32, "Eich.044_ER_HorizOffWerkUnten", getEich_044_ER_HorizOffWerkUnten, setEich_044_ER_HorizOffWerkUnten)
    HMI_VALUE_ROW(I32, "Eich.045_NU_NH_OFFH", getEich_045_NU_NH_OFFH, setEich_045_NU_NH_OFFH)
    HMI_VALUE_ROW(I32, "Eich.045_NU_NH_OFFV", getEich_045_NU_NH_OFFV, setEich_045_NU_NH_OFFV)
    HMI_VALUE_ROW(I32, "Eich.045_NU_NV_OFFH", getEich_045_NU_NV_OFFH, setEich_045_NU_NV_OFFH)
    HMI_VALUE_ROW(I32, "Eich.045_NU_NV_OFFV", getEich_045_NU_NV_OFFV, setEich_045_NU_NV_OFFV)
    HMI_VALUE_ROW(I32, "User.UserChange", getUser_UserChange, setUser_UserChange)
    HMI_VALUE_ROW(I32, "User.OptionIntern", getUser_OptionIntern, setUser_OptionIntern)
    HMI_VALUE_ROW(U32, "Alarm.M_Intern_W0B00", getAlarm_M_Intern_W0B00, setAlarm_M_Intern_W0B00)
    HMI_VALUE_ROW(I32, "Setup.ER2M_Vorwahl", getSetup_ER2M_Vorwahl, setSetup_ER2M_Vorwahl)
    HMI_VALUE_ROW(Text, "Setup.strDummy", getSetup_strDummy, setSetup_strDummy)
    HMI_VALUE_ROW(I32, "Setup.iDummy", getSetup_iDummy, setSetup_iDummy)
    HMI_VALUE_ROW(Text, "Setup.Bezeichnung1", getSetup_Bezeichnung1, setSetup_Bezeichnung1)
    HMI_VALUE_ROW(S16, "InkrementAndTipp.AxisCmd", getInkrementAndTipp_AxisCmd, setInkrementAndTipp_AxisCmd)
    HMI_VALUE_ROW(S16, "InkrementAndTipp.AxisNr", getInkrementAndTipp_AxisNr, setInkrementAndTipp_AxisNr)
    HMI_VALUE_ROW(Bool, "Umschaltung_mm_inch", getUmschaltung_mm_inch, setUmschaltung_mm_inch)
    HMI_VALUE_ROW(S16, "Umschaltung_KommaVerschiebung", getUmschaltung_KommaVerschiebung, setUmschaltung_KommaVerschiebung)
    HMI_VALUE_ROW(Text, "NetworkPath", getNetworkPath, setNetworkPath)
    HMI_VALUE_ROW(Text, "Mapping", getMapping, setMapping)
    HMI_VALUE_ROW(Text, "Username", getUsername, setUsername)
    HMI_VALUE_ROW(Text, "Password", getPassword, setPassword)
    HMI_VALUE_ROW(Bool, "MappingActive", getMappingActive, setMappingActive)
    HMI_VALUE_ROW(Text, "NetzLaufwerk", getNetzLaufwerk, setNetzLaufwerk)
    HMI_VALUE_ROW(Bool, "Umschaltung_Celsius_Fahrenheit", getUmschaltung_Celsius_Fahrenheit, setUmschaltung_Celsius_Fahrenheit)
    HMI_VALUE_ROW(Text, "IpAddressToPingTo", getIpAddressToPingTo, setIpAddressToPingTo)
    HMI_VALUE_ROW(Bool, "StaticIPAddressActive", getStaticIPAddressActive, setStaticIPAddressActive)
    HMI_VALUE_ROW(Text, "StaticIPAddress", getStaticIPAddress, setStaticIPAddress)
    HMI_VALUE_ROW(Text, "SubnetMask", getSubnetMask, setSubnetMask)
    HMI_VALUE_ROW(Text, "Gateway", getGateway, setGateway)
    HMI_VALUE_ROW(Text, "NameServer", getNameServer, setNameServer)
    HMI_VALUE_ROW(Text, "NameServer2", getNameServer2, setNameServer2)
    HMI_VALUE_ROW(Bool, "Betriebsmodus", getBetriebsmodus, setBetriebsmodus)
    HMI_VALUE_ROW(Bool, "LockControls", getLockControls, setLockControls)
    HMI_VALUE_ROW(U32, "Displaysize", getDisplaySize, setDisplaySize)
    HMI_VALUE_ROW(I32, "glueBox_glueOverhang_Front", getGlueBoxglueBox_glueOverhang_Front, setGlueBoxglueBox_glueOverhang_Front)
    HMI_VALUE_ROW(I32, "glueBox_glueOverhang_Back", getGlueBoxglueBox_glueOverhang_Back, setGlueBoxglueBox_glueOverhang_Back)
    HMI_VALUE_ROW(Bool, "FreigabeHoehe", getFreigabeHoehe, setFreigabeHoehe)
    HMI_VALUE_ROW(Bool, "FreigabeKantenstaerke", getFreigabeKantenstaerke, setFreigabeKantenstaerke)
    };
    return rows;
}

} // namespace

// Qt Test finds the private slots by name: init and cleanup run around each test function, and
// around each data row of a data-driven one, while a slot ending in _data supplies the rows for
// the function it is named after.
class TestVWVariables : public QObject
{
    Q_OBJECT

private slots:
    // The accessors need the maps to exist: a setter called before this stores nothing.
    void init() { AppService::createDataMaps(); }
    // Qt Test calls this after a failed test too, so an early return from a check does not leave
    // the maps to the next test.
    void cleanup() { AppService::releaseDataMaps(); }

    // Runs set, raw check and get for one row at a time on a single pair of maps, so entries pile
    // up as the loop goes on. A failure ends the whole test, and the message names the row that
    // caused it.
    void everyValueStoresItsTypeUnderItsName()
    {
        const auto &rows = hmiValues();
        // Guards against rows lost by accident; adding or removing a value means changing this
        // number too. The cast gives both sides the same type, as QCOMPARE expects.
        QCOMPARE(int(rows.size()), 154);
        // Fetched once for the whole loop, which works because nothing here releases or recreates
        // the maps that init made.
        QQmlPropertyMap *data = AppService::getData();
        for (const ValueRow &row : rows) {
            const QString name = QString::fromUtf8(row.name);
            row.set();
            QVERIFY2(data->contains(name), row.name);
            const QVariant raw = data->value(name);
            // The type has to be checked separately, because QVariant's == converts between
            // numeric types: an unsigned 200 would equal an int 200 and the wrong storage type
            // would go unnoticed.
            QVERIFY2(raw.userType() == row.stored.userType(),
                     qPrintable(name + ": stored as " + raw.typeName()));
            QVERIFY2(raw == row.stored, qPrintable(name + ": stored " + raw.toString()));
            // Read through the getter, not from raw, so conversions on the way out are covered as
            // well.
            const QVariant back = row.get();
            QVERIFY2(back == row.readBack, qPrintable(name + ": reads " + back.toString()));
        }
        // All setters in the table belong to HMI values, so after every row has been written the
        // PLC map must still have no value.
        QVERIFY(AppService::getPlcData()->isEmpty());
    }

    // Covers two empty states in turn: no maps at all, then new maps in which Parameter.Value has
    // not been set.
    void gettersBeforeAnythingIsStored()
    {
        // Undoes what init has just done, to reach the state in which accessors have no map to
        // work on.
        AppService::releaseDataMaps();
        VW::setParameter_Value(5); // no map: stores nothing
        // Without a map each getter falls back to its type's empty value: 0, an empty string or
        // false. The 0 also shows that the 5 was not kept elsewhere.
        QCOMPARE(VW::getParameter_Value(), 0);
        QCOMPARE(VW::getMaschine_SerienNr(), QString());
        QCOMPARE(VW::getUmschaltung_mm_inch(), false);
        // Creates the maps again, which also gives cleanup something to release. If the earlier 5
        // had been held back for later, the next check would read it.
        AppService::createDataMaps();
        QCOMPARE(VW::getParameter_Value(), 0);
    }

    // Each row gives a raw entry, the number the getter must make of it, and in "which" the index
    // of that getter in the array of the test function. Name and index have to be kept in step by
    // hand, as nothing ties the key to the getter.
    void narrowingAndTextParse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("which");
        // 300 is 256 + 44, so the low byte that remains is 44. The value is not clamped to 255.
        QTest::newRow("uchar keeps low byte") << "Parameter.ID" << QVariant(300) << 44 << 0;
        // 40000 is beyond the short's maximum of 32767 and wraps to 40000 - 65536 = -25536.
        QTest::newRow("short wraps") << "Programm.Save.Nr" << QVariant(40000) << -25536 << 1;
        // -1 has all bits set, and its low 16 bits read as an unsigned number are 65535.
        QTest::newRow("ushort of -1") << "Wartung.iAktuelleTestlaufNr" << QVariant(-1) << 65535 << 2;
        QTest::newRow("program number empty text") << "Programm.iAktuelleProgNr" << QVariant(QString()) << 0 << 3;
        // As text, the program number is range-checked instead of wrapped: 70000 exceeds 65535 and
        // gives 0, whereas cutting it to 16 bits would give 70000 - 65536 = 4464.
        QTest::newRow("program number out of range") << "Programm.iAktuelleProgNr" << QVariant(QStringLiteral("70000")) << 0 << 3;
        // The counterpart of the two rows above: text that is a number within range is parsed, so
        // 0 is not simply the answer to any text.
        QTest::newRow("program number text") << "Programm.iAktuelleProgNr" << QVariant(QStringLiteral("12")) << 12 << 3;
        // Text that is no number reads as 0, so a caller cannot tell it from a stored 0.
        QTest::newRow("int from non-number text") << "Parameter.Value" << QVariant(QStringLiteral("abc")) << 0 << 4;
    }

    void narrowingAndTextParse()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        QFETCH(int, which);
        // Writes the raw entry past the typed setters, whose parameters could not carry these
        // samples: an unsigned char cannot hold 300, nor a short 40000.
        AppService::setValue(name, stored);
        // The order is fixed by the "which" column: 0 for Parameter.ID up to 4 for
        // Parameter.Value. A new getter belongs at the end, or the existing indexes point at the
        // wrong one. The casts to int let differently typed getters share one signature.
        const std::function<int()> getters[] = {
            [] { return int(VW::getParameter_ID()); },
            [] { return int(VW::getProgramm_Save_Nr()); },
            [] { return int(VW::getWartung_iAktuelleTestlaufNr()); },
            [] { return int(VW::getProgramm_iAktuelleProgNr()); },
            [] { return VW::getParameter_Value(); },
        };
        // The index is used without a bounds check, so a data row must stay within 0 to 4.
        QCOMPARE(getters[which](), expected);
    }

    // Collects accessors whose key, stored type or result cannot be guessed from their names. The
    // steps share one map, and the last check relies on the value stored just before it.
    void specialAccessors()
    {
        QQmlPropertyMap *data = AppService::getData();

        QCOMPARE(VW::getProgramm_iAktuelleProgNr(), (unsigned short)0); // start value ""
        // From here on the entry is a number, no longer the empty text it starts with, so the
        // getter has to cope with both forms.
        VW::setProgramm_iAktuelleProgNr(7);
        QCOMPARE(VW::getProgramm_iAktuelleProgNr(), (unsigned short)7);

        // A positive number other than 1 is also reduced to 1, which complements the negative
        // sample in the value table.
        VW::setParameter_TxState(5);
        QCOMPARE(VW::getParameter_TxState(), short(1));

        VW::__setCURRENT_USER_LEVEL(CUserGroupLevel::Technician);
        QCOMPARE(data->value("CURRENT_USER.LEVEL"), QVariant(400));
        // The comparison above would also accept another numeric type holding 400, so the int type
        // is checked on its own.
        QCOMPARE(data->value("CURRENT_USER.LEVEL").userType(), int(QMetaType::Int));
        // The neighbouring user values, such as "__CURRENT_USER.NAME", do have the underscores in
        // their keys, and so do the accessors here. An entry under that spelling would mean the
        // setter uses the wrong key.
        QVERIFY(!data->contains("__CURRENT_USER.LEVEL"));
        QCOMPARE(VW::__getCURRENT_USER_LEVEL(), int(CUserGroupLevel::Technician));

        VW::setDisplaySize(2);
        // The key has a small s where the accessors have a capital one, and map keys are
        // case-sensitive. The value is expected to equal an unsigned 2.
        QCOMPARE(data->value("Displaysize"), QVariant(2u));

        // The suffix quint8 is part of the setter's name only; neither the key nor the getter has
        // it.
        VW::setProgramm_Aggregate_015_Programmquint8(3);
        QCOMPARE(data->value("Programm.Aggregate.015_Programm"), QVariant(3));
        QCOMPARE(VW::getProgramm_Aggregate_015_Programm(), (unsigned char)3);

        // Setting what is already stored emits nothing.
        QSignalSpy spy(data, &QQmlPropertyMap::valueChanged);
        // The spy was attached after the first store of 3, so it can count only what this repeated
        // call emits.
        VW::setProgramm_Aggregate_015_Programmquint8(3);
        QCOMPARE(spy.count(), 0);
    }
};

PANEL_TEST_MAIN(TestVWVariables)
#include "tst_vwvariables.moc"
