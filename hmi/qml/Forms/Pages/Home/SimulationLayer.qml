import QtQuick 2.4
import "../../Dialogs/"

Item {
    id: simulationLayer
    z: 6.1
    anchors.fill: parent
    visible: typeof homeScreenControlData !== "undefined" && !!homeScreenControlData
             && homeScreenControlData["simulationActive"] === true
    onVisibleChanged: if (visible) simulationDrawerLoader.active = true
    Component.onCompleted: if (visible) simulationDrawerLoader.active = true

    Loader {
        id: simulationDrawerLoader
        anchors.fill: parent
        active: false
        sourceComponent: Component {
            Item {
                InternalSimulationDrawer {
                    objectName: "internalSimulationDrawer"
                }
            }
        }
    }
}
