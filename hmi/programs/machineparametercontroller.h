#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

namespace HMI_Controls {

// Executes single machine parameters on the PLC.
class CMachineParameterController : public QObject
{
    Q_OBJECT
public:
    CMachineParameterController(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~CMachineParameterController() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace HMI_Controls
