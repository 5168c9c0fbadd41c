#include "hmi_commonsource/CommonCore/Units/rangedunits.h"

namespace Units {

// The members every ranged class shares; the limit logic itself is RangedUnit's.
// The class name is a type here: it cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define UNITS_DEFINE_RANGED(Ranged, Class, Enum) \
    Ranged::Ranged() = default; \
\
    Ranged::Ranged(double value, Enum unit) \
        : Class(value, unit) \
    { } \
\
    Ranged::Ranged(const Class &value) \
        : Class(value) \
    { } \
\
    Ranged::Ranged(const Class &value, const Class *minimum, const Class *maximum) \
    { \
        if (maximum) \
            setMaximum(maximum); \
        if (minimum) \
            setMinimum(minimum); \
        setValue(&value); \
    } \
\
    Ranged::~Ranged() = default; \
\
    bool Ranged::setValue(double value, Enum unit) \
    { \
        const Class intermediate(value, unit); \
        return setValue(&intermediate); \
    } \
\
    bool Ranged::setValue(const Class *value) \
    { \
        return writeWithinLimits(*this, value); \
    } \
\
    bool Ranged::setLimits(const Class *min, const Class *max) \
    { \
        return RangedUnit<Class>::setLimits(min, max); \
    } \
\
    Class *Ranged::getMinimum() \
    { \
        return RangedUnit<Class>::getMinimum(); \
    } \
\
    Class *Ranged::getMaximum() \
    { \
        return RangedUnit<Class>::getMaximum(); \
    } \
\
    bool Ranged::hasMinimum() const \
    { \
        return RangedUnit<Class>::hasMinimum(); \
    } \
\
    bool Ranged::hasMaximum() const \
    { \
        return RangedUnit<Class>::hasMaximum(); \
    } \
\
    void Ranged::emitMinChanged(const Class *value) \
    { \
        emit minimumChanged(value); \
    } \
\
    void Ranged::emitMaxChanged(const Class *value) \
    { \
        emit maximumChanged(value); \
    }
// NOLINTEND(bugprone-macro-parentheses)

UNITS_DEFINE_RANGED(RangedLength, Length, LengthUnit)
UNITS_DEFINE_RANGED(RangedAngle, Angle, AngleUnit)
UNITS_DEFINE_RANGED(RangedTemperature, Temperature, TemperatureUnit)
UNITS_DEFINE_RANGED(RangedVelocity, Velocity, VelocityUnit)
UNITS_DEFINE_RANGED(RangedVolumetricFlowRate, VolumetricFlowRate, VolumetricFlowUnit)
UNITS_DEFINE_RANGED(RangedMassFlowRate, MassFlowRate, MassFlowUnit)
UNITS_DEFINE_RANGED(RangedCurrent, Current, CurrentUnit)
UNITS_DEFINE_RANGED(RangedVoltage, Voltage, VoltageUnit)
UNITS_DEFINE_RANGED(RangedTime, Time, TimeUnit)
UNITS_DEFINE_RANGED(RangedPercentage, Percentage, PercentageUnit)
UNITS_DEFINE_RANGED(RangedArea, Area, AreaUnit)

#undef UNITS_DEFINE_RANGED

} // namespace Units
