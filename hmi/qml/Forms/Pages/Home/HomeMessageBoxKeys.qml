import QtQuick 2.4
import QtQuick.Controls 1.4

// The message box's keys and its progress bar; their own file, so that the controls
// they use are loaded only when the box is first shown.
Item {
    Button {
        objectName: "messageBoxClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: 48
        height: 48
        text: "X"
        enabled: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("m_ibExit.Enabled", true) : true
        onClicked: messageBox.answer("m_ibExit.DialogResult")
    }

    ProgressBar {
        objectName: "messageBoxProgress"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 20
        indeterminate: true
        visible: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("progressBar.Visible", false) : false
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: 20
        // Keys a finger hits one at a time: at least 120 x 48, 40 apart.
        spacing: 40
        visible: !(homeRoot.messageBoxRevision >= 0 && messageBox.boxValue("progressBar.Visible", false))

        Button {
            objectName: "messageBox_cmd1"
            width: Math.max(120, implicitWidth)
            height: 48
            text: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("cmd1.Text", "") : ""
            visible: text !== ""
            onClicked: messageBox.answer("cmd1.DialogResult")
        }
        Button {
            objectName: "messageBox_cmd2"
            width: Math.max(120, implicitWidth)
            height: 48
            text: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("cmd2.Text", "") : ""
            visible: text !== ""
            onClicked: messageBox.answer("cmd2.DialogResult")
        }
        Button {
            objectName: "messageBox_cmd3"
            width: Math.max(120, implicitWidth)
            height: 48
            text: homeRoot.messageBoxRevision >= 0 ? messageBox.boxValue("cmd3.Text", "") : ""
            visible: text !== ""
            onClicked: messageBox.answer("cmd3.DialogResult")
        }
    }
}
