import QtQuick 2.4

// An entry field for a value of "plcData", else of "backendData"; an empty vwItem shows
// nothing and takes no entry. An accepted entry
// is written through backend.setData to vwItemTarget when that is set, else to
// vwItem, and then userChangedData is emitted. With showKeypad the entry is a
// number; without it the typed text is taken as it is. A number is stored with
// precisionValue decimals as an integer: shown divided by 10 to that power, an
// entry written multiplied by it and rounded. A temperature is stored in Celsius and,
// with fahrenheit set, shown and entered in Fahrenheit through the home screen's
// conversions.
Item {
    id: varIn
    property string vwItem: ""
    property string vwItemTarget: ""
    property string labelText: ""
    // Qt.Horizontal: the label left of the field; Qt.Vertical: above it.
    property int labelOrientation: Qt.Horizontal
    property bool showKeypad: true
    property int precisionValue: 0
    // Above 0 the shown value is also divided by it, and an entry multiplied back.
    property real divideValueBy: 0
    // The value is a temperature (the label names its unit).
    property bool isTemperature: false
    // Temperatures are shown and entered in Fahrenheit.
    property bool fahrenheit: false
    // The colour of the value.
    property color textColor: "black"
    // Last values offered beside the field while it has the focus; a touch takes one.
    property var lastValues: []
    readonly property bool converting: isTemperature && fahrenheit && typeof homeScreenBackend !== "undefined"
                                       && homeScreenBackend !== null
    readonly property real precisionFactor: Math.pow(10, Math.max(0, precisionValue))
    readonly property real storedFactor: precisionFactor * (divideValueBy > 0 ? divideValueBy : 1)
    property int fontSize: 16
    property color labelColor: "black"
    property alias vwValue: vwValue
    readonly property var value: {
        if (vwItem === "")
            return ""
        // PLC variables ("Ch1. ...") come from "plcData"; a read of any other name
        // there would add it to the map and turn the HMI value into a PLC write.
        if (vwItem.indexOf("Ch1.") === 0 && typeof plcData !== "undefined" && plcData && plcData[vwItem] !== undefined)
            return plcData[vwItem]
        if (typeof backendData !== "undefined" && backendData && backendData[vwItem] !== undefined)
            return backendData[vwItem]
        return ""
    }
    // The value as shown.
    readonly property var shownValue: {
        if (value === "" || isNaN(Number(value)))
            return value
        var number = Number(value)
        if (converting)
            number = homeScreenBackend.convertCToF(number)
        if (precisionValue <= 0 && divideValueBy <= 0)
            return converting ? Math.round(number) : value
        return (number / storedFactor).toFixed(Math.max(0, precisionValue))
    }

    signal userChangedData(var newValue)
    // The keypad was asked for (openKeypad).
    signal keypadRequested()

    // Gives the field the focus so that its entry (and the screen keyboard) opens.
    function openKeypad() {
        vwValue.forceActiveFocus()
        keypadRequested()
    }

    // Takes an entry as if it had been typed and accepted.
    function commit(text) {
        // Without a value there is nothing to edit.
        if (vwItem === "")
            return false
        var newValue = text
        if (showKeypad) {
            var number = Number(text)
            if (text === "" || isNaN(number))
                return false
            if (converting)
                number = homeScreenBackend.convertFToC(number)
            newValue = (precisionValue > 0 || divideValueBy > 0) ? Math.round(number * storedFactor) : number
        }
        var target = vwItemTarget !== "" ? vwItemTarget : vwItem
        if (target !== "" && typeof backend !== "undefined" && backend)
            backend.setData(target, newValue)
        userChangedData(newValue)
        return true
    }

    width: 240
    height: labelOrientation === Qt.Vertical ? 70 : 40

    Text {
        id: label
        width: varIn.labelOrientation === Qt.Vertical ? parent.width : parent.width * 0.4
        height: varIn.labelOrientation === Qt.Vertical ? parent.height / 2 : parent.height
        verticalAlignment: Text.AlignVCenter
        text: varIn.labelText
        color: varIn.labelColor
        font.pixelSize: varIn.fontSize
        elide: Text.ElideRight
    }
    Rectangle {
        x: varIn.labelOrientation === Qt.Vertical ? 0 : label.width
        y: varIn.labelOrientation === Qt.Vertical ? label.height : 0
        width: parent.width - x
        height: parent.height - y
        border.color: vwValue.activeFocus ? "#2a6fb0" : "#808080"
        color: varIn.enabled ? "white" : "#c8c8c8"
        TextInput {
            id: vwValue
            anchors.fill: parent
            anchors.leftMargin: 6
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: varIn.fontSize
            color: varIn.textColor
            clip: true
            enabled: varIn.enabled
            text: String(varIn.shownValue)
            validator: RegExpValidator { regExp: varIn.showKeypad ? /-?[0-9]*([.,][0-9]*)?/ : /.*/ }
            onAccepted: {
                var typed = text
                varIn.commit(typed.replace(",", "."))
                text = Qt.binding(function() { return String(varIn.shownValue) })
            }
        }
    }
    Column {
        objectName: "lastValues"
        anchors { left: parent.right; top: parent.top; leftMargin: 4 }
        visible: vwValue.activeFocus && varIn.lastValues && varIn.lastValues.length > 0
        Repeater {
            model: varIn.lastValues ? varIn.lastValues : []
            Rectangle {
                width: 90; height: 30
                color: "#f0f0f0"; border.color: "#808080"
                Text { anchors.centerIn: parent; text: String(modelData); font.pixelSize: varIn.fontSize }
                MouseArea {
                    anchors.fill: parent
                    onClicked: varIn.commit(String(modelData).replace(",", "."))
                }
            }
        }
    }
}
