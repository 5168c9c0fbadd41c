import QtQuick 2.4
import QtQuick.Controls 2.2

// The directory dialog ("Select Directory") over openDirectoryScreenBackend. OK
// reports the choice (accepted), then closes like Cancel (rejected).
Item {
    id: dialog
    objectName: "openDirectoryDialog"
    anchors.fill: parent
    visible: false

    // Bumped after every backend call, so bindings read keys the backend added.
    property int revision: 0
    property var rows: []

    function value(key, fallback) {
        var v = openDirectoryScreenControlData[key]
        return v === undefined ? fallback : v
    }

    function reload() {
        rows = openDirectoryScreenBackend.getProgramDirectoriesList()
        revision++
    }

    function clearSelection() {
        openDirectoryScreenControlData["m_listDirectories.SelectedIndex"] = -1
        listDirectories.currentIndex = -1
        revision++
    }

    function show() {
        visible = true
        reload()
        clearSelection()
    }

    function closeDialog() {
        visible = false
        openDirectoryScreenBackend.close()
    }

    function selectRow(row) {
        if (rows.length === 0)
            return
        listDirectories.currentIndex = row
        openDirectoryScreenControlData["m_listDirectories.SelectedIndex"] = row
        openDirectoryScreenBackend.m_listDirectories_SelectedIndexChanged(row)
        revision++
    }

    function openRow(row) {
        openDirectoryScreenControlData["m_listDirectories.SelectedIndex"] = row
        openDirectoryScreenBackend.m_listDirectories_DoubleClick(row)
        reload()
        clearSelection()
    }

    function goUp() {
        openDirectoryScreenBackend.m_ibUp_Click()
        reload()
        clearSelection()
    }

    function openSelected() {
        openDirectoryScreenBackend.m_ibNavigate_Click()
        reload()
        clearSelection()
    }

    function accept() {
        openDirectoryScreenBackend.m_ibOk_Click()
        closeDialog()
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
                objectName: "openDirectoryTitle"
                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 22
                text: qsTr("Select Directory")
            }

            Button {
                objectName: "openDirectoryClose"
                width: 44
                height: 44
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                text: "X"
                onClicked: dialog.closeDialog()
            }
        }

        Text {
            id: header
            objectName: "openDirectoryHeader"
            anchors { left: parent.left; right: parent.right; top: titleBar.bottom; margins: 12 }
            height: 30
            color: "white"
            font.pixelSize: 18
            font.bold: true
            elide: Text.ElideLeft
            text: dialog.revision >= 0 ? dialog.value("m_listDirectories.headerTitle", "") : ""
        }

        Rectangle {
            id: listFrame
            color: "white"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: currentFile.top; margins: 12 }

            ListView {
                id: listDirectories
                objectName: "listDirectories"
                anchors.fill: parent
                anchors.margins: 2
                clip: true
                currentIndex: -1
                model: dialog.rows
                delegate: Rectangle {
                    width: ListView.view.width
                    height: 44
                    color: ListView.isCurrentItem ? "#3874d8" : (index % 2 ? "#f0f0f0" : "white")
                    Text {
                        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                        font.pixelSize: 18
                        color: parent.ListView.isCurrentItem ? "white" : "black"
                        text: modelData.directoryName
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dialog.selectRow(index)
                        onDoubleClicked: dialog.openRow(index)
                    }
                }
            }
        }

        Text {
            id: currentFile
            objectName: "openDirectoryCurrentFile"
            anchors { left: parent.left; right: parent.right; bottom: buttons.top; margins: 12 }
            height: 28
            color: "white"
            font.pixelSize: 16
            elide: Text.ElideLeft
            text: dialog.revision >= 0 ? dialog.value("m_labelCurrFile.Text", "") : ""
        }

        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 12 }
            spacing: 10

            Button {
                objectName: "openDirectoryUp"
                width: 120
                height: 50
                text: qsTr("Up")
                enabled: dialog.revision >= 0 && dialog.value("m_ibUp.Enabled", false) === true
                onClicked: dialog.goUp()
            }
            Button {
                objectName: "openDirectoryOpen"
                width: 120
                height: 50
                text: qsTr("Open")
                enabled: dialog.revision >= 0 && dialog.value("m_ibNavigate.Enabled", false) === true
                         && listDirectories.currentIndex > 0
                onClicked: dialog.openSelected()
            }
            Button {
                objectName: "openDirectoryOk"
                width: 120
                height: 50
                text: qsTr("OK")
                onClicked: dialog.accept()
            }
            Button {
                objectName: "openDirectoryCancel"
                width: 120
                height: 50
                text: qsTr("Cancel")
                onClicked: dialog.closeDialog()
            }
        }
    }
}
