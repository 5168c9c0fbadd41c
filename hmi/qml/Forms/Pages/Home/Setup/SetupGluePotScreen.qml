import QtQuick 2.9
import GlueAggregatEnums 4.0
import VorlaControls 1.0
import PlcTags 1.0

// The glue-pot tab of the glue aggregate page: the glue program list on the left
// (with the help list over it), the rinsing, glue-roller and pre-melter keys with
// the pre-melter temperature on the right. It works on the setup popup's control
// data; a key that is absent reads as the default named at its use.
Item {
    id: gluePot
    objectName: "SetupGluePotScreen"

    // The backends; a test may hand in others.
    property var setupBackend: typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null
    property var controlData: typeof setupScreenControlData !== "undefined" ? setupScreenControlData : null
    property var users: typeof userManagementBackend !== "undefined" ? userManagementBackend : null
    // Raised after every call that may have changed the control data.
    property int revision: 0
    property var helpRows: []
    property int fontSize: 16
    readonly property string preMelterTarget: PlcTag.V_Maschine_Ag020_LW_diTempVSLeimSoll
    readonly property bool fahrenheit: typeof backendData !== "undefined" && backendData
                                       && backendData["Umschaltung_Celsius_Fahrenheit"] === true
    property alias glueList: glueListPage

    function value(key, fallback) {
        revision
        if (!controlData)
            return fallback
        var v = controlData[key]
        return v === undefined || v === null ? fallback : v
    }
    function backendCall(name, args) {
        if (!setupBackend || typeof setupBackend[name] !== "function")
            return undefined
        var result = setupBackend[name].apply(setupBackend, args || [])
        revision++
        return result
    }
    // The value of an HMI value or PLC variable by name; undefined when there is none.
    function namedValue(name) {
        if (name === "")
            return undefined
        if (name.indexOf("Ch1.") === 0 && typeof plcData !== "undefined" && plcData && plcData[name] !== undefined)
            return plcData[name]
        if (typeof backendData !== "undefined" && backendData && backendData[name] !== undefined)
            return backendData[name]
        return undefined
    }
    // The picture shown by a key: the value of the variable its ".VWItem.Name" names.
    function imageIndexOf(control) {
        var v = namedValue(value(control + ".VWItem.Name", ""))
        var n = Number(v)
        return v === undefined || v === "" || isNaN(n) ? -1 : n
    }
    function announceGluePot() {
        backendCall("selectedGlueAggregatChanged", [SelectedGlueAggregat.GluePotIsActiveGlueAggregat])
    }
    function closeTab() {
        if (typeof homeRoot !== "undefined" && homeRoot && typeof homeRoot.hideSetupScreens === "function")
            homeRoot.hideSetupScreens()
    }
    function showHelp() {
        backendCall("m_ibHelp_Click")
        if (value("m_listviewHelpRec.Visible", false) === true)
            helpRows = backendCall("getListViewDetailData") || []
    }

    Component.onCompleted: {
        announceGluePot()
        if (controlData && controlData["m_listviewHelpRec.Visible"] === undefined) {
            controlData["m_listviewHelpRec.Visible"] = false
            revision++
        }
    }
    onVisibleChanged: if (visible) announceGluePot()

    Rectangle {
        anchors.fill: parent
        color: "#e8e8e8"
    }

    // ---- left half: the glue program list and the help list over it ----
    Item {
        id: leftHalf
        x: 0
        y: 0
        width: parent.width / 2
        height: parent.height

        SetupGlueList {
            id: glueListPage
            anchors.fill: parent
            setupBackend: gluePot.setupBackend
            controlData: gluePot.controlData
            fontSize: gluePot.fontSize
            visible: gluePot.value("SetupGlueListScreen.visible", true) === true
        }

        Rectangle {
            id: m_listviewHelpRec
            objectName: "m_listviewHelpRec"
            anchors.fill: parent
            visible: gluePot.value("m_listviewHelpRec.Visible", false) === true
            border.color: "#808080"
            Rectangle {
                id: helpHeader
                width: parent.width
                height: 32
                color: "#d0d0d0"
                Text { anchors.fill: parent; anchors.leftMargin: 6; verticalAlignment: Text.AlignVCenter
                       text: qsTr("Help"); font.pixelSize: gluePot.fontSize }
            }
            ListView {
                anchors { top: helpHeader.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
                clip: true
                model: gluePot.helpRows
                delegate: Text {
                    width: ListView.view.width
                    leftPadding: 6
                    wrapMode: Text.WordWrap
                    text: modelData && modelData.message !== undefined ? modelData.message : ""
                    font.pixelSize: gluePot.fontSize
                }
            }
        }
    }

    // ---- right half ----
    Item {
        id: rightHalf
        x: parent.width / 2
        y: 0
        width: parent.width / 2
        height: parent.height

        Row {
            id: topKeys
            anchors { top: parent.top; right: parent.right; margins: 6 }
            spacing: 6
            CustomButton {
                id: m_ibHelp
                objectName: "m_ibHelp"
                width: 60; height: 60
                labelText: "?"
                visible: gluePot.users !== null && gluePot.users.currentUserGroupLevel >= 400
                onButtonClicked: gluePot.showHelp()
            }
            CustomButton {
                id: m_ibExit
                objectName: "m_ibExit"
                width: 60; height: 60
                labelText: "X"
                onButtonClicked: gluePot.closeTab()
            }
        }

        Column {
            anchors { top: topKeys.bottom; left: parent.left; right: parent.right; margins: 12 }
            spacing: 12

            Row {
                spacing: 12
                GlueKey { id: m_pb15; name: "m_pb15"; shape: "m_sh15"
                          onPressedAt: gluePot.backendCall("m_pb15_MouseDown", [x, width]) }
                GlueKey { id: m_pb14; name: "m_pb14"; shape: "m_sh14"
                          onClicked: gluePot.backendCall("m_pb14_Click") }
            }

            GlueKey {
                id: m_pb10
                name: "m_pb10"
                shape: "m_sh10"
                width: Math.min(parent.width, 560)
                height: 130
                onClicked: gluePot.backendCall("m_pb10_Click")
                VarIn {
                    id: m_myvarin21
                    objectName: "m_myvarin21"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 10 }
                    width: Math.max(120, (parent.width - 130) / 2)
                    height: 40
                    showKeypad: true
                    labelText: ""
                    visible: gluePot.value("m_myvarin21.Visible", false) === true
                    vwItem: gluePot.value("m_myvarin21.VWItem.Name", "")
                    // An entry always goes to the target, never to the value shown.
                    vwItemTarget: gluePot.value("m_myvarin21.VWItemTargetName", "") || gluePot.preMelterTarget
                    precisionValue: gluePot.value("m_myvarin21.VWItem.DecPoint", 0)
                    isTemperature: true
                    fahrenheit: gluePot.fahrenheit
                    fontSize: gluePot.fontSize
                    // The pre-melter definition's limits, in stored tenths of a degree.
                    minValue: gluePot.value("m_myvarin21.LimitMin.Value", -1)
                    maxValue: gluePot.value("m_myvarin21.LimitMax.Value", -1)
                    readonly property string stateName: PlcTag.V_Maschine_Ag020_LW_wTempVSLeimStatus
                    onUserChangedData: {
                        gluePot.backendCall("m_varin_VerifyEditValue", ["SetUpTempertaure", "m_myvarin21", Number(newValue)])
                        gluePot.backendCall("m_varin_Change", ["m_myvarin21", ""])
                    }
                }
            }
            VarOut {
                id: m_varOut21
                objectName: "m_varOut21"
                width: 200
                height: 36
                visible: gluePot.value("m_varOut21.Visible", false) === true
                vwItem: gluePot.preMelterTarget
                precisionValue: 1
                isTemperature: true
                fahrenheit: gluePot.fahrenheit
                fontSize: gluePot.fontSize
            }

            Row {
                spacing: 12
                GlueKey { id: m_pb12; name: "m_pb12"; shape: "m_sh12"
                          bitNumber: gluePot.value("m_sh12.VWItem.BitNumber", -1)
                          onClicked: gluePot.backendCall("m_pb12_Click") }
                GlueKey { id: m_pb11; name: "m_pb11"; shape: "m_sh11"
                          onClicked: gluePot.backendCall("m_pb11_Click") }
                GlueKey { id: m_pb13; name: "m_pb13"; shape: ""
                          onPressedAt: gluePot.backendCall("m_pb13_MouseDown", [x, width]) }
            }
        }
    }

    // One image key of the tab, bound to the keys of its name and of its status shape.
    component GlueKey: UnitsElement {
        id: key
        property string name: ""
        property string shape: ""
        property int bitNumber: -1
        signal clicked()
        signal pressedAt(int x, int width)
        objectName: name
        visible: gluePot.value(name + ".Visible", false) === true
        imageList: gluePot.value(name + ".imageList", [])
        imageIndex: gluePot.imageIndexOf(name)
        vwShapeItem: shape === "" ? "" : gluePot.value(shape + ".VWItem.Name", "")
        vwShapeItemBitNumber: bitNumber
        straufrufendeQML: "SetupGluePotScreen.qml"
        MouseArea {
            anchors.fill: parent
            onPressed: key.pressedAt(Math.round(mouse.x), Math.round(key.width))
            onClicked: key.clicked()
        }
    }
}
