import QtQuick 2.4
import "../../Dialogs/UserManagement"
import "../../Dialogs/Program/"
import "../Program/"
import "../../Dialogs/File" as FileDialogs

// The dialogs of the home page, each made when it is first shown and then kept.
// Their z values keep the order in which they stack whichever is made first.
QtObject {
    id: dialogs

    // The one log-on dialog; the message box and error panel open above it.
    readonly property Component logOnDialog: Component {
        LogOn {
            z: 10
        }
    }

    readonly property Component askDeleteProgram: Component {
        AskDeleteProgram {
            anchors.centerIn: parent
            z: 10.1
        }
    }

    // The save question; the log-on page opens above it.
    readonly property Component askSaveProgramScreen: Component {
        AskSaveProgram {
            z: 9.2
            visible: false
            keyboardTop: homeRoot.keyboardTop
        }
    }

    // The information tables of the current program, above the page that opened them.
    readonly property Component programInfoScreen: Component {
        ProgramInfo {
            z: 6
            visible: false
        }
    }

    // The test-run open and save dialogs, above the pages.
    readonly property Component openTestRun: Component {
        FileDialogs.OpenTestLauf {
            objectName: "openTestRun"
            z: 9
            visible: false
            onExitClicked: homeRoot.hideOpenTestRunScreen()
        }
    }

    readonly property Component saveTestRun: Component {
        FileDialogs.SaveTestLauf {
            objectName: "saveTestRun"
            z: 9.1
            visible: false
            keyboardTop: homeRoot.keyboardTop
            onExitClicked: homeRoot.hideSaveTestRunScreen()
        }
    }

    // A new dialog of that name on the parent.
    function make(name, parent) {
        return dialogs[name].createObject(parent)
    }
}
