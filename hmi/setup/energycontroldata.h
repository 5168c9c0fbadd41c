#pragma once

#include <QObject>
#include <QString>

namespace HMI {

// One row of the hot-air unit's energy-control table: the quantity with its unit,
// its current value and its two limits, as texts. A setter signals only a change.
class CEnergyControlData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString energyVariable READ energyVariable WRITE setEnergyVariable NOTIFY energyVariableChanged)
    Q_PROPERTY(
        QString energyCurrentValue READ energyCurrentValue WRITE setEnergyCurrentValue NOTIFY energyCurrentValueChanged)
    Q_PROPERTY(QString energyLimitMin READ energyLimitMin WRITE setEnergyLimitMin NOTIFY energyLimitMinChanged)
    Q_PROPERTY(QString energyLimitMax READ energyLimitMax WRITE setEnergyLimitMax NOTIFY energyLimitMaxChanged)

public:
    explicit CEnergyControlData(QObject *parent = nullptr);

    QString energyVariable() const { return m_energyVariable; }
    QString energyCurrentValue() const { return m_energyCurrentValue; }
    QString energyLimitMin() const { return m_energyLimitMin; }
    QString energyLimitMax() const { return m_energyLimitMax; }

    void setEnergyVariable(const QString &value);
    void setEnergyCurrentValue(const QString &value);
    void setEnergyLimitMin(const QString &value);
    void setEnergyLimitMax(const QString &value);

signals:
    void energyVariableChanged();
    void energyCurrentValueChanged();
    void energyLimitMinChanged();
    void energyLimitMaxChanged();

private:
    QString m_energyVariable;
    QString m_energyCurrentValue;
    QString m_energyLimitMin;
    QString m_energyLimitMax;
};

} // namespace HMI
