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

// ---- constraint pass ----------------------------------------------------------------------

void Util::CheckAggregatConstraints()
{
    // 1. Nothing without a current program.
    if (!m_progCurrent)
        return;

    // 2. The targets are read once; a negative thickness goes back as 0.
    m_Cmd_dwAggregateGesperrt = 0;
    qint32 d = edgeThicknessTarget();
    const qint32 h = heightTarget();
    if (d < 0) {
        setEdgeThicknessTarget(0);
        d = 0;
    }

    // 3. Largest edge thickness of the edge type; the edge shear follows the type.
    const qint32 edgeType = m_progCurrent->getKantenTyp();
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
        if (d > limit) {
            d = limit;
            setEdgeThicknessTarget(d);
        }
    }
    if (edgeType == C::byMask015_KZ_Typ_Rolle_1) {
        set1(Agg030_SS, s1(Agg015_KZ_Zufuehrung));
    } else if (edgeType == C::byMask015_KZ_Typ_Stab_1 || edgeType == C::byMask015_KZ_Typ_Stab_10) {
        clr1(Agg030_SS);
        lock1(Agg030_SS);
    }

    // 4. Thick edges: no trimmer first states, no scrapers.
    if (d > par(C::Par00, C::byPLC0_015_KZ_KT2MAX)) {
        for (quint32 bit : {0x800u, 0x2000u, 0x40000u, 0x80000u, 0x100000u, 0x200000u})
            clr1(bit);
        lock1(Agg051_FZ_Oben);
        lock1(Agg051_FZ_Unten);
    }

    // 5. Bit 0x1000 of the glue word lifts the V2 height limit.
    const bool b12 = (leimTemp() & 0x1000u) != 0;

    // 6. Feed speed V2.
    if (s2(Agg2_013_KF_V2)) {
        if (leimTemp() & 0x400u) {
            clr2(Agg2_013_KF_V2);
            lock2(Agg2_013_KF_V2);
        }
        if (getMA_TYP_ossirak6006x_2017())
            clr2(Agg2_044_ER2M);
        if ((h > par(C::Par02, C::byPLC2_013_KF_V2_HIGH_MAX) && !b12)
            || d > par(C::Par02, C::byPLC2_013_KF_V2_KANTE_MAX))
            clr2(Agg2_013_KF_V2);
        const bool heightReleased = V::getFreigabeHoehe();
        const bool thicknessReleased = V::getFreigabeKantenstaerke();
        if (opt(C::uiMask000_MA_AUTO_Option)) {
            if (opt(C::uiMask012_DB_V_MZ_Option) && !heightReleased)
                clr2(Agg2_013_KF_V2);
            if (opt(C::uiMask022_AP_V_MZ_Option) && !thicknessReleased)
                clr2(Agg2_013_KF_V2);
        } else if (!heightReleased || !thicknessReleased) {
            clr2(Agg2_013_KF_V2);
        }
    }

    // 7. Hot-air edge unit.
    if (opt98(C::uiMask020_LW_Tavrin_Option)) {
        const bool type6006x = getMA_TYP_ossirak6006x_2017();
        if (b12 && type6006x)
            clr2(Agg2_013_KF_V2);
        if (!type6006x && (leimTemp() & C::byMask020_LW_Tavrin_Aktiv)) {
            const bool v2 = s2(Agg2_013_KF_V2);
            const bool tooHigh =
                v2 ? h > par(C::Par01, C::byPLC0_020_LW_V2_HIGH_MAX) : h > par(C::Par01, C::byPLC0_020_LW_V1_HIGH_MAX);
            if (tooHigh) {
                setLeimTemp(ClearBit(leimTemp(), C::byMask020_LW_Tavrin_Aktiv));
                const QString text = tr("ProcessingTavrinNotPossible") + QStringLiteral(".\n")
                    + (v2 ? tr("ChangeHightOrSpeedOrGlueAggregat") : tr("ChangeHightOrGlueAggregat"));
                HMI::CMessageBoxDialog::Show(text, tr("Tavrin"), HMI::OK, false);
            }
        }
    }

    // 8. Release agent.
    if (!opt(C::uiMask053_PO_TM_Option))
        clr1(Agg053_PO_Trennmittel);

    // 9. Infrared lamp, or the glue box's front edge cover in its place.
    if (!opt(C::uiMask015_KZ_IR_Option)) {
        clr1(Agg015_KZ_InfrarotLampe);
    } else {
        HMI::IHomeServices *home = homeServices();
        const bool glueBox = home && home->activeGlueAggregat() == 1024;
        if (home) {
            home->setHomeScreenControlData(QStringLiteral("m_pb015_InfrarotLampe.Visible"), !glueBox);
            home->setHomeScreenControlData(QStringLiteral("glueBoxFrontEdgeCover.Visible"), glueBox);
        }
        V::setProgramm_Aggregate_015_KZ_Lampe(glueBox ? 1 : 0);
        if (glueBox)
            clr1(Agg015_KZ_InfrarotLampe);
    }

    // 10. to 15. Stations the machine does not have.
    if (!opt(C::uiMask040_FA_Option))
        clr1(Agg040_FA);
    if (!opt(C::uiMask050_RZ_Option)) {
        clr1(Agg050_RZ_Oben);
        clr1(Agg050_RZ_Unten);
    }
    const bool cornerRoundingOff = !opt(C::uiMask044_ER_Option) || (machineType() == 60081 && !V::getFreigabeHoehe())
        || (h > par(C::Par02, C::byPLC2_044_ER_WHMAX) && par(C::Par02, C::byPLC2_044_ER_WHMAX) != 0)
        || (h > par(C::Par02, C::byPLC2_044_ER_WHMAX_V2) && s2(Agg2_013_KF_V2));
    if (cornerRoundingOff) {
        clr1(Agg044_ER);
        clr1(Agg044_ER_Vorne);
        clr1(Agg044_ER_Hinten);
    }
    if (!opt(C::uiMask051_FZ_Option)) {
        clr1(Agg051_FZ_Oben);
        clr1(Agg051_FZ_Unten);
    }
    if (!opt(C::uiMask053_PO_Option))
        clr1(Agg053_PO_Polier);
    if (!opt(C::uiMask053_PO_RM_Option))
        clr1(Agg053_PO_Reinigungsmittel);

    // 16. Feed speed.
    if (s2(Agg2_013_KF_V2)) {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V2));
        if (!opt(C::uiMask044_ER_V2_Option))
            clr1(Agg044_ER);
    } else {
        V::setProgramm_Aggregate_013_KF_SollSpeed(par(C::Par00, C::byPLC0_013_KF_SPEED_V1));
    }

    // 17. and 18.
    if (!s1(Agg040_FA))
        clr1(Agg053_PO_Trennmittel);
    if (s1(Agg043_KF_Oben2) || s1(Agg043_KF_Unten2))
        clr2(Agg2_043_KF_Bit5);

    // 19. Corner rounding needs both trimmers in their first state.
    if (!(s1(Agg043_KF_Oben1) && s1(Agg043_KF_Unten1))) {
        clr1(Agg044_ER_Vorne);
        clr1(Agg044_ER_Hinten);
        clr1(Agg044_ER);
        lock1(Agg044_ER_Vorne);
        lock1(Agg044_ER_Hinten);
    }

    // 20. to 23. Scrapers need their trimmer or the two-motor unit's middle bit.
    const bool topKept = s1(Agg043_KF_Oben1) || s1(Agg043_KF_Oben2) || (s2(Agg2_044_ER2M_O_Mitte) && s2(Agg2_044_ER2M));
    const bool bottomKept =
        s1(Agg043_KF_Unten1) || s1(Agg043_KF_Unten2) || (s2(Agg2_044_ER2M_U_Mitte) && s2(Agg2_044_ER2M));
    if (!topKept) {
        clr1(Agg050_RZ_Oben);
        lock1(Agg050_RZ_Oben);
    }
    if (!bottomKept) {
        clr1(Agg050_RZ_Unten);
        lock1(Agg050_RZ_Unten);
    }
    if (!topKept) {
        clr1(Agg051_FZ_Oben);
        lock1(Agg051_FZ_Oben);
    }
    if (!bottomKept) {
        clr1(Agg051_FZ_Unten);
        lock1(Agg051_FZ_Unten);
    }

    // 24. and 25. The trimmers' TB function.
    if (s1(Agg043_TB_Oben)) {
        if (!opt98(C::uiMask050_RZ_TB_Option)) {
            clr1(Agg050_RZ_Oben);
            lock1(Agg050_RZ_Oben);
        }
        if (!opt(C::uiMask051_FZ_TB_Option)) {
            clr1(Agg051_FZ_Oben);
            lock1(Agg051_FZ_Oben);
        }
        clr2(Agg2_044_ER2M_O_Mitte);
    }
    if (s1(Agg043_TB_Unten)) {
        if (!opt98(C::uiMask050_RZ_TB_Option)) {
            clr1(Agg050_RZ_Unten);
            lock1(Agg050_RZ_Unten);
        }
        if (!opt(C::uiMask051_FZ_TB_Option)) {
            clr1(Agg051_FZ_Unten);
            lock1(Agg051_FZ_Unten);
        }
        clr2(Agg2_044_ER2M_U_Mitte);
    }

    // 26. Without a jointing unit the fence stands at 0.
    if (!opt(C::uiMask040_FA_Option) && !opt(C::uiMask040_FA_V_MZ_Option))
        setFenceTarget(0);

    // 27. and 28.
    ApplyAggregatStatus();
    refreshImages();
}

void Util::Change040_FA_Kantenstaerke()
{
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bProgLoaded(true);
    CheckAggregatConstraints();
}

void Util::cornerRoundingCoverActivation()
{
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
    if (!m_progCurrent)
        return;
    const Program::Programm_kDrive *p = m_progCurrent;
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
    if (getMA_TYP_ossirak4503x_2017() || ER_Typ_2M() || ER_Typ_2M_HWV2() || !opt(C::uiMask044_ER_Option))
        return true;
    return opt98(C::uiMask044_ER_HWV2_Option);
}

void Util::DeactivateEckenrunden()
{
    clr1(Agg044_ER_Vorne);
    clr1(Agg044_ER_Hinten);
    clr1(Agg044_ER);
    lock1(Agg044_ER_Vorne);
    lock1(Agg044_ER_Hinten);
}

} // namespace CL_Home
