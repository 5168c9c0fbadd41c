import QtQuick 2.15

// The sticks the manager knows; the current one is "currentUsbIndex".
Rectangle {
    id: usbDialog
    objectName: "usbManagementDialog"
    width: 533
    height: 290
    color: "#404040"
    border.color: "white"
    border.width: 4

    property var labels: usbListViewModel

    function currentIndex() {
        var index = usbManagementControlData["currentUsbIndex"]
        return index === undefined ? -1 : index
    }

    Connections {
        target: usbManagementBackend
        function onUsbLabelListChanged() { usbDialog.labels = usbManagementBackend.getUsbLabelList() }
    }

    ListView {
        anchors { fill: parent; margins: 10 }
        model: usbDialog.labels
        delegate: Text {
            color: index === usbDialog.currentIndex() ? "yellow" : "white"
            font.pixelSize: 18
            // Labels come from the sticks: never read as markup.
            textFormat: Text.PlainText
            text: modelData
        }
    }
}
