// The two radius-scraper tabs (page types 6 and 7): one handler set over the twin
// record of the tab; the named top and bottom handlers are thin entries.

#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/calibration/calibrationscrapers.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/constants.h"

namespace Calibration {

// The record is filled by position, and neighbouring fields share a type, so two swapped entries
// still compile and send a value to the wrong axis, parameter or log line. The six parameter
// numbers, 14, 15 and 18 to 21, are positions in module 1. They do not overlap those of the bottom
// record, so saving one tab leaves the other tab's values alone.
const ScraperTwin kScraperTop = {
    6,
    "V_AxisRZOH",
    "V_AxisRZOV",
    "Eich.050_RZ_OffWerkObenHoriz",
    "Eich.050_RZ_OffWerkObenVert",
    18,
    19,
    20,
    21,
    "Eich.043_KF_OHOffRZ",
    "Eich.043_KF_OVOffRZ",
    14,
    15,
    "Image_050_RZ_RadienziehklingeObenSetX_0",
    "Image_050_RZ_RadienziehklingeObenSetY_0",
    "Image_050_RZ_ObenRefDetail_0",
    "Image_050_RZ_ZiehklingeObenRef_0",
    "Image_043_KF_OHOffRZ_0",
    "Image_043_KF_OVOffRZ_0",
    LogTemplate::RZ_O_OffsetSave,
    LogTemplate::RZ_O_OffsetCanceled,
    LogTemplate::RZ_O_Reset0,
    LogTemplate::RZ_O_ZeroSave,
    LogTemplate::RZ_O_ZeroCanceled,
    LogTemplate::RZ_O_TrimmerSave,
    LogTemplate::RZ_O_TrimmerCanceled,
    LogTemplate::RZOH_ManualCanceled,
    LogTemplate::RZOV_ManualCanceled,
};

// Field for field the counterpart of kScraperTop, with 16, 17 and 22 to 25 as its module 1
// positions. The shared handlers know the tabs apart only through this record, so a new difference
// between the tabs belongs here and not in a handler.
const ScraperTwin kScraperBottom = {
    7,
    "V_AxisRZUH",
    "V_AxisRZUV",
    "Eich.050_RZ_OffWerkUntenHoriz",
    "Eich.050_RZ_OffWerkUntenVert",
    22,
    23,
    24,
    25,
    "Eich.043_KF_UHOffRZ",
    "Eich.043_KF_UVOffRZ",
    16,
    17,
    "Image_050_RZ_RadienziehklingeUntenSetX_0",
    "Image_050_RZ_RadienziehklingeUntenSetY_0",
    "Image_050_RZ_UntenRefDetail_0",
    "Image_050_RZ_ZiehklingeUntenRef_0",
    "Image_043_KF_UHOffRZ_0",
    "Image_043_KF_UVOffRZ_0",
    LogTemplate::RZ_U_OffsetSave,
    LogTemplate::RZ_U_OffsetCanceled,
    LogTemplate::RZ_U_Reset0,
    LogTemplate::RZ_U_ZeroSave,
    LogTemplate::RZ_U_ZeroCanceled,
    LogTemplate::RZ_U_TrimmerSave,
    LogTemplate::RZ_U_TrimmerCanceled,
    LogTemplate::RZUH_ManualCanceled,
    LogTemplate::RZUV_ManualCanceled,
};

} // namespace Calibration

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::ScraperTwin;
using Parameters::ParameterAccess;

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// "V_AxisRZOH" and "diIstPosOhneKorrektur" give "V_AxisRZOH.diIstPosOhneKorrektur". This is the
// form readPlcInt and writePlc get here; control bindings need the longer tag built in
// rzInitControls.
QString axisVar(const char *axis, const char *variable)
{
    return QString::fromLatin1(axis) + QLatin1Char('.') + QString::fromLatin1(variable);
}

// Written by the zero-point and reset handlers and read back for their log lines. The inputs of
// group 4 are bound to the same variable, so a value entered there and one written here meet in
// one place.
const char *const kReference = "cmd.di0x4B_WriteReferenzWithValue";
const char *const kActual = "diIstPosOhneKorrektur";

// A value that does not convert to a number comes back as 0, so an unreadable entry counts as an
// offset of 0.
qint32 hmiInt(const char *name)
{
    return AppService::getValue(QString::fromLatin1(name)).toInt();
}

void setHmi(const char *name, qint32 value)
{
    AppService::setValue(QString::fromLatin1(name), value);
}

// Asks the PLC on each call. A handler that picks several positions by cutter type should call it
// once and keep the answer, as rzSaveGrb02 does, so that both axes come from the same set.
int cutterType()
{
    return CCalibrationAggregate::readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Prog_byFraesertyp));
}

} // namespace

// ---- the handler set over the twin record ---------------------------------------------

void CCalibrationAggregate::rzInitControls(const ScraperTwin &t)
{
    // Puts the tag prefix before the axis variable, because a control's VWItem names are full tags
    // while axisVar alone gives only the path.
    const auto tag = [](const char *axis, const char *variable) {
        return HMI::PlcTag::below(QString()) + axisVar(axis, variable);
    };
    // Set in both directions, shown and hidden, because the trimmer tabs work on the same control
    // names and a state left by another tab would otherwise remain.
    setControl(QStringLiteral("m_cb_grb01_03.Visible"), true);
    setControl(QStringLiteral("m_ib_grb02_Reset0.Visible"), true);
    setControl(QStringLiteral("m_pb_grb03_03.Visible"), true);
    setControl(QStringLiteral("m_VarIn_grb03_03.Visible"), true);
    setControl(QStringLiteral("m_VarIn_grb03_01.Visible"), false);
    setControl(QStringLiteral("m_pb_grb03_12.Visible"), false);

    // Row 1 of a group belongs to the horizontal axis and row 2 to the vertical one. The same
    // order holds for the images and the entries below.
    const struct
    {
        const char *input;
        const char *axis;
    } rows[] = {{"m_VarIn_grb01_01", t.axisH}, {"m_VarIn_grb01_02", t.axisV}};
    for (const auto &row : rows) {
        const QString input = QString::fromLatin1(row.input);
        // Each position field needs three bindings: the status, the target and the displayed
        // position of its axis. All three must name the same axis, or the field would judge one
        // motor by the target of another.
        setControl(input + QStringLiteral(".VWItemStateName"), tag(row.axis, "wVisuPositionStatus"));
        setControl(input + QStringLiteral(".VWItemTargetName"), tag(row.axis, "diVisuPositionSoll"));
        setControl(input + QStringLiteral(".VWItem.Name"), tag(row.axis, "diVisuPositionAnzeige"));
    }
    // In group 4 the input is bound straight to the reference variable and the output beside it to
    // the actual position. That is why rzResGrb04 has to overwrite the variable itself to drop an
    // entry.
    setControl(QStringLiteral("m_VarIn_grb04_01.VWItem.Name"), tag(t.axisH, kReference));
    setControl(QStringLiteral("m_VarOut_grb04_01.VWItem.Name"), tag(t.axisH, kActual));
    setControl(QStringLiteral("m_VarIn_grb04_02.VWItem.Name"), tag(t.axisV, kReference));
    setControl(QStringLiteral("m_VarOut_grb04_02.VWItem.Name"), tag(t.axisV, kActual));

    for (const char *image : {"m_pb_grb01_01", "m_pb_grb02_01", "m_pb_grb04_01"})
        setControl(QString::fromLatin1(image) + QStringLiteral(".Images"), u8(t.imageSetX));
    for (const char *image : {"m_pb_grb01_02", "m_pb_grb02_02", "m_pb_grb04_02"})
        setControl(QString::fromLatin1(image) + QStringLiteral(".Images"), u8(t.imageSetY));
    setControl(QStringLiteral("m_ib_grb02_Reset0.Icon"), QStringLiteral("IconMotorRef"));
    setControl(QStringLiteral("m_pb_grb03_01.Images"), u8(t.imageRefDetail));
    setControl(QStringLiteral("m_pb_grb03_11.Images"), u8(t.imageBladeRef));
    setControl(QStringLiteral("m_pb_grb03_02.Images"), u8(t.imageTrimmerH));
    setControl(QStringLiteral("m_pb_grb03_03.Images"), u8(t.imageTrimmerV));

    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QString());
    setControl(QStringLiteral("m_VarIn_grb02_02.VWItem.Name"), QString());
    // From here on the inputs edit the HMI values that rzSaveGrb02 and rzReset0 read by the same
    // names, so the binding and the record must stay in step.
    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), u8(t.offsetH));
    setControl(QStringLiteral("m_VarIn_grb02_02.VWItem.Name"), u8(t.offsetV));
    setControl(QStringLiteral("m_VarIn_grb03_02.VWItem.Name"), u8(t.trimmerH));
    setControl(QStringLiteral("m_VarIn_grb03_03.VWItem.Name"), u8(t.trimmerV));

    setControl(QStringLiteral("m_cb_grb01_03.LocalizedText"), tr("ServiceWartung"));
    // Bit numbers count from 0, so bit 2 stands for the value 4 in the preselection word. The
    // check box shows and switches this one bit, whereas rzSelectGrb02 and rzResGrb02 work on the
    // whole word in the control's Value.
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.BitNumber"), 2);
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.Name"),
               QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu));
}

// Both trimmers in radius mode and both scrapers on, whichever tab is open; the cache of
// the aggregate status is taken by the caller.
void CCalibrationAggregate::rzPrepareAggregates()
{
    // Runs before the explicit bits so that the six settings below have the last word on trimmers
    // and scrapers; finishAggregates then closes the change.
    SetAggregateOptKante();
    // 0x800 and 0x1000 are the radius and flush bits of the top trimmer, 0x2000 and 0x4000 those
    // of the bottom one. Each pair is written together, because setting radius without clearing
    // flush would leave a trimmer with two modes. The last two bits are the scrapers, which the
    // trimmer tabs switch off again.
    setAggregateBits(
        {{0x800, true}, {0x1000, false}, {0x2000, true}, {0x4000, false}, {0x40000, true}, {0x80000, true}});
    finishAggregates();
}

// Prepares the offset function. With an unsuitable edge type it returns before the cache, the
// aggregates or the PLC are touched. The record is unused because both scrapers are prepared
// alike.
void CCalibrationAggregate::rzSelectGrb02(const ScraperTwin &t)
{
    Q_UNUSED(t)
    if (!checkEdgeTypeRoll3mm())
        return;
    // Has to come before rzPrepareAggregates; afterwards the cache would hold the calibration
    // state instead of the state found on entry.
    Util::CacheAggregatStatus();
    rzPrepareAggregates();
    // The scraper's preselection in the control data; the check box alone switches the
    // PLC bit.
    const quint32 value = control(QStringLiteral("m_cb_grb01_03.VWItem.Value")).toUInt();
    // OR adds the one bit and keeps the other preselections of the word. An empty control value
    // reads as 0, which leaves just this bit set.
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.Value"), value | C::uiMask050_RZ_DG_Vorwahl);
    m_statusText = tr("RadienziehPerfekterSpan");
    showStatusYellow(QStringLiteral("Yellow"));
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// Limits both entries, stores them for the current cutter and logs them. False means that nothing
// was logged and the status did not turn green, although the entries may already have been
// corrected.
bool CCalibrationAggregate::rzSaveGrb02(const ScraperTwin &t)
{
    // Parameters 3 and 4 of module 2 are the lower and upper limit for both axes; the trimmer tabs
    // use the same pair.
    const int min = ParameterAccess::Get(2, 3);
    const int max = ParameterAccess::Get(2, 4);
    int h = hmiInt(t.offsetH);
    // Changes h in place when it crosses a limit. The result goes back into the HMI entry, so the
    // screen, the stored parameter and the log show one number: with a maximum of 50, an entry of
    // 70 is shown, saved and logged as 50.
    PruefGrenzenOffset(h, min, max);
    setHmi(t.offsetH, h);
    int v = hmiInt(t.offsetV);
    PruefGrenzenOffset(v, min, max);
    setHmi(t.offsetV, v);

    // Each axis has one offset for the 2-mm cutter and one shared by the other types. Both
    // positions must come from the same set, hence the single flag.
    const bool twoMm = cutterType() == C::byMask043_KF_Typ_RF_2mm;
    if (!saveModule1AndReInit({{twoMm ? t.pos2mmH : t.posOtherH, h}, {twoMm ? t.pos2mmV : t.posOtherV, v}}))
        return false;
    logCalibration(Calibration::logTemplate(t.offsetSave).arg(logValue(h), logValue(v), cutterTypeText()));
    showStatusGreen();
    return true;
}

// Logs the entries first, while they still hold what the operator is giving up. Parameters are not
// written here, so the stored offsets stay valid.
void CCalibrationAggregate::rzResGrb02(const ScraperTwin &t)
{
    logCalibration(Calibration::logTemplate(t.offsetCanceled)
                       .arg(logValue(hmiInt(t.offsetH)), logValue(hmiInt(t.offsetV)), cutterTypeText()));
    // The dispatcher's general reset follows; the preselection in the control data ends here.
    const quint32 value = control(QStringLiteral("m_cb_grb01_03.VWItem.Value")).toUInt();
    // AND with the inverted mask removes this bit alone: a word of 6 with a mask of 4 becomes 2.
    setControl(QStringLiteral("m_cb_grb01_03.VWItem.Value"), value & ~C::uiMask050_RZ_DG_Vorwahl);
}

// Turns the entered offsets into a new zero point. The result can be false in two ways: before the
// save nothing has changed, while after an unconfirmed reference the parameters are already stored
// and the entries already 0.
bool CCalibrationAggregate::rzReset0(const ScraperTwin &t)
{
    // Comes first, so a failed position check ends the reset before a parameter or a reference is
    // touched.
    if (!PruefVerstellmotorAufPos())
        return false;
    const int h = hmiInt(t.offsetH);
    const int v = hmiInt(t.offsetV);
    const bool twoMm = cutterType() == C::byMask043_KF_Typ_RF_2mm;
    // GetFraesertyp returns the 3-mm radius for the 2-mm cutter as well, so that cutter needs its
    // own radius from parameter 7 of module 2.
    const qint32 reference = twoMm ? ParameterAccess::Get(2, 7) : GetFraesertyp();
    // The entered offsets move into the set of the other cutter; the current set is zeroed.
    const quint8 keepH = twoMm ? t.posOtherH : t.pos2mmH;
    const quint8 keepV = twoMm ? t.posOtherV : t.pos2mmV;
    // With the 2-mm cutter, an entry of 30 and 100 stored for the other cutters, the other set
    // becomes 100 - 30 = 70 and the 2-mm set 0. If 30 was also the stored 2-mm offset, the
    // distance between the two sets is still 70, so changing the cutter later moves the axis by
    // the same amount as before.
    const quint8 zeroH = twoMm ? t.pos2mmH : t.posOtherH;
    const quint8 zeroV = twoMm ? t.pos2mmV : t.posOtherV;
    // The axes are referenced only once the offsets they belong to are stored: a failed
    // save leaves the axes, the entries and the cache as they were.
    if (!saveParameters(1,
                        {{keepH, ParameterAccess::Get(1, keepH) - h},
                         {keepV, ParameterAccess::Get(1, keepV) - v},
                         {zeroH, 0},
                         {zeroV, 0}}))
        return false;
    // The offsets are stored from here on; the axes' references count only as the PLC
    // holds them.
    QStringList unconfirmed;
    // A failed write does not end the loop: the second axis still gets its reference, and the
    // names of the failed ones are collected for the warning.
    for (const char *axis : {t.axisH, t.axisV}) {
        if (!writePlc(axisVar(axis, kReference), reference))
            unconfirmed << axisVar(axis, kReference);
    }

    // The entries follow the current set, which was just stored as 0. Left alone, they would be
    // subtracted from the other set a second time at the next reset.
    setHmi(t.offsetH, 0);
    setHmi(t.offsetV, 0);
    // The reference request comes after the two values it concerns, the same order as in
    // rzSaveGrb03.
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);

    // Actual positions and references are read back from the PLC, so the line records what the PLC
    // holds and not merely what was sent.
    logCalibration(Calibration::logTemplate(t.reset0).arg(
        logValue(readPlcInt(axisVar(t.axisH, kActual))), logValue(readPlcInt(axisVar(t.axisV, kActual))),
        logValue(readPlcInt(axisVar(t.axisH, kReference))), logValue(readPlcInt(axisVar(t.axisV, kReference))),
        cutterTypeText()));
    // Raised even when a reference is unconfirmed, because the parameters have changed in either
    // case.
    setPreselection(C::uiMaskReInit_PLC_Vorwahl, true);
    // The caller gets false and the status does not turn green. Repeating the reset with the same
    // cutter writes the references again without shifting the offsets twice, since the entries are
    // now 0.
    if (!unconfirmed.isEmpty()) {
        HMI::CExceptionLog::writeMemory(
            QStringLiteral("Warning: CCalibrationAggregate: Reset0: the PLC did not confirm the reference %1 = %2")
                .arg(unconfirmed.join(QStringLiteral(", ")))
                .arg(reference));
        return false;
    }
    showStatusGreen();
    return true;
}

void CCalibrationAggregate::rzSelectGrb03(const ScraperTwin &t)
{
    Q_UNUSED(t)
    if (!checkEdgeTypeRoll3mm())
        return;
    Util::CacheAggregatStatus();
    // Stays on until rzSaveGrb03 or rzResGrb03 takes it back, so each way of ending the function
    // has to clear this mask.
    setPreselection(C::uiMaskRZ_Eichung0_Punkt_Vorwahl, true);
    rzPrepareAggregates();
    m_statusText = tr("RadienziehLautSymbolAnfahren");
    showStatusYellow(QStringLiteral("yellow"));
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// The first choice sets the zero point, so it runs the whole selection again to bring the
// aggregates into the scraper state before marking its button.
void CCalibrationAggregate::rzRadio1(const ScraperTwin &t)
{
    rzSelectGrb03(t);
    resettingRadioButtons(true, false, true);
}

// The second choice only stores trimmer offsets. It changes buttons and status text and leaves the
// aggregates as rzSelectGrb03 set them.
void CCalibrationAggregate::rzRadio2(const ScraperTwin &t)
{
    Q_UNUSED(t)
    resettingRadioButtons(false, true, true);
    m_statusText = tr("RZOffsetFräser");
    showStatusYellow(QStringLiteral("yellow"));
}

// The checked radio button decides what is saved: references in the PLC or trimmer offsets in
// module 1. Each branch fills the log line, and the common end logs it and closes the function.
bool CCalibrationAggregate::rzSaveGrb03(const ScraperTwin &t)
{
    if (!PruefVerstellmotorAufPos())
        return false;
    QString line;
    if (control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool()) {
        // The same choice of radius as in rzReset0, but the stored offsets are not shifted here.
        const qint32 reference =
            cutterType() == C::byMask043_KF_Typ_RF_2mm ? ParameterAccess::Get(2, 7) : GetFraesertyp();
        writePlc(axisVar(t.axisH, kReference), reference);
        writePlc(axisVar(t.axisV, kReference), reference);
        writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
        line =
            Calibration::logTemplate(t.zeroPointSave)
                .arg(logValue(readPlcInt(axisVar(t.axisH, kActual))), logValue(readPlcInt(axisVar(t.axisV, kActual))),
                     logValue(readPlcInt(axisVar(t.axisH, kReference))),
                     logValue(readPlcInt(axisVar(t.axisV, kReference))));
    } else if (control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool()) {
        const qint32 h = hmiInt(t.trimmerH);
        const qint32 v = hmiInt(t.trimmerV);
        // Unlike the offsets of group 2, these have one position per axis for all cutter types. A
        // failed save returns with preselection and radio buttons unchanged, so the choice is
        // still there for another try.
        if (!saveModule1AndReInit({{t.posTrimmerH, h}, {t.posTrimmerV, v}}))
            return false;
        // The grey background appears only after a successful save.
        setControl(QStringLiteral("m_VarIn_grb03_02.BackColor"), QStringLiteral("#9c9c9c"));
        setControl(QStringLiteral("m_VarIn_grb03_03.BackColor"), QStringLiteral("#9c9c9c"));
        line = Calibration::logTemplate(t.trimmerSave).arg(logValue(h), logValue(v));
    } else {
        // Without a choice the preselection stays on, so the operator can pick a button and save
        // again.
        showNoPreselectionError();
        return false;
    }
    setPreselection(C::uiMaskRZ_Eichung0_Punkt_Vorwahl, false);
    logCalibration(line);
    showStatusGreen();
    resettingRadioButtons(false, false, false);
    return true;
}

void CCalibrationAggregate::rzResGrb03(const ScraperTwin &t)
{
    // Fallback for a cancel with no radio button checked: the line then carries the current status
    // text.
    QString line = m_statusText;
    if (control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool())
        line =
            Calibration::logTemplate(t.zeroPointCanceled)
                .arg(logValue(readPlcInt(axisVar(t.axisH, kActual))), logValue(readPlcInt(axisVar(t.axisV, kActual))),
                     logValue(readPlcInt(axisVar(t.axisH, kReference))),
                     logValue(readPlcInt(axisVar(t.axisV, kReference))));
    else if (control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool())
        line =
            Calibration::logTemplate(t.trimmerCanceled).arg(logValue(hmiInt(t.trimmerH)), logValue(hmiInt(t.trimmerV)));
    // Must precede resettingRadioButtons, because the checked button selects the template above.
    // References and parameters are not written on this path.
    logCalibration(line);
    setPreselection(C::uiMaskRZ_Eichung0_Punkt_Vorwahl, false);
    resettingRadioButtons(false, false, false);
}

void CCalibrationAggregate::rzResGrb04(const ScraperTwin &t)
{
    // Both lines are written before the references are overwritten below, since they read the same
    // variables; in the other order they would show -1.
    logCalibration(
        Calibration::logTemplate(t.manualCanceledH)
            .arg(logValue(readPlcInt(axisVar(t.axisH, kActual))), logValue(readPlcInt(axisVar(t.axisH, kReference)))));
    logCalibration(
        Calibration::logTemplate(t.manualCanceledV)
            .arg(logValue(readPlcInt(axisVar(t.axisV, kActual))), logValue(readPlcInt(axisVar(t.axisV, kReference)))));
    // Replaces whatever was entered in group 4, as its inputs are bound to these two variables.
    writePlc(axisVar(t.axisH, kReference), qint32(-1));
    writePlc(axisVar(t.axisV, kReference), qint32(-1));
}

// ---- the named handlers of the two tabs -----------------------------------------------

using Calibration::kScraperBottom;
using Calibration::kScraperTop;

void CCalibrationAggregate::Init_Controls_RZ_Oben()
{
    rzInitControls(kScraperTop);
}
void CCalibrationAggregate::Init_Controls_RZ_Unten()
{
    rzInitControls(kScraperBottom);
}
void CCalibrationAggregate::m_ib_Select_grb02Fkt_RZ_Oben()
{
    rzSelectGrb02(kScraperTop);
}
void CCalibrationAggregate::m_ib_Select_grb02Fkt_RZ_Unten()
{
    rzSelectGrb02(kScraperBottom);
}
// The result is passed on unchanged, so a caller can tell a failed save from a finished one. The
// other save and reset entries do the same.
bool CCalibrationAggregate::m_ib_grb02_Save_RZ_Oben()
{
    return rzSaveGrb02(kScraperTop);
}
bool CCalibrationAggregate::m_ib_grb02_Save_RZ_Unten()
{
    return rzSaveGrb02(kScraperBottom);
}
void CCalibrationAggregate::m_ib_grb02_Res_Radienziehklinge_Oben()
{
    rzResGrb02(kScraperTop);
}
void CCalibrationAggregate::m_ib_grb02_Res_Radienziehklinge_Unten()
{
    rzResGrb02(kScraperBottom);
}
bool CCalibrationAggregate::m_ib_grb02_Reset0_RZ_Oben()
{
    return rzReset0(kScraperTop);
}
bool CCalibrationAggregate::m_ib_grb02_Reset0_RZ_Unten()
{
    return rzReset0(kScraperBottom);
}
void CCalibrationAggregate::m_ib_Select_grb03Fkt_RZ_Oben()
{
    rzSelectGrb03(kScraperTop);
}
void CCalibrationAggregate::m_ib_Select_grb03Fkt_RZ_Unten()
{
    rzSelectGrb03(kScraperBottom);
}
void CCalibrationAggregate::m_rb_grb03_01_RZ_Oben()
{
    rzRadio1(kScraperTop);
}
void CCalibrationAggregate::m_rb_grb03_01_RZ_Unten()
{
    rzRadio1(kScraperBottom);
}
void CCalibrationAggregate::m_rb_grb03_02_RZ_Oben()
{
    rzRadio2(kScraperTop);
}
void CCalibrationAggregate::m_rb_grb03_02_RZ_Unten()
{
    rzRadio2(kScraperBottom);
}
bool CCalibrationAggregate::m_ib_grb03_Save_RZ_Oben()
{
    return rzSaveGrb03(kScraperTop);
}
bool CCalibrationAggregate::m_ib_grb03_Save_RZ_Unten()
{
    return rzSaveGrb03(kScraperBottom);
}
void CCalibrationAggregate::m_ib_grb03_Res_RZ_Oben()
{
    rzResGrb03(kScraperTop);
}
void CCalibrationAggregate::m_ib_grb03_Res_RZ_Unten()
{
    rzResGrb03(kScraperBottom);
}
// Selecting and saving in group 4 do not use the scraper record, so both tabs share handlers that
// exist outside this set. Only the cancel has a scraper version, because it must name the axes.
void CCalibrationAggregate::m_ib_Select_grb04Fkt_RZ_Oben()
{
    m_ib_Select_grb04Fkt_KF_Unten();
}
void CCalibrationAggregate::m_ib_Select_grb04Fkt_RZ_Unten()
{
    m_ib_Select_grb04Fkt_KF_Unten();
}
bool CCalibrationAggregate::m_ib_grb04_Save_RZ_Oben()
{
    return m_ib_grb04_Save_HoeheLinealAnpress();
}
bool CCalibrationAggregate::m_ib_grb04_Save_RZ_Unten()
{
    return m_ib_grb04_Save_HoeheLinealAnpress();
}
void CCalibrationAggregate::m_ib_grb04_Res_RZ_Oben()
{
    rzResGrb04(kScraperTop);
}
void CCalibrationAggregate::m_ib_grb04_Res_RZ_Unten()
{
    rzResGrb04(kScraperBottom);
}
