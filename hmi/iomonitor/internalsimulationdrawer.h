#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace Simulation {

// The internal simulation panel that drives the simulated inputs.
class InternalSimulationDrawer : public QObject
{
    Q_OBJECT
public:
    explicit InternalSimulationDrawer(QObject *parent = nullptr);
    ~InternalSimulationDrawer() override;
};

} // namespace Simulation
