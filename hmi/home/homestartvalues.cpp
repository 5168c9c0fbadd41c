/*
 * Describes as data how the home screen starts on a given machine: start values for properties,
 * preset numbers for stations and image names for buttons. Rows pair a name with a value and,
 * where needed, a condition over MachineFacts. The lambdas receive the facts as an argument and
 * capture nothing, so the tables hold rules rather than results and stay the same for any machine.
 * Each table is built on the first call of its function and handed out by const reference. Several
 * names occur in more than one row with conditions that can hold together, so row order is part of
 * the data.
 */
#include "hmi/home/homestartvalues.h"

namespace Home {

namespace {

using F = MachineFacts;

// Kept as plain character pointers, so no QString is built at program start; the rows convert them
// with fromLatin1, which means the paths must stay within Latin-1.
const char *const kHandWhite = "qrc:/icons/IconHandWhite.png";
const char *const kHandDisabled = "qrc:/icons/IconHandWhiteDisabled.png";

// The images of the 2M corner rounding unit, above ("Oben", "OF") or below ("Unten",
// "UF"), in the order of the unit's states.
QStringList er2mImages(const QString &prefix, bool below)
{
    // The position in this array is the state number. For the first eight entries it is 4 * OF + 2
    // * (1 - VO) + (1 - HI): VO0_HI1_OF1 gives 4 + 2 + 0 = 6. Position 8 is the extra inactive
    // picture, which breaks the pattern. Reordering or inserting an entry shifts the pictures of
    // both the upper and the lower unit, since both lists are made from it.
    static const char *const states[] = {"VO1_HI1_OF0", "VO1_HI0_OF0", "VO0_HI1_OF0", "VO0_HI0_OF0",    "VO1_HI1_OF1",
                                         "VO1_HI0_OF1", "VO0_HI1_OF1", "VO0_HI0_OF1", "VO1_HI1_Inaktiv"};
    QStringList images;
    for (const char *state : states) {
        QString name = QLatin1String(state);
        // The replacement runs on the state name before the prefix is added, so a prefix
        // containing "OF" would be left alone. It is case-sensitive, and "VO1_HI1_Inaktiv" holds
        // no "OF", so the inactive name is the same for both units apart from its prefix.
        if (below)
            name.replace(QStringLiteral("OF"), QStringLiteral("UF"));
        // For the lower unit, state 1 becomes "Image_044_ER2M_Unten_VO1_HI0_UF0"; for the upper
        // one it is "Image_044_ER2M_Oben_VO1_HI0_OF0". The prefix has to bring its own trailing
        // underscore, as none is added here.
        images << prefix + name;
    }
    return images;
}

} // namespace

// A row's second item is the value, either fixed or a function that works it out from the facts;
// an optional third item is the condition for using the row. A lambda therefore changes its
// meaning with its position. For m_pb045_NU_Nuten_H.Visible, the second item returns inch21 while
// the third limits the row to er2m or er2mHwv2 machines. With inch21 false, such a machine gets
// the value false from that row, whereas a machine with neither flag gets nothing from it at all.
const std::vector<StartValue> &startValues()
{
    // Rows with the same key can disagree. On an er2m machine with grooving but without inch21,
    // m_pb045_NU_Nuten_H.Visible is false in the corner rounding group and true in the grooving
    // group, so moving one past the other can change the result. The two MA_TYP rows avoid this by
    // testing !group4503 in the second. A literal 0 is also a null pointer constant in C++, so
    // QVariant(0) makes it plainly a number. The height field's key contains an escaped "ö" while
    // the height button's key has a plain "o"; respelling either one names a different key.
    static const std::vector<StartValue> rows {
        // Plain keys.
        {"lastVisibleScreen", QStringLiteral("Home")},
        {"lastAlarm.text", QString()},
        {"m_pb020_LW_Heizung.open", false},
        {"strUserData", QString()},
        {"IgnoreModelIndexChange", false},
        {"qtChartAvailable", true},
        {"ER_Typ_2M", [](const F &f) { return f.er2m; }},
        {"ER_Typ_2M_HWV2", [](const F &f) { return f.er2mHwv2; }},
        {"optionenProgramm.Visible", false},
        {"disableDisplay.visible", false},
        // Glue strip length of the glue box.
        {"myVarIn021_GlueBox_GlueStrip_Length.LimitMax", 9999999},
        {"myVarIn021_GlueBox_GlueStrip_Length.Text.Color", QStringLiteral("white")},
        {"workPiece_GlueBoxElement.Visible", false},
        // Horizontal groove depth field.
        {"myVarIn045_NU_NutenHorizSoll.VWItem.DecPoint", 2},
        // Machine type group.
        {"MA_TYP", 450311u, [](const F &f) { return f.group4503; }},
        {"MA_TYP", 600611u, [](const F &f) { return !f.group4503 && f.group6006; }},
        // Automatic machine.
        {"m_pb040_FA_Kantenstaerke.Visible", [](const F &f) { return f.automatic; }},
        {"myVarIn040_FA_Kantenstaerke.Visible", [](const F &f) { return f.automatic; }},
        {"m_sh040_FA_Kantenstaerke.Visible", [](const F &f) { return f.automatic; }},
        {"MainManuServoMotor.enable", [](const F &f) { return f.automatic; }},
        {"bar_LeimbeckenFuellstand.Visible", false, [](const F &f) { return !f.automatic; }},
        {"varOut020_LW_Reichweite.Visible", false, [](const F &f) { return !f.automatic; }},
        // Height key, feed speed and height field.
        {"m_pb012_DB_Hohe.Visible", [](const F &f) { return !(f.heightMotor && !f.feedV2); }},
        {"myVarOut013_KF_V1_V2.Enable", [](const F &f) { return f.feedV2; }},
        {"myVarIn012_DB_H\u00f6he.Visible", [](const F &f) { return f.automatic && !f.heightMotor; }},
        // Premelter.
        {"bar_LeimbeckenFuellstand.Visible", false, [](const F &f) { return !f.premelter; }},
        {"shLeimbeckenFuellstand.Visible", false, [](const F &f) { return !f.premelter; }},
        {"varOut020_LW_Reichweite.Visible", false, [](const F &f) { return !f.premelter; }},
        // Fence.
        {"myVarIn040_FA_LinealSoll.Visible", [](const F &f) { return !f.fenceMotor; }},
        // Stations the machine lacks.
        {"m_pb053_PO_Trennmittel.Enabled", false, [](const F &f) { return !f.releaseAgent; }},
        {"m_pb040_FA.Enabled", false, [](const F &f) { return !f.fence; }},
        {"m_pb040_FA_Lineal.Enabled", false, [](const F &f) { return !f.fence; }},
        {"myVarIn040_FA_LinealSoll.Enabled", false, [](const F &f) { return !f.fence; }},
        {"m_pb015_InfrarotLampe.Enabled", false, [](const F &f) { return !f.infrared; }},
        // End trimming swivel.
        {"m_pb031_KA_KappenSchwenk.Enabled", false, [](const F &f) { return f.swivelMotor; }},
        // Radius scraper.
        {"m_pb050_RZ_RaZiehklinge.Enabled", [](const F &f) { return f.radiusScraper; }},
        {"m_pb050_RZ_RaZiehklinge.iconHandSource", QString::fromLatin1(kHandWhite),
         [](const F &f) { return f.radiusScraper; }},
        {"m_pb050_RZ_RaZiehklinge.iconHandSource", QString::fromLatin1(kHandDisabled),
         [](const F &f) { return !f.radiusScraper; }},
        // Corner rounding.
        {"m_pb044_ER_Eckenrunden.Enabled", [](const F &f) { return f.cornerRounding; }},
        {"m_pb044_ER_Eckenrunden.Visible", true},
        {"m_pb044_ER_Eckenrunden2M.Visible", [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb044_ER_Eckenrunden2M.Enabled", false},
        {"m_pb_ERG_WS_043_KF_TBO.imageIndex2", QVariant(0), [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb_ERG_WS_043_KF_TBU.imageIndex2", QVariant(0), [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb045_NU_Nuten_H.Visible", [](const F &f) { return f.inch21; },
         [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_sh045_NU_Nuten_H.Visible", [](const F &f) { return f.inch21; },
         [](const F &f) { return f.er2m || f.er2mHwv2; }},
        // Lighting and workpiece return.
        {"m_pb000_MA_Beleucht.Enabled", false},
        {"m_pb000_MA_Beleucht.Visible", false},
        {"m_sh000_MA_Beleucht.Enabled", false},
        {"m_sh000_MA_Beleucht.Visible", false},
        {"m_pb055_WS_Retour.Enabled", [](const F &f) { return f.retour; }},
        {"m_pb055_WS_Retour.Visible", [](const F &f) { return f.retour || f.inch21; }},
        {"m_sh055_WS_Retour.Enabled", [](const F &f) { return f.retour; }},
        {"m_sh055_WS_Retour.Visible", [](const F &f) { return f.retour || f.inch21; }},
        // Cleaning agent.
        {"m_pb053_PO_RM.Visible", [](const F &f) { return f.cleaning && f.inch21; }},
        {"m_pb053_PO_RM.Enabled", [](const F &f) { return f.cleaning && f.inch21; }},
        // Grooving, scrapers and polishing.
        {"m_pb045_NU_Nuten_H.Visible", true, [](const F &f) { return f.grooving; }},
        {"m_pb045_NU_Nuten_H.Enabled", [](const F &f) { return f.grooving; }},
        {"m_pb045_NU_Nuten_V.Visible", true, [](const F &f) { return f.grooving; }},
        {"m_sh045_NU_Nuten_V.Visible", true, [](const F &f) { return f.grooving; }},
        {"myVarIn045_NU_NutenHorizSoll.Enabled", true, [](const F &f) { return f.grooving; }},
        {"myVarIn045_NU_NutenVertSoll.Enabled", true, [](const F &f) { return f.grooving; }},
        {"myVarIn045_NU_NutenVertSoll.VWItem.DecPoint", 2, [](const F &f) { return f.grooving; }},
        {"myVarIn045_NU_NutenHorizSoll.Visible", true, [](const F &f) { return f.grooving; }},
        {"myVarIn045_NU_NutenVertSoll.Visible", true, [](const F &f) { return f.grooving; }},
        {"m_pb051_FZ_FlZiehklinge.Visible", [](const F &f) { return !f.grooving || f.surfaceScraper; }},
        {"m_sh051_FZ_FlZiehklinge.Visible", [](const F &f) { return !f.grooving || f.surfaceScraper; }},
        {"m_pb053_PO_Polier.Visible", [](const F &f) { return f.polishing; },
         [](const F &f) { return f.grooving && f.surfaceScraper; }},
        {"m_sh053_PO_Polier.Visible", [](const F &f) { return f.polishing; },
         [](const F &f) { return f.grooving && f.surfaceScraper; }},
        {"m_pb053_PO_Polier.Enabled", false, [](const F &f) { return f.grooving && f.surfaceScraper && !f.polishing; }},
        {"m_sh053_PO_Polier.Enabled", false, [](const F &f) { return f.grooving && f.surfaceScraper && !f.polishing; }},
        {"m_pb045_NU_Nuten_H.Visible", false, [](const F &f) { return !f.grooving && (f.group4503 || f.group6006); }},
        {"m_pb045_NU_Nuten_V.Visible", false, [](const F &f) { return !f.grooving && (f.group4503 || f.group6006); }},
        {"m_sh045_NU_Nuten_V.Visible", false, [](const F &f) { return !f.grooving && (f.group4503 || f.group6006); }},
        // Surface scraper and polishing.
        {"m_pb051_FZ_FlZiehklinge.Enabled", [](const F &f) { return f.surfaceScraper; }},
        {"m_pb051_FZ_FlZiehklinge.iconHandSource", QString::fromLatin1(kHandWhite),
         [](const F &f) { return f.surfaceScraper; }},
        {"m_pb051_FZ_FlZiehklinge.iconHandSource", QString::fromLatin1(kHandDisabled),
         [](const F &f) { return !f.surfaceScraper; }},
        {"m_pb053_PO_Polier.Enabled", false, [](const F &f) { return !f.polishing; }},
        // Hand icon of the end trimming swivel.
        {"m_pb031_KA_KappenSchwenk_Hand.Source", QString::fromLatin1(kHandDisabled),
         [](const F &f) { return f.swivelHwv4; }},
        {"m_pb031_KA_KappenSchwenk_Hand.Source", QString::fromLatin1(kHandWhite),
         [](const F &f) { return !f.swivelHwv4; }},
        // Hand icons of the pressure unit and the stations beside it.
        {"m_pb022_AP_Anpress.iconHandVisible", [](const F &f) { return f.group4503 || f.group6006 || !f.automatic; }},
        {"m_pb051_FZ_FlZiehklinge.iconHandVisible", [](const F &f) { return f.group4503; }},
        {"m_pb043_KF_KombiFras_Oben.iconHandVisible", [](const F &f) { return f.group4503 || f.group6006; }},
        {"m_pb043_KF_KombiFras_Unten.iconHandVisible", [](const F &f) { return f.group4503 || f.group6006; }},
        {"m_pb040_FA_Lineal.iconHandVisible", [](const F &f) { return f.group4503 || f.group6006 || !f.automatic; }},
        {"m_pb050_RZ_RaZiehklinge.iconHandVisible",
         [](const F &f) {
             // Group 4503 is tested first, so a machine with both group flags follows its rule.
             // There the icon is hidden only for a radius scraper without a motor: radiusScraper
             // true and radiusScraperMotor false gives false, while a motorised scraper or no
             // scraper gives true. The conditional operator binds more weakly than &&, so the
             // whole of "group6006 && !automatic" is the other branch, and a machine in neither
             // group gets false.
             return f.group4503 ? !(f.radiusScraper && !f.radiusScraperMotor) : f.group6006 && !f.automatic;
         }},
        {"m_pb031_KA_KappenSchwenk_Hand.Visible",
         [](const F &f) { return f.group4503 || (!f.automatic && f.swivelMotor); }},
        // Measuring update of the material.
        {"update_Vermessung_Material_Option.Visible", true},
    };
    // Not every key has a matching row on every machine. An automatic machine with a premelter
    // matches neither bar_LeimbeckenFuellstand.Visible row, and one in neither type group matches
    // no MA_TYP row. These rows supply no fallback for such keys.
    return rows;
}

// Gives the number a station starts with when the row's condition holds. The conditions of
// 031_KA_Schwenk and of the first 040_FA_Lineal row ask for a motor being present, while the rows
// for release agent, fence, infrared, antistatic, scrapers, corner rounding and polishing ask for
// a unit being absent. Check the direction of the test before copying a row.
const std::vector<StationPreset> &stationPresets()
{
    // The two 012_DB conditions are exact opposites, so one of them holds on any machine:
    // automatic without a height motor gives 0, any other combination gives 1. A change to one
    // must be mirrored in the other. The two 040_FA_Lineal rows can both hold, for instance with
    // fenceMotor set and fence unset, but they agree on 1, so their order does not matter. The
    // other stations have no row for the opposite case; with polishing fitted, 053_PO gets no
    // number here.
    static const std::vector<StationPreset> rows {
        {"012_DB", 1, [](const F &f) { return !f.automatic || f.heightMotor; }},
        {"012_DB", 0, [](const F &f) { return f.automatic && !f.heightMotor; }},
        {"040_FA_Lineal", 1, [](const F &f) { return f.fenceMotor; }},
        {"053_PO_Trennmittel", 1, [](const F &f) { return !f.releaseAgent; }},
        {"040_FA_Lineal", 1, [](const F &f) { return !f.fence; }},
        {"040_FA", 1, [](const F &f) { return !f.fence; }},
        {"015_KZ_Lampe", 1, [](const F &f) { return !f.infrared; }},
        {"031_KA_Schwenk", 3, [](const F &f) { return f.swivelMotor; }},
        {"043_KF_o", 3, [](const F &f) { return !f.antistatic; }},
        {"050_RZ", 3, [](const F &f) { return !f.radiusScraper; }},
        {"044_ER", 3, [](const F &f) { return !f.cornerRounding; }},
        {"051_FZ", 3, [](const F &f) { return !f.surfaceScraper; }},
        {"053_PO", 3, [](const F &f) { return !f.polishing; }},
    };
    return rows;
}

// Gives the image names of a button in index order, so a list's length is also its number of
// states. Lists for the same button can differ in length: m_pb044_ER_Eckenrunden has five names on
// er2m or er2mHwv2 machines and four otherwise. An index that is valid for one machine can
// therefore be out of range for another.
const std::vector<ImageList> &imageLists()
{
    // Where a button has several rows, the one without a condition stands last. On a group4503
    // machine with er2m, all three m_pb044_ER_Eckenrunden rows apply, so a reader that takes the
    // first match gets the five-name list, and putting the general row first would hide the
    // special ones. The general m_pb053_PO_Polier list repeats Image_053_PO_Polier_1 at positions
    // 0, 1 and 3 to fill the same four positions as the cleaning list; removing the repeats would
    // shift the remaining names.
    static const std::vector<ImageList> rows {
        // Corner rounding.
        {"m_pb044_ER_Eckenrunden",
         {"Image_044_brett_0", "Image_044_brett_SMK_vo", "Image_044_brett_SMK_hi", "Image_044_brett_SMK_hivo",
          "Image_044_brett_1"},
         [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb044_ER_Eckenrunden2M_Oben", er2mImages(QStringLiteral("Image_044_ER2M_Oben_"), false),
         [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb044_ER_Eckenrunden2M_Unten", er2mImages(QStringLiteral("Image_044_ER2M_Unten_"), true),
         [](const F &f) { return f.er2m || f.er2mHwv2; }},
        {"m_pb044_ER_Eckenrunden",
         {"Image_044_T21_ER_Eckenrunden_0", "Image_044_T21_ER_VO_Aus_0", "Image_044_T21_ER_HI_Aus_0",
          "Image_044_T21_ER_Eckenrunden_1"},
         [](const F &f) { return f.group4503; }},
        {"m_pb044_ER_Eckenrunden",
         {"Image_044_ER_Eckenrunden_0", "Image_044_ER_VO_Aus_0", "Image_044_ER_HI_Aus_0",
          "Image_044_ER_Eckenrunden_1"}},
        {"m_pb044_ER_EckenrundenWerk",
         {"Image_044_brett_0", "Image_044_brett_SMK_hivo", "Image_044_brett_1"},
         [](const F &f) { return !(f.er2m || f.er2mHwv2); }},
        // Polishing.
        {"m_pb053_PO_Polier", {"Image_053_PO_Polier_0", "Image_053_PO_Polier_1"}, [](const F &f) { return f.inch21; }},
        {"m_pb053_PO_Polier",
         {"Image_053_PO_Reinigungsmittel_Aus_0", "Image_053_PO_Reinigungsmittel_0",
          "Image_053_PO_Ein_Reinigungsmittel_Aus_0", "Image_053_PO_ReinigungsmittelOption_1"},
         [](const F &f) { return f.cleaning; }},
        {"m_pb053_PO_Polier",
         {"Image_053_PO_Polier_1", "Image_053_PO_Polier_1", "Image_053_PO_Polier_0", "Image_053_PO_Polier_1"}},
        // Pressure unit.
        {"m_pb022_AP_Anpress",
         {"Image_022_AP_Anpress_T21_0", "Image_022_AP_AnpressHoch_T21_0"},
         [](const F &f) { return f.group4503; }},
        {"m_pb022_AP_Anpress", {"Image_022_AP_Anpress_0", "Image_022_AP_AnpressHoch_0"}},
        // Result view.
        {"m_pb_ERG_WS_014_LUE", {"Image_ERG_WS_Luecke_0"}},
        {"m_pb_ERG_WS_043_KF_TBO", {"Image_ERG_WS_043_KF_TB_0"}},
        {"m_pb_ERG_WS_043_KF_TBU", {"Image_ERG_WS_043_KF_TB_0"}},
    };
    // m_pb044_ER_EckenrundenWerk and the two 2M buttons have opposite conditions, so a machine
    // gets either the first list or the pair, and a lookup for the others finds no matching row.
    return rows;
}

// Names the properties whose start values are worked out elsewhere; the list carries keys only.
// CHomeScreen::setTavrinDueseMaxTemp, for example, writes myVarIn020_LW_ZL_TempD.LimitMax. None of
// these keys has a row in startValues(), and adding one there would give the property two sources.
const QStringList &computedStartKeys()
{
    // A single field can be split between the two tables. The glue strip length has its LimitMax
    // fixed at 9999999 in startValues() but its LimitMin listed here, and the groove depth fields
    // have their DecPoint there but their VWItem names here. The spelling must match the key used
    // where the value is written, since nothing in this list ties the two together at compile
    // time.
    static const QStringList keys {QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMin"),
                                   QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMax"),
                                   QStringLiteral("myVarIn020_LW_ZL_TempLH.LimitMin"),
                                   QStringLiteral("myVarIn020_LW_ZL_TempLH.LimitMax"),
                                   QStringLiteral("myVarIn020_LW_Temp.LimitMin"),
                                   QStringLiteral("myVarIn020_LW_Temp.LimitMax"),
                                   QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.LimitMin"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.LimitMin"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.LimitMax"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItem.Name"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItemStateName"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItemTargetName"),
                                   QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItem.Name"),
                                   QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItemStateName"),
                                   QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItemTargetName"),
                                   QStringLiteral("byPLC1_Displaysize"),
                                   QStringLiteral("Kantenstaerke.LimitMax"),
                                   QStringLiteral("KantenHoehe.LimitMin"),
                                   QStringLiteral("KantenHoehe.LimitMax")};
    return keys;
}

} // namespace Home
