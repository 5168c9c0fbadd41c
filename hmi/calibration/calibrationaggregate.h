#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The zero-point and offset calibration of the adjusting axes.
class CCalibrationAggregate : public QObject
{
    Q_OBJECT
public:
    CCalibrationAggregate(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CCalibrationAggregate() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }

private:
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
