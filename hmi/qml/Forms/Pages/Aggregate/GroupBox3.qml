import QtQuick 2.4
import VorlaControls 1.0

// Group box 3 of a calibration tab: the zero points, chosen with up to three radio keys. It is entered with its Select key;
// Save and Res reach the handler of the tab through calibrationAggregateBackend.
Column {
    id: box
    objectName: "groupBox3Area"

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

    // The page's radio keys: the backend's choice checks them, and their states are
    // kept in the control data, which the Save handlers read.
    function setRadios(states) {
        for (var i = 0; i < 3; ++i)
            if (typeof calibrationControlData !== "undefined" && calibrationControlData)
                calibrationControlData["m_rb_grb03_0" + (i + 1) + ".CheckedState"] = states[i] === true
    }
    function chooseRadio(index) {
        setRadios([index === 0, index === 1, index === 2])
        call("m_rb_grb03_0" + (index + 1) + "_Click")
    }
    Connections {
        target: typeof calibrationAggregateBackend !== "undefined" ? calibrationAggregateBackend : null
        ignoreUnknownSignals: true
        function onResetRadioButton(controlName1, controlName2, controlName3) {
            box.setRadios([controlName1 === 1, controlName2 === 1, controlName3 === 1])
        }
    }

    spacing: 4
    visible: shown("m_grb_03", true)

    // The Select key: enters the group box.
    Rectangle {
        objectName: "m_ib_Select_grb03"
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
            color: box.cv("m_ib_Select_grb03.ForeColor", "white")
            text: box.cv("m_grb_03.LocalizedText", "") !== "" ? box.cv("m_grb_03.LocalizedText", "") : qsTr("Zero point")
        }
        MouseArea {
            anchors.fill: parent
            onClicked: box.call("m_ib_Select_grb03_Click")
        }
    }

    Rectangle {
        objectName: "m_grb_03"
        width: 300
        height: 330
        radius: 4
        enabled: box.cv(objectName + ".Enabled", false) === true
        color: box.cv(objectName + ".BackColor", "#9c9c9c")
        border.width: 3
        border.color: box.cv("groupBox3.BorderColor", "white")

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
                        objectName: "m_pb_grb03_" + row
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
                    Rectangle {
                        id: radio
                        objectName: "m_rb_grb03_" + row
                        width: 36
                        height: 56
                        color: "transparent"
                        visible: box.shown(objectName, true)
                        readonly property bool checked: box.cv(objectName + ".CheckedState", false) === true
                        Rectangle {
                            anchors.centerIn: parent
                            width: 28
                            height: 28
                            radius: 14
                            border.color: "#303030"
                            color: "white"
                            Rectangle {
                                anchors.centerIn: parent
                                width: 14
                                height: 14
                                radius: 7
                                color: "#2a6fb0"
                                visible: radio.checked
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: box.chooseRadio(index)
                        }
                    }
                    VarIn {
                        objectName: "m_VarIn_grb03_" + row
                        width: 130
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
                    Rectangle {
                        objectName: "m_pb_grb03_1" + (index + 1)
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
                }
            }
            CustomCheckBox {
                objectName: "m_cb_grb03_03"
                readonly property string word: box.cv(objectName + ".VWItem.Name", "")
                readonly property int bit: box.cv(objectName + ".VWItem.BitNumber", 0)
                function liveBit() {
                    return word !== "" && typeof plcData !== "undefined" && plcData !== null
                            && ((Number(plcData[word]) >>> bit) & 1) === 1
                }
                width: 280
                visible: box.shown(objectName, false)
                text: box.cv(objectName + ".Text", qsTr("Diagnostic"))
                checked: liveBit()
                onClicked: {
                    if (word !== "" && typeof backend !== "undefined" && backend)
                        backend.setBitData(word, bit, checked)
                    checked = Qt.binding(liveBit)
                }
            }
            Row {
                spacing: 4
                CustomButton {
                    objectName: "m_ib_grb03_Save"
                    width: 140
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Save")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb03_Save_Click")
                }
                CustomButton {
                    objectName: "m_ib_grb03_Res"
                    width: 140
                    height: 44
                    visible: box.shown(objectName, true)
                    color: box.cv(objectName + ".BackColor", "#9c9c9c")
                    labelText: qsTr("Reset")
                    fontColor: box.cv(objectName + ".ForeColor", "black")
                    onButtonClicked: box.call("m_ib_grb03_Res_Click")
                }
            }
        }
    }
}
