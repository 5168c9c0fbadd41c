// The parts of the home page's machine panel that the home screen's construction and
// the status word reactions use: the initial control state, the glue pot and
// premelter elements, and the answers of the status word messages.

#include "homescreen.h"

#include "constants.h"
#include "parameteraccess.h"
#include "vwvariables.h"

void CHomeScreen::initHomeControlData()
{
    using Util = CL_Home::Util;
    QQmlPropertyMap &map = m_controlPropertyMap;
    map.insert(QStringLiteral("lastVisibleScreen"), QStringLiteral("Home"));
    map.insert(QStringLiteral("lastAlarm.text"), QString());
    map.insert(QStringLiteral("m_pb020_LW_Heizung.open"), false);
    map.insert(QStringLiteral("strUserData"), QString());
    map.insert(QStringLiteral("IgnoreModelIndexChange"), false);
    map.insert(QStringLiteral("qtChartAvailable"), true);
    map.insert(QStringLiteral("ER_Typ_2M"), Util::ER_Typ_2M());
    map.insert(QStringLiteral("ER_Typ_2M_HWV2"), Util::ER_Typ_2M_HWV2());
    map.insert(QStringLiteral("optionenProgramm.Visible"), false);
    map.insert(QStringLiteral("disableDisplay.visible"), false);
    map.insert(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"), QStringLiteral("white"));
    map.insert(QStringLiteral("workPiece_GlueBoxElement.Visible"), false);
}

void CHomeScreen::initSimulationKeys()
{
    // Mask 2 of module 0, position 97: the simulation mode and its test button.
    const quint32 word = quint32(Parameters::ParameterAccess::Get(Config::Constants::Par00, 97));
    m_controlPropertyMap.insert(QStringLiteral("simulationActive"), CL_Home::Util::CheckIfBitIsSet(word, 2));
    m_controlPropertyMap.insert(QStringLiteral("m_bTestButton.Visible"), CL_Home::Util::CheckIfBitIsSet(word, 2));
}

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
        if (Util::CheckAggregatOption(C::uiMask000_MA_AUTO_Option) && !Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option)) {
            set("bar_LeimbeckenFuellstand.Visible", true);
            set("varOut020_LW_Reichweite.Visible", true);
        }
    } else {
        set("myVarIn020_LW_Temp.Visible", true);
        set("varOut020_LW_Temp_Soll.Visible", true);
        Util::setLB_IstTypVorschmelzer(false);
        hidePremelter();
    }
    if (map.value(QStringLiteral("workPiece_GlueBoxElement.Visible")).toBool()) {
        set("myVarIn020_LW_Temp.Visible", false);
        set("varOut020_LW_Temp_Soll.Visible", false);
        set("myVarIn020_LW_ZL_TempD.Visible", false);
    }
}

void CHomeScreen::m_sisEingabeSperren_Change(bool lock)
{
    // The input lock of the machine panel's keys and fields comes with the panel.
    Q_UNUSED(lock)
}

void CHomeScreen::Visu_UpdateControls()
{
    // The result marks of the machine panel come with the panel.
}

void CHomeScreen::onAccepted_Leimstreifenlaenge(int result)
{
    Q_UNUSED(result)
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_bLeimstreifenlaengeZuKurz(false);
    m_controlPropertyMap.insert(QStringLiteral("myVarIn021_GlueBox_GlueStrip_Length.Text.Color"), QStringLiteral("white"));
    changeStatusVonPLC(0, Config::Constants::uiMask_1_GlueBox_Leimstreifenlaenge_Status);
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this, &CHomeScreen::onAccepted_Leimstreifenlaenge);
}

void CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic(int result)
{
    Q_UNUSED(result)
    disconnect(&m_messageBox, &HMI::CMessageBoxDialog::dialogClosed, this,
               &CHomeScreen::onCancelClicked_tavrin_CartridgeDiagnostic);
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
    const unsigned int bit = result == HMI::AnswerOK ? C::uiMaskAufwaermzykeln_Starten_Vorwahl
                                                     : C::uiMaskAufwaermzyklen_Abbrechen_Vorwahl;
    const unsigned int word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(CL_Home::Util::SetBit(word, bit));
}

void CHomeScreen::softKeySetupOnClick()
{
    const bool setup = !HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup();
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bSetup(setup);
    setSetupWindowOpen(setup);
    setOptionenProgrammVisible();
}
