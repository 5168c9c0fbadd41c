#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace Simulation {

// The internal simulation panel: plays the machine's push-buttons through single
// bits of the PLC's simulation command word and tests the lamp bits of a status
// word the page passes in. Keeps no state of its own.
class InternalSimulationDrawer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(InternalSimulationDrawer)
public:
    InternalSimulationDrawer(QObject *parent = nullptr);
    ~InternalSimulationDrawer() override;

    Q_INVOKABLE void setResetButtonState(const bool &state);
    Q_INVOKABLE void setStartButtonState(bool state);
    Q_INVOKABLE void setStopButtonState(bool state);
    Q_INVOKABLE void setNotHaltButtonState(bool state);
    Q_INVOKABLE void setWerkstueckButtonState(bool state);
    Q_INVOKABLE bool getWerkstueckButtonState(const unsigned int &value);
    Q_INVOKABLE bool checkIfRedLightReady(unsigned int value);
    Q_INVOKABLE bool checkIfBlueLightReady(unsigned int value);

private:
    // Read, set or clear the mask, write back (to the PLC at once).
    static void applyCommandBit(unsigned int mask, bool state);
};

} // namespace Simulation
