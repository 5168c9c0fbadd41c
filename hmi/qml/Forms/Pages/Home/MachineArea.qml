import QtQuick 2.4

// The machine panel's frame: the panel itself and the setup mode's banner.
Rectangle {
    id: machinePanel
    objectName: "machinePanel"
    color: "#202020"
    border.color: "#505050"

    MachinePanel {
        id: machinePanelView
        anchors.fill: parent
        keypadHost: homeRoot
        enabled: !homeRoot.pageShown
        onSetupStationTouched: homeRoot.showSetupPageOfStation()
    }
    // Setup mode: a touch on a station opens its setup page instead of switching it.
    Rectangle {
        objectName: "setupModeBanner"
        visible: homeRoot.setupMode
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 }
        width: setupModeText.implicitWidth + 40
        height: setupModeText.implicitHeight + 12
        radius: 4
        color: "#f0b000"
        Text {
            id: setupModeText
            objectName: "setupModeText"
            anchors.centerIn: parent
            font.pixelSize: 18
            font.bold: true
            text: qsTr("Setup mode: touch a station to set it up") + homeRoot.lang
        }
    }
}
