import QtQuick 2.4
import PlcTags 1.0

// The simulation panel at the right edge of the home page: plays the machine's
// push-buttons through the PLC's simulation command word and shows the lamps of its
// status word. It slides in and out at its handle.
Item {
    id: drawer
    objectName: "internalSimulationDrawer"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    readonly property string commandWord: PlcTag.V_Simulation_dwCMD_VonVisu
    readonly property string statusWord: PlcTag.V_Simulation_dwStatus_VonPLC
    readonly property real command: plcValue(commandWord)
    readonly property real status: plcValue(statusWord)
    readonly property bool workpieceLit: backendPresent() && internalSimulationDrawerBackend.getWerkstueckButtonState(command)
    readonly property bool redLamp: backendPresent() && internalSimulationDrawerBackend.checkIfRedLightReady(status)
    readonly property bool blueLamp: backendPresent() && internalSimulationDrawerBackend.checkIfBlueLightReady(status)
    // The emergency-stop toggle; the page keeps it and does not read the bit back.
    property bool notausPressed: false
    property bool opened: true

    // The two resting positions of the panel within its parent.
    readonly property real openX: parent ? parent.width - width : 0
    readonly property real closedX: parent ? parent.width - handle.width : 0

    function backendPresent() {
        return typeof internalSimulationDrawerBackend !== "undefined" && internalSimulationDrawerBackend !== null
    }
    function plcValue(name) {
        if (typeof plcData === "undefined" || !plcData)
            return 0
        var value = Number(plcData[name])
        return isNaN(value) ? 0 : value
    }
    function chartAvailable() {
        return typeof homeScreenControlData !== "undefined" && !!homeScreenControlData
               && homeScreenControlData["qtChartAvailable"] === true
    }
    function moveHandle() {
        opened = !opened
        x = Qt.binding(function() { return opened ? openX : closedX })
    }

    width: 230
    height: parent ? parent.height : 800
    x: opened ? openX : closedX

    // The handle: the panel is dragged in and out here.
    Rectangle {
        id: handle
        objectName: "drawerHandle"
        width: 30
        height: parent.height
        color: "#606060"
        Text {
            anchors.centerIn: parent
            rotation: -90
            color: "white"
            text: "< >"
        }
        MouseArea {
            anchors.fill: parent
            drag.target: drawer
            drag.axis: Drag.XAxis
            drag.minimumX: drawer.openX
            drag.maximumX: drawer.closedX
            onReleased: {
                drawer.opened = drawer.x < (drawer.openX + drawer.closedX) / 2
                drawer.x = Qt.binding(function() { return drawer.opened ? drawer.openX : drawer.closedX })
            }
        }
    }

    Rectangle {
        anchors { left: handle.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        color: "#d8d8d8"
        border.color: "black"

        Column {
            id: buttons
            anchors { fill: parent; margins: 6 }
            spacing: 6

            // A push-button of the panel: pressed and released are signalled apart. A
            // momentary key (held while pressed) is released as well when the press is
            // cancelled (taken over by another item or the window), so it never sticks.
            component SimButton: Rectangle {
                id: simButton
                property string label: ""
                property string icon: ""
                property bool momentary: false
                signal down()
                signal up()
                width: buttons.width
                height: 56
                radius: 4
                border.color: "#505050"
                color: area.pressed ? "#9ab8d8" : "#f4f4f4"
                Image {
                    id: iconImage
                    anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                    width: simButton.icon !== "" ? 40 : 0
                    height: 40
                    fillMode: Image.PreserveAspectFit
                    source: simButton.icon
                }
                Text {
                    anchors { left: iconImage.right; right: parent.right; top: parent.top; bottom: parent.bottom; margins: 4 }
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 15
                    text: simButton.label
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    onPressed: simButton.down()
                    onReleased: simButton.up()
                    onCanceled: if (simButton.momentary) simButton.up()
                }
            }

            SimButton {
                objectName: "sideButton"
                label: qsTr("Left") + " < = > " + qsTr("Right") + drawer.lang
                onUp: drawer.moveHandle()
            }
            SimButton {
                objectName: "resetButton"
                momentary: true
                label: qsTr("Reset") + drawer.lang
                icon: drawer.blueLamp ? "qrc:/icons/iconResetButtonWhite.png" : "qrc:/icons/iconResetButton.png"
                onDown: internalSimulationDrawerBackend.setResetButtonState(true)
                onUp: internalSimulationDrawerBackend.setResetButtonState(false)
            }
            SimButton {
                objectName: "startButton"
                momentary: true
                label: qsTr("Start") + drawer.lang
                onDown: internalSimulationDrawerBackend.setStartButtonState(true)
                onUp: internalSimulationDrawerBackend.setStartButtonState(false)
            }
            SimButton {
                objectName: "stopButton"
                momentary: true
                label: qsTr("Stop") + drawer.lang
                onDown: internalSimulationDrawerBackend.setStopButtonState(true)
                onUp: internalSimulationDrawerBackend.setStopButtonState(false)
            }
            SimButton {
                objectName: "notausButton"
                label: qsTr("Notaus") + drawer.lang
                color: drawer.notausPressed ? "red" : "#f4f4f4"
                opacity: drawer.notausPressed ? 0.4 : 1
                onDown: {
                    drawer.notausPressed = !drawer.notausPressed
                    internalSimulationDrawerBackend.setNotHaltButtonState(drawer.notausPressed)
                }
            }
            SimButton {
                objectName: "workpieceButton"
                label: qsTr("Werkstück Einführung") + drawer.lang
                icon: "qrc:/icons/IconWerkstueck.png"
                color: drawer.workpieceLit ? "green" : "transparent"
                opacity: drawer.workpieceLit ? 0.4 : 1
                onDown: internalSimulationDrawerBackend.setWerkstueckButtonState(!drawer.workpieceLit)
            }
            SimButton {
                objectName: "plcVariableEditorButton"
                label: qsTr("PLC-Variable-Editor") + drawer.lang
                onUp: homeRoot.showPlcVariableEditorScreen()
            }
            SimButton {
                objectName: "signalChartButton"
                label: qsTr("SignalChart") + drawer.lang
                visible: drawer.chartAvailable()
                height: visible ? 56 : 0
                onUp: homeRoot.showSignalChartScreen()
            }
            SimButton {
                objectName: "reloadPluginButton"
                label: qsTr("Reload plugin") + drawer.lang
            }

            Row {
                spacing: 8
                Rectangle {
                    id: lamp
                    objectName: "lamp"
                    width: 40
                    height: 40
                    radius: 20
                    border.color: "black"
                    color: drawer.redLamp ? "red" : "green"
                }
                Text {
                    anchors.verticalCenter: lamp.verticalCenter
                    font.pixelSize: 14
                    text: qsTr("Lampe \nWerkstückzufuhr") + drawer.lang
                }
            }
        }
    }
}
