import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0

// The settings of the current program in three tables: its identity, the
// corrections of the stations and the positions of the adjusting axes. Every opening
// rebuilds the rows in programInfoBackend and fetches them anew.
BaseScreen {
    id: programInfoRoot
    objectName: "programInfoScreen"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""

    // The backend deletes the old rows when it rebuilds, so the tables let go of
    // them first.
    function refresh() {
        table1.model = 0
        table2.model = 0
        table3.model = 0
        if (typeof programInfoBackend === "undefined" || !programInfoBackend)
            return
        programInfoBackend.setProgramInfoData()
        table1.model = programInfoBackend.getProgramInfoData1()
        table2.model = programInfoBackend.getProgramInfoData2()
        table3.model = programInfoBackend.getProgramInfoData3()
    }

    onVisibleChanged: if (visible) refresh()

    Text {
        id: header
        objectName: "programInfoHeader"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 20
        font.pixelSize: 26
        font.bold: true
        text: qsTr("Program information") + programInfoRoot.lang
    }

    Rectangle {
        id: closeButton
        objectName: "programInfoClose"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        width: 56
        height: 56
        radius: 4
        color: closeArea.pressed ? "#2a6fb0" : "#505050"
        Image {
            anchors.fill: parent
            anchors.margins: 6
            fillMode: Image.PreserveAspectFit
            source: "qrc:/icons/IconClose.png"
        }
        MouseArea {
            id: closeArea
            anchors.fill: parent
            onClicked: programInfoRoot.visible = false
        }
    }

    CustomTableView {
        id: table1
        objectName: "programInfoTable1"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.margins: 20
        height: 32 + 4 * 30 + 4
        TableViewColumn { role: "bezeichnung1"; title: qsTr("Program") + programInfoRoot.lang; width: 360; movable: false; resizable: false }
        TableViewColumn { role: "bezeichnung2"; title: ""; width: table1.width - 400; movable: false; resizable: false }
    }

    CustomTableView {
        id: table2
        objectName: "programInfoTable2"
        anchors.left: parent.left
        anchors.top: table1.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: (parent.width - 60) / 2
        TableViewColumn { role: "bezeichnung1"; title: qsTr("Correction") + programInfoRoot.lang; width: table2.width - 190; movable: false; resizable: false }
        TableViewColumn { role: "bezeichnung2"; title: "mm"; width: 150; movable: false; resizable: false }
    }

    CustomTableView {
        id: table3
        objectName: "programInfoTable3"
        anchors.right: parent.right
        anchors.top: table1.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 20
        width: (parent.width - 60) / 2
        TableViewColumn { role: "bezeichnung1"; title: qsTr("Position") + programInfoRoot.lang; width: table3.width - 190; movable: false; resizable: false }
        TableViewColumn { role: "bezeichnung2"; title: "mm"; width: 150; movable: false; resizable: false }
    }
}
