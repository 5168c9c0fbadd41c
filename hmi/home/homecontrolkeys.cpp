/*
 * Builds one list of the key names used for the home pages' control data, without repeats. It
 * joins three sources: the keys of the start value rows, the keys of computed start values, and a
 * fixed list of keys that get their value later or not at all. The joined list is built on the
 * first request and kept, so later requests cost no more than returning a reference. Only names
 * are handled here; no value is read or set.
 */
#include "hmi/home/homecontrolkeys.h"

#include "hmi/home/homestartvalues.h"

namespace Home {

namespace {

// The keys that no start value sets: those set on events by the home screen and the
// screens it serves, and those that the pages read or write before (or without) a
// value from the backend. A page that reads a key nobody has set reads it as
// undefined; the keys of items without a name (".Visible") are read so as well.
const QStringList &laterKeys()
{
    static const QStringList keys {QStringLiteral(".Enabled"),
                                   QStringLiteral(".iconHandVisible"),
                                   QStringLiteral(".Visible"),
                                   QStringLiteral("alarme.Visible"),
                                   QStringLiteral("AlarmServcieDiagnose.Text"),
                                   QStringLiteral("deleterec.Enabled"),
                                   QStringLiteral("glueBox_FrontEdgeCover.Enabled"),
                                   QStringLiteral("glueBox_FrontEdgeCover.iconHandVisible"),
                                   QStringLiteral("glueBox_FrontEdgeCover.Visible"),
                                   QStringLiteral("glueBoxFrontEdgeCover.Visible"),
                                   QStringLiteral("graphItemVS.Visible"),
                                   QStringLiteral("lockScreen.visible"),
                                   QStringLiteral("m_bSpecialVersion"),
                                   QStringLiteral("m_bTestButton.Visible"),
                                   QStringLiteral("m_listPrograms.Enabled"),
                                   QStringLiteral("m_listPrograms.SelectedIndex"),
                                   QStringLiteral("m_pb000_MA_Beleucht.iconHandVisible"),
                                   QStringLiteral("m_pb012_DB_Hohe.Enabled"),
                                   QStringLiteral("m_pb012_DB_Hohe.iconHandVisible"),
                                   QStringLiteral("m_pb015_InfrarotLampe.iconHandVisible"),
                                   QStringLiteral("m_pb015_InfrarotLampe.Visible"),
                                   QStringLiteral("m_pb015_KZ_Kantenzufuhrung.Enabled"),
                                   QStringLiteral("m_pb015_KZ_Kantenzufuhrung.iconHandVisible"),
                                   QStringLiteral("m_pb015_KZ_Kantenzufuhrung.Visible"),
                                   QStringLiteral("m_pb020_LW_Heizung.Enabled"),
                                   QStringLiteral("m_pb020_LW_Heizung.iconHandVisible"),
                                   QStringLiteral("m_pb020_LW_Heizung.Visible"),
                                   QStringLiteral("m_pb022_AP_Anpress.Enabled"),
                                   QStringLiteral("m_pb022_AP_Anpress.iconHandSource"),
                                   QStringLiteral("m_pb022_AP_Anpress.Visible"),
                                   QStringLiteral("m_pb030_SS_Schlagschere.Enabled"),
                                   QStringLiteral("m_pb030_SS_Schlagschere.iconHandVisible"),
                                   QStringLiteral("m_pb030_SS_Schlagschere.Visible"),
                                   QStringLiteral("m_pb031_KA_Kappen.Enabled"),
                                   QStringLiteral("m_pb031_KA_Kappen.iconHandVisible"),
                                   QStringLiteral("m_pb031_KA_Kappen.Visible"),
                                   QStringLiteral("m_pb031_KA_KappenSchwenk.iconHandVisible"),
                                   QStringLiteral("m_pb031_KA_KappenSchwenk.Visible"),
                                   QStringLiteral("m_pb040_FA.iconHandVisible"),
                                   QStringLiteral("m_pb040_FA.Visible"),
                                   QStringLiteral("m_pb040_FA_Kantenstaerke.Enabled"),
                                   QStringLiteral("m_pb040_FA_Kantenstaerke.iconHandVisible"),
                                   QStringLiteral("m_pb040_FA_Lineal.iconHandSource"),
                                   QStringLiteral("m_pb040_FA_Lineal.Visible"),
                                   QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Oben.Enabled"),
                                   QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Oben.Visible"),
                                   QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten.Enabled"),
                                   QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten.Visible"),
                                   QStringLiteral("m_pb044_ER_Eckenrunden.iconHandVisible"),
                                   QStringLiteral("m_pb044_ER_Eckenrunden2M.iconHandVisible"),
                                   QStringLiteral("m_pb044_ER_EckenrundenWerk.Enabled"),
                                   QStringLiteral("m_pb044_ER_EckenrundenWerk.iconHandVisible"),
                                   QStringLiteral("m_pb044_ER_EckenrundenWerk.Visible"),
                                   QStringLiteral("m_pb045_NU_Nuten_H.iconHandVisible"),
                                   QStringLiteral("m_pb045_NU_Nuten_V.Enabled"),
                                   QStringLiteral("m_pb045_NU_Nuten_V.iconHandVisible"),
                                   QStringLiteral("m_pb050_RZ_RaZiehklinge.Visible"),
                                   QStringLiteral("m_pb053_PO_Antistatik.Enabled"),
                                   QStringLiteral("m_pb053_PO_Antistatik.iconHandVisible"),
                                   QStringLiteral("m_pb053_PO_Antistatik.Visible"),
                                   QStringLiteral("m_pb053_PO_GleitAntistatik.Enabled"),
                                   QStringLiteral("m_pb053_PO_GleitAntistatik.iconHandVisible"),
                                   QStringLiteral("m_pb053_PO_GleitAntistatik.Visible"),
                                   QStringLiteral("m_pb053_PO_Polier.iconHandVisible"),
                                   QStringLiteral("m_pb053_PO_RM.iconHandVisible"),
                                   QStringLiteral("m_pb053_PO_Trennmittel.iconHandVisible"),
                                   QStringLiteral("m_pb053_PO_Trennmittel.Visible"),
                                   QStringLiteral("m_pb055_WS_Retour.iconHandVisible"),
                                   QStringLiteral("m_pb19_Gluebox_Agg_ein.Enabled"),
                                   QStringLiteral("m_pb19_Gluebox_Agg_ein.iconHandVisible"),
                                   QStringLiteral("m_pb19_Gluebox_Agg_ein.Visible"),
                                   QStringLiteral("m_pb_ERG_SA_045_NU.ImageIndex"),
                                   QStringLiteral("m_pb_ERG_SA_045_NU.Visible"),
                                   QStringLiteral("m_pb_ERG_WS_014_LUE.Enabled"),
                                   QStringLiteral("m_pb_ERG_WS_014_LUE.iconHandVisible"),
                                   QStringLiteral("m_pb_ERG_WS_014_LUE.imageIndex2"),
                                   QStringLiteral("m_pb_ERG_WS_014_LUE.Visible"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_hi.Enabled"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_hi.iconHandVisible"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_hi.imageIndex2"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_hi.Visible"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_vo.Enabled"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_vo.iconHandVisible"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_vo.imageIndex2"),
                                   QStringLiteral("m_pb_ERG_WS_015_KA_vo.Visible"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBO.Enabled"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBO.iconHandVisible"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBO.Visible"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBU.Enabled"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBU.iconHandVisible"),
                                   QStringLiteral("m_pb_ERG_WS_043_KF_TBU.Visible"),
                                   QStringLiteral("m_pb_Programme.Enabled"),
                                   QStringLiteral("m_pb_Programme.iconHandVisible"),
                                   QStringLiteral("m_pb_Programme.Visible"),
                                   QStringLiteral("m_ProgramsdownRec.Enabled"),
                                   QStringLiteral("m_ProgramsupRec.Enabled"),
                                   QStringLiteral("m_saveIcon_Aktive"),
                                   QStringLiteral("m_sh040_FA_Kantenstaerke.Enabled"),
                                   QStringLiteral("m_sh045_NU_Nuten_H.Enabled"),
                                   QStringLiteral("m_sh045_NU_Nuten_V.Enabled"),
                                   QStringLiteral("m_sh051_FZ_FlZiehklinge.Enabled"),
                                   QStringLiteral("myVarIn012_DB_H\u00f6he.Enabled"),
                                   QStringLiteral("myVarIn020_LW_Temp.Enabled"),
                                   QStringLiteral("myVarIn020_LW_Temp.Visible"),
                                   QStringLiteral("myVarIn020_LW_ZL_TempD.Visible"),
                                   QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Visible"),
                                   QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke.Enabled"),
                                   QStringLiteral("myVarIn045_NU_NutenHorizSoll.showNumPad"),
                                   QStringLiteral("myVarOut013_KF_V1_V2.iconHandVisible"),
                                   QStringLiteral("myVarOut013_KF_V1_V2.Visible"),
                                   QStringLiteral("numpadcolumn1.Visible"),
                                   QStringLiteral("reinitLanguage"),
                                   QStringLiteral("rowdownrec.Enabled"),
                                   QStringLiteral("rowuprec.Enabled"),
                                   QStringLiteral("shLeimbeckenFuellstand.VWItem.BitNumber"),
                                   QStringLiteral("shLeimbeckenFuellstand.VWItem.Name"),
                                   QStringLiteral("simulationActive"),
                                   QStringLiteral("SoftKey2.Enabled"),
                                   QStringLiteral("TavrinRect.Enabled"),
                                   QStringLiteral("TavrinRect.iconHandVisible"),
                                   QStringLiteral("TavrinRect.Visible"),
                                   QStringLiteral("varIn_Bezeichnung.VWItem.Value"),
                                   QStringLiteral("varOut020_LW_Temp_Soll.Visible"),
                                   QStringLiteral("varOut1.VWItem.Value")};
    // The list is a function-local static, so the reference stays valid after the return and no
    // call builds the strings a second time.
    return keys;
}

} // namespace

// Gives the complete set of keys in a fixed order: start value rows first, then computed keys,
// then the later ones, each at the place where it first occurs. A key missing from all three
// sources is missing here too, so a new control property has to be entered in one of them. The
// result is const and shared by all callers; one that needs a changed list has to work on its own
// copy.
const QStringList &controlDataKeys()
{
    // The lambda is called on the spot, which allows several building steps while the finished
    // list stays const. C++ runs this initialisation once, on the first call, and makes other
    // threads that arrive meanwhile wait for it. Building on demand also avoids depending on the
    // order in which global objects of different source files are constructed. Start values that
    // changed after the first call would not show up in this list.
    static const QStringList keys = [] {
        QStringList all;
        for (const StartValue &row : startValues())
            all << QString::fromUtf8(row.key);
        // Both lists are appended whole. Their order decides only the position of a key in the
        // result, not whether it is included.
        all << computedStartKeys() << laterKeys();
        // The sources may overlap, for instance when a key in the fixed list later gains a start
        // value. Qt keeps the first occurrence and the order of the rest: rows A, B with computed
        // keys B, C and later keys C, D give A, B, B, C, C, D, which shrinks to A, B, C, D. This
        // has to come after the last append, since a repeat added afterwards would stay.
        all.removeDuplicates();
        return all;
    }();
    // Hands out the stored list itself, so callers may hold the reference while the program runs
    // normally, but not use it during the destruction of static objects at exit.
    return keys;
}

} // namespace Home
