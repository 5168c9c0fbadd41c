import QtQuick 2.4

// Shows a value of "plcData", else of "backendData", with its label. A number with
// precisionValue decimals is stored as an integer and shown divided by 10 to that
// power. A temperature (stored in Celsius) is shown in Fahrenheit with fahrenheit
// set, or with isTemperatureValue while the HMI's Fahrenheit switch is on (through
// the home screen backend's conversion); the latter also shows its unit. appendText
// follows the value.
Item {
    id: varOut
    property string vwItem: ""
    property int precisionValue: 0
    // Above 0 the shown value is also divided by it.
    property real divideValueBy: 0
    // The value is a temperature (the label names its unit).
    property bool isTemperature: false
    // Temperatures (stored in Celsius) are shown in Fahrenheit.
    property bool fahrenheit: false
    property bool isTemperatureValue: false
    property string appendText: ""
    readonly property bool fahrenheitSwitch: typeof backendData !== "undefined" && backendData !== null
                                             && backendData["Umschaltung_Celsius_Fahrenheit"] === true
    readonly property bool converting: (isTemperature && fahrenheit) || (isTemperatureValue && fahrenheitSwitch)
    readonly property string temperatureUnit: isTemperatureValue ? (converting ? " \u00b0F" : " \u00b0C") : ""
    property string labelText: ""
    property int fontSize: 16
    property color labelColor: "black"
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
    // Degrees Celsius to Fahrenheit, through the home screen backend when there is one
    // (it owns the unit rule), else by the same formula.
    function toFahrenheit(celsius) {
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend
                && typeof homeScreenBackend.convertCToF === "function")
            return homeScreenBackend.convertCToF(celsius)
        return celsius * 9 / 5 + 32
    }
    readonly property var shownValue: {
        if (value === "" || isNaN(Number(value)))
            return value
        // Degrees are converted as such, not in stored tenths.
        var number = Number(value) / Math.pow(10, Math.max(0, precisionValue)) / (divideValueBy > 0 ? divideValueBy : 1)
        if (converting)
            number = toFahrenheit(number)
        if (precisionValue <= 0 && divideValueBy <= 0)
            return converting ? Math.round(number) : value
        return number.toFixed(Math.max(0, precisionValue))
    }

    width: 240
    height: 40

    Text {
        id: label
        width: parent.width * 0.4
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: varOut.labelText
        color: varOut.labelColor
        font.pixelSize: varOut.fontSize
        elide: Text.ElideRight
    }
    Rectangle {
        anchors.left: label.right
        anchors.right: parent.right
        height: parent.height
        border.color: "#808080"
        color: varOut.enabled ? "#f8f8f8" : "#c8c8c8"
        Text {
            id: vwValue
            anchors.fill: parent
            anchors.leftMargin: 6
            verticalAlignment: Text.AlignVCenter
            text: String(varOut.shownValue) + (varOut.shownValue === "" ? "" : varOut.temperatureUnit + varOut.appendText)
            font.pixelSize: varOut.fontSize
            elide: Text.ElideRight
        }
    }
}
