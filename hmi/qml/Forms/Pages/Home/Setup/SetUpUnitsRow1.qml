import QtQuick 2.4
import VorlaControls 1.0
import "../../../../StyleSheet"

// The first row page of the setup popup: the stations of the home page's first unit
// row. Shows what the station's initialiser wrote into "setupScreenControlData" (a
// key never written shows nothing, -1 limits and no decimals) and calls the popup
// through "setupScreenBackend".
Rectangle {
    id: page
    objectName: "SetUpUnitsRow1"

    // The home page: bit evaluation of the frames, number pad and keyboard.
    property var homePage: null
    readonly property string pageName: "SetUpUnitsRow1"
    readonly property string prefix: "Row1_"
    readonly property int spacing: Style.screenSize === 21 ? 16 : 10
    property var helpRows: []

    signal exitClicked()

    function cd(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function shown(element) { return cd(element + ".Visible", false) === true }
    function pictures(element) {
        var list = cd(element + ".imageList", [])
        return list && list.length !== undefined ? list : []
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
                ? Number(userManagementBackend.currentUserGroupLevel) : 0
    }
    function popupReady(name) {
        return typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
                && typeof setupScreenBackend[name] === "function"
    }
    function call(name, args) {
        if (popupReady(name))
            return setupScreenBackend[name].apply(setupScreenBackend, args || [])
        return undefined
    }
    function backendValue(name, fallback) {
        if (typeof backendData === "undefined" || !backendData)
            return fallback
        var value = backendData[name]
        return value === undefined || value === null ? fallback : value
    }
    function loadHelpRows() {
        var rows = call("getListViewDetailData", [])
        helpRows = rows ? rows : []
    }
    // An entry in a correction input: check, then the end of the edit.
    function correctionEntered(number, value) {
        var name = "m_varin" + number
        if (number !== 4)
            call("m_varin_VerifyEditValue", [pageName, name, Number(value)])
        call("m_varin_Change", [name, "StopEdit"])
    }

    width: Style.width
    height: Style.height
    color: "#e8e8e8"
    border.color: "#505050"
    onVisibleChanged: if (visible) loadHelpRows()

    // The picture buttons in the order of their places.
    Flow {
        id: elements
        objectName: "elements"
        anchors { left: parent.left; top: parent.top; right: closeButton.left; margins: page.spacing }
        spacing: page.spacing

        Repeater {
            model: [1, 2, 3, 4]
            delegate: SetUnitsRowElement {
                objectName: "m_pb" + modelData
                homePage: page.homePage
                straufrufendeQML: page.pageName
                visible: page.shown("m_pb" + modelData)
                imageList: page.pictures("m_pb" + modelData)
                imageIndex: imageList.length > 0 ? 0 : -1
                vwItem: String(page.cd(page.prefix + "m_varin" + modelData + ".VWItem.Name", ""))
                minValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".LimitMin.Value", -1))
                maxValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".LimitMax.Value", -1))
                precisionValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".VWItem.DecPoint", 0))
                varInVisible: page.shown(page.prefix + "m_varin" + modelData)
                vwItemTarget: String(page.cd(page.prefix + "m_varin" + modelData + ".VWItemTargetName", ""))
                onClicked: page.call("m_pb" + modelData + "_Click", [])
                onVarinDataChanged: page.correctionEntered(modelData, value)
            }
        }
        SetUnitsRowElement {
            id: pb10
            objectName: "m_pb10"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb10")
            varInVisible: false
            imageList: page.pictures("m_pb10")
            imageIndex: imageList.length > 1 ? Number(page.backendValue("Programm.Aggregate.040_FA", 0)) : 0
            vwShapeItem: String(page.cd("m_sh10.VWItem.Name", ""))
            vwShapeItemBitNumber: -1
            onClicked: page.call("m_pb10_Click", [])
        }
        SetUnitsRowElement {
            objectName: "m_pb13"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb13")
            varInVisible: false
            imageList: page.pictures("m_pb13")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh13.VWItem.Name", ""))
            vwShapeItemBitNumber: Number(page.cd("m_sh13.VWItem.BitNumber", -1))
            onClicked: page.call("m_pb13_Click", [])
        }
        SetUnitsRowElement {
            objectName: "m_pb6"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb6")
            imageList: page.pictures("m_pb6")
            imageIndex: 0
            vwItem: String(page.cd(page.prefix + "m_varin6.VWItem.Name", ""))
            minValue: Number(page.cd(page.prefix + "m_varin6.LimitMin.Value", -1))
            maxValue: Number(page.cd(page.prefix + "m_varin6.LimitMax.Value", -1))
            precisionValue: Number(page.cd(page.prefix + "m_varin6.VWItem.DecPoint", 0))
            varInVisible: page.shown(page.prefix + "m_varin6")
            onVarinDataChanged: page.call("m_varin_Change", ["m_varin6", "StopEdit"])
        }
        SetUnitsRowElement {
            objectName: "m_pb12"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb12")
            varInVisible: false
            imageList: page.pictures("m_pb12")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh12.VWItem.Name", ""))
            vwShapeItemBitNumber: Number(page.cd("m_sh12.VWItem.BitNumber", -1))
            onClicked: page.call("m_pb12_Click", [])
        }
        SetUnitsRowElement {
            objectName: "m_pb_Kantenzufuhr_Druck_EIN"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb_Kantenzufuhr_Druck_EIN")
            varInVisible: false
            imageList: page.pictures("m_pb_Kantenzufuhr_Druck_EIN")
            imageIndex: 0
            iconHandVisible: page.cd("m_pb_Kantenzufuhr_Druck_EIN.iconHandVisible", false) === true
            iconHandSource: String(page.cd("m_pb_Kantenzufuhr_Druck_EIN.iconHandSource", ""))
            vwShapeItem: String(page.cd("m_sh_Kantenzufuhr_Druck_EIN.VWItem.Name", ""))
            vwShapeItemBitNumber: Number(page.cd("m_sh_Kantenzufuhr_Druck_EIN.VWItem.BitNumber", -1))
            onClicked: page.call("m_pb_Kantenzufuhr_Druck_EIN_Click", [])
        }
    }

    // The check boxes and status labels below the buttons.
    Column {
        id: options
        anchors { left: parent.left; top: elements.bottom; right: parent.right; margins: page.spacing }
        spacing: page.spacing

        CustomCheckBox {
            id: obliqueWorkpiece
            objectName: "m_cbObliqueWorkpiece"
            width: 360
            text: qsTr("SchiefesWerkstueck")
            visible: page.shown("m_cbObliqueWorkpiece")
            checked: page.cd("m_cbObliqueWorkpiece.Checked", false) === true
            onClicked: {
                page.call("m_cbObliqueWorkpiece_Click", [checked])
                checked = Qt.binding(function() { return page.cd("m_cbObliqueWorkpiece.Checked", false) === true })
            }
        }
        DiagnosisCheckBox {
            objectName: "m_cbVorwahlVonVisu"
            hostPage: page
        }
        StatusLabel {
            objectName: "lbStatus4"
            width: parent.width
            visible: page.userLevel() >= 400 && page.shown("lbStatus4")
            statusText: String(page.cd("lbStatus4.Text", ""))
        }
        StatusLabel {
            objectName: "lbStatus6"
            width: parent.width
            visible: page.userLevel() >= 400 && page.shown("lbStatus6")
            statusText: String(page.cd("lbStatus6.Text", ""))
        }
        SetupCompensationChainFeeder {
            objectName: "m_chainFeederCompensationTable"
            width: parent.width
            visible: page.shown("m_chainFeederCompensationTable")
        }
    }

    SetupHelpList {
        objectName: "m_listviewHelpRec"
        anchors { right: parent.right; top: helpButton.bottom; bottom: parent.bottom; margins: page.spacing }
        width: parent.width * 0.4
        visible: page.shown("m_listviewHelpRec")
        rows: page.helpRows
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
    SetupIconButton {
        id: helpButton
        objectName: "m_ibHelp"
        anchors { right: parent.right; top: closeButton.bottom; margins: page.spacing }
        source: "qrc:/icons/IconHelp.png"
        visible: page.userLevel() >= 400 && page.shown("m_ibHelp")
        onClicked: {
            page.call("m_ibHelp_Click", [])
            page.loadHelpRows()
        }
    }
}
