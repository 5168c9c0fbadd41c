#pragma once

// Quantities with an optional minimum and maximum. The limit logic lives once in
// RangedUnit; each ranged class derives first from its quantity class, so it stands
// wherever that quantity is expected, and second from RangedUnit.

#include "hmi_commonsource/CommonCore/Logging/logcategories.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include <QDebug>
#include <QQmlEngine>
#include <QScopedPointer>

#include <type_traits>

namespace Units {

template<typename T, typename = std::enable_if_t<IsQuantity<T>::value, bool>> class RangedUnit
{
public:
    RangedUnit() = default;
    RangedUnit(const RangedUnit &) = delete;
    RangedUnit &operator=(const RangedUnit &) = delete;

    // Deletes the maximum, then the minimum; the quantity goes after.
    virtual ~RangedUnit()
    {
        m_maximumValue.reset();
        m_minimumValue.reset();
    }

    // The maximum first, then the minimum (checked against the resulting maximum).
    // True when either changed.
    virtual bool setLimits(const T *min, const T *max)
    {
        const bool maximumChanged = setMaximum(max);
        const bool minimumChanged = setMinimum(min);
        return maximumChanged || minimumChanged;
    }

    // Sets, changes or (null) clears the minimum; true when it changed. A minimum
    // above the maximum is refused and logged, and nothing changes.
    virtual bool setMinimum(const T *min)
    {
        const bool crossing = min && m_maximumValue && min->baseValue() > m_maximumValue->baseValue();
        return changeLimit(m_minimumValue, min, crossing, &RangedUnit::emitMinChanged);
    }

    // The same for the maximum.
    virtual bool setMaximum(const T *max)
    {
        const bool crossing = max && m_minimumValue && max->baseValue() < m_minimumValue->baseValue();
        return changeLimit(m_maximumValue, max, crossing, &RangedUnit::emitMaxChanged);
    }

    // The limit objects stay owned here; null when the limit is not set.
    virtual T *getMinimum() { return m_minimumValue.data(); }
    virtual T *getMaximum() { return m_maximumValue.data(); }
    virtual bool hasMinimum() const { return !m_minimumValue.isNull(); }
    virtual bool hasMaximum() const { return !m_maximumValue.isNull(); }

protected:
    virtual void emitMinChanged(const T *value) = 0;
    virtual void emitMaxChanged(const T *value) = 0;

    // Whether the value lies within the limits that are set (inclusive, plain
    // comparison of base values; a NaN passes because every comparison fails).
    bool checkLimits(const T *value) const
    {
        if (!value)
            return false;
        if (m_minimumValue && m_minimumValue->baseValue() > value->baseValue())
            return false;
        if (m_maximumValue && m_maximumValue->baseValue() < value->baseValue())
            return false;
        return true;
    }

    // The guarded write shared by the ranged classes: refused silently outside the
    // limits, otherwise assigned (which emits only on a change). True also when the
    // value was already equal.
    bool writeWithinLimits(T &target, const T *value)
    {
        if (!checkLimits(value))
            return false;
        target = *value;
        return true;
    }

private:
    // One side of the limits: a null value clears it; a crossing value is refused;
    // a value equal by fuzzy comparison changes nothing; a different one is assigned
    // into the existing object (which keeps its address) or copied into a new one.
    bool changeLimit(QScopedPointer<T> &limit, const T *value, bool crossing,
                     void (RangedUnit::*emitChanged)(const T *))
    {
        if (!value) {
            if (!limit)
                return false;
            limit.reset();
            (this->*emitChanged)(nullptr);
            return true;
        }
        if (crossing) {
            reportCrossingLimits();
            return false;
        }
        if (limit) {
            if (*limit == *value)
                return false;
            *limit = *value;
        } else {
            limit.reset(makeLimit(*value));
        }
        (this->*emitChanged)(limit.data());
        return true;
    }

    static T *makeLimit(const T &value)
    {
        T *limit = new T(value);
        QQmlEngine::setObjectOwnership(limit, QQmlEngine::CppOwnership);
        return limit;
    }

    static void reportCrossingLimits()
    {
        qCCritical(lcUnits) << "Error while setting limits to 'RangedUnit'. Minimum cannot be larger than maximum.";
    }

    QScopedPointer<T> m_minimumValue;
    QScopedPointer<T> m_maximumValue;
};

class RangedLength final : public Length, public RangedUnit<Length>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedLength)

public:
    RangedLength();
    RangedLength(double value, LengthUnit unit);
    explicit RangedLength(const Length &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedLength(const Length &value, const Length *minimum, const Length *maximum);
    ~RangedLength() override;

    bool setValue(double value, LengthUnit unit) override;
    bool setValue(const Length *value) override;

    Q_INVOKABLE bool setLimits(const Length *min, const Length *max) override;
    Q_INVOKABLE Length *getMinimum() override;
    Q_INVOKABLE Length *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Length *value);
    void maximumChanged(const Length *value);

protected:
    void emitMinChanged(const Length *value) override;
    void emitMaxChanged(const Length *value) override;
};

class RangedAngle final : public Angle, public RangedUnit<Angle>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedAngle)

public:
    RangedAngle();
    RangedAngle(double value, AngleUnit unit);
    explicit RangedAngle(const Angle &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedAngle(const Angle &value, const Angle *minimum, const Angle *maximum);
    ~RangedAngle() override;

    bool setValue(double value, AngleUnit unit) override;
    bool setValue(const Angle *value) override;

    Q_INVOKABLE bool setLimits(const Angle *min, const Angle *max) override;
    Q_INVOKABLE Angle *getMinimum() override;
    Q_INVOKABLE Angle *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Angle *value);
    void maximumChanged(const Angle *value);

protected:
    void emitMinChanged(const Angle *value) override;
    void emitMaxChanged(const Angle *value) override;
};

class RangedTemperature final : public Temperature, public RangedUnit<Temperature>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedTemperature)

public:
    RangedTemperature();
    RangedTemperature(double value, TemperatureUnit unit);
    explicit RangedTemperature(const Temperature &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedTemperature(const Temperature &value, const Temperature *minimum, const Temperature *maximum);
    ~RangedTemperature() override;

    bool setValue(double value, TemperatureUnit unit) override;
    bool setValue(const Temperature *value) override;

    Q_INVOKABLE bool setLimits(const Temperature *min, const Temperature *max) override;
    Q_INVOKABLE Temperature *getMinimum() override;
    Q_INVOKABLE Temperature *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Temperature *value);
    void maximumChanged(const Temperature *value);

protected:
    void emitMinChanged(const Temperature *value) override;
    void emitMaxChanged(const Temperature *value) override;
};

class RangedVelocity final : public Velocity, public RangedUnit<Velocity>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedVelocity)

public:
    RangedVelocity();
    RangedVelocity(double value, VelocityUnit unit);
    explicit RangedVelocity(const Velocity &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedVelocity(const Velocity &value, const Velocity *minimum, const Velocity *maximum);
    ~RangedVelocity() override;

    bool setValue(double value, VelocityUnit unit) override;
    bool setValue(const Velocity *value) override;

    Q_INVOKABLE bool setLimits(const Velocity *min, const Velocity *max) override;
    Q_INVOKABLE Velocity *getMinimum() override;
    Q_INVOKABLE Velocity *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Velocity *value);
    void maximumChanged(const Velocity *value);

protected:
    void emitMinChanged(const Velocity *value) override;
    void emitMaxChanged(const Velocity *value) override;
};

class RangedVolumetricFlowRate final : public VolumetricFlowRate, public RangedUnit<VolumetricFlowRate>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedVolumetricFlowRate)

public:
    RangedVolumetricFlowRate();
    RangedVolumetricFlowRate(double value, VolumetricFlowUnit unit);
    explicit RangedVolumetricFlowRate(const VolumetricFlowRate &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedVolumetricFlowRate(const VolumetricFlowRate &value, const VolumetricFlowRate *minimum,
                             const VolumetricFlowRate *maximum);
    ~RangedVolumetricFlowRate() override;

    bool setValue(double value, VolumetricFlowUnit unit) override;
    bool setValue(const VolumetricFlowRate *value) override;

    Q_INVOKABLE bool setLimits(const VolumetricFlowRate *min, const VolumetricFlowRate *max) override;
    Q_INVOKABLE VolumetricFlowRate *getMinimum() override;
    Q_INVOKABLE VolumetricFlowRate *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const VolumetricFlowRate *value);
    void maximumChanged(const VolumetricFlowRate *value);

protected:
    void emitMinChanged(const VolumetricFlowRate *value) override;
    void emitMaxChanged(const VolumetricFlowRate *value) override;
};

class RangedMassFlowRate final : public MassFlowRate, public RangedUnit<MassFlowRate>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedMassFlowRate)

public:
    RangedMassFlowRate();
    RangedMassFlowRate(double value, MassFlowUnit unit);
    explicit RangedMassFlowRate(const MassFlowRate &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedMassFlowRate(const MassFlowRate &value, const MassFlowRate *minimum, const MassFlowRate *maximum);
    ~RangedMassFlowRate() override;

    bool setValue(double value, MassFlowUnit unit) override;
    bool setValue(const MassFlowRate *value) override;

    Q_INVOKABLE bool setLimits(const MassFlowRate *min, const MassFlowRate *max) override;
    Q_INVOKABLE MassFlowRate *getMinimum() override;
    Q_INVOKABLE MassFlowRate *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const MassFlowRate *value);
    void maximumChanged(const MassFlowRate *value);

protected:
    void emitMinChanged(const MassFlowRate *value) override;
    void emitMaxChanged(const MassFlowRate *value) override;
};

class RangedCurrent final : public Current, public RangedUnit<Current>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedCurrent)

public:
    RangedCurrent();
    RangedCurrent(double value, CurrentUnit unit);
    explicit RangedCurrent(const Current &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedCurrent(const Current &value, const Current *minimum, const Current *maximum);
    ~RangedCurrent() override;

    bool setValue(double value, CurrentUnit unit) override;
    bool setValue(const Current *value) override;

    Q_INVOKABLE bool setLimits(const Current *min, const Current *max) override;
    Q_INVOKABLE Current *getMinimum() override;
    Q_INVOKABLE Current *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Current *value);
    void maximumChanged(const Current *value);

protected:
    void emitMinChanged(const Current *value) override;
    void emitMaxChanged(const Current *value) override;
};

class RangedVoltage final : public Voltage, public RangedUnit<Voltage>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedVoltage)

public:
    RangedVoltage();
    RangedVoltage(double value, VoltageUnit unit);
    explicit RangedVoltage(const Voltage &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedVoltage(const Voltage &value, const Voltage *minimum, const Voltage *maximum);
    ~RangedVoltage() override;

    bool setValue(double value, VoltageUnit unit) override;
    bool setValue(const Voltage *value) override;

    Q_INVOKABLE bool setLimits(const Voltage *min, const Voltage *max) override;
    Q_INVOKABLE Voltage *getMinimum() override;
    Q_INVOKABLE Voltage *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Voltage *value);
    void maximumChanged(const Voltage *value);

protected:
    void emitMinChanged(const Voltage *value) override;
    void emitMaxChanged(const Voltage *value) override;
};

class RangedTime final : public Time, public RangedUnit<Time>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedTime)

public:
    RangedTime();
    RangedTime(double value, TimeUnit unit);
    explicit RangedTime(const Time &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedTime(const Time &value, const Time *minimum, const Time *maximum);
    ~RangedTime() override;

    bool setValue(double value, TimeUnit unit) override;
    bool setValue(const Time *value) override;

    Q_INVOKABLE bool setLimits(const Time *min, const Time *max) override;
    Q_INVOKABLE Time *getMinimum() override;
    Q_INVOKABLE Time *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Time *value);
    void maximumChanged(const Time *value);

protected:
    void emitMinChanged(const Time *value) override;
    void emitMaxChanged(const Time *value) override;
};

class RangedPercentage final : public Percentage, public RangedUnit<Percentage>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedPercentage)

public:
    RangedPercentage();
    RangedPercentage(double value, PercentageUnit unit);
    explicit RangedPercentage(const Percentage &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedPercentage(const Percentage &value, const Percentage *minimum, const Percentage *maximum);
    ~RangedPercentage() override;

    bool setValue(double value, PercentageUnit unit) override;
    bool setValue(const Percentage *value) override;

    Q_INVOKABLE bool setLimits(const Percentage *min, const Percentage *max) override;
    Q_INVOKABLE Percentage *getMinimum() override;
    Q_INVOKABLE Percentage *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Percentage *value);
    void maximumChanged(const Percentage *value);

protected:
    void emitMinChanged(const Percentage *value) override;
    void emitMaxChanged(const Percentage *value) override;
};

class RangedArea final : public Area, public RangedUnit<Area>
{
    Q_OBJECT
    Q_DISABLE_COPY(RangedArea)

public:
    RangedArea();
    RangedArea(double value, AreaUnit unit);
    explicit RangedArea(const Area &value);
    // Limits first, then the value through the limit check (0 when refused).
    RangedArea(const Area &value, const Area *minimum, const Area *maximum);
    ~RangedArea() override;

    bool setValue(double value, AreaUnit unit) override;
    bool setValue(const Area *value) override;

    Q_INVOKABLE bool setLimits(const Area *min, const Area *max) override;
    Q_INVOKABLE Area *getMinimum() override;
    Q_INVOKABLE Area *getMaximum() override;
    Q_INVOKABLE bool hasMinimum() const override;
    Q_INVOKABLE bool hasMaximum() const override;

signals:
    void minimumChanged(const Area *value);
    void maximumChanged(const Area *value);

protected:
    void emitMinChanged(const Area *value) override;
    void emitMaxChanged(const Area *value) override;
};

} // namespace Units
