#pragma once

#include <QString>

namespace Program {

// Conversions between the metric units of the PLC and the temperature unit the
// operator has chosen ("Umschaltung_Celsius_Fahrenheit").
class Unit_Convertion
{
public:
    Unit_Convertion() = default;
    ~Unit_Convertion() = default;

    // "°F" when the operator chose Fahrenheit, otherwise (also when the value is
    // not set) "°C".
    static QString getTemperaturUnitString();

    // A temperature in tenths of a degree Celsius in degrees Fahrenheit,
    // value * 9 / 50 + 32, rounded to decimals places when decimals is 1 or more,
    // unrounded otherwise.
    static double CalcFahrenheitFromGradX10(double value, int decimals);
};

} // namespace Program
