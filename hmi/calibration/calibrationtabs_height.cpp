// The tab of the height of the pressure beam, the fence and the pressure unit (page
// type 2).
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"

#include <vector>

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::LogTemplate;
using Calibration::logTemplate;
using Parameters::ParameterAccess;

// The pressure unit's row in the table below names the same value as its entry field. Both
// spellings have to match, or the save would read a value the operator did not edit.
const QString kPressureOffset = QStringLiteral("Eich.022_AP_AnpressOffWerk");
// The tails of the two tags are joined to an axis by Calibration::axisTag, so one spelling serves
// all three axes, for the control bindings as well as for reading and writing.
const char *const kReference = "cmd.di0x4B_WriteReferenzWithValue";
const char *const kActual = "diIstPosOhneKorrektur";

// One axis of the tab: its row, its V_MZ option (set: the axis is not on this tab),
// where its zero-point reference value comes from, and what the tab shows of it.
struct HeightTabAxis
{
    // Used as an index into the shared axis table, which supplies the tags and the log divisor;
    // this struct adds only what is particular to the tab.
    int axis; // row of Calibration::kAxes
    quint32 vmzOption;
    int row; // row of the group boxes, 1 to 3
    int decimals; // of its group box 1 and 4 fields; 0 leaves the default
    // Zero-point reference: module and position (module < 0: the fixed value), and the
    // value used when the parameter holds 0.
    int zeroModule;
    // Read only when the module is not negative; for an axis with a fixed value the position is a
    // filler.
    int zeroPosition;
    qint32 zeroDefault;
    // The three lists are named after the state of the V_MZ option: two apply when the axis is on
    // this tab, the third when it is not. An empty list changes nothing.
    std::vector<const char *> hiddenWhenClear;
    std::vector<const char *> shownWhenClear;
    std::vector<const char *> hiddenWhenSet;
    // Also decides whether group box 2 gets a picture, so an axis with null here has no offset at
    // all on this tab.
    const char *offsetEntry; // group box 2 entry, or null
    const char *setImage; // group box 1 (and group box 2 with an offset entry)
    const char *setImageT21; // on the machine types with their own pictures, or null
    const char *refHelpImage; // group box 3, help
    const char *refImage; // group box 3 reference and group box 4
    const char *refImageT21;
    LogTemplate zeroSave;
    LogTemplate zeroCanceled;
};

// Built on the first call and shared afterwards. The rows are filled by position, so a new member
// has to be added at the same place in all three. Reading the first row: group box row 1, one
// decimal, reference from module 1 position 73, and 230 if that holds 0.
const std::vector<HeightTabAxis> &heightTabAxes()
{
    static const std::vector<HeightTabAxis> axes = {
        {Calibration::Hoehe,
         C::uiMask012_DB_V_MZ_Option,
         1,
         1,
         1,
         73,
         230,
         {"m_pb_grb02_01", "m_VarIn_grb02_01", "m_VarIn_grb03_01"},
         {},
         {"m_VarIn_grb02_01", "m_rb_grb03_01", "m_VarIn_grb03_01", "m_VarIn_grb04_01", "m_VarOut_grb04_01"},
         nullptr,
         "Image_015_KZ_PattenstaerkeSet_0",
         nullptr,
         "Image_012_DB_HoeheRefHelp_0",
         "Image_015_KZ_PattenstaerkeRef_0",
         nullptr,
         LogTemplate::HeightZeroSave,
         LogTemplate::HeightZeroCanceled},
        {Calibration::Lineal,
         C::uiMask040_FA_V_MZ_Option,
         2,
         0,
         -1,
         0,
         0,
         {"m_pb_grb02_02", "m_VarIn_grb02_02", "m_VarIn_grb03_02"},
         {},
         {"m_VarIn_grb02_02", "m_VarIn_grb03_02", "m_rb_grb03_02", "m_VarIn_grb04_02", "m_VarOut_grb04_02"},
         nullptr,
         "Image_040_FA_LinealSet_0",
         nullptr,
         "Image_040_FA_LinealRefHelp_0",
         "Image_040_FA_LinealRef_0",
         nullptr,
         LogTemplate::FenceZeroSave,
         LogTemplate::FenceZeroCanceled},
        {Calibration::Anpress,
         C::uiMask022_AP_V_MZ_Option,
         3,
         0,
         0,
         47,
         0,
         {},
         {"m_pb_grb01_03", "m_VarIn_grb01_03", "m_pb_grb02_03", "m_VarIn_grb02_03", "m_pb_grb03_03", "m_pb_grb03_13",
          "m_rb_grb03_03", "m_pb_grb04_03", "m_VarIn_grb04_03", "m_VarOut_grb04_03"},
         {},
         "Eich.022_AP_AnpressOffWerk",
         "Image_022_AP_AnpressSetX_0",
         "Image_022_AP_AnpressSetX_T21_0",
         "Image_022_AP_AnpressRefHelp_0",
         "Image_022_AP_AnpressRefX_0",
         "Image_022_AP_AnpressRefX_T21_0",
         LogTemplate::AnpressZeroSave,
         LogTemplate::AnpressZeroCanceled},
    };
    return axes;
}

// An axis without a row yields the first one, the height axis, so the reference is always valid.
// Callers must pass one of the three axes listed, or they silently work with the height.
const HeightTabAxis &tabAxis(int axis)
{
    for (const HeightTabAxis &row : heightTabAxes())
        if (row.axis == axis)
            return row;
    return heightTabAxes().front();
}

// There is no range check, so the argument must be a valid row of the axis table; the callers take
// it from the tab rows or the enumerators.
const Calibration::AxisRow &axisRow(int axis)
{
    return Calibration::kAxes[size_t(axis)];
}

// Pads the row to two digits to match the control names: row 1 with "VWItem.Name" ends in
// "_01.VWItem.Name", and row 13 with "Images" in "_13.Images".
QString field(const char *object, int row, const char *property)
{
    return QStringLiteral("%1_%2.%3")
        .arg(QString::fromLatin1(object))
        .arg(row, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(property));
}

// A stored 0 counts as "not set". For the height a parameter of 0 gives 230 and one of 215 gives
// 215, while the fence has no parameter and takes its fixed 0.
qint32 zeroPointReference(const HeightTabAxis &axis)
{
    // Has to come before the parameter is read: a module of -1 cast to quint8 would turn into 255.
    if (axis.zeroModule < 0)
        return axis.zeroDefault;
    const qint32 value = ParameterAccess::Get(quint8(axis.zeroModule), quint8(axis.zeroPosition));
    return value == 0 ? axis.zeroDefault : value;
}

// The "_Ist"/"_Eich" line of an axis from its current values.
QString zeroPointLine(const HeightTabAxis &axis, LogTemplate which)
{
    // Reads the reference back from the tag instead of calculating it, so the save functions must
    // write it first. Both numbers use the divisor of the axis and are therefore comparable in the
    // log.
    const Calibration::AxisRow &row = axisRow(axis.axis);
    const qint32 actual = AppService::getValue(Calibration::axisTag(row, kActual)).toInt();
    const qint32 reference = AppService::getValue(Calibration::axisTag(row, kReference)).toInt();
    return logTemplate(which).arg(CCalibrationAggregate::logValue(actual, row.logDivisor),
                                  CCalibrationAggregate::logValue(reference, row.logDivisor));
}

// The zero-point aggregates: trimmers and radius scrapers off.
const std::initializer_list<std::pair<quint32, bool>> kTrimmersAndScrapersOff = {
    {2048, false}, {4096, false}, {8192, false}, {0x4000, false}, {0x40000, false}, {0x80000, false}};

} // namespace

void CCalibrationAggregate::Init_Controls_HoeheLinealAnpress()
{
    const bool t21 = Util::getMA_TYP_ossirak4503x_2017();
    for (const HeightTabAxis &axis : heightTabAxes()) {
        const Calibration::AxisRow &row = axisRow(axis.axis);
        const int n = axis.row;
        // An axis whose option is set belongs to another tab: its controls are hidden and the rest
        // of the loop, with all bindings and pictures, is skipped.
        if (Util::CheckAggregatOption(axis.vmzOption)) {
            for (const char *name : axis.hiddenWhenSet)
                setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), false);
            continue;
        }
        setControl(field("m_VarIn_grb01", n, "VWItemStateName"), Calibration::axisTag(row, "wVisuPositionStatus"));
        setControl(field("m_VarIn_grb01", n, "VWItemTargetName"), Calibration::axisTag(row, "diVisuPositionSoll"));
        setControl(field("m_VarIn_grb01", n, "VWItem.Name"), Calibration::axisTag(row, "diVisuPositionAnzeige"));
        // For the height and the fence this removes the group box 2 controls, as neither has an
        // offset, and the reference entry of group box 3, which comes from the table.
        for (const char *name : axis.hiddenWhenClear)
            setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), false);
        // Needed for row 3 alone: the pressure unit is the one axis with entries in this list.
        for (const char *name : axis.shownWhenClear)
            setControl(QString::fromLatin1(name) + QStringLiteral(".Visible"), true);
        // Only the height asks for a decimal. With 0 the fields keep whatever number of places
        // they already have, so 0 cannot be used to force none.
        if (axis.decimals > 0) {
            setControl(field("m_VarIn_grb01", n, "VWItem.DecPoint"), axis.decimals);
            setControl(field("m_VarIn_grb04", n, "VWItem.DecPoint"), axis.decimals);
            setControl(field("m_VarOut_grb04", n, "VWItem.DecPoint"), axis.decimals);
        }
        if (axis.offsetEntry)
            setControl(field("m_VarIn_grb02", n, "VWItem.Name"), QString::fromLatin1(axis.offsetEntry));
        // The entry of group box 4 writes straight to the reference tag that the zero-point
        // functions also use, so both ways of calibrating share one value.
        setControl(field("m_VarIn_grb04", n, "VWItem.Name"), Calibration::axisTag(row, kReference));
        setControl(field("m_VarOut_grb04", n, "VWItem.Name"), Calibration::axisTag(row, kActual));

        // The special picture needs both the machine type and an entry in the row; otherwise the
        // normal one is used. Height and fence have no special pictures and look the same on all
        // types.
        const QString setImage = QString::fromLatin1(t21 && axis.setImageT21 ? axis.setImageT21 : axis.setImage);
        const QString refImage = QString::fromLatin1(t21 && axis.refImageT21 ? axis.refImageT21 : axis.refImage);
        setControl(field("m_pb_grb01", n, "Images"), setImage);
        if (axis.offsetEntry)
            setControl(field("m_pb_grb02", n, "Images"), setImage);
        setControl(field("m_pb_grb03", n, "Images"), QString::fromLatin1(axis.refHelpImage));
        // The reference pictures of group box 3 lie ten rows above the help pictures: row 1 goes
        // to _11 and row 3 to _13.
        setControl(field("m_pb_grb03", 10 + n, "Images"), refImage);
        setControl(field("m_pb_grb04", n, "Images"), refImage);
    }
}

// ---- group box 2: offset of the pressure unit ----------------------------------------

void CCalibrationAggregate::m_ib_Select_grb02Fkt_HoeheLinealAnpress()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    Util::CacheAggregatStatus();
    // Starts from the setting for the optimum edge and not from the zero-point one, because the
    // offset is judged on a processed edge; the bits that follow adjust this setting and so have
    // to come after it.
    SetAggregateOptKante();
    // The decimal masks are the same bits other tabs write in hex: 2048 is 0x800, 4096 is 0x1000
    // and 8192 is 0x2000.
    setAggregateBits({{2048, true},
                      {4096, false},
                      {8192, true},
                      {0x4000, false},
                      {0x40000, true},
                      {0x80000, true},
                      {0x8000, true},
                      {0x10000, true},
                      {0x20000, true}});
    finishAggregates();
    m_statusText = tr("OffsetOptKante");
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

bool CCalibrationAggregate::m_ib_grb02_Save_HoeheLinealAnpress()
{
    // A value beyond a limit is corrected to it and reported; the save goes on.
    int offset = AppService::getValue(kPressureOffset).toInt();
    // The limits come from positions 3 and 4 of the second parameter module. The offset is
    // corrected in place, which is why it is a plain variable and not a constant.
    PruefGrenzenOffset(offset, ParameterAccess::Get(C::Par02, 3), ParameterAccess::Get(C::Par02, 4));
    // Written back so that the entry field shows the corrected value; the save below reads it from
    // there again.
    AppService::setValue(kPressureOffset, offset);

    if (!saveParameters(C::Par01, {{42, AppService::getValue(kPressureOffset).toInt()}}))
        return false;
    setPreselection(C::uiMaskReInit_PLC_Vorwahl, true);
    // Logs what the parameter holds after saving, not the entry, so the line shows the value that
    // was really stored.
    logCalibration(logTemplate(LogTemplate::AnpressOffsetSave).arg(logValue(ParameterAccess::Get(C::Par01, 42))));
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    return true;
}

// Records the entry that was given up. The stored offset stays as it is, and so does the entry
// field.
void CCalibrationAggregate::m_ib_grb02_Res_HoeheLinealAnpress()
{
    logCalibration(
        logTemplate(LogTemplate::AnpressOffsetCanceled).arg(logValue(AppService::getValue(kPressureOffset).toInt())));
}

// ---- group box 3: zero points --------------------------------------------------------

void CCalibrationAggregate::m_ib_Select_grb03Fkt_HoeheLinealAnpress()
{
    // Picks one axis to start with, in the order fence, pressure unit, height. The fence needs its
    // own option present and its V_MZ option clear; the others need just the clear option. With
    // none available nothing is started.
    if (Util::CheckAggregatOption(C::uiMask040_FA_Option) && !Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option))
        m_rb_grb03_02_Lineal();
    else if (!Util::CheckAggregatOption(C::uiMask022_AP_V_MZ_Option))
        m_rb_grb03_03_Anpress();
    else if (!Util::CheckAggregatOption(C::uiMask012_DB_V_MZ_Option))
        m_rb_grb03_01_Hoehe();
}

void CCalibrationAggregate::m_rb_grb03_01_Hoehe()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    // Comes first, as the bits and the reference value set afterwards are meant to stand on top of
    // the zero-point setting.
    prepareZeroPoint(C::uiMaskDB_Eichung0_Punkt_Vorwahl);
    // Offers the reference value already on selection. The save writes it once more, so a change
    // made in between does not end up in the result.
    AppService::setValue(Calibration::axisTag(axisRow(Calibration::Hoehe), kReference),
                         zeroPointReference(tabAxis(Calibration::Hoehe)));
    setAggregateBits(kTrimmersAndScrapersOff);
    finishAggregates();
    // The three flags stand for the radio buttons of rows 1 to 3, so exactly one is on after a
    // selection. The save later reads these buttons to find the axis.
    resettingRadioButtons(true, false, false);
    m_statusText = tr("Druckbalken0Punkt");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

void CCalibrationAggregate::m_rb_grb03_02_Lineal()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    prepareZeroPoint(C::uiMaskDB_Eichung0_Punkt_Vorwahl);
    // Sends the fence to 0, the same value its table row has as fixed reference.
    setFenceTargetIfFenceAxis(0);
    // Kept apart from the shared list, which switches off only the trimmers and scrapers and is
    // the same for all three axes.
    setAggregateBits({{0x400, true}});
    setAggregateBits(kTrimmersAndScrapersOff);
    finishAggregates();
    resettingRadioButtons(false, true, false);
    m_statusText = tr("Lineal0Punkt");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

void CCalibrationAggregate::m_rb_grb03_03_Anpress()
{
    if (!checkEdgeTypeRoll3mm())
        return;
    prepareZeroPoint(C::uiMaskDB_Eichung0_Punkt_Vorwahl);
    // Position 47 is also the one the pressure unit's row names for its zero-point reference, so
    // target thickness and reference position come from the same position number.
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll),
             ParameterAccess::Get(C::Par00, 47));
    setAggregateBits({{0x20, true}, {0x10, true}});
    setAggregateBits(kTrimmersAndScrapersOff);
    finishAggregates();
    resettingRadioButtons(false, false, true);
    m_statusText = tr("Anpress0Punkt");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// Sets the reference first and then builds the line, because the line reads the tag back. The text
// goes into m_statusText, where the save function picks it up for the log.
void CCalibrationAggregate::Hoehe_0PunktSave()
{
    const HeightTabAxis &axis = tabAxis(Calibration::Hoehe);
    AppService::setValue(Calibration::axisTag(axisRow(axis.axis), kReference), zeroPointReference(axis));
    m_statusText = zeroPointLine(axis, axis.zeroSave);
}

// For the fence the reference is the fixed 0, so nothing stored can change it.
void CCalibrationAggregate::Lineal_0PunktSave()
{
    const HeightTabAxis &axis = tabAxis(Calibration::Lineal);
    AppService::setValue(Calibration::axisTag(axisRow(axis.axis), kReference), zeroPointReference(axis));
    m_statusText = zeroPointLine(axis, axis.zeroSave);
}

void CCalibrationAggregate::Anpress_0PunktSave()
{
    const HeightTabAxis &axis = tabAxis(Calibration::Anpress);
    // Takes the parameter directly instead of through zeroPointReference. The result is the same
    // as long as the default in the table row is 0, so a different default would have to be
    // respected here too.
    AppService::setValue(Calibration::axisTag(axisRow(axis.axis), kReference),
                         ParameterAccess::Get(quint8(axis.zeroModule), quint8(axis.zeroPosition)));
    m_statusText = zeroPointLine(axis, axis.zeroSave);
}

bool CCalibrationAggregate::m_ib_grb03_Save_HoeheLinealAnpress()
{
    // The radio buttons are tested from row 1 down and the first checked one wins, so a single
    // axis is saved per call.
    if (control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool()) {
        Hoehe_0PunktSave();
    } else if (control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool()) {
        Lineal_0PunktSave();
    } else if (control(QStringLiteral("m_rb_grb03_03.CheckedState")).toBool()) {
        Anpress_0PunktSave();
    } else {
        // Without a selection the reference command is not sent and the preselection keeps its
        // state; the operator can choose an axis and save again.
        m_statusText = tr("KeineVorwahl");
        HMI::CMessageBoxDialog::Show(m_statusText, tr("Error"), HMI::OK, false);
        setControl(QStringLiteral("lbStatus.Text"), m_statusText);
        return false;
    }
    // The preselection ends before the reference command goes out, and by then the helper has
    // already written the reference value.
    setPreselection(C::uiMaskDB_Eichung0_Punkt_Vorwahl, false);
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
    // Logs the line the helper left in m_statusText, so nothing may change that text between the
    // branch above and this call.
    logCalibration(m_statusText);
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    // With all buttons off, a second save without a new selection runs into the error branch above
    // instead of repeating the reference.
    resettingRadioButtons(false, false, false);
    return true;
}

void CCalibrationAggregate::m_ib_grb03_Res_HoeheLinealAnpress()
{
    // Fallback for a cancel without a selected axis: the current status text is logged instead.
    QString line = m_statusText;
    for (int axis : {int(Calibration::Hoehe), int(Calibration::Lineal), int(Calibration::Anpress)}) {
        const HeightTabAxis &row = tabAxis(axis);
        // Finds the button through the row number in the table, in the same order as the save, and
        // stops at the first checked one.
        if (control(field("m_rb_grb03", row.row, "CheckedState")).toBool()) {
            line = zeroPointLine(row, row.zeroCanceled);
            break;
        }
    }
    // Must come before the buttons are reset only in the sense that the line is already fixed
    // here; the reference tag itself keeps its value after a cancel.
    logCalibration(line);
    setPreselection(C::uiMaskDB_Eichung0_Punkt_Vorwahl, false);
    resettingRadioButtons(false, false, false);
}
