import QtQuick 2.4

// A horizontal bar gauge from minimumValue to maximumValue with a scale below it:
// a major tick every majorStep with its value, minorTicks ticks between two majors.
// The page gives the bar's colour.
Item {
    id: gauge
    property real minimumValue: 0
    property real maximumValue: 100
    property real value: 0
    property real majorStep: 20
    property int minorTicks: 1
    property color barColor: "green"
    property int fontSize: 12

    readonly property real span: Math.max(maximumValue - minimumValue, 0.000001)
    readonly property real shownValue: Math.min(Math.max(value, minimumValue), maximumValue)
    // The x of a value on the scale.
    function position(v) {
        return (Math.min(Math.max(v, minimumValue), maximumValue) - minimumValue) / span * track.width
    }

    implicitWidth: 300
    implicitHeight: 46

    Rectangle {
        id: track
        objectName: "track"
        x: 0
        y: 0
        width: gauge.width
        height: Math.max(10, gauge.height - 26)
        color: "#f4f4f4"
        border.color: "#808080"

        Rectangle {
            id: bar
            objectName: "bar"
            // The bar grows from zero, or from the lower bound when that lies above it.
            readonly property real origin: gauge.position(Math.max(gauge.minimumValue, Math.min(0, gauge.maximumValue)))
            readonly property real end: gauge.position(gauge.shownValue)
            x: Math.min(origin, end)
            y: 1
            width: Math.abs(end - origin)
            height: parent.height - 2
            color: gauge.barColor
        }
    }

    Repeater {
        model: Math.floor(gauge.span / gauge.majorStep) + 1
        delegate: Item {
            readonly property real tickValue: gauge.minimumValue + index * gauge.majorStep
            x: gauge.position(tickValue)
            y: track.height
            Rectangle { width: 1; height: 8; color: "#404040" }
            Text {
                y: 8
                x: -width / 2
                text: Math.round(parent.tickValue)
                font.pixelSize: gauge.fontSize
            }
            Repeater {
                model: tickValue + gauge.majorStep <= gauge.maximumValue ? gauge.minorTicks : 0
                delegate: Rectangle {
                    x: gauge.position(parent.tickValue + (index + 1) * gauge.majorStep / (gauge.minorTicks + 1))
                       - gauge.position(parent.tickValue)
                    width: 1
                    height: 4
                    color: "#808080"
                }
            }
        }
    }
}
