/*
 * Brings the aggregate selection into line with the current program, the targets, the parameters
 * and the machine options. CheckAggregatConstraints reads the thickness and height once into a
 * record and hands it through a fixed table of steps. Each step either calls its own function or
 * tests a rule, then clears and locks status bits. Later rules read bits that earlier ones may
 * have cleared, so the order of the table is part of the logic. The remaining methods use the same
 * status words and targets to set the cover bits, detect unsaved positions and switch corner
 * rounding off.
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
#include <array>
#include <exception>

namespace CL_Home {

using namespace detail;

// ---- constraint pass ----------------------------------------------------------------------

namespace {

using U = Util;

// What the pass reads once and what its steps hand on.
struct Targets
{
    // limitEdgeThickness may lower this copy, and the later steps then judge the lowered value,
    // not the one first read.
    qint32 thickness = 0;
    // No step changes the height, so all height rules of one pass see the same value.
    qint32 height = 0;
    // Bit 0x1000 of the glue word lifts the V2 height limit.
    bool heightLimitLifted = false;
};

// One step of the pass. A step with an action does it; otherwise, when the rule
// holds, the listed bits are cleared (status word 1, then word 2) and then locked,
// each list in its order up to its first 0.
struct ConstraintStep
{
    // Null in a step that has an action, so it must not be called before action has been tested.
    bool (*holds)(const Targets &);
    std::array<quint32, 6> clear1;
    quint32 clear2;
    std::array<quint32, 2> lock1;
    void (*action)(Targets &);
};

// 3. Largest edge thickness of the edge type; the edge shear follows the type.
void limitEdgeThickness(Targets &t)
{
    // An edge type outside the four cases leaves limitPosition at -1. No parameter is read then
    // and the thickness stays uncapped.
    const qint32 edgeType = U::m_progCurrent->getKantenTyp();
    int limitPosition = -1;
    switch (edgeType) {
    case C::byMask015_KZ_Typ_Rolle_1:
        limitPosition = C::byPLC0_015_KZ_KT1MAX;
        break;
    case C::byMask015_KZ_Typ_Rolle_3:
        limitPosition = C::byPLC0_015_KZ_KT2MAX;
        break;
    case C::byMask015_KZ_Typ_Stab_1:
        limitPosition = C::byPLC0_015_KZ_KT3MAX;
        break;
    case C::byMask015_KZ_Typ_Stab_10:
        limitPosition = C::byPLC0_015_KZ_KT4MAX;
        break;
    default:
        break;
    }
    if (limitPosition >= 0) {
        const qint32 limit = par(C::Par00, quint8(limitPosition));
        // With a limit of 30, a thickness of 45 becomes 30 while 30 itself stays. The record and
        // the target are lowered together, because the following steps look only at the record.
        if (t.thickness > limit) {
            t.thickness = limit;
            setEdgeThicknessTarget(t.thickness);
        }
    }
    // For Rolle_1 the bit Agg030_SS copies the feed bit, on or off. The two Stab types clear and
    // lock it, and other types leave it as it was selected.
    if (edgeType == C::byMask015_KZ_Typ_Rolle_1) {
        set1(U::Agg030_SS, s1(U::Agg015_KZ_Zufuehrung));
    } else if (edgeType == C::byMask015_KZ_Typ_Stab_1 || edgeType == C::byMask015_KZ_Typ_Stab_10) {
        clr1(U::Agg030_SS);
        lock1(U::Agg030_SS);
    }
}

// 5.
void readHeightLimitLift(Targets &t)
{
    // Has to run before the V2 and hot-air steps, which both read this flag. Until then it holds
    // its initial false.
    t.heightLimitLifted = (leimTemp() & 0x1000u) != 0;
}

// 6. Feed speed V2.
void limitFeedSpeedV2(Targets &t)
{
    // V2 is tested only here at the start. On a 6006x the two-motor corner rounding is therefore
    // cleared even when the glue word has just taken V2 away.
    if (!s2(U::Agg2_013_KF_V2))
        return;
    if (leimTemp() & 0x400u) {
        clr2(U::Agg2_013_KF_V2);
        lock2(U::Agg2_013_KF_V2);
    }
    if (U::getMA_TYP_ossirak6006x_2017())
        clr2(U::Agg2_044_ER2M);
    // The lift flag suspends the height limit but not the thickness limit. Values equal to a limit
    // still pass.
    if ((t.height > par(C::Par02, C::byPLC2_013_KF_V2_HIGH_MAX) && !t.heightLimitLifted)
        || t.thickness > par(C::Par02, C::byPLC2_013_KF_V2_KANTE_MAX))
        clr2(U::Agg2_013_KF_V2);
    const bool heightReleased = V::getFreigabeHoehe();
    const bool thicknessReleased = V::getFreigabeKantenstaerke();
    // With the AUTO option a missing release counts only if its own option is fitted: without the
    // DB_V_MZ option an unreleased height does not cost V2. Without AUTO both releases are needed.
    if (opt(C::uiMask000_MA_AUTO_Option)) {
        if (opt(C::uiMask012_DB_V_MZ_Option) && !heightReleased)
            clr2(U::Agg2_013_KF_V2);
        if (opt(C::uiMask022_AP_V_MZ_Option) && !thicknessReleased)
            clr2(U::Agg2_013_KF_V2);
    } else if (!heightReleased || !thicknessReleased) {
        clr2(U::Agg2_013_KF_V2);
    }
}

// 7. Hot-air edge unit.
void limitHotAir(Targets &t)
{
    if (!opt98(C::uiMask020_LW_Tavrin_Option))
        return;
    const bool type6006x = U::getMA_TYP_ossirak6006x_2017();
    if (t.heightLimitLifted && type6006x)
        clr2(U::Agg2_013_KF_V2);
    // The rest does not apply to a 6006x, nor while the hot-air bit is off. Returning here also
    // keeps the message below from appearing when there is nothing to switch off.
    if (type6006x || !(leimTemp() & C::byMask020_LW_Tavrin_Aktiv))
        return;
    // The V2 step has already run, so the height is measured against the limit of the speed that
    // is left after it. The message text depends on the same value, since lowering the speed is
    // only a remedy at V2.
    const bool v2 = s2(U::Agg2_013_KF_V2);
    const bool tooHigh = v2 ? t.height > par(C::Par01, C::byPLC0_020_LW_V2_HIGH_MAX)
                            : t.height > par(C::Par01, C::byPLC0_020_LW_V1_HIGH_MAX);
    if (tooHigh) {
        // Taking the bit out of the glue word lets later passes leave at the check above, so the
        // operator is not shown the same message on every pass.
        setLeimTemp(U::ClearBit(leimTemp(), C::byMask020_LW_Tavrin_Aktiv));
        const QString text = Util::tr("ProcessingTavrinNotPossible") + QStringLiteral(".\n")
            + (v2 ? Util::tr("ChangeHightOrSpeedOrGlueAggregat") : Util::tr("ChangeHightOrGlueAggregat"));
        HMI::CMessageBoxDialog::Show(text, Util::tr("Tavrin"), HMI::OK, false);
    }
}

// 9. Infrared lamp, or the glue box's front edge cover in its place.
void chooseInfraredOrCover(Targets &)
{
    // Without the lamp option the method ends before the two visibilities and the lamp variable
    // are written.
    if (!opt(C::uiMask015_KZ_IR_Option)) {
        clr1(U::Agg015_KZ_InfrarotLampe);
        return;
    }
    HMI::IHomeServices *home = homeServices();
    // Without a home screen this is false, so the lamp bit is kept and the variable gets 0.
    const bool glueBox = home && home->activeGlueAggregat() == 1024;
    if (home) {
        home->setHomeScreenControlData(QStringLiteral("m_pb015_InfrarotLampe.Visible"), !glueBox);
        home->setHomeScreenControlData(QStringLiteral("glueBoxFrontEdgeCover.Visible"), glueBox);
    }
    V::setProgramm_Aggregate_015_KZ_Lampe(glueBox ? 1 : 0);
    if (glueBox)
        clr1(U::Agg015_KZ_InfrarotLampe);
}

// 16. Feed speed.
void setFeedSpeed(Targets &)
{
    // No later step changes the V2 bit, so the speed written here matches the final selection.
    // Placed before the V2 steps, it could leave the V2 speed set for a selection that has lost
    // V2.
    if (s2(U::Agg2_013_KF_V2)) {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V2));
        if (!opt(C::uiMask044_ER_V2_Option))
            clr1(U::Agg044_ER);
    } else {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V1));
    }
}

// 26. Without a jointing unit the fence stands at 0.
void parkFence(Targets &)
{
    // Either of the two options is enough to keep the fence target as it is.
    if (!opt(C::uiMask040_FA_Option) && !opt(C::uiMask040_FA_V_MZ_Option))
        setFenceTarget(0);
}

// One reason is enough to drop corner rounding: no option, machine type 60081 without height
// release, or a height above the general or the V2 limit. A general limit of 0 means no such
// limit. With 600 set, a height of 601 clears the bits and 600 keeps them.
bool cornerRoundingOff(const Targets &t)
{
    return !opt(C::uiMask044_ER_Option) || (machineType() == 60081 && !V::getFreigabeHoehe())
        || (t.height > par(C::Par02, C::byPLC2_044_ER_WHMAX) && par(C::Par02, C::byPLC2_044_ER_WHMAX) != 0)
        || (t.height > par(C::Par02, C::byPLC2_044_ER_WHMAX_V2) && s2(U::Agg2_013_KF_V2));
}

// Scrapers need their trimmer or the two-motor unit's middle bit.
bool topScrapersKept()
{
    // The middle bit counts only while the two-motor unit itself is on. A false result makes the
    // steps clear and lock both upper scrapers.
    return s1(U::Agg043_KF_Oben1) || s1(U::Agg043_KF_Oben2) || (s2(U::Agg2_044_ER2M_O_Mitte) && s2(U::Agg2_044_ER2M));
}
// The lower side is judged by itself, so losing the lower trimmers does not touch the upper
// scrapers.
bool bottomScrapersKept()
{
    return s1(U::Agg043_KF_Unten1) || s1(U::Agg043_KF_Unten2) || (s2(U::Agg2_044_ER2M_U_Mitte) && s2(U::Agg2_044_ER2M));
}

// A step that does more than clear and lock bits.
constexpr ConstraintStep act(void (*action)(Targets &))
{
    // Leaves holds null and the bit lists empty, which is why runStep looks at the action first.
    return {nullptr, {}, 0, {}, action};
}

// The pass after the program check and the targets, in its order.
const ConstraintStep kConstraintSteps[] = {
    act(limitEdgeThickness),
    // 4. Thick edges: no trimmer first states, no scrapers.
    {[](const Targets &t) { return t.thickness > par(C::Par00, C::byPLC0_015_KZ_KT2MAX); },
     {U::Agg043_KF_Oben1, U::Agg043_KF_Unten1, U::Agg050_RZ_Oben, U::Agg050_RZ_Unten, U::Agg051_FZ_Oben,
      U::Agg051_FZ_Unten},
     0,
     {U::Agg051_FZ_Oben, U::Agg051_FZ_Unten},
     nullptr},
    act(readHeightLimitLift),
    act(limitFeedSpeedV2),
    act(limitHotAir),
    // 8. Release agent.
    {[](const Targets &) { return !opt(C::uiMask053_PO_TM_Option); }, {U::Agg053_PO_Trennmittel}, 0, {}, nullptr},
    act(chooseInfraredOrCover),
    // 10. to 15. Stations the machine does not have.
    {[](const Targets &) { return !opt(C::uiMask040_FA_Option); }, {U::Agg040_FA}, 0, {}, nullptr},
    {[](const Targets &) { return !opt(C::uiMask050_RZ_Option); },
     {U::Agg050_RZ_Oben, U::Agg050_RZ_Unten},
     0,
     {},
     nullptr},
    {cornerRoundingOff, {U::Agg044_ER, U::Agg044_ER_Vorne, U::Agg044_ER_Hinten}, 0, {}, nullptr},
    {[](const Targets &) { return !opt(C::uiMask051_FZ_Option); },
     {U::Agg051_FZ_Oben, U::Agg051_FZ_Unten},
     0,
     {},
     nullptr},
    {[](const Targets &) { return !opt(C::uiMask053_PO_Option); }, {U::Agg053_PO_Polier}, 0, {}, nullptr},
    {[](const Targets &) { return !opt(C::uiMask053_PO_RM_Option); }, {U::Agg053_PO_Reinigungsmittel}, 0, {}, nullptr},
    act(setFeedSpeed),
    // 17. and 18.
    {[](const Targets &) { return !s1(U::Agg040_FA); }, {U::Agg053_PO_Trennmittel}, 0, {}, nullptr},
    {[](const Targets &) { return s1(U::Agg043_KF_Oben2) || s1(U::Agg043_KF_Unten2); },
     {},
     U::Agg2_043_KF_Bit5,
     {},
     nullptr},
    // 19. Corner rounding needs both trimmers in their first state.
    {[](const Targets &) { return !(s1(U::Agg043_KF_Oben1) && s1(U::Agg043_KF_Unten1)); },
     {U::Agg044_ER_Vorne, U::Agg044_ER_Hinten, U::Agg044_ER},
     0,
     {U::Agg044_ER_Vorne, U::Agg044_ER_Hinten},
     nullptr},
    // 20. to 23.
    {[](const Targets &) { return !topScrapersKept(); }, {U::Agg050_RZ_Oben}, 0, {U::Agg050_RZ_Oben}, nullptr},
    {[](const Targets &) { return !bottomScrapersKept(); }, {U::Agg050_RZ_Unten}, 0, {U::Agg050_RZ_Unten}, nullptr},
    {[](const Targets &) { return !topScrapersKept(); }, {U::Agg051_FZ_Oben}, 0, {U::Agg051_FZ_Oben}, nullptr},
    {[](const Targets &) { return !bottomScrapersKept(); }, {U::Agg051_FZ_Unten}, 0, {U::Agg051_FZ_Unten}, nullptr},
    // 24. and 25. The trimmers' TB function.
    {[](const Targets &) { return s1(U::Agg043_TB_Oben) && !opt98(C::uiMask050_RZ_TB_Option); },
     {U::Agg050_RZ_Oben},
     0,
     {U::Agg050_RZ_Oben},
     nullptr},
    {[](const Targets &) { return s1(U::Agg043_TB_Oben) && !opt(C::uiMask051_FZ_TB_Option); },
     {U::Agg051_FZ_Oben},
     0,
     {U::Agg051_FZ_Oben},
     nullptr},
    {[](const Targets &) { return s1(U::Agg043_TB_Oben); }, {}, U::Agg2_044_ER2M_O_Mitte, {}, nullptr},
    {[](const Targets &) { return s1(U::Agg043_TB_Unten) && !opt98(C::uiMask050_RZ_TB_Option); },
     {U::Agg050_RZ_Unten},
     0,
     {U::Agg050_RZ_Unten},
     nullptr},
    {[](const Targets &) { return s1(U::Agg043_TB_Unten) && !opt(C::uiMask051_FZ_TB_Option); },
     {U::Agg051_FZ_Unten},
     0,
     {U::Agg051_FZ_Unten},
     nullptr},
    {[](const Targets &) { return s1(U::Agg043_TB_Unten); }, {}, U::Agg2_044_ER2M_U_Mitte, {}, nullptr},
    act(parkFence),
};

// The rule is evaluated once, before the first bit is cleared, so a step cannot change its own
// condition halfway through its lists.
void runStep(const ConstraintStep &step, Targets &t)
{
    if (step.action) {
        step.action(t);
        return;
    }
    if (!step.holds(t))
        return;
    // Unused places of the array are filled with 0, which ends a short list. A list that uses all
    // six places, as in the thick-edge step, ends with the array.
    for (quint32 bit : step.clear1) {
        if (bit == 0)
            break;
        clr1(bit);
    }
    if (step.clear2 != 0)
        clr2(step.clear2);
    // Same ending as above. Locking is separate from clearing because many rules only deselect a
    // station and leave the key free to choose it again.
    for (quint32 bit : step.lock1) {
        if (bit == 0)
            break;
        lock1(bit);
    }
}

} // namespace

// The entry point for anything that changes a target, an option or a selection. It can run
// repeatedly, since each pass starts from the present status bits and targets.
void Util::CheckAggregatConstraints()
{
    // 1. Nothing without a current program.
    if (!m_progCurrent)
        return;

    // 2. The targets are read once; a negative thickness goes back as 0.
    m_Cmd_dwAggregateGesperrt = 0;
    Targets targets;
    targets.thickness = edgeThicknessTarget();
    targets.height = heightTarget();
    // The corrected value goes to the target as well as into the record; otherwise the target
    // would stay negative while the steps work with 0.
    if (targets.thickness < 0) {
        setEdgeThicknessTarget(0);
        targets.thickness = 0;
    }

    // Effects chain through the table. Take type Stab_1 with a limit of 120, a thickness of 90 and
    // a KT2MAX of 30: the cap leaves 90, step 4 clears the first state of both trimmers, and step
    // 19 therefore clears and locks corner rounding. Moving a step can break such a chain.
    for (const ConstraintStep &step : kConstraintSteps)
        runStep(step, targets);

    // 27. and 28.
    ApplyAggregatStatus();
    // Comes after the status has been applied, so that the images are drawn from the finished
    // selection.
    refreshImages();
}

void Util::Change040_FA_Kantenstaerke()
{
    // Set before the pass and independent of it: the flag is also written when there is no current
    // program and the pass returns at once.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bProgLoaded(true);
    CheckAggregatConstraints();
}

void Util::cornerRoundingCoverActivation()
{
    // A parameter of 0 disconnects the covers from corner rounding, and both cover bits keep their
    // state.
    if (par(C::Par36, C::byPLC36_021_GB_FontEndCoverage_CornerRounding_Constrain) == 0)
        return;
    if (!s1(Agg044_ER) && !s2(Agg2_044_ER2M)) {
        clr2(Agg2_021_GB_Abdeckung1);
        clr2(Agg2_021_GB_Abdeckung2);
    }
    if (s1(Agg044_ER)) {
        set2(Agg2_021_GB_Abdeckung1, s1(Agg044_ER_Vorne));
        set2(Agg2_021_GB_Abdeckung2, s1(Agg044_ER_Hinten));
    }
    // Stands last, so the two-motor unit decides when both units are on. Top and bottom are
    // joined: with O_Vorne off and U_Vorne on, Abdeckung1 is set.
    if (s2(Agg2_044_ER2M)) {
        set2(Agg2_021_GB_Abdeckung1, s2(Agg2_044_ER2M_O_Vorne) || s2(Agg2_044_ER2M_U_Vorne));
        set2(Agg2_021_GB_Abdeckung2, s2(Agg2_044_ER2M_O_Hinten) || s2(Agg2_044_ER2M_U_Hinten));
    }
}

void Util::Park_045_NU_Nuten()
{
    parkGrooving(getAxisNuten_Used());
}

void Util::CheckProgHasUnsavedPositions()
{
    // Without a program the flag keeps its last value.
    if (!m_progCurrent)
        return;
    const Program::Programm_kDrive *p = m_progCurrent;
    // The flag is assigned, not accumulated, so it returns to false once the targets match the
    // program again. Thickness always counts, the others only under their options: a stored height
    // of 400 against a target of 450 sets the flag, but not when the DB_V_MZ option is fitted. The
    // groove depths matter only while the grooving axis is used.
    m_bProgHasUnsavedPositions = p->getKantenstaerke() != edgeThicknessTarget()
        || (p->getWerkstueckhoehe() != heightTarget() && !opt(C::uiMask012_DB_V_MZ_Option))
        || (p->getLinealVerstellmotor() != fenceTarget() && opt(C::uiMask040_FA_Option)
            && !opt(C::uiMask040_FA_V_MZ_Option))
        || ((p->getNutenHorizontalNuttiefe()
                 != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll()
             || p->getNutenVertikalNuttiefe()
                 != V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll())
            && getAxisNuten_Used());
}

bool Util::EckenrundenIsAllowedWithoutKappen()
{
    // A machine without the corner rounding option also gets true, as there is nothing to forbid.
    if (getMA_TYP_ossirak4503x_2017() || ER_Typ_2M() || ER_Typ_2M_HWV2() || !opt(C::uiMask044_ER_Option))
        return true;
    return opt98(C::uiMask044_ER_HWV2_Option);
}

void Util::DeactivateEckenrunden()
{
    // Agg044_ER is cleared but not locked; only front and rear are. These locks last until the
    // next pass, which empties lock word 1 and sets them again only if its own rule asks for it.
    clr1(Agg044_ER_Vorne);
    clr1(Agg044_ER_Hinten);
    clr1(Agg044_ER);
    lock1(Agg044_ER_Vorne);
    lock1(Agg044_ER_Hinten);
}

} // namespace CL_Home
