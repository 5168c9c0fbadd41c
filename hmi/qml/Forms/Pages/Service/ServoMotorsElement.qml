import QtQuick 2.4
import VorlaControls 1.0

// One adjusting axis on the servo page: its picture, the target input (showing the
// displayed position, entering the target), the actual position without correction
// and the motor current in percent of the permitted continuous current. An absent
// "Visible" or "Enabled" key counts as true.
Rectangle {
    id: element

    // The axis' object names and numbers (an entry of getAxisTable()).
    property var axis: ({})
    property string title: ""
    property bool chosen: false
    readonly property string inputName: axis.input || ""
    readonly property string actualName: axis.actual || ""
    readonly property string barName: axis.bar || ""
    readonly property string pictureName: axis.picture || ""
    readonly property bool inputEnabled: cv(inputName + ".Enabled", true) === true
    readonly property real current: Number(cv(barName + ".VWItem.Value", 0)) || 0

    signal touched()

    function cv(key, fallback) {
        if (typeof servoMotorsScreenControlData === "undefined" || !servoMotorsScreenControlData)
            return fallback
        var value = servoMotorsScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function pictureSource() {
        if (pictureName === "")
            return ""
        // The pressure unit's key is "Image", those of the corner rounding "Images";
        // both hold a full "qrc:" path.
        var picture = cv(pictureName + ".Image", cv(pictureName + ".Images", ""))
        return String(picture)
    }

    objectName: "servoElement_" + inputName
    width: 300
    height: 96
    radius: 4
    visible: cv(inputName + ".Visible", true) === true
    color: chosen ? "#f0c040" : "#d8d8d8"
    border.color: "black"

    MouseArea {
        anchors.fill: parent
        enabled: element.inputEnabled
        onClicked: element.touched()
    }

    Rectangle {
        objectName: element.pictureName
        x: 4
        y: 4
        width: 60
        height: 60
        color: "transparent"
        border.color: "#606060"
        visible: element.cv(element.pictureName + ".Visible", true) === true
        Image {
            anchors.fill: parent
            anchors.margins: 2
            fillMode: Image.PreserveAspectFit
            source: element.pictureSource()
        }
    }
    Text {
        x: 70
        y: 2
        width: 224
        font.pixelSize: 12
        font.bold: true
        elide: Text.ElideRight
        text: element.title
    }
    VarIn {
        objectName: element.inputName
        x: 70
        y: 18
        width: 224
        height: 26
        labelText: qsTr("Soll")
        enabled: element.inputEnabled
        vwItem: element.cv(element.inputName + ".VWItem.Name", "")
        vwItemTarget: element.cv(element.inputName + ".VWItemTargetName", "")
        precisionValue: element.axis.decimals || 0
        keypadHost: EntryHost.pageHost()
        // The target's limits are those of the home page's field on the same target.
        readonly property var limits: keypadHost && typeof keypadHost.homeFieldLimits === "function"
                                      ? keypadHost.homeFieldLimits(vwItemTarget !== "" ? vwItemTarget : vwItem)
                                      : { "min": -1, "max": -1 }
        minValue: limits.min
        maxValue: limits.max
    }
    VarOut {
        objectName: element.actualName
        x: 70
        y: 46
        width: 224
        height: 22
        labelText: qsTr("Ist")
        visible: element.cv(element.actualName + ".Visible", true) === true
        vwItem: element.cv(element.actualName + ".VWItem.Name", "")
        precisionValue: element.axis.decimals || 0
    }
    Rectangle {
        objectName: element.barName
        x: 4
        y: 72
        width: 290
        height: 20
        color: "white"
        border.color: "#606060"
        visible: element.cv(element.barName + ".Visible", true) === true
        Rectangle {
            x: 1
            y: 1
            height: parent.height - 2
            width: (parent.width - 2) * Math.max(0, Math.min(100, element.current)) / 100
            color: element.current > 90 ? "red" : "#3a9a3a"
        }
        Text {
            anchors.centerIn: parent
            font.pixelSize: 12
            text: element.current.toFixed(0) + " %"
        }
    }
}
