import QtQuick 2.4

// The memory figures of the panel: the working memory ("Ram.") and the stick
// inserted last ("Usb.") as "backendData" holds them, with a back key.
Rectangle {
    id: memoryUsage
    property int fontSize: 18
    property string headerText: "Memory usage"
    property string ramText: "RAM"
    property string usbText: "USB"
    property string backText: "Back"

    signal backClicked()

    color: "#e6e6e6"

    function value(key) {
        if (typeof backendData === "undefined" || !backendData)
            return ""
        var v = backendData[key]
        return v === undefined || v === null ? "" : String(v)
    }
    readonly property var figures: ["TotalSize", "UsedSize", "FreeSize", "UsedPercentage"]
    // The shown names of the figures, in their order (the page translates them).
    property var figureTexts: ["Total size", "Used size", "Free size", "Used"]

    Text {
        id: header
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        text: memoryUsage.headerText
        font.pixelSize: memoryUsage.fontSize + 4
        font.bold: true
    }
    Column {
        anchors.left: parent.left
        anchors.top: header.bottom
        anchors.margins: 20
        spacing: 8
        Repeater {
            model: [{ "prefix": "Ram.", "title": memoryUsage.ramText }, { "prefix": "Usb.", "title": memoryUsage.usbText }]
            delegate: Row {
                spacing: 16
                readonly property string prefix: modelData.prefix
                Text {
                    width: 120
                    text: modelData.title
                    font.pixelSize: memoryUsage.fontSize
                    font.bold: true
                }
                Repeater {
                    model: memoryUsage.figures
                    delegate: Text {
                        objectName: prefix + modelData
                        width: 200
                        text: memoryUsage.figureTexts[index] + ": " + memoryUsage.value(prefix + modelData)
                        font.pixelSize: memoryUsage.fontSize
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "memoryUsageBack"
        width: 180
        height: 60
        radius: 4
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        color: backArea.pressed ? "#9ab8d8" : "#f4f4f4"
        border.color: "#505050"
        Text {
            anchors.centerIn: parent
            text: memoryUsage.backText
            font.pixelSize: memoryUsage.fontSize
        }
        MouseArea {
            id: backArea
            anchors.fill: parent
            onClicked: memoryUsage.backClicked()
        }
    }
}
