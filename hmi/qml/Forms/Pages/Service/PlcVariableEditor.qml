import QtQuick 2.4
import VorlaControls 1.0

// The PLC variable editor: variable sets of the project folder with the live value
// and, for rows with a mask, the state of the masked bits. All logic lies in
// plcVariableEditorBackend; the three input fields edit "PlcEditor.Name",
// "PlcEditor.Mask" and "PlcEditor.Value" in "backendData".
BaseScreen {
    id: editorRoot
    objectName: "plcVariableEditorScreen"

    property var files: []
    property var rows: []
    property var allVariables: []
    property int selectedRow: -1
    property int selectedFile: -1
    property int selectedVariable: -1
    property string pendingFile: ""
    // Set while the lists are refilled, so that no selection is handed back.
    property bool refilling: false
    // The editor writes any PLC variable: states and values for a Technician only
    // (the backend checks it as well).
    readonly property bool mayWrite: typeof userManagementBackend !== "undefined" && userManagementBackend !== null
                                     && Number(userManagementBackend.currentUserGroupLevel) >= 400

    function editor() {
        return typeof plcVariableEditorBackend !== "undefined" ? plcVariableEditorBackend : null
    }
    function fieldValue(key) {
        if (typeof backendData === "undefined" || !backendData)
            return ""
        var value = backendData[key]
        return value === undefined || value === null ? "" : String(value)
    }
    function reloadFiles() {
        if (!editor())
            return
        refilling = true
        files = editor().getFileList()
        selectedFile = editor().getSelectedFileIndex()
        refilling = false
    }
    function reloadRows() {
        if (!editor())
            return
        rows = editor().getCurrentFileData()
        selectedRow = editor().getSelectedPlcVariableIndex()
    }
    function reloadVariables() {
        if (!editor())
            return
        allVariables = editor().getAllPlcVariableList()
    }
    function pickFile(index) {
        if (refilling || !editor() || index < 0 || index >= files.length)
            return
        selectedFile = index
        editor().onSelectedFileChanged(files[index])
        selectedFile = editor().getSelectedFileIndex()
        reloadRows()
    }
    function pickRow(index) {
        if (!editor())
            return
        editor().onSelectedPlcVariableChanged(index)
        selectedRow = editor().getSelectedPlcVariableIndex()
    }
    function commitValue(text) {
        var value = parseInt(text, 10)
        if (editor() && !isNaN(value))
            editor().onPlcValueChanged(value)
    }

    onVisibleChanged: {
        if (!editor())
            return
        if (visible) {
            editor().initialize()
            reloadFiles()
            reloadRows()
            reloadVariables()
        } else {
            editor().terminate()
        }
    }

    Connections {
        target: editorRoot.editor()
        function onPlcDataChanged() { editorRoot.reloadRows() }
        function onFileListChanged() { editorRoot.reloadFiles() }
        function onAllPlcDataChanged() { editorRoot.reloadVariables() }
        function onDisplaySaveDialog(fileName) {
            editorRoot.pendingFile = fileName
            saveDialog.nameText = fileName.replace(/\.plcVarSet$/, "")
            saveDialog.askToSave = true
            saveDialog.visible = true
        }
    }

    Text {
        id: title
        x: 20; y: 10
        text: qsTr("PLC variable editor")
        font.pixelSize: 24
    }

    // The variable sets of the folder.
    Rectangle {
        id: fileBox
        x: 20; y: 50; width: 260; height: 640
        border.color: "#808080"
        ListView {
            id: fileList
            objectName: "fileList"
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            model: editorRoot.files
            currentIndex: editorRoot.selectedFile
            delegate: Rectangle {
                width: fileList.width
                height: 40
                color: index === editorRoot.selectedFile ? "#9ab8d8" : "transparent"
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font.pixelSize: 16
                    elide: Text.ElideRight
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editorRoot.pickFile(index)
                }
            }
        }
    }

    // The rows of the open set.
    Rectangle {
        id: rowBox
        x: 290; y: 50; width: 620; height: 520
        border.color: "#808080"
        Row {
            id: header
            x: 4; y: 4; height: 30
            Text { width: 170; text: qsTr("Name"); font.bold: true; font.pixelSize: 15 }
            Text { width: 250; text: qsTr("PLC-Variable"); font.bold: true; font.pixelSize: 15 }
            Text { width: 70; text: qsTr("Mask"); font.bold: true; font.pixelSize: 15 }
            Text { width: 80; text: qsTr("Value"); font.bold: true; font.pixelSize: 15 }
            Text { width: 40; text: qsTr("State"); font.bold: true; font.pixelSize: 15 }
        }
        ListView {
            id: rowList
            objectName: "rowList"
            x: 2; y: 36; width: parent.width - 4; height: parent.height - 38
            clip: true
            model: editorRoot.rows
            delegate: Rectangle {
                objectName: "row" + index
                width: rowList.width
                height: 40
                color: index === editorRoot.selectedRow ? "#9ab8d8" : (index % 2 ? "#f0f0f0" : "white")
                MouseArea {
                    anchors.fill: parent
                    onClicked: editorRoot.pickRow(index)
                }
                Row {
                    x: 2
                    anchors.verticalCenter: parent.verticalCenter
                    Text { width: 170; text: modelData["Name"]; font.pixelSize: 15; elide: Text.ElideRight }
                    Text { width: 250; text: modelData["PLC-Variable"]; font.pixelSize: 13; elide: Text.ElideLeft }
                    Text { width: 70; text: modelData["Mask"]; font.pixelSize: 15 }
                    Text { width: 80; text: String(modelData["Value"]); font.pixelSize: 15 }
                    CustomCheckBox {
                        objectName: "stateBox" + index
                        width: 40
                        height: 30
                        visible: modelData["Mask"] !== ""
                        checked: modelData["State"] === 1
                        enabled: editorRoot.mayWrite
                        onClicked: editorRoot.editor().onStateChanged(checked ? 1 : 0, index)
                    }
                }
            }
        }
    }

    // The three input fields of the selected row.
    Column {
        x: 290; y: 580
        spacing: 6
        Repeater {
            model: [
                { key: "PlcEditor.Name", label: qsTr("Name"), name: "nameField" },
                { key: "PlcEditor.Mask", label: qsTr("Mask"), name: "maskField" },
                { key: "PlcEditor.Value", label: qsTr("Value"), name: "valueField" }
            ]
            delegate: Row {
                spacing: 8
                Text { width: 80; height: 30; text: modelData.label; font.pixelSize: 16; verticalAlignment: Text.AlignVCenter }
                Rectangle {
                    width: 300; height: 30
                    border.color: "#808080"
                    TextInput {
                        objectName: modelData.name
                        anchors.fill: parent
                        anchors.margins: 4
                        font.pixelSize: 16
                        enabled: editorRoot.selectedRow >= 0
                                 && (modelData.key !== "PlcEditor.Value" || editorRoot.mayWrite)
                        text: editorRoot.fieldValue(modelData.key)
                        onAccepted: {
                            if (modelData.key === "PlcEditor.Name")
                                editorRoot.editor().onNameChanged(text)
                            else if (modelData.key === "PlcEditor.Mask")
                                editorRoot.editor().onMaskChanged(text)
                            else
                                editorRoot.commitValue(text)
                        }
                    }
                }
            }
        }
    }

    // All variables of the PLC.
    Rectangle {
        id: variableBox
        x: 920; y: 50; width: 340; height: 520
        border.color: "#808080"
        ListView {
            id: variableList
            objectName: "variableList"
            anchors.fill: parent
            anchors.margins: 2
            clip: true
            model: editorRoot.allVariables
            delegate: Rectangle {
                width: variableList.width
                height: 30
                color: index === editorRoot.selectedVariable ? "#9ab8d8" : "transparent"
                Text {
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    verticalAlignment: Text.AlignVCenter
                    text: modelData["PLC-Variable"]
                    font.pixelSize: 12
                    elide: Text.ElideLeft
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editorRoot.selectedVariable = index
                }
            }
        }
    }

    Grid {
        x: 920; y: 580
        columns: 3
        spacing: 8
        CustomButton {
            objectName: "addButton"
            width: 108; labelText: qsTr("Add")
            enabled: editorRoot.selectedVariable >= 0
            onButtonClicked: editorRoot.editor().addPlcVariable(editorRoot.selectedVariable)
        }
        CustomButton {
            objectName: "removeButton"
            width: 108; labelText: qsTr("Remove")
            enabled: editorRoot.selectedRow >= 0
            onButtonClicked: editorRoot.editor().removePlcVariable(editorRoot.selectedRow)
        }
        CustomButton {
            objectName: "saveButton"
            width: 108; labelText: qsTr("Save")
            onButtonClicked: {
                var current = editorRoot.selectedFile >= 0 ? editorRoot.files[editorRoot.selectedFile] : ""
                saveDialog.nameText = current.replace(/\.plcVarSet$/, "")
                saveDialog.askToSave = false
                saveDialog.visible = true
            }
        }
        CustomButton {
            objectName: "upButton"
            width: 108; labelText: qsTr("Up")
            enabled: editorRoot.selectedRow > 0
            onButtonClicked: editorRoot.editor().moveUpPlcVariable(editorRoot.selectedRow)
        }
        CustomButton {
            objectName: "downButton"
            width: 108; labelText: qsTr("Down")
            enabled: editorRoot.selectedRow >= 0 && editorRoot.selectedRow + 1 < editorRoot.rows.length
            onButtonClicked: editorRoot.editor().moveDownPlcVariable(editorRoot.selectedRow)
        }
        CustomButton {
            objectName: "closeButton"
            width: 108; labelText: qsTr("Close")
            onButtonClicked: {
                if (typeof homeRoot !== "undefined" && homeRoot && homeRoot.showHomeScreen)
                    homeRoot.showHomeScreen()
                else
                    editorRoot.visible = false
            }
        }
    }

    // The name under which the rows are saved; after a change of files with unsaved
    // rows it offers to save them first, then opens the file that was picked.
    Rectangle {
        id: saveDialog
        objectName: "saveDialog"
        property alias nameText: nameInput.text
        property bool askToSave: false
        visible: false
        z: 10
        anchors.centerIn: parent
        width: 460; height: 220
        color: "#f4f4f4"
        border.color: "#505050"

        function finish(save) {
            visible = false
            if (save && editorRoot.editor())
                editorRoot.editor().saveData(nameInput.text)
            if (askToSave) {
                askToSave = false
                var requested = editorRoot.editor().getRequestedFileIndex()
                if (requested >= 0)
                    editorRoot.pickFile(requested)
            }
        }

        Text {
            x: 20; y: 16; width: parent.width - 40
            text: saveDialog.askToSave ? qsTr("Save the changes?") : qsTr("File name")
            font.pixelSize: 18
            wrapMode: Text.WordWrap
        }
        Rectangle {
            x: 20; y: 70; width: parent.width - 40; height: 36
            border.color: "#808080"
            color: "white"
            TextInput {
                id: nameInput
                objectName: "saveNameField"
                anchors.fill: parent
                anchors.margins: 6
                font.pixelSize: 16
            }
        }
        Row {
            x: 20; y: 140
            spacing: 20
            CustomButton {
                objectName: "saveConfirmButton"
                width: 190; labelText: qsTr("Save")
                onButtonClicked: saveDialog.finish(true)
            }
            CustomButton {
                objectName: "saveCancelButton"
                width: 190; labelText: qsTr("Cancel")
                onButtonClicked: saveDialog.finish(false)
            }
        }
    }
}
