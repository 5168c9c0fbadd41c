import QtQuick 2.15

// Asks for the name of a new folder inside the given folder.
NameInputDialog {
    id: createPage
    objectName: "createSubDirectoryPage"

    property string folder: ""

    title: qsTr("SubDirectoryWillBeCreatedAt") + ": " + folder
    label: qsTr("NewSubDirectory")
    inputName: "newSubDirectoryInput"
    okName: "createOk"
    exitName: "createExit"

    function open(parentFolder) {
        folder = parentFolder
        text = ""
        visible = true
    }
}
