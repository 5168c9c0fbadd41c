#pragma once

// Physical quantities shared by the backend and QML. Each object keeps one value in
// the base unit of its class; every read and write names the unit the caller works
// in, and the class converts with the constant factors of its unit table.
//
// The classes are QObjects, yet copyable: copying makes a new parentless object with
// the same value, assignment copies only the value. None of them is thread-safe; all
// users live on the GUI thread.

#include "hmi_commonsource/CommonCore/Units/boostlibUnits.h"

#include <QObject>
#include <QString>

#include <type_traits>

namespace Units {

class Area;

// Base unit: Millimeter.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Length : public QObject
{
    Q_OBJECT

public:
    enum class LengthUnit {
        Undefined = 0,
        Inch = 1,
        Foot = 2,
        Yard = 3,
        Micrometer = 4,
        HundredthMillimeter = 5,
        TenthMillimeter = 6,
        Millimeter = 7,
        Centimeter = 8,
        Decimeter = 9,
        Meter = 10,
        Kilometer = 11,
    };
    Q_ENUM(LengthUnit)

    using QuantityType = Length;
    using UnitType = LengthUnit;
    using BoostQuantity = BoostUnits::Length;
    static constexpr LengthUnit BaseUnit = LengthUnit::Millimeter;

    Length();
    Length(double value, LengthUnit unit);
    Length(const Length &other);
    Length(const BoostQuantity &quantity);
    ~Length() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Length &operator=(const Length &other);

    Q_INVOKABLE virtual double getValue(LengthUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, LengthUnit unit);
    Q_INVOKABLE virtual bool setValue(const Length *value);
    Q_INVOKABLE virtual int getInt(LengthUnit unit) const;
    Q_INVOKABLE QString getUnit(LengthUnit unit) const;

    // The area of this length times the other, in square millimetres.
    Area operator*(const Length &other) const;

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Degree.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Angle : public QObject
{
    Q_OBJECT

public:
    enum class AngleUnit {
        Undefined = 0,
        HundredthDegree = 1,
        TenthDegree = 2,
        Degree = 3,
        Radians = 4,
    };
    Q_ENUM(AngleUnit)

    using QuantityType = Angle;
    using UnitType = AngleUnit;
    using BoostQuantity = BoostUnits::Angle;
    static constexpr AngleUnit BaseUnit = AngleUnit::Degree;

    Angle();
    Angle(double value, AngleUnit unit);
    Angle(const Angle &other);
    Angle(const BoostQuantity &quantity);
    ~Angle() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Angle &operator=(const Angle &other);

    Q_INVOKABLE double getValue(AngleUnit unit) const;
    Q_INVOKABLE int getInt(AngleUnit unit) const;
    Q_INVOKABLE QString getUnit(AngleUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, AngleUnit unit);
    Q_INVOKABLE virtual bool setValue(const Angle *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Celsius.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Temperature : public QObject
{
    Q_OBJECT

public:
    enum class TemperatureUnit {
        Undefined = 0,
        MilliCelsius = 1,
        HundredthCelsius = 2,
        TenthCelsius = 3,
        Celsius = 4,
        Fahrenheit = 5,
        Kelvin = 6,
    };
    Q_ENUM(TemperatureUnit)

    using QuantityType = Temperature;
    using UnitType = TemperatureUnit;
    using BoostQuantity = BoostUnits::Temperature;
    static constexpr TemperatureUnit BaseUnit = TemperatureUnit::Celsius;

    Temperature();
    Temperature(double value, TemperatureUnit unit);
    Temperature(const Temperature &other);
    Temperature(const BoostQuantity &quantity);
    ~Temperature() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Temperature &operator=(const Temperature &other);

    Q_INVOKABLE double getValue(TemperatureUnit unit) const;
    Q_INVOKABLE int getInt(TemperatureUnit unit) const;
    Q_INVOKABLE QString getUnit(TemperatureUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, TemperatureUnit unit);
    Q_INVOKABLE virtual bool setValue(const Temperature *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: MeterPerSecond.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Velocity : public QObject
{
    Q_OBJECT

public:
    enum class VelocityUnit {
        Undefined = 0,
        DecimeterPerMinute = 1,
        MeterPerSecond = 2,
        MeterPerMinute = 3,
        FeetPerMinute = 4,
    };
    Q_ENUM(VelocityUnit)

    using QuantityType = Velocity;
    using UnitType = VelocityUnit;
    using BoostQuantity = BoostUnits::Velocity;
    static constexpr VelocityUnit BaseUnit = VelocityUnit::MeterPerSecond;

    Velocity();
    Velocity(double value, VelocityUnit unit);
    Velocity(const Velocity &other);
    Velocity(const BoostQuantity &quantity);
    ~Velocity() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Velocity &operator=(const Velocity &other);

    Q_INVOKABLE double getValue(VelocityUnit unit) const;
    Q_INVOKABLE int getInt(VelocityUnit unit) const;
    Q_INVOKABLE QString getUnit(VelocityUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, VelocityUnit unit);
    Q_INVOKABLE virtual bool setValue(const Velocity *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: LiterPerMinute.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class VolumetricFlowRate : public QObject
{
    Q_OBJECT

public:
    enum class VolumetricFlowUnit {
        Undefined = 0,
        CubicmeterPerSecond = 1,
        MilliliterPerMinute = 2,
        HundredthLiterPerMinute = 3,
        TenthLiterPerMinute = 4,
        LiterPerMinute = 5,
    };
    Q_ENUM(VolumetricFlowUnit)

    using QuantityType = VolumetricFlowRate;
    using UnitType = VolumetricFlowUnit;
    using BoostQuantity = BoostUnits::VolumetricFlowRate;
    static constexpr VolumetricFlowUnit BaseUnit = VolumetricFlowUnit::LiterPerMinute;

    VolumetricFlowRate();
    VolumetricFlowRate(double value, VolumetricFlowUnit unit);
    VolumetricFlowRate(const VolumetricFlowRate &other);
    VolumetricFlowRate(const BoostQuantity &quantity);
    ~VolumetricFlowRate() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    VolumetricFlowRate &operator=(const VolumetricFlowRate &other);

    Q_INVOKABLE double getValue(VolumetricFlowUnit unit) const;
    Q_INVOKABLE int getInt(VolumetricFlowUnit unit) const;
    Q_INVOKABLE QString getUnit(VolumetricFlowUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, VolumetricFlowUnit unit);
    Q_INVOKABLE virtual bool setValue(const VolumetricFlowRate *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: KilogramsPerSecond.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class MassFlowRate : public QObject
{
    Q_OBJECT

public:
    enum class MassFlowUnit {
        Undefined = 0,
        KilogramsPerSecond = 1,
        GramsPerSecond = 2,
    };
    Q_ENUM(MassFlowUnit)

    using QuantityType = MassFlowRate;
    using UnitType = MassFlowUnit;
    using BoostQuantity = BoostUnits::MassFlowRate;
    static constexpr MassFlowUnit BaseUnit = MassFlowUnit::KilogramsPerSecond;

    MassFlowRate();
    MassFlowRate(double value, MassFlowUnit unit);
    MassFlowRate(const MassFlowRate &other);
    MassFlowRate(const BoostQuantity &quantity);
    ~MassFlowRate() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    MassFlowRate &operator=(const MassFlowRate &other);

    Q_INVOKABLE double getValue(MassFlowUnit unit) const;
    Q_INVOKABLE int getInt(MassFlowUnit unit) const;
    Q_INVOKABLE QString getUnit(MassFlowUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, MassFlowUnit unit);
    Q_INVOKABLE virtual bool setValue(const MassFlowRate *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Ampere.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Current : public QObject
{
    Q_OBJECT

public:
    enum class CurrentUnit {
        Undefined = 0,
        MilliAmpere = 1,
        HundredthAmpere = 2,
        TenthAmpere = 3,
        Ampere = 4,
    };
    Q_ENUM(CurrentUnit)

    using QuantityType = Current;
    using UnitType = CurrentUnit;
    using BoostQuantity = BoostUnits::Current;
    static constexpr CurrentUnit BaseUnit = CurrentUnit::Ampere;

    Current();
    Current(double value, CurrentUnit unit);
    Current(const Current &other);
    Current(const BoostQuantity &quantity);
    ~Current() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Current &operator=(const Current &other);

    Q_INVOKABLE double getValue(CurrentUnit unit) const;
    Q_INVOKABLE int getInt(CurrentUnit unit) const;
    Q_INVOKABLE QString getUnit(CurrentUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, CurrentUnit unit);
    Q_INVOKABLE virtual bool setValue(const Current *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Volt.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Voltage : public QObject
{
    Q_OBJECT

public:
    enum class VoltageUnit {
        Undefined = 0,
        MilliVolt = 1,
        HundredthVolt = 2,
        TenthVolt = 3,
        Volt = 4,
    };
    Q_ENUM(VoltageUnit)

    using QuantityType = Voltage;
    using UnitType = VoltageUnit;
    using BoostQuantity = BoostUnits::Voltage;
    static constexpr VoltageUnit BaseUnit = VoltageUnit::Volt;

    Voltage();
    Voltage(double value, VoltageUnit unit);
    Voltage(const Voltage &other);
    Voltage(const BoostQuantity &quantity);
    ~Voltage() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Voltage &operator=(const Voltage &other);

    Q_INVOKABLE double getValue(VoltageUnit unit) const;
    Q_INVOKABLE int getInt(VoltageUnit unit) const;
    Q_INVOKABLE QString getUnit(VoltageUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, VoltageUnit unit);
    Q_INVOKABLE virtual bool setValue(const Voltage *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Seconds.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Time : public QObject
{
    Q_OBJECT

public:
    enum class TimeUnit {
        Undefined = 0,
        Nanoseconds = 1,
        Microseconds = 2,
        Milliseconds = 3,
        Seconds = 4,
        Minutes = 5,
        Hours = 6,
        Days = 7,
    };
    Q_ENUM(TimeUnit)

    using QuantityType = Time;
    using UnitType = TimeUnit;
    using BoostQuantity = BoostUnits::Time;
    static constexpr TimeUnit BaseUnit = TimeUnit::Seconds;

    Time();
    Time(double value, TimeUnit unit);
    Time(const Time &other);
    Time(const BoostQuantity &quantity);
    ~Time() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Time &operator=(const Time &other);

    Q_INVOKABLE double getValue(TimeUnit unit) const;
    Q_INVOKABLE int getInt(TimeUnit unit) const;
    Q_INVOKABLE QString getUnit(TimeUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, TimeUnit unit);
    Q_INVOKABLE virtual bool setValue(const Time *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: Percent.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Percentage : public QObject
{
    Q_OBJECT

public:
    enum class PercentageUnit {
        Undefined = 0,
        MilliPercent = 1,
        HundredthPercent = 2,
        TenthPercent = 3,
        Percent = 4,
        Decimal = 5,
    };
    Q_ENUM(PercentageUnit)

    using QuantityType = Percentage;
    using UnitType = PercentageUnit;
    using BoostQuantity = BoostUnits::Percentage;
    static constexpr PercentageUnit BaseUnit = PercentageUnit::Percent;

    Percentage();
    Percentage(double value, PercentageUnit unit);
    Percentage(const Percentage &other);
    Percentage(const BoostQuantity &quantity);
    ~Percentage() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Percentage &operator=(const Percentage &other);

    Q_INVOKABLE double getValue(PercentageUnit unit) const;
    Q_INVOKABLE int getInt(PercentageUnit unit) const;
    Q_INVOKABLE QString getUnit(PercentageUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, PercentageUnit unit);
    Q_INVOKABLE virtual bool setValue(const Percentage *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// Base unit: SquareMillimeter.
// A quantity is copied as a new object; it has nothing a move could take over.
// NOLINTNEXTLINE(cppcoreguidelines-special-member-functions)
class Area : public QObject
{
    Q_OBJECT

public:
    enum class AreaUnit {
        Undefined = 0,
        SquareInch = 1,
        SquareMillimeter = 2,
        SquareMeter = 3,
    };
    Q_ENUM(AreaUnit)

    using QuantityType = Area;
    using UnitType = AreaUnit;
    using BoostQuantity = BoostUnits::Area;
    static constexpr AreaUnit BaseUnit = AreaUnit::SquareMillimeter;

    Area();
    Area(double value, AreaUnit unit);
    Area(const Area &other);
    Area(const BoostQuantity &quantity);
    ~Area() override;

    // Copies the value when it differs exactly, then emits valueChanged().
    Area &operator=(const Area &other);

    Q_INVOKABLE double getValue(AreaUnit unit) const;
    Q_INVOKABLE int getInt(AreaUnit unit) const;
    Q_INVOKABLE QString getUnit(AreaUnit unit) const;
    Q_INVOKABLE virtual bool setValue(double value, AreaUnit unit);
    Q_INVOKABLE virtual bool setValue(const Area *value);

    // The stored value in the base unit.
    double baseValue() const { return m_value; }

signals:
    void valueChanged();

private:
    double m_value = 0.0;
};

// True for the quantity classes above and for classes derived from them.
template<typename T, typename = void> struct IsQuantity : std::false_type
{
};

template<typename T>
struct IsQuantity<T, std::void_t<typename T::QuantityType>> : std::is_base_of<typename T::QuantityType, T>
{
};

// True for the quantity classes themselves only.
template<typename T, typename = void> struct IsPlainQuantity : std::false_type
{
};

template<typename T>
struct IsPlainQuantity<T, std::void_t<typename T::QuantityType>> : std::is_same<typename T::QuantityType, T>
{
};

// Fuzzy equality of two base values: values within 1e-12 of zero are zero, other
// values are equal when they differ by at most one part in 10^12 of the smaller one.
inline bool fuzzyEqual(double a, double b)
{
    const double absA = a < 0 ? -a : a;
    const double absB = b < 0 ? -b : b;
    if (absA <= 1e-12)
        return absB <= 1e-12;
    if (absB <= 1e-12)
        return false;
    const double diff = a - b;
    return (diff < 0 ? -diff : diff) * 1e12 <= (absA < absB ? absA : absB);
}

template<typename T, typename = std::enable_if_t<IsQuantity<T>::value, bool>> bool operator==(const T &a, const T &b)
{
    return fuzzyEqual(a.baseValue(), b.baseValue());
}

template<typename T, typename = std::enable_if_t<IsQuantity<T>::value, bool>> bool operator!=(const T &a, const T &b)
{
    return !(a == b);
}

template<typename T, typename = std::enable_if_t<IsQuantity<T>::value, bool>> bool operator>(const T &a, const T &b)
{
    return a.baseValue() > b.baseValue();
}

template<typename T, typename = std::enable_if_t<IsPlainQuantity<T>::value, bool>> T operator+(const T &a, const T &b)
{
    return T(T::BoostQuantity::from_value(a.baseValue() + b.baseValue()));
}

using TimeUnit = Time::TimeUnit;

} // namespace Units
