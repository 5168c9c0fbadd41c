#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IScreenHost;
}

namespace Simulation {

// The internal simulation panel that drives the simulated inputs.
class InternalSimulationDrawer : public QObject
{
    Q_OBJECT
public:
    InternalSimulationDrawer(HMI::IScreenHost *host, QObject *parent = nullptr);
    ~InternalSimulationDrawer() override;

private:
    HMI::IScreenHost *m_host = nullptr;
};

} // namespace Simulation
