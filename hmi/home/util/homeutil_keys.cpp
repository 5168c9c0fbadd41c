/*
 * Handles the station keys: each press reads the current bits, writes the next step of that
 * station's toggle or cycle and usually ends in CheckAggregatConstraints, refreshImages or both.
 * Most handlers return at once in setup mode, but some act regardless. Switching one station can
 * switch others with it, such as the scrapers with a trimmer. Three file-local helpers hold the
 * steps that the upper and lower trimmer keys and the corner rounding keys have in common.
 */
#include "hmi/home/util/homeutil_p.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace CL_Home {

using namespace detail;

// ---- station key handlers ----------------------------------------------------------------

void Util::Click015_KZ_Kantenzufuehrung()
{
    if (setupMode())
        return;
    // The new state is worked out once and written to both bits, so 030_SS follows the feed even
    // if the two differed before.
    const bool on = !s1(Agg015_KZ_Zufuehrung);
    set1(Agg015_KZ_Zufuehrung, on);
    set1(Agg030_SS, on);
    CheckAggregatConstraints();
}

void Util::Click020_LW_Heizung()
{
    if (setupMode())
        return;
    quint32 lt = leimTemp();
    // Without a program the word is not written, but the images are still refreshed.
    if (Program::Kleberliste *program = GetAktProglinedata()) {
        const quint32 type = program->getTyp();
        bool write = true;
        // For type 3 with the H_AIR option this is no toggle: each press ends with H_AIR set and
        // the other two bits clear.
        if (opt(C::uiMask020_LW_H_AIR_Option) && type == 3) {
            lt = SetBit(ClearBit(lt, C::byMask020_LW_Aktiv | C::byMask020_LW_BA_Aktiv), C::byMask020_LW_H_AIR_Aktiv);
        } else if (type != 3 && (lt & C::byMask020_LW_Aktiv)) {
            // For types other than 3 the presses run off, BA_Aktiv, Aktiv, off. Type 3 without the
            // H_AIR option skips this step and so alternates between BA_Aktiv and Aktiv.
            lt = ClearBit(lt, C::byMask020_LW_Aktiv | C::byMask020_LW_BA_Aktiv | C::byMask020_LW_H_AIR_Aktiv);
        } else if (!(lt & C::byMask020_LW_BA_Aktiv)) {
            lt = SetBit(ClearBit(lt, C::byMask020_LW_Aktiv), C::byMask020_LW_BA_Aktiv);
        } else if (CheckKleberprogKompMitBecken(m_iKleberlisteIndexAktuell)) {
            // Leaving BA_Aktiv for Aktiv requires the compatibility check to pass. Each of the two
            // steps clears the other bit, which keeps them exclusive.
            lt = SetBit(ClearBit(lt, C::byMask020_LW_BA_Aktiv), C::byMask020_LW_Aktiv);
        } else {
            // A failed check leaves the word as it was, so the station stays in BA_Aktiv.
            write = false;
        }
        if (write)
            setLeimTemp(lt);
    }
    refreshImages();
}

void Util::Click020_LW_NF_Heizung()
{
    // Stands ahead of the setup check, so the cooling preselection is dropped even when the rest
    // of the key is blocked.
    setVorwahlVonVisu2(ClearBit(vorwahlVonVisu2(), C::uiMask020_LW_ZeroLine_Abkuehlen_Vorwahl));
    if (setupMode())
        return;
    const quint32 lt = leimTemp();
    // With the option the bit toggles; without it the bit is forced off, so a leftover setting
    // cannot persist past a press.
    if (opt98(C::uiMask020_LW_Tavrin_Option))
        setLeimTemp(lt ^ C::byMask020_LW_Tavrin_Aktiv);
    else
        setLeimTemp(ClearBit(lt, C::byMask020_LW_Tavrin_Aktiv));
    CheckAggregatConstraints();
}

void Util::Click021_LW_GlueBox_Heizung()
{
    if (setupMode())
        return;
    quint32 lt = leimTemp();
    // The first branch only removes standby and keeps the GlueBox bit; the second toggles the
    // GlueBox bit and does not touch standby.
    if (CheckIfBitIsSet(lt, C::byMask021_LW_GlueBox_Aktiv | C::uiMask021_GlueBoxStandbyModeStandBy))
        lt = ClearBit(lt, C::uiMask021_GlueBoxStandbyModeStandBy);
    else
        lt ^= C::byMask021_LW_GlueBox_Aktiv;
    setLeimTemp(lt);
}

void Util::Click022_AP_Anpress()
{
    // This bit lets the key work in setup mode too, and it also selects a different sequence
    // below.
    const bool b12 = (leimTemp() & 0x1000u) != 0;
    if (setupMode() && !b12)
        return;
    // These machine types use AP1 only: it toggles, and AP2 is cleared on each press.
    if (getMA_TYP_ossirak4503x_2017() || getMA_TYP_ossirak6006x_2017()) {
        ToggleAggregatStatus(Agg022_AP1);
        clr1(Agg022_AP2);
    } else if (b12) {
        // With the bit set, AP1 is held off and AP2 alone toggles.
        const bool b = s1(Agg022_AP2);
        clr1(Agg022_AP1);
        set1(Agg022_AP2, !b);
    } else if (s1(Agg022_AP2)) {
        // The remaining machines cycle off, AP1, AP2, off, with at most one of the two bits set
        // after a press.
        clr1(Agg022_AP1);
        clr1(Agg022_AP2);
    } else if (s1(Agg022_AP1)) {
        clr1(Agg022_AP1);
        set1(Agg022_AP2, true);
    } else {
        set1(Agg022_AP1, true);
    }
    refreshImages();
}

void Util::Click031_KA_Kappen()
{
    if (setupMode())
        return;
    // Both bits are read before any write, so the branches judge the state at the moment of the
    // press.
    const bool front = s1(Agg031_KA_Vorne);
    const bool rear = s1(Agg031_KA_Hinten);
    // none -> both -> front -> rear -> none
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (front && rear) {
        clr1(Agg031_KA_Hinten);
    } else if (rear) {
        clr1(Agg031_KA_Hinten);
    } else if (front) {
        clr1(Agg031_KA_Vorne);
        set1(Agg031_KA_Hinten, true);
    } else {
        set1(Agg031_KA_Vorne, true);
        set1(Agg031_KA_Hinten, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    CheckAggregatConstraints();
}

void Util::Click040_FA()
{
    if (setupMode())
        return;
    // With this option the key switches the station but leaves the fence target alone.
    const bool manualFence = opt(C::uiMask040_FA_V_MZ_Option);
    // Switching off also drops the Trennmittel bit and, unless the fence is manual, sends the
    // fence target to 0.
    if (s1(Agg040_FA)) {
        clr1(Agg040_FA);
        clr1(Agg053_PO_Trennmittel);
        if (!manualFence)
            setFenceTarget(0);
    } else {
        set1(Agg040_FA, true);
        // The fence position is the current program's; without one it stays.
        if (!manualFence && m_progCurrent)
            setFenceTarget(m_progCurrent->getLinealVerstellmotor());
    }
    CheckAggregatConstraints();
}

void Util::Clickm_pb10_A040_FA()
{
    const bool x = s2(Agg2_040_FA1);
    const bool y = s2(Agg2_040_FA2);
    // These types only know off and FA1, and switching off clears FA2 as well. The others cycle
    // off, FA1, FA2, off. The key has no setup check.
    if (getMA_TYP_ossirak4503x_2017() || getMA_TYP_ossirak6006x_2017()) {
        if (x) {
            clr2(Agg2_040_FA1);
            clr2(Agg2_040_FA2);
        } else {
            set2(Agg2_040_FA1, true);
        }
    } else if (x) {
        clr2(Agg2_040_FA1);
        set2(Agg2_040_FA2, true);
    } else if (y) {
        clr2(Agg2_040_FA2);
    } else {
        set2(Agg2_040_FA1, true);
    }
    refreshImages();
}

namespace {

// One trimmer key: second state -> off; first -> second; off -> first (or second
// straight away for thick edges).
void trimmerKey(quint32 first, quint32 second, quint32 surfaceScraper, quint32 radiusScraper)
{
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (s1(second)) {
        // The scrapers are not touched when the trimmer goes off; they keep their last state.
        clr1(first);
        clr1(second);
    } else if (s1(first)) {
        // Only the surface scraper is switched on here; the radius scraper stays as it was, since
        // only the first state asks for it.
        clr1(first);
        set1(second, true);
        set1(surfaceScraper, true);
    } else if (edgeThicknessTarget() > par(C::Par00, C::byPLC0_015_KZ_KT2MAX)) {
        // The comparison is strict, so an edge exactly at the limit still starts in the first
        // state. With a limit of 300, a target of 300 gives the first state and 301 goes straight
        // to the second.
        clr1(first);
        set1(second, true);
        set1(surfaceScraper, true);
    } else {
        // The first state is the one that needs both scrapers.
        set1(first, true);
        set1(radiusScraper, true);
        set1(surfaceScraper, true);
    }
    // NOLINTEND(bugprone-branch-clone)
}

void trimmerTbKey(quint32 tb, quint32 first, quint32 second, quint32 surfaceScraper, quint32 radiusScraper)
{
    // The toggle must come before the read below, because the scraper steps depend on the new
    // state of tb.
    Util::ToggleAggregatStatus(Util::AggregatBit(tb));
    const bool tbOn = s1(tb);
    // Scrapers are added only when tb has just gone off while a trimmer state is set. Example:
    // first set and tb on; the press turns tb off, and both scrapers come on. Turning tb on
    // changes no scraper.
    if (s1(second) && !tbOn)
        set1(surfaceScraper, true);
    if (s1(first) && !tbOn) {
        set1(radiusScraper, true);
        set1(surfaceScraper, true);
    }
}

// The two-motor corner rounding on or off.
void twoMotorCornerRoundingKey()
{
    // Switching on also clears the V2 bit unless the V2 option is present; switching off leaves it
    // alone.
    if (s2(Util::Agg2_044_ER2M)) {
        clr2(Util::Agg2_044_ER2M);
    } else {
        set2(Util::Agg2_044_ER2M, true);
        if (!opt(C::uiMask044_ER_V2_Option))
            clr2(Util::Agg2_013_KF_V2);
    }
}

} // namespace

void Util::Click043_KF_KombiFraes_Oben()
{
    if (setupMode())
        return;
    // All four arguments are plain numbers of one type, so a swap would compile: first state,
    // second state, surface scraper, radius scraper.
    trimmerKey(Agg043_KF_Oben1, Agg043_KF_Oben2, Agg051_FZ_Oben, Agg050_RZ_Oben);
    CheckAggregatConstraints();
}

void Util::Click043_KF_KombiFraes_Unten()
{
    if (setupMode())
        return;
    trimmerKey(Agg043_KF_Unten1, Agg043_KF_Unten2, Agg051_FZ_Unten, Agg050_RZ_Unten);
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A043_TB_O()
{
    // Unlike the trimmer keys, this one also acts in setup mode.
    trimmerTbKey(Agg043_TB_Oben, Agg043_KF_Oben1, Agg043_KF_Oben2, Agg051_FZ_Oben, Agg050_RZ_Oben);
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A043_TB_U()
{
    trimmerTbKey(Agg043_TB_Unten, Agg043_KF_Unten1, Agg043_KF_Unten2, Agg051_FZ_Unten, Agg050_RZ_Unten);
    CheckAggregatConstraints();
}

void Util::Click044_ER_Eckenrunden()
{
    if (setupMode())
        return;
    // Two-motor machines keep their state in another status word, so they take the helper and
    // leave the Agg044_ER bits alone.
    if (ER_Typ_2M() || ER_Typ_2M_HWV2()) {
        twoMotorCornerRoundingKey();
    } else if (s1(Agg044_ER)) {
        clr1(Agg044_ER);
    } else {
        set1(Agg044_ER, true);
        // Switching on without a chosen corner selects both; an existing choice of front or rear
        // is kept.
        if (!s1(Agg044_ER_Vorne) && !s1(Agg044_ER_Hinten)) {
            set1(Agg044_ER_Vorne, true);
            set1(Agg044_ER_Hinten, true);
        }
        if (!opt(C::uiMask044_ER_V2_Option))
            clr2(Agg2_013_KF_V2);
    }
    // Runs after switching on and off alike, once the new state is written and before the
    // constraints are checked.
    cornerRoundingCoverActivation();
    CheckAggregatConstraints();
}

void Util::Click044_ER_Eckenrunden2M()
{
    if (setupMode())
        return;
    // Takes the two-motor path without asking for the machine type.
    twoMotorCornerRoundingKey();
    cornerRoundingCoverActivation();
    CheckAggregatConstraints();
}

void Util::Click045_NU_Nuten()
{
    if (setupMode())
        return;
    // Switching off goes through parkGrooving, which writes a parking depth before clearing the
    // bit.
    if (s1(Agg045_NU_Nuten)) {
        parkGrooving(true);
    } else {
        // Both depth targets are taken from the program before the bit is set, so grooving does
        // not come on with the parking depth still in place.
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll(
            V::getProgramm_Edit_Option1());
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll(
            V::getProgramm_Edit_Option3());
        set1(Agg045_NU_Nuten, true);
    }
    CheckAggregatConstraints();
}

void Util::Clickm_pb5_A045_NU_V()
{
    // This bit also decides which axis parkGrooving moves, so it matters beyond the image.
    ToggleAggregatStatus(Agg045_NU_Vertikal);
    CheckAggregatConstraints();
}

void Util::Click050_RZ_RadZiehklinge()
{
    if (setupMode())
        return;
    const bool top = s1(Agg050_RZ_Oben);
    const bool bottom = s1(Agg050_RZ_Unten);
    // The cycle runs none, both, top, bottom, none. With the MZ option the top goes off together
    // with the bottom, leaving just none and both when starting from either.
    if (top && bottom) {
        clr1(Agg050_RZ_Unten);
        if (opt(C::uiMask050_RZ_MZ_Option))
            clr1(Agg050_RZ_Oben);
    } else if (top) {
        clr1(Agg050_RZ_Oben);
        set1(Agg050_RZ_Unten, true);
    } else if (bottom) {
        clr1(Agg050_RZ_Unten);
    } else {
        set1(Agg050_RZ_Oben, true);
        set1(Agg050_RZ_Unten, true);
    }
    CheckAggregatConstraints();
}

void Util::Click051_FZ_FlZiehklinge()
{
    if (setupMode())
        return;
    // Same cycle as the radius scraper, but without an option that shortens it.
    const bool top = s1(Agg051_FZ_Oben);
    const bool bottom = s1(Agg051_FZ_Unten);
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (top && bottom) {
        clr1(Agg051_FZ_Unten);
    } else if (top) {
        clr1(Agg051_FZ_Oben);
        set1(Agg051_FZ_Unten, true);
    } else if (bottom) {
        clr1(Agg051_FZ_Unten);
    } else {
        set1(Agg051_FZ_Oben, true);
        set1(Agg051_FZ_Unten, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    CheckAggregatConstraints();
}

void Util::Click053_PO_Polier()
{
    if (setupMode())
        return;
    const bool p = s1(Agg053_PO_Polier);
    const bool c = s1(Agg053_PO_Reinigungsmittel);
    // Here cleaning is not part of the cycle, yet switching polishing off takes cleaning off with
    // it.
    if (par(C::Par01, C::byPLC1_Displaysize) == 21) {
        if (p) {
            clr1(Agg053_PO_Polier);
            clr1(Agg053_PO_Reinigungsmittel);
        } else {
            set1(Agg053_PO_Polier, true);
        }
    } else if (opt(C::uiMask053_PO_RM_Option)) {
        // With the cleaning option the presses run none, both, polishing only, none. Cleaning
        // alone, which its own key can produce, leads to both.
        if (p && c) {
            clr1(Agg053_PO_Reinigungsmittel);
        } else if (c) {
            set1(Agg053_PO_Polier, true);
        } else if (p) {
            clr1(Agg053_PO_Polier);
        } else {
            set1(Agg053_PO_Polier, true);
            set1(Agg053_PO_Reinigungsmittel, true);
        }
    } else if (p) {
        clr1(Agg053_PO_Polier);
    } else {
        // Without the cleaning option a leftover cleaning bit is removed when polishing comes on.
        set1(Agg053_PO_Polier, true);
        clr1(Agg053_PO_Reinigungsmittel);
    }
    refreshImages();
}

void Util::Click053_PO_Reinigungsmittel()
{
    if (setupMode())
        return;
    ToggleAggregatStatus(Agg053_PO_Reinigungsmittel);
    refreshImages();
}

void Util::Click053_PO_Trennmittel()
{
    if (setupMode())
        return;
    ToggleAggregatStatus(Agg053_PO_Trennmittel);
    CheckAggregatConstraints();
    refreshImages();
}

void Util::Click053_PO_Antistatik()
{
    if (setupMode())
        return;
    // Without the option the bit stays as it is, but the constraints are still checked.
    if (opt(C::uiMask053_PO_AS_Option))
        ToggleAggregatStatus(Agg053_PO_Antistatik);
    CheckAggregatConstraints();
}

void Util::Click053_PO_GleitAntistatik()
{
    if (setupMode())
        return;
    // The Gleit option takes precedence over antistatic, in the same order in which UpdateImages
    // picks the 053_PO_AS image.
    if (opt98(C::uiMask053_PO_GLEIT_Option))
        ToggleAggregat2Status(Agg2_053_PO_Gleit);
    else if (opt(C::uiMask053_PO_AS_Option))
        ToggleAggregatStatus(Agg053_PO_Antistatik);
    CheckAggregatConstraints();
}

void Util::Click055_WS_Retour()
{
    // Exclusive-or flips this one bit and keeps the rest of the word; it happens in setup mode
    // too.
    setVorwahlVonVisu2(vorwahlVonVisu2() ^ C::uiMask055_WS_Rueckfoerderer_EIN_Vorwahl);
    refreshImages();
}

void Util::Click_GlueBox_FrontEdgeCover()
{
    if (setupMode())
        return;
    // Four presses lead back to the start, and the 021_GlueBox image goes 3, 0, 2, 1, 3 on the
    // way.
    const bool a = s2(Agg2_021_GB_Abdeckung1);
    const bool b = s2(Agg2_021_GB_Abdeckung2);
    // none -> both -> A -> B -> none
    // NOLINTBEGIN(bugprone-branch-clone): each step of the cycle is written out, even where two steps do the same
    if (a && b) {
        clr2(Agg2_021_GB_Abdeckung2);
    } else if (a) {
        clr2(Agg2_021_GB_Abdeckung1);
        set2(Agg2_021_GB_Abdeckung2, true);
    } else if (b) {
        clr2(Agg2_021_GB_Abdeckung2);
    } else {
        set2(Agg2_021_GB_Abdeckung1, true);
        set2(Agg2_021_GB_Abdeckung2, true);
    }
    // NOLINTEND(bugprone-branch-clone)
    refreshImages();
}

void Util::Click_GlueBox_PowerReduction()
{
    // Not blocked by setup mode.
    ToggleAggregat2Status(Agg2_021_GB_Leistungsreduzierung);
    CheckAggregatConstraints();
}

} // namespace CL_Home
