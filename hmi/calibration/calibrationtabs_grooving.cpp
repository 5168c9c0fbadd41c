// The grooving tab (page type 9): a horizontal and a vertical adjusting axis; row 1 of
// each group box is the horizontal side, row 3 the vertical one.

#include "hmi/calibration/calibrationaggregate.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::LogTemplate;
using Calibration::logTemplate;
using Parameters::ParameterAccess;

// Builds the complete tag name by putting the prefix for an empty parent in front of the path. The
// control bindings need this form, whereas readPlcInt and writePlc in this file are given the bare
// path.
QString full(const char *path)
{
    return HMI::PlcTag::below(QString()) + QString::fromLatin1(path);
}

// The pictures of the tab by groove type: horizontal groove (0), vertical groove (1),
// and the neutral picture of any other type.
struct GroovingImage
{
    // Holds the control name together with its ".Images" property, so the loop in Init can use it
    // unchanged.
    const char *key;
    const char *horizontal;
    const char *vertical;
    const char *other;
};

// The row for m_pb_grb01_02 has the same picture in all three columns, because that picture does
// not depend on the groove type. In the other rows the last column is the neutral one.
const GroovingImage kGroovingImages[] = {
    {"m_pb_grb01_01.Images", "Image_045_NU_Nuten_NH_PH_0", "Image_045_NU_Nuten_NV_PH_0", "Image_045_NU_Nuten_1"},
    {"m_pb_grb01_02.Images", "Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0", "Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0",
     "Image_045_NU_Nuten_Wechsel_NH_NV_ParkPos_0"},
    {"m_pb_grb01_03.Images", "Image_045_NU_Nuten_NH_PV_0", "Image_045_NU_Nuten_NV_PV_0", "Image_045_NU_Nuten_1"},
    {"m_pb_grb02_01.Images", "Image_045_NU_Nuten_NH_PH_SetH_0", "Image_045_NU_Nuten_NV_PH_SetH_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb02_03.Images", "Image_045_NU_Nuten_NH_PV_SetV_0", "Image_045_NU_Nuten_NV_PV_SetV_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb03_01.Images", "Image_045_NU_Nuten_NH_PH_Help_0", "Image_045_NU_Nuten_NV_PH_Help_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb03_03.Images", "Image_045_NU_Nuten_NH_PV_Help_0", "Image_045_NU_Nuten_NV_PV_Help_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb03_11.Images", "Image_045_NU_Nuten_NH_PH_RefH_0", "Image_045_NU_Nuten_NV_PH_RefH_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb03_13.Images", "Image_045_NU_Nuten_NH_PV_RefV_0", "Image_045_NU_Nuten_NV_PV_RefV_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb04_01.Images", "Image_045_NU_Nuten_NH_PH_RefH_Man_0", "Image_045_NU_Nuten_NV_PH_RefH_Man_0",
     "Image_045_NU_Nuten_1"},
    {"m_pb_grb04_03.Images", "Image_045_NU_Nuten_NH_PV_RefV_Man_0", "Image_045_NU_Nuten_NV_PV_RefV_Man_0",
     "Image_045_NU_Nuten_1"},
};

// The fixed part of the tab's controls.
const char *const kGroovingShown[] = {"m_pb_grb01_03",    "m_sh045_NU_Nuten_H", "m_VarIn_grb01_03", "m_pb_grb02_03",
                                      "m_VarIn_grb02_03", "m_VarIn_grb03_03",   "m_pb_grb03_03",    "m_pb_grb03_13",
                                      "m_pb_grb04_03",    "m_VarIn_grb04_03",   "m_VarOut_grb04_03"};
// Row 2 is unused on this tab, since the two axes occupy rows 1 and 3. The picture m_pb_grb01_02
// is missing from this list on purpose of its use: it gets an image in the table above.
const char *const kGroovingHidden[] = {"m_VarIn_grb01_02", "m_pb_grb02_02",    "m_VarIn_grb02_02", "m_pb_grb03_02",
                                       "m_pb_grb03_12",    "m_VarIn_grb03_02", "m_rb_grb03_01",    "m_rb_grb03_02",
                                       "m_pb_grb04_02",    "m_VarIn_grb04_02", "m_VarOut_grb04_02"};
// Row 1 is tied to the horizontal side and R3Axis1, row 3 to the vertical side and R3Axis2. The
// entry fields of group box 2 are left out because their names depend on the groove type and are
// set in Init.
const struct
{
    const char *key;
    const char *path;
} kGroovingBindings[] = {
    {"m_VarIn_grb01_01.VWItemStateName", HMI::PlcPath::V_Maschine_Ag045_NU_byHorizStateNuttiefe},
    {"m_VarIn_grb01_01.VWItemTargetName", HMI::PlcPath::V_Maschine_Ag045_NU_diHorizVisuNuttiefeSoll},
    {"m_VarIn_grb01_01.VWItem.Name", HMI::PlcPath::V_Maschine_Ag045_NU_diHorizVisuNuttiefeAnzeige},
    {"m_VarIn_grb01_03.VWItemStateName", HMI::PlcPath::V_Maschine_Ag045_NU_byVertStateNuttiefe},
    {"m_VarIn_grb01_03.VWItemTargetName", HMI::PlcPath::V_Maschine_Ag045_NU_diVertVisuNuttiefeSoll},
    {"m_VarIn_grb01_03.VWItem.Name", HMI::PlcPath::V_Maschine_Ag045_NU_diVertVisuNuttiefeAnzeige},
    {"m_VarIn_grb04_01.VWItem.Name", HMI::PlcPath::V_R3Axis1_cmd_di0x4B_WriteReferenzWithValue},
    {"m_VarOut_grb04_01.VWItem.Name", HMI::PlcPath::V_R3Axis1_diIstPosOhneKorrektur},
    {"m_VarIn_grb04_03.VWItem.Name", HMI::PlcPath::V_R3Axis2_cmd_di0x4B_WriteReferenzWithValue},
    {"m_VarOut_grb04_03.VWItem.Name", HMI::PlcPath::V_R3Axis2_diIstPosOhneKorrektur},
    {"m_VarIn_grb03_01.VWItem.Name", HMI::PlcPath::V_Maschine_Ag045_NU_diHorizEichNuttiefeSoll},
    {"m_VarIn_grb03_03.VWItem.Name", HMI::PlcPath::V_Maschine_Ag045_NU_diVertEichNuttiefeSoll},
};

// The offsets of group box 2 by groove type: HMI values, positions in module 1, log.
struct GrooveOffsets
{
    // The suffixes H and V stand for the adjusting axis, not for the groove type: each groove type
    // has an offset for both axes, which makes four stored values in all.
    const char *entryH;
    const char *entryV;
    quint8 positionH;
    quint8 positionV;
    const char *word;
    LogTemplate save;
    LogTemplate canceled;
};

// Positions 49 and 50 belong to this groove type, 51 and 52 to the other one. Saving one type
// therefore leaves the offsets of the other untouched.
const GrooveOffsets kHorizontalGroove = {"Eich.045_NU_NH_OFFH",
                                         "Eich.045_NU_NH_OFFV",
                                         49,
                                         50,
                                         "Horizontal",
                                         LogTemplate::NUT_Horiz_OffsetSave,
                                         LogTemplate::NUT_Horiz_OffsetCanceled};
const GrooveOffsets kVerticalGroove = {"Eich.045_NU_NV_OFFH",
                                       "Eich.045_NU_NV_OFFV",
                                       51,
                                       52,
                                       "Vertikal",
                                       LogTemplate::NUT_Vertik_OffsetSave,
                                       LogTemplate::NUT_Vertik_OffsetCanceled};

// Type 0 selects the horizontal set and every other type the vertical one, the same split Init
// uses for the entry fields. Save and cancel depend on this match, or they would read values the
// operator does not see.
const GrooveOffsets &currentGroove()
{
    return HMI::VWVariables::getProgramm_Aggregate_045_NUT() == 0 ? kHorizontalGroove : kVerticalGroove;
}

// The two sides of the zero point: displayed depth, calibration depth, log templates.
struct GrooveSide
{
    // Both paths are read with readPlcInt, the depth for the log and the calibration depth also to
    // tell whether the side was entered.
    const char *depth;
    const char *calibration;
    LogTemplate save;
    LogTemplate canceled;
};

// The order fixes the order of the log lines and so which side ends up in the status: with both
// sides entered, the vertical line comes last.
const GrooveSide kGrooveSides[] = {
    {HMI::PlcPath::V_Maschine_Ag045_NU_diHorizVisuNuttiefeAnzeige,
     HMI::PlcPath::V_Maschine_Ag045_NU_diHorizEichNuttiefeSoll, LogTemplate::NUT_Horiz_ZeroSave,
     LogTemplate::NUT_Horiz_ZeroCanceled},
    {HMI::PlcPath::V_Maschine_Ag045_NU_diVertVisuNuttiefeAnzeige,
     HMI::PlcPath::V_Maschine_Ag045_NU_diVertEichNuttiefeSoll, LogTemplate::NUT_Vertik_ZeroSave,
     LogTemplate::NUT_Vertik_ZeroCanceled},
};

// The two axes of group box 4.
const struct
{
    // Just the block name; the cancel function appends the tails for the actual position and the
    // reference command.
    const char *axis;
    LogTemplate canceled;
} kGrooveAxes[] = {
    {"V_R3Axis1", LogTemplate::NUT_H_ManualCanceled},
    {"V_R3Axis2", LogTemplate::NUT_V_ManualCanceled},
};

// Reads an HMI value as an integer; a value that cannot be converted comes back as 0, as toInt()
// does.
qint32 hmiInt(const char *name)
{
    return AppService::getValue(QString::fromLatin1(name)).toInt();
}

} // namespace

void CCalibrationAggregate::Init_Controls_Nuten()
{
    // Called before the entry fields of group box 2 are bound to the offset values further down.
    ReadOffsetNutTyp();
    for (const char *name : kGroovingShown)
        setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), true);
    for (const char *name : kGroovingHidden)
        setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), false);
    for (const auto &binding : kGroovingBindings)
        setControl(QString::fromLatin1(binding.key), full(binding.path));
    // The names are emptied before the new ones are set, so the fields drop their old binding
    // first even when the groove type has changed since the last call.
    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QString());
    setControl(QStringLiteral("m_VarIn_grb02_03.VWItem.Name"), QString());

    // Read once and used for both the offsets and the pictures, so the two cannot disagree within
    // one call.
    const quint32 type = HMI::VWVariables::getProgramm_Aggregate_045_NUT();
    const GrooveOffsets &offsets = type == 0 ? kHorizontalGroove : kVerticalGroove;
    setControl(QStringLiteral("m_VarIn_grb02_01.VWItem.Name"), QString::fromLatin1(offsets.entryH));
    setControl(QStringLiteral("m_VarIn_grb02_03.VWItem.Name"), QString::fromLatin1(offsets.entryV));
    // A type such as 2 gets the neutral pictures although its entry fields are bound to the
    // vertical offsets above, because pictures distinguish three cases and offsets two.
    for (const GroovingImage &image : kGroovingImages)
        setControl(QString::fromLatin1(image.key),
                   QString::fromLatin1(type == 0       ? image.horizontal
                                           : type == 1 ? image.vertical
                                                       : image.other));
}

void CCalibrationAggregate::m_ib_Select_grb02Fkt_Nuten()
{
    // Leaves before anything is cached or switched, so a refused edge type changes no aggregate
    // and no status here.
    if (!checkEdgeTypeRoll3mm())
        return;
    // The state has to be cached before the next calls change the aggregate bits, otherwise the
    // cache would hold the calibration setting.
    CL_Home::Util::CacheAggregatStatus();
    SetAggregate0Punkt();
    setAggregateBits(
        {{0x800, false}, {0x1000, false}, {0x2000, false}, {0x4000, false}, {0x40000, false}, {0x80000, false}});
    finishAggregates();
    m_statusText = tr("OffsetOptKante");
    showStatusYellow(QStringLiteral("Yellow"));
    // Comes last, after the aggregates have been set and finished.
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// Takes both entries once, so the stored values and the logged ones are the same. For a horizontal
// groove with entries 12 and -5, position 49 receives 12 and position 50 receives -5.
bool CCalibrationAggregate::m_ib_grb02_Save_Nuten()
{
    const GrooveOffsets &groove = currentGroove();
    const qint32 h = hmiInt(groove.entryH);
    const qint32 v = hmiInt(groove.entryV);
    const QString line = logTemplate(groove.save).arg(QString::fromLatin1(groove.word), logValue(h), logValue(v));
    // The line is already built at this point but is logged only if storing succeeds; a failed
    // save leaves neither a log entry nor a green status.
    if (!saveModule1AndReInit({{groove.positionH, h}, {groove.positionV, v}}))
        return false;
    logCalibration(line);
    showStatusGreen();
    return true;
}

// Logs the entries as they stand at the moment of cancelling. The stored offsets are not touched,
// and the entry fields are not reset here.
void CCalibrationAggregate::m_ib_grb02_Res_Nuten()
{
    const GrooveOffsets &groove = currentGroove();
    logCalibration(
        logTemplate(groove.canceled)
            .arg(QString::fromLatin1(groove.word), logValue(hmiInt(groove.entryH)), logValue(hmiInt(groove.entryV))));
}

void CCalibrationAggregate::m_ib_Select_grb03Fkt_Nuten()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    // Uses the same preselection mask as the zero points of the height tab. It has to precede the
    // aggregate bits, which are adjusted on top of what it prepares.
    prepareZeroPoint(C::uiMaskDB_Eichung0_Punkt_Vorwahl);
    setAggregateBits({{0x4000000, true},
                      {0x800, false},
                      {0x1000, false},
                      {0x2000, false},
                      {0x4000, false},
                      {0x40000, false},
                      {0x80000, false}});
    finishAggregates();
    m_statusText = tr("Nuten0Punkt");
    showStatusYellow(QStringLiteral("yellow"));
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// The zero-point line of every side with an entered calibration depth, horizontal first.
QStringList CCalibrationAggregate::Nuten_0PunktSave()
{
    QStringList lines;
    for (const GrooveSide &side : kGrooveSides) {
        // The depth is entered per side, so each one is tested alone and the result can hold no,
        // one or two lines.
        const qint32 calibration = readPlcInt(QString::fromLatin1(side.calibration));
        // The value -1 means that nothing was entered. A depth of 0 is a real entry and gets its
        // line.
        if (calibration != -1)
            lines << logTemplate(side.save).arg(logValue(readPlcInt(QString::fromLatin1(side.depth))),
                                                logValue(calibration));
    }
    return lines;
}

bool CCalibrationAggregate::m_ib_grb03_Save_Nuten()
{
    // Collected before the reference command goes out, so the log shows the depths as they were
    // before the machine acts on it. The list also serves as the check that something was entered.
    const QStringList lines = Nuten_0PunktSave();
    if (lines.isEmpty()) {
        showNoPreselectionError();
        return false;
    }
    // One command covers both sides; it is sent once, however many lines there are.
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
    // Each entered side gets its line; the status shows the last one.
    for (const QString &line : lines)
        logCalibration(line);
    showStatusGreen();
    return true;
}

// Logs both sides without testing for an entry, unlike the save, so a side that was never entered
// appears with its value of -1.
void CCalibrationAggregate::m_ib_grb03_Res_Nuten()
{
    for (const GrooveSide &side : kGrooveSides)
        logCalibration(logTemplate(side.canceled)
                           .arg(logValue(readPlcInt(QString::fromLatin1(side.depth))),
                                logValue(readPlcInt(QString::fromLatin1(side.calibration)))));
}

// Shares the preparation with another tab, so a change there acts on grooving too.
void CCalibrationAggregate::m_ib_Select_grb04Fkt_Nuten()
{
    m_ib_Select_grb04Fkt_KF_Unten();
}

// The save of the height tab is used for both grooving axes, which is why this file has no checks
// of its own for group box 4.
bool CCalibrationAggregate::m_ib_grb04_Save_Nuten()
{
    return m_ib_grb04_Save_HoeheLinealAnpress();
}

void CCalibrationAggregate::m_ib_grb04_Res_Nuten()
{
    // Both lines are written before the second loop runs, because that loop overwrites the
    // reference values logged here.
    for (const auto &axis : kGrooveAxes) {
        const QString block = QString::fromLatin1(axis.axis);
        logCalibration(logTemplate(axis.canceled)
                           .arg(logValue(readPlcInt(block + QStringLiteral(".diIstPosOhneKorrektur"))),
                                logValue(readPlcInt(block + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue")))));
    }
    // Puts the reference command of both axes back to -1, so the cancelled entry does not stay in
    // the tag.
    for (const auto &axis : kGrooveAxes)
        writePlc(QString::fromLatin1(axis.axis) + QStringLiteral(".cmd.di0x4B_WriteReferenzWithValue"), qint32(-1));
}
