import QtQuick 2.15

// Asks for the new name of a file or folder, prefilled with its current name.
NameInputDialog {
    id: renamePage
    objectName: "renameFilePage"

    property string path: ""
    property bool isDirectory: false

    title: (isDirectory ? qsTr("CurrentDirectoryName") : qsTr("CurrentFileName")) + ": " + path
    label: isDirectory ? qsTr("NewDirectoryName") : qsTr("NewFileName")
    inputName: "newNameInput"
    okName: "renameOk"
    exitName: "renameExit"

    // The last part of the path.
    function lastPart(filePath) {
        var trimmed = filePath.replace(/\/+$/, "")
        return trimmed.substring(trimmed.lastIndexOf("/") + 1)
    }
    function open(filePath, directory) {
        path = filePath
        isDirectory = directory
        text = lastPart(filePath)
        visible = true
    }
}
