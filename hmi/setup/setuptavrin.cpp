// The hot-air unit of the glue aggregate page: its energy-control table, the energy
// steps and the cartridge tests.
#include "hmi/setup/energycontroldata.h"
#include "hmi/setup/setuppopupscreen.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/unit_convertion.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

namespace HMI {

CEnergyControlData::CEnergyControlData(QObject *parent)
    : QObject(parent)
{ }

// The new text is compared first, so the change signal goes out only when the value differs;
// setting the same text twice is silent. The other three setters follow the same pattern.
void CEnergyControlData::setEnergyVariable(const QString &value)
{
    if (m_energyVariable == value)
        return;
    m_energyVariable = value;
    emit energyVariableChanged();
}

void CEnergyControlData::setEnergyCurrentValue(const QString &value)
{
    if (m_energyCurrentValue == value)
        return;
    m_energyCurrentValue = value;
    emit energyCurrentValueChanged();
}

void CEnergyControlData::setEnergyLimitMin(const QString &value)
{
    if (m_energyLimitMin == value)
        return;
    m_energyLimitMin = value;
    emit energyLimitMinChanged();
}

void CEnergyControlData::setEnergyLimitMax(const QString &value)
{
    if (m_energyLimitMax == value)
        return;
    m_energyLimitMax = value;
    emit energyLimitMaxChanged();
}

namespace {

using C = Config::Constants;
using P = Parameters::ParameterAccess;
using V = HMI::VWVariables;

// First argument of the parameter access; an id below has a meaning only together with its module,
// so ids of module 35 go with this and those of module 1 with C::Par01.
constexpr quint8 Par35 = 35;
// Module 35.
constexpr quint8 byPLC35_020_LW_LUFT_EINGABE_MIN = 7;
constexpr quint8 byPLC35_020_LW_LUFT_EINGABE_MAX = 8;
constexpr quint8 byPLC35_020_LW_TEMP_PROZENT_ENERGY_CONTROL = 50;
constexpr quint8 byPLC35_020_LW_LUFT_PROZENT_ENERGY_CONTROL = 51;
constexpr quint8 byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MIN = 52;
constexpr quint8 byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MAX = 53;
// Module 1.
constexpr quint8 byPLC1_020_LW_ZLSOMIN = 74;
constexpr quint8 byPLC1_020_LW_ZLSOMAX = 75;
constexpr quint8 byPLC1_020_LW_ZLSTMIN = 76;
constexpr quint8 byPLC1_020_LW_ZLSTMAX = 77;

// dwVorwahlVonVisu2: start the extensive cartridge test; the automatic rapid
// cartridge test switched on (the same mask in system word 3).
constexpr quint32 uiMask020_TR_DG_Vorwahl = 512;
constexpr quint32 uiMask020_TR_DG_Daily_Vorwahl = 1024;

// Six significant digits without trailing zeros: 350.0 becomes "350" and 180.5 stays "180.5". From
// one million upwards the 'g' format changes to exponent notation.
QString figure(double value)
{
    return QString::number(value, 'g', 6);
}

// The divisor is a double so that the decimal survives: 1805 gives 180.5, where an integer
// division would give 180.
double tenths(int value)
{
    return value / 10.0;
}

// A value of stored tenths in thousandths of them: the energy step works in this
// unit so that its sums are exact.
qint64 milli(qint64 storedTenths)
{
    // The 64-bit parameter widens the value before the multiplication; in 32 bits a stored value
    // above 2147483 would overflow.
    return storedTenths * 1000;
}

} // namespace

QList<QObject *> CSetupPopupScreen::getListViewLimitsOfEnergyControlData()
{
    return m_listEnergyControlData.fetch();
}

// Rebuilds the four rows from the current PLC values and the parameter limits. Everything is
// worked out in Celsius first and turned into the display unit only while the rows are filled.
void CSetupPopupScreen::reloadLimitsOfEnergyControlTable()
{
    const double airHeater =
        tenths(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer());
    const double airFlow =
        tenths(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_wLufterhitzerDurchflussSoll());
    const double nozzle = tenths(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese());
    const double difference = airHeater - nozzle;
    const QString unit =
        QStringLiteral("[") + Program::Unit_Convertion::getTemperaturUnitString() + QStringLiteral("]");

    // The old rows leave the list now and live on until no view can reach them.
    m_listEnergyControlData.clear();

    // The list is already empty here, so without a home screen the table stays empty and
    // refreshEnergyTable is not emitted. The Fahrenheit conversion below also goes through m_home.
    if (!m_home.hasHomeScreen())
        return;
    // Read once, so that values and limits of all rows are converted alike.
    const bool fahrenheit = V::getUmschaltung_Celsius_Fahrenheit();
    const auto temperature = [this, fahrenheit](double celsius) {
        return fahrenheit ? m_home.convertCToF(celsius) : celsius;
    };
    // A difference is only scaled, without the offset of 32: 50 degrees Celsius apart are 90
    // degrees Fahrenheit apart, whereas converting 50 as a temperature would give 122.
    const auto temperatureDifference = [fahrenheit](double celsius) { return fahrenheit ? celsius * 9 / 5 : celsius; };

    struct Row
    {
        QString variable;
        double current;
        double min;
        double max;
    };
    // The texts go into arg() together, which replaces all markers in one pass; a percent sign
    // inside a translated text is therefore not taken for a marker.
    const Row rows[] = {
        {QStringLiteral("%1 %2 %3").arg(tr("Menge"), tr("Arbeitsluft"), QStringLiteral("[l/min]")), airFlow,
         tenths(P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MIN)),
         tenths(P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MAX))},
        {QStringLiteral("%1 %2 %3").arg(tr("Temperatur"), tr("Lufterhitzer"), unit), temperature(airHeater),
         temperature(tenths(P::Get(C::Par01, byPLC1_020_LW_ZLSTMIN))),
         temperature(tenths(P::Get(C::Par01, byPLC1_020_LW_ZLSTMAX)))},
        {QStringLiteral("%1 %2 %3").arg(tr("Temperatur"), tr("Duese"), unit), temperature(nozzle),
         temperature(tenths(P::Get(C::Par01, byPLC1_020_LW_ZLSOMIN))),
         temperature(tenths(P::Get(C::Par01, byPLC1_020_LW_ZLSOMAX)))},
        {QStringLiteral("%1 %2-%3 %4").arg(tr("Temperaturdifferenz"), tr("Lufterhitzer"), tr("Duese"), unit),
         temperatureDifference(difference),
         temperatureDifference(tenths(P::Get(Par35, byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MIN))),
         temperatureDifference(tenths(P::Get(Par35, byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MAX)))},
    };
    for (const Row &row : rows) {
        // The screen is the parent, so a row is deleted with it at the latest. Each row is filled
        // completely before it joins the list.
        auto *data = new CEnergyControlData(this);
        data->setEnergyVariable(row.variable);
        data->setEnergyCurrentValue(figure(row.current));
        data->setEnergyLimitMin(figure(row.min));
        data->setEnergyLimitMax(figure(row.max));
        m_listEnergyControlData.append(data);
    }
    emit refreshEnergyTable();
}

// Moves the air heater temperature and the air flow together by one step. All conditions are
// checked before the first write, so a return of false means that nothing has changed.
bool CSetupPopupScreen::changeEnergyOfTavrin(ChangeEnergyOfTavrin direction)
{
    // Every figure in thousandths of its stored tenths; a percentage of tenths of a
    // percent times a limit in tenths is then exactly the step in that unit.
    const qint64 stepT =
        qint64(P::Get(Par35, byPLC35_020_LW_TEMP_PROZENT_ENERGY_CONTROL)) * P::Get(C::Par01, byPLC1_020_LW_ZLSTMAX);
    // The step is a share of the upper limit, not of the current value, so it is equally large in
    // both directions. For example, 50 (5.0 %) times a limit of 6000 (600.0) is 300000, which is
    // 300 stored tenths or 30.0. The cast keeps the product in 64 bits.
    const qint64 stepQ = qint64(P::Get(Par35, byPLC35_020_LW_LUFT_PROZENT_ENERGY_CONTROL))
        * P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MAX);
    const qint64 diffMin = milli(P::Get(Par35, byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MIN));
    const qint64 diffMax = milli(P::Get(Par35, byPLC35_020_LW_TEMP_DIFF_DUESE_HEIZLUEFTER_MAX));
    const qint64 tMin = milli(P::Get(C::Par01, byPLC1_020_LW_ZLSTMIN));
    const qint64 tMax = milli(P::Get(C::Par01, byPLC1_020_LW_ZLSTMAX));
    const qint64 qMin = milli(P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MIN));
    const qint64 qMax = milli(P::Get(Par35, byPLC35_020_LW_LUFT_EINGABE_MAX));

    const qint64 airHeater =
        milli(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer());
    const qint64 airFlow =
        milli(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_wLufterhitzerDurchflussSoll());
    const qint64 nozzle = milli(V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempDuese());
    // The nozzle temperature is only read here, so a step of the air heater changes this
    // difference by the full stepT.
    const qint64 difference = airHeater - nozzle;

    qint64 newAirHeater = 0;
    qint64 newAirFlow = 0;
    if (direction == IncreaseEnergy) {
        // The present difference may lie on its minimum, but the new values must stay strictly
        // below their maxima. With a step of 300 tenths and a limit of 6000, an air heater at 5699
        // may rise, while one at 5700 would land on the limit and is refused.
        if (!(difference >= diffMin) || !(difference + stepT < diffMax) || !(airHeater + stepT < tMax)
            || !(airFlow + stepQ < qMax))
            return false;
        newAirHeater = airHeater + stepT;
        newAirFlow = airFlow + stepQ;
    } else {
        // Mirror image of the increase: the present difference may lie on its maximum, and the new
        // values must stay strictly above their minima.
        if (!(difference <= diffMax) || !(difference - stepT > diffMin) || !(airHeater - stepT > tMin)
            || !(airFlow - stepQ > qMin))
            return false;
        newAirHeater = airHeater - stepT;
        newAirFlow = airFlow - stepQ;
    }

    // Back to stored tenths, truncated towards zero; two separate writes.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_diTavrinTempLufterhitzer(int(newAirHeater / 1000));
    // Truncation can cost a tenth. With 33 and a limit of 6005 the step is 198165: 3000 rises to
    // 3198, and stepping back gives 2999835, stored as 2999. The cast holds up to 32767 stored
    // tenths.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ag020_LW_wLufterhitzerDurchflussSoll(qint16(newAirFlow / 1000));
    // Must follow both writes, because the table reads the two variables again.
    reloadLimitsOfEnergyControlTable();
    return true;
}

// The result is not used; a refused step leaves values and table as they were.
void CSetupPopupScreen::m_ib_IncreaseEnergy_Click()
{
    changeEnergyOfTavrin(IncreaseEnergy);
}

void CSetupPopupScreen::m_ib_DecreaseEnergy_Click()
{
    changeEnergyOfTavrin(DecreaseEnergy);
}

void CSetupPopupScreen::m_ib_Tavrin_ExtensiveCartridgeTest_Click()
{
    // The PLC clears the bit when its test has ended.
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    // The whole word is written back, so the other bits have to come from the value read just
    // before.
    V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(
        CL_Home::Util::SetBit(word, uiMask020_TR_DG_Vorwahl));
}

// Keeps the choice in two places: the bit in the command word for the PLC, and the same bit in
// system word 3, from which initializeTavrinDailyCartridge restores it.
void CSetupPopupScreen::ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed(bool checkboxState)
{
    // Each word is changed from its own value, since apart from this bit the two need not agree.
    const quint32 system3 = quint32(P::Get(C::Par01, C::byPLC00_000_MA_System3));
    const quint32 word = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2();
    if (checkboxState) {
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(
            CL_Home::Util::SetBit(word, uiMask020_TR_DG_Daily_Vorwahl));
        P::Set(C::Par01, C::byPLC00_000_MA_System3, int(CL_Home::Util::SetBit(system3, uiMask020_TR_DG_Daily_Vorwahl)));
    } else {
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2(
            CL_Home::Util::ClearBit(word, uiMask020_TR_DG_Daily_Vorwahl));
        P::Set(C::Par01, C::byPLC00_000_MA_System3,
               int(CL_Home::Util::ClearBit(system3, uiMask020_TR_DG_Daily_Vorwahl)));
    }
    // Both branches end here, after the parameter has been set, so switching off is saved as well
    // as switching on.
    P::Save(C::Par01);
}

// System word 3 decides: its bit sets the checkbox, and the change handler then brings the PLC
// command word into line. This also saves the module 1 parameters on each call, even when the bit
// is unchanged.
void CSetupPopupScreen::initializeTavrinDailyCartridge()
{
    const bool checked = CL_Home::Util::CheckIfBitIsSet(quint32(P::Get(C::Par01, C::byPLC00_000_MA_System3)),
                                                        uiMask020_TR_DG_Daily_Vorwahl);
    m_controlPropertyMap.insert(QStringLiteral("m_Tavrin_AutomaticRapidCartridgeTest.Checked"), checked);
    ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed(checked);
}

void CSetupPopupScreen::setTavrinLufterhitzerMinTemp(unsigned short value)
{
    // The limit is stored as passed in, without scaling by ten, and as an int rather than an
    // unsigned short.
    m_controlPropertyMap.insert(QStringLiteral("Temp_m_varin16.LimitMin.Value"), int(value));
}

} // namespace HMI
