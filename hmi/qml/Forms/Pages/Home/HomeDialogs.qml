import QtQuick 2.4

// The dialogs of the home page, each made when it is first shown and then kept.
// Their z values keep the order in which they stack whichever is made first. Each
// is named by its file, so that its type is loaded only when it is first made.
QtObject {
    id: dialogs

    readonly property var rows: ({
        // The one log-on dialog; the message box and error panel open above it.
        "logOnDialog": {
            "file": "../../Dialogs/UserManagement/LogOn.qml",
            "properties": function() { return {"z": 10} }
        },
        "askDeleteProgram": {
            "file": "../../Dialogs/Program/AskDeleteProgram.qml",
            "properties": function() { return {"z": 10.1} },
            "made": function(dialog, parent) { dialog.anchors.centerIn = parent }
        },
        // The save question; the log-on page opens above it.
        "askSaveProgramScreen": {
            "file": "../../Dialogs/Program/AskSaveProgram.qml",
            "properties": function() {
                return {"z": 9.2, "visible": false, "keyboardTop": Qt.binding(function() { return homeRoot.keyboardTop })}
            }
        },
        // The information tables of the current program, above the page that opened them.
        "programInfoScreen": {
            "file": "../Program/ProgramInfo.qml",
            "properties": function() { return {"z": 6, "visible": false} }
        },
        // The test-run open and save dialogs, above the pages.
        "openTestRun": {
            "file": "../../Dialogs/File/OpenTestLauf.qml",
            "properties": function() { return {"objectName": "openTestRun", "z": 9, "visible": false} },
            "made": function(dialog) { dialog.exitClicked.connect(homeRoot.hideOpenTestRunScreen) }
        },
        "saveTestRun": {
            "file": "../../Dialogs/File/SaveTestLauf.qml",
            "properties": function() {
                return {"objectName": "saveTestRun", "z": 9.1, "visible": false,
                        "keyboardTop": Qt.binding(function() { return homeRoot.keyboardTop })}
            },
            "made": function(dialog) { dialog.exitClicked.connect(homeRoot.hideSaveTestRunScreen) }
        }
    })

    // A new dialog of that name on the parent; null, with the reason in the log,
    // when its file cannot be made.
    function make(name, parent) {
        var row = rows[name]
        var component = Qt.createComponent(Qt.resolvedUrl(row.file))
        if (component.status !== Component.Ready) {
            console.warn("The dialog " + name + " cannot be made: " + component.errorString())
            return null
        }
        var dialog = component.createObject(parent, row.properties())
        if (dialog && row.made)
            row.made(dialog, parent)
        return dialog
    }
}
