import QtQuick 2.15
import Units 4.6

// Common base of the unit controls. It shows the quantity of a derived control
// (its property "quantity") in the unit and precision of the measuring system in
// use and writes what the page puts into userString back into the quantity.
// Non-visual: the page lays out displayString and takes the operator's input.
Item {
    id: unitControl

    property bool useImperialUnits: false
    // Input from the page: a text typed by the operator or a number.
    property var userString
    readonly property string displayString: displayUnit ? inner.valueText + " " + inner.unitText
                                                        : inner.valueText
    property bool displayUnit: false
    property int metricUnit
    property int imperialUnit
    property int metricPrecision
    property int imperialPrecision
    readonly property int internalUnit: useImperialUnits ? imperialUnit : metricUnit
    readonly property int internalPrecision: useImperialUnits ? imperialPrecision : metricPrecision
    // The limits in internalUnit; -1 stands for "no limit".
    readonly property real minimumValue: inner.minimum
    readonly property real maximumValue: inner.maximum
    readonly property real currentValue: inner.lastValue

    // The value the control holds for the quantity changed (backend or operator).
    signal valueUpdated()

    QtObject {
        id: inner

        property string valueText: "XX.XXX"
        property string unitText: isPresent(unitControl.quantity)
                                  ? unitControl.quantity.getUnit(unitControl.internalUnit) : ""
        property real lastValue: NaN
        property real minimum: -1
        property real maximum: -1
        // Set while the control writes the page's input into the quantity.
        property bool writing: false
    }

    function isPresent(object) {
        return object !== undefined && object !== null
    }

    // Unit and precision as useImperialUnits selects them right now, also while
    // the bindings of internalUnit and internalPrecision are still being updated.
    function currentUnit() {
        return useImperialUnits ? imperialUnit : metricUnit
    }

    function currentPrecision() {
        return useImperialUnits ? imperialPrecision : metricPrecision
    }

    function currentLocale() {
        return Qt.locale(homeRoot.languageCode)
    }

    function formatValue(value) {
        if (isNaN(value))
            return ""
        return Number(value).toLocaleString(currentLocale(), 'f', currentPrecision())
    }

    function sameValue(a, b) {
        return a === b || (isNaN(a) && isNaN(b))
    }

    function storeLastValue(value) {
        if (sameValue(value, inner.lastValue))
            return
        inner.lastValue = value
        valueUpdated()
        inner.valueText = formatValue(inner.lastValue)
    }

    function readLimit(quantity, getter) {
        if (!isPresent(quantity) || typeof quantity[getter] !== "function")
            return -1
        var limit = quantity[getter]()
        if (!isPresent(limit))
            return -1
        var value = limit.getValue(currentUnit())
        return value === -1 ? -1.000000000001 : value
    }

    function updateMinimum() {
        inner.minimum = readLimit(unitControl.quantity, "getMinimum")
    }

    function updateMaximum() {
        inner.maximum = readLimit(unitControl.quantity, "getMaximum")
    }

    function disconnectQuantity(quantity) {
        if (!isPresent(quantity))
            return
        quantity.valueChanged.disconnect(updateUnitControl)
        if (quantity.minimumChanged !== undefined)
            quantity.minimumChanged.disconnect(updateMinimum)
        if (quantity.maximumChanged !== undefined)
            quantity.maximumChanged.disconnect(updateMaximum)
    }

    // Connects to the current quantity, after leaving the previous one.
    function initializeUnitControl() {
        disconnectQuantity(unitControl.previousQuantity)
        var quantity = unitControl.quantity
        if (isPresent(quantity)) {
            quantity.valueChanged.connect(updateUnitControl)
            if (quantity.minimumChanged !== undefined)
                quantity.minimumChanged.connect(updateMinimum)
            if (quantity.maximumChanged !== undefined)
                quantity.maximumChanged.connect(updateMaximum)
            unitControl.previousQuantity = quantity
            updateUnitControl()
            updateMinimum()
            updateMaximum()
        } else if (unitControl.previousQuantity !== undefined) {
            unitControl.previousQuantity = null
        }
    }

    // Reads the quantity in the unit in use and shows it.
    function updateUnitControl() {
        var quantity = unitControl.quantity
        if (!isPresent(quantity))
            return
        var value = quantity.getValue(currentUnit())
        inner.valueText = formatValue(value)
        storeLastValue(value)
    }

    // Keeps only digits and the locale's decimal point, group separator and signs.
    function filterNumberText(text, locale) {
        var kept = ""
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i)
            if ((c >= "0" && c <= "9") || c === locale.decimalPoint || c === locale.groupSeparator
                    || c === locale.negativeSign || c === locale.positiveSign)
                kept += c
        }
        return kept
    }

    // Writes userString into the quantity. The value text that the control itself
    // puts into userString while it writes is not written again, so the operator's
    // input is stored as typed, not at the shown precision.
    function writeUserString() {
        var input = unitControl.userString
        var quantity = unitControl.quantity
        if (input === undefined || !isPresent(quantity) || inner.writing)
            return
        inner.writing = true
        try {
            writeInput(quantity, input)
        } finally {
            inner.writing = false
        }
    }

    function writeInput(quantity, input) {
        var unit = currentUnit()
        if (typeof input === "number") {
            quantity.setValue(input, unit)
        } else {
            var text = String(input)
            if (text === "") {
                quantity.setValue(NaN, unit)
            } else {
                var locale = currentLocale()
                text = filterNumberText(text, locale)
                var plain = text === "" ? NaN : Number(text)
                if (!isNaN(plain)) {
                    // Rendered with at least the shown number of decimals, so that
                    // a control with three decimals keeps all three.
                    text = plain.toLocaleString(locale, 'f', Math.max(2, currentPrecision()))
                }
                var number = NaN
                if (text !== "") {
                    try {
                        number = Number.fromLocaleString(locale, text)
                    } catch (error) {
                        number = NaN
                    }
                }
                if (isNaN(number)) {
                    console.error('"', text, '" is not a valid number string.')
                    return
                }
                quantity.setValue(number, unit)
            }
        }
        storeLastValue(quantity.getValue(unit))
    }

    onUserStringChanged: writeUserString()

    // A value that changed is written back at the shown precision, so that the
    // operator's next input is recognised as a change.
    onValueUpdated: {
        if (isPresent(unitControl.quantity))
            userString = formatValue(unitControl.quantity.getValue(currentUnit()))
    }

    onInternalUnitChanged: {
        updateUnitControl()
        if (isPresent(unitControl.quantity)) {
            updateMinimum()
            updateMaximum()
        }
    }
    onInternalPrecisionChanged: updateUnitControl()

    Component.onDestruction: {
        disconnectQuantity(unitControl.quantity)
        if (unitControl.previousQuantity !== unitControl.quantity)
            disconnectQuantity(unitControl.previousQuantity)
    }
}
