import QtQuick 2.4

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
        // Named by its file, so that the panel's type is loaded only when it is made.
        source: "SimulationDrawerHolder.qml"
    }
}
