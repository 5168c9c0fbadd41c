import QtQuick 2.15
import QtQuick.Controls 2.15

// The source choice of the recovery pages: the marker at the left, its label beside
// it. The label is the control's own text, so that the style lays the marker out
// before it instead of centring it over the label.
RadioButton {
    id: control
    spacing: 8
    font.pixelSize: 18
    contentItem: Text {
        objectName: "label"
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: "white"
        verticalAlignment: Text.AlignVCenter
    }
}
