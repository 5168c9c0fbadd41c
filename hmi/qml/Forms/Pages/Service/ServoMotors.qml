import QtQuick 2.4
import VorlaControls 1.0

// The servo axes page: every adjusting axis of the machine with its target, actual
// position and motor current, the supply voltages of the axis controllers, jogging
// of the chosen axis with the two arrows, and the soft keys (start positioning, save
// and reload requests, calibration, the two preset targets).
BaseScreen {
    id: servoRoot
    objectName: "servoMotorsScreen"

    readonly property var axes: servo() ? servo().getAxisTable() : []
    // The axis names by jog number (1 first).
    readonly property var axisTitles: [qsTr("Height"), qsTr("Fence"), qsTr("Pressure unit"),
        qsTr("Trimmer top, horizontal"), qsTr("Trimmer top, vertical"), qsTr("Trimmer bottom, horizontal"),
        qsTr("Trimmer bottom, vertical"), qsTr("Radius scraper top, horizontal"), qsTr("Radius scraper top, vertical"),
        qsTr("Radius scraper bottom, horizontal"), qsTr("Radius scraper bottom, vertical"), qsTr("Corner rounding"),
        qsTr("Corner rounding top"), qsTr("Corner rounding bottom"), qsTr("Grooving, horizontal"),
        qsTr("Grooving, vertical")]
    // The jog number of the chosen axis; 0 while none is chosen.
    property int chosenAxis: 0

    function servo() {
        return typeof servoMotorsScreenBackEnd !== "undefined" ? servoMotorsScreenBackEnd : null
    }
    function cv(key, fallback) {
        if (typeof servoMotorsScreenControlData === "undefined" || !servoMotorsScreenControlData)
            return fallback
        var value = servoMotorsScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function call(name) {
        if (servo())
            servo()[name]()
    }
    // A touch on an axis chooses it for jogging; a second touch withdraws the arrows.
    function touchAxis(jogNumber) {
        if (jogNumber === chosenAxis) {
            chosenAxis = 0
            if (servo())
                servo().resetButtons(true)
            return
        }
        chosenAxis = jogNumber
        if (typeof backend !== "undefined" && backend)
            backend.setData("InkrementAndTipp.AxisNr", jogNumber)
        if (servo())
            servo().resetButtons(false)
    }
    onVisibleChanged: {
        if (!visible) {
            chosenAxis = 0
            if (servo())
                servo().resetButtons(true)
        }
    }

    Flow {
        id: axisArea
        objectName: "axisArea"
        anchors { left: parent.left; top: parent.top; bottom: statusRow.top; right: voltagePanel.left; margins: 6 }
        flow: Flow.TopToBottom
        spacing: 6
        Repeater {
            model: servoRoot.axes
            delegate: ServoMotorsElement {
                axis: modelData
                title: servoRoot.axisTitles[modelData.jogNumber - 1] || ""
                chosen: servoRoot.chosenAxis === modelData.jogNumber
                onTouched: servoRoot.touchAxis(modelData.jogNumber)
            }
        }
    }

    // The supply voltages of the axis controllers.
    Rectangle {
        id: voltagePanel
        objectName: "voltagePanel"
        readonly property bool expanded: servoRoot.cv("ExpandVoltageView", false) === true
        anchors { right: parent.right; top: parent.top; margins: 6 }
        width: expanded ? 360 : 220
        height: expanded ? 360 : 200
        color: "#f0f0f0"
        border.color: "#606060"
        Text {
            id: voltageTitle
            x: 6
            y: 4
            font.pixelSize: 14
            font.bold: true
            text: qsTr("Voltages")
        }
        Text {
            objectName: "lbStatusR2Spannung"
            anchors { right: parent.right; top: parent.top; margins: 4 }
            font.pixelSize: 14
            text: qsTr("R2")
            visible: servoRoot.cv("lbStatusR2Spannung.Visible", true) === true
        }
        ListView {
            objectName: "voltageList"
            anchors { left: parent.left; right: parent.right; top: voltageTitle.bottom; bottom: expandKey.top; margins: 6 }
            clip: true
            model: servoRoot.servo() ? servoRoot.servo().getVoltageModel() : null
            delegate: Text {
                width: parent ? parent.width : 0
                font.pixelSize: voltagePanel.expanded ? 18 : 14
                text: display !== undefined ? String(display) : ""
                elide: Text.ElideRight
            }
        }
        CustomButton {
            id: expandKey
            objectName: "ExpandVoltageView"
            anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
            width: 60
            height: 36
            labelText: voltagePanel.expanded ? "-" : "+"
            onButtonClicked: servoRoot.call("onExpandVoltageViewButtonClicked")
        }
    }

    // The jog arrows of the chosen axis; pressed jogs, release or a lost touch stops.
    Row {
        id: statusRow
        anchors { left: parent.left; right: parent.right; bottom: softKeys.top; margins: 6 }
        height: 80
        spacing: 12
        Repeater {
            model: [["m_pbLeft", "<"], ["m_pbRight", ">"]]
            delegate: Rectangle {
                objectName: modelData[0]
                width: 120
                height: 76
                radius: 4
                visible: servoRoot.cv(objectName + ".Visible", false) === true
                color: arrowArea.pressed || Number(servoRoot.cv(objectName + ".VWItem.Value", 0)) === 1 ? "#f0c040" : "#d0d0d0"
                border.color: "black"
                Text {
                    anchors.centerIn: parent
                    font.pixelSize: 40
                    font.bold: true
                    text: modelData[1]
                }
                MouseArea {
                    id: arrowArea
                    anchors.fill: parent
                    onPressed: servoRoot.call(modelData[0] + "_MouseDown")
                    onReleased: servoRoot.call(modelData[0] + "_MouseUp")
                    onCanceled: servoRoot.call(modelData[0] + "_MouseUp")
                }
            }
        }
        // An unconfirmed stop (it names its axis) and why a new jog is refused.
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                objectName: "axisStopText"
                visible: text !== ""
                color: "#b00000"
                font.pixelSize: 18
                font.bold: true
                text: String(servoRoot.cv("AxisStopNotConfirmed.Text", ""))
            }
            Text {
                objectName: "jogRefusedText"
                visible: text !== ""
                color: "#b00000"
                font.pixelSize: 16
                text: String(servoRoot.cv("JogRefused.Text", ""))
            }
        }
    }

    Central {
        id: softKeys
        objectName: "servoSoftKeys"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        iconSources: ["Start", "SaveSD", "Calibration", "Reload", "Preset1", "Preset2"]
        iconTexts: [qsTr("Start"), qsTr("Save"), qsTr("Calibration"), qsTr("Reload"), qsTr("Preset 1"), qsTr("Preset 2")]
        onHomeIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showHomeScreen()
        }
        onMenuIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showMainMenu()
        }
        onIconClicked: {
            var slots = ["softKey0OnClick", "softKeySaveOnClick", "softKey2OnClick", "softKeyReloadOnClick",
                         "softKey4OnClick", "softKey5OnClick"]
            servoRoot.call(slots[element])
            if (element === 2 && typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showCalibrationScreen()
        }
    }
}
