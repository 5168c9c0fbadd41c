import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0
import "../../../../StyleSheet"

// The hot-air tab of the glue aggregate page: the air heater temperature and the
// work-air quantity with the current air flow, the cartridge tests, and the energy
// control with its two keys and the table of current values and limits. Shows what
// the heating page's initialiser wrote into "setupScreenControlData" and calls the
// popup through "setupScreenBackend".
Rectangle {
    id: page
    objectName: "SetupTavrinScreen"

    // The home page: number pad and the hiding of the setup pages.
    property var homePage: null
    readonly property int spacing: Style.screenSize === 21 ? 16 : 10
    readonly property int fontSize: Style.screenSize === 21 ? 22 : 16
    // The hot-air unit's value of the glue aggregate enumeration.
    readonly property int tavrinAggregat: 4096
    property bool created: false
    property var energyRows: []

    signal exitClicked()

    function cd(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function shownKey(element) { return cd(element + ".Visible", false) === true }
    function firstPicture(element) {
        var list = cd(element + ".imageList", [])
        return list && list.length > 0 ? [list[0]] : []
    }
    function call(name, args) {
        if (typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
                && typeof setupScreenBackend[name] === "function")
            return setupScreenBackend[name].apply(setupScreenBackend, args || [])
        return undefined
    }
    function loadEnergyRows() {
        var rows = call("getListViewLimitsOfEnergyControlData", [])
        energyRows = rows ? rows : []
    }
    // An operator entry in one of the two inputs.
    function entered(control, value) {
        call("m_varin_VerifyEditValue", ["SetupGlueAggregats", control, Number(value)])
        call("m_varin_Change", [control, "StopEdit"])
        call("reloadLimitsOfEnergyControlTable", [])
    }
    function shown() {
        call("selectedGlueAggregatChanged", [tavrinAggregat])
        if (energyGroup.visible)
            loadEnergyRows()
    }

    width: Style.width
    height: Style.height
    color: "#e8e8e8"
    border.color: "#505050"
    Component.onCompleted: {
        created = true
        shown()
        // The check box reports the state it loads with as well.
        if (rapidTest.checked)
            call("ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed", [true])
    }
    onVisibleChanged: if (created && visible) shown()

    Connections {
        target: typeof setupScreenBackend !== "undefined" ? setupScreenBackend : null
        ignoreUnknownSignals: true
        function onRefreshEnergyTable() { page.loadEnergyRows() }
    }

    Column {
        id: unitGroup
        objectName: "tavrinAggregatScreen"
        anchors { left: parent.left; top: parent.top; margins: page.spacing * 2 }
        spacing: page.spacing
        visible: page.shownKey("tavrinAggregatScreen")

        Text {
            text: qsTr("Tavrin")
            font.pixelSize: page.fontSize + 2
            font.bold: true
        }
        Row {
            spacing: page.spacing * 2
            SetUnitsRowElement {
                objectName: "m_pb16"
                homePage: page.homePage
                visible: page.shownKey("m_pb16")
                imageList: page.firstPicture("m_pb16")
                imageIndex: imageList.length > 0 ? 0 : -1
                vwItem: String(page.cd("Temp_m_varin16.VWItem.Name", ""))
                minValue: Number(page.cd("Temp_m_varin16.LimitMin.Value", -1))
                maxValue: Number(page.cd("Temp_m_varin16.LimitMax.Value", -1))
                precisionValue: Number(page.cd("Temp_m_varin16.VWItem.DecPoint", 0))
                varInVisible: page.shownKey("Temp_m_varin16")
                isTemperatureValue: true
                onVarinDataChanged: page.entered("m_varin15", value)
            }
            SetUnitsRowElement {
                objectName: "m_pb18"
                homePage: page.homePage
                visible: page.shownKey("m_pb18")
                imageList: page.firstPicture("m_pb18")
                imageIndex: imageList.length > 0 ? 0 : -1
                vwItem: String(page.cd("Temp_m_varin18.VWItem.Name", ""))
                minValue: Number(page.cd("Temp_m_varin18.LimitMin.Value", -1))
                maxValue: Number(page.cd("Temp_m_varin18.LimitMax.Value", -1))
                precisionValue: Number(page.cd("Temp_m_varin18.VWItem.DecPoint", 0))
                varInVisible: page.shownKey("Temp_m_varin18")
                appendText: " l/min"
                onVarinDataChanged: page.entered("m_varin18", value)
            }
        }
        VarOut {
            objectName: "m_MyVarIn_CurrentAirflow"
            width: 360
            height: 40
            fontSize: page.fontSize
            labelText: qsTr("Current")
            visible: page.shownKey("m_MyVarIn_CurrentAirflow")
            vwItem: String(page.cd("m_MyVarIn_CurrentAirflow.VWItem.Name", ""))
            precisionValue: Number(page.cd("m_MyVarIn_CurrentAirflow.VWItem.DecPoint", 0))
            appendText: " l/min"
        }
        CustomCheckBox {
            id: rapidTest
            objectName: "m_Tavrin_AutomaticRapidCartridgeTest"
            width: 420
            fontSize: page.fontSize
            text: qsTr("AutomaticRapidCartridgeTest")
            checked: page.cd("m_Tavrin_AutomaticRapidCartridgeTest.Checked", false) === true
            // Every change, also one that comes from the key.
            onCheckedChanged: page.call("ckechbox_Tavrin_AutomaticRapidCartridgeTest_Changed", [checked])
        }
        CustomButton {
            objectName: "m_ib_Tavrin_ExtensiveCartridgeTest"
            width: 420
            fontSize: page.fontSize
            labelText: qsTr("ExtensiveCartridgeTest")
            onButtonClicked: page.call("m_ib_Tavrin_ExtensiveCartridgeTest_Click", [])
        }
    }

    Column {
        id: energyGroup
        objectName: "tavrinEnergyControlRect"
        anchors { left: unitGroup.right; top: parent.top; right: closeButton.left; margins: page.spacing * 2 }
        spacing: page.spacing
        visible: page.shownKey("tavrinEnergyControlRect")
        onVisibleChanged: if (visible) page.loadEnergyRows()

        Text {
            text: qsTr("EnergyControl")
            font.pixelSize: page.fontSize + 2
            font.bold: true
        }
        Row {
            spacing: page.spacing
            SetupIconButton {
                objectName: "m_ib_IncreaseEnergy"
                source: "qrc:/icons/IconPlus.png"
                onClicked: page.call("m_ib_IncreaseEnergy_Click", [])
            }
            SetupIconButton {
                objectName: "m_ib_DecreaseEnergy"
                source: "qrc:/icons/IconMinus.png"
                onClicked: page.call("m_ib_DecreaseEnergy_Click", [])
            }
        }
        CustomTableView {
            id: energyTable
            objectName: "m_TableLimitsOfEnergyControl"
            width: parent.width
            height: 32 + 4 * 30 + 4
            fontSize: page.fontSize - 2
            model: page.energyRows
            selectionMode: SelectionMode.NoSelection
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
            verticalScrollBarPolicy: Qt.ScrollBarAlwaysOff
            enabled: false
            TableViewColumn { role: "energyVariable"; title: qsTr("Variable"); width: energyTable.width * 0.6
                              movable: false; resizable: false }
            TableViewColumn { role: "energyCurrentValue"; title: qsTr("Current"); width: energyTable.width * 0.2
                              movable: false; resizable: false }
            TableViewColumn { role: "energyLimitMin"; title: qsTr("Min"); width: energyTable.width * 0.1
                              movable: false; resizable: false }
            TableViewColumn { role: "energyLimitMax"; title: qsTr("Max"); width: energyTable.width * 0.1
                              movable: false; resizable: false }
        }
    }

    SetupIconButton {
        id: closeButton
        objectName: "m_ibExit"
        anchors { right: parent.right; top: parent.top; margins: page.spacing }
        source: "qrc:/icons/IconClose.png"
        onClicked: {
            page.exitClicked()
            if (page.homePage && typeof page.homePage.hideSetupScreens === "function")
                page.homePage.hideSetupScreens()
        }
    }
}
