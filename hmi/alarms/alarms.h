#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

// The current and historical alarms of the machine.
class CAlarms : public QObject
{
    Q_OBJECT
public:
    CAlarms(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CAlarms() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};
