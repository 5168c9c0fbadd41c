// The tabs of the units without an adjusting axis of their own: the chain conveyor
// (page type 0), the glue pot (page type 1) and the edge excess (page type 3).
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"

#include <limits>

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::LogTemplate;
using Calibration::logTemplate;
using Calibration::plcTag;
using Parameters::ParameterAccess;

// Kept as a bare path because both users pass it through plcTag() when they name a control. The
// chain conveyor and the glue pot tab each point a check box at this one word, and the box's
// BitNumber decides which bit it shows.
const char *const kPreselectionTag = HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu;
// An HMI value, not a PLC path: it is read with AppService::getValue, while the machine length
// below goes through readPlcInt. The second entry of group box 4 is bound to this name, so a new
// name here has to reach the binding table and both readers together.
const QString kMeasured = QStringLiteral("Eich.013_KF_WerkstueckGemessen");
const QString kMachineLength = QLatin1String(HMI::PlcPath::V_Maschine_Ag013_KF_diWerkstuecklaenge);
// Working copies of the edge excess entries. Init fills them from parameters 68 and 69 of module
// 35, the operator edits them through the bound fields, and the save writes them back to the same
// positions.
const QString kFront = QStringLiteral("EdgeExcessFront_NoPLCData");
const QString kBack = QStringLiteral("EdgeExcessBack_NoPLCData");

// Shortest workpiece for the chain conveyor calibration, in 0.1 mm.
constexpr qint64 kMinimumLength = 15000;

// The lengths of the chain conveyor log lines and messages: tenths of a millimetre in
// the general format with six significant digits.
QString lengthText(qint64 tenths)
{
    // Dividing as double keeps the tenth: 15004 becomes "1500.4" and 20000 becomes "2000", since
    // the general format drops trailing zeros. Beyond six digits it rounds, so 1234567 gives
    // "123457".
    return QString::number(double(tenths) / 10.0, 'g', 6);
}

// Takes bare control names and appends the property itself, so an entry must not carry ".Visible".
// It can only switch controls off; whatever a tab needs to see has to be set to true separately.
void hide(CCalibrationAggregate &screen, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        screen.setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), false);
}

} // namespace

// ---- chain conveyor -----------------------------------------------------------------

void CCalibrationAggregate::Init_Controls_Kettenfoerderer()
{
    // This box is shown explicitly because the tab uses it for a bit of the preselection word,
    // bound further down; its neighbours in group box 1 are hidden.
    setControl(QStringLiteral("m_cb_grb01_03.Visible"), true);
    setControl(QStringLiteral("m_grb_02.BackColor"), QStringLiteral("#808080"));
    setControl(QStringLiteral("m_grb_03.BackColor"), QStringLiteral("#808080"));

    setControl(QStringLiteral("txtInfo01.Visible"), true);
    setControl(QStringLiteral("txtInfo02.Visible"), true);
    setControl(QStringLiteral("txtInfo01.Text"), QStringLiteral(">1500 mm"));
    setControl(QStringLiteral("txtInfo02.Text"), QStringLiteral(">1500 mm"));

    // Group boxes 2 and 3 keep their value fields but lose the select, save and cancel buttons, so
    // they serve as displays here. Calibration itself runs through group box 4.
    hide(*this,
         {"m_ib_grb01_Start", "m_pb_grb01_02", "m_VarIn_grb01_02", "m_ib_Select_grb02", "m_ib_grb02_Save",
          "m_ib_grb02_Res", "m_ib_Select_grb03", "m_pb_grb03_11", "m_pb_grb03_12", "m_rb_grb03_01", "m_rb_grb03_02",
          "m_ib_grb03_Save", "m_ib_grb03_Res", "m_VarOut_grb04_01", "m_VarOut_grb04_02"});

    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.DecPoint"), 0);
    setControl(QStringLiteral("m_VarIn_grb02_02.VWItem.DecPoint"), 0);
    setControl(QStringLiteral("m_VarIn_grb03_01.VWItem.DecPoint"), 1);
    setControl(QStringLiteral("m_VarIn_grb03_01.VWItem.divideValueBy"), 100);
    setControl(QStringLiteral("m_VarIn_grb03_02.VWItem.DecPoint"), 1);
    setControl(QStringLiteral("m_VarIn_grb03_02.VWItem.divideValueBy"), 100);
    setControl(QStringLiteral("m_VarIn_grb04_01.VWItem.DecPoint"), 1);
    setControl(QStringLiteral("m_VarIn_grb04_02.VWItem.DecPoint"), 1);

    // The name is a QString while the other members are plain literals, because it holds either an
    // HMI value name or the result of plcTag(), which is built at run time.
    struct Binding
    {
        const char *field;
        QString name;
        const char *picture;
        const char *image;
    };
    // Each row ties a value field to the picture beside it. The two rows of group box 4 matter for
    // the save: they show the machine's workpiece length and take the measured one, the same two
    // values the save compares.
    const Binding bindings[] = {
        {"m_VarIn_grb01_01", QStringLiteral("Eich.040_FA_Eichkante"), "m_pb_grb01_01",
         "Image_015_KZ_EichKantenstaerke_0"},
        {"m_VarIn_grb02_01", plcTag(HMI::PlcPath::V_Maschine_Ag013_KF_iKettenradFlankeHigh), "m_pb_grb02_01",
         "Image_013_KF_FlankeHigh_0"},
        {"m_VarIn_grb02_02", plcTag(HMI::PlcPath::V_Maschine_Ag013_KF_iKettenradFlankeLow), "m_pb_grb02_02",
         "Image_013_KF_FlankeLow_0"},
        {"m_VarIn_grb03_01", plcTag(HMI::PlcPath::V_Maschine_Ag013_KF_iKettenradSpeedMax), "m_pb_grb03_01",
         "Image_013_KF_SpeedMax_0"},
        {"m_VarIn_grb03_02", plcTag(HMI::PlcPath::V_Maschine_Ag013_KF_iKettenradSpeedMin), "m_pb_grb03_02",
         "Image_013_KF_SpeedMin_0"},
        {"m_VarIn_grb04_01", plcTag(HMI::PlcPath::V_Maschine_Ag013_KF_diWerkstuecklaenge), "m_pb_grb04_01",
         "Image_013_KF_Werkstuecklaenge_0"},
        {"m_VarIn_grb04_02", kMeasured, "m_pb_grb04_02", "Image_013_KF_WerkstuecklaengeGemessen_0"},
    };
    // The property suffixes are added here, so the table holds control names without them.
    for (const Binding &binding : bindings) {
        setControl(QString::fromLatin1(binding.field) + QStringLiteral(".VWItem.Name"), binding.name);
        setControl(QString::fromLatin1(binding.picture) + QStringLiteral(".Images"),
                   QString::fromLatin1(binding.image));
    }
    // Target and displayed value are the same HMI value for this field, so an entry changes
    // directly what it shows.
    setControl(QStringLiteral("m_VarIn_grb01_01.VWItemTargetName"), QStringLiteral("Eich.040_FA_Eichkante"));
    setControl(QStringLiteral("m_VarIn_grb01_01.VWItemStateName"), QStringLiteral("__UNLINKED_I4"));

    setControl(QStringLiteral("m_cb_grb01_03.LocalizedText"), tr("SchutzInaktiv"));
    // Selects bit 8 of the shared preselection word. The glue pot tab uses bit 1 of the same word,
    // so the two boxes do not switch each other.
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.BitNumber"), 8);
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.Name"), plcTag(kPreselectionTag));

    setControl(QStringLiteral("m_grb_02.LocalizedText"), tr("Chain feeder"));
    setControl(QStringLiteral("m_grb_03.LocalizedText"), tr("Chain feeder"));
}

// Selecting this calibration moves nothing and presets no aggregates; it just tells the operator
// what to do. The checks on the lengths all wait until the save.
void CCalibrationAggregate::m_ib_Select_grb04Fkt_Kettenfoerderer()
{
    m_statusText = tr("KettenfördererManuellEichenVorwahl");
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
}

// Corrects the stored circumference by the ratio of measured to machine length. Every refusal sets
// a message, shows it and returns false before anything is stored; the parameter is written only
// when the message stays empty.
bool CCalibrationAggregate::m_ib_grb04_Save_Kettenfoerderer()
{
    const qint64 length = readPlcInt(kMachineLength);
    const qint64 measured = AppService::getValue(kMeasured).toInt();
    // Held as qint64 like the lengths, so that the multiplications below are done in 64 bits
    // without a cast.
    const qint64 circumference = ParameterAccess::Get(C::Par01, 43);
    const qint64 minimum = ParameterAccess::Get(C::Par02, 12);
    const qint64 maximum = ParameterAccess::Get(C::Par02, 13);

    // The products in 64 bits: a long workpiece times a large circumference does not
    // fit into 32 bits. The divisions truncate as before.
    const auto limitLength = [&](qint64 limit) {
        // Reverses the calculation of the new value: it gives the measured length at which the
        // circumference would just reach the limit, so the operator sees a length and not a
        // parameter value. With length 20000, circumference 5000 and limit 4900 it is 19600, shown
        // as "1960". A circumference of 0 would divide by zero, hence the fixed "0".
        return circumference > 0 ? lengthText(length * limit / circumference) : lengthText(0);
    };
    QString message;
    qint64 value = 0;
    // The checks run from the missing value to the short one, so an empty reading gets its own
    // text. They also guarantee a length above zero before it is used as divisor.
    if (length == 0) {
        message = tr("LängeWerkstück") + QStringLiteral(": = 0 ");
    } else if (measured == 0) {
        message = tr("GemesseneWerkstücklänge") + QStringLiteral(": = 0 ");
    } else if (length <= kMinimumLength) {
        // The limit itself is refused: 15000 fails and 15001 passes. A negative reading ends here
        // as well, since only zero was caught above.
        message = tr("LängeWerkstück") + QStringLiteral(": > 1500 mm");
    } else if (measured <= kMinimumLength) {
        message = tr("GemesseneWerkstücklänge") + QStringLiteral(": > 1500 mm");
    } else {
        // With circumference 5000, machine length 20000 and measured length 20100 the result is
        // 100500000 / 20000 = 5025. A value equal to the minimum or maximum is still accepted.
        value = circumference * measured / length;
        // The stored value is a 32-bit parameter: beyond that the maximum refuses it too.
        if (value < minimum)
            message = QStringLiteral("%1: %2 mm < min: %3")
                          .arg(tr("GemesseneWerkstücklänge"), lengthText(measured), limitLength(minimum));
        else if (value > maximum || value > std::numeric_limits<qint32>::max())
            message = QStringLiteral("%1: %2 mm > max: %3")
                          .arg(tr("GemesseneWerkstücklänge"), lengthText(measured), limitLength(maximum));
    }
    if (!message.isEmpty()) {
        m_statusText = message;
        showErrorBox(m_statusText);
        setControl(QStringLiteral("lbStatus.Text"), m_statusText);
        return false;
    }

    // Position 43 is also where the old circumference was read, so the next calibration starts
    // from this result and not from the original value. The narrowing is covered by the 32-bit
    // check above.
    if (!saveParameters(C::Par01, {{43, qint32(value)}}))
        return false;
    // Requested only after the parameter was stored; a failed save leaves the preselection alone.
    setPreselection(C::uiMaskReInit_PLC_Vorwahl, true);
    logCalibration(
        logTemplate(LogTemplate::ChainSave).arg(lengthText(value), lengthText(length), lengthText(measured)));
    // The text shown is the log line, which logCalibration has just made the status text.
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    return true;
}

// Reads both lengths afresh for the log and leaves the circumference parameter untouched. The
// measured value also stays in its entry field.
void CCalibrationAggregate::m_ib_grb04_Res_Kettenfoerderer()
{
    const qint64 length = readPlcInt(kMachineLength);
    const qint64 measured = AppService::getValue(kMeasured).toInt();
    // The line becomes the status text; the status bar keeps the cancel message.
    logCalibration(logTemplate(LogTemplate::ChainCanceled).arg(lengthText(length), lengthText(measured)));
    // The same grey that Init gives the two group boxes, so cancelling brings back their initial
    // look.
    setControl(QStringLiteral("m_grb_02.BackColor"), QStringLiteral("#808080"));
    setControl(QStringLiteral("m_grb_03.BackColor"), QStringLiteral("#808080"));
}

// ---- glue pot -----------------------------------------------------------------------

void CCalibrationAggregate::Init_Controls_Leimbecken()
{
    setControl(QStringLiteral("m_cb_grb03_03.Visible"), true);
    // Group boxes 1, 2 and 4 go as a whole, while group box 3 stays and loses its single controls,
    // leaving room for the diagnosis box shown above.
    hide(*this,
         {"m_grb_01", "m_ib_Select_grb02", "m_grb_02", "m_pb_grb03_01", "m_pb_grb03_02", "m_VarIn_grb03_01",
          "m_VarIn_grb03_02", "m_pb_grb03_11", "m_pb_grb03_12", "m_rb_grb03_01", "m_rb_grb03_02", "m_ib_grb03_Save",
          "m_ib_Select_grb04", "m_grb_04"});
    setControl(QStringLiteral("m_cb_grb03_03.VWItem.BitNumber"), 1);
    // The visible "Diagnostic" box shows and switches the diagnosis bit of the
    // preselection word; the hidden box of group box 1 carries the word as well.
    setControl(QStringLiteral("m_cb_grb03_03.VWItem.Name"), plcTag(kPreselectionTag));
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.Name"), plcTag(kPreselectionTag));
}

// Puts the machine into the diagnosis state: the aggregate state is cached before it is changed,
// the targets are written next, and the program is reported as loaded and the diagnosis
// preselected only at the end, when everything is in place.
void CCalibrationAggregate::m_ib_Select_grb03Fkt_Leimbecken()
{
    Util::CacheAggregatStatus();
    SetAggregate0Punkt();
    Util::Park_045_NU_Nuten();
    setAggregateBits(
        {{0x800, false}, {0x1000, false}, {0x2000, false}, {0x4000, false}, {0x40000, false}, {0x80000, false}});
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll),
             ParameterAccess::Get(C::Par00, 15));
    // Has an effect only with a fence axis, as the name of the call and its use in the height tab
    // show; the zero is the target position.
    setFenceTargetIfFenceAxis(0);
    finishAggregates();
    m_statusText = tr("LeimbeckenDiagnose");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
    setPreselection(C::uiMask020_LB_DG_Vorwahl, true);
}

// Takes back the preselection bit set by the select function. The aggregate bits and the thickness
// target written there are not restored here.
void CCalibrationAggregate::m_ib_grb03_Res_Leimbecken()
{
    setPreselection(C::uiMask020_LB_DG_Vorwahl, false);
}

// ---- edge excess --------------------------------------------------------------------

void CCalibrationAggregate::Init_Controls_EdgeExcess()
{
    // Only group box 4 remains, with its two entry fields for front and back; the output fields
    // beside them have no value on this tab.
    hide(*this,
         {"m_grb_01", "m_ib_Select_grb02", "m_grb_02", "m_ib_Select_grb03", "m_grb_03", "m_VarOut_grb04_01",
          "m_VarOut_grb04_02"});
    setControl(QStringLiteral("m_pb_grb04_01.Images"), QStringLiteral("Image_021_GlueBox_Zufuhr_VO_0"));
    setControl(QStringLiteral("m_pb_grb04_02.Images"), QStringLiteral("Image_021_GlueBox_Zufuhr_HI_0"));
    setControl(QStringLiteral("m_VarIn_grb04_01.VWItem.Name"), kFront);
    setControl(QStringLiteral("m_VarIn_grb04_02.VWItem.Name"), kBack);
    setControl(QStringLiteral("m_VarIn_grb04_01.VWItem.DecPoint"), 1);
    setControl(QStringLiteral("m_VarIn_grb04_02.VWItem.DecPoint"), 1);

    // Positions 68 and 69 hold the two sides, position 55 their sum. When both sides are 0 the sum
    // is split evenly, so a stored 20 is offered as 10 and 10. If just one side is 0, both are
    // taken as stored.
    qint32 front = ParameterAccess::Get(35, 68);
    qint32 back = ParameterAccess::Get(35, 69);
    if (front == 0 && back == 0)
        front = back = ParameterAccess::Get(35, 55) / 2;
    // Overwrites the working copies every time the tab is set up, so entries that were not saved
    // are gone afterwards.
    AppService::setValue(kFront, front);
    AppService::setValue(kBack, back);
}

bool CCalibrationAggregate::m_ib_grb04_Save_EdgeExcess()
{
    // Called before the parameters are written, so it runs even when the save then fails.
    EichLog();
    const qint32 front = AppService::getValue(kFront).toInt();
    const qint32 back = AppService::getValue(kBack).toInt();
    // All three positions go into one call to keep 55 equal to the sum of 68 and 69: entries of 12
    // and 8 store 20. Changing one side elsewhere without the sum would break that rule.
    if (!saveParameters(35, {{68, front}, {69, back}, {55, front + back}}))
        return false;
    setPreselection(C::uiMaskReInit_PLC_Vorwahl, true);
    return true;
}
