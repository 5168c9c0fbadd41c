#include "internalsimulationdrawer.h"

namespace Simulation {

InternalSimulationDrawer::InternalSimulationDrawer(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

InternalSimulationDrawer::~InternalSimulationDrawer() = default;

} // namespace Simulation
