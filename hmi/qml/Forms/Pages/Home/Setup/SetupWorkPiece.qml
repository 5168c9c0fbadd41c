import QtQuick 2.4
import VorlaControls 1.0
import "../../../../StyleSheet"
import PlcTags 1.0
import PlcPaths 1.0

// The program page of the setup popup (the workpiece area of the home page): the
// program number, ruler, workpiece height and the two designations; the chain
// feeder's element lies on the same place. Hidden with unsaved changes, it asks the
// home screen for the program save dialog.
Rectangle {
    id: page
    objectName: "SetupWorkPiece"

    // The home page: number pad, keyboard and the glue station's open state.
    property var homePage: null
    readonly property string visu: PlcTag.Root + "."
    readonly property int spacing: Style.screenSize === 21 ? 16 : 10
    readonly property int fieldWidth: Style.screenSize === 21 ? 640 : (Style.screenSize === 15 ? 520 : 480)
    readonly property int fieldHeight: Style.screenSize === 21 ? 56 : 44
    readonly property int fontSize: Style.screenSize === 21 ? 22 : 18
    property bool created: false

    signal exitClicked()

    function cd(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function shown(element) { return cd(element + ".Visible", false) === true }
    function call(name, args) {
        if (typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
                && typeof setupScreenBackend[name] === "function")
            return setupScreenBackend[name].apply(setupScreenBackend, args || [])
        return undefined
    }
    function homeCall(name) {
        if (typeof homeScreenBackend !== "undefined" && homeScreenBackend !== null
                && typeof homeScreenBackend[name] === "function")
            homeScreenBackend[name]()
    }
    function unsavedChanges() {
        return typeof homeScreenControlData !== "undefined" && homeScreenControlData !== null
                && homeScreenControlData["m_saveIcon_Aktive"] === true
    }
    function glueStationOpen() {
        return !!homePage && !!homePage.m_pb020_LW_Heizung && homePage.m_pb020_LW_Heizung.open === true
    }

    width: Style.width
    height: Style.height
    color: "#e8e8e8"
    border.color: "#505050"
    Component.onCompleted: created = true
    onVisibleChanged: {
        if (created && !visible && unsavedChanges())
            homeCall("showProgramSaveDialog")
    }

    Column {
        id: programEditScreen
        objectName: "programEditScreen"
        anchors { left: parent.left; top: parent.top; margins: page.spacing * 2 }
        spacing: page.spacing
        visible: page.shown("programEditScreen")

        VarOut {
            objectName: "m_varoutNummer"
            width: page.fieldWidth
            height: page.fieldHeight
            fontSize: page.fontSize
            labelText: qsTr("Nr.")
            vwItem: page.visu + PlcPath.V_Maschine_Prog_iProgNr
        }
        VarIn {
            objectName: "m_varIn040_FA_Lineal"
            width: page.fieldWidth
            height: page.fieldHeight
            fontSize: page.fontSize
            labelText: qsTr("Ruler")
            vwItem: page.visu + PlcPath.V_AxisLine_diVisuPositionSoll
            precisionValue: 2
            keypadHost: page.homePage
            visible: page.cd("m_varIn040_FA_Lineal.Visible", true) !== false
            onUserChangedData: page.call("m_varin_Change", ["m_varIn040_FA_Lineal", "StopEdit"])
        }
        VarIn {
            objectName: "m_varinWerkst\u00fcckh\u00f6he"
            width: page.fieldWidth
            height: page.fieldHeight
            fontSize: page.fontSize
            labelText: qsTr("Workpiece height")
            vwItem: page.visu + PlcPath.V_AxisHoeh_diVisuPositionSoll
            // The height axis holds tenths of a millimetre.
            precisionValue: 1
            keypadHost: page.homePage
            visible: page.cd("m_varinWerkst\u00fcckh\u00f6he.Visible", true) !== false
            onUserChangedData: page.call("m_varin_Change", ["m_varinWerkstueckhoehe", "StopEdit"])
        }
        VarIn {
            objectName: "m_varinBezeichnung1"
            width: page.fieldWidth
            height: page.fieldHeight
            fontSize: page.fontSize
            labelText: qsTr("Bezeichnung") + " 1"
            textMode: true
            vwItem: String(page.cd("m_varinBezeichnung1.VWItem.Name", ""))
            keypadHost: page.homePage
            onUserChangedData: {
                page.call("m_varin_Change", ["m_varinBezeichnung1", "Application"])
                if (!page.glueStationOpen())
                    page.homeCall("setProgramBezListe")
            }
        }
        VarIn {
            objectName: "m_varinBezeichnung2"
            width: page.fieldWidth
            height: page.fieldHeight
            fontSize: page.fontSize
            labelText: qsTr("Bezeichnung") + " 2"
            textMode: true
            vwItem: "Programm.Edit.Bezeichnung2"
            keypadHost: page.homePage
            onUserChangedData: {
                page.call("m_varin_Change", ["m_varinBezeichnung2", "Application"])
                page.call("m_varinBezeichnung2_ChangedByEditing", [])
            }
        }
    }

    SetupChainFeeder {
        objectName: "SetupChainFeeder"
        anchors { left: parent.left; top: parent.top; margins: page.spacing * 2 }
        homePage: page.homePage
        visible: page.shown("SetupChainFeeder")
    }

    SetupIconButton {
        id: closeButton
        objectName: "m_ibExit"
        anchors { right: parent.right; top: parent.top; margins: page.spacing }
        source: "qrc:/icons/IconClose.png"
        onClicked: {
            page.exitClicked()
            page.visible = false
        }
    }
}
