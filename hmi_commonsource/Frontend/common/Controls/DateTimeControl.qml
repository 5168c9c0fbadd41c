import QtQuick 2.4

// Date and time entry: day, month, year, hours, minutes and seconds, each with keys
// up and down, starting from the current time when shown. The OK key sends the value
// as "dd.MM.yyyy hh:mm:ss" with that format.
Rectangle {
    id: dateTimeControl
    property int fontSize: 20
    property string okText: "OK"
    readonly property string dateTimeFormat: "dd.MM.yyyy hh:mm:ss"
    // day, month, year, hours, minutes, seconds
    property var parts: [1, 1, 2024, 0, 0, 0]

    signal newDateTimeRequested(string dateTime, string dateTimeFormat)

    width: 520
    height: 150
    color: "#f4f4f4"
    border.color: "#808080"

    function pad(value, digits) {
        var text = String(value)
        while (text.length < digits)
            text = "0" + text
        return text
    }
    function text() {
        return pad(parts[0], 2) + "." + pad(parts[1], 2) + "." + pad(parts[2], 4) + " "
               + pad(parts[3], 2) + ":" + pad(parts[4], 2) + ":" + pad(parts[5], 2)
    }
    function setFrom(date) {
        parts = [date.getDate(), date.getMonth() + 1, date.getFullYear(),
                 date.getHours(), date.getMinutes(), date.getSeconds()]
    }
    // Steps one part, wrapping inside its range.
    function step(index, delta) {
        var low = [1, 1, 2000, 0, 0, 0][index]
        var high = [31, 12, 2099, 23, 59, 59][index]
        var copy = parts.slice()
        var value = copy[index] + delta
        copy[index] = value > high ? low : (value < low ? high : value)
        parts = copy
    }
    function send() {
        newDateTimeRequested(text(), dateTimeFormat)
    }

    Component.onCompleted: setFrom(new Date())
    onVisibleChanged: if (visible) setFrom(new Date())

    Row {
        id: fields
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            model: 6
            delegate: Column {
                spacing: 2
                Rectangle {
                    width: index === 2 ? 70 : 52
                    height: 36
                    color: "#d0d0d0"
                    border.color: "#505050"
                    Text { anchors.centerIn: parent; text: "+"; font.pixelSize: dateTimeControl.fontSize }
                    MouseArea {
                        objectName: "up" + index
                        anchors.fill: parent
                        onClicked: dateTimeControl.step(index, 1)
                    }
                }
                Rectangle {
                    width: index === 2 ? 70 : 52
                    height: 40
                    color: "white"
                    border.color: "#505050"
                    Text {
                        objectName: "part" + index
                        anchors.centerIn: parent
                        text: dateTimeControl.pad(dateTimeControl.parts[index], index === 2 ? 4 : 2)
                        font.pixelSize: dateTimeControl.fontSize
                    }
                }
                Rectangle {
                    width: index === 2 ? 70 : 52
                    height: 36
                    color: "#d0d0d0"
                    border.color: "#505050"
                    Text { anchors.centerIn: parent; text: "-"; font.pixelSize: dateTimeControl.fontSize }
                    MouseArea {
                        objectName: "down" + index
                        anchors.fill: parent
                        onClicked: dateTimeControl.step(index, -1)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "dateTimeOk"
        anchors.left: fields.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        height: 60
        radius: 4
        color: okArea.pressed ? "#9ab8d8" : "#d0d0d0"
        border.color: "#505050"
        Text {
            anchors.centerIn: parent
            text: dateTimeControl.okText
            font.pixelSize: dateTimeControl.fontSize
            font.bold: true
        }
        MouseArea {
            id: okArea
            anchors.fill: parent
            onClicked: dateTimeControl.send()
        }
    }
}
