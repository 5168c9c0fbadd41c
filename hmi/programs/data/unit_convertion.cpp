#include "hmi/programs/data/unit_convertion.h"

#include "hmi/plcdata/vwvariables.h"

namespace Program {

QString Unit_Convertion::getTemperaturUnitString()
{
    return HMI::VWVariables::getUmschaltung_Celsius_Fahrenheit() ? QString::fromUtf8("°F") : QString::fromUtf8("°C");
}

double Unit_Convertion::CalcFahrenheitFromGradX10(double value, int decimals)
{
    const double fahrenheit = value * 9 / 50 + 32;
    if (decimals < 1)
        return fahrenheit;
    // Rounded as the number is shown: fixed form in the C locale, read back.
    return QString::number(fahrenheit, 'f', decimals).toDouble();
}

} // namespace Program
