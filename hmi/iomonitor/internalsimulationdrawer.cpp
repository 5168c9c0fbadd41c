#include "internalsimulationdrawer.h"

namespace Simulation {

InternalSimulationDrawer::InternalSimulationDrawer(QObject *parent)
    : QObject(parent)
{
}

InternalSimulationDrawer::~InternalSimulationDrawer() = default;

} // namespace Simulation
