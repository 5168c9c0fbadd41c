import QtQuick 2.4

// The heating power slider of a glue-box zone. The value counts hundredths of a
// percent and is shown as whole percent; a drag moves it in steps of stepSize within
// minValue and maxValue and signals moved. The marker shows the PLC's target.
Item {
    id: slider

    property real minValue: 0
    property real maxValue: 0
    property real stepSize: 100
    property real value: 0
    // The target the PLC holds, shown as a marker beside the track.
    property real targetValue: 0
    property int fontSize: 16

    // The value after a drag or touch of the operator.
    signal moved(real value)

    readonly property real span: maxValue > minValue ? maxValue - minValue : 0
    function fraction(v) {
        if (span <= 0)
            return 0
        return Math.max(0, Math.min(1, (v - minValue) / span))
    }
    function valueAt(y) {
        if (span <= 0)
            return minValue
        var raw = minValue + (1 - Math.max(0, Math.min(1, y / track.height))) * span
        var steps = stepSize > 0 ? Math.round((raw - minValue) / stepSize) : 0
        return Math.max(minValue, Math.min(maxValue, minValue + steps * (stepSize > 0 ? stepSize : 0)))
    }

    width: 140
    height: 360

    Text {
        id: valueText
        objectName: "valueText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: Math.round(slider.value / 100) + " %"
        font.pixelSize: slider.fontSize + 4
        font.bold: true
    }
    Rectangle {
        id: track
        objectName: "track"
        anchors { top: valueText.bottom; topMargin: 12; bottom: parent.bottom; bottomMargin: 12
                  horizontalCenter: parent.horizontalCenter }
        width: 24
        radius: 4
        color: "#c8c8c8"
        border.color: "#505050"

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * slider.fraction(slider.value)
            radius: 4
            color: "#e07020"
        }
        // The PLC's target.
        Rectangle {
            objectName: "targetMarker"
            x: parent.width + 4
            width: 16
            height: 4
            y: parent.height * (1 - slider.fraction(slider.targetValue)) - height / 2
            color: "#2a6fb0"
        }
        Rectangle {
            objectName: "handle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 24
            radius: 4
            y: parent.height * (1 - slider.fraction(slider.value)) - height / 2
            color: "#f4f4f4"
            border.color: "#505050"
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -20
            enabled: slider.enabled && slider.span > 0
            function take(mouseY) {
                var v = slider.valueAt(mouseY - 20)
                if (v !== slider.value) {
                    slider.value = v
                    slider.moved(v)
                }
            }
            onPressed: take(mouse.y)
            onPositionChanged: take(mouse.y)
        }
    }
}
