import QtQuick 2.4
import VorlaControls 1.0
import "../../../../StyleSheet"
import PlcTags 1.0

// The second row page of the setup popup: the stations of the home page's second
// unit row. Shows what the station's initialiser wrote into "setupScreenControlData" (a
// key never written shows nothing, -1 limits and no decimals) and calls the popup
// through "setupScreenBackend".
Rectangle {
    id: page
    objectName: "SetUpUnitsRow2"

    // The home page: bit evaluation of the frames, number pad and keyboard.
    property var homePage: null
    readonly property string pageName: "SetUpUnitsRow2"
    readonly property string prefix: "Row2_"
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
        if (number !== 5)
            call("m_varin_VerifyEditValue", [pageName, name, Number(value)])
        call("m_varin_Change", [name, "StopEdit"])
    }

    width: Style.width
    height: Style.height
    color: "#e8e8e8"
    border.color: "#505050"
    readonly property string cutterTypeTag: PlcTag.V_Maschine_Prog_byFraesertyp
    property bool created: false
    Component.onCompleted: created = true
    // Each show and hide takes the PLC's cutter type anew and writes it back; from
    // then on the box follows neither the PLC nor the popup's key in between.
    onVisibleChanged: {
        if (!created)
            return
        cutterType.plcValue = cutterType.plcCutterType()
        cutterType.newbyFraesertyp = false
        cutterType.newbyFraesertyp = true
        if (visible)
            loadHelpRows()
        else
            cutterType.collapseDropDown()
    }

    // The picture buttons in the order of their places.
    Flow {
        id: elements
        objectName: "elements"
        anchors { left: parent.left; top: parent.top; right: closeButton.left; margins: page.spacing }
        spacing: page.spacing

        Repeater {
            model: [1, 2, 3, 4, 5]
            delegate: SetUnitsRowElement {
                objectName: "m_pb" + modelData
                homePage: page.homePage
                straufrufendeQML: page.pageName
                visible: page.shown("m_pb" + modelData)
                imageList: page.pictures("m_pb" + modelData)
                imageIndex: imageList.length > 0 ? 0 : -1
                vwItem: String(page.cd(page.prefix + "m_varin" + modelData + ".VWItem.Name", ""))
                vwItemTarget: String(page.cd(page.prefix + "m_varin" + modelData + ".VWItemTargetName", ""))
                minValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".LimitMin.Value", -1))
                maxValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".LimitMax.Value", -1))
                precisionValue: Number(page.cd(page.prefix + "m_varin" + modelData + ".VWItem.DecPoint", 0))
                varInVisible: page.shown(page.prefix + "m_varin" + modelData)
                onVwItemChanged: page.call("m_varin_Change", ["m_varin" + modelData, "Configuration"])
                onClicked: page.call("m_pb" + modelData + "_Click", [])
                onVarinDataChanged: page.correctionEntered(modelData, value)
            }
        }
        SetUnitsRowElement {
            objectName: "m_pb10"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb10")
            varInVisible: false
            imageList: page.pictures("m_pb10")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh10.VWItem.Name", ""))
            vwShapeItemBitNumber: -1
            onClicked: page.call("m_pb10_Click", [])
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
            onVwItemChanged: page.call("m_varin_Change", ["m_varin6", "Configuration"])
            onVarinDataChanged: page.call("m_varin_Change", ["m_varin6", "StopEdit"])
        }
        SetUnitsRowElement {
            objectName: "m_pb11"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb11")
            varInVisible: false
            imageList: page.pictures("m_pb11")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh11.VWItem.Name", ""))
            vwShapeItemBitNumber: -1
            onClicked: page.call("m_pb11_Click", [])
        }
        SetUnitsRowElement {
            objectName: "m_pb14"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb14")
            varInVisible: false
            imageList: page.pictures("m_pb14")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh14.VWItem.Name", ""))
            vwShapeItemBitNumber: -1
            onClicked: page.call("m_pb14_Click", [])
        }
        SetUnitsRowElement {
            id: pb15
            objectName: "m_pb15"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb15")
            varInVisible: false
            imageList: page.pictures("m_pb15")
            imageIndex: 0
            vwShapeItem: String(page.cd("m_sh15.VWItem.Name", ""))
            vwShapeItemBitNumber: -1
            // One step per press; nothing on release.
            onMouseDown: page.call("m_pb15_MouseDown", [Math.round(mouseX), pb15.buttonSize])
        }
        SetUnitsRowElement {
            id: pb13
            objectName: "m_pb13"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb13")
            varInVisible: false
            imageList: page.pictures("m_pb13")
            imageList2: {
                var list = page.cd("m_pb13.imageList2", [])
                return list && list.length !== undefined ? list : []
            }
            // The board is drawn under the corner-rounding states only.
            imageIndex: imageList2.length > 0 ? 0 : -1
            imageIndex2: Number(page.backendValue("Programm.Aggregate.044_ER", 0))
            onMouseDown: page.call("m_pb13_MouseDown", [Math.round(mouseX), pb13.buttonSize])
        }
        SetUnitsRowElement {
            id: pb12
            objectName: "m_pb12"
            homePage: page.homePage
            straufrufendeQML: page.pageName
            visible: page.shown("m_pb12")
            varInVisible: false
            imageList: page.pictures("m_pb12")
            imageIndex: page.cd("m_pb12.usedByCornerRounding", false) === true
                        ? Number(page.backendValue("Programm.Aggregate.044_ER_O_SOK_V", 0)) : 0
            // The shape's word is taken anew at each show and hide of the button only.
            vwShapeItem: String(page.cd("m_sh12.VWItem.Name", ""))
            vwShapeItemBitNumber: Number(page.cd("m_sh12.VWItem.BitNumber", -1))
            onVisibleChanged: vwShapeItem = String(page.cd("m_sh12.VWItem.Name", ""))
            onClicked: page.call("m_pb12_Click", [])
        }
    }

    // The cutter type, the diagnosis box and the status label below the buttons.
    Column {
        id: options
        anchors { left: parent.left; top: elements.bottom; right: parent.right; margins: page.spacing }
        spacing: page.spacing

        Row {
            spacing: page.spacing
            Item {
                objectName: "m_pbFraeserTyp"
                width: 110
                height: 110
                visible: page.shown("m_pbFraesertyp")
                Image { anchors.fill: parent; source: "qrc:/icons/ImageButtonBackground.png" }
                Image { anchors.fill: parent; source: "qrc:/icons/ImageButtonBorderGrey.png" }
                Rectangle { anchors.fill: parent; color: "transparent"; border.width: 4; border.color: "#a0a0a0"; radius: 4 }
                Image {
                    anchors.fill: parent
                    anchors.margins: 6
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/icons/Image_000_MA_Fraesertyp_0.png"
                }
            }
            CustomComboBox {
                id: cutterType
                objectName: "m_cbFraeserTyp"
                width: 240
                visible: page.shown("m_cbFraeserTyp")
                dataList: page.popupReady("getFraeserTypeList") ? setupScreenBackend.getFraeserTypeList() : []
                function plcCutterType() {
                    if (typeof plcData === "undefined" || !plcData)
                        return 0
                    var value = plcData[page.cutterTypeTag]
                    return value === undefined || value === null ? 0 : Number(value)
                }
                // The PLC's cutter type and the popup's request to select it.
                property int plcValue: plcCutterType()
                property bool newbyFraesertyp: page.cd("m_cbFraeserTyp.newbyFraesertyp", false) === true
                function writeSelection() {
                    if (currentIndex < 0)
                        return
                    if (typeof backend !== "undefined" && backend)
                        backend.setData(page.cutterTypeTag, currentIndex)
                    page.call("m_cbFraeserTyp_MouseUp", [])
                }
                function selectPlcValue() {
                    var before = currentIndex
                    currentIndex = plcValue
                    // A change of the selection writes by itself.
                    if (before === currentIndex)
                        writeSelection()
                }
                onPlcValueChanged: selectPlcValue()
                onNewbyFraesertypChanged: selectPlcValue()
                onCurrentIndexChanged: writeSelection()
            }
        }
        DiagnosisCheckBox {
            objectName: "m_cbVorwahlVonVisu"
            hostPage: page
        }
        Rectangle {
            objectName: "lbStatus3"
            width: parent.width
            height: 36
            visible: page.userLevel() >= 400 && String(page.cd("lbStatus3.Text", "")) !== ""
            color: String(page.cd("lbStatus3.BackColor", "transparent"))
            Text {
                anchors { fill: parent; leftMargin: 8 }
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 16
                color: String(page.cd("lbStatus3.ForeColor", "black"))
                text: String(page.cd("lbStatus3.Text", ""))
            }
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
