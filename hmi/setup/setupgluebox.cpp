/*
 * Fills the glue-box tab with values from the machine parameters and the PLC, and carries the
 * operator's changes back. Limits, offsets and item names go into a property map for the page; the
 * slider positions are read from the same map and reach the PLC only through a separate apply
 * call. Overhang corrections and unit switches take effect at once instead, the former through
 * saved parameters, the latter through bits of one PLC word. On a close request the slider
 * positions are compared with the PLC targets, and the operator is asked only when they differ.
 */
#include "hmi/setup/setupgluebox.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/setup/setuppopupscreen.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

#include <QDebug>

#include <cmath>

namespace setup {

namespace {

using C = Config::Constants;
using P = Parameters::ParameterAccess;
using V = HMI::VWVariables;

const QString kVorwahlVonVisu = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);
const QString kVorwahlVonVisu2 = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2);

// Machine parameter module 36.
constexpr quint8 byPLC36_021_GB_MinimalerLeistungswertVorwaermzone = 58;
constexpr quint8 byPLC36_021_GB_MaximalerLeistungswertVorwaermzone = 59;
constexpr quint8 byPLC36_021_GB_MinimalerLeistungswertFinalwaermzone = 60;
constexpr quint8 byPLC36_021_GB_MaximalerLeistungswertFinalwaermzone = 61;
constexpr quint8 byPLC36_021_GB_OffsetPowerPreHeatingZone = 62;
constexpr quint8 byPLC36_021_GB_OffsetPowerFinalHeatingZone = 63;
// The current corrections, written back by glueOverhangValueChanged. The _MIN and _MAX entries
// below are only read, as limits for the input.
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Front = 64;
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Back = 65;
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Front_MIN = 66;
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Front_MAX = 67;
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Back_MIN = 68;
constexpr quint8 byPLC36_021_GB_CorrectionGlueStripExcess_Back_MAX = 69;

// The powers count hundredths of a percent: a slider step of 100 is one percent.
constexpr int kSliderStepSize = 100;

// The initialisation does not fill these two keys. Until the page has set them, sliderValue
// returns false and the zone is left alone.
const QString kPreHeatingSlider = QStringLiteral("preHeatingSlider.sliderValue");
const QString kFinalHeatingSlider = QStringLiteral("finalHeatingSlider.sliderValue");

// Ties a deactivation bit to the status key that shows its unit. The four click methods repeat the
// same pairs, so a changed mask or key has to be changed in both places.
struct Unit
{
    quint32 mask;
    const char *statusKey;
};

// In the order of updateAggregatUnitStates: pre-heating, final heating, glue
// feeder, pressing unit.
const Unit kUnits[] = {
    {setupGlueBoxScreen::uiMaskglueBox_VorwaermZone_DeactivatedVorwahl, "glueBoxPreHeatUnit.vwShapeData"},
    {setupGlueBoxScreen::uiMaskglueBox_FinalwaermZone_DeactivatedVorwahl, "glueBoxFinalHeatUnit.vwShapeData"},
    {setupGlueBoxScreen::uiMaskglueBox_LeimstreifenVorschub_DeactivatedVorwahl, "glueBoxGlueFeeder.vwShapeData"},
    {setupGlueBoxScreen::uiMaskglueBox_Anpresseinheit_DeactivatedVorwahl, "glueBoxPressingUnit.vwShapeData"},
};

} // namespace

// Both references are kept, so home and session have to outlive this object. Parameters and the
// PLC word are read during construction, so the map is filled before a caller can fetch it through
// controlPropertyData.
setupGlueBoxScreen::setupGlueBoxScreen(HMI::ISetupHooks &home, HMI::ISession &session, QObject *parent)
    : QObject(parent)
    , m_home(home)
    , m_session(session)
{
    // The home screen loads the last glue strip length into the PLC once it is
    // complete.
    initializeFrontend();
}

setupGlueBoxScreen::~setupGlueBoxScreen() = default;

// May run again as a refresh: each step overwrites its own keys and leaves the slider positions in
// the map as they are.
void setupGlueBoxScreen::initializeFrontend()
{
    initialize_PreheatFinalHeatControls();
    initialize_GlueStripOverhang_FrontAndBack();
    updateAggregatUnitStates();
}

void setupGlueBoxScreen::initialize_PreheatFinalHeatControls()
{
    // The slider's key prefix and the parameter numbers behind it. The offset text has a key of
    // its own, outside the prefix.
    struct Zone
    {
        const char *prefix;
        quint8 min;
        quint8 max;
        quint8 offset;
        const char *offsetKey;
    };
    const Zone zones[] = {
        {"preHeatingSlider", byPLC36_021_GB_MinimalerLeistungswertVorwaermzone,
         byPLC36_021_GB_MaximalerLeistungswertVorwaermzone, byPLC36_021_GB_OffsetPowerPreHeatingZone,
         "preHeatingOffset.text"},
        {"finalHeatingSlider", byPLC36_021_GB_MinimalerLeistungswertFinalwaermzone,
         byPLC36_021_GB_MaximalerLeistungswertFinalwaermzone, byPLC36_021_GB_OffsetPowerFinalHeatingZone,
         "finalHeatingOffset.text"},
    };
    for (const Zone &zone : zones) {
        const int min = P::Get(C::Par36, zone.min);
        const int max = P::Get(C::Par36, zone.max);
        const int offset = P::Get(C::Par36, zone.offset);
        const QString prefix = QLatin1String(zone.prefix);
        m_controlPropertyMap.insert(prefix + QStringLiteral(".minValue"), min);
        m_controlPropertyMap.insert(prefix + QStringLiteral(".maxValue"), max);
        m_controlPropertyMap.insert(prefix + QStringLiteral(".sliderStepsize"), kSliderStepSize);
        // Dividing by 100.0 rather than 100 keeps the fraction: an offset of 250 becomes 2.50, one
        // of -75 becomes -0.75.
        m_controlPropertyMap.insert(QLatin1String(zone.offsetKey), QString::number(offset / 100.0, 'f', 2));
    }
}

void setupGlueBoxScreen::initialize_GlueStripOverhang_FrontAndBack()
{
    // The variables get the stored corrections before the page learns their names through vwItem
    // below. glueOverhangValueChanged reads the same variables back, so name and variable have to
    // stay a pair.
    V::setGlueBoxglueBox_glueOverhang_Front(P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Front));
    V::setGlueBoxglueBox_glueOverhang_Back(P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Back));

    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Front.vwItem"),
                                QStringLiteral("glueBox_glueOverhang_Front"));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Front.minValue"),
                                P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Front_MIN));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Front.maxValue"),
                                P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Front_MAX));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Front.precisionValue"), 1);
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Back.vwItem"),
                                QStringLiteral("glueBox_glueOverhang_Back"));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Back.minValue"),
                                P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Back_MIN));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Back.maxValue"),
                                P::Get(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Back_MAX));
    m_controlPropertyMap.insert(QStringLiteral("glueOverhang_Back.precisionValue"), 1);
}

void setupGlueBoxScreen::glueOverhangValueChanged()
{
    // Both corrections are stored whichever one changed, because the call does not say which it
    // was.
    P::Set(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Front, V::getGlueBoxglueBox_glueOverhang_Front());
    P::Set(C::Par36, byPLC36_021_GB_CorrectionGlueStripExcess_Back, V::getGlueBoxglueBox_glueOverhang_Back());
    // Saved before the request bit is set, so the PLC is not asked to take over values that are
    // still unsaved.
    P::Save(C::Par36);
    // The PLC takes the parameters over; saved and asked for on every change.
    const quint32 word = AppService::getValue(kVorwahlVonVisu).toUInt();
    // The OR keeps the other bits of the word as just read; writing the mask alone would clear
    // them.
    AppService::setValue(kVorwahlVonVisu, QVariant(word | C::uiMaskReInit_PLC_Vorwahl));
}

void setupGlueBoxScreen::updateAggregatUnitStates()
{
    // A set bit means off, so a unit's status is true when its bit is clear. The word 12582912
    // holds 4194304 and 8388608: both heating zones get false, glue feeder and pressing unit get
    // true.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    for (const Unit &unit : kUnits)
        AppService::setValue(QLatin1String(unit.statusKey), QVariant((word & unit.mask) == 0));
}

void setupGlueBoxScreen::unitClicked(const char *operation, quint32 mask, const QString &statusKey)
{
    // The page offers the unit switches from the technician level on; the same rule
    // holds for any other caller.
    const int level = m_session.currentUserGroupLevel();
    // Level 399 is refused, 400 passes. A refusal leaves the status key and the PLC word untouched
    // and is written both to the log and to the exception log.
    if (level < kUnitSwitchLevel) {
        const QString text =
            QStringLiteral("setupGlueBoxScreen::%1 refused: needs the user level %2 (Technician), level: %3")
                .arg(QLatin1String(operation))
                .arg(kUnitSwitchLevel)
                .arg(level);
        qCWarning(lcSetup).noquote() << text;
        HMI::CExceptionLog::writeMemory(text);
        return;
    }
    // Read anew at each click, because the units share this word and it is written back as a
    // whole; a copy kept from earlier could undo another unit's switch.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    quint32 next = word; // NOLINT(clang-analyzer-deadcode.DeadStores): each branch below sets it
    // A clear bit means the unit was on, so this click turns it off. Starting from 0 with the mask
    // 4194304, the first click gives the word 4194304 and status 0, the second the word 0 and
    // status 1.
    if ((word & mask) == 0) {
        next = CL_Home::Util::SetBit(word, mask);
        AppService::setValue(statusKey, QVariant(0));
    } else {
        next = CL_Home::Util::ClearBit(word, mask);
        AppService::setValue(statusKey, QVariant(1));
    }
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(next);
}

void setupGlueBoxScreen::glueBoxPreHeatUnitClicked()
{
    unitClicked("glueBoxPreHeatUnitClicked", uiMaskglueBox_VorwaermZone_DeactivatedVorwahl,
                QStringLiteral("glueBoxPreHeatUnit.vwShapeData"));
}

void setupGlueBoxScreen::glueBoxFinalHeatUnitClicked()
{
    unitClicked("glueBoxFinalHeatUnitClicked", uiMaskglueBox_FinalwaermZone_DeactivatedVorwahl,
                QStringLiteral("glueBoxFinalHeatUnit.vwShapeData"));
}

void setupGlueBoxScreen::glueBoxGlueFeederClicked()
{
    unitClicked("glueBoxGlueFeederClicked", uiMaskglueBox_LeimstreifenVorschub_DeactivatedVorwahl,
                QStringLiteral("glueBoxGlueFeeder.vwShapeData"));
}

void setupGlueBoxScreen::glueBoxPressingUnitClicked()
{
    unitClicked("glueBoxPressingUnitClicked", uiMaskglueBox_Anpresseinheit_DeactivatedVorwahl,
                QStringLiteral("glueBoxPressingUnit.vwShapeData"));
}

void setupGlueBoxScreen::glueBoxPowerReductionClicked()
{
    CL_Home::Util::Click_GlueBox_PowerReduction();
}

// Writes to value only when it returns true, so callers have to test the result before they use
// the number.
bool setupGlueBoxScreen::sliderValue(const QString &key, int *value) const
{
    const QVariant stored = m_controlPropertyMap.value(key);
    if (!stored.isValid() || stored.isNull())
        return false;
    bool ok = false;
    const double number = stored.toDouble(&ok);
    // Checked before the cast, since converting NaN or a number outside the int range to int is
    // undefined in C++. The cast then cuts the fraction: 4250.9 becomes 4250.
    if (!ok || !std::isfinite(number) || number < double(INT_MIN) || number > double(INT_MAX))
        return false;
    *value = int(number);
    return true;
}

void setupGlueBoxScreen::applySliderValues()
{
    // A zone whose slider the page has not set from the PLC (or that holds no
    // number) keeps its target: an untouched slider is no order for 0 %.
    int value = 0;
    if (sliderValue(kPreHeatingSlider, &value))
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerPreHeatingZone(value);
    if (sliderValue(kFinalHeatingSlider, &value))
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerFinalHeatingZone(value);

    // Sent in any case, even when neither slider held a usable number and no target was written.
    m_home.setupPopup().m_varin_Change(QStringLiteral("GlueBoxSlider"), QString());
}

bool setupGlueBoxScreen::onClosing()
{
    int value = 0;
    // A slider without a number counts as unchanged, so a page that has not set its sliders closes
    // without a question. The order of the operands matters: sliderValue fills value before the
    // right side compares it.
    bool equal = !sliderValue(kPreHeatingSlider, &value)
        || V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerPreHeatingZone() == value;
    if (equal)
        equal = !sliderValue(kFinalHeatingSlider, &value)
            || V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag021_GB_diTargetPowerFinalHeatingZone() == value;
    if (equal) {
        emit closeWindow(false);
        return false;
    }
    // Nothing is written to the PLC here. Yes only leads to closeWindow(true); writing the targets
    // takes a call of applySliderValues.
    HMI::CMessageBoxDialog::Show(tr("ApplyTemperatureSettings") + QStringLiteral("?"), tr("Message"), HMI::YesNo,
                                 false);
    return true;
}

void setupGlueBoxScreen::onMessageBoxClosed(int state)
{
    emit closeWindow(state == HMI::AnswerYes);
}

} // namespace setup
