import QtQuick 2.4
import QtQuick.Controls 1.4
import VorlaControls 1.0

// The machine configuration page: the machine number and type, the option switches
// as a grid of image buttons, the display size and the soft keys to restore parameter
// files, save, reload and open the service parameter page. Everything it shows comes
// from machineConfigScreenBackend and its control data.
BaseScreen {
    id: machineConfigRoot
    objectName: "machineConfigScreen"
    // A background of its own: through a transparent page the home page's fields
    // showed between the switches, as if they could be used.
    color: "#202020"

    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    readonly property var configBackend: typeof machineConfigScreenBackend !== "undefined" ? machineConfigScreenBackend
                                                                                          : null
    property string kA_onImage: configBackend ? configBackend.getMaschineConfigImage("on", "switch031_KA") : ""
    property string kA_offImage: configBackend ? configBackend.getMaschineConfigImage("off", "switch031_KA") : ""

    // The switch items in page order: the first program version that offers the item,
    // the value and bit its frame shows, its control name and its two pictures.
    property var imagesList: [
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch000_MA_AUTO_Option", "vwBitNumber": 0, "onImage": "Image_000_MA_AUTO_Option_0", "offImage": "Image_000_MA_AUTO_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch053_PO_TM_Option", "vwBitNumber": 1, "onImage": "Image_053_PO_Trennmittel_0", "offImage": "Image_053_PO_Trennmittel_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch040_FA_Option", "vwBitNumber": 3, "onImage": "Image_040_FA_Fuegen_0", "offImage": "Image_040_FA_Fuegen_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch040_FA_HWV2_Option", "vwBitNumber": 0, "onImage": "Image_040_FA_Fuegen_HWV2", "offImage": "Image_040_FA_Fuegen_HWV1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch040_FA_HWV3_Option", "vwBitNumber": 4, "onImage": "Image_040_FA_Fuegen_HWV3_0", "offImage": "Image_040_FA_Fuegen_HWV3_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_043_VF_Option", "vwBitNumber": 17, "onImage": "Image_043_VF_Option_0", "offImage": "Image_043_VF_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_043_VF_V_MZ_Option", "vwBitNumber": 18, "onImage": "Image_043_VF_V_MZ_Option_0", "offImage": "Image_043_VF_V_MZ_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch015_KZ_IR_Option", "vwBitNumber": 2, "onImage": "Image_015_KZ_Infrarot_0", "offImage": "Image_015_KZ_Infrarot_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch031_KA_V_EL", "vwBitNumber": 30, "onImage": "Image_031_KA_V_EL_0", "offImage": "Image_031_KA_V_EL_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch031_KA_HWV3_2M_Option", "vwBitNumber": 1, "onImage": "Image_031_KA_HWV3_2M_0", "offImage": "Image_031_KA_HWV3_2M_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch031_KA_HWV4_1M_Option", "vwBitNumber": 2, "onImage": "Image_031_KA_HWV4_0", "offImage": "Image_031_KA_HWV4_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch031_KA_HWV5_1M_Option", "vwBitNumber": 11, "onImage": "Image_031_KA_HWV5_2M_0", "offImage": "Image_031_KA_HWV5_2M_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch043_KF_TB_Option", "vwBitNumber": 4, "onImage": "Image_043_KF_Topfband_Option_0", "offImage": "Image_043_KF_Topfband_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch053_PO_AS_Option", "vwBitNumber": 5, "onImage": "Image_053_PO_AS_Option_0", "offImage": "Image_053_PO_AS_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch050_RZ_Option", "vwBitNumber": 6, "onImage": "Image_050_RZ_Radienziehklinge_0", "offImage": "Image_050_RZ_Radienziehklinge_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch050_RZ_TB_Option", "vwBitNumber": 14, "onImage": "Image_050_RZ_OptionTopfband_0", "offImage": "Image_050_RZ_OptionTopfband_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch051_FZ_Option", "vwBitNumber": 8, "onImage": "Image_051_FZ_Flaechenziehklinge_0", "offImage": "Image_051_FZ_Flaechenziehklinge_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch045_NUT_Option", "vwBitNumber": 15, "onImage": "Image_045_NUT_Option_0", "offImage": "Image_045_NUT_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch053_PO_RM_Option", "vwBitNumber": 9, "onImage": "Image_053_PO_Reinigungsmittel_0", "offImage": "Image_053_PO_Reinigungsmittel_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch053_PO_Option", "vwBitNumber": 10, "onImage": "Image_053_PO_Polier_0", "offImage": "Image_053_PO_Polier_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch013_KF_ZS_Option", "vwBitNumber": 22, "onImage": "Image_013_KF_ZS_Option_0", "offImage": "Image_013_KF_ZS_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_000_ZS_AGG_AUTO_Option", "vwBitNumber": 19, "onImage": "Image_000_ZS_AGG_AUTO_Option_0", "offImage": "Image_000_ZS_AGG_AUTO_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch020_LW_VS_Option", "vwBitNumber": 23, "onImage": "Image_020_LW_Vorschmelzer_0", "offImage": "Image_020_LW_Vorschmelzer_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_020_LW_VS_PUR_HWV2_Option", "vwBitNumber": 23, "onImage": "Image_020_LW_VS_PUR_HWV2_Option_0", "offImage": "Image_020_LW_VS_PUR_HWV2_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch051_FZ_INV_Option", "vwBitNumber": 24, "onImage": "Image_051_FZ_FlaechenziehInverse_0", "offImage": "Image_051_FZ_FlaechenziehInverse_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch051_FZ_TB_Option", "vwBitNumber": 25, "onImage": "Image_051_FZ_OptionTopfband_0", "offImage": "Image_051_FZ_OptionTopfband_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch013_KF_V2_Option", "vwBitNumber": 21, "onImage": "Image_013_KF_Speed_V2_Option_0", "offImage": "Image_013_KF_Speed_V2_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch044_ER_Option", "vwBitNumber": 7, "onImage": "Image_044_ER_Eckenrunden_Option_0", "offImage": "Image_044_ER_Eckenrunden_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch044_ER_HWV2_Option", "vwBitNumber": 8, "onImage": "Image_044_ER_Eckenrunden_HWV2_0", "offImage": "Image_044_ER_Eckenrunden_HWV2_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch044_ER_V2_Option", "vwBitNumber": 26, "onImage": "Image_044_ER_Eckenrunden_V2_Option_0", "offImage": "Image_044_ER_Eckenrunden_V2_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch044_ER_2M_Option", "vwBitNumber": 14, "onImage": "Image_044_ER_2M_Eckenrunden_0", "offImage": "Image_044_ER_2M_Eckenrunden_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch044_ER_2M_HWV2_Option", "vwBitNumber": 3, "onImage": "Image_044_ER_2M_Eckenrunden_HWV2_0", "offImage": "Image_044_ER_2M_Eckenrunden_HWV2_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_044_ER_2M_HWV3_Option", "vwBitNumber": 16, "onImage": "Image_044_ER_2M_HWV3_Option_0", "offImage": "Image_044_ER_2M_HWV3_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch020_LW_GL_Option", "vwBitNumber": 27, "onImage": "Image_020_LW_LeimwalzeGegenlauf_0", "offImage": "Image_020_LW_LeimwalzeGegenlauf_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch015_KZ_OhneSensor_Option", "vwBitNumber": 28, "onImage": "Image_015_KZ_OhneSensor_Option_1", "offImage": "Image_015_KZ_OhneSensor_Option_0" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen", "id": "switch020_LW_HotAir_Option", "vwBitNumber": 29, "onImage": "Image_020_LW_HotAir_0", "offImage": "Image_020_LW_HotAir_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch020_LW_tavrin_Option", "vwBitNumber": 6, "onImage": "Image_020_LW_tavrin_0", "offImage": "Image_020_LW_tavrin_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch020_LW_tavrin_Prof_Option", "vwBitNumber": 12, "onImage": "Image_020_LW_tavrin_0", "offImage": "Image_020_LW_tavrin_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch020_LW_STEPP_Option", "vwBitNumber": 13, "onImage": "Image_020_LW_Step_Option_0", "offImage": "Image_020_LW_Step_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch055_WS_Retour_Option", "vwBitNumber": 9, "onImage": "Image_055_WS_Retour_0", "offImage": "Image_055_WS_Retour_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch015_KZ_Streifenmagazin_Option", "vwBitNumber": 10, "onImage": "Image_015_KZ_Streifenmagazin_Option_0", "offImage": "Image_015_KZ_Streifenmagazin_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch012_DB_V_MZ_Option", "vwBitNumber": 17, "onImage": "Image_012_DB_V_MZ_Option_0", "offImage": "Image_012_DB_V_MZ_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch022_AP_V_MZ_Option", "vwBitNumber": 18, "onImage": "Image_022_AP_V_MZ_Option_0", "offImage": "Image_022_AP_V_MZ_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch040_FA_V_MZ_Option", "vwBitNumber": 19, "onImage": "Image_040_FA_V_MZ_Option_0", "offImage": "Image_040_FA_V_MZ_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch050_RZ_V_MZ_Option", "vwBitNumber": 20, "onImage": "Image_050_RZ_V_MZ_Option_1", "offImage": "Image_050_RZ_V_MZ_Option_0" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch044_ER_HorizAutoOption", "vwBitNumber": 16, "onImage": "Image_044_ER_HorizAuto_Option_0", "offImage": "Image_044_ER_HorizAuto_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch031_KA_15_MZ_TB_Option", "vwBitNumber": 13, "onImage": kA_onImage, "offImage": kA_offImage },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch043_KF_MZ_Option", "vwBitNumber": 11, "onImage": "Image_043_KF_ZustellManu_Option_0", "offImage": "Image_043_KF_ZustellManu_Option_1" },
            { "versionAvialable": "4.0.0", "par": "", "id": "switch050_RZ_MZ_Option", "vwBitNumber": 12, "onImage": "Image_050_RZ_ZustellManu_Option_0", "offImage": "Image_050_RZ_ZustellManu_Option_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch053_PO_GLEIT_Option", "vwBitNumber": 5, "onImage": "Image_053_PO_Gleitmittel_0", "offImage": "Image_053_PO_Gleitmittel_1" },
            { "versionAvialable": "4.0.0", "par": "Parameter.Optionen2", "id": "switch056_GB_Option", "vwBitNumber": 15, "onImage": "Image_021_GlueBox_0", "offImage": "Image_021_GlueBox_1" },
            { "versionAvialable": "4.0.0", "par": "Displaysize", "id": "switch_000_MA_Display_Size_Option1", "vwBitNumber": 0, "onImage": "Image_000_MA_Display_Size_0", "offImage": "Image_000_MA_Display_Size_0" },
            { "versionAvialable": "4.0.0", "par": "Displaysize", "id": "switch_000_MA_Display_Size_Option2", "vwBitNumber": 1, "onImage": "Image_000_MA_Display_Size_0", "offImage": "Image_000_MA_Display_Size_0" },
            { "versionAvialable": "4.0.0", "par": "Displaysize", "id": "switch_000_MA_Display_Size_Option3", "vwBitNumber": 2, "onImage": "Image_000_MA_Display_Size_0", "offImage": "Image_000_MA_Display_Size_0" },
            { "versionAvialable": "4.5.0", "par": "Parameter.Optionen2", "id": "switch_000_SPG_UEBERWACH_HWV1_Option", "vwBitNumber": 26, "onImage": "Image_000_SPG_UEBERWACH_HWV1_Option_0", "offImage": "Image_000_SPG_UEBERWACH_HWV1_Option_1" },
            { "versionAvialable": "4.5.0", "par": "Parameter.Optionen2", "id": "switch_000_SPG_UEBERWACH_HWV2_Option", "vwBitNumber": 27, "onImage": "Image_000_SPG_UEBERWACH_HWV2_Option_0", "offImage": "Image_000_SPG_UEBERWACH_HWV2_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_000_STEUER_MAN_BED_Option", "vwBitNumber": 20, "onImage": "Image_000_STEUER_MAN_BED_Option_0", "offImage": "Image_000_STEUER_MAN_BED_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_016_KM_AUTO_HWV1_Option", "vwBitNumber": 21, "onImage": "Image_016_KM_AUTO_HWV1_Option_0", "offImage": "Image_016_KM_AUTO_HWV1_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_015_KEE_AUTO_HWV1_Option", "vwBitNumber": 22, "onImage": "Image_015_KEE_AUTO_HWV1_Option_0", "offImage": "Image_015_KEE_AUTO_HWV1_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_052_WB_Option", "vwBitNumber": 24, "onImage": "Image_052_WB_Option_0", "offImage": "Image_052_WB_Option_1" },
            { "versionAvialable": "4.6.0", "par": "Parameter.Optionen2", "id": "switch_054_SR_Option", "vwBitNumber": 25, "onImage": "Image_054_SR_Option_0", "offImage": "Image_054_SR_Option_1" },
            { "versionAvialable": "4.5.5", "par": "Parameter.Optionen2", "id": "switch_000_ExternesAnalogModulDormag", "vwBitNumber": 7, "onImage": "Image_000_ExternesAnalogModulDormag_0", "offImage": "Image_000_ExternesAnalogModulDormag_1" }
    ]

    // A key of the screen's control data; absent keys give the fallback.
    function controlValue(key, fallback) {
        if (typeof machineConfigScreenBackendControlData === "undefined" || !machineConfigScreenBackendControlData)
            return fallback
        var value = machineConfigScreenBackendControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function homeValue(key, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData)
            return fallback
        var value = homeScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function hardwareDisplaySize() {
        if (typeof backendControlData === "undefined" || !backendControlData)
            return 10
        var value = backendControlData["hardwareDisplaySize"]
        return value === undefined || value === null ? 10 : value
    }
    function displaySize() {
        return typeof homeRoot !== "undefined" && homeRoot && homeRoot.currentDisplaySize !== undefined
               ? homeRoot.currentDisplaySize : 10
    }
    // The screen's method that a touch of the item calls; the three trimming-unit
    // hardware items carry other control names than their methods.
    function clickMethod(id) {
        if (id === "switch031_KA_HWV3_2M_Option")
            return "switch031_KA_HWV3_Option_Click"
        if (id === "switch031_KA_HWV4_1M_Option")
            return "switch031_KA_HWV4_Option_Click"
        if (id === "switch031_KA_HWV5_1M_Option")
            return "switch031_KA_HWV5_Option_Click"
        return id + "_Click"
    }
    function itemClicked(id) {
        var method = clickMethod(id)
        if (configBackend && typeof configBackend[method] === "function")
            configBackend[method]()
    }
    function filterItems() {
        machineConfigRepeater.model = configBackend ? configBackend.removeNextVersionItems(imagesList) : []
    }

    onImagesListChanged: filterItems()
    Component.onCompleted: filterItems()

    onVisibleChanged: {
        if (visible && configBackend) {
            configBackend.setOpenDirectoryInstance(typeof openDirectoryScreenBackend !== "undefined"
                                                   ? openDirectoryScreenBackend : null)
            configBackend.checkVisibilityOfSymbols()
        }
    }

    Row {
        id: headerRow
        x: 20
        y: 14
        spacing: 30

        VarIn {
            id: m_mvMaschinenNr
            objectName: "m_mvMaschinenNr"
            width: 360
            vwItem: "Maschine.SerienNr"
            showKeypad: false
            labelText: qsTr("Nr.") + machineConfigRoot.lang
            labelColor: "white"
        }
        VarOut {
            id: m_mvMaschinenTyp
            objectName: "m_mvMaschinenTyp"
            width: 300
            enabled: false
            vwItem: "Maschine.MATyp"
            labelText: qsTr("Typ") + ":" + machineConfigRoot.lang
            labelColor: "white"
        }
    }

    StatusLabel {
        id: m_lbStatus
        objectName: "m_lbStatus"
        anchors.top: headerRow.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        statusText: machineConfigRoot.controlValue("m_lbStatus.Text", "")
        color: machineConfigRoot.controlValue("m_lbStatus.BackColor", "transparent")
        fontBold: true
    }

    StatusLabel {
        id: lbStatus
        objectName: "lbStatus"
        anchors.top: m_lbStatus.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        statusText: machineConfigRoot.controlValue("lbStatus.Text", "")
        textColor: "white"
    }

    ScrollView {
        id: scrollView
        objectName: "machineConfigScroll"
        anchors.top: lbStatus.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: menuBar.top
        anchors.leftMargin: 20
        anchors.bottomMargin: 8
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        clip: true

        Grid {
            id: row1
            objectName: "row1"
            columns: 9
            rows: 8
            spacing: 12

            Repeater {
                id: machineConfigRepeater
                objectName: "machineConfigRepeater"

                UnitsElement {
                    id: machineConfigElement
                    objectName: modelData.id
                    readonly property string itemId: modelData.id || ""
                    readonly property bool showImage: machineConfigRoot.controlValue(itemId + ".Visible", true) === true
                    readonly property bool validImage: itemId !== "" && !!modelData.onImage && !!modelData.offImage
                    readonly property bool currentState:
                        machineConfigRoot.controlValue(itemId + ".CurrentState", true) === true
                    readonly property bool sizeItem: itemId.indexOf("switch_000_MA_Display_Size_Option") === 0

                    imageList: [modelData.onImage, modelData.offImage]
                    imageIndex: showImage && validImage ? (currentState ? 0 : 1) : -1
                    enabled: imageIndex !== -1
                    vwShapeItem: modelData.par
                    vwShapeItemBitNumber: modelData.vwBitNumber
                    vwShapeItemBitRange: 1
                    straufrufendeQML: "MachineConfig.qml"
                    largeImage: machineConfigRoot.homeValue("byPLC1_Displaysize", 10) === 21
                    visible: itemId === "switch_000_MA_Display_Size_Option2" ? machineConfigRoot.hardwareDisplaySize() > 10
                           : itemId === "switch_000_MA_Display_Size_Option3" ? machineConfigRoot.hardwareDisplaySize() > 15
                           : true

                    Text {
                        id: detailTextInIcon
                        objectName: "detailTextInIcon"
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        anchors.leftMargin: 10
                        anchors.bottomMargin: 10
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignBottom
                        visible: machineConfigElement.sizeItem
                        color: "white"
                        font.pixelSize: 24
                        text: machineConfigElement.itemId === "switch_000_MA_Display_Size_Option1" ? "10\""
                            : machineConfigElement.itemId === "switch_000_MA_Display_Size_Option2" ? "15\""
                            : machineConfigElement.itemId === "switch_000_MA_Display_Size_Option3" ? "21\"" : ""
                    }
                    MouseArea {
                        objectName: "clickArea"
                        anchors.fill: parent
                        enabled: machineConfigElement.enabled
                        onClicked: machineConfigRoot.itemClicked(machineConfigElement.itemId)
                    }
                }
            }
        }
    }

    Central {
        id: menuBar
        objectName: "menuBar"
        readonly property bool large: machineConfigRoot.displaySize() === 21
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconSources: large ? ["Open", "SaveSD", "", "Reload", "", "Parameters", "", "", ""]
                           : ["Open", "SaveSD", "", "Reload", "", "Parameters"]
        iconTexts: {
            var texts = [qsTr("Config") + machineConfigRoot.lang, qsTr("Save") + machineConfigRoot.lang, "",
                         qsTr("Reload") + machineConfigRoot.lang, "", qsTr("Parameters") + machineConfigRoot.lang]
            var places = large ? 9 : 6
            while (texts.length < places)
                texts.push("")
            return texts
        }
        onIconClicked: {
            if (!machineConfigRoot.configBackend)
                return
            if (element === 0)
                machineConfigRoot.configBackend.softKey0OnClick()
            else if (element === 1)
                machineConfigRoot.configBackend.softKey1OnClick()
            else if (element === 3)
                machineConfigRoot.configBackend.softKey3OnClick()
            else if (element === 5 && typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showServiceParamScreen()
        }
        onHomeIconClicked: {
            machineConfigRoot.visible = false
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showHomeScreen()
        }
        onMenuIconClicked: {
            if (typeof homeRoot !== "undefined" && homeRoot)
                homeRoot.showMainMenu()
        }
    }
}
