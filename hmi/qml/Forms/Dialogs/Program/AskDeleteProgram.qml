import QtQuick 2.4
import VorlaControls 1.0

// Asks whether the current program shall be deleted: its number
// ("Programm.iAktuelleProgNr") and designation ("Programm.Save.Bezeichung1").
// Delete confirms to the home screen, then to the setup popup where it takes the
// confirmation, and closes; cancel and the exit key only close.
Rectangle {
    id: askDeleteProgram
    objectName: "askDeleteProgram"

    // The backends; a test may hand in others.
    property var homeBackend: typeof homeScreenBackend !== "undefined" ? homeScreenBackend : null
    property var setupBackend: typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null
    property var values: typeof backendData !== "undefined" ? backendData : null

    function value(key, fallback) {
        if (!values)
            return fallback
        var v = values[key]
        return v === undefined || v === null ? fallback : v
    }
    function show() { visible = true }
    function close() { visible = false }
    function confirm() {
        if (homeBackend)
            homeBackend.onDeleteConfirmed()
        if (setupBackend && typeof setupBackend.onDeleteConfirmed === "function")
            setupBackend.onDeleteConfirmed()
        close()
    }

    visible: false
    width: 560
    height: 300
    color: "white"
    border.color: "black"
    border.width: 2

    // Touches on the box's background stay in the box: none reaches the page beneath.
    MouseArea {
        objectName: "askDeleteProgramBlocker"
        anchors.fill: parent
    }

    Text {
        objectName: "askDeleteCaption"
        anchors { left: parent.left; top: parent.top; margins: 14 }
        font.pixelSize: 20
        font.bold: true
        text: qsTr("ProgrammLoeschen")
    }
    CustomButton {
        objectName: "askDeleteExit"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        width: 50
        height: 50
        labelText: "X"
        onButtonClicked: askDeleteProgram.close()
    }

    Column {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 20 }
        spacing: 8
        Text {
            objectName: "askDeleteNumber"
            font.pixelSize: 18
            text: qsTr("ProgrammNr") + ": " + askDeleteProgram.value("Programm.iAktuelleProgNr", "")
        }
        Text {
            objectName: "askDeleteDesignation"
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: 18
            text: askDeleteProgram.value("Programm.Save.Bezeichung1", "")
        }
    }

    Row {
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter; margins: 16 }
        spacing: 20
        CustomButton {
            objectName: "askDeleteConfirm"
            labelText: qsTr("Loeschen")
            onButtonClicked: askDeleteProgram.confirm()
        }
        CustomButton {
            objectName: "askDeleteCancel"
            labelText: qsTr("Abbrechen")
            onButtonClicked: askDeleteProgram.close()
        }
    }
}
