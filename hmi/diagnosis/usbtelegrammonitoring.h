#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace Logging {

// The capture of the panel's USB bus traffic.
class CUsbTelegramMonitoring : public QObject
{
    Q_OBJECT
public:
    explicit CUsbTelegramMonitoring(QObject *parent = nullptr);
    ~CUsbTelegramMonitoring() override;
};

} // namespace Logging
