import QtQuick 2.4
import VorlaControls 1.0

// Group box 1 of a calibration tab: up to three values with their pictures, a bit
// check box, the groove-depth mark and the Start key (move the axes to their targets).
Rectangle {
    id: box
    objectName: "m_grb_01"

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

    width: 300
    height: 420
    visible: cv("m_grb_01.Visible", true) === true
    enabled: cv("m_grb_01.Enabled", true) === true
    color: cv("m_grb_01.BackColor", "#9c9c9c")
    border.color: "white"
    radius: 4

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        Repeater {
            model: 3
            delegate: Row {
                readonly property string row: "0" + (index + 1)
                spacing: 4
                Rectangle {
                    objectName: "m_pb_grb01_" + row
                    width: 60
                    height: 60
                    color: "transparent"
                    border.color: "#606060"
                    visible: box.cv(objectName + ".Visible", true) === true
                    Image {
                        anchors.fill: parent
                        anchors.margins: 2
                        fillMode: Image.PreserveAspectFit
                        source: box.image(parent.objectName)
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: index < 2
                        onClicked: box.call("m_pb_grb01_" + row + "_Click")
                    }
                }
                VarIn {
                    objectName: "m_VarIn_grb01_" + row
                    width: 220
                    height: 60
                    labelOrientation: Qt.Vertical
                    visible: box.cv(objectName + ".Visible", true) === true
                    vwItem: box.cv(objectName + ".VWItem.Name", "")
                    labelColor: box.cv(objectName + ".ForeColor", "black")
                    vwItemTarget: box.cv(objectName + ".VWItemTargetName", "")
                    precisionValue: box.cv(objectName + ".VWItem.DecPoint", 0)
                    keypadHost: EntryHost.pageHost()
                    divideValueBy: box.cv(objectName + ".VWItem.divideValueBy", 0)
                    labelText: box.cv(objectName + ".Text", "")
                    onUserChangedData: {
                        if (index !== 1)
                            box.call("myVarIn_grb01_" + row + "_VerifyEditValue")
                    }
                }
            }
        }
        CustomCheckBox {
            id: bitBox
            objectName: "m_cb_grb01_03"
            readonly property string word: box.cv(objectName + ".VWItem.Name", "")
            readonly property int bit: box.cv(objectName + ".VWItem.BitNumber", 0)
            width: 280
            visible: box.cv(objectName + ".Visible", true) === true
            // The tabs set the translated label.
            text: box.cv(objectName + ".LocalizedText", "") !== "" ? box.cv(objectName + ".LocalizedText", "")
                                                                   : box.cv(objectName + ".Text", "")
            function liveBit() {
                return word !== "" && typeof plcData !== "undefined" && plcData !== null
                        && ((Number(plcData[word]) >>> bit) & 1) === 1
            }
            checked: liveBit()
            onClicked: {
                if (word !== "" && typeof backend !== "undefined" && backend)
                    backend.setBitData(word, bit, checked)
                checked = Qt.binding(liveBit)
            }
        }
        Rectangle {
            objectName: "m_sh045_NU_Nuten_H"
            width: 280
            height: 8
            color: "#2a6fb0"
            visible: box.cv(objectName + ".Visible", false) === true
        }
        CustomButton {
            objectName: "m_ib_grb01_Start"
            width: 280
            visible: box.cv(objectName + ".Visible", true) === true
            labelText: qsTr("Start")
            fontColor: box.cv(objectName + ".ForeColor", "black")
            onButtonClicked: box.call("m_ib_grb01_Start_Click")
        }
    }
}
