import QtQuick 2.4
import QtQuick.Controls 1.4
import FileTransferEditors 4.6
import FileTransferControls 4.6
import Units 4.6
import VorlaControls 1.0
import "../../../StyleSheet/"

// The file-transfer page: the machine-data upload target with save, reload, upload
// now and reset, and the outcome of the last upload.
Rectangle {
    id: fileTransferPage
    objectName: "fileTransferPage"
    color: Style.backgroundColor

    readonly property var manager: typeof fileTransferEditorManager !== "undefined" ? fileTransferEditorManager : null
    readonly property var editor: manager ? manager.machineDataFileTransferEditor : null
    readonly property string errorText: typeof backend !== "undefined" && backend ? backend.fileTransferError : ""

    // The menu bar.
    Row {
        id: menuBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 20
        spacing: 10

        CustomButton {
            objectName: "saveButton"
            labelText: qsTr("Save")
            enabled: fileTransferPage.manager !== null && fileTransferPage.manager.hasChanges
            onButtonClicked: fileTransferPage.manager.saveFileTransferEditorsClicked()
        }
        CustomButton {
            objectName: "reloadButton"
            labelText: qsTr("Reload")
            enabled: fileTransferPage.manager !== null && fileTransferPage.manager.hasChanges
            onButtonClicked: fileTransferPage.manager.reloadFileTransferEditorsClicked()
        }
        CustomButton {
            objectName: "closeButton"
            labelText: qsTr("Close")
            onButtonClicked: fileTransferPage.visible = false
        }
    }

    TransferSettingsControl {
        id: settings
        objectName: "transferSettings"
        anchors.top: menuBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        enabled: fileTransferPage.editor !== null

        automaticUploadActive: fileTransferPage.editor ? fileTransferPage.editor.automaticUploadActive : false
        description: fileTransferPage.editor ? fileTransferPage.editor.description : ""
        serverURL: fileTransferPage.editor ? fileTransferPage.editor.serverURL : ""
        remoteDirectory: fileTransferPage.editor ? fileTransferPage.editor.remoteDirectory : ""
        userName: fileTransferPage.editor ? fileTransferPage.editor.userName : ""
        password: fileTransferPage.editor ? fileTransferPage.editor.password : ""
        interval: fileTransferPage.editor ? fileTransferPage.editor.interval : null
        intervalUnit: fileTransferPage.editor ? fileTransferPage.editor.intervalUnit : 0
        lastUpload: fileTransferPage.editor ? fileTransferPage.editor.lastUpload : ""
        isUploading: fileTransferPage.editor ? fileTransferPage.editor.isUploading : false
        hasChanges: fileTransferPage.manager ? fileTransferPage.manager.hasChanges : false

        onUploadActiveChangeRequested: fileTransferPage.editor.automaticUploadActive = uploadActive
        onDescriptionChangeRequested: fileTransferPage.editor.description = description
        onServerURLChangeRequested: fileTransferPage.editor.serverURL = serverURL
        onRemoteDirectoryChangeRequested: fileTransferPage.editor.remoteDirectory = remoteDirectory
        onUserNameChangeRequested: fileTransferPage.editor.userName = userName
        onPassWordChangeRequested: fileTransferPage.editor.password = password
        onIntervalQuantityChangeRequested: fileTransferPage.editor.interval = interval
        onIntervalUnitChangeRequested: fileTransferPage.editor.intervalUnit = intervalUnit
        onUploadNowClicked: fileTransferPage.manager.uploadNowMachineFileTransferEditorClicked()
        onResetClicked: fileTransferPage.manager.restoreMachineFileTransferEditorClicked()
    }

    Text {
        objectName: "fileTransferError"
        anchors.top: settings.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20
        wrapMode: Text.WordWrap
        color: "red"
        text: fileTransferPage.errorText
        visible: text !== ""
    }
}
