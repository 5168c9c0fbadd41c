import QtQuick 2.4

// An entry field for a value of "plcData", else of "backendData"; an empty vwItem shows
// nothing and takes no entry. An accepted entry is written through backend.setData to
// vwItemTarget when that is set, else to vwItem, and then userChangedData is emitted
// with the written value. With showKeypad the entry is a number; in text mode
// (textMode) the typed text is taken as it is. A number is stored with precisionValue
// decimals as an integer: shown divided by 10 to that power, an entry written
// multiplied by it and rounded (at 0 decimals too), and taken only within minValue
// and maxValue (stored units; a limit of -1 leaves the 32-bit range). A temperature
// is stored in Celsius and, with fahrenheit set (or isTemperatureValue and the HMI's
// Fahrenheit switch), shown and entered in Fahrenheit through the home screen
// backend's conversions. With keypadHost set (the home page), a touch opens its
// number pad with the limits and decimals, or in text mode its screen keyboard.
Item {
    id: varIn
    property string vwItem: ""
    property string vwItemTarget: ""
    property string labelText: ""
    // Qt.Horizontal: the label left of the field; Qt.Vertical: above it.
    property int labelOrientation: Qt.Horizontal
    // Text mode: the designation fields, edited with the full keyboard.
    property bool textMode: false
    property bool showKeypad: !textMode
    property int precisionValue: 0
    // Limits of the stored value; -1 for none.
    property real minValue: -1
    property real maxValue: -1
    // Shown after the value (a unit).
    property string appendText: ""
    // The page host whose number pad and keyboard a touch opens; null: typed in place.
    property var keypadHost: null
    // Above 0 the shown value is also divided by it, and an entry multiplied back.
    property real divideValueBy: 0
    // The value is a temperature (the label names its unit).
    property bool isTemperature: false
    // Temperatures are shown and entered in Fahrenheit.
    property bool fahrenheit: false
    // The colour of the value.
    property color textColor: "black"
    // Last values offered beside the field while it has the focus or the host's number
    // pad is open for it; a touch takes one (and closes the pad).
    property var lastValues: []
    // The last values lie left of the field (a field at the right edge of its page).
    property bool lastValuesLeft: false
    // The host's number pad was opened by this field and is still open.
    property bool padOpenHere: false
    // A temperature shown in Fahrenheit while the HMI's switch says so.
    property bool isTemperatureValue: false
    readonly property bool fahrenheitSwitch: typeof backendData !== "undefined" && backendData !== null
                                             && backendData["Umschaltung_Celsius_Fahrenheit"] === true
    readonly property bool converting: (isTemperature && fahrenheit) || (isTemperatureValue && fahrenheitSwitch)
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
    // Degrees Celsius to Fahrenheit and back, through the home screen backend when
    // there is one (it owns the unit rule), else by the same formula.
    function toFahrenheit(celsius) {
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend
                && typeof homeScreenBackend.convertCToF === "function")
            return homeScreenBackend.convertCToF(celsius)
        return celsius * 9 / 5 + 32
    }
    function toCelsius(fahrenheit) {
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend
                && typeof homeScreenBackend.convertFToC === "function")
            return homeScreenBackend.convertFToC(fahrenheit)
        return (fahrenheit - 32) * 5 / 9
    }
    // The value as shown.
    readonly property var shownValue: {
        if (value === "" || isNaN(Number(value)))
            return value
        // Degrees are converted as such, not in stored tenths.
        var number = Number(value) / storedFactor
        if (converting)
            number = toFahrenheit(number)
        if (precisionValue <= 0 && divideValueBy <= 0)
            return converting ? Math.round(number) : value
        return number.toFixed(Math.max(0, precisionValue))
    }
    // The unit of a temperature that names none in its label.
    readonly property string temperatureUnit: isTemperatureValue ? (converting ? " \u00b0F" : " \u00b0C") : ""
    readonly property string shownText: String(shownValue) + (shownValue === "" ? "" : temperatureUnit + appendText)

    signal userChangedData(var newValue)
    // The keypad was asked for (openKeypad).
    signal keypadRequested()

    // Opens the field's entry as a touch does: the host's number pad (its keyboard in
    // text mode), or without a host the field's own entry with the focus.
    // A locked field opens nothing.
    function openKeypad() {
        if (varIn.enabled)
            openEntry()
    }

    // The stored value of a numeric entry (degrees Celsius for a temperature): the
    // entry scaled to the stored units and rounded to an integer, at 0 decimals too.
    function storedValueOf(number) {
        if (converting)
            number = toCelsius(number)
        return Math.round(number * storedFactor)
    }
    // Whether a numeric entry may be stored: within both limits when neither is -1,
    // else within the 32-bit range. The rounded value is compared, as the number pad
    // does, so that the pad and the field agree on every entry.
    function entryAllowed(number) {
        if (isNaN(number))
            return false
        var stored = storedValueOf(number)
        if (minValue !== -1 && maxValue !== -1)
            return minValue <= stored && stored <= maxValue
        return stored >= -2147483648 && stored <= 2147483647
    }

    // A limit in the units of the entry (a temperature's limit in Fahrenheit), for
    // the number pad; -1 stays "no limit".
    function shownLimit(limit) {
        if (limit === -1 || !converting)
            return limit
        return Math.round(toFahrenheit(limit / precisionFactor) * precisionFactor)
    }
    // How a touch edits the value:
    //  "inPlace"  no host: typed into the field itself, which takes the focus;
    //  "pad"      the host's number pad, with the limits and decimals (a number);
    //  "keyboard" the host's screen keyboard types into the focused field (text, or
    //             a number without the pad).
    readonly property string entryMode: !keypadHost ? "inPlace" : showKeypad ? "pad" : "keyboard"
    // A touch: the entry of the field's mode.
    function openEntry() {
        switch (entryMode) {
        case "pad":
            var field = varIn
            keypadHost.showNumericKeyPadWithLimits(shownValue, shownLimit(minValue), shownLimit(maxValue), precisionValue,
                                                   function(entered) { field.commit(String(entered)) })
            padOpenHere = keypadHost.numberPadOpen === true
            break
        case "keyboard":
            vwValue.forceActiveFocus()
            keypadHost.showVirtualKeyboard()
            break
        default:
            vwValue.forceActiveFocus()
        }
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
            if (text === "" || !entryAllowed(number))
                return false
            newValue = storedValueOf(number)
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
        // A field without a label takes the whole width.
        width: varIn.labelOrientation === Qt.Vertical ? parent.width : (varIn.labelText === "" ? 0 : parent.width * 0.4)
        height: varIn.labelOrientation === Qt.Vertical ? (varIn.labelText === "" ? 0 : parent.height / 2) : parent.height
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
            // The screen keyboard's events go to the field of this name.
            objectName: "VarInNewValueText"
            anchors.fill: parent
            anchors.leftMargin: 6
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: varIn.fontSize
            color: varIn.textColor
            clip: true
            enabled: varIn.enabled
            text: activeFocus ? String(varIn.shownValue) : varIn.shownText
            validator: RegExpValidator { regExp: varIn.showKeypad ? /-?[0-9]*([.,][0-9]*)?/ : /.*/ }
            onAccepted: {
                var typed = text
                varIn.commit(typed.replace(",", "."))
                text = Qt.binding(function() { return activeFocus ? String(varIn.shownValue) : varIn.shownText })
            }
        }
        // With a host, a touch opens its pad instead of typing in place.
        MouseArea {
            objectName: "varInTouch"
            anchors.fill: parent
            enabled: varIn.enabled && varIn.entryMode !== "inPlace" && !(varIn.textMode && vwValue.activeFocus)
            visible: enabled
            onClicked: varIn.openEntry()
        }
    }
    Connections {
        target: varIn.keypadHost ? varIn.keypadHost : null
        ignoreUnknownSignals: true
        function onNumberPadOpenChanged() {
            if (varIn.keypadHost.numberPadOpen !== true)
                varIn.padOpenHere = false
        }
    }
    Column {
        objectName: "lastValues"
        x: varIn.lastValuesLeft ? -width - 4 : parent.width + 4
        z: 2
        visible: (vwValue.activeFocus || varIn.padOpenHere) && varIn.lastValues && varIn.lastValues.length > 0
        Repeater {
            model: varIn.lastValues ? varIn.lastValues : []
            Rectangle {
                width: 90; height: 30
                color: "#f0f0f0"; border.color: "#808080"
                Text { anchors.centerIn: parent; text: String(modelData); font.pixelSize: varIn.fontSize }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        var taken = varIn.commit(String(modelData).replace(",", "."))
                        if (taken && varIn.padOpenHere && typeof varIn.keypadHost.hideNumericKeyPad === "function")
                            varIn.keypadHost.hideNumericKeyPad()
                    }
                }
            }
        }
    }
}
