/*
 * Turns raw telegram values into scaled currents and voltages, as hashes keyed by axis or pin and
 * as texts for display. The current hash depends on the machine model, which selects one of three
 * wiring tables. The current text and the voltages depend instead on which of the six controllers
 * are built in, as the component container reports. In both telegrams element 0 is not read, so
 * controller blocks start at element 1.
 */
#include "hmi/MData/voltcurrmdatareader.h"

#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"

#include <utility>

namespace MData {

namespace {

using Key = VoltCurrMDataReader::ControllerCurrents;

// The wiring of one machine model: which telegram element feeds which axis.
using Wiring = std::initializer_list<std::pair<Key, int>>;

// Each pair is an axis and its telegram element. A list initialised from braces, as here, keeps
// its array alive as long as itself, thus for the whole program; a Wiring filled inside a function
// and returned would point to a dead array.
const Wiring kT21 = {
    {VoltCurrMDataReader::KF_KoFrObenHoriz, 1},
    {VoltCurrMDataReader::KF_KoFrObenVert, 2},
    {VoltCurrMDataReader::KF_KoFrUntenHoriz, 3},
    {VoltCurrMDataReader::KF_KoFrUntenVert, 4},
};

// Element 9 feeds two keys, so ER1M and ER2M_Oben carry the same value on this model.
const Wiring kT23 = {
    {VoltCurrMDataReader::KF_KoFrObenHoriz, 1},
    {VoltCurrMDataReader::KF_KoFrObenVert, 2},
    {VoltCurrMDataReader::KF_KoFrUntenHoriz, 3},
    {VoltCurrMDataReader::KF_KoFrUntenVert, 4},
    {VoltCurrMDataReader::RZ_RaZiehObenHoriz, 5},
    {VoltCurrMDataReader::RZ_RaZiehObenVert, 6},
    {VoltCurrMDataReader::RZ_RaZiehUntenHoriz, 7},
    {VoltCurrMDataReader::RZ_RaZiehUntenVert, 8},
    {VoltCurrMDataReader::ER1M, 9},
    {VoltCurrMDataReader::ER2M_Oben, 9},
    {VoltCurrMDataReader::ER2M_Unten, 10},
    {VoltCurrMDataReader::DB_Hoehe, 12},
};

// The same key can sit on another element than in kT23: DB_Hoehe moves from 12 to 10 and ER2M_Oben
// from 9 to 15, so the tables cannot be merged.
const Wiring kT25 = {
    {VoltCurrMDataReader::KF_KoFrObenHoriz, 1},
    {VoltCurrMDataReader::KF_KoFrObenVert, 2},
    {VoltCurrMDataReader::KF_KoFrUntenHoriz, 3},
    {VoltCurrMDataReader::KF_KoFrUntenVert, 4},
    {VoltCurrMDataReader::RZ_RaZiehObenHoriz, 5},
    {VoltCurrMDataReader::RZ_RaZiehObenVert, 6},
    {VoltCurrMDataReader::RZ_RaZiehUntenHoriz, 7},
    {VoltCurrMDataReader::RZ_RaZiehUntenVert, 8},
    {VoltCurrMDataReader::ER1M, 9},
    {VoltCurrMDataReader::ER2M_Oben, 15},
    {VoltCurrMDataReader::ER2M_Unten, 16},
    {VoltCurrMDataReader::DB_Hoehe, 10},
    {VoltCurrMDataReader::FA_Lineal, 1},
    {VoltCurrMDataReader::AP_Anpress, 12},
    {VoltCurrMDataReader::NU_Nuten_V, 13},
    {VoltCurrMDataReader::NU_Nuten_H, 14},
};

// Elements past the end of the telegram are not set.
void applyWiring(const Wiring &wiring, const QVector<int> &telegram, VoltCurrMDataReader::CurrentHash &hash,
                 double factor)
{
    // The size is checked per entry because the public map methods can be called directly, without
    // the length check of axisCurrentsToHash. Keys already in the hash are overwritten, others
    // stay.
    for (const auto &entry : wiring)
        if (entry.second < telegram.size())
            hash.insert(entry.first, double(telegram.at(entry.second)) * factor);
}

// Six controllers give 24 current elements with four outputs each, or 18 voltage elements with
// three pins each.
constexpr int kControllers = 6;
constexpr int kOutputs = 4;
constexpr int kPins = 3;

// Takes the controller number from 1 to 6. The cast relies on the controllers being the component
// values 0 to 5, in that order.
Hardware::ElectronicComponent *axisController(Hardware::ElectronicComponentContainer *container, int n)
{
    return container ? container->getComponent(Hardware::ElectronicComponent::AvialableComponents(n - 1)) : nullptr;
}

// A missing component counts as not built in, so callers need no null check of their own.
bool builtIn(const Hardware::ElectronicComponent *component)
{
    return component && component->isBuiltInMachine();
}

// Pads to six characters with one decimal, so 23.94 becomes "  23.9"; longer numbers are not cut.
QString fixedField(double value)
{
    return QStringLiteral("%1").arg(value, 6, 'f', 1, QLatin1Char(' '));
}

} // namespace

VoltCurrMDataReader::CurrentHash VoltCurrMDataReader::axisCurrentsToHash(const QVector<int> &telegram,
                                                                         double factor) const
{
    CurrentHash hash;
    // Element 24 must exist, so at least 25 elements are needed, although a model's table may use
    // fewer.
    if (telegram.size() <= kControllers * kOutputs)
        return hash;
    // The first model flag that is set decides; with none set the hash stays empty.
    if (CL_Home::Util::getMA_TYP_ossirak4503x_2017())
        mapT21Currents(telegram, hash, factor);
    else if (CL_Home::Util::getMA_TYP_ossirak6006x_2017())
        mapT23Currents(telegram, hash, factor);
    else if (CL_Home::Util::getMA_TYP_ossirak60xx_2017())
        mapT25Currents(telegram, hash, factor);
    return hash;
}

void VoltCurrMDataReader::mapT21Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const
{
    applyWiring(kT21, telegram, hash, factor);
}

void VoltCurrMDataReader::mapT23Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const
{
    applyWiring(kT23, telegram, hash, factor);
}

void VoltCurrMDataReader::mapT25Currents(const QVector<int> &telegram, CurrentHash &hash, double factor) const
{
    applyWiring(kT25, telegram, hash, factor);
}

QString VoltCurrMDataReader::getIMaxAxisCurrents(const QVector<int> &telegram, const double &factor) const
{
    // Without a container no controller counts as built in, and the text stays empty.
    Hardware::ElectronicComponentContainer *container = Hardware::ElectronicComponentContainer::Get(false);
    QString result;
    for (int n = 1; n <= kControllers; ++n) {
        // The block of controller n ends at element 4n: for n = 2 it is elements 5 to 8.
        const int last = kOutputs * n;
        // Later blocks lie even further back, so the loop can end here.
        if (last >= telegram.size())
            break;
        if (!builtIn(axisController(container, n)))
            continue;
        QString block;
        for (int output = 1; output <= kOutputs; ++output) {
            // For n = 2 and output 1 this reads element 8 - 4 + 1 = 5.
            const double value = double(telegram.at(last - kOutputs + output)) * factor;
            block += QStringLiteral("Axis ") + QString::number(output) + QStringLiteral(": ")
                + QString::number(value, 'g', 6) + QLatin1Char('\n');
        }
        result += QStringLiteral("AxisController ") + QString::number(n) + QLatin1Char('\n') + block;
    }
    return result;
}

VoltCurrMDataReader::VoltageHash VoltCurrMDataReader::axisVoltagesToHash(const QVector<int> &telegram,
                                                                         QStringList &texts, const double &factor) const
{
    Hardware::ElectronicComponentContainer *container = Hardware::ElectronicComponentContainer::Get(false);
    VoltageHash hash;
    if (telegram.size() <= kControllers * kPins)
        return hash;
    texts.clear();
    for (int n = 1; n <= kControllers; ++n) {
        const Hardware::ElectronicComponent *component = axisController(container, n);
        if (!builtIn(component)) {
            // The empty text keeps the positions fixed: the text of controller n is at index n -
            // 1.
            texts << QString();
            continue;
        }
        double values[kPins];
        for (int pin = 0; pin < kPins; ++pin) {
            // For n = 2 the pins are elements 4, 5 and 6. The result runs from 1 to 18, so the
            // cast below meets a named enumerator.
            const int element = kPins * n - 2 + pin;
            values[pin] = double(telegram.at(element)) * factor;
            hash.insert(ControllerVoltages(element), values[pin]);
        }
        texts << createDesignatorForVoltages(component, values[0], values[1], values[2]);
    }
    return hash;
}

QString VoltCurrMDataReader::createDesignatorForVoltages(const Hardware::ElectronicComponent *component,
                                                         const double &con6, const double &con7,
                                                         const double &con8) const
{
    // A null component gives an empty designation, and the text then starts with the space before
    // CON6-2.
    const QString designation = component ? component->getElectricalDesignation() : QString();
    return designation + QStringLiteral(" CON6-2=") + fixedField(con6) + QStringLiteral("; CON7-2=") + fixedField(con7)
        + QStringLiteral("; CON8-2=") + fixedField(con8);
}

} // namespace MData
