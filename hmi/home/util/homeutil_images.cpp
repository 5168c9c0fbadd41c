/*
 * Turns station status bits, options and parameters into image indices and publishes each one
 * under its station name through setImageIndex. UpdateImages works through the stations, then runs
 * the two result views and only after that emits updateControls, so listeners find the new indices
 * in place. Each result view packs its status bits into a struct and takes the index of the first
 * rule that holds. No station bit is changed here; the key handlers do that and then ask for a
 * refresh.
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

namespace {

// ---- result views -----------------------------------------------------------------------

// The bits the side view of the result looks at.
struct SideViewBits
{
    // UpdateImagesERG_SA fills these by position, so the order must match its initializer; as all
    // are bool, a swap would still compile.
    bool E, To, Tof, Tu, Tuf, A, B, C;
};
// A row pairs a test with the image index it yields. The lambdas capture nothing, which lets them
// convert to plain function pointers.
struct SideViewRule
{
    // A row may rely on the earlier ones having failed: after index 3, E is known to be set. With
    // only E, To and Tuf set, the rows for 4 and 5 fail and the one for 6 holds, so the later To
    // row is not reached.
    bool (*holds)(const SideViewBits &);
    int index;
};
// First matching row wins.
const SideViewRule kSideViewRules[] = {
    {[](const SideViewBits &b) { return !b.E && b.To && b.Tu; }, 0},
    {[](const SideViewBits &b) { return !b.E && b.To; }, 1},
    {[](const SideViewBits &b) { return !b.E && b.Tu; }, 2},
    {[](const SideViewBits &b) { return !b.E; }, 3},
    {[](const SideViewBits &b) { return (b.To && b.Tu) || (b.A && b.B && b.C); }, 4},
    {[](const SideViewBits &b) { return b.Tof && b.Tuf && (!b.A || (!b.B && !b.C)); }, 5},
    {[](const SideViewBits &b) { return (b.To || (b.A && b.B)) && b.Tuf; }, 6},
    {[](const SideViewBits &b) { return (b.Tu || (b.A && b.C)) && b.Tof; }, 7},
    {[](const SideViewBits &b) { return b.To; }, 8},
    {[](const SideViewBits &b) { return b.Tu; }, 9},
    {[](const SideViewBits &b) { return b.Tof; }, 10},
    {[](const SideViewBits &b) { return b.Tuf; }, 11},
    {[](const SideViewBits &) { return true; }, 12},
};

// The bits the top view of the result looks at.
struct TopViewBits
{
    // Filled by position in UpdateImagesERG_WA, so keep both orders in step.
    bool E, F, R, Rv, Rh, Kv, Kh, A;
};
struct TopViewRule
{
    bool (*holds)(const TopViewBits &);
    int index;
};
// The order carries meaning: combined rows stand before the single-bit rows they include. With E,
// R, Rv and Kh set, index 3 is taken although the row for 5 would hold too. The last row accepts
// everything, so a search ends with an index.
const TopViewRule kTopViewRules[] = {
    {[](const TopViewBits &b) { return !b.F && !b.E; }, 0},
    {[](const TopViewBits &b) { return !b.E; }, 1},
    {[](const TopViewBits &b) { return (b.R && b.Rv && b.Rh) || b.A; }, 2},
    {[](const TopViewBits &b) { return b.R && b.Rv && b.Kh; }, 3},
    {[](const TopViewBits &b) { return b.R && b.Rh && b.Kv; }, 4},
    {[](const TopViewBits &b) { return b.R && b.Rv; }, 5},
    {[](const TopViewBits &b) { return b.R && b.Rh; }, 6},
    {[](const TopViewBits &b) { return b.Kh && b.Kv; }, 7},
    {[](const TopViewBits &b) { return b.Kv; }, 8},
    {[](const TopViewBits &b) { return b.Kh; }, 9},
    {[](const TopViewBits &) { return true; }, 10},
};

// An index of two bits of one unit: 0 when both are equal (both set or both clear),
// 1 only the first, 2 only the second.
int pairIndex(bool first, bool second)
{
    // Equal bits share index 0, so the image alone does not tell both from none.
    if (first == second)
        return 0;
    return first ? 1 : 2;
}

// The index of a scraper key: 3 when both locked or the option is missing, else
// the pair rule over the top and bottom bits.
int scraperIndex(quint32 top, quint32 bottom, quint32 option)
{
    // One locked side is not enough for 3; the pair rule then still decides. With the option
    // present and only the top bit set, the result is 1.
    if ((locked1(top) && locked1(bottom)) || !opt(option))
        return 3;
    return pairIndex(s1(top), s1(bottom));
}

// The two-motor corner rounding unit: base 4 with the middle bit, plus 0 both
// corners, 1 only the front, 2 only the rear, 3 neither.
int twoMotorUnitIndex(quint32 middle, quint32 front, quint32 rear)
{
    // 8 lies beyond both groups, 0 to 3 and 4 to 7. The lock is tested on the bit common to the
    // upper and lower unit, so a lock shows 8 on both.
    if (locked2(Util::Agg2_044_ER2M) || (!opt(C::uiMask044_ER_Option) && !opt98(C::uiMask044_ER_HWV2_Option)))
        return 8;
    const int base = s2(middle) ? 4 : 0;
    const bool f = s2(front);
    const bool r = s2(rear);
    // Example: middle and rear set, front clear gives 4 + 2 = 6.
    if (f && r)
        return base;
    if (f)
        return base + 1;
    if (r)
        return base + 2;
    return base + 3;
}

} // namespace

// ---- images ------------------------------------------------------------------------------------

void Util::UpdateImages()
{
    dwDummyVorwahlLeimTemp = leimTemp();

    int lw = 0;
    // The order is a priority: the H_AIR bit hides Bit6, and Bit6 hides the VS states 3 and 4.
    // With none of them the index stays 0.
    if (dwDummyVorwahlLeimTemp & C::byMask020_LW_H_AIR_Aktiv)
        lw = 2;
    else if (s2(Agg2_020_LW_Bit6))
        lw = 1;
    else if (opt(C::uiMask020_LW_VS_Option))
        lw = GetCmdVorwahlLeimTemp(VS_Aktiv) ? 3 : 4;
    setImageIndex("020_LW", lw);

    // A set status bit outranks the option; 0 needs the option with both bits clear, and 1 remains
    // for a station without it.
    int fa = 1;
    if (s2(Agg2_040_FA1))
        fa = 2;
    else if (s2(Agg2_040_FA2))
        fa = 3;
    else if (opt(C::uiMask040_FA_Option))
        fa = 0;
    setImageIndex("040_FA", fa);

    setImageIndex("022_AP", s1(Agg022_AP2) && getMA_TYP_ossirak60xx_2017() ? 1 : 0);
    setImageIndex("030_SS", locked1(Agg030_SS) ? 1 : 0);

    const bool swivel = s1(Agg031_KA_Schwenk);
    if (swivel)
        setImageIndex("031_KA_Schwenk", getMA_TYP_ossirak6006x_2017() || getMA_TYP_ossirak4503x_2017() ? 1 : 2);
    else
        setImageIndex("031_KA_Schwenk", opt(C::uiMask031_KA_15_MZ_Option) ? 3 : 0);
    // The swivel state shifts the pair index by 3, giving 0 to 2 without it and 3 to 5 with it.
    // The rear bit comes first, so swivel with only the front set gives 3 + 2 = 5.
    setImageIndex("031_KA", (swivel ? 3 : 0) + pairIndex(s1(Agg031_KA_Hinten), s1(Agg031_KA_Vorne)));

    const bool cover1 = s2(Agg2_021_GB_Abdeckung1);
    const bool cover2 = s2(Agg2_021_GB_Abdeckung2);
    // Both covers give 0, only the second 1, only the first 2, none 3.
    setImageIndex("021_GlueBox", cover1 && cover2 ? 0 : cover2 ? 1 : cover1 ? 2 : 3);

    setImageIndex("043_KF_o", s1(Agg043_KF_Oben2) ? 1 : 0);
    // Two independent states share one index: the trimmer bit adds 1 and the Gleit bit adds 2, so
    // both together give 3.
    setImageIndex("043_KF_u", (s1(Agg043_KF_Unten2) ? 1 : 0) + (s2(Agg2_053_PO_Gleit) ? 2 : 0));
    setImageIndex("050_RZ", scraperIndex(Agg050_RZ_Oben, Agg050_RZ_Unten, C::uiMask050_RZ_Option));

    if (ER_Typ_2M() || ER_Typ_2M_HWV2()) {
        // 4 remains when neither two-motor option is present; otherwise the two bits select 0 to
        // 3.
        int er = 4;
        if (opt(C::uiMask044_ER_2M_HWV1_Option) || opt98(C::uiMask044_ER_2M_HWV2_Option)) {
            const bool b3 = s2(Agg2_044_ER_Bit3);
            const bool b15 = s2(Agg2_044_ER2M_Bit15);
            er = b3 && b15 ? 0 : b3 ? 2 : b15 ? 1 : 3;
        }
        setImageIndex("044_ER", er);
        setImageIndex("044_ER2M_O",
                      twoMotorUnitIndex(Agg2_044_ER2M_O_Mitte, Agg2_044_ER2M_O_Vorne, Agg2_044_ER2M_O_Hinten));
        setImageIndex("044_ER2M_U",
                      twoMotorUnitIndex(Agg2_044_ER2M_U_Mitte, Agg2_044_ER2M_U_Vorne, Agg2_044_ER2M_U_Hinten));
        setImageIndex("044_ER_O_SOK_V", s2(Agg2_044_ER_Bit3) ? 1 : 0);
        setImageIndex("044_ER_O_SOK_H", s2(Agg2_044_ER2M_Bit15) ? 1 : 0);
    } else {
        setImageIndex("044_ER_Werk", s2(Agg2_044_ER_Bit3) ? 0 : 1);
        int er = 0;
        // 3 needs both corners locked or both options missing. Otherwise rear is the first bit of
        // the pair: rear alone gives 1, front alone 2.
        if ((locked1(Agg044_ER_Vorne) && locked1(Agg044_ER_Hinten))
            || (!opt(C::uiMask044_ER_Option) && !opt98(C::uiMask044_ER_HWV2_Option)))
            er = 3;
        else
            er = pairIndex(s1(Agg044_ER_Hinten), s1(Agg044_ER_Vorne));
        setImageIndex("044_ER", er);
        setImageIndex("044_ER_O_SOK_V", s2(Agg2_044_ER_Bit3) ? 1 : 0);
    }

    setImageIndex("051_FZ", scraperIndex(Agg051_FZ_Oben, Agg051_FZ_Unten, C::uiMask051_FZ_Option));

    int nut = 0;
    // A lock or an unused axis outranks the vertical bit, so 1 is only seen on a usable station.
    if (locked1(Agg045_NU_Nuten) || !getAxisNuten_Used())
        nut = 2;
    else if (s1(Agg045_NU_Vertikal))
        nut = 1;
    setImageIndex("045_NUT", nut);

    // With this parameter value polishing and cleaning agent have an image each; otherwise both
    // are folded into 053_PO, which is left unwritten if the polishing option is missing.
    if (par(C::Par01, C::byPLC1_Displaysize) == 21) {
        setImageIndex("053_PO", opt(C::uiMask053_PO_Option) ? 0 : 1);
        if (opt(C::uiMask053_PO_RM_Option))
            setImageIndex("053_PO_RM", s1(Agg053_PO_Reinigungsmittel) ? 0 : 1);
    } else if (opt(C::uiMask053_PO_Option)) {
        // Polishing alone keeps 2, both give 1, and cleaning alone or neither gives 0. Without the
        // cleaning option the index is 2 whatever the bits say.
        int po = 2;
        if (opt(C::uiMask053_PO_RM_Option)) {
            const bool cleaning = s1(Agg053_PO_Reinigungsmittel);
            const bool buffing = s1(Agg053_PO_Polier);
            if (cleaning && buffing)
                po = 1;
            else if (cleaning || !buffing)
                po = 0;
        }
        setImageIndex("053_PO", po);
    }

    if (opt(C::uiMask053_PO_TM_Option))
        setImageIndex("053_PO_Trennmittel", s1(Agg053_PO_Trennmittel) ? 0 : 2);
    else
        setImageIndex("053_PO_Trennmittel", 1);

    // The Gleit option decides this image first and the antistatic option only in its absence.
    // 053_PO_AntiS below follows the antistatic option and bit alone.
    int as = 1;
    if (opt98(C::uiMask053_PO_GLEIT_Option))
        as = s2(Agg2_053_PO_Gleit) ? 0 : 1;
    else if (opt(C::uiMask053_PO_AS_Option))
        as = s1(Agg053_PO_Antistatik) ? 0 : 1;
    setImageIndex("053_PO_AS", as);
    setImageIndex("053_PO_AntiS", opt(C::uiMask053_PO_AS_Option) && s1(Agg053_PO_Antistatik) ? 0 : 1);
    setImageIndex(
        "055_WS",
        opt98(C::uiMask055_WS_Retour_Option) && (vorwahlVonVisu2() & C::uiMask055_WS_Rueckfoerderer_EIN_Vorwahl) ? 0
                                                                                                                 : 1);

    UpdateImagesERG_SA();
    UpdateImagesERG_WA();
    emit updateControls();
}

void Util::UpdateImagesERG_SA()
{
    const SideViewBits bits {s1(Agg015_KZ_Zufuehrung),  s1(Agg043_KF_Oben1),      s1(Agg043_KF_Oben2),
                             s1(Agg043_KF_Unten1),      s1(Agg043_KF_Unten2),     s2(Agg2_044_ER2M),
                             s2(Agg2_044_ER2M_O_Mitte), s2(Agg2_044_ER2M_U_Mitte)};
    // The return after the first match is essential: without it the final catch-all row would
    // overwrite every result with 12.
    for (const SideViewRule &rule : kSideViewRules) {
        if (rule.holds(bits)) {
            setImageIndex("ERG_SA", rule.index);
            return;
        }
    }
}

void Util::UpdateImagesERG_WA()
{
    // Front precedes rear in both pairs, the reverse of the pairIndex calls above.
    const TopViewBits bits {s1(Agg015_KZ_Zufuehrung), s1(Agg040_FA),       s1(Agg044_ER),        s1(Agg044_ER_Vorne),
                            s1(Agg044_ER_Hinten),     s1(Agg031_KA_Vorne), s1(Agg031_KA_Hinten), s2(Agg2_044_ER2M)};
    for (const TopViewRule &rule : kTopViewRules) {
        if (rule.holds(bits)) {
            setImageIndex("ERG_WA", rule.index);
            return;
        }
    }
}

} // namespace CL_Home
