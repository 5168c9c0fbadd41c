import QtQuick 2.4

// The number pad of the numeric fields. open() shows it with the field's value, its
// limits and decimals; OK takes the entry when it lies within the limits (minValue <=
// entry x 10^precision <= maxValue with both limits other than -1, else within the
// 32-bit range) and hands it to the field's accepted(value); a refused entry turns
// red and the pad stays open. The value it opens with is selected: the first digit
// replaces it, backspace and the sign key edit it. Its input keeps the object name "numberPadTextInput",
// on which the panel's touch handling of the pad relies.
Rectangle {
    id: numberPad
    objectName: "numberPad"
    visible: false
    width: numberPadKeys.item && numberPadKeys.item.column1Shown ? 440 : 340
    height: 470
    color: "#404040"
    border.color: "white"
    border.width: 4
    property real minValue: -1
    property real maxValue: -1
    property int precision: 0
    property var accepted: null
    // The first column (clear, sign, backspace).
    property bool column1Visible: false
    property alias text: numberPadInput.text
    property alias input: numberPadInput
    // The value the pad opened with is still untouched (the first digit replaces it).
    property bool untouched: false
    // The last OK was refused: the allowed range is shown until the pad closes.
    property bool refused: false
    // The allowed entries in the units typed, "10 … 100".
    readonly property string rangeText: {
        var factor = Math.pow(10, Math.max(0, precision))
        var low = minValue !== -1 && maxValue !== -1 ? minValue : -2147483648
        var high = minValue !== -1 && maxValue !== -1 ? maxValue : 2147483647
        function shown(limit) {
            return String(parseFloat((limit / factor).toFixed(Math.max(0, precision))))
        }
        return shown(low) + " \u2026 " + shown(high)
    }

    function hasBackend() {
        return typeof backend !== "undefined" && backend !== null
    }
    onVisibleChanged: {
        if (visible)
            numberPadKeys.active = true
        if (hasBackend())
            backend.setNumberPadVisibleState(visible)
    }

    function open(value, min, max, decimals, acceptedFunction) {
        minValue = min === undefined || min === null ? -1 : Number(min)
        maxValue = max === undefined || max === null ? -1 : Number(max)
        precision = decimals === undefined || decimals === null ? 0 : Number(decimals)
        accepted = acceptedFunction === undefined ? null : acceptedFunction
        numberPadInput.text = value === undefined || value === null ? "" : String(value)
        numberPadInput.color = "black"
        refused = false
        if (hasBackend())
            backend.setRequestToShowNumberPad(true)
        visible = true
        numberPadInput.forceActiveFocus()
        numberPadInput.selectAll()
        untouched = true
    }
    function key(text) {
        if (hasBackend())
            backend.setNumberPadActive(true)
        var replacing = untouched && text !== "BS" && text !== "+/-"
        untouched = false
        numberPadInput.color = "black"
        numberPadInput.deselect()
        if (replacing)
            numberPadInput.text = ""
        if (text === "BS")
            numberPadInput.text = numberPadInput.text.slice(0, -1)
        else if (text === "+/-")
            numberPadInput.text = numberPadInput.text.charAt(0) === "-" ? numberPadInput.text.slice(1)
                                                                         : "-" + numberPadInput.text
        else if (text === "C")
            numberPadInput.text = ""
        else
            numberPadInput.text += text
    }
    // Whether the entry lies within the limits. The scaled entry is compared as it
    // will be stored (rounded), so that an entry on a limit is not refused for the
    // binary fraction of its decimals.
    function entryValid(value) {
        if (isNaN(value))
            return false
        var scaled = Math.round(value * Math.pow(10, Math.max(0, precision)))
        if (minValue !== -1 && maxValue !== -1)
            return minValue <= scaled && scaled <= maxValue
        return value >= -2147483648 && value <= 2147483647 && scaled >= -2147483648 && scaled <= 2147483647
    }
    function accept() {
        var typed = numberPadInput.text.replace(",", ".")
        var value = typed === "" ? NaN : Number(typed)
        if (!entryValid(value)) {
            // Refused: the pad stays open (the touch that pressed OK keeps it), with
            // the entry in red and the range beside it; the next key starts anew.
            if (hasBackend())
                backend.setNumberPadActive(true)
            numberPadInput.color = "red"
            refused = true
            untouched = true
            numberPadInput.selectAll()
            return false
        }
        numberPadInput.color = "black"
        refused = false
        visible = false
        if (typeof accepted === "function")
            accepted(value)
        return true
    }

    // Every touch inside the frame belongs to the pad: one between the keys or on the
    // border reaches nothing beneath it and keeps the pad open.
    MouseArea {
        objectName: "numberPadFrame"
        anchors.fill: parent
        onPressed: if (numberPad.hasBackend()) backend.setNumberPadActive(true)
        onReleased: if (numberPad.hasBackend()) backend.setNumberPadActive(true)
    }

    Rectangle {
        id: numberPadField
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        height: 50
        color: "white"
        TextInput {
            id: numberPadInput
            objectName: "numberPadTextInput"
            anchors { fill: parent; margins: 8 }
            font.pixelSize: 26
            horizontalAlignment: TextInput.AlignRight
            onAccepted: numberPad.accept()
        }
        Text {
            objectName: "numberPadRange"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            visible: numberPad.refused
            color: "red"
            font.pixelSize: 16
            text: numberPad.rangeText
        }
    }
    // The keys, made when the pad first opens: a panel that no field opens holds none.
    Loader {
        id: numberPadKeys
        anchors { left: parent.left; top: numberPadField.bottom; margins: 12 }
        active: false
        source: "NumberPadKeys.qml"
    }
}
