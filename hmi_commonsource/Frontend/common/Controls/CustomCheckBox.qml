import QtQuick 2.4

// A check box with its text. A click toggles checked and then signals clicked.
// Bound to a bit (vwItem, vwItemBitNumber) it follows the live bit of the value
// ("plcData" for PLC variables, else "backendData"); writing the bit on a click is
// the page's choice.
Item {
    id: customCheckBox
    property string text: ""
    property bool checked: false
    property int fontSize: 16
    property string vwItem: ""
    property int vwItemBitNumber: -1
    readonly property var vwItemValue: {
        if (vwItem === "")
            return undefined
        // Only PLC variables are read from "plcData": a read there adds the name.
        if (vwItem.indexOf("Ch1.") === 0 && typeof plcData !== "undefined" && plcData && plcData[vwItem] !== undefined)
            return plcData[vwItem]
        if (typeof backendData !== "undefined" && backendData && backendData[vwItem] !== undefined)
            return backendData[vwItem]
        return undefined
    }
    // The live bit; false while the value is absent.
    readonly property bool vWItemBitState: vwItemBitNumber >= 0 && vwItemBitNumber < 32
                                           && vwItemValue !== undefined && vwItemValue !== null
                                           && ((Number(vwItemValue) >>> vwItemBitNumber) & 1) === 1
    onVWItemBitStateChanged: if (vwItem !== "") checked = vWItemBitState
    Component.onCompleted: if (vwItem !== "") checked = vWItemBitState

    signal clicked()

    width: 180
    height: 40

    Rectangle {
        id: box
        width: 30
        height: 30
        anchors.verticalCenter: parent.verticalCenter
        border.color: "#505050"
        color: customCheckBox.enabled ? "white" : "#c8c8c8"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 6
            color: "#2a6fb0"
            visible: customCheckBox.checked
        }
    }
    Text {
        anchors.left: box.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: customCheckBox.text
        font.pixelSize: customCheckBox.fontSize
        elide: Text.ElideRight
    }
    MouseArea {
        anchors.fill: parent
        enabled: customCheckBox.enabled
        onClicked: {
            customCheckBox.checked = !customCheckBox.checked
            customCheckBox.clicked()
        }
    }
}
