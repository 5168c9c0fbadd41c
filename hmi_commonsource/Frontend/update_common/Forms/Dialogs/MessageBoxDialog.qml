import QtQuick 2.15
import QtQuick.Controls 2.15

// The message box. Texts, buttons and answers come from "messageBoxDialogControlData";
// an answer goes back through messageBoxDialogBackend.closeRequested().
Item {
    id: messageBoxDialog
    objectName: "messageBoxDialog"

    signal exitClicked()
    signal okClicked()
    // Touching outside the box, or hiding it, closes the keyboard and the number pad.
    signal hideInputPanels()

    function text(key) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? "" : value
    }
    function flag(key, fallback) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? fallback : value
    }
    function answer(key) {
        var value = messageBoxDialogControlData[key]
        return value === undefined ? -1 : value
    }
    function pressButton(index) {
        exitClicked()
        if (index === 1)
            okClicked()
        messageBoxDialogBackend.closeRequested(answer("cmd" + index + ".DialogResult"))
    }
    function pressExit() {
        exitClicked()
        messageBoxDialogBackend.closeRequested(answer("m_ibExit.DialogResult"))
    }

    // A press counts only once the box has been shown for 300 ms: the second tap
    // of a double tap on the key that brought it up does not answer it unseen.
    property double shownAt: 0
    function seen() { return Date.now() - shownAt >= 300 }
    onVisibleChanged: {
        if (visible)
            shownAt = Date.now()
        else
            hideInputPanels()
    }
    // A new text in the shown box is a new question.
    readonly property string shownText: text("lblMessage.Text")
    onShownTextChanged: if (visible) shownAt = Date.now()

    Connections {
        target: messageBoxDialogBackend
        function onClosePopup() { messageBoxDialog.pressExit() }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: messageBoxDialog.hideInputPanels()
    }

    Rectangle {
        id: box
        objectName: "messageBox"
        width: 533
        height: 290
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }

            Text {
                id: lblCaption
                objectName: "lblCaption"
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter; right: exitButton.left }
                horizontalAlignment: Text.AlignLeft
                color: "white"
                font.pixelSize: 24
                elide: Text.ElideRight
                text: messageBoxDialog.text("lblCaption.Text")
            }

            Image {
                id: exitButton
                objectName: "m_ibExit"
                width: 36
                height: 36
                anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 10 }
                source: "qrc:/icons/IconClose.png"
                visible: messageBoxDialog.flag("m_ibExit.Visible", true)
                enabled: messageBoxDialog.flag("m_ibExit.Enabled", true)
                opacity: enabled ? 1.0 : 0.4

                MouseArea {
                    anchors.fill: parent
                    onReleased: if (messageBoxDialog.seen()) messageBoxDialog.pressExit()
                }
            }
        }

        Text {
            id: lblMessage
            objectName: "lblMessage"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: progress.top; margins: 10 }
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "white"
            font.pixelSize: 18
            text: messageBoxDialog.text("lblMessage.Text")
        }

        BusyIndicator {
            id: progress
            objectName: "progressBar"
            height: 50
            anchors { left: parent.left; right: parent.right; bottom: buttons.top; leftMargin: 5; rightMargin: 5 }
            visible: messageBoxDialog.flag("progressBar.Visible", false)
            running: visible
        }

        Item {
            id: buttons
            height: 60
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }

            MessageBoxButton {
                id: cmd3
                objectName: "cmd3"
                label: messageBoxDialog.text("cmd3.Text")
                anchors { left: parent.left; leftMargin: 10; bottom: parent.bottom; bottomMargin: 10 }
                onActivated: if (messageBoxDialog.seen()) messageBoxDialog.pressButton(3)
            }
            MessageBoxButton {
                id: cmd2
                objectName: "cmd2"
                label: messageBoxDialog.text("cmd2.Text")
                anchors { right: cmd1.left; rightMargin: 10; bottom: parent.bottom; bottomMargin: 10 }
                onActivated: if (messageBoxDialog.seen()) messageBoxDialog.pressButton(2)
            }
            MessageBoxButton {
                id: cmd1
                objectName: "cmd1"
                label: messageBoxDialog.text("cmd1.Text")
                anchors { right: parent.right; rightMargin: 10; bottom: parent.bottom; bottomMargin: 10 }
                onActivated: if (messageBoxDialog.seen()) messageBoxDialog.pressButton(1)
            }
        }
    }
}
