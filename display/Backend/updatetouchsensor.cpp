#include "updatetouchsensor.h"

namespace Firmware {

CUpdateTouchSensor::CUpdateTouchSensor(QObject *parent)
    : QObject(parent)
{
}

CUpdateTouchSensor::~CUpdateTouchSensor() = default;

void CUpdateTouchSensor::updateTouchSensorFirmware_click()
{
}

} // namespace Firmware
