import QtQuick 2.4

Column {
    id: softKeys
    objectName: "softKeys"
    anchors { right: parent.right; top: parent.top; margins: 10 }
    width: 110
    spacing: 10

    Rectangle {
        objectName: "softKeySetup"
        width: 110
        height: 90
        enabled: true
        // Lit while the machine is in setup mode.
        color: homeRoot.setupMode ? "#f0b000" : enabled ? "#d0d0d0" : "#707070"
        border.color: "black"
        border.width: homeRoot.setupMode ? 3 : 1
        Text {
            anchors.centerIn: parent
            font.pixelSize: 16
            font.bold: true
            text: qsTr("Setup") + homeRoot.lang
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.softKeyClicked("softKeySetup")
        }
    }
    Rectangle {
        objectName: "softKey2"
        width: 110
        height: 90
        enabled: homeRoot.homeValue("SoftKey2.Enabled", true) === true
        color: enabled ? "#d0d0d0" : "#707070"
        border.color: "black"
        Text {
            anchors.centerIn: parent
            font.pixelSize: 16
            font.bold: true
            text: qsTr("Programs") + homeRoot.lang
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.softKeyClicked("softKey2")
        }
    }
    Rectangle {
        objectName: "softKeyInfo"
        width: 110
        height: 90
        enabled: true
        color: enabled ? "#d0d0d0" : "#707070"
        border.color: "black"
        Text {
            anchors.centerIn: parent
            font.pixelSize: 16
            font.bold: true
            text: qsTr("Info") + homeRoot.lang
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.softKeyClicked("softKeyInfo")
        }
    }
    Rectangle {
        objectName: "softKeyAlarm"
        width: 110
        height: 90
        enabled: true
        color: enabled ? "#d0d0d0" : "#707070"
        border.color: "black"
        Text {
            anchors.centerIn: parent
            font.pixelSize: 16
            font.bold: true
            text: qsTr("Alarms") + homeRoot.lang
        }
        MouseArea {
            anchors.fill: parent
            onClicked: homeRoot.softKeyClicked("softKeyAlarm")
        }
    }
}
