import QtQuick 2.4
import VorlaControls 1.0

// The programs panel of the home page: the program list of the current edge type,
// the keys that move and delete programs, the save icon and the information key.
// The list follows "m_listPrograms.SelectedIndex"; each change of the selected row
// is reported to the backend, except while the backend rebuilds the list
// ("IgnoreModelIndexChange").
Rectangle {
    id: programsPanel
    objectName: "programsPanel"

    // The home screen backend and its control data; a test may hand in others.
    property var backend: typeof homeScreenBackend !== "undefined" ? homeScreenBackend : null
    property var controlData: typeof homeScreenControlData !== "undefined" ? homeScreenControlData : null
    // The logged-on operator's level: moving and deleting need level 200.
    property int userLevel: typeof backendData !== "undefined" && backendData
                            && backendData["CURRENT_USER.LEVEL"] !== undefined ? Number(backendData["CURRENT_USER.LEVEL"]) : 0

    // The entries of the list (number, description, description2).
    property var programs: []
    // The highlighted row; -1 for none.
    property int currentRow: -1
    readonly property int selectedKey: controlValue("m_listPrograms.SelectedIndex", -1)
    readonly property bool mayEdit: userLevel >= 200

    visible: controlValue("optionenProgramm.Visible", false) === true
    width: 520
    height: 440
    color: "#e8e8e8"
    border.color: "#505050"

    // Beneath the panel's keys and list: a touch on the open panel never reaches the
    // fields of the machine panel under it.
    MouseArea {
        objectName: "programsPanelBlocker"
        anchors.fill: parent
        onWheel: wheel.accepted = true
    }

    function controlValue(key, fallback) {
        if (!controlData)
            return fallback
        var value = controlData[key]
        return value === undefined || value === null ? fallback : value
    }
    // A missing key counts as enabled.
    function keyEnabled(key) { return controlValue(key, true) !== false }

    function refresh() {
        programs = backend ? backend.getProgramList() : []
    }

    // Follows the selected row; an unchanged row is not reported.
    function follow(row) {
        if (row === currentRow)
            return
        currentRow = row
        if (controlValue("IgnoreModelIndexChange", false) === true)
            return
        if (backend)
            backend.m_listPrograms_SelectedIndexChanged(row)
    }

    // The operator's choice of a row.
    function selectRow(row) {
        if (controlData)
            controlData["m_listPrograms.SelectedIndex"] = row
        else
            follow(row)
    }

    function move(direction) {
        if (!backend)
            return
        var row = currentRow
        var count = programs.length
        if (!backend.moveProgramList(direction, row))
            return
        var target = row
        if (direction === "up" && row > 0 && row < count)
            target = row - 1
        else if (direction === "down" && row >= 0 && row < count - 1)
            target = row + 1
        refresh()
        // The moved program stays highlighted; it is the current one already.
        currentRow = target
        if (controlData)
            controlData["m_listPrograms.SelectedIndex"] = target
    }

    onSelectedKeyChanged: follow(selectedKey)
    onCurrentRowChanged: if (currentRow >= 0 && currentRow < programs.length) m_listPrograms.positionViewAtIndex(currentRow, ListView.Contain)
    Component.onCompleted: {
        refresh()
        currentRow = selectedKey
    }

    Connections {
        target: programsPanel.backend
        ignoreUnknownSignals: true
        function onProgramDataChanged() { programsPanel.refresh() }
    }

    ListView {
        id: m_listPrograms
        objectName: "m_listPrograms"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 10 }
        width: parent.width - keys.width - 30
        clip: true
        enabled: programsPanel.keyEnabled("m_listPrograms.Enabled")
        model: programsPanel.programs

        delegate: Rectangle {
            objectName: "programRow" + index
            width: m_listPrograms.width
            height: 56
            color: index === programsPanel.currentRow ? "#9ab8d8" : (index % 2 ? "#f4f4f4" : "white")
            border.color: "#b0b0b0"

            Text {
                id: numberText
                anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                width: 50
                font.pixelSize: 20
                font.bold: true
                text: modelData ? modelData.number : ""
            }
            Column {
                anchors { left: numberText.right; right: parent.right; margins: 8; verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 16
                    text: modelData ? modelData.description : ""
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: "#404040"
                    text: modelData ? modelData.description2 : ""
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: programsPanel.selectRow(index)
            }
        }
    }

    Column {
        id: keys
        anchors { right: parent.right; top: parent.top; margins: 10 }
        width: 120
        spacing: 10

        CustomButton {
            id: rowuprec
            objectName: "rowuprec"
            width: parent.width
            height: 60
            labelText: "\u25B2"
            fontSize: 24
            enabled: programsPanel.mayEdit && programsPanel.keyEnabled("rowuprec.Enabled")
                     && programsPanel.keyEnabled("m_ProgramsupRec.Enabled")
            onButtonClicked: programsPanel.move("up")
        }
        CustomButton {
            id: rowdownrec
            objectName: "rowdownrec"
            width: parent.width
            height: 60
            labelText: "\u25BC"
            fontSize: 24
            enabled: programsPanel.mayEdit && programsPanel.keyEnabled("rowdownrec.Enabled")
                     && programsPanel.keyEnabled("m_ProgramsdownRec.Enabled")
            onButtonClicked: programsPanel.move("down")
        }
        CustomButton {
            id: deleterec
            objectName: "deleterec"
            width: parent.width
            height: 60
            labelText: qsTr("Loeschen")
            enabled: programsPanel.mayEdit && programsPanel.keyEnabled("deleterec.Enabled")
            onButtonClicked: if (programsPanel.backend) programsPanel.backend.showDeleteProgramDialog()
        }
        CustomButton {
            id: m_saveIcon
            objectName: "m_saveIcon"
            width: parent.width
            height: 60
            labelText: qsTr("Speichern")
            color: programsPanel.controlValue("m_saveIcon_Aktive", false) === true ? "#f0c040" : "#f4f4f4"
            onButtonClicked: if (programsPanel.backend) programsPanel.backend.showProgramSaveDialog()
        }
        CustomButton {
            id: infoKey
            objectName: "programInfoKey"
            width: parent.width
            height: 60
            labelText: "i"
            fontSize: 24
            onButtonClicked: homeRoot.showProgramInfoScreen()
        }
    }
}
