#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

namespace Logging {

// The capture of the panel's USB bus traffic.
class CUsbTelegramMonitoring : public QObject
{
    Q_OBJECT
public:
    CUsbTelegramMonitoring(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CUsbTelegramMonitoring() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace Logging
