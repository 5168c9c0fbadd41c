#include "usbtelegrammonitoring.h"

namespace Logging {

CUsbTelegramMonitoring::CUsbTelegramMonitoring(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CUsbTelegramMonitoring::~CUsbTelegramMonitoring() = default;

} // namespace Logging
