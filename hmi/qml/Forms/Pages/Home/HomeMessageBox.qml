import QtQuick 2.4

Rectangle {
    id: messageBox
    z: 20
    objectName: "messageBox"
    visible: false
    anchors.centerIn: parent
    width: 600
    height: 300
    color: "white"
    border.color: "black"
    // When the question now shown came up.
    property double shownAt: 0
    // A key of the message box's control data; absent keys give the fallback.
    function boxValue(key, fallback) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? fallback : value
    }

    // The message box takes an answer only once it has been shown for 300 ms: the
    // second tap of a double tap on the key that brought it up does not answer it.
    function answer(key) {
        if (Date.now() - messageBox.shownAt < 300)
            return
        messageBox.visible = false
        messageBoxDialogBackend.closeRequested(boxValue(key, -1))
    }
    onVisibleChanged: if (visible) messageBoxKeys.active = true

    // Touches on the box's background stay in the box: none reaches the page beneath.
    MouseArea {
        objectName: "messageBoxBlocker"
        anchors.fill: parent
    }

    Text {
        id: caption
        objectName: "messageBoxCaption"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 10
        text: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("lblCaption.Text", "") : ""
    }

    Text {
        id: message
        objectName: "messageBoxText"
        anchors.centerIn: parent
        width: parent.width - 40
        wrapMode: Text.WordWrap
        text: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("lblMessage.Text", "") : ""
    }

    // The box's keys and its progress bar, made when the box is first shown.
    Loader {
        id: messageBoxKeys
        anchors.fill: parent
        active: false
        source: "HomeMessageBoxKeys.qml"
    }
}
