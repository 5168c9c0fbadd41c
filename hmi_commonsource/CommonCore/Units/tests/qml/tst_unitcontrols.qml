import QtQuick 2.15
import QtTest 1.15
import Units 4.6

// Stands for the home page's root item that the controls read.
Item {
    id: homeRoot

    property string languageCode: "en_GB"
    property bool mmToInch: false
    property bool tempInC: true

    Component {
        id: timeControl
        TimeControl {}
    }
    Component {
        id: lengthControl
        LengthControl {}
    }
    Component {
        id: temperatureControl
        TemperatureControl {}
    }
    Component {
        id: valueSpy
        SignalSpy { signalName: "valueUpdated" }
    }

    TestCase {
        name: "UnitControls"

        function init() {
            homeRoot.languageCode = "en_GB"
            homeRoot.mmToInch = false
            homeRoot.tempInC = true
            backend.reset()
        }

        // A TimeControl in minutes with one decimal, showing the given quantity.
        function minutesControl(quantity, locale) {
            homeRoot.languageCode = locale
            var control = createTemporaryObject(timeControl, homeRoot,
                                                { metricUnit: Time.Minutes, imperialUnit: Time.Minutes })
            verify(control)
            control.quantity = quantity
            return control
        }

        function secondsOf(quantity) {
            return quantity.getValue(Time.Seconds)
        }

        function test_display_data() {
            return [
                { tag: "en_GB", locale: "en_GB", unit: false, shown: "1.5" },
                { tag: "en_GB with unit", locale: "en_GB", unit: true, shown: "1.5 min" },
                { tag: "de_DE", locale: "de_DE", unit: false, shown: "1,5" },
                { tag: "de_DE with unit", locale: "de_DE", unit: true, shown: "1,5 min" },
            ]
        }

        function test_display(data) {
            backendTime.setValue(90, Time.Seconds)
            var control = minutesControl(backendTime, data.locale)
            control.displayUnit = data.unit
            compare(control.displayString, data.shown)
            compare(control.currentValue, 1.5)
        }

        function test_typing_data() {
            var invalid = " is not a valid number string."
            return [
                { tag: "en_GB 2", locale: "en_GB", input: "2", seconds: 120 },
                { tag: "en_GB letters around", locale: "en_GB", input: "x2y", seconds: 120 },
                { tag: "en_GB 1.25", locale: "en_GB", input: "1.25", seconds: 75 },
                { tag: "en_GB 1.256 two decimals", locale: "en_GB", input: "1.256", seconds: 75.6 },
                { tag: "en_GB number", locale: "en_GB", input: 3, seconds: 180 },
                { tag: "en_GB letters only", locale: "en_GB", input: "abc", seconds: 30,
                  error: '"  "' + invalid },
                { tag: "en_GB two points", locale: "en_GB", input: "x1.2.3", seconds: 30,
                  error: '" 1.2.3 "' + invalid },
                { tag: "de_DE 2,5", locale: "de_DE", input: "2,5", seconds: 150 },
                { tag: "de_DE letters around", locale: "de_DE", input: "x2y", seconds: 120 },
                // Only a text in the script's own number syntax is rounded to two decimals first.
                { tag: "de_DE 1,256", locale: "de_DE", input: "1,256", seconds: 75.36 },
                { tag: "de_DE letters only", locale: "de_DE", input: "abc", seconds: 30,
                  error: '"  "' + invalid },
                { tag: "de_DE two commas", locale: "de_DE", input: "x1,2,3", seconds: 30,
                  error: '" 1,2,3 "' + invalid },
            ]
        }

        function test_typing(data) {
            backendTime.setValue(30, Time.Seconds)
            var control = minutesControl(backendTime, data.locale)
            backend.takeErrors()
            control.userString = data.input
            fuzzyCompare(secondsOf(backendTime), data.seconds, 1e-9)
            var errors = backend.takeErrors()
            if (data.error === undefined) {
                compare(errors.length, 0, errors.join("\n"))
            } else {
                compare(errors.length, 1, errors.join("\n"))
                compare(errors[0], data.error)
            }
        }

        function test_emptyInputStoresNaN() {
            backendTime.setValue(30, Time.Seconds)
            var control = minutesControl(backendTime, "en_GB")
            control.userString = ""
            verify(isNaN(secondsOf(backendTime)))
            compare(control.displayString, "")
            verify(isNaN(control.currentValue))
            compare(backend.takeErrors().length, 0)
        }

        function test_storeBack() {
            backendTime.setValue(90.04, Time.Seconds)
            var control = createTemporaryObject(timeControl, homeRoot)
            var spy = createTemporaryObject(valueSpy, homeRoot, { target: control })
            control.quantity = backendTime
            compare(secondsOf(backendTime), 90)
            compare(control.displayString, "90.0")
            spy.clear()
            backendTime.setValue(50, Time.Seconds)
            compare(spy.count, 1)
            compare(control.displayString, "50.0")
            compare(control.currentValue, 50)
            backendTime.setValue(50, Time.Seconds)
            compare(spy.count, 1)
        }

        function test_limits() {
            var plain = createTemporaryObject(timeControl, homeRoot, { quantity: backendTime })
            compare(plain.minimumValue, -1)
            compare(plain.maximumValue, -1)

            var ranged = createTemporaryObject(timeControl, homeRoot)
            ranged.quantity = backendRangedTime
            compare(ranged.minimumValue, 1)
            compare(ranged.maximumValue, 100)

            verify(backend.setRangedLimits(-1, 60))
            compare(ranged.minimumValue, -1.000000000001)
            compare(ranged.maximumValue, 60)

            // The limits follow the unit in use.
            ranged.metricUnit = Time.Minutes
            compare(ranged.maximumValue, 1)

            backend.clearRangedLimits()
            compare(ranged.minimumValue, -1)
            compare(ranged.maximumValue, -1)
            compare(backend.takeErrors().length, 0)
        }

        function test_refusedWrite() {
            var control = createTemporaryObject(timeControl, homeRoot)
            control.quantity = backendRangedTime
            compare(control.displayString, "5.0")
            control.userString = "500"
            compare(secondsOf(backendRangedTime), 5)
            compare(control.displayString, "5.0")
            compare(control.currentValue, 5)
            control.userString = "7"
            compare(secondsOf(backendRangedTime), 7)
            compare(control.displayString, "7.0")
        }

        function test_switchingQuantity() {
            backendTime.setValue(12, Time.Seconds)
            var control = createTemporaryObject(timeControl, homeRoot)
            control.quantity = backendTime
            compare(control.previousQuantity, backendTime)
            compare(control.displayString, "12.0")

            control.quantity = null
            compare(control.previousQuantity, null)
            compare(control.displayString, "12.0")
            backendTime.setValue(77, Time.Seconds)
            compare(control.displayString, "12.0")
            compare(secondsOf(backendTime), 77)

            control.quantity = backendRangedTime
            compare(control.displayString, "5.0")
            backendTime.setValue(78, Time.Seconds)
            compare(control.displayString, "5.0")
        }

        function test_measuringSystem() {
            backendLength.setValue(25.4, Length.Millimeter)
            var length = createTemporaryObject(lengthControl, homeRoot, { displayUnit: true })
            length.quantity = backendLength
            compare(length.displayString, "25.4 mm")
            homeRoot.mmToInch = true
            compare(length.displayString, "1.000 inch")
            compare(backendLength.getValue(Length.Millimeter), 25.4)

            // Three decimals typed in inches are kept.
            length.userString = "0.125"
            fuzzyCompare(backendLength.getValue(Length.Millimeter), 3.175, 1e-12)
            compare(length.displayString, "0.125 inch")

            backendTemperature.setValue(100, Temperature.Celsius)
            homeRoot.tempInC = false
            var temperature = createTemporaryObject(temperatureControl, homeRoot)
            temperature.quantity = backendTemperature
            compare(temperature.displayString, "212.0")
            homeRoot.tempInC = true
            compare(temperature.displayString, "100.0")
        }
    }
}
