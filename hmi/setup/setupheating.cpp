// The heating station: the glue-pot tab's page, and its keys "Activate" and
// "Delete" of the glue program list.
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"
#include "hmi/setup/setuppopupscreen.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

namespace HMI {

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;
using V = HMI::VWVariables;
using P = Parameters::ParameterAccess;

// The PLC path under which the page's glue-station variables are named. It must stay defined
// before kAirFlowTarget, because objects at namespace scope in one source file are initialised in
// the order they are written.
const QString kLW = HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_Maschine_Ag020_LW));
const QString kVorwahlLeimTemp = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp);
const QString kAirFlowTarget = kLW + QStringLiteral("wLufterhitzerDurchflussSoll");

// The colour bit of the pre-melter's express mode in dwFarbeStatusBalken.
constexpr int uiMask_VorschmelzerExpress_gruen = 27;
// Machine parameter modules and positions of the heating page.
constexpr quint8 Par35 = 35;
// The digits after "byPLC" name the module that goes with the position in P::Get: byPLC1 is read
// with C::Par01, byPLC35 with Par35, byPLC36 with C::Par36 and byPLC0 with C::Par00. A position
// paired with another module would read a different parameter without any error.
constexpr quint8 byPLC1_020_LW_ZLSOMIN = 74;
constexpr quint8 byPLC1_020_LW_ZLSTMIN = 76;
constexpr quint8 byPLC1_020_LW_ZLSTMAX = 77;
constexpr quint8 byPLC1_EnergyControl = 88;
constexpr quint8 byPLC36_000_LW_TEMP_DEFAULT_HEIZLUEFTER = 13;
constexpr quint8 byPLC35_020_LW_LUFT_EINGABE_MIN = 7;
constexpr quint8 byPLC35_020_LW_LUFT_EINGABE_MAX = 8;
constexpr quint8 byPLC0_015_KZ_KT2MAX = 15;

// Keeps the names in the order given. m_pb13 passes two names, the other buttons of this page one.
QStringList images(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list << QString::fromLatin1(name);
    return list;
}

} // namespace

// Builds the page by writing "element.property" entries into the shared map; an entry that a run
// does not write keeps its earlier value. It is not a pure display step: with the hot-air option
// it also writes start values for nozzle, heater and air flow. It runs again at the end of
// iconButton2_Click, so each step must stand being repeated on a page already shown.
void CSetupPopupScreen::InitHeizung()
{
    SetupControlMap &m = m_controlPropertyMap;
    // 1
    m.insert(QStringLiteral("lbStatus5.Visible"), false);
    m.insert(QStringLiteral("m_ibHelp.Visible"), true);

    // 2: the pre-melter
    if (Util::LB_IstTypVorschmelzer()) {
        m.insert(QStringLiteral("m_pb10.Visible"), true);
        m.insert(QStringLiteral("m_sh10.Visible"), true);
        m.insert(QStringLiteral("m_pb10.imageList"), images({"Image_020_LW_VorschmelzerGross_0"}));
        // m_pb10, m_pb11 and m_pb15 all get this same item name. The station variable goes to the
        // m_sh element of the same number instead, here byStateVS on m_sh10.
        m.insert(QStringLiteral("m_pb10.VWItem.Name"), QStringLiteral("__UNLINKED_I4"));
        m.insert(QStringLiteral("m_sh10.VWItem.Name"), kLW + QStringLiteral("byStateVS"));
        m.insert(QStringLiteral("m_pb12.Visible"), true);
        m.insert(QStringLiteral("m_sh12.Visible"), true);
        m.insert(QStringLiteral("m_pb12.imageList"), images({"Image_020_LW_VorschmelzerExpress_0"}));
        m.insert(QStringLiteral("m_pb12.VWItem.Name"), QStringLiteral("Programm.Aggregate.020_LW_VS_EXPR"));
        m.insert(QStringLiteral("m_sh12.VWItem.Name"),
                 QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Status_dwFarbeStatusBalken));
        // A bit position, not a mask, in spite of the constant's prefix: 27 means the bit with the
        // value 1 << 27. Taken as a mask, 27 would pick the bits 0, 1, 3 and 4.
        m.insert(QStringLiteral("m_sh12.VWItem.BitNumber"), uiMask_VorschmelzerExpress_gruen);
        m.insert(QStringLiteral("m_pb12.usedByCornerRounding"), false);
        m.insert(QStringLiteral("m_pb11.Visible"), true);
        m.insert(QStringLiteral("m_sh11.Visible"), true);
        m.insert(QStringLiteral("m_pb11.imageList"), images({"Image_020_LW_VorschmelzerSpuelen_0"}));
        m.insert(QStringLiteral("m_pb11.VWItem.Name"), QStringLiteral("__UNLINKED_I4"));
        m.insert(QStringLiteral("m_sh11.VWItem.Name"), kLW + QStringLiteral("byStateVS_Spuelen"));
        m.insert(QStringLiteral("m_pb13.Visible"), true);
        m.insert(QStringLiteral("m_pb13.imageList"),
                 images({"Image_020_LW_VorschmelzerUserOK_0", "Image_020_LW_VorschmelzerUserOK_1"}));
        m.insert(QStringLiteral("m_pb13.VWItem.Name"), QStringLiteral("Vorschmelzer.Benutzer"));
        // Goes back to 0 on each run with a pre-melter, so activating a glue program resets it
        // too.
        m.insert(QStringLiteral("m_pb13.VWItem.Value"), 0);
        m.insert(QStringLiteral("m_varOut21.Visible"), true);
        // Without the glue-program definitions the limits of the previous page stay.
        if (const Program::KleberlisteDEF *definition = Util::proglinedataDEF_SOLLTEVS) {
            m.insert(QStringLiteral("m_myvarin21.LimitMin.Value"), definition->getValueMIN());
            m.insert(QStringLiteral("m_myvarin21.LimitMax.Value"), definition->getValueMAX());
        }
        m.insert(QStringLiteral("m_myvarin21.VWItem.DecPoint"), 1);
        m.insert(QStringLiteral("m_myvarin21.VWItem.Name"), kLW + QStringLiteral("diTempVSLeimAnzeige"));
        m.insert(QStringLiteral("m_myvarin21.VWItem.UnitConversion"), true);
        m.insert(QStringLiteral("m_myvarin21.VWItemStateName"), kLW + QStringLiteral("wTempVSLeimStatus"));
        // The field has three variables: the displayed temperature, its state and this target.
        // m_varOut21 is bound to the same target variable, so the two names must change together.
        m.insert(QStringLiteral("m_myvarin21.VWItemTargetName"), kLW + QStringLiteral("diTempVSLeimSoll"));
        m.insert(QStringLiteral("m_myvarin21.Visible"), true);
        m.insert(QStringLiteral("m_varOut21.VWItem.Name"), kLW + QStringLiteral("diTempVSLeimSoll"));
        m.insert(QStringLiteral("m_lbVar21Unit.Visible"), true);
        m.insert(QStringLiteral("lbStatus.Visible"), true);
        m.insert(QStringLiteral("lbStatus2.Visible"), true);
    } else {
        // Hidden explicitly, since the map may still hold a true from an earlier run.
        m.insert(QStringLiteral("m_myvarin21.Visible"), false);
        m.insert(QStringLiteral("m_pb21.Visible"), false);
    }

    // 3: rinsing of the glue pot
    m.insert(QStringLiteral("m_pb15.Visible"), true);
    m.insert(QStringLiteral("m_sh15.Visible"), true);
    m.insert(QStringLiteral("m_pb15.imageList"), images({"Image_020_LW_Spuelen_0"}));
    m.insert(QStringLiteral("m_pb15.VWItem.Name"), QStringLiteral("__UNLINKED_I4"));
    m.insert(QStringLiteral("m_sh15.VWItem.Name"), kLW + QStringLiteral("byStateLW_Spuelen"));

    // 4: counter-rotation of the glue roller
    if (Util::CheckAggregatOption(C::uiMask020_LW_GL_Option)) {
        m.insert(QStringLiteral("m_pb14.Visible"), true);
        m.insert(QStringLiteral("m_sh14.Visible"), true);
        m.insert(QStringLiteral("m_pb14.imageList"), images({"Image_020_LW_LeimwalzeGegenlauf_0"}));
        m.insert(QStringLiteral("m_pb14.VWItem.Name"), QStringLiteral("Programm.Aggregate.020_LW_GL"));
        m.insert(QStringLiteral("m_sh14.VWItem.Name"), kLW + QStringLiteral("byStateLWGL"));
    }

    // 5: the hot-air unit
    if (Util::CheckAggregatOption98(C::uiMask020_LW_Tavrin_Option)) {
        // The hot-air and glue-box options are tested with CheckAggregatOption98, the
        // counter-rotation with CheckAggregatOption. A mask has to stay with its own function.
        m.insert(QStringLiteral("tavrinAggregatScreen.Visible"), true);
        m.insert(QStringLiteral("Temp_m_varin16.VWItem.Name"), kLW + QStringLiteral("diTavrinTempLufterhitzer"));
        // The air heater may not be set below the nozzle.
        const int nozzle = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese();
        // Zero or less counts as not set. The nozzle then gets the parameter ZLSOMIN, while the
        // heater's lower limit for this run is ZLSTMIN; the local copy is not read again. A later
        // run that finds a positive nozzle value uses that value as the limit instead.
        if (nozzle <= 0) {
            setTavrinLufterhitzerMinTemp(quint16(P::Get(C::Par01, byPLC1_020_LW_ZLSTMIN)));
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese(
                P::Get(C::Par01, byPLC1_020_LW_ZLSOMIN));
        } else {
            // The nozzle value is above 0 here, so the cast cannot turn a negative number into a
            // large limit.
            setTavrinLufterhitzerMinTemp(quint16(nozzle));
        }
        // Only the upper limit travels through the map; the lower one was handed to
        // setTavrinLufterhitzerMinTemp above.
        m.insert(QStringLiteral("Temp_m_varin16.LimitMax.Value"), P::Get(C::Par01, byPLC1_020_LW_ZLSTMAX));
        m.insert(QStringLiteral("Temp_m_varin16.VWItem.DecPoint"), 1);
        m.insert(QStringLiteral("m_pb16.Visible"), true);
        m.insert(QStringLiteral("Temp_m_varin16.Visible"), true);
        m.insert(QStringLiteral("m_pb16.imageList"), images({"Image_020_LW_TavrinTemp_0"}));
        // A heater target below the parameter minimum is replaced by the default from module 36,
        // not raised to the minimum. With a minimum of 100, a stored 0 is replaced and a stored
        // 100 stays. The comparison uses the parameter, not the nozzle temperature.
        if (V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer()
            < P::Get(C::Par01, byPLC1_020_LW_ZLSTMIN))
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer(
                P::Get(C::Par36, byPLC36_000_LW_TEMP_DEFAULT_HEIZLUEFTER));

        if (Util::CheckAggregatOption98(C::uiMask020_LW_Tavrin_Prof_Option)) {
            // Used twice: as the lower limit of the input field and as the floor for the stored
            // target at the end of this branch. toInt() yields 0 for a value that does not
            // convert, so such a target is also raised when the minimum is above 0.
            const qint32 airFlowMin = P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MIN);
            m.insert(QStringLiteral("Temp_m_varin18.VWItem.Name"), kAirFlowTarget);
            m.insert(QStringLiteral("Temp_m_varin18.LimitMin.Value"), airFlowMin);
            m.insert(QStringLiteral("Temp_m_varin18.LimitMax.Value"), P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MAX));
            m.insert(QStringLiteral("Temp_m_varin18.VWItem.DecPoint"), 1);
            m.insert(QStringLiteral("m_pb18.Visible"), true);
            m.insert(QStringLiteral("Temp_m_varin18.Visible"), true);
            m.insert(QStringLiteral("m_pb18.imageList"), images({"Image_020_LW_TavrinWorkSet_0"}));
            m.insert(QStringLiteral("m_MyVarIn_CurrentAirflow.VWItem.Name"),
                     kLW + QStringLiteral("diIstWertDurchflussAnzeige"));
            m.insert(QStringLiteral("m_MyVarIn_CurrentAirflow.VWItem.DecPoint"), 1);
            m.insert(QStringLiteral("m_MyVarIn_CurrentAirflow.Visible"), true);
            if (P::Get(C::Par01, byPLC1_EnergyControl) != 0)
                m.insert(QStringLiteral("tavrinEnergyControlRect.Visible"), true);
            // The target is a WORD of the PLC.
            if (AppService::getValue(kAirFlowTarget).toInt() < airFlowMin)
                AppService::setValue(kAirFlowTarget, QVariant::fromValue(quint16(airFlowMin)));
        } else {
            // Hot air without the second option: the air-flow elements are switched off one by
            // one, because the surrounding screen stays visible.
            m.insert(QStringLiteral("m_pb18.Visible"), false);
            m.insert(QStringLiteral("Temp_m_varin18.Visible"), false);
            m.insert(QStringLiteral("m_MyVarIn_CurrentAirflow.Visible"), false);
        }
    } else {
        m.insert(QStringLiteral("tavrinAggregatScreen.Visible"), false);
    }

    // 6
    m.insert(QStringLiteral("glueBoxAggregatScreen.Visible"), Util::CheckAggregatOption98(C::uiMask021_GB_Option));

    // 7: the glue program in force; a cleaning program is always row 3.
    Util::m_iKleberlisteIndexAktuell =
        Util::GetCmdVorwahlLeimTemp(Util::VorwahlLeimTemp(5)) ? 3 : Util::GetLastUsedKleberlisteNr();

    // 8, 9
    m.insert(QStringLiteral("m_varinBezeichnung1.VWItem.Name"), QStringLiteral("Setup.Bezeichnung1"));
    m.insert(QStringLiteral("m_varinBezeichnung2.VWItem.Name"), QStringLiteral("Setup.Bezeichnung2"));
    const int row = Util::m_iKleberlisteIndexAktuell;
    // The row comes from a stored program number or the fixed 3, so neither its range nor a filled
    // entry is certain. If the check fails, the text already in the map stays.
    if (row >= 0 && row < Util::m_kleberliste.size() && Util::m_kleberliste.at(row)) {
        const Program::Kleberliste *program = Util::m_kleberliste.at(row);
        // Chained arg() calls fill the lowest marker left, so the number goes in first and a "%1"
        // inside the description is not replaced. Number 4 with the description "ABC" gives "Nr.:
        // 4 | ABC".
        m.insert(QStringLiteral("m_varinBezeichnung1.VWItem.Value"),
                 QStringLiteral("Nr.: %1 | %2").arg(program->getNummer()).arg(program->getBezeichnung1()));
    }
}

// Puts the selected glue program into force. The refusals come first, so a refused program leaves
// this method before it saves the list, loads the program or changes the command word. Then the
// order is save, load, set the commands, refresh the page.
void CSetupPopupScreen::iconButton2_Click()
{
    if (m_SetupAggregat != Heizung)
        return;
    // The flag separates a missing selection from row 0: toInt() returns 0 in both cases, and
    // without the flag a missing entry would activate the first program.
    bool ok = false;
    const int index = m_controlPropertyMap.value(QStringLiteral("m_listStatus.currentIndex")).toInt(&ok);
    if (!ok || index < 0 || index >= Util::m_kleberliste.size() || !Util::m_kleberliste.at(index))
        return;
    // Copied now, because the load below may read the list back and the row must not be relied on
    // after that.
    const quint32 type = Util::m_kleberliste.at(index)->getTyp();

    // Type 1 needs the pre-melter option and is refused without it.
    if (type == 1 && !Util::CheckAggregatOption(C::uiMask020_LW_VS_Option)) {
        m_window.showErrorMessage(tr("BefehlNichtErlaubt") + QStringLiteral(": ") + tr("Vorschmelzer")
                                  + QStringLiteral(" => ") + tr("Deactivated"));
        return;
    }
    // Type 3 goes on only while the sensor-error input reads true, so here the error is the wanted
    // state. Otherwise the message points to the glue pot (Leimbecken) and its removal.
    if (type == 3 && !Util::getI_1_LB_PT100_SensorError()) {
        m_window.showErrorMessage(tr("BefehlNichtErlaubt") + QStringLiteral(": ") + QStringLiteral("s-drive")
                                  + QStringLiteral(" => ") + tr("Leimbecken") + QStringLiteral(" => ")
                                  + tr("cmdRemove"));
        return;
    }
    // The check reports a mismatch itself.
    if (!Util::CheckKleberprogKompMitBecken(index))
        return;

    SetTimerStateAndStoreCurrentMousePos(true);
    // Must come before the load: the load may read the list back, and changes held only in memory
    // could be lost.
    Util::SaveKleberliste();
    Util::m_bFlagKleberprogrammNeu = true;

    if (type == 2) {
        // A cleaning program: the units go off and the edge feed opens to the
        // largest edge thickness.
        LoadKleberlisteToPLC(index, 1);
        Util::SetAggregateOff(0);
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll(
            P::Get(C::Par00, byPLC0_015_KZ_KT2MAX));
        // InitHeizung queries this same command at the end of the click and, while it is set,
        // takes row 3 as the program in force, whichever row was selected.
        Util::SetCmdVorwahlLeimTemp(Util::VorwahlLeimTemp(5), true);
    } else {
        LoadKleberlisteToPLC(index, 0);
        // Cleared before the word is read, so that any change this call makes to the word is
        // contained in the value written back.
        Util::SetCmdVorwahlLeimTemp(Util::VorwahlLeimTemp(5), false);
        const quint32 word = AppService::getValue(kVorwahlLeimTemp).toUInt();
        // Clears two bits and leaves the others as read. The hot-air bit is then decided anew each
        // time: set for type 3 with the H_AIR option, cleared for type 1 or when the option is
        // missing.
        quint32 next = word & ~quint32(C::byMask020_LW_BA_Aktiv | C::byMask020_LW_Aktiv);
        if (type == 3 && Util::CheckAggregatOption(C::uiMask020_LW_H_AIR_Option))
            next |= C::byMask020_LW_H_AIR_Aktiv;
        else
            next &= ~C::byMask020_LW_H_AIR_Aktiv;
        // One write carries all the bit changes, so no half-changed word is sent in between.
        AppService::setValue(kVorwahlLeimTemp, QVariant(next));
    }

    // The program may have changed with the list read back by the load.
    if (index < Util::m_kleberliste.size() && Util::m_kleberliste.at(index))
        V::setSetup_Bezeichnung1(Util::m_kleberliste.at(index)->getBezeichnung1());
    m_controlPropertyMap.insert(QStringLiteral("m_listStatus.currentIndexOLD"), index);
    // Comes last because it reads the preselection and the program in force, which the steps above
    // have just changed.
    InitHeizung();
}

// Only decides whether deletion may be offered; the dialog takes over from there. Unlike
// "Activate", a missing selection is not ignored: it becomes -1 and ends in the error message.
void CSetupPopupScreen::iconButton3_Click()
{
    if (m_SetupAggregat != Heizung)
        return;
    bool ok = false;
    int index = m_controlPropertyMap.value(QStringLiteral("m_listStatus.currentIndex")).toInt(&ok);
    if (!ok)
        index = -1;
    // An index past the end returns silently, before the test for protected rows. In a list of 7
    // rows only the indexes 5 and 6 get beyond both tests.
    if (index >= Util::m_kleberliste.size())
        return;
    // The first five glue programs cannot be deleted.
    if (index <= 4) {
        m_window.showErrorMessage(tr("BefehlNichtErlaubt"));
        return;
    }
    // Access is asked for last, so a row that cannot be deleted anyway does not trigger the
    // question.
    if (!glueProgramAccessAllowed())
        return;
    // The index is not passed on; it served only for the checks above.
    ShowKleberlisteDeleteDialog();
}

} // namespace HMI
