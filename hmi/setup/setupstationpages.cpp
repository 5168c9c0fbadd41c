// The page initialisers of the station pages: each writes the control data that its
// page binds to (shown elements, edited values, limits, decimals, pictures and the
// status words of the button frames). They run after the reset of the popup, or
// again from the help button without one, so they write map entries and nothing
// else (the top combination trimmer also switches off the radius-tangential state).

#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/setup/setuppopupscreen.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

namespace HMI {

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;

// Page code appends relative paths such as "Ag040_FA.diKorrekturStrPktHinten" straight to this
// prefix, so it has to bring any separator along itself.
const QString kPlc = HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_Maschine));
const QString kStatusColourWord = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Status_dwFarbeStatusBalken);
const QString kPreselectionWord = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);
const QString kPreselectionWord2 = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2);
// Entered as the variable name of an element that gets no PLC or program variable on a page.
// InitNuten gives it to m_pb11 and its frame, the top trimmer page to m_pb11 alone.
const QString kUnlinked = QStringLiteral("__UNLINKED_I4");

// Module number for parameter(), used in the same place as C::Par02. Positions belong to one
// module: the GKSTRP limits sit at 1 and 2 in module 2 but at 3 and 4 in module 35, so module and
// position must be changed together.
constexpr quint8 Par35 = 35;
// Module 2: limits of the start-point and adjusting-motor corrections.
constexpr quint8 byPLC2_000_MA_GKSTRPMIN = 1;
constexpr quint8 byPLC2_000_MA_GKSTRPMAX = 2;
// Positions inside the module, not the limits themselves. The GKVMOT pair bounds inputs that edit
// a motor correction, the GKSTRP pair those that edit a start point; an input has to get the pair
// that fits its variable.
constexpr quint8 byPLC2_000_MA_GKVMOTMIN = 3;
constexpr quint8 byPLC2_000_MA_GKVMOTMAX = 4;
// Module 2: limits of the grooving tool; each lower limit follows its upper one.
constexpr quint8 byPLC2_045_NU_WZ_OFF_SR_MAX = 23;
constexpr quint8 byPLC2_045_NU_WZ_OFF_SR_MIN = 24;
constexpr quint8 byPLC2_045_NU_WZ_D_MAX = 30;
constexpr quint8 byPLC2_045_NU_WZ_D_MIN = 31;
constexpr quint8 byPLC2_045_NU_WZ_ZB_MAX = 32;
constexpr quint8 byPLC2_045_NU_WZ_ZB_MIN = 33;
constexpr quint8 byPLC2_045_NU_WZ_SK_MAX = 34;
constexpr quint8 byPLC2_045_NU_WZ_SK_MIN = 35;
// Module 35: limits of the edge-feed corrections and the chain-feeder monitoring.
constexpr quint8 byPLC35_000_MA_GKSTRPMIN = 3;
constexpr quint8 byPLC35_000_MA_GKSTRPMAX = 4;
// Read from module 35, whatever the number in the name. A value other than 0 makes InitKappen
// offer the oblique-workpiece box and, from technician level on, the compensation table.
constexpr quint8 byPLC31_013_KF_Ueberwachung_EIN = 87;

// Bit numbers in the status-colour word.
constexpr uint uiMask053_PO_Antistatik_gruen = 26;
// A bit number, not a mask, although the name says mask: it goes into the BitNumber entry. Here 28
// means the bit with the value 268435456; entering that value instead would address no bit of a
// 32-bit word.
constexpr uint uiMask015_KZ_OhneSensor_gruen = 28;
constexpr uint uiMask040_FA_GL_abheben_gruen = 29;
constexpr uint uiMask053_PO_Gleitmittel_gruen = 30;
// Station bits of the diagnosis box in dwVorwahlVonVisu.
constexpr uint i050_RZ_DG_VorwahlBitNumber = 2;
// Also a bit number: 3 stands for the bit with the value 8. diagnosisBox() enters it for the box,
// so each station's box works on its own bit of the one shared command word.
constexpr uint i051_FZ_DG_VorwahlBitNumber = 3;
constexpr uint i031_KA_DG_VorwahlBitNumber = 5;
constexpr uint i044_ER_DG_VorwahlBitNumber = 6;
// dwVorwahlVonVisu2: the oblique workpiece; bit number of the edge-feed pressure.
constexpr quint32 uiMaskSchiefesWerkstueck_Vorwahl = 524288;
// A bit number, unlike the mask above it, because it is entered as BitNumber of the frame. Bit 11
// has the value 2048; the mask 524288 is bit 19 of the same word.
constexpr int kEdgeFeedPressureBit = 11;
// The pressure unit's output bit in O_dwBy0_By3.
constexpr int kPressureOutputBit = 2;
// Option word 0.
constexpr quint32 uiMask022_AP_V_MZ_Option = 262144;
// Masks for CheckAggregatOption(), each with a single bit set: 1 is bit 0, 65536 is bit 16, 262144
// is bit 18 and 1048576 is bit 20.
constexpr quint32 uiMask000_MA_AUTO_Option = 1;
constexpr quint32 uiMask043_KF_TB_Option = 16;
constexpr quint32 uiMask053_PO_AS_Option = 32;
constexpr quint32 uiMask050_RZ_V_MZ_Option = 1048576;
constexpr quint32 uiMask044_ER_H_AUTO_Option = 65536;
// Option word 98.
constexpr quint32 uiMask040_FA_HWV3_Option = 16;
// Masks for CheckAggregatOption98(). The value 32 occurs in both option words with different
// meanings, so a mask passed to the check of the other word would test an unrelated option without
// any error.
constexpr quint32 uiMask040_FA_HWV2_Option = 1;
constexpr quint32 uiMask053_PO_GLEIT_Option = 32;

// Lowest level that counts as technician; the pages compare with >=, so 400 itself is enough and
// 399 is not.
constexpr int kTechnicianLevel = 400;

// Asks the parameter store on each call and keeps nothing. Limits are therefore those valid when
// the page was built; a parameter changed later reaches the control data only when the initialiser
// runs again.
qint32 parameter(quint8 module, quint8 position)
{
    return Parameters::ParameterAccess::Get(module, position);
}

// Asked anew by each page, and independent of type6006x(): the edge-feed page treats both types
// alike for its gap picture but shows the pressure button for the 6006x only.
bool type4503x()
{
    return Util::getMA_TYP_ossirak4503x_2017();
}

bool type6006x()
{
    return Util::getMA_TYP_ossirak6006x_2017();
}

// One correction element: its button's picture and the value its input edits.
struct Correction
{
    // Selects the button and the input together: number 3 puts the picture on m_pb3 and the
    // variable on the third input of the page's row.
    int number;
    const char *picture;
    // Path below the machine node; corrections() adds the kPlc prefix, so a full name must not be
    // given here.
    const char *variable;
};

// Writes the entries of the station pages into the control data.
class StationPageWriter
{
public:
    // The row becomes the prefix of the numbered inputs. Pages without such inputs pass an empty
    // string and must then keep away from input() and the helpers built on it, which would produce
    // keys like "_m_varin1". The map is only referenced and has to outlive the writer, which is a
    // local object of each initialiser.
    StationPageWriter(HMI::SetupControlMap &map, const QString &row)
        : m_map(map)
        , m_row(row)
    { }

    // The single way into the map for all helpers. The member is typed as SetupControlMap, so this
    // calls the insert that also records the key as written; through a QQmlPropertyMap reference
    // the hidden base function would run and the reset would not know the key.
    void set(const QString &key, const QVariant &value) { m_map.insert(key, value); }
    void visible(const QString &element, bool shown) { set(element + QStringLiteral(".Visible"), shown); }
    void visible(const QStringList &elements, bool shown)
    {
        // Writes take effect in call order and the last one for a key stays. Several pages rely on
        // this by hiding a whole range and showing part of it afterwards, or the reverse.
        for (const QString &element : elements)
            visible(element, shown);
    }
    // Buttons carry no row prefix, inputs do: with Row1, number 1 gives "m_pb1" here and
    // "Row1_m_varin1" from input(). Buttons are thus shared by both row pages, while each row
    // keeps its own input entries.
    QString button(int n) const { return QStringLiteral("m_pb%1").arg(n); }
    QString input(int n) const { return m_row + QStringLiteral("_m_varin%1").arg(n); }
    // The buttons and inputs first to last.
    QStringList buttons(int first, int last) const
    {
        // Both ends are included: buttons(2, 5) yields m_pb2 to m_pb5. A first number above the
        // last gives an empty list, and visible() then writes nothing.
        QStringList list;
        for (int n = first; n <= last; ++n)
            list << button(n);
        return list;
    }
    QStringList inputs(int first, int last) const
    {
        QStringList list;
        for (int n = first; n <= last; ++n)
            list << input(n);
        return list;
    }
    // Takes the lower limit first. The grooving positions are listed with the upper limit first,
    // so the order has to be turned round at the call.
    void limits(int n, qint32 min, qint32 max)
    {
        set(input(n) + QStringLiteral(".LimitMin.Value"), min);
        set(input(n) + QStringLiteral(".LimitMax.Value"), max);
    }
    void limitMin(int n, qint32 min) { set(input(n) + QStringLiteral(".LimitMin.Value"), min); }
    void limitMax(int n, qint32 max) { set(input(n) + QStringLiteral(".LimitMax.Value"), max); }
    // Sets only how many decimal places the input is given; neither the limits nor the variable
    // are scaled here. The pages use 1 for start points and 2 for motor corrections.
    void decimals(int n, int places) { set(input(n) + QStringLiteral(".VWItem.DecPoint"), places); }
    void pictures(const QString &element, const QStringList &names)
    {
        set(element + QStringLiteral(".imageList"), names);
    }
    // Wraps the one name in a list, because the imageList entry holds a list for buttons with
    // several pictures as well.
    void picture(int n, const char *name) { pictures(button(n), {QString::fromLatin1(name)}); }
    // Takes the complete variable name, as needed for names starting with "Programm.";
    // plcVariable() is the variant that puts the PLC prefix in front.
    void variable(int n, const QString &name) { set(input(n) + QStringLiteral(".VWItem.Name"), name); }
    void plcVariable(int n, const char *path) { variable(n, kPlc + QString::fromLatin1(path)); }
    void name(const QString &element, const QString &value) { set(element + QStringLiteral(".VWItem.Name"), value); }
    // A template so that the number keeps the caller's type inside the QVariant: the uint
    // constants are stored as uint, the int constants as int.
    template<typename Bit> void bit(const QString &shape, Bit number)
    {
        set(shape + QStringLiteral(".VWItem.BitNumber"), QVariant::fromValue(number));
    }
    // Can only show the box. A page that does not want it simply leaves the call out, and the
    // entry then keeps the state it had before the initialiser ran.
    void diagnosisBox(uint bitNumber)
    {
        visible(QStringLiteral("m_cbVorwahlVonVisu"), true);
        name(QStringLiteral("m_cbVorwahlVonVisu"), kPreselectionWord);
        bit(QStringLiteral("m_cbVorwahlVonVisu"), bitNumber);
    }
    // Pictures and PLC variables of the corrections, in the order given.
    void corrections(const QList<Correction> &list)
    {
        // Touches pictures and variables only. Visibility, limits and decimals are written
        // separately, so a correction may be fully described here and still be hidden on the page.
        for (const Correction &c : list)
            picture(c.number, c.picture);
        for (const Correction &c : list)
            plcVariable(c.number, c.variable);
    }

private:
    HMI::SetupControlMap &m_map;
    QString m_row;
};

// Prefix of the inputs on the jointing, edge-feed, snipping, Kappen and pressure pages; the
// stations from the combination trimmers onwards use Row2. Entries under one prefix are reused by
// all stations of that row, so each page must rewrite what it shows.
const QString kRow1 = QStringLiteral("Row1");
const QString kRow2 = QStringLiteral("Row2");
// Has no row prefix, like the buttons. The pages here that write it always hide it.
const QString kMyVarin21 = QStringLiteral("m_myvarin21");
} // namespace

// Counterpart of InitKettenfoerderer(): both write programEditScreen and SetupChainFeeder with
// opposite values, so that one of the two views is shown, whichever was open before.
void CSetupPopupScreen::InitProgramm()
{
    StationPageWriter w(m_controlPropertyMap, QString());
    w.visible(QStringLiteral("programEditScreen"), true);
    w.visible(QStringLiteral("SetupChainFeeder"), false);
    w.visible(QStringLiteral("m_panelProgrammWerte"), true);
    w.name(QStringLiteral("m_varinBezeichnung1"), QStringLiteral("Programm.Edit.Bezeichnung1"));
    w.visible(QStringLiteral("m_varinBezeichnung2"), true);
    w.name(QStringLiteral("m_varinBezeichnung2"), QStringLiteral("Programm.Edit.Bezeichnung2"));
}

// Changes just the two view switches. The entries for the program descriptions stay in the map and
// are written again by InitProgramm().
void CSetupPopupScreen::InitKettenfoerderer()
{
    StationPageWriter w(m_controlPropertyMap, QString());
    w.visible(QStringLiteral("programEditScreen"), false);
    w.visible(QStringLiteral("SetupChainFeeder"), true);
}

void CSetupPopupScreen::InitFuegefraesen()
{
    StationPageWriter w(m_controlPropertyMap, kRow1);
    w.visible({w.button(1), w.input(1)}, true);
    w.limitMin(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    w.limitMax(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    // "m_varin2" has no page prefix: the first row page's second input keeps its
    // state from the reset.
    w.visible(w.buttons(2, 5) + QStringList {QStringLiteral("m_varin2")} + w.inputs(3, 5) + QStringList {kMyVarin21},
              false);
    w.picture(1, "Image_040_FA_HISet_0");
    w.plcVariable(1, "Ag040_FA.diKorrekturStrPktHinten");
    w.decimals(1, 1);
    w.visible(QStringLiteral("m_pb10"), true);

    // Shared by the two option branches that offer the button. It writes every entry the button
    // and its frame need, because m_pb12 and m_sh12 serve other functions on other stations and
    // would otherwise keep their pictures, names and bit.
    const auto liftOffButton = [&w] {
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, true);
        // All three positions hold the same picture, so the value of the variable does not alter
        // the button's look; the frame m_sh12 has its own link to the status-colour word.
        w.pictures(QStringLiteral("m_pb12"),
                   QStringList {QStringLiteral("Image_040_FA_GL_AB_0"), QStringLiteral("Image_040_FA_GL_AB_0"),
                                QStringLiteral("Image_040_FA_GL_AB_0")});
        w.name(QStringLiteral("m_pb12"), QStringLiteral("Programm.Aggregate.040_FA_GL_AB"));
        w.name(QStringLiteral("m_sh12"), kStatusColourWord);
        w.bit(QStringLiteral("m_sh12"), uiMask040_FA_GL_abheben_gruen);
        // InitEckenrunden1M() sets this entry to true for the same button, so the other pages that
        // set up m_pb12 write false explicitly.
        w.set(QStringLiteral("m_pb12.usedByCornerRounding"), false);
    };
    // Tested before HWV2 and therefore stronger: with option word 98 at 17 (16 + 1) both bits are
    // set and the three-picture list below is used, not the four-picture one.
    if (Util::CheckAggregatOption98(uiMask040_FA_HWV3_Option)) {
        if (type4503x())
            w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, false);
        else
            liftOffButton();
        // One picture fewer than in the other two branches: there is no "Gleichlauf" picture at
        // index 3. The position in the list matters, so pictures must not be reordered.
        w.pictures(QStringLiteral("m_pb10"),
                   {QStringLiteral("Image_040_FA_Fuegen_0"), QStringLiteral("Image_040_FA_Fuegen_1"),
                    QStringLiteral("Image_040_FA_FuegenGegenlauf_HWV2_0")});
    } else if (Util::CheckAggregatOption98(uiMask040_FA_HWV2_Option)) {
        liftOffButton();
        w.pictures(QStringLiteral("m_pb10"),
                   {QStringLiteral("Image_040_FA_Fuegen_0"), QStringLiteral("Image_040_FA_Fuegen_1"),
                    QStringLiteral("Image_040_FA_FuegenGegenlauf_HWV2_0"),
                    QStringLiteral("Image_040_FA_FuegenGleichlauf_HWV2_0")});
    } else {
        // Neither option is set: only the picture list is chosen here, and the entries of m_pb12
        // are left as they were.
        w.pictures(QStringLiteral("m_pb10"),
                   {QStringLiteral("Image_040_FA_Fuegen_0"), QStringLiteral("Image_040_FA_Fuegen_1"),
                    QStringLiteral("Image_040_FA_FuegenGegenlauf_0"),
                    QStringLiteral("Image_040_FA_FuegenGleichlauf_0")});
    }
    // Has to follow the option branches: liftOffButton() writes the same key with true, and the
    // later write is the one that stays.
    if (type6006x())
        w.visible(QStringLiteral("m_pb12"), false);
    w.name(QStringLiteral("m_pb10"), QStringLiteral("Programm.Aggregate.040_FA"));
}

void CSetupPopupScreen::InitKantenzufuehrung()
{
    StationPageWriter w(m_controlPropertyMap, kRow1);
    w.visible({w.button(1), w.button(2), w.input(1), w.input(2)}, true);
    for (int n = 1; n <= 2; ++n) {
        // Both inputs get the same limits, from module 35 and not from module 2 as on the other
        // start-point pages.
        w.limitMin(n, parameter(Par35, byPLC35_000_MA_GKSTRPMIN));
        w.limitMax(n, parameter(Par35, byPLC35_000_MA_GKSTRPMAX));
    }
    w.visible(w.buttons(3, 5) + w.inputs(3, 5) + QStringList {kMyVarin21}, false);

    // Either type gets the T21 gap picture and loses the sensor button; the pressure button
    // further down depends on the 6006x alone.
    const bool newType = type4503x() || type6006x();
    w.visible({QStringLiteral("m_pb10"), QStringLiteral("m_sh10")}, true);
    w.pictures(QStringLiteral("m_pb10"),
               {newType ? QStringLiteral("Image_014_WZ_Luecke_T21_0") : QStringLiteral("Image_014_WZ_Luecke_0")});
    w.name(QStringLiteral("m_pb10"), QStringLiteral("Programm.Aggregate.014_LUE"));
    w.name(QStringLiteral("m_sh10"), kPlc + QStringLiteral("Ag014_WZ.byStateLuecke"));

    if (newType) {
        // Hidden explicitly, since the same two elements are shown by other stations. Their names
        // and pictures need no update while they are not visible.
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, false);
    } else {
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, true);
        w.pictures(QStringLiteral("m_pb12"), {QStringLiteral("Image_015_KZ_OhneSensor_Option_0")});
        w.name(QStringLiteral("m_pb12"), QStringLiteral("Programm.Aggregate.015_KZ_Sensor"));
        w.name(QStringLiteral("m_sh12"), kStatusColourWord);
        w.bit(QStringLiteral("m_sh12"), uiMask015_KZ_OhneSensor_gruen);
        w.set(QStringLiteral("m_pb12.usedByCornerRounding"), false);
    }

    const QString pressure = QStringLiteral("m_pb_Kantenzufuhr_Druck_EIN");
    const QString pressureShape = QStringLiteral("m_sh_Kantenzufuhr_Druck_EIN");
    if (type6006x()) {
        w.visible(pressure, true);
        w.set(pressure + QStringLiteral(".iconHandVisible"), true);
        w.set(pressure + QStringLiteral(".iconHandSource"), QStringLiteral("qrc:/icons/IconHandWhite.png"));
        w.pictures(pressure, {QStringLiteral("Image_015_KZ_Kantenzufuhr_0")});
        w.visible(pressureShape, true);
        // The frame follows bit 11 of the second preselection word, so it reflects the command
        // held in the PLC data and not a state remembered by the popup.
        w.name(pressureShape, kPreselectionWord2);
        w.bit(pressureShape, kEdgeFeedPressureBit);
    } else {
        w.visible({pressure, pressureShape}, false);
    }

    w.decimals(1, 1);
    w.decimals(2, 1);
    // The second input edits the same PLC value as the first input of InitSchlagschere(), so a
    // change on one page appears on the other. The limits differ in origin: module 35 here, module
    // 2 there.
    w.corrections({{1, "Image_015_KZ_KantenzufuhrSet_0", "Ag015_KZ.diKorrekturStrPktNachlauf"},
                   {2, "Image_030_SS_SchlagschereSet_0", "Ag030_SS.diKorrekturStrPktEIN"}});
    w.visible(QStringLiteral("lbStatus6"), false);
    w.visible(QStringLiteral("m_ibHelp"), true);
    w.visible(QStringLiteral("m_listviewHelpRec"), false);
}

void CSetupPopupScreen::InitSchlagschere()
{
    StationPageWriter w(m_controlPropertyMap, kRow1);
    w.visible({w.button(1), w.input(1)}, true);
    // Limits are read from module 2, although the edge-feed page edits the same start point within
    // those of module 35.
    w.limitMin(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    w.limitMax(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    w.visible(w.buttons(2, 5) + w.inputs(2, 5) + QStringList {kMyVarin21}, false);
    w.decimals(1, 1);
    w.corrections({{1, "Image_030_SS_SchlagschereSet_0", "Ag030_SS.diKorrekturStrPktEIN"}});
}

void CSetupPopupScreen::InitKappen()
{
    StationPageWriter w(m_controlPropertyMap, kRow1);
    // This station has no corrections, so all five pairs are switched off before the station's own
    // elements are decided.
    w.visible(w.buttons(1, 5) + w.inputs(1, 5) + QStringList {kMyVarin21}, false);
    // With the monitoring parameter at 0 nothing is written for the box, which then keeps its
    // state from before the call.
    if (parameter(Par35, byPLC31_013_KF_Ueberwachung_EIN) != 0) {
        w.visible(QStringLiteral("m_cbObliqueWorkpiece"), true);
        // The tick is taken from the current preselection word each time the page is built, so it
        // matches the PLC command even if that was changed elsewhere. The mask 524288 is bit 19.
        w.set(QStringLiteral("m_cbObliqueWorkpiece.Checked"),
              Util::CheckIfBitIsSet(
                  VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(),
                  uiMaskSchiefesWerkstueck_Vorwahl));
    }
    if (userLevel() >= kTechnicianLevel) {
        w.diagnosisBox(i031_KA_DG_VorwahlBitNumber);
        // The table needs both the technician level and the monitoring parameter. Below that level
        // it is hidden explicitly, whatever the parameter says.
        if (parameter(Par35, byPLC31_013_KF_Ueberwachung_EIN) != 0)
            w.visible(QStringLiteral("m_chainFeederCompensationTable"), true);
    } else {
        w.visible(QStringLiteral("m_chainFeederCompensationTable"), false);
    }
    w.visible(QStringLiteral("lbStatus4"), false);
    w.visible(QStringLiteral("m_ibHelp"), true);
}

void CSetupPopupScreen::InitAnpresseinheit()
{
    StationPageWriter w(m_controlPropertyMap, kRow1);
    // Input 3 is switched on here but off again a few lines below, where the range 3 to 5 is
    // hidden. Its final state is decided by the option test at the end of the method.
    w.visible({w.button(1), w.button(2), w.input(1), w.input(2), w.input(3)}, true);
    w.limitMin(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    w.limitMin(2, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    w.limitMax(1, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    w.limitMax(2, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    // Input 3 edits a motor correction and therefore takes the GKVMOT limits, while inputs 1 and 2
    // take those for start points. The limits are written even if the input ends up hidden.
    w.limitMin(3, parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
    w.limitMax(3, parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
    w.visible(w.buttons(3, 5) + w.inputs(3, 5) + QStringList {kMyVarin21}, false);
    // The motor correction (input 3) keeps the page's fall-back of no decimals.
    w.decimals(1, 1);
    w.decimals(2, 1);

    if (type6006x()) {
        w.visible({QStringLiteral("m_pb13"), QStringLiteral("m_sh13")}, true);
        w.pictures(QStringLiteral("m_pb13"), {QStringLiteral("Image_022_AP_AnpressMan")});
        // The frame is linked to the output word and not to a preselection word, so it shows the
        // output itself; bit 2 there has the value 4.
        w.name(QStringLiteral("m_sh13"), kPlc + QStringLiteral("IO.O_dwBy0_By3"));
        w.bit(QStringLiteral("m_sh13"), kPressureOutputBit);
    } else {
        w.visible({QStringLiteral("m_pb13"), QStringLiteral("m_sh13")}, false);
    }

    // Only the pictures depend on the type; the three variables below are the same for all
    // machines.
    if (type4503x()) {
        w.picture(1, "Image_022_AP_VOSet_T21_0");
        w.picture(2, "Image_022_AP_HISet_T21_0");
        w.picture(3, "Image_022_AP_AnpressSetX_T21_0");
    } else {
        w.picture(1, "Image_022_AP_VOSet_0");
        w.picture(2, "Image_022_AP_HISet_0");
        w.picture(3, "Image_022_AP_AnpressSetX_0");
    }
    w.plcVariable(1, "Ag022_AP.diKorrekturStrPktVorne");
    w.plcVariable(2, "Ag022_AP.diKorrekturStrPktHinten");
    w.plcVariable(3, "Ag022_AP.diKorrVMotor");

    // Must come after the range 3 to 5 was hidden. With bit 18 (262144) set in option word 0 the
    // third pair stays hidden; without it button and input 3 appear again.
    if (!Util::CheckAggregatOption(uiMask022_AP_V_MZ_Option))
        w.visible({w.button(3), w.input(3)}, true);
}

namespace {

// The four motor corrections of a combination trimmer: flush position (1, 2) or
// radius position (3, 4), as the flush flag says.
void trimmerCorrections(StationPageWriter &w, bool flush)
{
    // Each branch writes the visibility of all five buttons, all five inputs and m_myvarin21.
    // Running the page again after the flush flag changed therefore leaves nothing of the other
    // position on screen. Limits are written only for the pair being shown.
    if (flush) {
        w.visible({w.button(1), w.button(2), w.input(1), w.input(2)}, true);
        for (int n = 1; n <= 2; ++n) {
            w.limitMin(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
            w.limitMax(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
        }
        w.visible(w.buttons(3, 5) + w.inputs(3, 5) + QStringList {kMyVarin21}, false);
    } else {
        // The radius position uses its own inputs 3 and 4 instead of relinking 1 and 2, so the
        // caller can describe all four corrections regardless of the flag.
        w.visible({w.input(3), w.input(4), w.button(3), w.button(4)}, true);
        for (int n = 3; n <= 4; ++n) {
            w.limitMin(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
            w.limitMax(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
        }
        w.visible({w.input(1), w.input(2), w.input(5), kMyVarin21, w.button(1), w.button(2), w.button(5)}, false);
    }
}

void hideAllCorrections(StationPageWriter &w)
{
    // Writes visibility only; variables, limits and pictures of an earlier page remain in the map
    // until a page that shows the inputs replaces them.
    w.visible(w.buttons(1, 5) + w.inputs(1, 5) + QStringList {kMyVarin21}, false);
}

// The adjusting-motor corrections show hundredths, whichever page was open before.
void motorDecimals(StationPageWriter &w)
{
    // The corner-rounding and surface-scraper pages set one decimal on the same Row2 inputs, which
    // would otherwise remain in force here. Input 5 is left out; the corner-rounding page sets it
    // itself.
    for (int n = 1; n <= 4; ++n)
        w.decimals(n, 2);
}

} // namespace

void CSetupPopupScreen::InitKombifraesenOben()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    if (Util::CheckAggregatOption(uiMask000_MA_AUTO_Option)) {
        // One active second trimmer, top or bottom, is enough to rule out the radius-tangential
        // function.
        if (Util::GetAggregatStatus(Util::Agg043_KF_Oben2) || Util::GetAggregatStatus(Util::Agg043_KF_Unten2)) {
            // Hiding the button alone would leave the state switched on with no way to turn it off
            // on this page. This changes aggregate status and not just the display, and it happens
            // again on every build while the condition holds.
            Util::SetAggregat2Status(Util::Agg2_043_KF_Bit5, false);
            w.visible({QStringLiteral("m_pb11"), QStringLiteral("m_sh11")}, false);
        } else {
            w.visible({QStringLiteral("m_pb11"), QStringLiteral("m_sh11")}, true);
            w.pictures(QStringLiteral("m_pb11"), {QStringLiteral("Image_043_KF_RadiusTangential_0")});
            // The button gets no variable of its own, while its frame shows the state reported by
            // the PLC.
            w.name(QStringLiteral("m_pb11"), kUnlinked);
            w.name(QStringLiteral("m_sh11"), kPlc + QStringLiteral("Ag043_KF.byStateRadiusTAN"));
        }
        // The flag is read once while building, so after a change of the flush position the
        // initialiser has to run again to swap the inputs.
        trimmerCorrections(w, getKombifraeserBuendig());
    } else {
        hideAllCorrections(w);
    }

    // There is no hiding branch: without the option m_pb10 and its frame keep the state they had
    // before the call.
    if (Util::CheckAggregatOption(uiMask043_KF_TB_Option)) {
        w.visible({QStringLiteral("m_pb10"), QStringLiteral("m_sh10")}, true);
        w.pictures(QStringLiteral("m_pb10"), {QStringLiteral("Image_043_KF_Topfband_Option_0")});
        w.name(QStringLiteral("m_pb10"), QStringLiteral("Programm.Aggregate.043_TB_O"));
        w.name(QStringLiteral("m_sh10"), kPlc + QStringLiteral("Ag043_KF.byStateTB_Oben"));
    }

    w.visible({QStringLiteral("m_pbFraesertyp"), QStringLiteral("m_cbFraeserTyp")}, true);
    // The entry changes on every build, so that the cutter-type box reloads.
    w.set(QStringLiteral("m_cbFraeserTyp.newbyFraesertyp"), false);
    // From the second build on the entry already holds true. Without the false before it, this
    // write would change no value, and bindings are notified only of changes.
    w.set(QStringLiteral("m_cbFraeserTyp.newbyFraesertyp"), true);

    if (Util::CheckAggregatOption(uiMask053_PO_AS_Option)) {
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, true);
        w.pictures(QStringLiteral("m_pb12"), {QStringLiteral("Image_053_PO_AS_Option_0")});
        w.name(QStringLiteral("m_pb12"), QStringLiteral("Programm.Aggregate.053_PO_AS"));
        w.name(QStringLiteral("m_sh12"), kStatusColourWord);
        w.bit(QStringLiteral("m_sh12"), uiMask053_PO_Antistatik_gruen);
        w.set(QStringLiteral("m_pb12.usedByCornerRounding"), false);
    } else {
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, false);
    }

    // All four corrections are described whatever the flush flag says; trimmerCorrections() alone
    // decides which two are visible.
    w.corrections({{1, "Image_043_KF_BuendigObenSetX_0", "Ag043_KF.diKorrVMotorBuendigObenHor"},
                   {2, "Image_043_KF_BuendigObenSetY_0", "Ag043_KF.diKorrVMotorBuendigObenVert"},
                   {3, "Image_043_KF_RadiusObenSetX_0", "Ag043_KF.diKorrVMotorRadiusObenHor"},
                   {4, "Image_043_KF_RadiusObenSetY_0", "Ag043_KF.diKorrVMotorRadiusObenVert"}});
    motorDecimals(w);
}

// Shares the Row2 inputs and the flush flag with the top page but has no radius-tangential part
// and does not touch the aggregate status.
void CSetupPopupScreen::InitKombifraesenUnten()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    if (Util::CheckAggregatOption(uiMask000_MA_AUTO_Option))
        trimmerCorrections(w, getKombifraeserBuendig());
    else
        hideAllCorrections(w);

    if (Util::CheckAggregatOption(uiMask043_KF_TB_Option)) {
        w.visible({QStringLiteral("m_pb10"), QStringLiteral("m_sh10")}, true);
        w.pictures(QStringLiteral("m_pb10"), {QStringLiteral("Image_043_KF_Topfband_Option_0")});
        // The same button serves both trimmers; the name decides whether it switches the top or
        // the bottom function, so button and frame must be renamed together.
        w.name(QStringLiteral("m_pb10"), QStringLiteral("Programm.Aggregate.043_TB_U"));
        w.name(QStringLiteral("m_sh10"), kPlc + QStringLiteral("Ag043_KF.byStateTB_Unten"));
    }

    w.visible({QStringLiteral("m_pbFraesertyp"), QStringLiteral("m_cbFraeserTyp")}, true);

    // This option comes from word 98, whereas the top page tests word 0 for its m_pb12. Both masks
    // are 32, so only the called function tells them apart.
    if (Util::CheckAggregatOption98(uiMask053_PO_GLEIT_Option)) {
        w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, true);
        w.pictures(QStringLiteral("m_pb12"), {QStringLiteral("Image_053_PO_Gleitmittel_0")});
        w.name(QStringLiteral("m_pb12"), QStringLiteral("Programm.Aggregate.053_PO_GLEIT"));
        w.name(QStringLiteral("m_sh12"), kStatusColourWord);
        w.bit(QStringLiteral("m_sh12"), uiMask053_PO_Gleitmittel_gruen);
        w.set(QStringLiteral("m_pb12.usedByCornerRounding"), false);
    }

    // Rewrites all four links because the top page uses the same input keys; a link left over
    // would let this page edit a value of the top trimmer.
    w.corrections({{1, "Image_043_KF_BuendigUntenSetX_0", "Ag043_KF.diKorrVMotorBuendigUntenHor"},
                   {2, "Image_043_KF_BuendigUntenSetY_0", "Ag043_KF.diKorrVMotorBuendigUntenVert"},
                   {3, "Image_043_KF_RadiusUntenSetX_0", "Ag043_KF.diKorrVMotorRadiusUntenHor"},
                   {4, "Image_043_KF_RadiusUntenSetY_0", "Ag043_KF.diKorrVMotorRadiusUntenVert"}});
    motorDecimals(w);
}

void CSetupPopupScreen::InitRadienziehklinge()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    // Hides everything first, so the case with the option set needs no branch of its own; inputs 5
    // and m_myvarin21 stay hidden in both cases.
    hideAllCorrections(w);
    // The four motor corrections exist on the page only while bit 20 (1048576) of option word 0 is
    // not set.
    if (!Util::CheckAggregatOption(uiMask050_RZ_V_MZ_Option)) {
        w.visible(w.buttons(1, 4) + w.inputs(1, 4), true);
        for (int n = 1; n <= 4; ++n)
            w.limitMin(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
        for (int n = 1; n <= 4; ++n)
            w.limitMax(n, parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
        w.corrections({{1, "Image_050_RZ_RadienziehklingeObenSetX_0", "Ag050_RZ.diKorrVMotorObenHor"},
                       {2, "Image_050_RZ_RadienziehklingeObenSetY_0", "Ag050_RZ.diKorrVMotorObenVert"},
                       {3, "Image_050_RZ_RadienziehklingeUntenSetX_0", "Ag050_RZ.diKorrVMotorUntenHor"},
                       {4, "Image_050_RZ_RadienziehklingeUntenSetY_0", "Ag050_RZ.diKorrVMotorUntenVert"}});
        motorDecimals(w);
    }
    // Offered at every user level, unlike on the Kappen and surface-scraper pages, which ask for
    // the technician level first.
    w.diagnosisBox(i050_RZ_DG_VorwahlBitNumber);
}

void CSetupPopupScreen::InitEckenrunden1M()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    const bool t21 = type4503x();
    w.visible({w.button(1), w.button(2)}, true);
    // Written for both outcomes, so changing from another Row2 station cannot leave the third and
    // fourth pair visible on a 4503x type.
    w.visible({w.button(3), w.button(4), w.input(3), w.input(4)}, !t21);
    w.visible({w.input(1), w.input(2)}, true);
    // All four inputs get limits, including the two that may be hidden, which keeps the loops free
    // of type checks.
    for (int n = 1; n <= 4; ++n)
        w.limitMin(n, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
    for (int n = 1; n <= 4; ++n)
        w.limitMax(n, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    w.set(QStringLiteral("lbStatus3.BackColor"), QStringLiteral("black"));
    w.visible(QStringLiteral("m_ibHelp"), true);
    w.visible(kMyVarin21, false);

    w.picture(1, t21 ? "Image_044_T21_ER_VOSet_0" : "Image_044_ER_VOSet_0");
    // Picture and variable of the second pair change together with the type: the 4503x shows the
    // rear bottom picture here because its input edits that value.
    w.picture(2, t21 ? "Image_044_T21_ER_HIUntenSet_0" : "Image_044_ER_VOObenSet_0");
    w.picture(3, "Image_044_ER_HISet_0");
    w.picture(4, "Image_044_ER_HIUntenSet_0");
    for (int n = 1; n <= 4; ++n)
        w.decimals(n, 1);
    // On the 4503x types the second input edits the rear bottom return, as the
    // (hidden) fourth one does.
    w.plcVariable(2, t21 ? "Ag044_ER.diKorrHintenUntenRetour" : "Ag044_ER.diKorrVorneObenRetour");
    w.plcVariable(1, "Ag044_ER.diKorrekturStrPktVorne");
    w.plcVariable(3, "Ag044_ER.diKorrekturStrPktHinten");
    w.plcVariable(4, "Ag044_ER.diKorrHintenUntenRetour");

    w.visible({QStringLiteral("m_pb12"), QStringLiteral("m_sh12")}, true);
    w.pictures(QStringLiteral("m_pb12"),
               {QStringLiteral("Image_044_ER2M_VO_SOK0"), QStringLiteral("Image_044_ER2M_VO_SOK1")});
    w.name(QStringLiteral("m_pb12"), QStringLiteral("Programm.Aggregate.044_ER_O_SOK_V"));
    // Marks m_pb12 as belonging to corner rounding; the other pages that set up this button write
    // false.
    w.set(QStringLiteral("m_pb12.usedByCornerRounding"), true);

    w.visible(QStringLiteral("m_pb13"), true);
    w.pictures(QStringLiteral("m_pb13"), {QStringLiteral("Image_044_brett_0")});
    const QString prefix = t21 ? QStringLiteral("Image_044_T21_ER_") : QStringLiteral("Image_044_ER_");
    // A second picture list beside the single board picture in imageList. The type selects only
    // the prefix: "VO_Aus_0" becomes "Image_044_T21_ER_VO_Aus_0" on a 4503x and
    // "Image_044_ER_VO_Aus_0" otherwise. The order of the four names is the same for both.
    w.set(QStringLiteral("m_pb13.imageList2"),
          QStringList {prefix + QStringLiteral("Eckenrunden_0"), prefix + QStringLiteral("VO_Aus_0"),
                       prefix + QStringLiteral("HI_Aus_0"), prefix + QStringLiteral("Eckenrunden_1")});
    w.name(QStringLiteral("m_pb13"), QStringLiteral("Programm.Aggregate.044_ER"));

    if (Util::CheckAggregatOption(uiMask044_ER_H_AUTO_Option)) {
        w.visible({w.button(5), w.input(5)}, true);
        // The fifth input edits a motor correction, hence the GKVMOT limits and two decimals, in
        // contrast to the one decimal and GKSTRP limits of the first four.
        w.limitMin(5, parameter(C::Par02, byPLC2_000_MA_GKVMOTMIN));
        w.limitMax(5, parameter(C::Par02, byPLC2_000_MA_GKVMOTMAX));
        w.picture(5, "Image_044_ER_HorizSet_0");
        w.decimals(5, 2);
        w.plcVariable(5, "Ag044_ER.diKorrVMotorHor");
    } else {
        // Both branches write the pair's visibility, so a repeated build follows the option
        // without a reset in between.
        w.visible({w.button(5), w.input(5)}, false);
    }

    w.diagnosisBox(i044_ER_DG_VorwahlBitNumber);
}

void CSetupPopupScreen::InitFlaechenziehklinge()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    // The 4503x hides all four pairs. Pictures, decimals and variables are still written below,
    // which is harmless because no input is visible.
    if (type4503x()) {
        w.visible(w.buttons(1, 4) + w.inputs(1, 4), false);
    } else {
        w.visible(w.buttons(1, 4) + w.inputs(1, 4), true);
        for (int n = 1; n <= 4; ++n)
            w.limitMin(n, parameter(C::Par02, byPLC2_000_MA_GKSTRPMIN));
        for (int n = 1; n <= 4; ++n)
            w.limitMax(n, parameter(C::Par02, byPLC2_000_MA_GKSTRPMAX));
    }
    w.visible({w.button(5), w.input(5), kMyVarin21}, false);
    w.picture(1, "Image_051_FZ_ZiehklingeObenVOSet_0");
    w.picture(2, "Image_051_FZ_ZiehklingeObenHISet_0");
    w.picture(3, "Image_051_FZ_ZiehklingeUntenVOSet_0");
    w.picture(4, "Image_051_FZ_ZiehklingeUntenHISet_0");
    // Needed because the motor-correction pages leave two decimals on these same Row2 inputs.
    for (int n = 1; n <= 4; ++n)
        w.decimals(n, 1);
    w.plcVariable(1, "Ag051_FZ.diKorrekturStrPktObenVorne");
    w.plcVariable(2, "Ag051_FZ.diKorrekturStrPktObenHinten");
    w.plcVariable(3, "Ag051_FZ.diKorrekturStrPktUntenVorne");
    w.plcVariable(4, "Ag051_FZ.diKorrekturStrPktUntenHinten");
    // The level is checked while building; below it no entry is written for the box.
    if (userLevel() >= kTechnicianLevel)
        w.diagnosisBox(i051_FZ_DG_VorwahlBitNumber);
}

void CSetupPopupScreen::InitNuten()
{
    StationPageWriter w(m_controlPropertyMap, kRow2);
    w.visible(w.buttons(1, 4) + w.inputs(1, 4), true);
    w.visible({w.button(5), w.input(5), kMyVarin21}, false);

    w.visible({QStringLiteral("m_pb10"), QStringLiteral("m_sh10")}, true);
    w.pictures(QStringLiteral("m_pb10"), {QStringLiteral("Image_045_NU_Nuten_Wechsel_NH_NV_0")});
    w.name(QStringLiteral("m_pb10"), QStringLiteral("Programm.Aggregate.045_NUT_V"));
    w.name(QStringLiteral("m_sh10"), kPlc + QStringLiteral("Ag045_NU.byStateNut_V"));

    w.visible({QStringLiteral("m_pb11"), QStringLiteral("m_sh11")}, true);
    w.pictures(QStringLiteral("m_pb11"), {QStringLiteral("Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0")});
    // Neither the button nor its frame is linked to a variable on this page. Both names are still
    // written, since the top trimmer page gives the frame m_sh11 a PLC state that would otherwise
    // remain.
    w.name(QStringLiteral("m_pb11"), kUnlinked);
    w.name(QStringLiteral("m_sh11"), kUnlinked);

    // Lower limit first, though its position is the higher one: for the diameter, position 31
    // holds the minimum and 30 the maximum. Swapping the two would give the input an inverted
    // range.
    w.limits(1, parameter(C::Par02, byPLC2_045_NU_WZ_D_MIN), parameter(C::Par02, byPLC2_045_NU_WZ_D_MAX));
    w.limits(2, parameter(C::Par02, byPLC2_045_NU_WZ_ZB_MIN), parameter(C::Par02, byPLC2_045_NU_WZ_ZB_MAX));
    w.limits(3, parameter(C::Par02, byPLC2_045_NU_WZ_SK_MIN), parameter(C::Par02, byPLC2_045_NU_WZ_SK_MAX));
    w.limits(4, parameter(C::Par02, byPLC2_045_NU_WZ_OFF_SR_MIN), parameter(C::Par02, byPLC2_045_NU_WZ_OFF_SR_MAX));

    w.picture(1, "Image_045_NU_WZ_Durchmesser_0");
    w.picture(2, "Image_045_NU_WZ_ZB_0");
    w.picture(3, "Image_045_NU_WZ_SK_0");
    w.picture(4, "Image_045_NU_WZ_Offset_0");
    for (int n = 1; n <= 4; ++n)
        w.decimals(n, 2);
    // These four inputs edit program variables and not PLC corrections, so the full name goes
    // through variable(); plcVariable() would put the machine prefix in front of it.
    w.variable(1, QStringLiteral("Programm.Maschine.Nuten_WZ_Durchmesser"));
    w.variable(2, QStringLiteral("Programm.Maschine.Nuten_WZ_ZB"));
    w.variable(3, QStringLiteral("Programm.Maschine.Nuten_WZ_SK"));
    w.variable(4, QStringLiteral("Programm.Maschine.Nuten_WZ_Off_Spindelring"));
}

void CSetupPopupScreen::InitTabViewKleberlisteH()
{ }

void CSetupPopupScreen::InitTabViewKleberlisteD()
{ }

// Asks the session each time and stores nothing, so a log-on or log-off affects the station pages
// the next time one is built.
int CSetupPopupScreen::userLevel() const
{
    return m_session.currentUserGroupLevel();
}

} // namespace HMI
