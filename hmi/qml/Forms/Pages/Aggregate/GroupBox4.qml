import QtQuick 2.4
import VorlaControls 1.0

// Group box 4 of a calibration tab: the manual calibration with measured values. It is entered with its Select key;
// Save and Res reach the handler of the tab through calibrationAggregateBackend.
Column {
    id: box
    objectName: "groupBox4Area"

    function cv(key, fallback) {
        if (typeof calibrationControlData === "undefined" || !calibrationControlData)
            return fallback
        var value = calibrationControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function call(name) {
        if (typeof calibrationAggregateBackend !== "undefined" && calibrationAggregateBackend)
            calibrationAggregateBackend[name]()
    }
    function image(name) {
        var picture = cv(name + ".Images", "")
        return picture === "" ? "" : "qrc:/icons/" + picture + ".png"
    }
    function shown(name, fallback) {
        return cv(name + ".Visible", fallback) === true
    }

    spacing: 4
    visible: shown("m_grb_04", true)

    // The Select key: enters the group box.
    Rectangle {
        objectName: "m_ib_Select_grb04"
        width: 300
        height: 44
        radius: 4
        visible: box.shown(objectName, true)
        enabled: box.cv(objectName + ".Enabled", true) === true
        color: box.cv(objectName + ".BackColor", "#909090")
        border.width: 3
        border.color: box.cv(objectName + ".borderColorUp", "transparent")
        opacity: enabled ? 1 : 0.6
        Text {
            anchors.centerIn: parent
            font.pixelSize: 18
            color: box.cv("m_ib_Select_grb04.ForeColor", "white")
            text: box.cv("m_grb_04.LocalizedText", "") !== "" ? box.cv("m_grb_04.LocalizedText", "") : qsTr("Manual calibration")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: box.call("m_ib_Select_grb04_Click")
        }
    }

    Rectangle {
        objectName: "m_grb_04"
        width: 300
        height: 330
        radius: 4
        enabled: box.cv(objectName + ".Enabled", false) === true
        color: box.cv(objectName + ".BackColor", "#9c9c9c")
        border.width: 3
        border.color: box.cv("groupBox4.BorderColor", "white")

        Column {
            anchors.fill: parent
            anchors.margins: 6
            spacing: 4

            Text {
                font.pixelSize: 14
                color: "white"
                text: qsTr("Manual")
            }
            Repeater {
                model: 3
                delegate: Row {
                    readonly property string row: "0" + (index + 1)
                    spacing: 4
                    Rectangle {
                        objectName: "m_pb_grb04_" + row
                        width: 56
                        height: 56
                        color: "transparent"
                        border.color: "#606060"
                        visible: box.shown(objectName, true)
                        Image {
                            anchors.fill: parent
                            anchors.margins: 2
                            fillMode: Image.PreserveAspectFit
                            source: box.image(parent.objectName)
                        }
                    }
                    VarIn {
                        objectName: "m_VarIn_grb04_" + row
                        width: 110
                        height: 56
                        labelOrientation: Qt.Vertical
                        visible: box.shown(objectName, true)
                        vwItem: box.cv(objectName + ".VWItem.Name", "")
                        labelColor: box.cv(objectName + ".ForeColor", "black")
                        vwItemTarget: box.cv(objectName + ".VWItemTargetName", "")
                        precisionValue: box.cv(objectName + ".VWItem.DecPoint", 0)
                        keypadHost: EntryHost.pageHost()
                        divideValueBy: box.cv(objectName + ".VWItem.divideValueBy", 0)
                        labelText: box.cv(objectName + ".Text", "")
                    }
                    VarOut {
                        objectName: "m_VarOut_grb04_" + row
                        width: 110
                        height: 56
                        visible: box.shown(objectName, true)
                        vwItem: box.cv(objectName + ".VWItem.Name", "")
                        labelColor: box.cv(objectName + ".ForeColor", "black")
                        precisionValue: box.cv(objectName + ".VWItem.DecPoint", 0)
                        divideValueBy: box.cv(objectName + ".VWItem.divideValueBy", 0)
                    }
                }
            }
            Repeater {
                model: 2
                delegate: Text {
                    objectName: "txtInfo0" + (index + 1)
                    width: 280
                    wrapMode: Text.WordWrap
                    font.pixelSize: 14
                    color: box.cv(objectName + ".ForeColor", "white")
                    visible: box.shown(objectName, false)
                    text: box.cv(objectName + ".Text", "")
                }
            }
            Row {
                spacing: 4
                CustomButton {
                    objectName: "m_ib_grb04_Save"
                    width: 140
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Save")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb04_Save_Click")
                }
                CustomButton {
                    objectName: "m_ib_grb04_Res"
                    width: 140
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Reset")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb04_Res_Click")
                }
            }
        }
    }
}
