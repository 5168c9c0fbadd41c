import QtQuick 2.4

// A modal dialog: a dimmed layer over the whole window that keeps touches from the
// page below, and a centred frame of frameWidth by frameHeight with a header (text
// and close icon). Children go into the frame below the header. The close icon
// signals exitClicked; the dialog decides what closing means.
Item {
    id: modal
    property int frameWidth: 600
    property int frameHeight: 400
    property string headerText: ""
    property int fontSize: 18
    default property alias content: body.data
    readonly property alias frame: frame
    // The top of the screen keyboard in the dialog's coordinates (its height while
    // none is shown): the frame moves up to stay above it, its keys reachable.
    property real keyboardTop: height

    signal exitClicked()

    anchors.fill: parent

    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        color: "#80000000"
    }

    Rectangle {
        id: frame
        objectName: "modalFrame"
        width: modal.frameWidth
        height: modal.frameHeight
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(0, Math.min((modal.height - height) / 2, modal.keyboardTop - height - 8))
        color: "#e6e6e6"
        border.color: "white"
        border.width: 3

        Rectangle {
            id: header
            height: 50
            color: "#505050"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 3 }
            Text {
                objectName: "modalHeader"
                anchors { left: parent.left; leftMargin: 12; right: closeIcon.left; verticalCenter: parent.verticalCenter }
                color: "white"
                font.pixelSize: modal.fontSize
                font.bold: true
                elide: Text.ElideRight
                text: modal.headerText
            }
            Image {
                id: closeIcon
                objectName: "modalClose"
                width: 40
                height: 40
                anchors { right: parent.right; rightMargin: 6; verticalCenter: parent.verticalCenter }
                fillMode: Image.PreserveAspectFit
                source: "qrc:/icons/IconClose.png"
                MouseArea {
                    anchors.fill: parent
                    onClicked: modal.exitClicked()
                }
            }
        }
        Item {
            id: body
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 10 }
        }
    }
}
