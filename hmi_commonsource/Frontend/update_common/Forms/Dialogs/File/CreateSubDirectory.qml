import QtQuick 2.15

// Asks for the name of a new folder inside the given folder.
NameInputDialog {
    id: createPage
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "createSubDirectoryPage"

    property string folder: ""

    title: qsTr("SubDirectoryWillBeCreatedAt") + createPage.lang + ": " + folder
    label: qsTr("NewSubDirectory") + createPage.lang
    inputName: "newSubDirectoryInput"
    okName: "createOk"
    exitName: "createExit"

    function open(parentFolder) {
        folder = parentFolder
        text = ""
        visible = true
    }
}
