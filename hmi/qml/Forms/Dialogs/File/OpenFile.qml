import QtQuick 2.4
import QtQuick.Controls 2.2

// The file-open dialog ("Open") over fileOpenScreenBackend: folders and PDF manuals
// below the allowed top-level folder. OK reports the chosen file (accepted).
Item {
    id: dialog
    objectName: "openFileDialog"
    anchors.fill: parent
    visible: false

    signal accepted(string filePath)

    // Bumped after every backend call, so bindings read keys the backend added.
    property int revision: 0
    property var entries: []

    function value(key, fallback) {
        var v = fileOpenScreenControlData[key]
        return v === undefined ? fallback : v
    }

    function select(row) {
        listFiles.currentIndex = row
        fileOpenScreenControlData["m_listFiles.SelectedIndex"] = row
        fileOpenScreenBackend.m_listFiles_SelectedIndexChanged(row)
        revision++
    }

    function reloadAndSelectFirst() {
        entries = fileOpenScreenBackend.getFilesList()
        select(entries.length > 0 ? 0 : -1)
    }

    function show() {
        visible = true
        fileOpenScreenBackend.refreshFileList()
        reloadAndSelectFirst()
    }

    function goUp() {
        fileOpenScreenBackend.m_ibUp_Click()
        reloadAndSelectFirst()
    }

    function openFolder() {
        fileOpenScreenBackend.m_ibNavigate_Click()
        reloadAndSelectFirst()
    }

    function accept() {
        var path = fileOpenScreenBackend.getConvertedPath(value("m_labelCurrFile.Text", ""))
        visible = false
        accepted(path)
    }

    // The current file or folder without the allowed top-level folder in front.
    function shownPath(text) {
        var top = fileOpenScreenBackend.getAllowedTopLevelPath()
        if (top !== "" && text.indexOf(top) === 0)
            return text.substring(top.length)
        return text
    }

    // Keeps touches from reaching the page below.
    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Rectangle {
        id: panel
        width: Math.min(parent.width - 40, 760)
        height: Math.min(parent.height - 40, 620)
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 3

        Rectangle {
            id: titleBar
            height: 56
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 3 }

            Text {
                objectName: "openFileTitle"
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 22
                text: qsTr("Open")
            }

            Button {
                objectName: "openFileClose"
                width: 44
                height: 44
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                text: "X"
                onClicked: dialog.visible = false
            }
        }

        Rectangle {
            id: listFrame
            color: "white"
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: currentFile.top; margins: 12 }

            ListView {
                id: listFiles
                objectName: "listFiles"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                currentIndex: -1
                model: dialog.entries
                delegate: Rectangle {
                    width: ListView.view.width
                    height: 44
                    color: ListView.isCurrentItem ? "#3874d8" : (index % 2 ? "#f0f0f0" : "white")

                    // A folder or a document symbol.
                    Item {
                        id: symbol
                        width: 26
                        height: 22
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        Rectangle {
                            visible: modelData.isDir
                            x: 0; y: 0; width: 11; height: 5; radius: 1
                            color: "#d9a520"
                        }
                        Rectangle {
                            visible: modelData.isDir
                            x: 0; y: 3; width: 26; height: 19; radius: 2
                            color: "#f0c040"
                            border.color: "#b08010"
                        }
                        Rectangle {
                            visible: !modelData.isDir
                            x: 5; y: 0; width: 16; height: 22
                            color: "white"
                            border.color: "#a02020"
                            border.width: 2
                            Rectangle { x: 3; y: 6; width: 10; height: 2; color: "#a02020" }
                            Rectangle { x: 3; y: 11; width: 10; height: 2; color: "#a02020" }
                        }
                    }
                    Text {
                        anchors { left: symbol.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        font.pixelSize: 18
                        color: parent.ListView.isCurrentItem ? "white" : "black"
                        text: modelData.fileName
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.select(index)
                    }
                }
            }
        }

        Text {
            id: currentFile
            objectName: "openFileCurrentFile"
            anchors { left: parent.left; right: parent.right; bottom: buttons.top; margins: 12 }
            height: 28
            color: "white"
            font.pixelSize: 16
            elide: Text.ElideLeft
            text: dialog.revision >= 0 ? dialog.shownPath(dialog.value("m_labelCurrFile.Text", "")) : ""
        }

        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 10

            Button {
                objectName: "openFileUp"
                width: 120
                height: 50
                text: qsTr("Up")
                enabled: dialog.revision >= 0 && dialog.value("m_ibUp.Enabled", true) === true
                onClicked: dialog.goUp()
            }
            Button {
                objectName: "openFileOpenFolder"
                width: 120
                height: 50
                text: qsTr("Open folder")
                enabled: dialog.revision >= 0 && dialog.value("m_ibNavigate.Enabled", false) === true
                onClicked: dialog.openFolder()
            }
            Button {
                objectName: "openFileOk"
                width: 120
                height: 50
                text: qsTr("OK")
                enabled: fileOpenScreenBackend.validFile
                onClicked: dialog.accept()
            }
            Button {
                objectName: "openFileCancel"
                width: 120
                height: 50
                text: qsTr("Cancel")
                onClicked: dialog.visible = false
            }
        }
    }
}
