// The corner-rounding tab (page type 8). The unit has one horizontal axis ("V_Axis3") or,
// on two-motor machines, a top and a bottom one ("V_R3Axis3", "V_R3Axis4"); every
// handler decides the variant anew from the option words.

#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"

namespace {

using Util = CL_Home::Util;
using Calibration::LogTemplate;
using Calibration::logTemplate;
using Parameters::ParameterAccess;

// Both are suffixes with their own leading dot, appended directly to an axis block: "V_Axis3"
// becomes "V_Axis3.diIstPosOhneKorrektur".
const char *const kReference = ".cmd.di0x4B_WriteReferenzWithValue";
const char *const kActual = ".diIstPosOhneKorrektur";
// The offsets are HMI values reached through AppService, not PLC paths, so they take neither an
// axis block nor the prefix added by full().
const char *const kOffsetTop = "Eich.044_ER_HorizOffWerk";
const char *const kOffsetBottom = "Eich.044_ER_HorizOffWerkUnten";

// True for either of the two two-motor types. Nothing is cached here, so each call asks the
// options again.
bool twoMotors()
{
    return Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2();
}

// One axis of the tab with its log templates.
struct CornerAxis
{
    // Block name without a trailing dot, since the suffixes bring it along.
    const char *axis;
    LogTemplate zeroPointSave;
    LogTemplate zeroPointCanceled;
    LogTemplate manualCanceled;
};

// Stands for the whole unit on one-motor machines; kTop and kBottom replace it when twoMotors() is
// true.
const CornerAxis kOneMotor = {"V_Axis3", LogTemplate::ER_ZeroSave, LogTemplate::ER_ZeroCanceled,
                              LogTemplate::ER_H_ManualCanceled};
const CornerAxis kTop = {"V_R3Axis3", LogTemplate::ER_HO_ZeroSave, LogTemplate::ER_HO_ZeroCanceled,
                         LogTemplate::ER_HO_ManualCanceled};
const CornerAxis kBottom = {"V_R3Axis4", LogTemplate::ER_HU_ZeroSave, LogTemplate::ER_HU_ZeroCanceled,
                            LogTemplate::ER_HU_ManualCanceled};

// Adds the tag prefix that control bindings need. The readPlcInt and writePlc calls in this tab
// take the path without it.
QString full(const QString &path)
{
    return HMI::PlcTag::below(QString()) + path;
}

// QVariant::toInt gives 0 for a value that is missing or not numeric, so such an offset goes on as
// 0.
qint32 hmiInt(const char *name)
{
    return AppService::getValue(QString::fromLatin1(name)).toInt();
}

} // namespace

// The axis' actual position without correction and its reference value, as log values.
static QString fillAxis(LogTemplate form, const CornerAxis &axis)
{
    const QString block = QString::fromLatin1(axis.axis);
    // The actual position fills the lower-numbered placeholder and the reference the higher one.
    // Both values are read from the PLC during this call, so it matters whether a caller writes
    // the reference before or after it.
    return logTemplate(form).arg(
        CCalibrationAggregate::logValue(CCalibrationAggregate::readPlcInt(block + QLatin1String(kActual))),
        CCalibrationAggregate::logValue(CCalibrationAggregate::readPlcInt(block + QLatin1String(kReference))));
}

// Binds the controls to the axes of the current variant. Visible is only ever set to false here,
// so the two-motor case relies on the controls of row 02 being visible already.
void CCalibrationAggregate::Init_Controls_Eckenrunden()
{
    setControl(QStringLiteral("m_VarIn_grb03_01.Visible"), false);
    setControl(QStringLiteral("m_VarIn_grb03_02.Visible"), false);

    // Ties one row to one axis. Row "02" with "V_R3Axis4", for instance, binds m_VarIn_grb01_02 to
    // that block's position, status and target, and m_VarIn_grb02_02 to the bottom offset.
    const auto bindRow = [this](const QString &row, const char *axis) {
        const QString block = QString::fromLatin1(axis);
        setControl(QStringLiteral("m_VarIn_grb01_%1.VWItem.Name").arg(row),
                   full(block + QStringLiteral(".diVisuPositionAnzeige")));
        setControl(QStringLiteral("m_VarIn_grb01_%1.VWItemStateName").arg(row),
                   full(block + QStringLiteral(".wVisuPositionStatus")));
        setControl(QStringLiteral("m_VarIn_grb01_%1.VWItemTargetName").arg(row),
                   full(block + QStringLiteral(".diVisuPositionSoll")));
        // The offset depends on the row and not on the axis: row 01 uses kOffsetTop in both
        // variants.
        setControl(QStringLiteral("m_VarIn_grb02_%1.VWItem.Name").arg(row),
                   QString::fromLatin1(row == QLatin1String("01") ? kOffsetTop : kOffsetBottom));
        setControl(QStringLiteral("m_VarIn_grb04_%1.VWItem.Name").arg(row), full(block + QLatin1String(kReference)));
        setControl(QStringLiteral("m_VarOut_grb04_%1.VWItem.Name").arg(row), full(block + QLatin1String(kActual)));
    };
    const auto images = [this](std::initializer_list<std::pair<const char *, const char *>> list) {
        for (const auto &image : list)
            setControl(QString::fromLatin1(image.first) + QStringLiteral(".Images"), QString::fromLatin1(image.second));
    };

    // Final for one motor only. With two motors the same row is bound again to kTop below.
    bindRow(QStringLiteral("01"), kOneMotor.axis);
    if (!twoMotors()) {
        for (const char *name : {"m_pb_grb01_02", "m_VarIn_grb01_02", "m_pb_grb02_02", "m_VarIn_grb02_02",
                                 "m_pb_grb03_02", "m_pb_grb03_12", "m_rb_grb03_02", "m_pb_grb04_02", "m_VarIn_grb04_02",
                                 "m_VarOut_grb04_02", "m_VarIn_grb03_01", "m_VarIn_grb03_02"})
            setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), false);
        images({{"m_pb_grb01_01", "Image_044_ER_HorizSet_0"},
                {"m_pb_grb02_01", "Image_044_ER_HorizSet_0"},
                {"m_pb_grb03_01", "Image_044_ER_HorizHelp_0"},
                {"m_pb_grb03_11", "Image_044_ER_HorizRef_0"},
                {"m_pb_grb04_01", "Image_044_ER_HorizRef_0"}});
        // Leaving here keeps the one-motor binding of row 01 from being replaced by the top axis.
        return;
    }
    bindRow(QStringLiteral("01"), kTop.axis);
    bindRow(QStringLiteral("02"), kBottom.axis);
    images({{"m_pb_grb01_01", "Image_044_ER2M_ObenHorizSet_0"},
            {"m_pb_grb02_01", "Image_044_ER2M_ObenHorizSet_0"},
            {"m_pb_grb03_01", "Image_044_ER_HorizHelp_0"},
            {"m_pb_grb03_11", "Image_044_ER2M_ObenHorizRef_0"},
            {"m_pb_grb04_01", "Image_044_ER2M_ObenHorizRef_0"},
            {"m_pb_grb01_02", "Image_044_ER2M_UntenHorizSet_0"},
            {"m_pb_grb02_02", "Image_044_ER2M_UntenHorizSet_0"},
            {"m_pb_grb03_02", "Image_044_ER2M_UntenHorizHelp_0"},
            {"m_pb_grb03_12", "Image_044_ER2M_UntenHorizRef_0"},
            {"m_pb_grb04_02", "Image_044_ER2M_UntenHorizRef_0"}});
}

// Both trimmers in radius mode, both scrapers and the corner-rounding unit on.
void CCalibrationAggregate::erPrepareAggregates()
{
    Util::CacheAggregatStatus();
    SetAggregateOptKante();
    // Each pair is a bit mask and the state wanted for it. Only 0x1000 and 0x4000 are passed as
    // off, the other seven as on.
    setAggregateBits({{0x800, true},
                      {0x1000, false},
                      {0x2000, true},
                      {0x4000, false},
                      {0x40000, true},
                      {0x80000, true},
                      {0x8000, true},
                      {0x10000, true},
                      {0x20000, true}});
    finishAggregates();
}

void CCalibrationAggregate::m_ib_Select_grb02Fkt_Eckenrunden()
{
    // A refused edge type ends the Select before any aggregate, status text or PLC flag is
    // touched.
    if (!checkEdgeTypeRoll3mm())
        return;
    erPrepareAggregates();
    // Kept in the member because a successful Save shows the same text again in green.
    m_statusText = tr("OffsetOptKante");
    showStatusYellow(QStringLiteral("Yellow"));
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

bool CCalibrationAggregate::m_ib_grb02_Save_Eckenrunden()
{
    // One pair of limits serves both offsets.
    const int min = ParameterAccess::Get(2, 3);
    const int max = ParameterAccess::Get(2, 4);
    int top = hmiInt(kOffsetTop);
    PruefGrenzenOffset(top, min, max);
    // Written back after the limit check, so the HMI field and the parameter saved below hold the
    // same number.
    AppService::setValue(QString::fromLatin1(kOffsetTop), top);
    int bottom = hmiInt(kOffsetBottom);
    PruefGrenzenOffset(bottom, min, max);
    AppService::setValue(QString::fromLatin1(kOffsetBottom), bottom);

    // Both positions in both variants.
    if (!saveModule1AndReInit({{44, top}, {59, bottom}}))
        return false;
    // With one motor only the top offset is logged, although the bottom one was stored too. After
    // a failed save neither the log nor the green status is reached, but the HMI fields have
    // already been written.
    if (twoMotors())
        logCalibration(logTemplate(LogTemplate::ER_TwoMotorsOffsetSave).arg(logValue(top), logValue(bottom)));
    else
        logCalibration(logTemplate(LogTemplate::ER_OffsetSave).arg(logValue(top)));
    ShowStatusGreen(m_statusText);
    return true;
}

// Only logs. The offsets come from the HMI fields at the time of the call, and neither they nor
// the stored parameters are changed.
void CCalibrationAggregate::m_ib_grb02_Res_Eckenrunden()
{
    if (twoMotors())
        logCalibration(logTemplate(LogTemplate::ER_TwoMotorsOffsetCanceled)
                           .arg(logValue(hmiInt(kOffsetTop)), logValue(hmiInt(kOffsetBottom))));
    else
        logCalibration(logTemplate(LogTemplate::ER_OffsetCanceled).arg(logValue(hmiInt(kOffsetTop))));
}

void CCalibrationAggregate::m_ib_Select_grb03Fkt_Eckenrunden()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    erPrepareAggregates();
    // Starts with the first radio button chosen, so a Save straight after the Select refers to the
    // top axis, or to the single one.
    resettingRadioButtons(true, false, false);
    m_statusText = tr("Eckenrunden0Punkt");
    showStatusYellow(QStringLiteral("yellow"));
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

void CCalibrationAggregate::m_rb_grb03_01_Eckenrunden()
{
    resettingRadioButtons(true, false, true);
}

void CCalibrationAggregate::m_rb_grb03_01_EckenrundenUnten()
{
    resettingRadioButtons(false, true, true);
}

bool CCalibrationAggregate::m_ib_grb03_Save_Eckenrunden()
{
    // Nothing is written, logged or reset when this position check fails, so the radio choice
    // survives for another try.
    if (!PruefVerstellmotorAufPos())
        return false;
    // Stays null when neither radio button is checked, which leads to the error below. The first
    // button is tested first, and only there does the machine variant matter; the second stands
    // for the bottom axis.
    const CornerAxis *axis = nullptr;
    if (control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool())
        axis = twoMotors() ? &kTop : &kOneMotor;
    else if (control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool())
        axis = &kBottom;
    if (!axis) {
        showNoPreselectionError();
        return false;
    }
    // The axis is referenced to the current edge-thickness target.
    writePlc(QString::fromLatin1(axis->axis) + QLatin1String(kReference),
             readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll)));
    // Built after the reference has been written, so the reference in the log is read after that
    // write and is not the one being replaced.
    const QString line = fillAxis(axis->zeroPointSave, *axis);
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
    logCalibration(line);
    showStatusGreen();
    // Clears the choice, so each further zero point needs a fresh selection.
    resettingRadioButtons(false, false, false);
    return true;
}

void CCalibrationAggregate::m_ib_grb03_Res_Eckenrunden()
{
    // Fallback when no radio button is checked: the log then gets whatever status text was set
    // last, normally that of the Select.
    QString line = m_statusText;
    if (control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool())
        line = fillAxis(twoMotors() ? kTop.zeroPointCanceled : kOneMotor.zeroPointCanceled,
                        twoMotors() ? kTop : kOneMotor);
    else if (control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool())
        line = fillAxis(kBottom.zeroPointCanceled, kBottom);
    logCalibration(line);
    resettingRadioButtons(false, false, false);
}

// Unlike the Selects of groups 2 and 3, this one neither checks the edge type nor prepares the
// aggregates.
void CCalibrationAggregate::m_ib_Select_grb04Fkt_Eckenrunden()
{
    m_statusText = tr("ER_HorizManuelEichen");
    showStatusYellow(QStringLiteral("yellow"));
    KorrVMotorSetNull();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

bool CCalibrationAggregate::m_ib_grb04_Save_Eckenrunden()
{
    // Shares the save of the height, fence and pressure tab, so what is stored and logged for this
    // page is decided there.
    return m_ib_grb04_Save_HoeheLinealAnpress();
}

void CCalibrationAggregate::m_ib_grb04_Res_Eckenrunden()
{
    // The log lines must come before the loop below: fillAxis reads the reference from the PLC,
    // and once the loop has run, that value has been overwritten with -1. A two-motor machine gets
    // two lines, a one-motor machine one.
    if (twoMotors()) {
        logCalibration(fillAxis(kTop.manualCanceled, kTop));
        logCalibration(fillAxis(kBottom.manualCanceled, kBottom));
    } else {
        logCalibration(fillAxis(kOneMotor.manualCanceled, kOneMotor));
    }
    // All three references in both variants.
    for (const CornerAxis *axis : {&kOneMotor, &kTop, &kBottom})
        writePlc(QString::fromLatin1(axis->axis) + QLatin1String(kReference), qint32(-1));
}
