import QtQuick 2.4
import QtQuick.Controls 1.4

// The information dialog's close key.
Button {
    objectName: "infoClose"
    text: "X"
    onClicked: infoDialog.visible = false
}
