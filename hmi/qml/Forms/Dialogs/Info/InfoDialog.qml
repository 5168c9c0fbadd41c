import QtQuick 2.4

// The info dialog: machine type, program, machine number and the versions of HMI,
// PLC, panel image and the machine's electronic components. Every opening asks the
// PLC for fresh component versions.
Rectangle {
    id: infoDialog
    objectName: "infoDialog"
    width: 700
    height: 520
    color: "white"
    border.color: "black"

    // Touches on the box's background stay in the box: none reaches the page beneath.
    MouseArea {
        objectName: "infoDialogBlocker"
        anchors.fill: parent
    }

    property var versionModel: null
    // The dialog is made hidden with the home page; its rows are made when it is first
    // shown.
    property bool rowsShown: false

    // Absent keys of the control data read as false.
    readonly property bool specialVersion: typeof homeScreenControlData !== "undefined"
                                           && homeScreenControlData["m_bSpecialVersion"] === true

    // Takes the table anew; with a table present this sends a version request.
    function refreshModel() {
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend)
            versionModel = homeScreenBackend.getVersionInfoModel(true)
    }

    Component.onCompleted: {
        rowsShown = visible
        refreshModel()
    }
    onVisibleChanged: {
        if (visible) {
            rowsShown = true
            refreshModel()
        }
    }

    Text {
        id: header
        objectName: "infoHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        font.pixelSize: 24
        font.bold: true
        text: qsTr("Info")
    }

    Rectangle {
        objectName: "specialVersionMarker"
        visible: infoDialog.specialVersion
        anchors.verticalCenter: header.verticalCenter
        anchors.left: header.right
        anchors.leftMargin: 20
        width: specialText.width + 16
        height: specialText.height + 8
        color: "orange"
        radius: 4

        Text {
            id: specialText
            anchors.centerIn: parent
            font.bold: true
            text: qsTr("Special version")
        }
    }

    // The close key, made when the dialog is first shown: its control's type is
    // loaded only then.
    Loader {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        active: infoDialog.rowsShown
        source: "InfoCloseKey.qml"
    }

    ListView {
        id: versionList
        objectName: "infoVersionList"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        model: infoDialog.rowsShown ? infoDialog.versionModel : null

        delegate: Item {
            width: versionList.width
            height: 28

            Text {
                objectName: "infoRowName"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.55
                elide: Text.ElideRight
                text: componentName
            }
            Text {
                objectName: "infoRowContent"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.45
                elide: Text.ElideRight
                text: content
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "lightgray"
            }
        }
    }
}
