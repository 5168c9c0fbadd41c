#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The zero-point and offset calibration of the adjusting axes.
class CCalibrationAggregate : public QObject
{
    Q_OBJECT
public:
    explicit CCalibrationAggregate(QObject *parent = nullptr);
    ~CCalibrationAggregate() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
};
