import QtQuick 2.4
import "../../Dialogs/"

// The simulation panel within the simulation layer.
Item {
    InternalSimulationDrawer {
        objectName: "internalSimulationDrawer"
    }
}
