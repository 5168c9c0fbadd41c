// Steps that the calibration tabs share, the calibration log templates and the group
// box 4 handlers of the height, fence and pressure unit and the combination trimmers,
// whose bodies other tabs run as well.
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

namespace Calibration {

namespace {

// Every template letter for letter, as the log readers expect them (the blanks after
// "BUV_Off=", "KOUV_Ist=", "RZOV_Ist=", "UVOffRZ" and the like included).
// clang-format off
const char *const kTemplates[] = {
    "Calibration;Chain Conveyors;Distance Measurement;Save;Circulation_K-Wheel=%1;Calibration value=%2;Measured value=%3",
    "Calibration;Chain Conveyors;Distance Measurement;Canceled;Calibration value=%1;Measured value=%2",
    "Calibration;Anpress;Offset;Save;Anpress_Off=%1",
    "Calibration;Anpress;Offset;Canceled;Anpress_Off=%1",
    "Calibration;Height;0-Point;Save;Height_Ist=%1;Height_Eich=%2",
    "Calibration;Lineal;0-Point;Save;Lineal_Ist=%1;Lineal_Eich=%2",
    "Calibration;Anpress;0-Point;Save;Anpress_Ist=%1;Anpress_Eich=%2",
    "Calibration;Height;0-Point;Canceled;Height_Ist=%1;Height_Eich=%2",
    "Calibration;Lineal;0-Point;Canceled;Lineal_Ist=%1;Lineal_Eich=%2",
    "Calibration;Anpress;0-Point;Canceled;Anpress_Ist=%1;Anpress_Eich=%2",
    "Calibration;Height;Manual;Canceled;Height_Ist=%1;Height_Eich=%2",
    "Calibration;Lineal;Manual;Canceled;Lineal_Ist=%1;Lineal_Eich=%2",
    "Calibration;Anpress;Manual;Canceled;Anpress_Ist=%1;Anpress_Eich=%2",
    "Calibration;KF_O;Offset;Save;BOH_Off_Old=%1;BOH_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_O;Offset;Save;BOV_Off_Old=%1;BOV_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_O;Offset;Save;ROH_Off_Old=%1;ROH_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_O;Offset;Save;ROV_Off_Old=%1;ROV_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_O;Offset;Canceled;BOH_Off=%1;BOV_Off=%2;Fräsertyp=%3",
    "Calibration;KF_O;0-Point;Save;KOOH_Ist=%1;KOOV_Ist=%2;KOOH_Eich=%3;KOOV_Eich=%4",
    "Calibration;KF_O;0-Point;Canceled;KOOH_Ist=%1;KOOV_Ist=%2;KOOH_Eich=%3;KOOV_Eich=%4",
    "Calibration;KOOH;Manual;Canceled;KOOH_Ist=%1;KOOH_Eich=%2",
    "Calibration;KOOV;Manual;Canceled;KOOV_Ist=%1;KOOV_Eich=%2",
    "Calibration;KF_U;Offset;Save;BUH_Off_Old=%1;BUH_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_U;Offset;Save;BUV_Off_Old=%1;BUV_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_U;Offset;Save;RUH_Off_Old=%1;RUH_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_U;Offset;Save;RUV_Off_Old=%1;RUV_Off_New=%2;Fräsertyp=%3",
    "Calibration;KF_U;Offset;Canceled;BUH_Off=%1;BUV_Off= %2;Fräsertyp=%3",
    "Calibration;KF_U;0-Point;Save;KOUH_Ist=%1;KOUV_Ist= %2;KOUH_Eich=%3;KOUV_Eich=%4",
    "Calibration;KF_U;0-Point;Canceled;KOUH_Ist=%1;KOUV_Ist= %2;KOUH_Eich=%3;KOUV_Eich=%4",
    "Calibration;KOUH;Manual;Canceled;KOUH_Ist=%1;KOUH_Eich=%2",
    "Calibration;KOUV;Manual;Canceled;KOUV_Ist=%1;KOUV_Eich=%2",
    "Calibration;NUT_Horiz;Offset;Save;Type=%1;NH_OFFH=%2;NH_OFFV=%3",
    "Calibration;NUT_Horiz;Offset;Canceled;Type=%1;NH_OFFH=%2;NH_OFFV=%3",
    "Calibration;NUT_Vertik;Offset;Save;Type=%1;NV_OFFH=%2;NV_OFFV=%3",
    "Calibration;NUT_Vertik;Offset;Canceled;Type=%1;NV_OFFH=%2;NV_OFFV=%3",
    "Calibration;NUT_Horiz;0-Point;Save;NUT_Ist=%1;NUT_Eich=%2",
    "Calibration;NUT_Horiz;0-Point;Canceled;NUT_Ist=%1;NUT_Eich=%2",
    "Calibration;NUT_Vertik;0-Point;Save;NUT_Ist=%1;NUT_Eich=%2",
    "Calibration;NUT_Vertik;0-Point;Canceled;NUT_Ist=%1;NUT_Eich=%2",
    "Calibration;NUT_H;Manual;Canceled;NUT_H_Ist=%1;NUT_H_Eich=%2",
    "Calibration;NUT_V;Manual;Canceled;NUT_V_Ist=%1;NUT_V_Eich=%2",
    "Calibration;RZ_O;Offset;Save;RZOH_Off=%1;RZOV_Off=%2;Fräsertyp=%3",
    "Calibration;RZ_O;Offset;Canceled;RZOH_Off=%1;RZOV_Off=%2;Fräsertyp=%3",
    "Calibration;RZ_O;Offset;Reset0;RZOH_Ist=%1;RZOV_Ist=%2;RZOH_Eich=%3;RZOV_Eich=%4;Fräsertyp=%5",
    "Calibration;RZ_O;0-Point;Save;RZOH_Ist=%1;RZOV_Ist= %2;RZOH_Eich=%3;RZOV_Eich= %4",
    "Calibration;RZ_O;0-Point;Canceled;RZOH_Ist=%1;RZOV_Ist= %2;RZOH_Eich=%3;RZOV_Eich= %4",
    "Calibration;RZ_O;0-Point milling cutter with the use of a radius cutting blade;Save;OHOffRZ=%1;OVOffRZ=%2",
    "Calibration;RZ_O;0-Point milling cutter with the use of a radius cutting blade;Canceled;OHOffRZ=%1;OVOffRZ=%2",
    "Calibration;RZOH;Manual;Canceled;RZOH_Ist=%1;RZOH_Eich=%2",
    "Calibration;RZOV;Manual;Canceled;RZOV_Ist=%1;RZOV_Eich=%2",
    "Calibration;RZ_U;Offset;Save;RZUH_Off=%1;RZUV_Off=%2;Fräsertyp=%3",
    "Calibration;RZ_U;Offset;Canceled;RZUH_Off=%1;RZUV_Off=%2;Fräsertyp=%3",
    "Calibration;RZ_U;Reset0;RZUH_Ist=%1;RZUV_Ist=%2;RZUH_Eich=%3;RZUV_Eich=%4;Fräsertyp=%5",
    "Calibration;RZ_U;0-Point;Save;RZUH_Ist=%1;RZUV_Ist=%2;RZUH_Eich=%3;RZUV_Eich= %4",
    "Calibration;RZ_U;0-Point;Canceled;RZUH_Ist=%1;RZUV_Ist=%2;RZUH_Eich=%3;RZUV_Eich=%4",
    "Calibration;RZ_U;0-Point;Save;UHOffRZ=%1;UVOffRZ = %2;Offset milling cutter with the use of a radius cutting blade",
    "Calibration;RZ_U;0-Point;Canceled;UHOffRZ=%1;UVOffRZ = %2",
    "Calibration;RZUH;Manual;Canceled;RZUH_Ist=%1;RZUH_Eich=%2",
    "Calibration;RZUV;Manual;Canceled;RZUV_Ist=%1;RZUV_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Save;ER_Horiz_Ist=%1;ER_Horiz_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Canceled;ER_Horiz_Ist=%1;ER_Horiz_Eich=%2",
    "Calibration;ER_H;Manual;Canceled;ER_H_Ist=%1;ER_H_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Save;ER_HorizO_Ist=%1;ER_HorizO_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Canceled;ER_HorizO_Ist=%1;ER_HorizO_Eich=%2",
    "Calibration;ER_HO;Manual;Canceled;ER_HO_Ist=%1;ER_HO_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Save;ER_HorizU_Ist=%1;ER_HorizU_Eich=%2",
    "Calibration;ER_Horiz;0-Point;Canceled;ER_HorizU_Ist=%1;ER_HorizU_Eich=%2",
    "Calibration;ER_HU;Manual;Canceled;ER_HU_Ist=%1;ER_HU_Eich=%2",
    "Calibration;ER_Horiz;Offset;Save;ER_HorizOff=%1",
    "Calibration;ER_Horiz;Offset;Canceled;ER_HorizOff=%1",
    "Calibration;ER_Horiz;Offset;Save;ER_HorizO_Off=%1;ER_HorizU_Off=%2",
    "Calibration;ER_Horiz;Offset;Canceled;ER_HorizO_Off=%1;ER_HorizU_Off=%2",
};
// clang-format on
static_assert(sizeof(kTemplates) / sizeof(kTemplates[0]) == size_t(LogTemplate::Count),
              "one template per LogTemplate entry");

} // namespace

// The enumerator's value is the index into kTemplates, so both lists must keep the same order. The
// static_assert compares just the number of entries: two swapped templates would still compile and
// put the wrong text into the log.
QString logTemplate(LogTemplate which)
{
    const int index = int(which);
    // Count is not a template, and a number cast to the enum may lie outside the table. Both give
    // a null string instead of a read past the array.
    if (index < 0 || index >= int(LogTemplate::Count))
        return QString();
    // The templates contain umlauts ("Fräsertyp"), so they have to be decoded as UTF-8; Latin-1
    // would turn each umlaut into two characters.
    return QString::fromUtf8(kTemplates[size_t(index)]);
}

} // namespace Calibration

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::LogTemplate;
using Calibration::logTemplate;

// Kept without the root prefix, like the other HMI::PlcPath names used here; setPreselection puts
// the prefix in front at each call.
const QString kPreselection = QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu);
// This name and the next are relative to an axis block and become full tags through axisTag, so
// one name serves each row of the table.
const char *const kReference = "cmd.di0x4B_WriteReferenzWithValue";
const char *const kActual = "diIstPosOhneKorrektur";

} // namespace

// ---- shared steps -------------------------------------------------------------------

QVariant CCalibrationAggregate::readPlc(const QString &path)
{
    // Reads with getValue, whereas the check in writePlc uses readFromPlc. The two are not
    // interchangeable there, because the check needs the value the PLC itself holds.
    return AppService::getValue(Calibration::plcTag("") + path);
}

qint32 CCalibrationAggregate::readPlcInt(const QString &path)
{
    // An invalid or non-numeric value becomes 0, so a caller cannot tell a missing value from a
    // real 0. Where that matters, use readPlc and test the variant.
    return readPlc(path).toInt();
}

// False means that the value was not confirmed, not that the PLC still holds the old one: the
// write may have arrived although the read-back gave nothing or something else.
bool CCalibrationAggregate::writePlc(const QString &path, const QVariant &value)
{
    const QString tag = Calibration::plcTag("") + path;
    if (!AppService::setValue(tag, value))
        return false;
    // A reply is not matched to its request, so the answer alone may be a late one of
    // an earlier write.
    const QVariant atPlc = AppService::readFromPlc(tag);
    // Validity is tested first, since an invalid variant carries no value that could confirm the
    // write. QVariant compares numbers by value, so a qint32 also matches an equal number that
    // comes back in another integer type.
    return atPlc.isValid() && atPlc == value;
}

// Bits outside the mask are left alone, also when clearing, and a mask of 0 writes nothing. The
// bits go out singly, lowest first: mask 0x5 gives one write for bit 0 and one for bit 2, so the
// PLC can see the state in between.
void CCalibrationAggregate::setPreselection(quint32 mask, bool on)
{
    const QString tag = Calibration::plcTag("") + kPreselection;
    // The shifted 1 is unsigned so that bit 31 can be tested as well without shifting into the
    // sign of an int.
    for (int bit = 0; bit < 32; ++bit)
        if (mask & (quint32(1) << bit))
            AppService::setValueBit(tag, bit, on);
}

void CCalibrationAggregate::setAggregateBits(std::initializer_list<std::pair<quint32, bool>> bits)
{
    // The order of the list is the order of the calls, so if a bit is named twice the later pair
    // is set last. Applying the status is not part of this loop; finishAggregates calls
    // ApplyAggregatStatus.
    for (const auto &bit : bits)
        Util::SetAggregatStatus(Util::AggregatBit(bit.first), bit.second);
}

bool CCalibrationAggregate::checkEdgeTypeRoll3mm()
{
    // The edge type is read anew at each call, so the answer holds for this moment and not for a
    // later step of the handler. A missing value arrives as 0 and is compared like any other type.
    if (readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Prog_byKantentyp)) == C::byMask015_KZ_Typ_Rolle_3)
        return true;
    ShowMessageNurRolle3mm();
    return false;
}

void CCalibrationAggregate::prepareZeroPoint(quint32 preselectionMask)
{
    // The status is cached before the preselection and SetAggregate0Punkt follow, so the cache
    // call comes ahead of the changes made for the zero point. The constraint check and the apply
    // call are in finishAggregates.
    Util::CacheAggregatStatus();
    setPreselection(preselectionMask, true);
    SetAggregate0Punkt();
}

void CCalibrationAggregate::finishAggregates()
{
    // The constraints are checked before the apply call, so that what is applied has been through
    // the check. The images come last and are drawn after both.
    Util::CheckAggregatConstraints();
    Util::ApplyAggregatStatus();
    ShowImages();
}

// Shows m_statusText as it is at this moment, so the caller has to set the member first; otherwise
// the previous message appears again. The colour is the caller's choice and yellow is just the
// default.
void CCalibrationAggregate::showStatusYellow(const QString &backColor)
{
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    setControl(QStringLiteral("lbStatus.BackColor"), backColor);
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("black"));
}

// Takes its text from m_statusText, unlike ShowStatusGreen, which differs in name by the capital
// letter alone and is given the text as an argument.
void CCalibrationAggregate::showStatusGreen()
{
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("green"));
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("white"));
}

QString CCalibrationAggregate::logValue(qint32 raw, int divisor, int precision)
{
    // Both operands become double before the division, as an integer division would drop the
    // decimals: raw 1234 with divisor 100 gives "12.34", not "12.00". QString::number ignores the
    // locale, so the log has a decimal point in every language. The divisor must not be 0.
    return QString::number(double(raw) / double(divisor), 'f', precision);
}

// This sets the status member but does not touch the status bar; the showStatus functions bring
// the text there. After several calls in a row the member holds the last line, while each line
// went to the log.
void CCalibrationAggregate::logCalibration(const QString &line)
{
    m_statusText = line;
    // LogEichung works on a copy, so neither the caller's line nor the status member can change
    // through it.
    QString entry = line;
    HMI::CLogMessage::LogEichung(entry);
}

QString CCalibrationAggregate::cutterTypeText()
{
    // The number follows the word directly, without a blank: type 3 with the untranslated word
    // gives "Fraesertyp3". Log lines that end in a cutter type depend on this form.
    return tr("Fraesertyp") + QString::number(readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Prog_byFraesertyp)));
}

bool CCalibrationAggregate::saveParameterModule(quint8 module)
{
    if (Parameters::ParameterAccess::Save(module))
        return true;
    // The message goes into the member first, because the message box and the status bar both take
    // it from there. It also stays there for a handler that shows the status afterwards.
    m_statusText =
        tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(Parameters::ParameterAccess::ParameterFilePath(module));
    showErrorBox(m_statusText);
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    return false;
}

// Works in three steps: remember the old values, set the new ones, save the module. An empty list
// changes nothing but still saves the module. On false the failure has already been reported by
// saveParameterModule, so the caller need not show it again.
bool CCalibrationAggregate::saveParameters(quint8 module, const ParameterChanges &changes)
{
    ParameterChanges previous;
    previous.reserve(changes.size());
    // All old values are read before the first Set. If position 7 holds 120 and the changes name
    // it with 150 and then 160, both remembered entries are 120; the cache goes to 160 and returns
    // to 120 when the save fails.
    for (const auto &change : changes)
        previous.append(qMakePair(change.first, Parameters::ParameterAccess::Get(module, change.first)));
    for (const auto &change : changes)
        Parameters::ParameterAccess::Set(module, change.first, change.second);
    if (saveParameterModule(module))
        return true;
    // Back in reverse order, so that a position named twice gets its first value.
    for (int i = previous.size() - 1; i >= 0; --i)
        Parameters::ParameterAccess::Set(module, previous.at(i).first, previous.at(i).second);
    return false;
}

void CCalibrationAggregate::setFenceTargetIfFenceAxis(qint32 value)
{
    // Both conditions are needed: without the fence option, or with the V_MZ option set, the
    // target keeps its value. The value is in the raw unit of the axis, which the log divides by
    // 100, so 300 is logged as 3.00.
    if (Util::CheckAggregatOption(C::uiMask040_FA_Option) && !Util::CheckAggregatOption(C::uiMask040_FA_V_MZ_Option))
        writePlc(QLatin1String(HMI::PlcPath::V_AxisLine_diVisuPositionSoll), value);
}

void CCalibrationAggregate::ZuweisKSuLineal0_PunktKombi()
{
    const bool twoMm =
        readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Prog_byFraesertyp)) == C::byMask043_KF_Typ_RF_2mm;
    // For the 2-mm cutter the radius is a machine parameter, module 2 position 7; for the other
    // types it is the number GetFraesertyp returns.
    const qint32 radius = twoMm ? Parameters::ParameterAccess::Get(2, 7) : GetFraesertyp();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll), radius);
    // The fence gets the same number as the edge thickness, so the two targets agree: a radius of
    // 195 is written as 195 to both. On machines without a separate fence axis the edge thickness
    // alone is set.
    setFenceTargetIfFenceAxis(radius);
}

// ---- group box 4: manual reference values --------------------------------------------

void CCalibrationAggregate::m_ib_Select_grb04Fkt_HoeheLinealAnpress()
{
    m_statusText = tr("AchsposManuEichen");
    // Just the text is set here, no colours. The bottom trimmer's Select body differs from this
    // one in that it also sets yellow and black.
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    // The motor correction is dealt with before bProgLoaded is set, so the PLC gets that flag
    // last. Keep this order in the bottom trimmer's body too.
    KorrVMotorSetNull();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

bool CCalibrationAggregate::m_ib_grb04_Save_HoeheLinealAnpress()
{
    // The log is written before the reference preselection is set, so the entries are made before
    // the PLC receives the request.
    EichLog();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
    return true;
}

// Logs the actual position and the reference of each axis and writes nothing to the PLC. Each line
// replaces the status text, so the pressure unit's line is the one left in m_statusText.
void CCalibrationAggregate::m_ib_grb04_Res_HoeheLinealAnpress()
{
    // All three lines, whatever the axes' options say; the reference values stay.
    struct Line
    {
        LogTemplate which;
        // Row index into kAxes, an AxisIndex value; it has to fit the template beside it, since
        // nothing checks that the two name the same axis.
        int axis;
    };
    static const Line lines[] = {{LogTemplate::HeightManualCanceled, Calibration::Hoehe},
                                 {LogTemplate::FenceManualCanceled, Calibration::Lineal},
                                 {LogTemplate::AnpressManualCanceled, Calibration::Anpress}};
    for (const Line &line : lines) {
        const Calibration::AxisRow &axis = Calibration::kAxes[size_t(line.axis)];
        // Matches the divisor of the row: height is scaled by 10 and has one decimal, the others
        // by 100 and have two. Raw 1234 is logged as 123.4 for the height and as 12.34 for the
        // fence.
        const int precision = line.axis == Calibration::Hoehe ? 1 : 2;
        const qint32 actual = AppService::getValue(Calibration::axisTag(axis, kActual)).toInt();
        const qint32 reference = AppService::getValue(Calibration::axisTag(axis, kReference)).toInt();
        // The actual value fills %1 (Ist) and the reference %2 (Eich). Both go into one arg call,
        // which replaces the markers in a single pass.
        logCalibration(
            logTemplate(line.which)
                .arg(logValue(actual, axis.logDivisor, precision), logValue(reference, axis.logDivisor, precision)));
    }
}

void CCalibrationAggregate::m_ib_Select_grb04Fkt_KF_Oben()
{
    // Shares the height tab's body, so a change there also changes the top trimmer tab.
    m_ib_Select_grb04Fkt_HoeheLinealAnpress();
}

// Has its own body because it sets the status colours as well; the PLC steps and their order are
// the same as in the height tab's Select.
void CCalibrationAggregate::m_ib_Select_grb04Fkt_KF_Unten()
{
    m_statusText = tr("AchsposManuEichen");
    setControl(QStringLiteral("lbStatus.Text"), m_statusText);
    setControl(QStringLiteral("lbStatus.BackColor"), QStringLiteral("yellow"));
    setControl(QStringLiteral("lbStatus.ForeColor"), QStringLiteral("black"));
    KorrVMotorSetNull();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

bool CCalibrationAggregate::m_ib_grb04_Save_KF_Oben()
{
    // Top and bottom trimmer run the same save as the height tab. Nothing in it depends on the tab
    // directly, so a step meant for one of them must not be added to the shared body.
    return m_ib_grb04_Save_HoeheLinealAnpress();
}
bool CCalibrationAggregate::m_ib_grb04_Save_KF_Unten()
{
    return m_ib_grb04_Save_HoeheLinealAnpress();
}

namespace {

// The manual cancel of one trimmer: both axes logged, then both references := -1.
void trimmerManualCancel(CCalibrationAggregate &screen, int horizontal, int vertical, LogTemplate horizontalLine,
                         LogTemplate verticalLine)
{
    // Each axis is paired with its own template, so the horizontal line is logged first and the
    // vertical line is the one that stays as status text.
    const std::pair<int, LogTemplate> rows[] = {{horizontal, horizontalLine}, {vertical, verticalLine}};
    for (const auto &row : rows) {
        const Calibration::AxisRow &axis = Calibration::kAxes[size_t(row.first)];
        const qint32 actual = AppService::getValue(Calibration::axisTag(axis, kActual)).toInt();
        const qint32 reference = AppService::getValue(Calibration::axisTag(axis, kReference)).toInt();
        // Uses the default scale of logValue, divisor 100 with two decimals, which fits the four
        // trimmer rows. The height axis, with divisor 10, could not be passed here: its raw 1234
        // would be logged as 12.34 instead of 123.4.
        screen.logCalibration(
            logTemplate(row.second)
                .arg(CCalibrationAggregate::logValue(actual), CCalibrationAggregate::logValue(reference)));
    }
    // The references are overwritten after both lines are logged, so the log shows the values that
    // were cancelled. Written beforehand, the -1 itself would appear there as -0.01. The cancel of
    // the height tab, in contrast, leaves its references as they are.
    for (int index : {horizontal, vertical})
        AppService::setValue(Calibration::axisTag(Calibration::kAxes[size_t(index)], kReference), qint32(-1));
}

} // namespace

void CCalibrationAggregate::m_ib_grb04_Res_KF_Oben()
{
    // Axes and templates are passed in the same order, horizontal then vertical. Swapping one pair
    // alone would log a position under the other axis' name, and the compiler would not notice.
    trimmerManualCancel(*this, Calibration::KOOH, Calibration::KOOV, LogTemplate::KOOH_ManualCanceled,
                        LogTemplate::KOOV_ManualCanceled);
}

void CCalibrationAggregate::m_ib_grb04_Res_KF_Unten()
{
    // Touches the two bottom axes alone; the references of the top trimmer keep their values.
    trimmerManualCancel(*this, Calibration::KOUH, Calibration::KOUV, LogTemplate::KOUH_ManualCanceled,
                        LogTemplate::KOUV_ManualCanceled);
}
