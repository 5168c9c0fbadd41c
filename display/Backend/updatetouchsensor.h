#pragma once

#include <QObject>
#include <QQmlPropertyMap>

namespace Firmware {

// Backend of the touch-controller firmware update. The home screen owns it.
class CUpdateTouchSensor : public QObject
{
    Q_OBJECT

public:
    explicit CUpdateTouchSensor(QObject *parent = nullptr);
    ~CUpdateTouchSensor() override;

    QQmlPropertyMap *getControlPropertyData() { return &m_controlPropertyData; }

    Q_INVOKABLE void updateTouchSensorFirmware_click();

private:
    QQmlPropertyMap m_controlPropertyData;
};

} // namespace Firmware
