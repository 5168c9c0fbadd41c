import QtQuick 2.4
import VorlaControls 1.0
import "../../../../StyleSheet"
import PlcTags 1.0

// The glue-box tab of the glue aggregate page: the heating power of the two zones,
// the glue strip overhang at the front and the back, the power reduction of the
// pre-heating zone and, from the technician level on, the four units. Reads
// "setupGlueBoxScreenControlData" and calls "setupGlueBoxScreenBackend", which exist
// only on a machine with the glue box; without them the page shows defaults.
Rectangle {
    id: page
    objectName: "SetupGlueBoxScreen"

    // The home page: number pad and the hiding of the setup pages.
    property var homePage: null
    readonly property string machine: PlcTag.Root + ".V_Maschine."
    readonly property string preHeatingTarget: machine + "Ag021_GB.diTargetPowerPreHeatingZone"
    readonly property string finalHeatingTarget: machine + "Ag021_GB.diTargetPowerFinalHeatingZone"
    readonly property string powerReductionState: machine + "Ag021_GB.byStatePowerReductionPreHeating"
    readonly property int spacing: Style.screenSize === 21 ? 16 : 10
    readonly property int fontSize: Style.screenSize === 21 ? 22 : 16
    // The glue box's value of the glue aggregate enumeration.
    readonly property int glueBoxAggregat: 1024
    readonly property int technicianLevel: 400
    property bool created: false

    signal exitClicked()

    function hasControlData() {
        return typeof setupGlueBoxScreenControlData !== "undefined" && setupGlueBoxScreenControlData !== null
    }
    function cd(key, fallback) {
        if (!hasControlData())
            return fallback
        var value = setupGlueBoxScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function call(name, args) {
        if (typeof setupGlueBoxScreenBackend !== "undefined" && setupGlueBoxScreenBackend !== null
                && typeof setupGlueBoxScreenBackend[name] === "function")
            return setupGlueBoxScreenBackend[name].apply(setupGlueBoxScreenBackend, args || [])
        return undefined
    }
    function popupCall(name, args) {
        if (typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
                && typeof setupScreenBackend[name] === "function")
            return setupScreenBackend[name].apply(setupScreenBackend, args || [])
        return undefined
    }
    function plc(name) {
        if (typeof plcData === "undefined" || !plcData)
            return undefined
        var value = plcData[name]
        return value === null ? undefined : value
    }
    function backendValue(name, fallback) {
        if (typeof backendData === "undefined" || !backendData)
            return fallback
        var value = backendData[name]
        return value === undefined || value === null ? fallback : value
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
                ? Number(userManagementBackend.currentUserGroupLevel) : 0
    }
    // On every show each slider starts from the PLC's target, so that a position
    // left from an earlier visit is not taken for a change; without a target the
    // key is cleared and the zone counts as untouched.
    function takeTargets() {
        if (!hasControlData())
            return
        var zones = [["preHeatingSlider.sliderValue", preHeatingTarget],
                     ["finalHeatingSlider.sliderValue", finalHeatingTarget]]
        for (var i = 0; i < zones.length; ++i) {
            var target = plc(zones[i][1])
            setupGlueBoxScreenControlData[zones[i][0]] = target === undefined ? undefined : Number(target)
        }
    }
    function shown() {
        takeTargets()
        popupCall("selectedGlueAggregatChanged", [glueBoxAggregat])
    }
    function unitState(key) {
        var state = backendValue(key, 0)
        return state === true || Number(state) === 1 ? 1 : 0
    }

    width: Style.width
    height: Style.height
    color: "#e8e8e8"
    border.color: "#505050"
    Component.onCompleted: {
        created = true
        shown()
    }
    onVisibleChanged: if (created && visible) shown()

    // The units follow the two preselection words: the deactivation bits are in the
    // second one.
    readonly property var vorwahlVonVisu: plc(machine + "Ma000_Ma.Cmd.dwVorwahlVonVisu")
    readonly property var vorwahlVonVisu2: plc(machine + "Ma000_Ma.Cmd.dwVorwahlVonVisu2")
    onVorwahlVonVisuChanged: call("updateAggregatUnitStates", [])
    onVorwahlVonVisu2Changed: call("updateAggregatUnitStates", [])

    Row {
        id: zones
        anchors { left: parent.left; top: parent.top; margins: page.spacing * 2 }
        spacing: page.spacing * 4

        Repeater {
            model: [
                { number: "1. ", title: qsTr("preheatingZone"), slider: "preHeatingSlider",
                  target: page.preHeatingTarget, offset: "preHeatingOffset.text",
                  temperature: page.machine + "Ag021_GB.diTempGBVorwaermenAnzeige" },
                { number: "2. ", title: qsTr("finalHeatingZone"), slider: "finalHeatingSlider",
                  target: page.finalHeatingTarget, offset: "finalHeatingOffset.text",
                  temperature: page.machine + "Ag021_GB.diTempGBFinalwaermenAnzeige" }
            ]
            delegate: Column {
                objectName: modelData.slider + "Column"
                spacing: page.spacing

                Text {
                    text: modelData.number + modelData.title
                    font.pixelSize: page.fontSize + 2
                    font.bold: true
                }
                Row {
                    spacing: page.spacing * 2
                    SetupGlueBoxSlider {
                        id: zoneSlider
                        objectName: modelData.slider
                        height: Style.screenSize === 21 ? 520 : 340
                        fontSize: page.fontSize
                        minValue: Number(page.cd(modelData.slider + ".minValue", 0))
                        maxValue: Number(page.cd(modelData.slider + ".maxValue", 0))
                        stepSize: Number(page.cd(modelData.slider + ".sliderStepsize", 0))
                        targetValue: Number(page.plc(modelData.target) || 0)
                        // The position follows the PLC's target, as the key does.
                        onTargetValueChanged: {
                            value = targetValue
                            if (page.hasControlData())
                                setupGlueBoxScreenControlData[modelData.slider + ".sliderValue"] = targetValue
                        }
                        Component.onCompleted: value = targetValue
                        onMoved: {
                            if (page.hasControlData())
                                setupGlueBoxScreenControlData[modelData.slider + ".sliderValue"] = value
                        }
                    }
                    Column {
                        spacing: page.spacing
                        Text {
                            text: qsTr("CurrentZoneTemperature")
                            font.pixelSize: page.fontSize
                        }
                        VarOut {
                            objectName: modelData.slider + "Temperature"
                            width: 160
                            height: 40
                            fontSize: page.fontSize
                            vwItem: modelData.temperature
                            precisionValue: 1
                            isTemperatureValue: true
                        }
                        Text {
                            objectName: modelData.slider + "Offset"
                            visible: page.userLevel() >= page.technicianLevel
                            text: qsTr("Offset") + " = " + String(page.cd(modelData.offset, "")) + " %"
                            font.pixelSize: page.fontSize
                        }
                        // Colour scales of the two board materials.
                        Repeater {
                            model: [qsTr("chipboard"), qsTr("mdf")]
                            delegate: Row {
                                spacing: 6
                                Rectangle {
                                    width: 24
                                    height: 120
                                    border.color: "#505050"
                                    gradient: Gradient {
                                        GradientStop { position: 0.0; color: index === 0 ? "#c02010" : "#a03010" }
                                        GradientStop { position: 1.0; color: index === 0 ? "#f0d040" : "#f0b060" }
                                    }
                                }
                                Text {
                                    text: modelData
                                    font.pixelSize: page.fontSize - 2
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: application
        anchors { left: zones.right; top: parent.top; right: closeButton.left; margins: page.spacing * 2 }
        spacing: page.spacing

        Text {
            text: "3. " + qsTr("GlueApplication")
            font.pixelSize: page.fontSize + 2
            font.bold: true
        }
        Row {
            spacing: page.spacing
            SetUnitsRowElement {
                objectName: "glueOverhang_Front"
                homePage: page.homePage
                imageList: ["Image_021_GlueBox_UeberstandVorne_0"]
                imageIndex: 0
                vwItem: String(page.cd("glueOverhang_Front.vwItem", ""))
                minValue: Number(page.cd("glueOverhang_Front.minValue", -1))
                maxValue: Number(page.cd("glueOverhang_Front.maxValue", -1))
                precisionValue: Number(page.cd("glueOverhang_Front.precisionValue", 0))
                onVarinDataChanged: page.call("glueOverhangValueChanged", [])
            }
            SetUnitsRowElement {
                objectName: "glueOverhang_Back"
                homePage: page.homePage
                imageList: ["Image_021_GlueBox_UeberstandHinten_0"]
                imageIndex: 0
                vwItem: String(page.cd("glueOverhang_Back.vwItem", ""))
                minValue: Number(page.cd("glueOverhang_Back.minValue", -1))
                maxValue: Number(page.cd("glueOverhang_Back.maxValue", -1))
                precisionValue: Number(page.cd("glueOverhang_Back.precisionValue", 0))
                onVarinDataChanged: page.call("glueOverhangValueChanged", [])
            }
            // 0 off, 1 reduced (orange), 2 red, 3 not available.
            SetUnitsRowElement {
                objectName: "glueBoxPowerReduction"
                readonly property int state: Number(page.plc(page.powerReductionState) || 0)
                varInVisible: false
                imageList: ["Image_021_LW_GlueBox_PowerReduction_0", "Image_021_LW_GlueBox_PowerReduction_1"]
                imageIndex: state === 3 ? 1 : 0
                vwShapeData: state === 1 ? 2 : (state === 2 ? 3 : 0)
                onClicked: page.call("glueBoxPowerReductionClicked", [])
            }
        }
        Row {
            objectName: "glueBoxUnits"
            spacing: page.spacing
            visible: page.userLevel() >= page.technicianLevel
            Repeater {
                model: [
                    { name: "glueBoxPreHeatUnit", image: "Image_021_LW_GlueBox_HeatPre_0",
                      click: "glueBoxPreHeatUnitClicked" },
                    { name: "glueBoxGlueFeeder", image: "Image_021_LW_GlueBox_GlueFeed_0",
                      click: "glueBoxGlueFeederClicked" },
                    { name: "glueBoxPressingUnit", image: "Image_021_LW_GlueBox_Press_0",
                      click: "glueBoxPressingUnitClicked" },
                    { name: "glueBoxFinalHeatUnit", image: "Image_021_LW_GlueBox_HeatFin_0",
                      click: "glueBoxFinalHeatUnitClicked" }
                ]
                delegate: SetUnitsRowElement {
                    objectName: modelData.name
                    varInVisible: false
                    imageList: [modelData.image]
                    imageIndex: 0
                    vwShapeData: page.unitState(modelData.name + ".vwShapeData")
                    onClicked: page.call(modelData.click, [])
                }
            }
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
