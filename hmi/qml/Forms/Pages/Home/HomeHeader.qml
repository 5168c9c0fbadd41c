import QtQuick 2.4
import "../../../StyleSheet"

Rectangle {
    id: header
    objectName: "homeHeader"
    height: 110
    color: "#303030"

    // Date, time and the last alarms.
    property string dateText: ""
    property string timeText: ""
    property var lastAlarms: []
    function refreshDate() {
        if (typeof homeScreenBackend === "undefined" || !homeScreenBackend)
            return
        dateText = homeScreenBackend.getdate()
        timeText = homeScreenBackend.getdateTime()
    }
    function refreshAlarms() {
        if (typeof homeScreenBackend === "undefined" || !homeScreenBackend
                || typeof homeScreenBackend.getLastAlarmList !== "function")
            return
        lastAlarms = homeScreenBackend.getLastAlarmList()
    }
    Timer {
        id: clockTimer
        interval: 60000
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: header.refreshDate()
    }
    Connections {
        target: typeof homeScreenBackend !== "undefined" ? homeScreenBackend : null
        ignoreUnknownSignals: true
        function onAlarmListChanged() { header.refreshAlarms() }
        function onDisplaySizeChanged(size) { Style.screenSize = size }
    }

    Column {
        anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 8 }
        spacing: 4
        Text {
            objectName: "headerDate"
            anchors.right: parent.right
            color: "white"
            font.pixelSize: 20
            text: header.dateText
        }
        Text {
            objectName: "headerTime"
            anchors.right: parent.right
            color: "white"
            font.pixelSize: 20
            text: header.timeText
        }
        Text {
            objectName: "headerUser"
            anchors.right: parent.right
            color: "white"
            font.pixelSize: 18
            text: (typeof backendData !== "undefined" && backendData && backendData["__CURRENT_USER.NAME"]) || ""
        }
    }

    Rectangle {
        id: alarmHeader
        objectName: "alarmHeader"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 6; right: parent.right; rightMargin: 200 }
        visible: homeRoot.homeValue("alarme.Visible", false) === true
        color: "#a00000"

        Text {
            id: alarmHeaderText
            objectName: "alarmHeaderText"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6 }
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: 20
            font.bold: true
            text: homeRoot.homeValue("lastAlarm.text", "")
        }
        ListView {
            objectName: "alarmHeaderList"
            anchors { left: parent.left; right: parent.right; top: alarmHeaderText.bottom; bottom: parent.bottom; margins: 6 }
            clip: true
            model: header.lastAlarms
            delegate: Text {
                width: ListView.view ? ListView.view.width : 0
                elide: Text.ElideRight
                color: "white"
                font.pixelSize: 14
                text: modelData
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.showAlarmScreen()
        }
    }

    // A jog stop of the servo page that the PLC has not confirmed, with its axis.
    Text {
        objectName: "axisStopHeaderText"
        readonly property string stopText: (typeof servoMotorsScreenControlData !== "undefined"
            && servoMotorsScreenControlData && servoMotorsScreenControlData["AxisStopNotConfirmed.Text"]) || ""
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 6; rightMargin: 200 }
        visible: stopText !== ""
        elide: Text.ElideRight
        color: "#ffd040"
        font.pixelSize: 18
        font.bold: true
        text: stopText
    }
}
