#include "usbtelegrammonitoring.h"

namespace Logging {

CUsbTelegramMonitoring::CUsbTelegramMonitoring(QObject *parent)
    : QObject(parent)
{
}

CUsbTelegramMonitoring::~CUsbTelegramMonitoring() = default;

} // namespace Logging
