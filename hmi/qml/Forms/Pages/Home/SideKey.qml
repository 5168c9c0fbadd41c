import QtQuick 2.4

Rectangle {
    id: side1
    objectName: "side1"
    width: 110
    height: 110
    anchors { left: parent.left; top: parent.top; margins: 10 }
    color: "#d0d0d0"
    // A key of the network page's control data (the remote-control indicator);
    // absent keys give the fallback.
    function networkValue(key, fallback) {
        if (typeof serviceNetworkOptionsBackendControlData === "undefined")
            return fallback
        var value = serviceNetworkOptionsBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    border.color: "black"

    Image {
        objectName: "side1Image"
        anchors { top: parent.top; topMargin: 4; horizontalCenter: parent.horizontalCenter }
        width: 72
        height: 72
        source: side1.networkValue("side1.image", "qrc:/icons/Image_000_SB1-1_Service.png")
    }
    Text {
        objectName: "side1Text"
        anchors { bottom: parent.bottom; bottomMargin: 6; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        font.pixelSize: 13
        font.bold: true
        visible: side1.networkValue("side1TextIPinfo.visible", false) === true
        color: side1.networkValue("side1Text.color", "black")
        text: side1.networkValue("side1TextIPinfo.text", "")
    }
    MouseArea {
        anchors.fill: parent
        onClicked: homeRoot.startRemoteControl()
        onPressAndHold: serviceNetworkOptionsBackend.m_ibStopRemoteControl_Click()
    }
}
