// The parts of the home page's machine panel that the home screen's construction and
// the status word reactions use: the initial control state, the glue pot and
// premelter elements, and the answers of the status word messages.

#include "hmi/home/homescreen.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/home/programdata.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/constants.h"

// Drives the home page through a map of named keys such as "m_pb053_PO_Polier.Enabled" and a table
// of image lists, both shared by the methods below. The initial fill derives them from machine
// options, parameters and the panel size, and also presets station values of the programme. Later
// handlers overwrite single keys when a PLC state or an operator's entry changes. Key presses are
// passed to CL_Home::Util, while setupClick() acts in setup mode and selects the station to set
// up. The numbered steps of the initial fill depend on their order, because a later step may
// replace a key written by an earlier one.
void CHomeScreen::initHomeControlData()
{
    using Util = CL_Home::Util;
    using C = Config::Constants;
    using V = HMI::VWVariables;
    using PA = Parameters::ParameterAccess;
    // Taken by reference, so that both this method and the lambda below write into the member map
    // itself.
    QQmlPropertyMap &map = m_controlPropertyMap;
    // Inserting an existing key replaces its value, so the last write wins. For example,
    // "m_pb045_NU_Nuten_H.Visible" may get the panel-size result in step 18 and then true or false
    // in step 21.
    auto set = [&map](const QString &key, const QVariant &value) { map.insert(key, value); };
    // Unlike set(), this changes a programme variable and not the look of a control.
    // preset("012_DB", 1) writes 1 to "Programm.Aggregate.012_DB".
    auto preset = [](const char *station, int value) {
        AppService::setValue(QStringLiteral("Programm.Aggregate.") + QLatin1String(station), value);
    };
    // Two separate option words are in use. A mask meant for one of them must not be tested with
    // the helper of the other, because the same bit can mean something else there.
    auto option = [](quint32 mask) { return Util::CheckAggregatOption(mask); };
    auto option98 = [](quint32 mask) { return Util::CheckAggregatOption98(mask); };
    const QString handWhite = QStringLiteral("qrc:/icons/IconHandWhite.png");
    const QString handDisabled = QStringLiteral("qrc:/icons/IconHandWhiteDisabled.png");
    // Variable names are appended directly to this prefix, so it has to end with its separator.
    // The horizontal and the vertical groove fields share it.
    const QString nuPrefix = HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_Maschine_Ag045_NU));

    // 1. Plain keys.
    set(QStringLiteral("lastVisibleScreen"), QStringLiteral("Home"));
    set(QStringLiteral("lastAlarm.text"), QString());
    set(QStringLiteral("m_pb020_LW_Heizung.open"), false);
    set(QStringLiteral("strUserData"), QString());
    set(QStringLiteral("IgnoreModelIndexChange"), false);
    set(QStringLiteral("qtChartAvailable"), true);
    set(QStringLiteral("ER_Typ_2M"), Util::ER_Typ_2M());
    set(QStringLiteral("ER_Typ_2M_HWV2"), Util::ER_Typ_2M_HWV2());
    set(QStringLiteral("optionenProgramm.Visible"), false);
    set(QStringLiteral("disableDisplay.visible"), false);

    // 2. Nozzle temperature of the hot-air unit: never below its lowest value.
    if (V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese() <= 0)
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese(PA::Get(C::Par01, 74));

    // 3. Hot-air temperature limits.
    set(QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMin"), int(PA::Get(C::Par01, 74)));
    set(QStringLiteral("myVarIn020_LW_ZL_TempD.LimitMax"), int(PA::Get(C::Par01, 75)));
    set(QStringLiteral("myVarIn020_LW_ZL_TempLH.LimitMin"), int(PA::Get(C::Par01, 76)));
    set(QStringLiteral("myVarIn020_LW_ZL_TempLH.LimitMax"), int(PA::Get(C::Par01, 77)));

    // 4. Glue pot temperature limits from the glue list's field definitions.
    Util::ReadKleberlisteDEF();
    Util::SetKleberlisteDEF();
    // Without the field definition the pointer is null and both limit keys stay unwritten here.
    // The two calls above must therefore come before this test.
    if (Util::proglinedataDEF_SOLLTE) {
        set(QStringLiteral("myVarIn020_LW_Temp.LimitMin"), int(Util::proglinedataDEF_SOLLTE->getValueMIN()));
        set(QStringLiteral("myVarIn020_LW_Temp.LimitMax"), int(Util::proglinedataDEF_SOLLTE->getValueMAX()));
    }

    // 5. Glue strip length of the glue box.
    set(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.LimitMin"), int(PA::Get(C::Par00, 7)));
    set(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.LimitMax"), 9999999);
    set(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"), QStringLiteral("white"));
    set(QStringLiteral("workPiece_GlueBoxElement.Visible"), false);

    // 6. Horizontal groove depth field.
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.LimitMin"), int(PA::Get(C::Par02, 39)));
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.LimitMax"), int(PA::Get(C::Par02, 25)));
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItem.DecPoint"), 2);
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItem.Name"),
        nuPrefix + QStringLiteral("diHorizVisuNuttiefeAnzeige"));
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItemStateName"),
        nuPrefix + QStringLiteral("byHorizStateNuttiefe"));
    set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.VWItemTargetName"),
        nuPrefix + QStringLiteral("diHorizVisuNuttiefeSoll"));

    // 7. Display size: a stored size the panel cannot show is replaced by the panel's.
    const qint32 stored = PA::Get(C::Par01, C::byPLC1_Displaysize);
    const unsigned int hardware = m_session.hardwareDisplaySize();
    // The stored size is kept if it is one of the three known sizes and not larger than the panel.
    // A stored 10 on a 21 panel stays 10, while a stored 21 on a 15 panel becomes 15. A negative
    // value already fails the comparisons on the left, so it never reaches the unsigned cast.
    if ((stored == 10 || stored == 15 || stored == 21) && unsigned(stored) <= hardware) {
        set(QStringLiteral("byPLC1_Displaysize"), int(stored));
    } else {
        set(QStringLiteral("byPLC1_Displaysize"), int(hardware));
        // The correction is written back and saved, so the parameter agrees with the key. The 21
        // inch test below reads the parameter again and relies on this having happened first.
        PA::Set(C::Par01, C::byPLC1_Displaysize, qint32(hardware));
        PA::Save(C::Par01);
    }
    const bool inch21 = PA::Get(C::Par01, C::byPLC1_Displaysize) == 21;

    // 8. Machine type group.
    const bool group4503 = Util::getMA_TYP_ossirak4503x_2017();
    // If both group tests were true, the 4503 group would win here and in step 25. With neither,
    // this step writes no "MA_TYP" key.
    const bool group6006 = Util::getMA_TYP_ossirak6006x_2017();
    if (group4503)
        set(QStringLiteral("MA_TYP"), 450311u);
    else if (group6006)
        set(QStringLiteral("MA_TYP"), 600611u);

    // 9. Automatic machine.
    const bool automatic = option(C::uiMask000_MA_AUTO_Option);
    set(QStringLiteral("m_pb040_FA_Kantenstaerke.Visible"), automatic);
    set(QStringLiteral("myVarIn040_FA_Kantenstaerke.Visible"), automatic);
    set(QStringLiteral("m_sh040_FA_Kantenstaerke.Visible"), automatic);
    set(QStringLiteral("MainManuServoMotor.enable"), automatic);
    // Only the hiding is done here. On an automatic machine these two keys stay unwritten at this
    // point, and ViewStandOdVS_Becken() decides whether they are shown.
    if (!automatic) {
        set(QStringLiteral("bar_LeimbeckenFuellstand.Visible"), false);
        set(QStringLiteral("varOut020_LW_Reichweite.Visible"), false);
    }

    // 10. Height key and feed speed.
    const bool heightMotor = option(C::uiMask012_DB_V_MZ_Option);
    // Together with the height motor this decides on the height key below, which is hidden in one
    // of four cases: motor present and V2 absent. With motor and V2, or without a motor, the key
    // is shown.
    const bool feedV2 = option(C::uiMask013_KF_V2_Option);
    set(QStringLiteral("m_pb012_DB_Hohe.Visible"), !(heightMotor && !feedV2));
    set(QStringLiteral("myVarOut013_KF_V1_V2.Enable"), feedV2);

    // 11. Height field.
    if (!automatic || heightMotor) {
        set(QStringLiteral("myVarIn012_DB_H\u00f6he.Visible"), false);
        // The hidden field goes with station value 1 and the visible one with 0, so field and
        // programme variable must be changed together. The field is shown just for an automatic
        // machine without a height motor.
        preset("012_DB", 1);
    } else {
        set(QStringLiteral("myVarIn012_DB_H\u00f6he.Visible"), true);
        preset("012_DB", 0);
    }

    // 12. Premelter.
    if (Util::getI_1_VS_LeimbeckenIstVorschmelzer() && option(C::uiMask020_LW_VS_Option)) {
        // Both the input signal and the machine option are needed. The fill level keys are not
        // switched on here, because that also depends on the station value, which
        // ViewStandOdVS_Becken() evaluates.
        Util::setLB_IstTypVorschmelzer(true);
    } else {
        Util::setLB_IstTypVorschmelzer(false);
        set(QStringLiteral("bar_LeimbeckenFuellstand.Visible"), false);
        set(QStringLiteral("shLeimbeckenFuellstand.Visible"), false);
        set(QStringLiteral("varOut020_LW_Reichweite.Visible"), false);
    }

    // 13. Fence.
    if (option(C::uiMask040_FA_V_MZ_Option)) {
        set(QStringLiteral("myVarIn040_FA_LinealSoll.Visible"), false);
        // Without the fence motor option no value is preset in this step. Step 14 can still write
        // 1 to the same variable when the fence station is absent altogether.
        preset("040_FA_Lineal", 1);
    } else {
        set(QStringLiteral("myVarIn040_FA_LinealSoll.Visible"), true);
    }

    // 14. Stations the machine lacks.
    if (!option(C::uiMask053_PO_TM_Option)) {
        set(QStringLiteral("m_pb053_PO_Trennmittel.Enabled"), false);
        preset("053_PO_Trennmittel", 1);
    }
    // The input field is disabled as well as the keys. m_sisEingabeSperren_Change() tests the same
    // option before enabling that field again, so unlocking does not bring it back on a machine
    // without the station.
    if (!option(C::uiMask040_FA_Option)) {
        set(QStringLiteral("m_pb040_FA.Enabled"), false);
        set(QStringLiteral("m_pb040_FA_Lineal.Enabled"), false);
        set(QStringLiteral("myVarIn040_FA_LinealSoll.Enabled"), false);
        preset("040_FA_Lineal", 1);
        preset("040_FA", 1);
    }
    if (!option(C::uiMask015_KZ_IR_Option)) {
        set(QStringLiteral("m_pb015_InfrarotLampe.Enabled"), false);
        preset("015_KZ_Lampe", 1);
    }

    // 15. End trimming swivel and the upper trimmer.
    if (option(C::uiMask031_KA_15_MZ_Option)) {
        set(QStringLiteral("m_pb031_KA_KappenSchwenk.Enabled"), false);
        // The swivel gets a fixed station value and its normal key is disabled. Whether the
        // separate hand symbol appears for it is decided in step 25 from the same option.
        preset("031_KA_Schwenk", 3);
    }
    if (!option(C::uiMask053_PO_AS_Option))
        preset("043_KF_o", 3);

    // 16. Radius scraper.
    if (option(C::uiMask050_RZ_Option)) {
        set(QStringLiteral("m_pb050_RZ_RaZiehklinge.Enabled"), true);
        set(QStringLiteral("m_pb050_RZ_RaZiehklinge.iconHandSource"), handWhite);
    } else {
        set(QStringLiteral("m_pb050_RZ_RaZiehklinge.Enabled"), false);
        preset("050_RZ", 3);
        set(QStringLiteral("m_pb050_RZ_RaZiehklinge.iconHandSource"), handDisabled);
    }

    // 17. Corner rounding.
    set(QStringLiteral("m_pb044_ER_Eckenrunden.Enabled"), true);
    // The key was enabled unconditionally just above, so this test has to follow it to take the
    // permission back on machines without the station.
    if (!option(C::uiMask044_ER_Option)) {
        set(QStringLiteral("m_pb044_ER_Eckenrunden.Enabled"), false);
        preset("044_ER", 3);
    }

    // 18. Corner rounding images and keys.
    if (Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2()) {
        // This list has five pictures while the lists of the other branch have four. A position
        // therefore does not stand for the same picture on both machine types.
        m_imageLists.insert(QStringLiteral("m_pb044_ER_Eckenrunden"),
                            {QStringLiteral("Image_044_brett_0"), QStringLiteral("Image_044_brett_SMK_vo"),
                             QStringLiteral("Image_044_brett_SMK_hi"), QStringLiteral("Image_044_brett_SMK_hivo"),
                             QStringLiteral("Image_044_brett_1")});
        // Eight combinations of the VO, HI and OF digits plus one inactive state. The order
        // defines the positions in both lists built below, so a state must not be moved or
        // inserted without adapting the code that selects by position.
        const QStringList states {
            QStringLiteral("VO1_HI1_OF0"), QStringLiteral("VO1_HI0_OF0"), QStringLiteral("VO0_HI1_OF0"),
            QStringLiteral("VO0_HI0_OF0"), QStringLiteral("VO1_HI1_OF1"), QStringLiteral("VO1_HI0_OF1"),
            QStringLiteral("VO0_HI1_OF1"), QStringLiteral("VO0_HI0_OF1"), QStringLiteral("VO1_HI1_Inaktiv")};
        QStringList upper;
        QStringList lower;
        // One pass fills both lists, so equal positions describe the same state. "VO1_HI0_OF1"
        // gives "Image_044_ER2M_Oben_VO1_HI0_OF1" for the upper list and
        // "Image_044_ER2M_Unten_VO1_HI0_UF1" for the lower one.
        for (const QString &state : states) {
            upper << QStringLiteral("Image_044_ER2M_Oben_") + state;
            // replace() changes the string in place, and the entries of the constant list cannot
            // be changed, so it works on a copy.
            QString below = state;
            // The last state, "VO1_HI1_Inaktiv", contains no "OF" and passes through unchanged, so
            // its two image names differ just in the Oben and Unten part.
            below.replace(QStringLiteral("OF"), QStringLiteral("UF"));
            lower << QStringLiteral("Image_044_ER2M_Unten_") + below;
        }
        m_imageLists.insert(QStringLiteral("m_pb044_ER_Eckenrunden2M_Oben"), upper);
        m_imageLists.insert(QStringLiteral("m_pb044_ER_Eckenrunden2M_Unten"), lower);
        set(QStringLiteral("m_pb044_ER_Eckenrunden.Visible"), true);
        set(QStringLiteral("m_pb044_ER_Eckenrunden2M.Visible"), true);
        set(QStringLiteral("m_pb044_ER_Eckenrunden2M.Enabled"), false);
        set(QStringLiteral("m_pb_ERG_WS_043_KF_TBO.imageIndex2"), 0);
        set(QStringLiteral("m_pb_ERG_WS_043_KF_TBU.imageIndex2"), 0);
        set(QStringLiteral("m_pb045_NU_Nuten_H.Visible"), inch21);
        set(QStringLiteral("m_sh045_NU_Nuten_H.Visible"), inch21);
    } else {
        // Both variants keep the same order of pictures: off, VO off, HI off, on. Only the names
        // differ, so code that selects by position need not know the machine group.
        if (group4503)
            m_imageLists.insert(
                QStringLiteral("m_pb044_ER_Eckenrunden"),
                {QStringLiteral("Image_044_T21_ER_Eckenrunden_0"), QStringLiteral("Image_044_T21_ER_VO_Aus_0"),
                 QStringLiteral("Image_044_T21_ER_HI_Aus_0"), QStringLiteral("Image_044_T21_ER_Eckenrunden_1")});
        else
            m_imageLists.insert(QStringLiteral("m_pb044_ER_Eckenrunden"),
                                {QStringLiteral("Image_044_ER_Eckenrunden_0"), QStringLiteral("Image_044_ER_VO_Aus_0"),
                                 QStringLiteral("Image_044_ER_HI_Aus_0"),
                                 QStringLiteral("Image_044_ER_Eckenrunden_1")});
        m_imageLists.insert(QStringLiteral("m_pb044_ER_EckenrundenWerk"),
                            {QStringLiteral("Image_044_brett_0"), QStringLiteral("Image_044_brett_SMK_hivo"),
                             QStringLiteral("Image_044_brett_1")});
        set(QStringLiteral("m_pb044_ER_Eckenrunden.Visible"), true);
        set(QStringLiteral("m_pb044_ER_Eckenrunden2M.Visible"), false);
        set(QStringLiteral("m_pb044_ER_Eckenrunden2M.Enabled"), false);
    }

    // 19. Lighting and workpiece return.
    const QStringList lighting {
        QStringLiteral("m_pb000_MA_Beleucht.Enabled"), QStringLiteral("m_pb000_MA_Beleucht.Visible"),
        QStringLiteral("m_sh000_MA_Beleucht.Enabled"), QStringLiteral("m_sh000_MA_Beleucht.Visible")};
    const QStringList retour {QStringLiteral("m_pb055_WS_Retour.Enabled"), QStringLiteral("m_pb055_WS_Retour.Visible"),
                              QStringLiteral("m_sh055_WS_Retour.Enabled"), QStringLiteral("m_sh055_WS_Retour.Visible")};
    // All eight keys start as false, and the cases below switch on what applies. A case that
    // writes nothing thus leaves defined values instead of missing keys.
    for (const QString &key : lighting + retour)
        set(key, false);
    // There are three outcomes for the return keys. With the option they are visible and enabled,
    // without it on a 21 inch panel they are visible but disabled, and on a smaller panel they
    // stay hidden.
    if (option98(C::uiMask055_WS_Retour_Option)) {
        for (const QString &key : retour)
            set(key, true);
    } else if (inch21) {
        set(QStringLiteral("m_pb055_WS_Retour.Visible"), true);
        set(QStringLiteral("m_sh055_WS_Retour.Visible"), true);
    }

    // 20. Cleaning agent.
    const bool cleaning = option(C::uiMask053_PO_RM_Option) && inch21;
    set(QStringLiteral("m_pb053_PO_RM.Visible"), cleaning);
    set(QStringLiteral("m_pb053_PO_RM.Enabled"), cleaning);

    // 21. Grooving, scrapers and polishing.
    if (Util::getAxisNuten_Used()) {
        // This overrides the panel-size result of step 18 for the horizontal key: with a grooving
        // axis it is shown on every panel.
        for (const char *key : {"m_pb045_NU_Nuten_H.Visible", "m_pb045_NU_Nuten_H.Enabled",
                                "m_pb045_NU_Nuten_V.Visible", "m_sh045_NU_Nuten_V.Visible",
                                "myVarIn045_NU_NutenHorizSoll.Enabled", "myVarIn045_NU_NutenVertSoll.Enabled"})
            set(QLatin1String(key), true);
        set(QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItem.DecPoint"), 2);
        set(QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItem.Name"),
            nuPrefix + QStringLiteral("diVertVisuNuttiefeAnzeige"));
        set(QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItemStateName"),
            nuPrefix + QStringLiteral("byVertStateNuttiefe"));
        set(QStringLiteral("myVarIn045_NU_NutenVertSoll.VWItemTargetName"),
            nuPrefix + QStringLiteral("diVertVisuNuttiefeSoll"));
        set(QStringLiteral("myVarIn045_NU_NutenHorizSoll.Visible"), true);
        set(QStringLiteral("myVarIn045_NU_NutenVertSoll.Visible"), true);
        const bool scraper = option(C::uiMask051_FZ_Option);
        // The cases are scraper with polishing, scraper alone, and no scraper. A machine with
        // polishing but no scraper falls into the last case, where the polishing keys are not
        // touched.
        if (scraper && option(C::uiMask053_PO_Option)) {
            for (const char *key : {"m_pb051_FZ_FlZiehklinge.Visible", "m_sh051_FZ_FlZiehklinge.Visible",
                                    "m_pb053_PO_Polier.Visible", "m_sh053_PO_Polier.Visible"})
                set(QLatin1String(key), true);
            // Step 19 already left the lighting keys false, so this confirms their state. The
            // point to keep is that lighting stays hidden when scraper and polishing both take up
            // their places.
            for (const QString &key : lighting)
                set(key, false);
        } else if (scraper) {
            set(QStringLiteral("m_pb051_FZ_FlZiehklinge.Visible"), true);
            set(QStringLiteral("m_sh051_FZ_FlZiehklinge.Visible"), true);
            // Visibility and permission are both withdrawn for polishing. Step 23 withdraws the
            // permission again and adds the preset, because it also covers machines that have no
            // grooving axis.
            for (const char *key : {"m_pb053_PO_Polier.Enabled", "m_pb053_PO_Polier.Visible",
                                    "m_sh053_PO_Polier.Enabled", "m_sh053_PO_Polier.Visible"})
                set(QLatin1String(key), false);
        } else {
            set(QStringLiteral("m_pb051_FZ_FlZiehklinge.Visible"), false);
            set(QStringLiteral("m_sh051_FZ_FlZiehklinge.Visible"), false);
        }
    } else {
        set(QStringLiteral("m_pb045_NU_Nuten_H.Enabled"), false);
        set(QStringLiteral("m_pb051_FZ_FlZiehklinge.Visible"), true);
        set(QStringLiteral("m_sh051_FZ_FlZiehklinge.Visible"), true);
        // Without a grooving axis the two machine groups lose all grooving keys. On other machines
        // the visibility of the horizontal key stays as step 18 left it, for instance visible but
        // disabled on a 21 inch panel with a 2M unit.
        if (group4503 || group6006) {
            for (const char *key : {"m_pb045_NU_Nuten_H.Visible", "m_pb045_NU_Nuten_H.Enabled",
                                    "m_pb045_NU_Nuten_V.Visible", "m_sh045_NU_Nuten_V.Visible"})
                set(QLatin1String(key), false);
        }
    }

    // 22. Polishing images.
    if (inch21)
        m_imageLists.insert(QStringLiteral("m_pb053_PO_Polier"),
                            {QStringLiteral("Image_053_PO_Polier_0"), QStringLiteral("Image_053_PO_Polier_1")});
    else if (option(C::uiMask053_PO_RM_Option))
        m_imageLists.insert(QStringLiteral("m_pb053_PO_Polier"),
                            {QStringLiteral("Image_053_PO_Reinigungsmittel_Aus_0"),
                             QStringLiteral("Image_053_PO_Reinigungsmittel_0"),
                             QStringLiteral("Image_053_PO_Ein_Reinigungsmittel_Aus_0"),
                             QStringLiteral("Image_053_PO_ReinigungsmittelOption_1")});
    else
        m_imageLists.insert(QStringLiteral("m_pb053_PO_Polier"),
                            {QStringLiteral("Image_053_PO_Polier_1"), QStringLiteral("Image_053_PO_Polier_1"),
                             QStringLiteral("Image_053_PO_Polier_0"), QStringLiteral("Image_053_PO_Polier_1")});

    // 23. Surface scraper and polishing.
    if (option(C::uiMask051_FZ_Option)) {
        set(QStringLiteral("m_pb051_FZ_FlZiehklinge.Enabled"), true);
        set(QStringLiteral("m_pb051_FZ_FlZiehklinge.iconHandSource"), handWhite);
    } else {
        set(QStringLiteral("m_pb051_FZ_FlZiehklinge.Enabled"), false);
        preset("051_FZ", 3);
        set(QStringLiteral("m_pb051_FZ_FlZiehklinge.iconHandSource"), handDisabled);
    }
    // Only the missing station is handled. With the option present no Enabled key is written here,
    // so the value depends on what was written elsewhere.
    if (!option(C::uiMask053_PO_Option)) {
        set(QStringLiteral("m_pb053_PO_Polier.Enabled"), false);
        preset("053_PO", 3);
    }

    // 24. Hand icon of the end trimming swivel.
    set(QStringLiteral("m_pb031_KA_KappenSchwenk_Hand.Source"),
        option98(C::uiMask031_KA_HWV4_Option) ? handDisabled : handWhite);

    // 25. Pressure unit images and hand icons.
    const bool option8192 = option(C::uiMask031_KA_15_MZ_Option);
    // Every hand symbol starts hidden and the branches switch on what applies. An automatic
    // machine outside both groups reaches none of the assignments, so it shows no hand symbols.
    bool ap = false, fz = false, kfOben = false, kfUnten = false, fence = false, rz = false, swivel = false;
    if (group4503) {
        m_imageLists.insert(
            QStringLiteral("m_pb022_AP_Anpress"),
            {QStringLiteral("Image_022_AP_Anpress_T21_0"), QStringLiteral("Image_022_AP_AnpressHoch_T21_0")});
        ap = fz = kfOben = kfUnten = fence = swivel = true;
        // The hand symbol is withheld in one case: the radius scraper is present but its MZ option
        // is not. A machine without the scraper gets true, just as one with both options does.
        rz = !(option(C::uiMask050_RZ_Option) && !option(C::uiMask050_RZ_MZ_Option));
    } else {
        m_imageLists.insert(QStringLiteral("m_pb022_AP_Anpress"),
                            {QStringLiteral("Image_022_AP_Anpress_0"), QStringLiteral("Image_022_AP_AnpressHoch_0")});
        if (group6006) {
            // These four apply to the whole 6006 group. The radius scraper and the swivel are
            // added for non-automatic machines, the swivel again just with its own option.
            ap = kfOben = kfUnten = fence = true;
            if (!automatic) {
                rz = true;
                swivel = option8192;
            }
        } else if (!automatic) {
            // Outside both groups a non-automatic machine gets the symbols for pressure unit and
            // fence, but none for the combination cutters or the radius scraper.
            ap = fence = true;
            swivel = option8192;
        }
    }
    set(QStringLiteral("m_pb022_AP_Anpress.iconHandVisible"), ap);
    set(QStringLiteral("m_pb051_FZ_FlZiehklinge.iconHandVisible"), fz);
    set(QStringLiteral("m_pb043_KF_KombiFras_Oben.iconHandVisible"), kfOben);
    set(QStringLiteral("m_pb043_KF_KombiFras_Unten.iconHandVisible"), kfUnten);
    set(QStringLiteral("m_pb040_FA_Lineal.iconHandVisible"), fence);
    set(QStringLiteral("m_pb050_RZ_RaZiehklinge.iconHandVisible"), rz);
    set(QStringLiteral("m_pb031_KA_KappenSchwenk_Hand.Visible"), swivel);

    // 26. Measuring update of the material.
    set(QStringLiteral("update_Vermessung_Material_Option.Visible"), true);

    // 27. Result view images.
    m_imageLists.insert(QStringLiteral("m_pb_ERG_WS_014_LUE"), {QStringLiteral("Image_ERG_WS_Luecke_0")});
    // The list has a single picture, so 0 is its one valid position. Visu_UpdateControls() uses 0
    // to show it and -1 when the status is off.
    m_imageLists.insert(QStringLiteral("m_pb_ERG_WS_043_KF_TBO"), {QStringLiteral("Image_ERG_WS_043_KF_TB_0")});
    m_imageLists.insert(QStringLiteral("m_pb_ERG_WS_043_KF_TBU"), {QStringLiteral("Image_ERG_WS_043_KF_TB_0")});

    // 28. Edge limits.
    set(QStringLiteral("Kantenstaerke.LimitMax"), int(PA::Get(C::Par00, 17)));
    set(QStringLiteral("KantenHoehe.LimitMin"), int(PA::Get(C::Par04, 3)));
    set(QStringLiteral("KantenHoehe.LimitMax"), int(PA::Get(C::Par04, 4)));
}

void CHomeScreen::initSimulationKeys()
{
    // Mask 2 of module 0, position 97: the simulation mode and its test button.
    using C = Config::Constants;
    // The word is read once and both keys are derived from it, so they describe the same moment.
    // The unsigned type lets the highest bit be tested like the others.
    const quint32 word = quint32(Parameters::ParameterAccess::Get(C::Par00, 97));
    m_controlPropertyMap.insert(QStringLiteral("simulationActive"),
                                CL_Home::Util::CheckIfBitIsSet(word, C::uiMaskSIMULATIONMODUS_ACTIVE));
    m_controlPropertyMap.insert(QStringLiteral("m_bTestButton.Visible"),
                                CL_Home::Util::CheckIfBitIsSet(word, C::uiMaskTESTBUTTON_ACTIVE));
}

// Decides between three views of the glue unit: station value 2, pot with premelter, and plain
// pot. The premelter flag in CL_Home::Util is updated together with the keys, so both must be
// changed together. It has to run again whenever the station value changes, as
// m_pb020_LW_Heizung_Click() does.
void CHomeScreen::ViewStandOdVS_Becken()
{
    using Util = CL_Home::Util;
    using C = Config::Constants;
    QQmlPropertyMap &map = m_controlPropertyMap;
    auto set = [&map](const char *key, bool value) { map.insert(QLatin1String(key), value); };
    auto hidePremelter = [&set]() {
        set("bar_LeimbeckenFuellstand.Visible", false);
        set("shLeimbeckenFuellstand.Visible", false);
        set("varOut020_LW_Reichweite.Visible", false);
        set("graphItemVS.Visible", false);
    };

    set("myVarIn020_LW_ZL_TempD.Visible", true);
    // This test comes before the premelter test, so value 2 hides the pot's temperature fields and
    // the premelter display even on a machine that has a premelter. The nozzle temperature field
    // set just above stays visible.
    if (HMI::VWVariables::getProgramm_Aggregate_020_LW() == 2) {
        set("myVarIn020_LW_Temp.Visible", false);
        set("varOut020_LW_Temp_Soll.Visible", false);
        Util::setLB_IstTypVorschmelzer(false);
        hidePremelter();
    } else if (Util::getI_1_VS_LeimbeckenIstVorschmelzer() && Util::CheckAggregatOption(C::uiMask020_LW_VS_Option)) {
        set("myVarIn020_LW_Temp.Visible", true);
        set("varOut020_LW_Temp_Soll.Visible", true);
        set("shLeimbeckenFuellstand.Visible", true);
        set("graphItemVS.Visible", true);
        Util::setLB_IstTypVorschmelzer(true);
        // Fill bar and range need an automatic machine without a height motor, in addition to the
        // premelter. If that does not hold, the two keys are not written here and keep their
        // earlier values.
        if (Util::CheckAggregatOption(C::uiMask000_MA_AUTO_Option)
            && !Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option)) {
            set("bar_LeimbeckenFuellstand.Visible", true);
            set("varOut020_LW_Reichweite.Visible", true);
        }
    } else {
        set("myVarIn020_LW_Temp.Visible", true);
        set("varOut020_LW_Temp_Soll.Visible", true);
        Util::setLB_IstTypVorschmelzer(false);
        hidePremelter();
    }
    // The glue box overrides all three views, so this block must remain last. A missing key reads
    // as false and changes nothing. While the glue box element is shown, the nozzle temperature
    // field is hidden too.
    if (map.value(QStringLiteral("workPiece_GlueBoxElement.Visible")).toBool()) {
        set("myVarIn020_LW_Temp.Visible", false);
        set("varOut020_LW_Temp_Soll.Visible", false);
        set("myVarIn020_LW_ZL_TempD.Visible", false);
    }
}

// Locking and unlocking are not mirror images. Locking clears every key of the three lists,
// whereas unlocking restores the grooving keys and the fence field only if the machine has the
// equipment.
void CHomeScreen::m_sisEingabeSperren_Change(bool lock)
{
    QQmlPropertyMap &map = m_controlPropertyMap;
    auto set = [&map](const QString &key, bool value) { map.insert(key, value); };
    const QStringList always {QStringLiteral("m_pb_Programme.Enabled"), QStringLiteral("m_listPrograms.Enabled"),
                              QStringLiteral("myVarIn040_FA_Kantenst\u00e4rke.Enabled"),
                              QStringLiteral("myVarIn012_DB_H\u00f6he.Enabled")};
    const QStringList grooving {
        QStringLiteral("myVarIn045_NU_NutenHorizSoll.Enabled"), QStringLiteral("myVarIn045_NU_NutenVertSoll.Enabled"),
        QStringLiteral("m_pb045_NU_Nuten_H.Enabled"), QStringLiteral("m_pb045_NU_Nuten_V.Enabled")};
    const QStringList rows {QStringLiteral("m_ProgramsdownRec.Enabled"), QStringLiteral("m_ProgramsupRec.Enabled")};
    if (lock) {
        // The fence field keeps its state while locked.
        for (const QString &key : always + grooving + rows)
            set(key, false);
        // Leaving here keeps the option tests below from enabling anything during a lock.
        return;
    }
    for (const QString &key : always + rows)
        set(key, true);
    // Unlocking can enable the fence field even though locking never disabled it, so after an
    // unlock it is enabled on every machine with the station.
    if (CL_Home::Util::CheckAggregatOption(Config::Constants::uiMask040_FA_Option))
        set(QStringLiteral("myVarIn040_FA_LinealSoll.Enabled"), true);
    if (CL_Home::Util::getAxisNuten_Used()) {
        // Without a grooving axis these keys are left alone, so they stay disabled after a lock
        // has cleared them.
        for (const QString &key : grooving)
            set(key, true);
    }
}

// Brings the result view into line with the current station states. It computes every shown value
// afresh, so it can be called repeatedly and in any sequence of state changes.
void CHomeScreen::Visu_UpdateControls()
{
    using Util = CL_Home::Util;
    using V = HMI::VWVariables;
    QQmlPropertyMap &map = m_controlPropertyMap;
    // Without a grooving axis the grooving picture's keys are not written at all, neither to show
    // nor to hide it.
    if (Util::getAxisNuten_Used()) {
        if (Util::GetAggregatStatus(Util::Agg045_NU_Nuten)) {
            map.insert(QStringLiteral("m_pb_ERG_SA_045_NU.Visible"), true);
            map.insert(QStringLiteral("m_pb_ERG_SA_045_NU.ImageIndex"),
                       Util::GetAggregatStatus(Util::Agg045_NU_Vertikal) ? 0 : 1);
            // A negative target in either direction hides the picture again, even if the other
            // depth is valid. Targets of 250 and -1 therefore show nothing, while 250 and 0 leave
            // it visible.
            if (V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll() < 0
                || V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll() < 0)
                map.insert(QStringLiteral("m_pb_ERG_SA_045_NU.Visible"), false);
        } else {
            map.insert(QStringLiteral("m_pb_ERG_SA_045_NU.Visible"), false);
        }
    }
    map.insert(QStringLiteral("m_pb_ERG_WS_014_LUE.Visible"), Util::GetAggregatStatus(Util::Agg014_LUE));
    // Position 0 is the one picture registered for this key in initHomeControlData(), and -1 lies
    // outside the list.
    map.insert(QStringLiteral("m_pb_ERG_WS_043_KF_TBO.imageIndex2"),
               Util::GetAggregatStatus(Util::Agg043_TB_Oben) ? 0 : -1);
    map.insert(QStringLiteral("m_pb_ERG_WS_043_KF_TBU.imageIndex2"),
               Util::GetAggregatStatus(Util::Agg043_TB_Unten) ? 0 : -1);
    // The swivel state gates both pictures: the rear or front state alone shows nothing. With
    // swivel and rear on and front off, just the rear picture appears.
    const bool swivel = Util::GetAggregatStatus(Util::Agg031_KA_Schwenk);
    map.insert(QStringLiteral("m_pb_ERG_WS_015_KA_hi.Visible"),
               swivel && Util::GetAggregatStatus(Util::Agg031_KA_Hinten));
    map.insert(QStringLiteral("m_pb_ERG_WS_015_KA_vo.Visible"),
               swivel && Util::GetAggregatStatus(Util::Agg031_KA_Vorne));
}

// ---- aggregate keys ------------------------------------------------------------------

namespace {

// Read from the PLC variable on each call, so a change of mode takes effect with the next press.
// Several click handlers below return early when it is true, whereas setupClick() returns early
// when it is false.
bool setupMode()
{
    return HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup();
}

// Sets a bit in the command word (read, OR, write).
void requestVorwahlVonVisu(quint32 bit)
{
    using V = HMI::VWVariables;
    // The rest of the word has to survive, because other requests share it. With the word at 4 and
    // a mask of 16 the result is 20, and setting the same bit again changes nothing.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(CL_Home::Util::SetBit(word, bit));
}

// The key's value; a key without a value (never written or cleared) gives `missing`.
bool keyTrue(const QQmlPropertyMap &map, const QString &key, bool missing)
{
    // An absent key yields an invalid value, which toBool() alone could not tell from a stored
    // false. The caller thus chooses the meaning of a gap: setupClick() passes true for the
    // horizontal grooving key but false for the vertical one.
    const QVariant value = map.value(key);
    return value.isValid() ? value.toBool() : missing;
}

} // namespace

void CHomeScreen::aggregat_MouseDown()
{
    // Opens the bracket that aggregat_MouseUp() closes. The cache must be taken at the press,
    // before the click handler changes any station.
    CL_Home::Util::CacheAggregatStatus();
}

void CHomeScreen::aggregat_MouseUp()
{
    // Applies the station states after the click has been handled. The colour of the save key is
    // checked afterwards, so that it sees the applied result.
    CL_Home::Util::ApplyAggregatStatus();
    CheckColorSave();
}

// This and the following one-line handlers leave the setup mode check and the station's rules to
// CL_Home::Util. A rule that concerns one station therefore belongs there and not in the handler.
void CHomeScreen::m_pb040_FA_Click()
{
    CL_Home::Util::Click040_FA();
}
void CHomeScreen::m_pb015_KZ_Kantenzufuhrung_Click()
{
    CL_Home::Util::Click015_KZ_Kantenzufuehrung();
}
void CHomeScreen::m_pb022_AP_Anpress_Click()
{
    CL_Home::Util::Click022_AP_Anpress();
}
void CHomeScreen::m_pb031_KA_Kappen_Click()
{
    CL_Home::Util::Click031_KA_Kappen();
}
void CHomeScreen::m_pb043_KF_KombiFras_Oben_Click()
{
    CL_Home::Util::Click043_KF_KombiFraes_Oben();
}
void CHomeScreen::m_pb043_KF_KombiFras_Unten_Click()
{
    CL_Home::Util::Click043_KF_KombiFraes_Unten();
}
void CHomeScreen::m_pb050_RZ_RadZiehklinge_Click()
{
    CL_Home::Util::Click050_RZ_RadZiehklinge();
}
void CHomeScreen::m_pb044_ER_Eckenrunden_Click()
{
    CL_Home::Util::Click044_ER_Eckenrunden();
}
void CHomeScreen::m_pb044_ER_Eckenrunden2M_Unten_Click()
{
    // There is one switching function for the 2M unit, with no separate one for the lower half, so
    // this key acts on the unit as a whole.
    CL_Home::Util::Click044_ER_Eckenrunden2M();
}
void CHomeScreen::m_pb051_FZ_FlZiehklinge_Click()
{
    CL_Home::Util::Click051_FZ_FlZiehklinge();
}
void CHomeScreen::m_pb045_NU_Nuten_Click()
{
    CL_Home::Util::Click045_NU_Nuten();
}
void CHomeScreen::m_pb053_PO_Polier_Click()
{
    CL_Home::Util::Click053_PO_Polier();
}
void CHomeScreen::m_pb053_PO_Reinigungsmittel_Click()
{
    CL_Home::Util::Click053_PO_Reinigungsmittel();
}
void CHomeScreen::m_pb053_PO_Trennmittel_Click()
{
    CL_Home::Util::Click053_PO_Trennmittel();
}
void CHomeScreen::m_pb053_PO_Antistatik_Click()
{
    CL_Home::Util::Click053_PO_Antistatik();
}
void CHomeScreen::m_pb053_PO_GleitAntistatik_Click()
{
    CL_Home::Util::Click053_PO_GleitAntistatik();
}
void CHomeScreen::glueBox_FrontEdgeCover_Click()
{
    CL_Home::Util::Click_GlueBox_FrontEdgeCover();
}
void CHomeScreen::m_pb19_Gluebox_Agg_ein_Click()
{
    CL_Home::Util::Click021_LW_GlueBox_Heizung();
}
void CHomeScreen::m_pb020_LW_Tavrin_Heizung_Click()
{
    // Unlike m_pb020_LW_Heizung_Click(), this does not call ViewStandOdVS_Becken() itself.
    CL_Home::Util::Click020_LW_NF_Heizung();
}

void CHomeScreen::m_pb055_WS_Retour_Click()
{
    // In setup mode a press must not switch the station, so the handler ends before any state
    // changes. The same guard stands in the other handlers that test setupMode().
    if (setupMode())
        return;
    CL_Home::Util::Click055_WS_Retour();
}

void CHomeScreen::m_pb015_InfrarotLampe_Click()
{
    if (setupMode())
        return;
    // A plain toggle: no constraint check follows, in contrast to the feed speed and the trimming
    // swivel below.
    CL_Home::Util::ToggleAggregatStatus(CL_Home::Util::Agg015_KZ_InfrarotLampe);
}

void CHomeScreen::m_pb000_MA_Beleucht_Click()
{
    if (setupMode())
        return;
    CL_Home::Util::ToggleAggregatStatus(CL_Home::Util::Agg000_MA_Beleuchtung);
    // Runs after each toggle, whether the lighting was switched on or off, and does not run in
    // setup mode because of the return above.
    Testprogramm();
}

void CHomeScreen::myVarOut013_KF_V1_V2_Click()
{
    if (setupMode())
        return;
    // The feed speed belongs to the second group of station states, so it needs the Aggregat2
    // function and an Agg2 identifier. The constraints are checked afterwards, with the new state
    // in place.
    CL_Home::Util::ToggleAggregat2Status(CL_Home::Util::Agg2_013_KF_V2);
    CL_Home::Util::CheckAggregatConstraints();
}

void CHomeScreen::m_pb031_KA_KappenSchwenk_Click()
{
    using Util = CL_Home::Util;
    if (setupMode())
        return;
    Util::ToggleAggregatStatus(Util::Agg031_KA_Schwenk);
    // Switching the swivel on switches corner rounding off, because the two must not be selected
    // together here. Switching the swivel off does not bring corner rounding back.
    if (Util::GetAggregatStatus(Util::Agg031_KA_Schwenk))
        Util::SetAggregatStatus(Util::Agg044_ER, false);
    // Must come last, so that the check sees both the swivel and the adjusted corner rounding.
    Util::CheckAggregatConstraints();
}

void CHomeScreen::m_pb040_FA_Lineal_Click()
{ }
void CHomeScreen::m_pb030_SS_Schlagschere_Click()
{ }

// ---- input fields ----------------------------------------------------------------

void CHomeScreen::myVarIn012_DB_Hohe_VerifyEditValue()
{
    // A changed height goes through the same update as a changed edge thickness. The check for
    // unsaved positions precedes the colour of the save key in all of these field handlers.
    CL_Home::Util::Change040_FA_Kantenstaerke();
    CL_Home::Util::CheckProgHasUnsavedPositions();
    CheckColorSave();
}

void CHomeScreen::myVarIn040_FA_Kantenstarke_VerifyEditValue()
{
    CL_Home::Util::Change040_FA_Kantenstaerke();
    CL_Home::Util::CheckProgHasUnsavedPositions();
    CheckColorSave();
}

void CHomeScreen::myVarIn040_FA_LinealSoll_VerifyEditValue()
{
    // The fence target has no thickness update to run, so it is left with the check for unsaved
    // positions and the colour.
    CL_Home::Util::CheckProgHasUnsavedPositions();
    CheckColorSave();
}

void CHomeScreen::myVarIn045_NU_NutenSoll_VerifyEditValue(double value)
{
    using Util = CL_Home::Util;
    // The entry itself is the trigger and its size plays no part here, so a depth of 0 switches
    // grooving on as well.
    Q_UNUSED(value)
    Util::CacheAggregatStatus();
    // Entering a depth selects the grooving station. The change sits between caching and applying,
    // the same bracket that a mouse press and release form around a click.
    Util::SetAggregatStatus(Util::Agg045_NU_Nuten, true);
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bProgLoaded(true);
    Util::ApplyAggregatStatus();
    Util::CheckProgHasUnsavedPositions();
    CheckColorSave();
    // Runs after the states have been applied, so that conflicts caused by switching grooving on
    // are found.
    Util::CheckAggregatConstraints();
}

void CHomeScreen::myVarOut045_NU_NutenHorizSoll_Click()
{
    // The first press switches the station on, and a press while it is already on opens the number
    // pad. An operator who starts with grooving off therefore needs two presses to enter a depth.
    if (!CL_Home::Util::GetAggregatStatus(CL_Home::Util::Agg045_NU_Nuten))
        CL_Home::Util::Click045_NU_Nuten();
    else
        m_controlPropertyMap.insert(QStringLiteral("myVarIn045_NU_NutenHorizSoll.showNumPad"), true);
}

// ---- glue pot, premelter and hot-air unit -------------------------------------------

void CHomeScreen::m_pb020_LW_Heizung_Click()
{
    // The click has to be handled first, because the view below depends on the station value of
    // the glue unit, which the click may change.
    CL_Home::Util::Click020_LW_Heizung();
    ViewStandOdVS_Becken();
}

void CHomeScreen::m_sisTempEingabeSperren_Change(int state)
{
    // States 0 and 5 block the glue temperature field and all other values release it: 0 gives
    // false, 3 gives true, 5 gives false.
    m_controlPropertyMap.insert(QStringLiteral("myVarIn020_LW_Temp.Enabled"), state != 0 && state != 5);
}

void CHomeScreen::myVarIn020_LW_Temp_MouseUp()
{
    using C = Config::Constants;
    // The stored glue temperature target follows the PLC's at every release.
    Parameters::ParameterAccess::Set(
        C::Par01, C::byPLC1_020_LW_LESO,
        HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempLeimSoll());
    // The parameter is saved before the PLC is asked to initialise again, so the request is not
    // raised ahead of the stored value.
    Parameters::ParameterAccess::Save(C::Par01);
    requestVorwahlVonVisu(C::uiMaskReInit_PLC_Vorwahl);
}

void CHomeScreen::myVarIn020_LW_ZL_TempD_MouseUp()
{
    // The value is narrowed to 16 bits, so 0 to 65535 carry over unchanged.
    m_setup.setTavrinLufterhitzerMinTemp(
        quint16(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese()));
}

void CHomeScreen::myVarIn020_LW_ZL_TempLH_MouseUp()
{ }

void CHomeScreen::m_Tavrin_Abkuehlen_Vorwahl()
{
    using C = Config::Constants;
    using V = HMI::VWVariables;
    // Each press flips the cooling bit and keeps the others: a word without the bit gets it, and
    // the next press removes it. requestVorwahlVonVisu() cannot be used for this, because it can
    // only set a bit and works on the first command word.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    const quint32 bit = C::uiMask020_LW_ZeroLine_Abkuehlen_Vorwahl;
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(
        CL_Home::Util::CheckIfBitIsSet(word, bit) ? CL_Home::Util::ClearBit(word, bit)
                                                  : CL_Home::Util::SetBit(word, bit));
}

void CHomeScreen::tavrin_CartridgeDiagnostic_ActiveStateChange(bool active)
{
    // The end of the diagnosis needs no reaction here, so the message appears just when the state
    // becomes active.
    if (!active)
        return;
    // Setup is left before the message is shown. softKeySetupOnClick() toggles the mode, so the
    // call relies on the window flag and the PLC's setup flag agreeing. Without the test it would
    // switch setup on.
    if (m_setupWindowOpen) {
        m_window.showHomeScreen();
        softKeySetupOnClick();
    }
    strMessage = tr("Achtung") + QStringLiteral("!\n") + tr("CartridgeTest_IsActive");
    HMI::CMessageBoxDialog::Show(strMessage, tr("AboutDlgHeader"), HMI::Cancel, true);
    // The unique connection keeps the slot from being attached twice if the state becomes active
    // again before the dialog is closed. The slot removes the connection itself when it runs.
    connect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
            &CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic, Qt::UniqueConnection);
}

// ---- setup mode ----------------------------------------------------------------------

void CHomeScreen::setupClick(const QString &name)
{
    using Util = CL_Home::Util;
    using S = HMI::CSetupPopupScreen;
    // The counterpart of the guard in the key handlers: the same press switches a station in
    // normal operation and selects its setup in setup mode.
    if (!setupMode())
        return;
    const QQmlPropertyMap &map = m_controlPropertyMap;
    // The programme page is the fallback. An unknown name, or a station whose key is hidden or
    // disabled, ends up there.
    int station = S::Programm;
    bool flush = false;
    if (name == QLatin1String("m_pb040_FA")) {
        station = S::Fuegefraesen;
    } else if (name == QLatin1String("m_pb015_KZ_Kantenzufuhrung")) {
        station = S::Kantenzufuehrung;
    } else if (name == QLatin1String("m_pb022_AP_Anpress")) {
        station = S::Anpresseinheit;
    } else if (name == QLatin1String("m_pb031_KA_Kappen")) {
        station = S::Kappen;
    } else if (name == QLatin1String("m_pb050_RZ_RaZiehklinge")) {
        // A missing Enabled key counts as enabled, so the station is refused only after something
        // has explicitly disabled it.
        station =
            keyTrue(map, QStringLiteral("m_pb050_RZ_RaZiehklinge.Enabled"), true) ? S::Radienziehklinge : S::Programm;
    } else if (name == QLatin1String("m_pb044_ER_Eckenrunden")) {
        // The 2M unit is still reachable with the normal key disabled. On a 2M machine without the
        // corner rounding option, initHomeControlData() sets Enabled to false but leaves the 2M
        // key visible, so the result is Eckenrunden2M. With both withdrawn the programme page is
        // chosen.
        if (keyTrue(map, QStringLiteral("m_pb044_ER_Eckenrunden.Enabled"), true))
            station = (Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2()) ? S::Eckenrunden2M : S::Eckenrunden;
        else
            station = keyTrue(map, QStringLiteral("m_pb044_ER_Eckenrunden2M.Visible"), false) ? S::Eckenrunden2M
                                                                                              : S::Programm;
    } else if (name == QLatin1String("m_pb051_FZ_FlZiehklinge")) {
        // The key must be neither hidden nor disabled, and a missing entry counts in its favour
        // for both.
        station = keyTrue(map, QStringLiteral("m_pb051_FZ_FlZiehklinge.Visible"), true)
                && keyTrue(map, QStringLiteral("m_pb051_FZ_FlZiehklinge.Enabled"), true)
            ? S::Flaechenziehklinge
            : S::Programm;
    } else if (name == QLatin1String("m_pb020_LW_Heizung")) {
        station = S::Heizung;
    } else if (name == QLatin1String("m_pb_Programme")) {
        station = S::Programm;
    } else if (name == QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Oben")) {
        station = S::KombifraesenOben;
        // The flush setting is derived from the station's second state, separately for upper and
        // lower cutter. For all other stations it stays false.
        flush = Util::GetAggregatStatus(Util::Agg043_KF_Oben2);
    } else if (name == QStringLiteral("m_pb043_KF_KombiFr\u00e4s_Unten")) {
        station = S::KombifraesenUnten;
        flush = Util::GetAggregatStatus(Util::Agg043_KF_Unten2);
    } else if (name == QLatin1String("m_pb045_NU_Nuten_H")) {
        station = keyTrue(map, QStringLiteral("m_pb045_NU_Nuten_H.Visible"), true)
                && keyTrue(map, QStringLiteral("m_pb045_NU_Nuten_H.Enabled"), true)
            ? S::Nuten
            : S::Programm;
    } else if (name == QLatin1String("m_pb045_NU_Nuten_V")) {
        // Here a missing key counts as hidden, the reverse of the horizontal case. The initial
        // fill writes true for it just on machines with a grooving axis.
        station = keyTrue(map, QStringLiteral("m_pb045_NU_Nuten_V.Visible"), false) ? S::Nuten : S::Programm;
    } else if (name == QLatin1String("m_pb012_DB_Hohe")) {
        station = S::Kettenfoerderer;
    }

    // Passed on for every station, so a flush setting left from an earlier cutter selection is
    // reset to false. It is handed over before the station is selected.
    m_setup.setKombifraeserBuendig(flush);
    m_setup.setAggregat(S::SetupAggregat(station));
    m_setup.SetTimerStateAndStoreCurrentMousePos(true);
    // Cleared here so that the test at the end of the method responds to a change made after this
    // point and not to an old one.
    m_setup.setMachineSetupChanged(false);

    if (station == S::Programm) {
        const QVariant stored = m_data.value(QStringLiteral("currentProgramIndex"));
        // A missing index becomes -1 and fails the range test below. An index of 0 is the valid
        // first row, so 0 could not serve as the substitute.
        const int index = stored.isValid() ? stored.toInt() : -1;
        Program::Programm_kDrive *program = Util::m_progCurrent;
        // With five programmes in the list, indexes 0 to 4 are accepted. Without a current
        // programme nothing is written, even if the index is valid.
        if (index >= 0 && index < m_programList.size() && program) {
            HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_iProgNr(short(program->getNummer()));
            HMI::VWVariables::setProgramm_Edit_Bezeichnung1(program->getBezeichnung1());
            HMI::VWVariables::setProgramm_Edit_Bezeichnung2(program->getBezeichnung2());
            // Number and both names are handed to the variables before the programme is saved. The
            // list row takes its texts after that, so it shows what the programme holds once
            // saving is done.
            SaveProgramFromPLC(program);
            programAt(index)->setDescription(program->getBezeichnung1());
            programAt(index)->setDescription2(program->getBezeichnung2());
        }
    }
    if (m_setup.getMachineParameterChanged()) {
        // Saving comes before the request, the same order as in myVarIn020_LW_Temp_MouseUp().
        Parameters::ParameterAccess::Save(Config::Constants::Par01);
        requestVorwahlVonVisu(Config::Constants::uiMaskReInit_PLC_Vorwahl);
    }
    if (m_setup.getMachineSetupChanged()) {
        // The flag has to be set before the colour check that follows, so that the check can take
        // it into account.
        Util::m_bProgHasUnsavedSetupChanges = true;
        CheckColorSave();
    }
}

void CHomeScreen::shownumpadCalculation()
{
    // A key that was never written reads as false, so the first call shows the column and the next
    // one hides it.
    const bool visible = m_controlPropertyMap.value(QStringLiteral("numpadcolumn1.Visible")).toBool();
    m_controlPropertyMap.insert(QStringLiteral("numpadcolumn1.Visible"), !visible);
}

void CHomeScreen::onAccepted_Leimstreifenlaenge(int result)
{
    Q_UNUSED(result)
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_bLeimstreifenlaengeZuKurz(false);
    m_controlPropertyMap.insert(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"),
                                QStringLiteral("white"));
    // The mask is the second argument here. onCancelClicked_tavrin_CartridgeDiagnostic() passes
    // its mask as the first, so swapping the arguments would turn the effect around.
    changeStatusVonPLC(0, Config::Constants::uiMask_1_GlueBox_Leimstreifenlaenge_Status);
    // The message box is shared by several dialogs. A connection left in place would run this
    // handler when the next, unrelated message closes.
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CHomeScreen::onAccepted_Leimstreifenlaenge);
}

void CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic(int result)
{
    Q_UNUSED(result)
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
               &CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic);
    // Runs after the disconnect, so a dialog closed as a consequence of the status change does not
    // enter this handler again.
    changeStatusVonPLC(Config::Constants::uiMaskPopUp_Diagnose_TR_Canceled_Status, 0);
}

void CHomeScreen::onAccepted_tavrin_CartridgeDiagnostic(int result)
{
    Q_UNUSED(result)
    changeStatusVonPLC(0, Config::Constants::uiMaskPopUp_Diagnose_TR_Canceled_Status);
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
               &CHomeScreen::onAccepted_tavrin_CartridgeDiagnostic);
}

void CHomeScreen::onAccepted_aggregatWarmUpProcess(int result)
{
    using C = Config::Constants;
    using V = HMI::VWVariables;
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
               &CHomeScreen::onAccepted_aggregatWarmUpProcess);
    // AnswerOK starts the warm-up, and every other result, including a plain close, requests the
    // abort.
    const unsigned int bit =
        result == HMI::AnswerOK ? C::uiMaskAufwaermzykeln_Starten_Vorwahl : C::uiMaskAufwaermzyklen_Abbrechen_Vorwahl;
    // The word is read and extended, so requests already present stay set. The opposite bit of the
    // pair is not cleared here.
    const unsigned int word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(CL_Home::Util::SetBit(word, bit));
}

void CHomeScreen::softKeySetupOnClick()
{
    // Inverts the PLC's setup flag, so two calls restore the first state. A caller that wants a
    // particular mode has to check the current one beforehand.
    const bool setup = !HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup();
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(setup);
    // Window state, option display and hot-air controls are updated after the flag is written, so
    // code that reads the flag during these calls looks at the new mode.
    setSetupWindowOpen(setup);
    setOptionenProgrammVisible();
    enableTavrin();
}
