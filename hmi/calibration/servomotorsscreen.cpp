/*
 * Fills a property map whose keys carry the PLC tags, visibility, texts and bar values of the
 * page's controls, and writes the operator's jog, preset and command requests to the PLC. The
 * constructor sets tags, texts and first values; initialize() then adds the event connections and
 * the visibility that depends on the machine's options. New machine data runs through
 * updateStatus() to the voltage model and the current bars. A jog works on one PLC word shared by
 * the axes: pressing an arrow writes axis and direction, releasing it writes 0, and a timer
 * repeats that 0 until the PLC confirms it. Meanwhile m_stopPending blocks new jog commands.
 */
#include "hmi/calibration/servomotorsscreen.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/MData/multidata.h"
#include "hmi/calibration/calibrationaxes.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

#include <QDebug>

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::AxisIndex;
using Calibration::AxisRow;
using Calibration::kAxes;
using V = HMI::VWVariables;

const char *const kCmdTipp = HMI::PlcPath::V_Maschine_Cmd_wCmdTipp;

// Joins the two parts with a dot, so an object "x" and the property "Visible" give the key
// "x.Visible". Writers and readers of the map must both build their keys this way to meet on the
// same entry.
QString key(const char *object, const char *property)
{
    return QString::fromUtf8(object) + QLatin1Char('.') + QString::fromUtf8(property);
}

// The index is the row's position in kAxes and is not range-checked, so the enumeration and the
// table must keep the same order.
const AxisRow &axis(AxisIndex index)
{
    return kAxes[size_t(index)];
}

// The order in which the current bars are refreshed.
const AxisIndex kStatusOrder[] = {
    Calibration::Hoehe, Calibration::Anpress, Calibration::KOOH,      Calibration::KOOV,
    Calibration::KOUH,  Calibration::KOUV,    Calibration::RZOH,      Calibration::RZOV,
    Calibration::RZUH,  Calibration::RZUV,    Calibration::Lineal,    Calibration::ER1M,
    Calibration::NutH,  Calibration::NutV,    Calibration::ER2M_Oben, Calibration::ER2M_Unten};

// The order in which the preset keys write the targets (the corner rounding last,
// one motor or two motors by machine).
const AxisIndex kPresetOrder[] = {
    Calibration::Hoehe,  Calibration::Anpress,   Calibration::KOOH,       Calibration::KOOV, Calibration::KOUH,
    Calibration::KOUV,   Calibration::RZOH,      Calibration::RZOV,       Calibration::RZUH, Calibration::RZUV,
    Calibration::Lineal, Calibration::ER2M_Oben, Calibration::ER2M_Unten, Calibration::ER1M};

// Indexed by controller number from 0, so entry 0 is the text of R1. The entries are pointers to
// the evaluation's own strings, which is why a later change of a text is seen without copying it
// again.
const QString *const kVoltageTexts[] = {&MData::MultiData::strReglerR1Spannung, &MData::MultiData::strReglerR2Spannung,
                                        &MData::MultiData::strReglerR3Spannung, &MData::MultiData::strReglerR4Spannung,
                                        &MData::MultiData::strReglerR5Spannung, &MData::MultiData::strReglerR6Spannung};

// A controller for which the container returns no component counts as not built in.
bool controllerBuiltIn(int index)
{
    auto *component = Hardware::ElectronicComponentContainer::Get(false)->getComponent(
        Hardware::ElectronicComponent::AvialableComponents(index));
    return component && component->isBuiltInMachine();
}

bool twoMotorCornerRounding()
{
    return Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2();
}

} // namespace

// ---- voltage model ------------------------------------------------------------------

VoltageModel::VoltageModel(QObject *parent)
    : QAbstractListModel(parent)
{
    // Rows close up over missing controllers: with only controllers 0 and 2 built in, row 0 shows
    // the R1 text and row 1 the R3 text. The choice is made once here, so a row number must not be
    // taken for a controller number.
    for (int controller = 0; controller < 6; ++controller)
        if (controllerBuiltIn(controller))
            m_texts << kVoltageTexts[controller];
}

int VoltageModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : m_texts.size();
}

QVariant VoltageModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0 || index.row() >= m_texts.size())
        return QVariant();
    // Reads through the pointer at the time of the call, so the view gets the text as it stands
    // now.
    return *m_texts.at(index.row());
}

void VoltageModel::update()
{
    // The pointers in m_texts stay the same when the texts behind them change, so the model has
    // nothing to compare; the reset is what makes views ask data() again.
    beginResetModel();
    endResetModel();
}

// ---- screen -------------------------------------------------------------------------

CServoMotorsScreen::CServoMotorsScreen(HMI::IHomeServices &home, QObject *parent)
    : QObject(parent)
    , m_voltageModel(new VoltageModel(this))
    , m_home(home)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of ServoMotors screen constructor"));
    connect(&m_stopTimer, &QTimer::timeout, this, &CServoMotorsScreen::onStopTick);
    initializeComponent();
    // Creates both message keys with empty texts, so they exist in the map before a stop has ever
    // been requested.
    refreshTexts();
    // Comes before updateStatus(), which reads the currents and voltage texts that MultiData
    // holds.
    MData::MultiData::InitMultiData();
    updateStatus();
    setKey(QStringLiteral("ExpandVoltageView"), false);
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of ServoMotors screen constructor"));
}

CServoMotorsScreen::~CServoMotorsScreen()
{
    // From here on no tick may queue another stop; the one below is written directly.
    m_stopTimer.stop();
    // With no arrow held and no stop open, the jog word needs no further write.
    if (!m_jogHeld && !m_stopPending)
        return;
    // The page's end (the program's shutdown) must not leave an axis moving: the stop
    // once more, waiting for the PLC's confirmation, before the link closes.
    const int axisNumber = m_stopPending ? m_stopAxis : m_jogAxis;
    const PlcConfirmation c = AppService::writeConfirmed(Calibration::plcTag(kCmdTipp), QVariant(uint(0)));
    // The stop registered for the program's end is withdrawn whatever the result above, since the
    // same value has just been written here; the log line keeps whether the PLC confirmed it.
    AppService::clearExitWrite(Calibration::plcTag(kCmdTipp));
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Jog stop of axis %1 at exit: %2")
            .arg(axisNumber)
            .arg(c.confirmed ? QStringLiteral("confirmed by the PLC") : QStringLiteral("not confirmed by the PLC")));
}

// Ties each axis to its PLC values by tag name only. The input gets three tags, for the shown
// position, its state and the target, and the actual field gets a position tag of its own.
void CServoMotorsScreen::initializeComponent()
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Initialize ServoMotors screen"));
    for (const AxisRow &row : kAxes) {
        setKey(key(row.input, "VWItem.Name"), Calibration::axisTag(row, "diVisuPositionAnzeige"));
        setKey(key(row.input, "VWItemStateName"), Calibration::axisTag(row, "wVisuPositionStatus"));
        setKey(key(row.input, "VWItemTargetName"), Calibration::axisTag(row, "diVisuPositionSoll"));
        setKey(key(row.actual, "VWItem.Name"), Calibration::axisTag(row, "diIstPosOhneKorrektur"));
    }
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of Initialize ServoMotors screen"));
}

// The steps build on each other and write the same keys more than once, so the last write wins.
// Step 2 shows and enables, later steps take away again by machine option; moving step 2 further
// down would undo them.
void CServoMotorsScreen::initialize()
{
    using namespace Calibration;
    // 1. Machine-data events.
    if (MData::MultiData *multiData = m_home.multiDataBackend())
        connect(multiData, &MData::MultiData::EventNewData, this, &CServoMotorsScreen::MultiData_EventNewData,
                Qt::UniqueConnection);
    // The jog is withdrawn when the page chooses another axis during a jog.
    if (!m_backendWatched && AppService::getData()) {
        // Qt::UniqueConnection cannot recognise a lambda, so this flag keeps a repeated
        // initialize() from connecting the handler twice. It is set only once the backend data
        // exists, which lets a later call make the connection.
        m_backendWatched = true;
        connect(AppService::getData(), &QQmlPropertyMap::valueChanged, this,
                [this](const QString &name, const QVariant &) { onBackendValueChanged(name); });
    }

    // The first four flags choose which of the axis's controls are touched, and the last one is
    // the value they get. Controls not chosen keep their earlier state; an axis without a picture
    // is passed over for that part.
    const auto show = [this](AxisIndex index, bool input, bool picture, bool actual, bool bar, bool on) {
        const AxisRow &row = axis(index);
        if (input)
            setKey(key(row.input, "Visible"), on);
        if (picture && row.picture)
            setKey(key(row.picture, "Visible"), on);
        if (actual)
            setKey(key(row.actual, "Visible"), on);
        if (bar)
            setKey(key(row.bar, "Visible"), on);
    };
    const auto enable = [this](AxisIndex index, bool on) { setKey(key(axis(index).input, "Enabled"), on); };
    const AxisIndex radiusScrapers[] = {RZOH, RZOV, RZUH, RZUV};

    // 2. The inputs that may be hidden or disabled start shown and enabled.
    for (AxisIndex index : {Hoehe, Anpress, RZOH, RZOV, RZUH, RZUV, Lineal, ER1M, ER2M_Oben, ER2M_Unten}) {
        // Visible and Enabled are separate keys, and the presets ask for both through
        // shownAndEnabled().
        setKey(key(axis(index).input, "Visible"), true);
        enable(index, true);
    }
    // 3. The pressure unit's picture.
    setKey(QStringLiteral("m_pb022_AP_Anpress.Image"),
           Util::getMA_TYP_ossirak4503x_2017() ? QStringLiteral("qrc:/icons/Image_022_AP_AnpressSetX_T21_0.png")
                                               : QStringLiteral("qrc:/icons/Image_022_AP_AnpressSetX_0.png"));
    // 4. to 6. Height, pressure unit and fence without a driven axis.
    if (Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option)) {
        // Disabled as well as hidden, so the Enabled key does not still say true for an axis that
        // cannot be driven.
        enable(Hoehe, false);
        show(Hoehe, true, true, true, true, false);
    }
    if (Util::CheckAggregatOption(C::uiMask022_AP_V_MZ_Option)) {
        enable(Anpress, false);
        show(Anpress, true, true, true, true, false);
    }
    if (!Util::CheckAggregatOption(C::uiMask040_FA_Option) || Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option)) {
        enable(Lineal, false);
        show(Lineal, true, true, true, true, false);
    }
    // 7. Radius scrapers without a driven axis accept no input.
    if (!Util::CheckAggregatOption(C::uiMask050_RZ_Option) || Util::CheckAggregatOption(C::uiMask050_RZ_V_MZ_Option))
        for (AxisIndex index : radiusScrapers)
            enable(index, false);
    // 8. Grooving.
    const bool grooving = Util::getAxisNuten_Used();
    // The step 2 list leaves out the two grooving axes, so their Enabled key is written here.
    if (grooving) {
        enable(NutH, true);
        enable(NutV, true);
    }
    // 9. The radius scrapers hang on controller R2.
    const bool r2 = controllerBuiltIn(Hardware::ElectronicComponent::AchsRegler_2);
    // Overrides the visibility from step 2 but leaves Enabled as step 7 decided it, so a radius
    // scraper can be shown and still accept no input.
    for (AxisIndex index : radiusScrapers)
        show(index, true, true, true, true, r2);
    setKey(QStringLiteral("lbStatusR2Spannung.Visible"), r2);
    // 10.
    if (!grooving) {
        show(NutH, true, true, true, true, false);
        show(NutV, true, true, true, true, false);
    }
    // 11. One-motor corner rounding.
    setKey(QStringLiteral("m_pb044_ER1M.Images"), QStringLiteral("qrc:/icons/Image_044_ER_HorizSet_0.png"));
    const bool hAuto = Util::CheckAggregatOption(C::uiMask044_ER_H_AUTO_Option);
    // The automatic option alone is not enough: one of the two corner rounding options must be set
    // with it.
    const bool oneMotor = hAuto
        && (Util::CheckAggregatOption(C::uiMask044_ER_Option)
            || Util::CheckAggregatOption98(C::uiMask044_ER_HWV2_Option));
    // The picture is left out here and in step 12, so the visibility of this axis's picture is not
    // changed by these calls.
    show(ER1M, true, false, true, true, oneMotor);
    // 12. Two-motor corner rounding.
    if (twoMotorCornerRounding() && hAuto) {
        setKey(QStringLiteral("m_pb044_ER2M_Oben.Images"),
               QStringLiteral("qrc:/icons/Image_044_ER2M_ObenHorizSet_0.png"));
        setKey(QStringLiteral("m_pb044_ER2M_Unten.Images"),
               QStringLiteral("qrc:/icons/Image_044_ER2M_UntenHorizSet_0.png"));
        show(ER2M_Oben, true, true, true, true, true);
        show(ER2M_Unten, true, true, true, true, true);
        // Takes back what step 11 may have shown, so the one-motor and two-motor controls do not
        // appear together.
        show(ER1M, true, false, true, true, false);
    } else {
        // Also reached on a two-motor machine that lacks the automatic option; there step 11 has
        // hidden the one-motor controls too.
        show(ER2M_Oben, true, true, true, true, false);
        show(ER2M_Unten, true, true, true, true, false);
    }
}

QAbstractItemModel *CServoMotorsScreen::getVoltageModel()
{
    return m_voltageModel;
}

QVariantList CServoMotorsScreen::getAxisTable() const
{
    QVariantList axes;
    for (const AxisRow &row : kAxes) {
        QVariantMap axis;
        axis.insert(QStringLiteral("input"), QString::fromUtf8(row.input));
        axis.insert(QStringLiteral("actual"), QString::fromUtf8(row.actual));
        axis.insert(QStringLiteral("bar"), QString::fromUtf8(row.bar));
        // A null picture name becomes an empty string, so the page can test for it without meeting
        // a null pointer.
        axis.insert(QStringLiteral("picture"), row.picture ? QString::fromUtf8(row.picture) : QString());
        axis.insert(QStringLiteral("jogNumber"), row.jogNumber);
        // Height positions are tenths of a millimetre, the others hundredths.
        axis.insert(QStringLiteral("decimals"), row.logDecimals);
        axes << axis;
    }
    return axes;
}

void CServoMotorsScreen::onExpandVoltageViewButtonClicked()
{
    // Flips the stored value; the constructor sets it to false, so the first click expands the
    // view.
    setKey(QStringLiteral("ExpandVoltageView"),
           !m_controlPropertyMap.value(QStringLiteral("ExpandVoltageView")).toBool());
}

// Only an event carrying true refreshes the page; false is ignored.
void CServoMotorsScreen::MultiData_EventNewData(bool sender)
{
    if (sender)
        updateStatus();
}

void CServoMotorsScreen::updateStatus()
{
    m_voltageModel->update();
    for (AxisIndex index : kStatusOrder) {
        const AxisRow &row = axis(index);
        // The permitted current is stored as a whole number of tenths, hence the factor 0.1 that
        // brings it to the unit of the measured current.
        setKey(key(row.bar, "VWItem.Value"),
               getAxisCurrentPercentage(MData::MultiData::axisControllerCurrents, row.currentId,
                                        C::byPLCxx_AxisController_Maximaler_Dauerstrom, 0.1));
    }
}

// Gives the current as a percentage of the axis's permitted continuous current. A stored parameter
// of 80 with factor 0.1 permits 8.0, so a measured 2.0 gives 2.0 / 8.0 * 100 = 25. The result is
// not capped, so an overloaded axis gives more than 100.
double CServoMotorsScreen::getAxisCurrentPercentage(
    const QHash<MData::VoltCurrMDataReader::ControllerCurrents, double> &currents, int id, int position, double factor)
{
    const auto entry = currents.constFind(MData::VoltCurrMDataReader::ControllerCurrents(id));
    // A current that has not been reported shows as an empty bar.
    if (entry == currents.constEnd())
        return 0;
    const int module = getParameterFileForAxisCurrent(id);
    // A negative module means that no row knows this current; it must not reach the cast to
    // quint8, where -1 would turn into module 255.
    const double permitted =
        module < 0 ? 0.0 : Parameters::ParameterAccess::Get(quint8(module), quint8(position)) * factor;
    // Without a permitted value there is nothing to divide by, so the measured current itself is
    // returned and not a percentage.
    if (permitted == 0)
        return entry.value();
    return entry.value() / permitted * 100;
}

// Searches the axis table for the first row with this current and returns its controller module,
// or -1 after a log entry. The caller has to test for the negative value.
int CServoMotorsScreen::getParameterFileForAxisCurrent(int id)
{
    for (const AxisRow &row : kAxes)
        if (row.currentId == id)
            return row.module;
    qCDebug(lcCalibration)
        << "int CServoMotorsScreen::getParameterFileForAxisCurrent(VoltCurrMDataReader::ControllerCurrents)";
    qCDebug(lcCalibration) << "Currents entry " << id << " not found";
    return -1;
}

// ---- jogging ------------------------------------------------------------------------

namespace {

// The axis names by jog number (1 first), as the page names them.
const char *const kAxisNames[] = {QT_TRANSLATE_NOOP("CServoMotorsScreen", "Height"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Fence"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Pressure unit"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Trimmer top, horizontal"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Trimmer top, vertical"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Trimmer bottom, horizontal"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Trimmer bottom, vertical"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Radius scraper top, horizontal"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Radius scraper top, vertical"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Radius scraper bottom, horizontal"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Radius scraper bottom, vertical"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Corner rounding"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Corner rounding top"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Corner rounding bottom"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Grooving, horizontal"),
                                  QT_TRANSLATE_NOOP("CServoMotorsScreen", "Grooving, vertical")};

// A stop still unconfirmed after this long is also told in the message box (once).
constexpr qint64 kStopBoxAfterMs = 10000;

// Jog numbers start at 1 and the array at 0, so number 2 gives "Fence". Numbers outside 1 to 16,
// including the 0 that stands for no axis, fall back to the numbered text.
QString axisName(int jogNumber)
{
    if (jogNumber >= 1 && jogNumber <= int(sizeof kAxisNames / sizeof kAxisNames[0]))
        return CServoMotorsScreen::tr(kAxisNames[jogNumber - 1]);
    return CServoMotorsScreen::tr("Axis %1").arg(jogNumber);
}

} // namespace

// The single way to a jog command for both arrows. Callers must check the result, because on false
// nothing was written and no arrow may be treated as held.
bool CServoMotorsScreen::SetAxesModeForTippAndInkr(quint8 mode)
{
    if (mode != 1 && mode != 2 && mode != 4 && mode != 8)
        return false;
    // One word serves every axis: a new command while the last stop is unconfirmed
    // could start an axis that the operator believes stopped, or be taken back by the
    // stop still on its way.
    if (m_stopPending) {
        qCWarning(lcCalibration).noquote()
            << QStringLiteral("CServoMotorsScreen: jog refused, the stop of axis %1 is not yet confirmed by the PLC")
                   .arg(m_stopAxis);
        // Remembered until the stop is confirmed, so that refreshTexts() can give the reason for
        // as long as it holds.
        m_jogRefused = true;
        refreshTexts();
        return false;
    }
    // The mode is stored first because the command word below is built from the values read back.
    V::setInkrementAndTipp_AxisCmd(mode);
    const int command = V::getInkrementAndTipp_AxisCmd();
    const int axisNumber = V::getInkrementAndTipp_AxisNr();
    // The low byte carries the axis number and the high byte the command: axis 3 with command 4
    // gives 3 + 256 * 4 = 1027. Axis and direction therefore reach the PLC in one write.
    AppService::setValue(Calibration::plcTag(kCmdTipp), QVariant(uint(quint16(axisNumber + 256 * command))));
    // Only modes 4 and 8, the ones the arrows use, are remembered as a jog to be stopped; modes 1
    // and 2 leave these fields alone.
    if (mode == 4 || mode == 8) {
        m_jogAxis = axisNumber;
        m_jogMode = mode;
        // Whatever ends the program from here writes the stop first.
        AppService::setExitWrite(Calibration::plcTag(kCmdTipp), QVariant(uint(0)));
    }
    return true;
}

void CServoMotorsScreen::m_pbLeft_MouseDown()
{
    if (!SetAxesModeForTippAndInkr(4))
        return;
    // Set only after the command was sent, so a refused press does not light the arrow.
    m_jogHeld = true;
    refreshArrows();
}

void CServoMotorsScreen::m_pbRight_MouseDown()
{
    if (!SetAxesModeForTippAndInkr(8))
        return;
    m_jogHeld = true;
    refreshArrows();
}

int CServoMotorsScreen::stopPeriod() const
{
    // The fallback in milliseconds when there is no PLC client or no cyclic list. Otherwise the
    // list's update rate is used, held between 20 and 10000: a rate of 5 gives 20, a rate of 500
    // stays 500.
    int period = 300;
    if (PlcClient *client = AppService::getPlcClient())
        if (void *list = AppService::getCycList())
            period = int(qBound<unsigned long>(20, client->CycGetUpdateRate(list), 10000));
    return period;
}

// Starts the stop or joins one already running, so it may be called repeatedly, for example by a
// release followed by resetButtons(true). Only the first call fixes the axis and the start time.
void CServoMotorsScreen::withdrawJog()
{
    // Kept in a local because the member is cleared before the stop's axis is chosen.
    const bool held = m_jogHeld;
    m_jogHeld = false;
    if (!m_stopPending) {
        m_stopPending = true;
        // The stop belongs to the axis that jogged; without a jog, to the chosen one.
        m_stopAxis = (held || m_jogAxis != 0) ? m_jogAxis : V::getInkrementAndTipp_AxisNr();
        m_stopOverdue = false;
        m_stopBoxShown = false;
        // Started once per stop and not at each repetition, so the 10 s for the message box count
        // from the first request.
        m_stopSince.start();
        AppService::setExitWrite(Calibration::plcTag(kCmdTipp), QVariant(uint(0)));
    }
    // A write still under way will report its own outcome, so a second one is not queued beside
    // it.
    if (!m_stopInFlight)
        sendJogStop();
    // A running timer is left alone; restarting it with each release would push the next
    // repetition back.
    if (!m_stopTimer.isActive())
        m_stopTimer.start(stopPeriod());
}

// The returned value becomes the in-flight flag: if it is false, no outcome is awaited and the
// next tick sends again.
void CServoMotorsScreen::sendJogStop()
{
    // Queued without waiting; the outcome comes back on this thread.
    m_stopInFlight = AppService::postConfirmedWrite(Calibration::plcTag(kCmdTipp), QVariant(uint(0)), this,
                                                    [this](const PlcConfirmation &c) { onStopOutcome(c.confirmed); });
}

void CServoMotorsScreen::onStopOutcome(bool confirmed)
{
    // Cleared before anything else, on success and failure alike, because onStopTick() repeats the
    // stop only while this flag is down.
    m_stopInFlight = false;
    // An outcome that arrives when no stop is open changes nothing more.
    if (!m_stopPending)
        return;
    if (confirmed) {
        confirmJogStop();
        return;
    }
    // The failure only turns on the text; the repetition is left to the timer, so a link that
    // fails at once is not flooded with writes.
    m_stopOverdue = true;
    refreshTexts();
}

void CServoMotorsScreen::onStopTick()
{
    // With no stop open the timer ends itself.
    if (!m_stopPending) {
        m_stopTimer.stop();
        return;
    }
    // A cycle without confirmation: the page says so from now on.
    m_stopOverdue = true;
    // One stop with the link at a time, at the cycle period.
    if (!m_stopInFlight)
        sendJogStop();
    // Must run before the box below, which takes its text from the key written here.
    refreshTexts();
    // The wait is checked only on ticks, so the box comes with the first tick at or after 10 s: at
    // a period of 300 ms that is nominally the 34th, at 10.2 s.
    if (!m_stopBoxShown && m_stopSince.elapsed() >= kStopBoxAfterMs) {
        // Set before the box opens, so a tick that arrives while it is open cannot bring up a
        // second one.
        m_stopBoxShown = true;
        HMI::CExceptionLog::writeMemory(
            QStringLiteral("Jog stop of axis %1 not confirmed by the PLC for 10 s").arg(m_stopAxis));
        HMI::CMessageBoxDialog::Show(m_controlPropertyMap.value(QStringLiteral("AxisStopNotConfirmed.Text")).toString(),
                                     false);
    }
}

// The only place where a pending stop ends, and with it the block on new jogs. The fields are
// reset before the two refresh calls, because those derive the arrows and texts from them.
void CServoMotorsScreen::confirmJogStop()
{
    m_stopTimer.stop();
    m_stopPending = false;
    m_stopOverdue = false;
    m_jogRefused = false;
    m_stopAxis = 0;
    m_jogAxis = 0;
    m_jogMode = 0;
    // Given up only now: until the confirmation, the program's end still had to write the 0.
    AppService::clearExitWrite(Calibration::plcTag(kCmdTipp));
    refreshArrows();
    refreshTexts();
}

void CServoMotorsScreen::refreshArrows()
{
    // The arrows show the chosen axis's own state: on while its jog is held or its
    // stop is unconfirmed.
    const bool lit = m_jogAxis != 0 && (m_jogHeld || m_stopPending) && V::getInkrementAndTipp_AxisNr() == m_jogAxis;
    // Mode 4 belongs to the left arrow and mode 8 to the right. Unlit arrows are written as 0, so
    // changing to another axis also clears the light of the old one.
    setKey(QStringLiteral("m_pbLeft.VWItem.Value"), lit && m_jogMode == 4 ? 1 : 0);
    setKey(QStringLiteral("m_pbRight.VWItem.Value"), lit && m_jogMode == 8 ? 1 : 0);
}

// Derives both messages from the stop's state. The stop message waits until a cycle has passed or
// a write has failed, so a quick confirmation shows nothing, while the refusal appears at once
// because the operator has just pressed an arrow.
void CServoMotorsScreen::refreshTexts()
{
    const bool shown = m_stopPending && m_stopOverdue;
    const QString axis = axisName(m_stopAxis);
    const QString stop = shown ? tr("Axis stop not confirmed by the PLC: %1").arg(axis) : QString();
    const QString refused =
        m_stopPending && m_jogRefused ? tr("No new jog until the PLC confirms the stop of %1").arg(axis) : QString();
    // Written only on a change, since this runs at every tick. The second test covers the first
    // call, where the text is empty and the key does not exist yet.
    if (m_controlPropertyMap.value(QStringLiteral("AxisStopNotConfirmed.Text")).toString() != stop
        || !m_controlPropertyMap.contains(QStringLiteral("AxisStopNotConfirmed.Text")))
        setKey(QStringLiteral("AxisStopNotConfirmed.Text"), stop);
    if (m_controlPropertyMap.value(QStringLiteral("JogRefused.Text")).toString() != refused
        || !m_controlPropertyMap.contains(QStringLiteral("JogRefused.Text")))
        setKey(QStringLiteral("JogRefused.Text"), refused);
}

void CServoMotorsScreen::m_pbLeft_MouseUp()
{
    // Both releases do the same, because the stop word is 0 for either direction.
    withdrawJog();
}
void CServoMotorsScreen::m_pbRight_MouseUp()
{
    withdrawJog();
}

void CServoMotorsScreen::onBackendValueChanged(const QString &name)
{
    // The handler hears every change in the backend map, but only the chosen axis matters for the
    // jog and its arrows.
    if (name != QLatin1String("InkrementAndTipp.AxisNr"))
        return;
    // A jog of the old axis is withdrawn; its stop stays with it.
    if (m_jogHeld)
        withdrawJog();
    refreshArrows();
}

// True hides both arrows and also withdraws the jog, because a hidden arrow might never report its
// release. This sends a stop even when no jog was running; false only shows the arrows again.
void CServoMotorsScreen::resetButtons(bool value)
{
    setKey(QStringLiteral("m_pbLeft.Visible"), !value);
    setKey(QStringLiteral("m_pbRight.Visible"), !value);
    if (value)
        withdrawJog();
}

// ---- soft keys and presets ----------------------------------------------------------

void CServoMotorsScreen::softKey0OnClick()
{
    AppService::setValue(Calibration::plcTag(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bStartAchsenPositionieren), true);
}

void CServoMotorsScreen::softKeySaveOnClick()
{
    // Shares one PLC word with softKeyReloadOnClick(): bit 18 here, bit 7 there. Only the single
    // bit is addressed, not the whole word.
    AppService::setValueBit(Calibration::plcTag(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu), 18, true);
}

void CServoMotorsScreen::softKey2OnClick()
{ }

void CServoMotorsScreen::softKeyReloadOnClick()
{
    AppService::setValueBit(Calibration::plcTag(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu), 7, true);
}

void CServoMotorsScreen::softKey4OnClick()
{
    // The number is the position of the stored target within each axis's controller module; the
    // next key uses position 4.
    presetTargets(3);
}
void CServoMotorsScreen::softKey5OnClick()
{
    presetTargets(4);
}

// Reads the decisions of initialize() back from the map, so the presets follow the same machine
// options as the page.
bool CServoMotorsScreen::shownAndEnabled(const char *input) const
{
    return m_controlPropertyMap.value(key(input, "Visible")).toBool()
        && m_controlPropertyMap.value(key(input, "Enabled")).toBool();
}

// Writes a stored position from each axis's controller module as its new target. It only sets
// targets; the start command is a separate key, softKey0OnClick().
void CServoMotorsScreen::presetTargets(quint8 position)
{
    using Calibration::PresetRule;
    const bool twoMotors = twoMotorCornerRounding();
    for (AxisIndex index : kPresetOrder) {
        const AxisRow &row = axis(index);
        bool write = false;
        // The row's rule decides first. The two corner rounding rules exclude each other through
        // twoMotors, so a preset writes either the one-motor or the two-motor targets.
        switch (row.preset) {
        case PresetRule::Always:
            write = true;
            break;
        case PresetRule::WhenShown:
            write = shownAndEnabled(row.input);
            break;
        case PresetRule::OneMotor:
            write = !twoMotors && shownAndEnabled(row.input);
            break;
        case PresetRule::TwoMotor:
            write = twoMotors && shownAndEnabled(row.input);
            break;
        case PresetRule::Never:
            break;
        }
        // A controller module without the stored position would drive the axis to 0.
        if (!write || Parameters::ParameterAccess::ParameterCount(quint8(row.module)) <= position)
            continue;
        // Reached only if the module holds more parameters than the position: with 4 parameters,
        // position 3 is written and position 4 is skipped, which leaves that axis's target as it
        // was.
        AppService::setValue(Calibration::axisTag(row, "diVisuPositionSoll"),
                             Parameters::ParameterAccess::Get(quint8(row.module), position));
    }
}
