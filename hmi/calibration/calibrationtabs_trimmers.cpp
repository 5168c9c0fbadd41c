// The tabs of the top and the bottom combination trimmer (page types 4 and 5). The two
// tabs are twins: one set of handlers works on the twin of the tab.
#include "hmi/calibration/calibrationaggregate.h"

#include "hmi/calibration/calibrationaxes.h"
#include "hmi/calibration/calibrationlogtemplates.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/constants.h"

#include <array>

namespace {

using Util = CL_Home::Util;
using C = Config::Constants;
using Calibration::LogTemplate;
using Calibration::logTemplate;
using Parameters::ParameterAccess;

// These two names have their own copy in the scraper tabs as well; both are local to their file,
// so a renamed PLC variable has to be changed in each.
const char *const kReference = "cmd.di0x4B_WriteReferenzWithValue";
const char *const kActual = "diIstPosOhneKorrektur";
// Links two steps of the flush zero point: m_rb_grb03_01_KF_Oben writes the 2-mm radius here, and
// zeroPointStep later reads it back as part of the horizontal reference.
const QString kEdgeThickness = QLatin1String(HMI::PlcPath::V_Maschine_Ag015_KZ_diVisuKantenstaerkeSoll);
// The two corrections are 50 while calibrating with the step and 0 with the radius. They are
// written as a pair, because both trimmers are prepared whichever tab is open.
const QString kCorrectionTop = QLatin1String(HMI::PlcPath::V_Maschine_Ag043_KF_diKorrVMotorBuendigObenVert);
const QString kCorrectionBottom = QLatin1String(HMI::PlcPath::V_Maschine_Ag043_KF_diKorrVMotorBuendigUntenVert);

// The offsets of a trimmer in their storage order.
enum Offset { FlushH = 0, RadiusH, FlushV, RadiusV, OffsetCount };

// Ties a log template to its offset, because the log order is not the storage order: the top tab
// logs both flush offsets before the radius ones, the bottom tab logs both horizontal ones before
// the vertical ones.
struct OffsetLine
{
    Offset offset;
    LogTemplate line;
};

// Everything in which the bottom trimmer's tab differs from the top trimmer's.
struct TrimmerTwin
{
    int horizontal; // rows of Calibration::kAxes
    int vertical;
    // The two mode bits exclude each other. Code that sets one clears the other in the same call.
    quint32 radiusBit;
    quint32 flushBit;
    std::array<const char *, OffsetCount> entries; // HMI values of the offsets
    // Chosen when the PLC reports the 2-mm cutter; each other type uses the set below.
    std::array<quint8, OffsetCount> type0; // module 1 positions, cutter type 0
    std::array<quint8, OffsetCount> other; // module 1 positions, other cutter types
    // Radius zero-point offsets, module 1, horizontal / vertical.
    std::array<quint8, 2> radiusZeroType0;
    // Used for the 1-mm cutter alone; types other than 1 mm and 2 mm fall to radiusZeroOther.
    std::array<quint8, 2> radiusZeroType2;
    std::array<quint8, 2> radiusZeroOther;
    std::array<OffsetLine, OffsetCount> offsetLog; // the logged offsets in their order
    LogTemplate offsetCanceled;
    LogTemplate zeroSave;
    LogTemplate zeroCanceled;
    // Takes the place of %1 in the image patterns of init, so "Oben" turns
    // "Image_043_KF_Buendig%1MotX_0" into "Image_043_KF_BuendigObenMotX_0".
    const char *side; // word of the image names
};

// The four-element arrays are indexed by Offset, so their order has to follow the enum: index 1 is
// RadiusH, with the entry "Eich.043_KF_RadiusObenHorizOffWerk" and position 27 or 35. Only
// offsetLog may be ordered freely, as each of its lines names its offset.
const TrimmerTwin kTop = {
    Calibration::KOOH,
    Calibration::KOOV,
    2048,
    4096,
    {{"Eich.043_KF_BuendigObenHorizOffWerk", "Eich.043_KF_RadiusObenHorizOffWerk", "Eich.043_KF_BuendigObenVertOffWerk",
      "Eich.043_KF_RadiusObenVertOffWerk"}},
    {{26, 27, 28, 29}},
    {{34, 35, 36, 37}},
    {{6, 7}},
    {{66, 67}},
    {{8, 9}},
    {{{FlushH, LogTemplate::KFO_BOH_Save},
      {FlushV, LogTemplate::KFO_BOV_Save},
      {RadiusH, LogTemplate::KFO_ROH_Save},
      {RadiusV, LogTemplate::KFO_ROV_Save}}},
    LogTemplate::KFO_OffsetCanceled,
    LogTemplate::KFO_ZeroSave,
    LogTemplate::KFO_ZeroCanceled,
    "Oben",
};

// Its mode bits follow directly on those of the top trimmer: 2048, 4096, 8192 and 0x4000, which is
// 16384. Its module 1 positions are separate from the top ones, so the tabs can be saved
// independently.
const TrimmerTwin kBottom = {
    Calibration::KOUH,
    Calibration::KOUV,
    8192,
    0x4000,
    {{"Eich.043_KF_BuendigUntenHorizOffWerk", "Eich.043_KF_RadiusUntenHorizOffWerk",
      "Eich.043_KF_BuendigUntenVertOffWerk", "Eich.043_KF_RadiusUntenVertOffWerk"}},
    {{30, 31, 32, 33}},
    {{38, 39, 40, 41}},
    {{10, 11}},
    {{68, 69}},
    {{12, 13}},
    {{{FlushH, LogTemplate::KFU_BUH_Save},
      {RadiusH, LogTemplate::KFU_RUH_Save},
      {FlushV, LogTemplate::KFU_BUV_Save},
      {RadiusV, LogTemplate::KFU_RUV_Save}}},
    LogTemplate::KFU_OffsetCanceled,
    LogTemplate::KFU_ZeroSave,
    LogTemplate::KFU_ZeroCanceled,
    "Unten",
};

// The index is not checked here. It has to be one of the axis numbers kept in a twin, which are
// rows of kAxes.
const Calibration::AxisRow &axisRow(int axis)
{
    return Calibration::kAxes[size_t(axis)];
}

qint32 axisValue(int axis, const char *variable)
{
    return AppService::getValue(Calibration::axisTag(axisRow(axis), variable)).toInt();
}

// Only hands over the value. The request that goes with it is raised by saveZeroPoint once both
// axes have their reference.
void setReference(int axis, qint32 value)
{
    AppService::setValue(Calibration::axisTag(axisRow(axis), kReference), value);
}

qint32 cutterType()
{
    return CCalibrationAggregate::readPlcInt(QLatin1String(HMI::PlcPath::V_Maschine_Prog_byFraesertyp));
}

// The zero-point line of a trimmer from the current values.
QString zeroPointLine(const TrimmerTwin &twin, LogTemplate which)
{
    using S = CCalibrationAggregate;
    // The values are read at the moment of the call. After a save the line therefore shows the
    // references just written, after a cancel the untouched ones.
    return logTemplate(which).arg(
        S::logValue(axisValue(twin.horizontal, kActual)), S::logValue(axisValue(twin.vertical, kActual)),
        S::logValue(axisValue(twin.horizontal, kReference)), S::logValue(axisValue(twin.vertical, kReference)));
}

// The twin handlers, one body for both tabs.
class Trimmer
{
public:
    // Holds two references and no state of its own, so each handler builds a temporary and drops
    // it after one call. The twin must outlive it, which the two constants do.
    Trimmer(CCalibrationAggregate &screen, const TrimmerTwin &twin)
        : s(screen)
        , t(twin)
    { }

    // Points the shared controls at the axes and images of the twin. The offset inputs are not
    // bound here; only the position fields and the manual group are.
    void init()
    {
        const QString side = QString::fromLatin1(t.side);
        const Calibration::AxisRow &h = axisRow(t.horizontal);
        const Calibration::AxisRow &v = axisRow(t.vertical);
        // The zero point of a trimmer is computed from cutter radius and parameters, so this group
        // needs no typed value, unlike the trimmer offsets on the scraper tabs.
        s.setControl(QStringLiteral("m_VarIn_grb03_01.Visible"), false);
        s.setControl(QStringLiteral("m_VarIn_grb03_02.Visible"), false);
        // Pointers in the pairs avoid copying the axis rows. Each field gets status, target and
        // displayed position from the same row.
        for (const auto &row : {std::make_pair("m_VarIn_grb01_01", &h), std::make_pair("m_VarIn_grb01_02", &v)}) {
            const QString field = QString::fromLatin1(row.first);
            s.setControl(field + QStringLiteral(".VWItemStateName"),
                         Calibration::axisTag(*row.second, "wVisuPositionStatus"));
            s.setControl(field + QStringLiteral(".VWItemTargetName"),
                         Calibration::axisTag(*row.second, "diVisuPositionSoll"));
            s.setControl(field + QStringLiteral(".VWItem.Name"),
                         Calibration::axisTag(*row.second, "diVisuPositionAnzeige"));
        }
        // The manual inputs write the reference variable directly; the outputs next to them show
        // the actual position of the same axis.
        s.setControl(QStringLiteral("m_VarIn_grb04_01.VWItem.Name"), Calibration::axisTag(h, kReference));
        s.setControl(QStringLiteral("m_VarOut_grb04_01.VWItem.Name"), Calibration::axisTag(h, kActual));
        s.setControl(QStringLiteral("m_VarIn_grb04_02.VWItem.Name"), Calibration::axisTag(v, kReference));
        s.setControl(QStringLiteral("m_VarOut_grb04_02.VWItem.Name"), Calibration::axisTag(v, kActual));
        const auto image = [&side](const char *pattern) { return QString::fromLatin1(pattern).arg(side); };
        s.setControl(QStringLiteral("m_pb_grb01_01.Images"), image("Image_043_KF_Buendig%1MotX_0"));
        s.setControl(QStringLiteral("m_pb_grb01_02.Images"), image("Image_043_KF_Buendig%1MotY_0"));
        s.ShowImages();
        s.setControl(QStringLiteral("m_pb_grb03_01.Images"), image("Image_043_KF_Buendig%1Ref_Detail_0"));
        s.setControl(QStringLiteral("m_pb_grb03_11.Images"), image("Image_043_KF_Buendig%1Ref_0"));
        s.setControl(QStringLiteral("m_pb_grb03_02.Images"), image("Image_043_KF_Radius%1Ref_Detail_0"));
        s.setControl(QStringLiteral("m_pb_grb03_12.Images"), image("Image_043_KF_Radius%1Ref_0"));
        s.setControl(QStringLiteral("m_pb_grb04_01.Images"), image("Image_043_KF_Buendig%1MotX_0"));
        s.setControl(QStringLiteral("m_pb_grb04_02.Images"), image("Image_043_KF_Buendig%1MotY_0"));
    }

    // Prepares the offset function for one trimmer. The aggregate status is cached first, before a
    // bit changes, so that the cache keeps the state found on entry.
    void selectOffset()
    {
        Util::CacheAggregatStatus();
        s.SetAggregateOptKante();
        // A trimmer without a mode runs in flush mode; a chosen mode stays.
        if (!Util::GetAggregatStatus(Util::AggregatBit(t.radiusBit))
            && !Util::GetAggregatStatus(Util::AggregatBit(t.flushBit)))
            CCalibrationAggregate::setAggregateBits({{t.radiusBit, false}, {t.flushBit, true}});
        // Both scrapers go off here, whereas the scraper tabs switch the same two bits on.
        CCalibrationAggregate::setAggregateBits({{0x40000, false}, {0x80000, false}});
        s.finishAggregates();
        s.setStatusText(CCalibrationAggregate::tr("OffsetOptKante"));
        s.setControl(QStringLiteral("lbStatus.Text"), s.statusText());
        CCalibrationAggregate::writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
    }

    // Works in four passes: limit the entries, remember the stored values, save all four together,
    // then log the differences. The order of the passes matters, as each uses what the one before
    // it left.
    bool saveOffsets()
    {
        const qint32 minimum = ParameterAccess::Get(C::Par02, 3);
        const qint32 maximum = ParameterAccess::Get(C::Par02, 4);
        // Filled by Offset index, like the positions and the stored values, so one index always
        // means the same offset in all three arrays.
        std::array<qint32, OffsetCount> entered {};
        for (int i = 0; i < OffsetCount; ++i) {
            const QString entry = QString::fromLatin1(t.entries[size_t(i)]);
            int value = AppService::getValue(entry).toInt();
            // Corrected to a limit it crosses and reported; the save goes on.
            s.PruefGrenzenOffset(value, minimum, maximum);
            // The limited value goes back to the HMI, so the operator sees the number that is
            // saved.
            AppService::setValue(entry, value);
            entered[size_t(i)] = value;
        }
        // For the top trimmer this means positions 26 to 29 with the 2-mm cutter and 34 to 37 with
        // the others. Picking the array once keeps reading, saving and logging on the same set.
        const std::array<quint8, OffsetCount> &positions =
            cutterType() == C::byMask043_KF_Typ_RF_2mm ? t.type0 : t.other;
        // Has to be read before the save; afterwards old and new would be equal and the comparison
        // below would log nothing.
        std::array<qint32, OffsetCount> stored {};
        for (int i = 0; i < OffsetCount; ++i)
            stored[size_t(i)] = ParameterAccess::Get(C::Par01, positions[size_t(i)]);
        CCalibrationAggregate::ParameterChanges changes;
        for (int i = 0; i < OffsetCount; ++i)
            changes.append(qMakePair(positions[size_t(i)], entered[size_t(i)]));
        // The four changes go into one call. If it fails, neither the request for the PLC nor a
        // log line follows.
        if (!s.saveParameters(C::Par01, changes))
            return false;
        CCalibrationAggregate::setPreselection(C::uiMaskReInit_PLC_Vorwahl, true);
        const QString cutter = s.cutterTypeText();
        for (const OffsetLine &line : t.offsetLog) {
            const qint32 before = stored[size_t(line.offset)];
            const qint32 after = entered[size_t(line.offset)];
            // Only real changes are logged. With 10 stored and 10 entered for one offset, and 20
            // stored and 25 entered for another, one line appears, showing 20 and 25.
            if (before != after)
                s.logCalibration(logTemplate(line.line).arg(CCalibrationAggregate::logValue(before),
                                                            CCalibrationAggregate::logValue(after), cutter));
        }
        s.showStatusGreen();
        return true;
    }

    // Logs the two flush entries and the cutter and changes nothing: entries and stored parameters
    // keep their values.
    void cancelOffsets()
    {
        const auto entry = [this](Offset offset) {
            return CCalibrationAggregate::logValue(
                AppService::getValue(QString::fromLatin1(t.entries[size_t(offset)])).toInt());
        };
        s.logCalibration(logTemplate(t.offsetCanceled).arg(entry(FlushH), entry(FlushV), s.cutterTypeText()));
    }

    void selectZeroPoint()
    {
        // An unsuitable edge type ends the selection before the preselection, the bits or the PLC
        // values are touched.
        if (!s.checkEdgeTypeRoll3mm())
            return;
        // saveZeroPoint and cancelZeroPoint switch this same mask off again; a different mask here
        // would leave a preselection behind.
        s.prepareZeroPoint(C::uiMaskKF_Eichung0_Punkt_Vorwahl);
        // Both trimmers go to radius mode and both scrapers off, not just the trimmer of the tab.
        // The bits are listed in full so that the result does not depend on the earlier state.
        CCalibrationAggregate::setAggregateBits(
            {{2048, true}, {4096, false}, {8192, true}, {0x4000, false}, {0x40000, false}, {0x80000, false}});
        // Takes back the 50 that an earlier choice of the step may have left in the corrections.
        CCalibrationAggregate::writePlc(kCorrectionTop, qint32(0));
        CCalibrationAggregate::writePlc(kCorrectionBottom, qint32(0));
        s.ZuweisKSuLineal0_PunktKombi();
        s.finishAggregates();
        s.setStatusText(CCalibrationAggregate::tr("RadiusLautSymbolAnfahren"));
        s.showStatusYellow();
        // The radius is the starting choice, matching the aggregate bits and the status text set
        // above. Choosing the step later changes all three.
        s.resettingRadioButtons(false, true, false);
        CCalibrationAggregate::writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
    }

    // Writes the references for the checked method, then raises the request, logs and closes the
    // function. It returns false before writing if the motors fail their position check or no
    // method is chosen.
    bool saveZeroPoint()
    {
        if (!s.PruefVerstellmotorAufPos())
            return false;
        const bool step = s.control(QStringLiteral("m_rb_grb03_01.CheckedState")).toBool();
        const bool radius = s.control(QStringLiteral("m_rb_grb03_02.CheckedState")).toBool();
        // If both buttons were ever checked, the step would win.
        if (step) {
            zeroPointStep();
        } else if (radius) {
            zeroPointRadius();
        } else {
            // The preselection and the references stay as they are, so the operator can choose a
            // method and save again.
            s.setStatusText(CCalibrationAggregate::tr("KeineVorwahl"));
            HMI::CMessageBoxDialog::Show(s.statusText(), CCalibrationAggregate::tr("Error"), HMI::OK, false);
            s.showStatus(s.statusText(), QStringLiteral("red"), QStringLiteral("white"));
            return false;
        }
        CCalibrationAggregate::setPreselection(C::uiMaskKF_Eichung0_Punkt_Vorwahl, false);
        // Comes after both references are set, so the request never precedes the values of this
        // save.
        CCalibrationAggregate::writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Ma000_Ma_Cmd_bVorwahlReferenz), true);
        s.logCalibration(zeroPointLine(t, t.zeroSave));
        s.showStatusGreen();
        s.resettingRadioButtons(false, false, false);
        return true;
    }

    // The step of the flush cutter: the radius of the current cutter type (the 3-mm
    // radius for the 2-mm cutter as well) plus the edge thickness target.
    void zeroPointStep()
    {
        const qint32 radius = s.GetFraesertyp();
        // With a cutter radius of 300 and the target of 200 left by the step button, the
        // horizontal reference becomes 500. The target is read from the PLC now, so a value
        // changed since the button was pressed counts.
        setReference(t.horizontal, radius + CCalibrationAggregate::readPlcInt(kEdgeThickness));
        // A fixed value, independent of cutter and edge; it is the same number the step button
        // writes to the vertical corrections.
        setReference(t.vertical, 50);
    }

    void zeroPointRadius()
    {
        const qint32 type = cutterType();
        qint32 radius = 0;
        // Starts with the set for the other cutters, and the branches below replace it only for 2
        // mm and 1 mm. A new cutter type therefore lands on this set unless it gets a branch.
        const std::array<quint8, 2> *offsets = &t.radiusZeroOther;
        if (type == C::byMask043_KF_Typ_RF_2mm) {
            // The 2-mm radius comes from its own parameter, because GetFraesertyp would give the
            // 3-mm radius for this cutter.
            radius = ParameterAccess::Get(C::Par02, 7);
            offsets = &t.radiusZeroType0;
        } else {
            radius = s.GetFraesertyp();
            if (type == C::byMask043_KF_Typ_RF_1mm)
                offsets = &t.radiusZeroType2;
        }
        // Each axis gets the radius plus its own stored offset: a radius of 200 with offsets of 5
        // and -3 gives 205 horizontally and 197 vertically. For the top trimmer with the 1-mm
        // cutter the offsets come from positions 66 and 67.
        setReference(t.horizontal, radius + ParameterAccess::Get(C::Par01, (*offsets)[0]));
        setReference(t.vertical, radius + ParameterAccess::Get(C::Par01, (*offsets)[1]));
    }

    // Leaves the references alone; only the preselection and the radio buttons go back.
    void cancelZeroPoint()
    {
        s.logCalibration(zeroPointLine(t, t.zeroCanceled));
        CCalibrationAggregate::setPreselection(C::uiMaskKF_Eichung0_Punkt_Vorwahl, false);
        s.resettingRadioButtons(false, false, false);
    }

private:
    CCalibrationAggregate &s;
    const TrimmerTwin &t;
};

} // namespace

// The entry points below add no logic. Each one picks the twin of its tab and runs one Trimmer
// method, so a change to the behaviour belongs in the class and reaches both tabs.
void CCalibrationAggregate::Init_Controls_KF_Oben()
{
    Trimmer(*this, kTop).init();
}
void CCalibrationAggregate::Init_Controls_KF_Unten()
{
    Trimmer(*this, kBottom).init();
}
void CCalibrationAggregate::m_ib_Select_grb02Fkt_KF_Oben()
{
    Trimmer(*this, kTop).selectOffset();
}
void CCalibrationAggregate::m_ib_Select_grb02Fkt_KF_Unten()
{
    Trimmer(*this, kBottom).selectOffset();
}
// False from the class is passed on, so the caller can see that the offsets were not saved.
bool CCalibrationAggregate::m_ib_grb02_Save_KF_Oben()
{
    return Trimmer(*this, kTop).saveOffsets();
}
bool CCalibrationAggregate::m_ib_grb02_Save_KF_Unten()
{
    return Trimmer(*this, kBottom).saveOffsets();
}
void CCalibrationAggregate::m_ib_grb02_Res_Kombifraesen_Oben()
{
    Trimmer(*this, kTop).cancelOffsets();
}
void CCalibrationAggregate::m_ib_grb02_Res_Kombifraesen_Unten()
{
    Trimmer(*this, kBottom).cancelOffsets();
}
void CCalibrationAggregate::m_ib_Select_grb03Fkt_KF_Oben()
{
    Trimmer(*this, kTop).selectZeroPoint();
}
void CCalibrationAggregate::m_ib_Select_grb03Fkt_KF_Unten()
{
    Trimmer(*this, kBottom).selectZeroPoint();
}
bool CCalibrationAggregate::m_ib_grb03_Save_KF_Oben()
{
    return Trimmer(*this, kTop).saveZeroPoint();
}
bool CCalibrationAggregate::m_ib_grb03_Save_KF_Unten()
{
    return Trimmer(*this, kBottom).saveZeroPoint();
}
// Sets the two references and nothing more. The position check, the request to the PLC and the log
// line come only with saveZeroPoint; the three handlers after this one are bare in the same way.
void CCalibrationAggregate::KFO_0PunktSaveMitStufe()
{
    Trimmer(*this, kTop).zeroPointStep();
}
void CCalibrationAggregate::KFO_0PunktSaveMitRadius()
{
    Trimmer(*this, kTop).zeroPointRadius();
}
void CCalibrationAggregate::KFU_0PunktSaveMitStufe()
{
    Trimmer(*this, kBottom).zeroPointStep();
}
void CCalibrationAggregate::KFU_0PunktSaveMitRadius()
{
    Trimmer(*this, kBottom).zeroPointRadius();
}
void CCalibrationAggregate::m_ib_grb03_Res_KF_Oben()
{
    Trimmer(*this, kTop).cancelZeroPoint();
}
void CCalibrationAggregate::m_ib_grb03_Res_KF_Unten()
{
    Trimmer(*this, kBottom).cancelZeroPoint();
}

// The radio buttons act on both trimmers, whichever tab is open.
void CCalibrationAggregate::m_rb_grb03_01_KF_Oben()
{
    resettingRadioButtons(true, false, true);
    // Taken before the bits below change, or the cache would already hold the flush mode chosen
    // here.
    Util::CacheAggregatStatus();
    // Both trimmers go from radius to flush, the mode that belongs to the step. The scraper bits
    // are not listed and are not changed by this call.
    setAggregateBits({{2048, false}, {4096, true}, {8192, false}, {0x4000, true}});
    // The 2-mm radius, whatever the cutter type.
    const qint32 radius = ParameterAccess::Get(C::Par02, 7);
    // Stored as the edge thickness target so that zeroPointStep can add it later. The fence gets
    // the same number in the next step, which keeps the two in agreement.
    writePlc(kEdgeThickness, radius);
    setFenceTargetIfFenceAxis(radius);
    // The counterpart of the 0 that the radius choice writes. Both corrections are always set,
    // since both trimmers were just switched to flush.
    writePlc(kCorrectionTop, qint32(50));
    writePlc(kCorrectionBottom, qint32(50));
    finishAggregates();
    m_statusText = tr("StufeLautSymbolAnfahren");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

// Nothing in the top handler depends on the tab, so running it here prepares the same state for
// both trimmers.
void CCalibrationAggregate::m_rb_grb03_01_KF_Unten()
{
    m_rb_grb03_01_KF_Oben();
}

void CCalibrationAggregate::m_rb_grb03_02_KF_Oben()
{
    resettingRadioButtons(false, true, true);
    Util::CacheAggregatStatus();
    // The same trimmer modes as in selectZeroPoint, so returning to the radius after trying the
    // step restores them.
    setAggregateBits({{2048, true}, {4096, false}, {8192, true}, {0x4000, false}});
    // Without this the 50 from the step choice would still shift the vertical position while
    // calibrating with the radius.
    writePlc(kCorrectionTop, qint32(0));
    writePlc(kCorrectionBottom, qint32(0));
    ZuweisKSuLineal0_PunktKombi();
    // Comes after bits, corrections and fence are set, and before the status text and the loaded
    // flag; the step choice keeps the same order.
    finishAggregates();
    m_statusText = tr("RadiusLautSymbolAnfahren");
    showStatusYellow();
    writePlc(QLatin1String(HMI::PlcPath::V_Maschine_Prog_bProgLoaded), true);
}

void CCalibrationAggregate::m_rb_grb03_02_KF_Unten()
{
    m_rb_grb03_02_KF_Oben();
}
