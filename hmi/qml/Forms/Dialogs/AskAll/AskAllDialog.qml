import QtQuick 2.4

// The modal OK/Cancel question of the backend's showAskAllDialog: a title, the
// question and the object it is about. The answer goes to askAllMessageDialogBackend.
Item {
    id: askAllDialog
    objectName: "askAllDialog"
    property string title: ""
    property string question: ""
    property string message: ""

    function show(titleText, questionText, messageText) {
        title = titleText
        question = questionText
        message = messageText
        visible = true
        shownAt = Date.now()
    }
    // A press counts only once the box has been shown for 300 ms: the second tap
    // of a double tap on the key that brought it up does not answer it unseen.
    property double shownAt: 0
    function seen() { return Date.now() - shownAt >= 300 }
    onVisibleChanged: {
        if (visible) {
            shownAt = Date.now()
            askAllKeys.active = true
        }
    }
    function answer(accept) {
        if (!seen())
            return
        visible = false
        if (typeof askAllMessageDialogBackend !== "undefined" && askAllMessageDialogBackend)
            askAllMessageDialogBackend.buttonClicked(accept)
    }

    visible: false

    // Keeps touches from reaching the page below.
    MouseArea { anchors.fill: parent }

    Rectangle {
        width: 560
        height: 300
        anchors.centerIn: parent
        color: "#404040"
        border.color: "white"
        border.width: 4

        Rectangle {
            id: header
            height: 55
            color: "grey"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
            Text {
                objectName: "askAllDialogTitle"
                anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: 20
                elide: Text.ElideRight
                text: askAllDialog.title
            }
        }

        Column {
            anchors { left: parent.left; right: parent.right; top: header.bottom; margins: 20 }
            spacing: 12
            Text {
                objectName: "askAllDialogQuestion"
                width: parent.width
                color: "white"
                font.pixelSize: 18
                wrapMode: Text.WordWrap
                text: askAllDialog.question
            }
            Text {
                objectName: "askAllDialogMessage"
                width: parent.width
                color: "white"
                font.pixelSize: 18
                font.bold: true
                wrapMode: Text.WordWrap
                text: askAllDialog.message
            }
        }

        // The keys, made when the question is first shown: their control's type is
        // loaded only then.
        Loader {
            id: askAllKeys
            anchors { bottom: parent.bottom; bottomMargin: 20; horizontalCenter: parent.horizontalCenter }
            active: false
            source: "AskAllDialogKeys.qml"
        }
    }
}
