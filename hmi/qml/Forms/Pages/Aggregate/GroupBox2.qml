import QtQuick 2.4
import VorlaControls 1.0

// Group box 2 of a calibration tab: the offsets that give the optimal edge. It is entered with its Select key;
// Save and Res reach the handler of the tab through calibrationAggregateBackend.
Column {
    id: box
    objectName: "groupBox2Area"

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
    visible: shown("m_grb_02", true)

    // The Select key: enters the group box.
    Rectangle {
        objectName: "m_ib_Select_grb02"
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
            color: box.cv("m_ib_Select_grb02.ForeColor", "white")
            text: box.cv("m_grb_02.LocalizedText", "") !== "" ? box.cv("m_grb_02.LocalizedText", "") : qsTr("Offset")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: box.call("m_ib_Select_grb02_Click")
        }
    }

    Rectangle {
        objectName: "m_grb_02"
        width: 300
        height: 300
        radius: 4
        enabled: box.cv(objectName + ".Enabled", false) === true
        color: box.cv(objectName + ".BackColor", "#9c9c9c")
        border.width: 3
        border.color: box.cv("groupBox2.BorderColor", "white")

        Column {
            anchors.fill: parent
            anchors.margins: 6
            spacing: 4

            Repeater {
                model: 3
                delegate: Row {
                    readonly property string row: "0" + (index + 1)
                    spacing: 4
                    Rectangle {
                        objectName: "m_pb_grb02_" + row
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
                        objectName: "m_VarIn_grb02_" + row
                        width: 228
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
                }
            }

            Row {
                spacing: 4
                CustomButton {
                    objectName: "m_ib_grb02_Save"
                    width: 92
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Save")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb02_Save_Click")
                }
                CustomButton {
                    objectName: "m_ib_grb02_Res"
                    width: 92
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Reset")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb02_Res_Click")
                }
                CustomButton {
                    objectName: "m_ib_grb02_Reset0"
                    width: 92
                    height: 44
                    visible: box.shown(objectName, false)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr(" -> 0")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb02_Reset0_Click")
                    Image {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property string icon: box.cv("m_ib_grb02_Reset0.Icon", "")
                        source: icon === "" ? "" : "qrc:/icons/" + icon + ".png"
                    }
                }
            }
        }
    }
}
