/*
 * Converts physical quantities between the units callers name and the one base value each object
 * stores. A constructor finds the unit's row in the class's table and applies toBase(); getValue()
 * finds a row again and applies fromBase(), and getInt() rounds that result. A macro generates
 * these members for all the quantity classes, so a change to it affects each of them. Assignment
 * emits valueChanged() only when the value differs, whereas setValue() with a non-null object
 * emits even for an equal one.
 */
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QByteArray>
#include <QDebug>

#include <climits>
#include <cmath>

// Conversions must be exact to the last bit: this file is compiled without
// floating-point contraction, so "v * 1.8 + 32" rounds the product before the sum.

namespace Units {

namespace {

// Selects the arithmetic for a row in both directions. The order and kind of operation decide the
// last bits of a result, so dividing by a factor is kept apart from multiplying by its rounded
// reciprocal.
enum class Rule {
    Multiply, // to base: x * toBase, from base: v * fromBase
    Fahrenheit, // to base: (x - 32) * toBase, from base: v * fromBase + 32
    Offset, // to base: x - toBase, from base: v + fromBase
    DivideToBase, // to base: x / toBase, from base: v * fromBase
};

// One unit of a quantity. The two constants are stored separately and rounded separately, so a
// value converted there and back need not have the same bits; under Rule::Offset they are
// summands, not factors.
struct UnitRow
{
    // Equals the enumerator's number in the header; the two must be changed together.
    int unit;
    double toBase;
    double fromBase;
    Rule rule;
    const char16_t *symbol;
};

// Returns a pointer into the static table, or null when no row matches. No table has a row 0, so
// Undefined ends here, as does a number outside the enumeration.
template<std::size_t N> const UnitRow *findRow(const UnitRow (&rows)[N], int unit)
{
    for (const UnitRow &row : rows) {
        if (row.unit == unit)
            return &row;
    }
    return nullptr;
}

double toBase(const UnitRow &row, double x)
{
    switch (row.rule) {
    case Rule::Multiply:
        return x * row.toBase;
    // The offset comes off before scaling: 212 °F gives 180 * 0.5555555555555556, about 100 °C.
    case Rule::Fahrenheit:
        return (x - 32.0) * row.toBase;
    case Rule::Offset:
        return x - row.toBase;
    case Rule::DivideToBase:
        return x / row.toBase;
    }
    // Reached only with a value outside the enumeration; the switch has no default, so a compiler
    // can warn about a rule that was not handled.
    return 0.0;
}

double fromBase(const UnitRow &row, double v)
{
    switch (row.rule) {
    case Rule::Multiply:
    // Both rules multiply on the way out: 2 m/s becomes about 393.7 ft/min. They differ only in
    // toBase().
    case Rule::DivideToBase:
        return v * row.fromBase;
    case Rule::Fahrenheit:
        // Scales before adding the offset: 100 °C gives 180 + 32 = 212 °F.
        return v * row.fromBase + 32.0;
    case Rule::Offset:
        return v + row.fromBase;
    }
    return 0.0;
}

// Rounds halves away from zero and saturates at the int range; NaN gives 0.
int roundToInt(double value)
{
    // Converting NaN to int is undefined behaviour, and NaN would pass both range checks below.
    if (std::isnan(value))
        return 0;
    const double rounded = std::round(value);
    // The range is checked while the value is still a double, because casting one that does not
    // fit is undefined. So 3e9 and positive infinity both give INT_MAX.
    if (rounded >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}

template<typename Enum> void reportInvalidUnit(const char *className, const char *method, Enum unit)
{
    // A null method stands for the constructor: the text then names 'Length' instead of
    // 'Length::getValue'.
    const QByteArray text = QByteArray("Invalid unit type while calling '") + className
        + (method ? QByteArray("::") + method : QByteArray()) + "':";
    // Passed as a C string because QDebug would put quotes around a QByteArray.
    qCCritical(lcUnits) << text.constData() << unit;
}

// Base is the millimetre: 2 inches are stored as 50.8 and read back in centimetres as 50.8 * 0.1 =
// 5.08.
const UnitRow kLengthUnits[] = {
    {1, 25.4, 0.03937007874015748, Rule::Multiply, u"inch"}, // Inch
    {2, 304.79999999999995, 0.0032808398950131237, Rule::Multiply, u"foot"}, // Foot
    {3, 914.4, 0.0010936132983377078, Rule::Multiply, u"yard"}, // Yard
    {4, 0.001, 1000, Rule::Multiply, u"\u03BCm"}, // Micrometer
    {5, 0.01, 100, Rule::Multiply, u"cmm"}, // HundredthMillimeter
    {6, 0.1, 10, Rule::Multiply, u"dmm"}, // TenthMillimeter
    {7, 1, 1, Rule::Multiply, u"mm"}, // Millimeter
    {8, 10, 0.1, Rule::Multiply, u"cm"}, // Centimeter
    {9, 100, 0.01, Rule::Multiply, u"dm"}, // Decimeter
    {10, 1000, 0.001, Rule::Multiply, u"m"}, // Meter
    {11, 1000000, 0.000001, Rule::Multiply, u"km"}, // Kilometer
};

// Base is the degree: 180 degrees read in radians give about 3.14159.
const UnitRow kAngleUnits[] = {
    {1, 0.01, 100, Rule::Multiply, u"c\u00B0"}, // HundredthDegree
    {2, 0.1, 10, Rule::Multiply, u"d\u00B0"}, // TenthDegree
    {3, 1, 1, Rule::Multiply, u"\u00B0"}, // Degree
    {4, 57.29577951308232, 0.017453292519943295, Rule::Multiply, u"rad"}, // Radians
};

// Base is the degree Celsius. Fahrenheit and Kelvin have a shifted zero and need their own rules;
// Kelvin uses 273.15 twice because the rule supplies the sign, so 300 K is stored as 26.85.
const UnitRow kTemperatureUnits[] = {
    {1, 0.001, 1000, Rule::Multiply, u"m\u00B0C"}, // MilliCelsius
    {2, 0.01, 100, Rule::Multiply, u"c\u00B0C"}, // HundredthCelsius
    {3, 0.1, 10, Rule::Multiply, u"d\u00B0C"}, // TenthCelsius
    {4, 1, 1, Rule::Multiply, u"\u00B0C"}, // Celsius
    {5, 0.5555555555555556, 1.8, Rule::Fahrenheit, u"\u00B0F"}, // Fahrenheit
    {6, 273.15, 273.15, Rule::Offset, u"\u00B0K"}, // Kelvin
};

// Base is m/s: 600 dm/min are stored as 1. Feet per minute has one constant for both directions,
// dividing on the way in.
const UnitRow kVelocityUnits[] = {
    {1, 0.0016666666666666668, 600, Rule::Multiply, u"dm/min"}, // DecimeterPerMinute
    {2, 1, 1, Rule::Multiply, u"m/s"}, // MeterPerSecond
    {3, 0.016666666666666666, 60, Rule::Multiply, u"m/min"}, // MeterPerMinute
    {4, 196.85039370078744, 196.85039370078744, Rule::DivideToBase, u"ft/min"}, // FeetPerMinute
};

// Base is l/min: 0.001 m³/s is stored as about 60.
const UnitRow kVolumetricFlowRateUnits[] = {
    {1, 59999.99999999997, 0.000016666666666666667, Rule::Multiply, u"m\u00B3/s"}, // CubicmeterPerSecond
    {2, 0.001, 1000, Rule::Multiply, u"ml/min"}, // MilliliterPerMinute
    {3, 0.01, 100, Rule::Multiply, u"cl/min"}, // HundredthLiterPerMinute
    {4, 0.1, 10, Rule::Multiply, u"dl/min"}, // TenthLiterPerMinute
    {5, 1, 1, Rule::Multiply, u"l/min"}, // LiterPerMinute
};

// Base is kg/s: 250 g/s are stored as 0.25.
const UnitRow kMassFlowRateUnits[] = {
    {1, 1, 1, Rule::Multiply, u"kg/s"}, // KilogramsPerSecond
    {2, 0.001, 1000, Rule::Multiply, u"g/s"}, // GramsPerSecond
};

// Base is the ampere: 1500 mA are stored as 1.5.
const UnitRow kCurrentUnits[] = {
    {1, 0.001, 1000, Rule::Multiply, u"mA"}, // MilliAmpere
    {2, 0.01, 100, Rule::Multiply, u"cA"}, // HundredthAmpere
    {3, 0.1, 10, Rule::Multiply, u"dA"}, // TenthAmpere
    {4, 1, 1, Rule::Multiply, u"A"}, // Ampere
};

// Base is the volt: 230 dV are stored as 23.
const UnitRow kVoltageUnits[] = {
    {1, 0.001, 1000, Rule::Multiply, u"mV"}, // MilliVolt
    {2, 0.01, 100, Rule::Multiply, u"cV"}, // HundredthVolt
    {3, 0.1, 10, Rule::Multiply, u"dV"}, // TenthVolt
    {4, 1, 1, Rule::Multiply, u"V"}, // Volt
};

// Base is the second: 1.5 hours are stored as 5400 and read in minutes as 90.
const UnitRow kTimeUnits[] = {
    {1, 0.000000001, 1000000000, Rule::Multiply, u"ns"}, // Nanoseconds
    {2, 0.000001, 1000000, Rule::Multiply, u"\u03BCs"}, // Microseconds
    {3, 0.001, 1000, Rule::Multiply, u"ms"}, // Milliseconds
    {4, 1, 1, Rule::Multiply, u"s"}, // Seconds
    {5, 60, 0.016666666666666666, Rule::Multiply, u"min"}, // Minutes
    {6, 3600, 0.0002777777777777778, Rule::Multiply, u"h"}, // Hours
    {7, 86400, 0.000011574074074074073, Rule::Multiply, u"d"}, // Days
};

// Base is the percent, not the fraction: a Decimal of 0.25 is stored as 25.
const UnitRow kPercentageUnits[] = {
    {1, 0.001, 1000, Rule::Multiply, u"m%"}, // MilliPercent
    {2, 0.01, 100, Rule::Multiply, u"c%"}, // HundredthPercent
    {3, 0.1, 10, Rule::Multiply, u"d%"}, // TenthPercent
    {4, 1, 1, Rule::Multiply, u"%"}, // Percent
    {5, 100, 0.01, Rule::Multiply, u""}, // Decimal
};

// Base is the square millimetre, which is what Length's multiplication yields; 2 square inches are
// stored as 1290.32.
const UnitRow kAreaUnits[] = {
    {1, 645.16, 0.0015500031000062, Rule::Multiply, u"inch\u00B2"}, // SquareInch
    {2, 1, 1, Rule::Multiply, u"mm\u00B2"}, // SquareMillimeter
    {3, 1000000, 0.000001, Rule::Multiply, u"m\u00B2"}, // SquareMeter
};

} // namespace

// The members every quantity class shares; only the class, its unit enumeration and
// its unit table differ.
// The class name is a type here: it cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define UNITS_DEFINE_QUANTITY(Class, Enum, Table) \
    Class::Class() \
        : QObject(nullptr) \
    { } \
\
    Class::Class(double value, Enum unit) \
        : QObject(nullptr) \
    { \
        if (const UnitRow *row = findRow(Table, static_cast<int>(unit))) \
            m_value = toBase(*row, value); \
        else \
            reportInvalidUnit(#Class, nullptr, unit); \
    } \
\
    Class::Class(const Class &other) \
        : QObject(nullptr) \
        , m_value(other.m_value) \
    { } \
\
    Class::Class(const BoostQuantity &quantity) \
        : QObject(nullptr) \
        , m_value(quantity.value()) \
    { } \
\
    Class::~Class() = default; \
\
    Class &Class::operator=(const Class &other) \
    { \
        if (m_value != other.m_value) { \
            m_value = other.m_value; \
            emit valueChanged(); \
        } \
        return *this; \
    } \
\
    double Class::getValue(Enum unit) const \
    { \
        if (const UnitRow *row = findRow(Table, static_cast<int>(unit))) \
            return fromBase(*row, m_value); \
        reportInvalidUnit(#Class, "getValue", unit); \
        return 0.0; \
    } \
\
    int Class::getInt(Enum unit) const \
    { \
        return roundToInt(getValue(unit)); \
    } \
\
    QString Class::getUnit(Enum unit) const \
    { \
        if (const UnitRow *row = findRow(Table, static_cast<int>(unit))) \
            return QString::fromUtf16(row->symbol); \
        reportInvalidUnit(#Class, "getUnit", unit); \
        return QString(); \
    } \
\
    bool Class::setValue(double value, Enum unit) \
    { \
        const Class intermediate(value, unit); \
        return setValue(&intermediate); \
    } \
\
    bool Class::setValue(const Class *value) \
    { \
        if (!value) \
            return false; \
        m_value = value->m_value; \
        emit valueChanged(); \
        return true; \
    }
// NOLINTEND(bugprone-macro-parentheses)

UNITS_DEFINE_QUANTITY(Length, LengthUnit, kLengthUnits)
UNITS_DEFINE_QUANTITY(Angle, AngleUnit, kAngleUnits)
UNITS_DEFINE_QUANTITY(Temperature, TemperatureUnit, kTemperatureUnits)
UNITS_DEFINE_QUANTITY(Velocity, VelocityUnit, kVelocityUnits)
UNITS_DEFINE_QUANTITY(VolumetricFlowRate, VolumetricFlowUnit, kVolumetricFlowRateUnits)
UNITS_DEFINE_QUANTITY(MassFlowRate, MassFlowUnit, kMassFlowRateUnits)
UNITS_DEFINE_QUANTITY(Current, CurrentUnit, kCurrentUnits)
UNITS_DEFINE_QUANTITY(Voltage, VoltageUnit, kVoltageUnits)
UNITS_DEFINE_QUANTITY(Time, TimeUnit, kTimeUnits)
UNITS_DEFINE_QUANTITY(Percentage, PercentageUnit, kPercentageUnits)
UNITS_DEFINE_QUANTITY(Area, AreaUnit, kAreaUnits)

#undef UNITS_DEFINE_QUANTITY

Area Length::operator*(const Length &other) const
{
    // 2 cm times 5 cm gives 20 * 50 = 1000 mm². Both factors are read through the virtual
    // getValue(), so an override in a derived class takes part, which baseValue() would bypass.
    return Area(getValue(LengthUnit::Millimeter) * other.getValue(LengthUnit::Millimeter),
                Area::AreaUnit::SquareMillimeter);
}

} // namespace Units
