/*
 * Drives the setup page of a machine HMI. For the chosen station it fills a property map and row
 * lists for the view, then turns button presses and field edits into PLC command bits, aggregate
 * status bits and machine parameters. setAggregat stores the station, resets the map and runs that
 * station's initialiser; the click and edit handlers later switch on the stored station. The
 * heating page also loads glue programs into the PLC and, on closing, compares the chosen program
 * with the values in force. The active glue aggregate is static state kept in step with the PLC
 * word and the configuration; initialize restores it after construction.
 */
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/MData/multidata.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QtQml>

#include <exception>

namespace HMI {

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;
using V = HMI::VWVariables;

// The tags are turned into QString once here because the command word helpers and AppService take
// them in that form on each press.
const QString kVorwahlVonVisu = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);
const QString kVorwahlVonVisu2 = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2);
const QString kVorwahlLeimTemp = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp);
const QString kLastSelectedGlueAggregat = QStringLiteral("LastSelectedGlueAggregat");

// The PLC status bit: the PLC has initialised its CAN bus.
constexpr quint32 uiMaskInitCAN_OK_Status = 1;
// The glue heating bits of dwVorwahlLeimTemp: glue pot, operating mode, hot air,
// hot-air unit and glue box.
constexpr quint32 kGlueHeatingMask = C::byMask020_LW_BA_Aktiv | C::byMask020_LW_Aktiv | C::byMask020_LW_H_AIR_Aktiv
    | C::byMask020_LW_Tavrin_Aktiv | C::byMask021_LW_GlueBox_Aktiv;
// The three glue aggregate bits of dwVorwahlLeimTemp.
constexpr quint32 kGlueAggregatMask = 0x1C00;
// dwVorwahlVonVisu2.
constexpr quint32 uiMaskAnpress_Druck_EIN_Vorwahl = 256;
// Both masks are single bits of the same word, 2048 being bit 11 and 524288 bit 19, so toggling or
// clearing one leaves the other as it was.
constexpr quint32 uiMaskKantenzufuhr_Druck_EIN_Vorwahl = 2048;
constexpr quint32 uiMaskSchiefesWerkstueck_Vorwahl = 524288;
// The colour mask of the antistatic unit's green state.
constexpr int uiMask053_PO_Antistatik_gruen = 26;
// Machine parameter positions of module 1 and 2.
constexpr quint8 byPLC1_020_LW_LESO = 1;
// These numbers are positions, passed to ParameterAccess together with the module constant. A
// changed number would read or overwrite a different parameter without any compile error.
constexpr quint8 byPLC1_020_LW_OSBY = 2;
constexpr quint8 byPLC1_020_LW_TSBY = 3;
constexpr quint8 byPLC1_020_LW_TOUT = 4;
constexpr quint8 byPLC1_020_LW_TAUSGL = 5;
constexpr quint8 byPLC1_045_NU_WZ_D = 46;
constexpr quint8 byPLC1_045_NU_WZ_ZB = 47;
constexpr quint8 byPLC1_045_NU_WZ_SK = 48;
constexpr quint8 byPLC1_020_LW_VS_LESO = 53;
constexpr quint8 byPLC1_020_LW_VS_TAUSGL = 54;
constexpr quint8 byPLC1_020_LW_VS_TAUSGL_VOLL = 55;
constexpr quint8 byPLC1_045_NU_WZ_OFF_SR = 57;
// This position belongs to module 2 and must be read with C::Par02, unlike the 045 positions
// above, which go with C::Par01.
constexpr quint8 byPLC2_045_NU_WZ_DIFF_ZB_SK_MAX = 45;

// The station left before the first setAggregat: no station row has it.
constexpr auto kNoStation = CSetupPopupScreen::SetupAggregat(-1);

void insertKey(HMI::SetupControlMap &map, const QString &key, const QVariant &value)
{
    map.insert(key, value);
}

// This helper and the two status casts below let the handlers pass plain numbers where Util
// expects its enum types. The cast accepts whatever it is given, so a wrong number is not caught
// by the compiler.
Util::VorwahlLeimTemp leimTempBit(int bit)
{
    return Util::VorwahlLeimTemp(bit);
}

Util::AggregatBit status1(quint32 mask)
{
    return Util::AggregatBit(mask);
}

Util::Aggregat2Bit status2(quint32 mask)
{
    return Util::Aggregat2Bit(mask);
}

void toggleStatus2(quint32 mask)
{
    Util::ToggleAggregat2Status(status2(mask));
}

bool hasStatus2(quint32 mask)
{
    return Util::GetAggregat2Status(status2(mask));
}

// The third of a button in which the press lies: -1 left, 0 middle (with the
// borders), 1 right.
int pressedThird(int mouseX, int controlWidth)
{
    // Integer division gives the middle the remainder. With a width of 100 the third is 33: x from
    // 0 to 32 is left, 33 to 67 is middle, and 68 upwards is right.
    const int third = controlWidth / 3;
    if (mouseX < third)
        return -1;
    if (mouseX > controlWidth - third)
        return 1;
    return 0;
}

} // namespace

// The list is static and so shared by the instances of this class, yet the destructor deletes its
// entries. It is cleared right after that, so no dangling pointers stay behind for a later
// instance.
QList<Program::ER2M_Help *> CSetupPopupScreen::m_listER2M_Help;
// Static as well, so getActiveGlueAggregat answers for the whole program. The glue pot is the
// value until selectedGlueAggregatChanged has run once.
CSetupPopupScreen::SelectedGlueAggregat CSetupPopupScreen::m_SelectedGlueAggregat =
    CSetupPopupScreen::GluePotIsActiveGlueAggregat;
int CSetupPopupScreen::m_listStatus_LastIndex = -1;
bool CSetupPopupScreen::m_bGlueDeleteRequested = false;

// ---- lifecycle -----------------------------------------------------------------------

CSetupPopupScreen::CSetupPopupScreen(HMI::IMainWindow &window, HMI::IHomeServices &home, HMI::ISession &session,
                                     QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
    , m_SetupAggregat(kNoStation)
    , m_askSaveProgramScreen(window, home, session)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of SetupPopupScreen constructor"));
    InitValues();

    // The list has to be read before the last used index is looked up, because the compatibility
    // check and the load into the PLC below both work on that index.
    Util::ReadKleberliste();
    Util::m_iKleberlisteIndexAktuell = Util::GetLastUsedKleberlisteNr();

    // A glue program that does not fit the mounted glue pot switches the glue
    // heating off, once the PLC has its CAN bus running.
    if ((V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Status_dwStatusVonPLC() & uiMaskInitCAN_OK_Status)
            != 0
        && !Util::CheckKleberprogKompMitBecken(Util::m_iKleberlisteIndexAktuell))
        changeCommandWord(kVorwahlLeimTemp, 0, kGlueHeatingMask);

    // Puts the last used program in force again at start, so parameters, PLC targets and list
    // agree. An index of -1 loads no program and only requests the PLC's re-initialisation.
    LoadKleberlisteToPLC(Util::m_iKleberlisteIndexAktuell, 1);

    connect(&m_askSaveProgramScreen, &CAskSaveProgramScreen::dialogAccepted, this,
            &CSetupPopupScreen::onSaveScreenDialogResultOk);
    connect(&m_askSaveProgramScreen, &CAskSaveProgramScreen::dialogRejected, this,
            &CSetupPopupScreen::onSaveScreenDialogResultCancel);

    // The chosen and the current row both start at -1, meaning no row. As long as they are equal,
    // onClosing sees no pending change of program.
    insertKey(m_controlPropertyMap, QStringLiteral("m_listStatus.SelectedIndex"), -1);
    insertKey(m_controlPropertyMap, QStringLiteral("m_listStatusER2M.SelectedIndex"), -1);
    insertKey(m_controlPropertyMap, QStringLiteral("m_listStatus.currentIndex"), -1);

    // The energy table is made when its page is shown (reloadLimitsOfEnergyControlTable).
    initializeTavrinDailyCartridge();

    // A named variable is needed because initFrontendOfSoftkeyButtons takes a non-const reference.
    // The glue pot's keys are only the starting state; initialize replaces them with those of the
    // stored aggregate.
    SelectedGlueAggregat gluePot = GluePotIsActiveGlueAggregat;
    initFrontendOfSoftkeyButtons(gluePot);

    const bool glueBoxOption = Util::CheckAggregatOption98(C::uiMask021_GB_Option);
    insertKey(m_controlPropertyMap, QStringLiteral("tavrinAggregatScreen.Visible"),
              Util::CheckAggregatOption98(C::uiMask020_LW_Tavrin_Option));
    insertKey(m_controlPropertyMap, QStringLiteral("glueBoxAggregatScreen.Visible"), glueBoxOption);

    HMI::CExceptionLog::writeMemory(QStringLiteral("End of SetupPopupScreen constructor"));

    // The glue box screen is made only for machines with the option, and this object becomes its
    // parent. Code that uses the pointer therefore tests it first.
    if (glueBoxOption && !m_setupGlueBoxScreen)
        m_setupGlueBoxScreen = new setup::setupGlueBoxScreen(m_home, m_session, this);

    insertKey(m_controlPropertyMap, QStringLiteral("glueListcalledByRowChange"), false);
    insertKey(m_controlPropertyMap, QStringLiteral("glueListsetRowTo"), -1);
    insertKey(m_controlPropertyMap, QStringLiteral("m_listStatus.ignoreSavePopup"), true);
    // The constant is a bit number, while this key holds the finished mask: 1 << 26 is 67108864.
    insertKey(m_controlPropertyMap, QStringLiteral("anitStaticStateColorMask"), 1 << uiMask053_PO_Antistatik_gruen);
}

CSetupPopupScreen::~CSetupPopupScreen()
{
    // The help entries are owned through plain pointers, so clearing the list alone would leak
    // them.
    qDeleteAll(m_listER2M_Help);
    m_listER2M_Help.clear();
    m_listStatusData.releaseAll();
    m_listViewDetailData.releaseAll();
    m_listEnergyControlData.releaseAll();
    m_listAdjustedPathMeasurementData.releaseAll();
    // The dialog belongs to someone else, so only the connection is dropped here and the dialog
    // itself is left alone.
    if (m_messageBoxDialog)
        disconnect(m_messageBoxDialog, &CMessageBoxDialog::dialogClosed, this, &CSetupPopupScreen::onMessageBoxClosed);
}

int CSetupPopupScreen::declareQML()
{
    // Makes the enumeration usable in QML under version 4.0 while refusing to create the class
    // there, since its constructor needs the window, home and session references. The return value
    // is the type id from Qt.
    return qmlRegisterUncreatableType<CSetupPopupScreen>("GlueAggregatEnums", 4, 0, "SelectedGlueAggregat",
                                                         QStringLiteral("only the glue aggregate enumeration"));
}

void CSetupPopupScreen::initialize()
{
    // Qt::UniqueConnection lets initialize run more than once without the slot being called
    // several times for one event.
    connect(&m_home.multiDataBackend(), &MData::MultiData::EventNewData, this,
            &CSetupPopupScreen::MultiData_EventNewData, Qt::UniqueConnection);
    restoreGlueAggregatFromConfiguration();
}

void CSetupPopupScreen::restoreGlueAggregatFromConfiguration()
{
    // A missing or non-numeric entry becomes 0, which is no aggregate bit, so
    // glueAggregatConstraints turns it into the glue pot. The result goes through the same path as
    // a choice by the operator, including the write to the PLC.
    bool ok = false;
    int value = Config::Configuration::getValues().value(kLastSelectedGlueAggregat).toInt(&ok, 10);
    if (!ok)
        value = 0;
    selectedGlueAggregatChanged(SelectedGlueAggregat(value));
}

void CSetupPopupScreen::getMessageBoxBackend(HMI::CMessageBoxDialog *messageBox)
{
    // The old dialog is disconnected before the pointer is replaced; otherwise its answers would
    // still arrive here. Passing null simply detaches the page.
    if (m_messageBoxDialog)
        disconnect(m_messageBoxDialog, &CMessageBoxDialog::dialogClosed, this, &CSetupPopupScreen::onMessageBoxClosed);
    m_messageBoxDialog = messageBox;
    if (m_messageBoxDialog)
        connect(m_messageBoxDialog, &CMessageBoxDialog::dialogClosed, this, &CSetupPopupScreen::onMessageBoxClosed);
}

void CSetupPopupScreen::setAggregat(SetupAggregat aggregat)
{
    // The station is stored before the page is built, so code that runs during the initialisation
    // already sees the new one.
    m_SetupAggregat = aggregat;
    InitFromAggregat(aggregat);
}

void CSetupPopupScreen::InitFromAggregat(SetupAggregat aggregat)
{
    // The reset must come first, because it hides and unbinds the controls that the station's
    // initialiser then shows and binds. A value without a case leaves the page in its reset state.
    InitReset();
    switch (aggregat) {
    case Programm:
        InitProgramm();
        break;
    case Fuegefraesen:
        InitFuegefraesen();
        break;
    case Kantenzufuehrung:
        InitKantenzufuehrung();
        break;
    case Schlagschere:
        InitSchlagschere();
        break;
    case Anpresseinheit:
        InitAnpresseinheit();
        break;
    case Kappen:
        InitKappen();
        break;
    case KombifraesenOben:
        InitKombifraesenOben();
        break;
    case KombifraesenUnten:
        InitKombifraesenUnten();
        break;
    case Radienziehklinge:
        InitRadienziehklinge();
        break;
    case Eckenrunden:
        // Either two-motor check leads to the two-motor page, even though the caller asked for the
        // plain corner rounding station.
        if (Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2())
            InitEckenrunden2M();
        else
            InitEckenrunden1M();
        break;
    case Eckenrunden2M:
        InitEckenrunden2M();
        break;
    case Flaechenziehklinge:
        InitFlaechenziehklinge();
        break;
    case Nuten:
        InitNuten();
        break;
    case Heizung:
        InitHeizung();
        break;
    case Kettenfoerderer:
        InitKettenfoerderer();
        break;
    }
}

void CSetupPopupScreen::initGluepotSetupScreen()
{
    // Builds the heating page without going through setAggregat, so the station is not stored at
    // this point. The handlers switch on m_SetupAggregat, which setAggregat sets.
    InitFromAggregat(Heizung);
}

void CSetupPopupScreen::InitReset()
{
    // Every control of the previous page is hidden and unbound; limits, bit
    // numbers, texts, colours and selections keep their values. Key ends are
    // compared case-sensitively. Only keys the backend wrote are touched: a key that
    // a page's read added stays undefined, and the page's fall-back holds.
    QStringList keys = m_controlPropertyMap.writtenKeys().values();
    // Sorting makes the reset touch the keys in the same order each time, whatever order the key
    // collection returns.
    keys.sort();
    for (const QString &key : keys) {
        // The ending alone decides, so a new control is reset correctly only if its keys follow
        // these spellings. "tavrinHomescreenElement.Visible" becomes false, while
        // "SetupGlueListScreen.visible" with its small v matches no branch and keeps its value.
        if (key.endsWith(QLatin1String(".Visible")) || key.endsWith(QLatin1String("VWItem.UnitConversion")))
            m_controlPropertyMap.insert(key, false);
        else if (key.endsWith(QLatin1String(".VWItem.Name")) || key.endsWith(QLatin1String("VWItemStateName"))
                 || key.endsWith(QLatin1String("VWItemTargetName")))
            m_controlPropertyMap.insert(key, QString());
        else if (key.endsWith(QLatin1String("VWItem.DecPoint")))
            m_controlPropertyMap.insert(key, 2);
        else if (key.endsWith(QLatin1String(".imageList")))
            m_controlPropertyMap.insert(key, QStringList());
    }

    // The views still show the old rows until they have read the emptied lists.
    m_listStatusData.clear();
    // Both lists are emptied before either signal goes out, so a view that reacts at once cannot
    // pair old detail rows with an empty status list.
    m_listViewDetailData.clear();
    emit listStatusDataUpdated();
    emit listViewDetailDataUpdated();

    reloadLimitsOfEnergyControlTable();

    // With no row selected, onClosing finds no program to compare and can close without asking,
    // provided the current row is also -1.
    m_controlPropertyMap.insert(QStringLiteral("m_listStatus.SelectedIndex"), -1);
    m_controlPropertyMap.insert(QStringLiteral("m_listStatusER2M.SelectedIndex"), -1);

    // Has to follow the loop above, which has just emptied the image lists, including the one that
    // InitValues fills again.
    InitValues();

    // The dark grey of QColor(64, 64, 64).name().
    m_controlPropertyMap.insert(QStringLiteral("lbStatus3.BackColor"), QStringLiteral("#404040"));
    m_controlPropertyMap.insert(QStringLiteral("lbStatus3.ForeColor"), QStringLiteral("white"));

    // Comes last because it switches the home screen element of the active aggregate back on,
    // which the loop has hidden. It also writes the aggregate bits to the PLC, so a change of
    // station is not a pure display matter.
    restoreGlueAggregatFromConfiguration();
}

void CSetupPopupScreen::InitValues()
{
    // Runs in the constructor and again in each reset, so only defaults that suit every station
    // belong here.
    m_controlPropertyMap.insert(QStringLiteral("m_varin1.showNumPad"), false);
    m_controlPropertyMap.insert(QStringLiteral("m_varin11.showNumPad"), false);
    m_controlPropertyMap.insert(QStringLiteral("m_pbFraesertyp.imageList"),
                                QStringList {QStringLiteral("Image_000_MA_Fraesertyp_0")});
    // With the option set the field is hidden; without it the visibility key is left alone, so the
    // station's initialiser decides. The option below works the same way for its own field.
    if (Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option))
        m_controlPropertyMap.insert(QStringLiteral("m_varinWerkstückhöhe.Visible"), false);
    if (Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option))
        m_controlPropertyMap.insert(QStringLiteral("m_varIn040_FA_Lineal.Visible"), false);
    m_controlPropertyMap.insert(QStringLiteral("m_cbObliqueWorkpiece.Checked"), false);
}

void CSetupPopupScreen::SetTimerStateAndStoreCurrentMousePos(bool state)
{
    Q_UNUSED(state)
}

void CSetupPopupScreen::m_ibExit_Click()
{ }

void CSetupPopupScreen::setlistStatusColor(QString color)
{
    const QString key = QStringLiteral("m_listStatus.Color");
    // An empty string starts a new list, any other value is appended. The calls "", "red", "green"
    // leave the list red, green, because the invalid value stored by the first call reads back as
    // an empty list.
    if (color.isEmpty()) {
        m_controlPropertyMap.insert(key, QVariant());
        return;
    }
    QStringList colors = m_controlPropertyMap.value(key).toStringList();
    colors.append(color);
    m_controlPropertyMap.insert(key, colors);
}

QList<QObject *> CSetupPopupScreen::getListStatusData()
{
    return m_listStatusData.fetch();
}

QList<QObject *> CSetupPopupScreen::getListViewDetailData()
{
    return m_listViewDetailData.fetch();
}

QList<QObject *> CSetupPopupScreen::getListViewAdjustedPathMeasurementData()
{
    return m_listAdjustedPathMeasurementData.fetch();
}

// ---- closing the glue aggregate page ---------------------------------------------------

void CSetupPopupScreen::askApplyTemperatureSettings()
{
    // The question is recorded before the box is shown, so that onMessageBoxClosed already knows
    // it when the answer arrives.
    m_closeQuestion = CloseQuestion::GluePot;
    CMessageBoxDialog::Show(tr("ApplyTemperatureSettings") + QStringLiteral("?"), tr("Message"), HMI::YesNo, false);
}

void CSetupPopupScreen::onClosing()
{
    // Each aggregate closes in its own way. The glue box screen decides for itself, the glue pot
    // is checked below, and for other aggregates nothing is emitted here.
    switch (m_SelectedGlueAggregat) {
    case GlueBoxIsActiveGlueAggregat:
        // Only a true result marks a question as open. Its answer then comes back through
        // onMessageBoxClosed, which passes it on to the glue box screen.
        if (m_setupGlueBoxScreen && m_setupGlueBoxScreen->onClosing())
            m_closeQuestion = CloseQuestion::GlueBox;
        return;
    case GluePotIsActiveGlueAggregat:
        break;
    default:
        return;
    }

    // A current row that differs from the selected one means that another program was picked but
    // not taken over, so the operator is asked before any values are compared.
    const int current = m_controlPropertyMap.value(QStringLiteral("m_listStatus.currentIndex")).toInt();
    const int selected = m_controlPropertyMap.value(QStringLiteral("m_listStatus.SelectedIndex")).toInt();
    if (current != selected) {
        askApplyTemperatureSettings();
        return;
    }
    // Without a glue program at the row (after a reset) nothing can be applied.
    if (selected < 0 || selected >= Util::m_kleberliste.size() || !Util::m_kleberliste.at(selected)) {
        emit closeWindow(false);
        return;
    }
    const Program::Kleberliste *program = Util::m_kleberliste.at(selected);
    // A program is put together from what the machine uses now. The two temperature targets come
    // from the PLC variables and the times and standby offset from module 1, matching the places
    // LoadKleberlisteToPLC writes to. If the program asks for 200 and the PLC target stands at
    // 195, the comparison fails and the question appears.
    Program::Kleberliste inForce;
    inForce.setSolltemperatur(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempLeimSoll());
    inForce.setSolltemperaturVS(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempVSLeimSoll());
    inForce.setZeitTempausgleichStandardbecken(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_TAUSGL));
    inForce.setZeitTempausgleichVSLeer(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_VS_TAUSGL));
    inForce.setZeitTempausgleichVSVoll(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_VS_TAUSGL_VOLL));
    inForce.setTempOffsetStandBy(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_OSBY));
    inForce.setZeitStandBy(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_TSBY));
    inForce.setZeitAUS(Parameters::ParameterAccess::Get(C::Par01, byPLC1_020_LW_TOUT));
    // From here on the fields are copied from the program itself, as nothing is read back for
    // them. Copying makes them equal, so they cannot cause a question. A new field of Kleberliste
    // that takes part in the comparison needs a line here or above.
    inForce.setBezeichnung1(program->getBezeichnung1());
    inForce.setBezeichnung2(program->getBezeichnung2());
    inForce.setNummer(program->getNummer());
    inForce.setTavrinSolltemperatur(program->getTavrinSolltemperatur());
    inForce.setTavrinOffset(program->getTavrinOffset());
    inForce.setTavrinHystereseRegelung(program->getTavrinHystereseRegelung());
    inForce.setTavrinHystereseOK(program->getTavrinHystereseOK());
    inForce.setTavrinSollTemperaturLufterhitzer(program->getTavrinSollTemperaturLufterhitzer());
    inForce.setTyp(program->getTyp());
    if (inForce == *program)
        emit closeWindow(false);
    else
        askApplyTemperatureSettings();
}

void CSetupPopupScreen::onMessageBoxClosed(int state)
{
    // The message box is shared by the whole HMI: only the answer to a close
    // question of this page counts, and only once.
    const CloseQuestion question = m_closeQuestion;
    if (question == CloseQuestion::None)
        return;
    // Cleared before any signal is emitted, so a further closing of the shared box, even one
    // caused by a receiver of closeWindow, is not taken for another answer.
    m_closeQuestion = CloseQuestion::None;
    // Only an explicit yes applies the settings; any other way of closing the box counts as no.
    const bool apply = state == HMI::AnswerYes;
    if (question == CloseQuestion::GlueBox) {
        // The answer is handed on as the glue box screen's own signal, and this page's closeWindow
        // is not emitted in that case.
        if (m_setupGlueBoxScreen)
            emit m_setupGlueBoxScreen->closeWindow(apply);
        return;
    }
    m_controlPropertyMap.insert(QStringLiteral("m_listStatus.ignoreSavePopup"), true);
    emit closeWindow(apply);
}

void CSetupPopupScreen::m_ibSave_Click()
{
    // Saving has a meaning on two pages only: the two-motor corner rounding writes its program
    // file, and the heating page with the glue pot active opens the save dialogue. Elsewhere the
    // press has no effect.
    if (m_SetupAggregat == Eckenrunden2M) {
        WriteProgramFile();
    } else if (m_SetupAggregat == Heizung && m_SelectedGlueAggregat == GluePotIsActiveGlueAggregat) {
        SetTimerStateAndStoreCurrentMousePos(true);
        ShowProgramSaveDialog();
    }
}

// ---- glue aggregate choice -----------------------------------------------------------------

CSetupPopupScreen::SelectedGlueAggregat
CSetupPopupScreen::glueAggregatConstraints(const SelectedGlueAggregat &requested)
{
    // Reduces a request to what the machine is fitted with. A glue box or Tavrin request without
    // its option, or an unknown number from the configuration, ends as the glue pot, so the result
    // is one of the three aggregates.
    switch (requested) {
    case GlueBoxIsActiveGlueAggregat:
        return Util::CheckAggregatOption98(C::uiMask021_GB_Option) ? GlueBoxIsActiveGlueAggregat
                                                                   : GluePotIsActiveGlueAggregat;
    case TavrinIsActiveGlueAggregat:
        return Util::CheckAggregatOption98(C::uiMask020_LW_Tavrin_Option) ? TavrinIsActiveGlueAggregat
                                                                          : GluePotIsActiveGlueAggregat;
    default:
        return GluePotIsActiveGlueAggregat;
    }
}

void CSetupPopupScreen::setActiveGlueAggregat(const SelectedGlueAggregat &glueAggregat)
{
    m_SelectedGlueAggregat = glueAggregat;
}

CSetupPopupScreen::SelectedGlueAggregat CSetupPopupScreen::getActiveGlueAggregat()
{
    return m_SelectedGlueAggregat;
}

void CSetupPopupScreen::selectedGlueAggregatChanged(SelectedGlueAggregat glueAggregat)
{
    // From here on only the checked value is used. Using the request itself could set the bit of
    // an aggregate the machine does not have.
    SelectedGlueAggregat active = glueAggregatConstraints(glueAggregat);

    // The word is read before it is changed, because the test below needs to know whether the PLC
    // was on Tavrin until now.
    const quint32 before = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
    if (Util::CheckIfBitIsSet(before, TavrinIsActiveGlueAggregat) && active != TavrinIsActiveGlueAggregat
        && !Util::getMA_TYP_ossirak6006x_2017()) {
        // A box of its own: an answer to it is no answer to a close question.
        m_closeQuestion = CloseQuestion::None;
        const QString text = tr("Achtung") + QStringLiteral("!") + QStringLiteral("\n") + tr("Tavrin")
            + QStringLiteral(": ") + tr("ForMassiveEdgesRemoveExhaustHood") + QStringLiteral(". ")
            + tr("CollisionPressureRollerPossible");
        // The box only informs and has a single button; the change of aggregate goes on whatever
        // happens to it.
        CMessageBoxDialog::Show(text, tr("AboutDlgHeader"), HMI::OK, false);
    }

    // The aggregate bits are replaced in one write of the whole word, read right
    // before it.
    changeCommandWord(kVorwahlLeimTemp, quint32(active), kGlueAggregatMask & ~quint32(active));
    // Each case writes the three home screen keys, so exactly one element is visible afterwards.
    // Only the glue pot case also touches the glue list and the help view; the others leave those
    // two keys as they are.
    switch (active) {
    case GluePotIsActiveGlueAggregat:
        m_controlPropertyMap.insert(QStringLiteral("SetupGlueListScreen.visible"), true);
        m_controlPropertyMap.insert(QStringLiteral("m_listviewHelpRec.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("gluePotHomescreenElement.Visible"), true);
        m_controlPropertyMap.insert(QStringLiteral("tavrinHomescreenElement.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("glueBoxHomescreenElement.Visible"), false);
        break;
    case TavrinIsActiveGlueAggregat:
        m_controlPropertyMap.insert(QStringLiteral("gluePotHomescreenElement.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("tavrinHomescreenElement.Visible"), true);
        m_controlPropertyMap.insert(QStringLiteral("glueBoxHomescreenElement.Visible"), false);
        break;
    case GlueBoxIsActiveGlueAggregat:
        m_controlPropertyMap.insert(QStringLiteral("gluePotHomescreenElement.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("tavrinHomescreenElement.Visible"), false);
        m_controlPropertyMap.insert(QStringLiteral("glueBoxHomescreenElement.Visible"), true);
        m_home.ViewStandOdVS_Becken();
        break;
    }

    // The command word is already written at this point. The constraints are checked with the new
    // aggregate in force, and the save comes last because it takes the aggregate from the PLC word
    // and not from a parameter.
    initFrontendOfSoftkeyButtons(active);
    setActiveGlueAggregat(active);
    Util::CheckAggregatConstraints();
    saveLastUsedGlueAggregatType();
}

void CSetupPopupScreen::saveLastUsedGlueAggregatType()
{
    // The choice is derived from the PLC word, with Tavrin tested before the glue box. If neither
    // bit is set, the glue pot is stored.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlLeimTemp();
    bool ok = false;
    int stored = Config::Configuration::getValues().value(kLastSelectedGlueAggregat).toInt(&ok, 10);
    if (!ok)
        stored = 0;
    int aggregat = GluePotIsActiveGlueAggregat;
    if (word & TavrinIsActiveGlueAggregat)
        aggregat = TavrinIsActiveGlueAggregat;
    else if (word & GlueBoxIsActiveGlueAggregat)
        aggregat = GlueBoxIsActiveGlueAggregat;
    // The resets call this for each change of station, so an unchanged value must not lead to
    // another write of the configuration file.
    if (stored == aggregat)
        return;
    Config::Configuration::setKeyValues(kLastSelectedGlueAggregat, aggregat);
    Config::Configuration::Write();
}

void CSetupPopupScreen::initFrontendOfSoftkeyButtons(SelectedGlueAggregat &glueAggregat)
{
    struct Key
    {
        const char *icon;
        QString label;
    };
    QVector<Key> keys;
    // Each case supplies six entries, blank ones included. The blanks overwrite icons and labels
    // left by the previous aggregate; a shorter list would leave old keys on the screen.
    switch (glueAggregat) {
    case GluePotIsActiveGlueAggregat:
        keys = {{"Settings", tr("Setup")}, {"SaveSD", tr("Save")}, {"Ok", tr("Activate")},
                {"Bin", tr("Delete")},     {"", QString()},        {"", QString()}};
        break;
    case GlueBoxIsActiveGlueAggregat:
        keys = {{"Settings", tr("Setup")}, {"SaveSD", tr("Save")}, {"Ok", tr("Apply")},
                {"", QString()},           {"", QString()},        {"", QString()}};
        break;
    default:
        keys = {{"Settings", tr("Setup")}, {"", QString()}, {"", QString()},
                {"", QString()},           {"", QString()}, {"", QString()}};
        break;
    }
    // The key number starts at 0, so the third entry goes to "gluePotSetup.Softkey2.iconSources"
    // and "gluePotSetup.Softkey2.iconTexts".
    const QString prefix = QStringLiteral("gluePotSetup.Softkey%1");
    for (int k = 0; k < keys.size(); ++k)
        m_controlPropertyMap.insert(prefix.arg(k) + QStringLiteral(".iconSources"),
                                    QString::fromLatin1(keys.at(k).icon));
    for (int k = 0; k < keys.size(); ++k)
        m_controlPropertyMap.insert(prefix.arg(k) + QStringLiteral(".iconTexts"), keys.at(k).label);
}

// ---- PLC command words and parameters ----------------------------------------------------

quint32 CSetupPopupScreen::changeCommandWord(const QString &tag, quint32 setMask, quint32 clearMask)
{
    // The whole word is read, changed and written back, so bits outside the two masks keep their
    // value. Clearing is done last, so a bit in both masks ends up clear. Example: 0x0821 with set
    // mask 0x0400 and clear mask 0x1800 becomes 0x0C21 and then 0x0421.
    const quint32 value = (AppService::getValue(tag).toUInt() | setMask) & ~clearMask;
    AppService::setValue(tag, QVariant(value));
    return value;
}

quint32 CSetupPopupScreen::toggleCommandWordBits(const QString &tag, quint32 mask)
{
    // XOR flips just the bits of the mask: 0x900 with mask 0x100 gives 0x800, and the next call
    // gives 0x900 again.
    const quint32 value = AppService::getValue(tag).toUInt() ^ mask;
    AppService::setValue(tag, QVariant(value));
    return value;
}

void CSetupPopupScreen::saveModuleAndRequestReinit(quint8 module)
{
    // The module is saved before the request bit is set, so the request never goes out ahead of
    // the values it is meant for.
    Parameters::ParameterAccess::Save(module);
    changeCommandWord(kVorwahlVonVisu, C::uiMaskReInit_PLC_Vorwahl, 0);
}

// ---- glue programs ---------------------------------------------------------------------------

void CSetupPopupScreen::LoadKleberlisteToPLC(int index, int unused)
{
    // The index -1 is allowed and stands for no program. Any other index outside the list, or one
    // with an empty entry, ends the call before anything is written.
    Q_UNUSED(unused)
    if (index != -1 && (index < 0 || index >= Util::m_kleberliste.size() || !Util::m_kleberliste.at(index)))
        return;
    try {
        // Skipped for -1, in which case only the request to the PLC and the remembered index
        // remain.
        if (index >= 0) {
            const Program::Kleberliste *program = Util::m_kleberliste.at(index);
            using P = Parameters::ParameterAccess;
            // The two target temperatures are written twice, as a parameter and as a live PLC
            // variable. onClosing compares the live variables, so leaving one out would make a
            // freshly loaded program look changed.
            P::Set(C::Par01, byPLC1_020_LW_LESO, program->getSolltemperatur());
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempLeimSoll(program->getSolltemperatur());
            P::Set(C::Par01, byPLC1_020_LW_VS_LESO, program->getSolltemperaturVS());
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempVSLeimSoll(program->getSolltemperaturVS());
            P::Set(C::Par01, byPLC1_020_LW_TAUSGL, program->getZeitTempausgleichStandardbecken());
            P::Set(C::Par01, byPLC1_020_LW_VS_TAUSGL, program->getZeitTempausgleichVSLeer());
            P::Set(C::Par01, byPLC1_020_LW_VS_TAUSGL_VOLL, program->getZeitTempausgleichVSVoll());
            P::Set(C::Par01, byPLC1_020_LW_OSBY, program->getTempOffsetStandBy());
            P::Set(C::Par01, byPLC1_020_LW_TSBY, program->getZeitStandBy());
            P::Set(C::Par01, byPLC1_020_LW_TOUT, program->getZeitAUS());
            // One save after the last Set stores the module with the complete program, not with a
            // mixture of the old and the new one.
            P::Save(C::Par01);
            V::setSetup_Bezeichnung1(program->getBezeichnung1());
        }
        changeCommandWord(kVorwahlVonVisu, C::uiMaskReInit_PLC_Vorwahl, 0);
        // Reached only if nothing above threw, so a program whose loading failed is not remembered
        // as the last used one.
        Util::SetLastUsedKleberlisteNr(index);
    } catch (const std::exception &ex) {
        // The exception ends here and becomes a message with the file path and the reason. Values
        // set before it was thrown are not taken back.
        m_window.showErrorMessage(
            tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(C::strHELP_DIR + QStringLiteral("Kleberliste.csv"))
            + QString::fromUtf8(ex.what()));
    }
}

// ---- station buttons -------------------------------------------------------------------------

void CSetupPopupScreen::m_pb1_Click()
{ }

void CSetupPopupScreen::m_pb2_Click()
{ }

void CSetupPopupScreen::m_pb3_Click()
{ }

void CSetupPopupScreen::m_pb4_Click()
{ }

void CSetupPopupScreen::m_pb5_Click()
{
    if (m_SetupAggregat == Heizung)
        Util::SetCmdVorwahlLeimTemp(leimTempBit(4), true);
}

void CSetupPopupScreen::m_pb10_Click()
{
    // The same button serves a different function on each station. The constraints are checked
    // after the switch in any case, even if the station has no case of its own.
    switch (m_SetupAggregat) {
    case Fuegefraesen:
        Util::Clickm_pb10_A040_FA();
        Util::SetAggregat2Status(status2(0x10000), false);
        break;
    case KombifraesenOben:
        Util::Clickm_pb5_A043_TB_O();
        break;
    case KombifraesenUnten:
        Util::Clickm_pb5_A043_TB_U();
        break;
    case Kantenzufuehrung:
        Util::ToggleAggregatStatus(status1(0x8000000));
        break;
    case Eckenrunden:
        // The middle one of three bits is toggled, and the three must not all end up off. If 0x200
        // was the only one set, the press clears it and 0x100 and 0x400 are switched on in its
        // place.
        toggleStatus2(0x200);
        if (!hasStatus2(0x100) && !hasStatus2(0x400) && !hasStatus2(0x200)) {
            Util::SetAggregat2Status(status2(0x100), true);
            Util::SetAggregat2Status(status2(0x400), true);
        }
        break;
    case Eckenrunden2M:
        // Follows the same rule for the second group of three: if 0x1000 was the only bit set, the
        // press leaves 0x800 and 0x2000 on.
        toggleStatus2(0x1000);
        if (!hasStatus2(0x800) && !hasStatus2(0x2000) && !hasStatus2(0x1000)) {
            Util::SetAggregat2Status(status2(0x800), true);
            Util::SetAggregat2Status(status2(0x2000), true);
        }
        break;
    case Nuten:
        Util::Clickm_pb5_A045_NU_V();
        break;
    case Heizung:
        // Commands 2 and 3 exclude each other, and m_pb11_Click does the same with the roles
        // swapped. With 3 on, a press turns 2 on and 3 off; a second press turns 2 off, leaving
        // both off.
        Util::ToggleCmdVorwahlLeimTemp(leimTempBit(2));
        Util::SetCmdVorwahlLeimTemp(leimTempBit(3), false);
        break;
    default:
        break;
    }
    Util::CheckAggregatConstraints();
}

void CSetupPopupScreen::m_pb11_Click()
{
    switch (m_SetupAggregat) {
    case Nuten:
        // This press is not a toggle: it clears the status bit and sets the command, so pressing
        // again changes nothing more.
        Util::SetAggregatStatus(status1(0x4000000), false);
        Util::SetCmdVorwahlVonVisu(Util::NU_NW, true);
        break;
    case Heizung:
        Util::ToggleCmdVorwahlLeimTemp(leimTempBit(3));
        Util::SetCmdVorwahlLeimTemp(leimTempBit(2), false);
        break;
    case KombifraesenOben:
        toggleStatus2(0x20);
        Util::CheckAggregatConstraints();
        break;
    default:
        break;
    }
}

void CSetupPopupScreen::m_pb12_Click()
{
    switch (m_SetupAggregat) {
    case Fuegefraesen:
        // Whichever way 0x10000 goes, 0x2 and 0x4 are off afterwards. In return, m_pb10_Click
        // clears 0x10000 on this station.
        toggleStatus2(0x10000);
        Util::SetAggregat2Status(status2(0x2), false);
        Util::SetAggregat2Status(status2(0x4), false);
        break;
    case KombifraesenOben:
        Util::ToggleAggregatStatus(status1(0x2000000));
        break;
    case KombifraesenUnten:
        toggleStatus2(0x20000);
        break;
    case Eckenrunden:
    case Eckenrunden2M:
        toggleStatus2(0x8);
        break;
    case Heizung:
        toggleStatus2(0x10);
        break;
    case Kantenzufuehrung:
        toggleStatus2(0x4000);
        break;
    default:
        // Stations without a function for this button leave here, so the constraint check below is
        // skipped for them.
        return;
    }
    Util::CheckAggregatConstraints();
}

void CSetupPopupScreen::m_pb13_Click()
{
    // The same word carries the pressure bit of the edge feed and the oblique workpiece bit, so
    // just this one bit is flipped.
    if (m_SetupAggregat == Anpresseinheit)
        toggleCommandWordBits(kVorwahlVonVisu2, uiMaskAnpress_Druck_EIN_Vorwahl);
}

void CSetupPopupScreen::m_pb_Kantenzufuhr_Druck_EIN_Click()
{
    if (m_SetupAggregat == Kantenzufuehrung)
        toggleCommandWordBits(kVorwahlVonVisu2, uiMaskKantenzufuhr_Druck_EIN_Vorwahl);
}

void CSetupPopupScreen::m_pb13_MouseDown(int mouseX, int controlWidth)
{
    // The status is cached before a bit is changed; the matching ApplyAggregatStatus call is in
    // Aggregat_MouseUp. Caching after the switch would record the press itself.
    Util::CacheAggregatStatus();
    switch (m_SetupAggregat) {
    case Eckenrunden2M:
        // The button shows three parts, and the place of the press picks the bit. On a width of
        // 90, x = 10 toggles 0x400, x = 45 toggles 0x200 and x = 80 toggles 0x100.
        switch (pressedThird(mouseX, controlWidth)) {
        case -1:
            toggleStatus2(0x400);
            break;
        case 1:
            toggleStatus2(0x100);
            break;
        default:
            toggleStatus2(0x200);
            break;
        }
        break;
    case Eckenrunden:
        // Not on the first hardware of the two-motor corner rounding.
        if (!(Util::ER_Typ_2M() && !Util::ER_Typ_2M_HWV2())) {
            const bool front = Util::GetAggregatStatus(status1(0x10000));
            const bool back = Util::GetAggregatStatus(status1(0x20000));
            // both -> back only -> front only -> both; neither -> both
            bool nextFront = true;
            // Both start as true, and each branch takes away one of them at most, so the cycle
            // never reaches a state with both motors off. With only the front on neither branch
            // applies, and both are switched on.
            bool nextBack = true;
            if (front && back) {
                nextFront = false;
            } else if (back) {
                nextBack = false;
            }
            // Both bits are written, even the unchanged one, so the result depends only on the
            // state read above.
            Util::SetAggregatStatus(status1(0x10000), nextFront);
            Util::SetAggregatStatus(status1(0x20000), nextBack);
        }
        break;
    case Heizung:
        AppService::setValue(QStringLiteral("Vorschmelzer.Benutzer"), QVariant(0));
        Util::SetCmdVorwahlLeimTemp(leimTempBit(4), true);
        break;
    default:
        break;
    }
    Util::CheckAggregatConstraints();
}

void CSetupPopupScreen::m_pb14_Click()
{
    switch (m_SetupAggregat) {
    case Heizung:
        // Status 0x40 and command 5 exclude each other. Switching 0x40 off is always possible,
        // while switching it on needs command 5 to be off; with command 5 on the press changes
        // neither.
        if (hasStatus2(0x40)) {
            Util::SetAggregat2Status(status2(0x40), false);
            m_controlPropertyMap.insert(QStringLiteral("m_pb15.imageList"),
                                        QStringList {QStringLiteral("Image_020_LW_Spuelen_0")});
        } else if (!Util::GetCmdVorwahlLeimTemp(leimTempBit(5))) {
            Util::SetCmdVorwahlLeimTemp(leimTempBit(5), false);
            Util::SetAggregat2Status(status2(0x40), true);
            m_controlPropertyMap.insert(QStringLiteral("m_pb15.imageList"),
                                        QStringList {QStringLiteral("Image_020_LW_Spuelen_1")});
        }
        break;
    case Eckenrunden2M:
        toggleStatus2(0x8000);
        break;
    default:
        break;
    }
    Util::CheckAggregatConstraints();
}

void CSetupPopupScreen::m_pb15_MouseDown(int mouseX, int controlWidth)
{
    Util::CacheAggregatStatus();
    switch (m_SetupAggregat) {
    case Heizung:
        // The counterpart of m_pb14_Click: switching command 5 on clears 0x40. It can be switched
        // on only while byStateLWGL is 0, otherwise the press is ignored; switching it off does
        // not depend on that state.
        if (Util::GetCmdVorwahlLeimTemp(leimTempBit(5))) {
            Util::SetCmdVorwahlLeimTemp(leimTempBit(5), false);
            m_controlPropertyMap.insert(QStringLiteral("m_pb14.imageList"),
                                        QStringList {QStringLiteral("Image_020_LW_LeimwalzeGegenlauf_0")});
            // Switching command 5 off also takes the heating bits of the mask away, in a single
            // write, so the PLC does not see them go one by one.
            changeCommandWord(kVorwahlLeimTemp, 0, kGlueHeatingMask);
        } else if (V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_byStateLWGL() == 0) {
            Util::SetCmdVorwahlLeimTemp(leimTempBit(5), true);
            Util::SetAggregat2Status(status2(0x40), false);
            m_controlPropertyMap.insert(QStringLiteral("m_pb14.imageList"),
                                        QStringList {QStringLiteral("Image_020_LW_LeimwalzeGegenlauf_1")});
        }
        break;
    case Eckenrunden2M:
        // The same division into thirds as in m_pb13_MouseDown, here for the second group of bits:
        // left 0x2000, middle 0x1000, right 0x800.
        switch (pressedThird(mouseX, controlWidth)) {
        case -1:
            toggleStatus2(0x2000);
            break;
        case 1:
            toggleStatus2(0x800);
            break;
        default:
            toggleStatus2(0x1000);
            break;
        }
        break;
    default:
        break;
    }
    Util::CheckAggregatConstraints();
}

void CSetupPopupScreen::Aggregat_MouseDown()
{
    Util::CacheAggregatStatus();
}

void CSetupPopupScreen::Aggregat_MouseUp()
{
    // Completes what the mouse-down handlers began with CacheAggregatStatus. The setup counts as
    // changed after the release, even if the bits ended up as they were.
    Util::ApplyAggregatStatus();
    m_bMachineSetupValueChanged = true;
}

void CSetupPopupScreen::m_cbFraeserTyp_MouseUp()
{
    m_bMachineSetupValueChanged = true;
}

QStringList CSetupPopupScreen::getFraeserTypeList()
{
    // The entries are not in order of size: index 0 is 2mm, 1 is 3mm and 2 is 1mm. Sorting them
    // would change which cutter an index selects.
    return {QStringLiteral("2mm"), QStringLiteral("3mm"), QStringLiteral("1mm")};
}

void CSetupPopupScreen::m_cbObliqueWorkpiece_Click(bool checkBoxState)
{
    // The bit follows the state passed in and is not toggled, so repeated calls with the same
    // state cannot drift away from the check box.
    if (checkBoxState)
        changeCommandWord(kVorwahlVonVisu2, uiMaskSchiefesWerkstueck_Vorwahl, 0);
    else
        changeCommandWord(kVorwahlVonVisu2, 0, uiMaskSchiefesWerkstueck_Vorwahl);
    QString line = QStringLiteral("Schiefes Werkstueck-CheckBox state= %1")
                       .arg(checkBoxState ? QStringLiteral("true") : QStringLiteral("false"));
    HMI::CLogMessage::LogEichung(line);
}

void CSetupPopupScreen::m_cbVorwahlVonVisu_Click()
{
    // Only the two-motor page has a use for the help list, so the file is not read for other
    // stations.
    if (m_SetupAggregat != Eckenrunden2M)
        return;
    MData::MultiData::ReadER2MHelp();
    // No page writes the check state key, so the help list is rebuilt only when
    // both keys are present and true.
    const QVariant diagnosis = m_controlPropertyMap.value(QStringLiteral("m_bar_044_ER_Diagnose.Visible"));
    const QVariant state = m_controlPropertyMap.value(QStringLiteral("m_cbVorwahlVonVisu.VWItem.State"));
    if (diagnosis.isValid() && diagnosis.toBool() && state.isValid() && state.toBool())
        ReadHelpER2M(0);
}

// ---- input fields --------------------------------------------------------------------------

void CSetupPopupScreen::m_varin_Change(QString sender, QString source)
{
    // sender names the field and source says what caused the event. "StopEdit" marks a finished
    // edit, and only that marks the program as having unsaved changes at the end of the method.
    const bool stopEdit = source == QLatin1String("StopEdit");
    using P = Parameters::ParameterAccess;

    switch (m_SetupAggregat) {
    case Heizung:
        // While the details of a program are being edited, the values are not taken over here. The
        // break still leads to the common end, so a finished edit marks the program as unsaved.
        if (m_bDetailEditSetup)
            break;
        {
            // Text that is not a number from 0 to 65535 counts as 0. While the value is 0, edits
            // of m_varin1, m_varin6 and m_varin7 are not taken over, so fields filled during the
            // page's set-up do not count as input.
            bool ok = false;
            const quint16 v = AppService::getValue(QStringLiteral("Setup.InitHeizung")).toString().toUShort(&ok);
            const quint16 initHeizung = ok ? v : 0;
            // An invalid list selection ends the event at once (setupgluelist.cpp).
            if (initHeizung != 0 && stopEdit && sender == QLatin1String("m_varin1") && !takeOverGlueProgramValue())
                return;
            if (initHeizung != 0 && stopEdit
                && (sender == QLatin1String("m_varin6") || sender == QLatin1String("m_varin7")))
                m_bMachineSetupValueChanged = true;
        }
        // This check and the one below do not look at source, so they react to each event of their
        // field and not just to a finished edit.
        if (sender == QLatin1String("m_varin15"))
            m_home.setTavrinDueseMaxTemp(
                quint16(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer()));
        if (sender == QLatin1String("GlueBoxSlider") && Util::checkGlueBoxHasUnsavedChanges()) {
            m_bMachineSetupValueChanged = true;
            Util::m_bProgHasUnsavedSetupChanges = true;
            m_home.CheckColorSave();
        }
        break;
    case Nuten:
        // The two sources move data in opposite directions. "Configuration" copies the parameter
        // into the variable shown by the field, and "StopEdit" copies the edited variable back
        // into the parameter. Swapping them would overwrite an edit with the old value.
        if (source == QLatin1String("Configuration")) {
            if (sender == QLatin1String("m_varin1"))
                V::setProgramm_Maschine_Nuten_WZ_Durchmesser(P::Get(C::Par01, byPLC1_045_NU_WZ_D));
            else if (sender == QLatin1String("m_varin2"))
                V::setProgramm_Maschine_Nuten_WZ_ZB(P::Get(C::Par01, byPLC1_045_NU_WZ_ZB));
            else if (sender == QLatin1String("m_varin3"))
                V::setProgramm_Maschine_Nuten_WZ_SK(P::Get(C::Par01, byPLC1_045_NU_WZ_SK));
            else if (sender == QLatin1String("m_varin4"))
                V::setProgramm_Maschine_Nuten_WZ_Off_Spindelring(P::Get(C::Par01, byPLC1_045_NU_WZ_OFF_SR));
        } else if (stopEdit) {
            if (sender == QLatin1String("m_varin1")) {
                P::Set(C::Par01, byPLC1_045_NU_WZ_D, V::getProgramm_Maschine_Nuten_WZ_Durchmesser());
                // Set alone does not save the module. The flag makes the common end save it once
                // and request the PLC's re-initialisation.
                m_bMachineParameterChanged = true;
            } else if (sender == QLatin1String("m_varin2") || sender == QLatin1String("m_varin3")) {
                // An edit of one may have moved the other.
                P::Set(C::Par01, byPLC1_045_NU_WZ_ZB, V::getProgramm_Maschine_Nuten_WZ_ZB());
                P::Set(C::Par01, byPLC1_045_NU_WZ_SK, V::getProgramm_Maschine_Nuten_WZ_SK());
                m_bMachineParameterChanged = true;
            } else if (sender == QLatin1String("m_varin4")) {
                P::Set(C::Par01, byPLC1_045_NU_WZ_OFF_SR, V::getProgramm_Maschine_Nuten_WZ_Off_Spindelring());
                m_bMachineParameterChanged = true;
            }
        }
        break;
    default:
        // On the other stations a finished edit and a change by the application both count as a
        // changed setup, but only the finished edit also sets bProgLoaded.
        if (stopEdit || source == QLatin1String("Application"))
            m_bMachineSetupValueChanged = true;
        if (stopEdit)
            V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Prog_bProgLoaded(true);
        break;
    }

    // The common end.
    if (m_bMachineParameterChanged) {
        saveModuleAndRequestReinit(C::Par01);
        // The flag is a member and outlives the call, so without this line each later event would
        // save the module and trigger the PLC again.
        m_bMachineParameterChanged = false;
    }
    if (stopEdit) {
        Util::m_bProgHasUnsavedSetupChanges = true;
        m_home.homeUtilObject().setProgHasUnsavedChanges(true);
    }
}

void CSetupPopupScreen::m_varin_VerifyEditValue(QString controlForm, QString controlName, double value)
{
    // Keeps the two groove values linked while one is being typed: ZB is never below SK and
    // exceeds it by dmax at most. m_varin1 is the diameter and has no partner; zero and negative
    // input is passed over.
    if (m_SetupAggregat == Nuten && controlForm == QLatin1String("SetUpUnitsRow2") && value > 0
        && controlName != QLatin1String("m_varin1")) {
        const int n = int(value); // truncated toward zero
        const int dmax = Parameters::ParameterAccess::Get(C::Par02, byPLC2_045_NU_WZ_DIFF_ZB_SK_MAX);
        if (controlName == QLatin1String("m_varin2")) {
            // Example with SK = 45 and dmax = 10: entering 40 pulls SK down to 40, while entering
            // 60 gives a difference of 15 and lifts SK to 50. An entry of 50 leaves SK alone.
            if (n < V::getProgramm_Maschine_Nuten_WZ_SK())
                V::setProgramm_Maschine_Nuten_WZ_SK(n);
            if (n - V::getProgramm_Maschine_Nuten_WZ_SK() > dmax)
                V::setProgramm_Maschine_Nuten_WZ_SK(n - dmax);
        } else if (controlName == QLatin1String("m_varin3")) {
            // The same rule seen from the other side, with ZB = 50 and dmax = 10: entering 55
            // raises ZB to 55, and entering 30 lowers ZB to 40. The field being edited keeps its
            // value and the partner moves.
            if (n > V::getProgramm_Maschine_Nuten_WZ_ZB())
                V::setProgramm_Maschine_Nuten_WZ_ZB(n);
            if (V::getProgramm_Maschine_Nuten_WZ_ZB() - n > dmax)
                V::setProgramm_Maschine_Nuten_WZ_ZB(n + dmax);
        }
        // Only the variables have been adjusted so far. m_varin_Change writes both to module 1
        // when the edit is finished, which is why it stores the pair together.
        return;
    }
    if (m_SetupAggregat == Heizung && controlForm == QLatin1String("SetUpTempertaure")
        && controlName == QLatin1String("m_myvarin21")) {
        // The field has already written the PLC's target; it is kept in module 1.
        Parameters::ParameterAccess::Set(C::Par01, byPLC1_020_LW_VS_LESO,
                                         V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTempVSLeimSoll());
        // Saved at once rather than through m_bMachineParameterChanged, since that flag is only
        // looked at in m_varin_Change.
        saveModuleAndRequestReinit(C::Par01);
    }
}

void CSetupPopupScreen::m_varinBezeichnung2_ChangedByEditing()
{
    // On the heating page the description belongs to the glue program and is taken over there. On
    // the other stations it belongs to the machining program, which then has unsaved changes.
    if (m_SetupAggregat == Heizung) {
        takeOverGlueProgramDescription();
        return;
    }
    m_home.homeUtilObject().setProgHasUnsavedChanges(true);
}

// ---- station page initialisers: the station pages are in setupstationpages.cpp, the heating
// station in setupheating.cpp ----------------------------------------------------------------

// ---- the two-motor corner rounding, the telegram reaction and the help texts are in
// setupcornerrounding2m.cpp, setuptelegrams.cpp, setuphelptexts.cpp; the hot-air unit in
// setuptavrin.cpp ------------------------------------------------------------------------------

} // namespace HMI
