import QtQuick 2.15

// Asks for the new name of a file or folder, prefilled with its current name.
NameInputDialog {
    id: renamePage
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "renameFilePage"

    property string path: ""
    property bool isDirectory: false

    title: (isDirectory ? qsTr("CurrentDirectoryName") + renamePage.lang : qsTr("CurrentFileName") + renamePage.lang) + ": " + path
    label: isDirectory ? qsTr("NewDirectoryName") + renamePage.lang : qsTr("NewFileName") + renamePage.lang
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
