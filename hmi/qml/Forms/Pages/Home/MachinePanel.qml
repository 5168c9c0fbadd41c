import QtQuick 2.4
import VorlaControls 1.0
import PlcTags 1.0
import PlcPaths 1.0

// The machine panel of the home page: one key per station, the workpiece and edge
// input fields, the glue pot, premelter and hot-air elements, the result views and
// the watchers of the PLC values the home screen reacts to. Every binding falls back
// to its default while a control-data key, a map or the backend is missing.
Item {
    id: panel
    objectName: "machinePanelView"

    readonly property string visu: PlcTag.Root + ".V_Maschine."
    // The axes are no part of the machine structure.
    readonly property string axes: PlcTag.Root + "."
    // The panel size in inch (10, 15 or 21) and the key size that goes with it.
    property int displaySize: Number(controlValue("byPLC1_Displaysize", 10)) || 10
    readonly property int keySize: displaySize >= 21 ? 130 : (displaySize >= 15 ? 110 : 84)
    readonly property int fieldWidth: displaySize >= 21 ? 420 : (displaySize >= 15 ? 360 : 300)
    readonly property int fontSize: displaySize >= 21 ? 20 : (displaySize >= 15 ? 18 : 15)
    // Temperatures are shown in Fahrenheit while the backend says so.
    property bool fahrenheit: typeof backendData !== "undefined" && backendData
                              && backendData["Umschaltung_Celsius_Fahrenheit"] === true
    // The page whose number pad and keyboard the input fields open (the home page);
    // null: the fields are typed in place.
    property var keypadHost: null
    // The program-type key: a touch on its right half (x above 154) steps the type
    // forward, elsewhere backward.
    readonly property int programKeyWidth: 310
    // The last values the thickness and height fields offer, in millimetres (the
    // lists store them in hundredths and tenths).
    property var thicknessValues: []
    property var heightValues: []
    function shownLastValues(list, factor) {
        var shown = []
        for (var i = 0; list && i < list.length; ++i) {
            var number = Number(list[i])
            if (!isNaN(number))
                shown.push(String(number / factor))
        }
        return shown
    }

    function controlValue(key, fallback) {
        if (typeof homeScreenControlData === "undefined" || !homeScreenControlData)
            return fallback
        var value = homeScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    // A limit of an input field from the control data; -1 (none) while absent.
    function limitValue(key) {
        var value = Number(controlValue(key, -1))
        return isNaN(value) ? -1 : value
    }
    function plcValue(name) {
        if (typeof plcData === "undefined" || !plcData || name === "")
            return undefined
        return plcData[name]
    }
    function backendReady() {
        return typeof homeScreenBackend !== "undefined" && homeScreenBackend !== null
    }
    function call(name, args) {
        if (!backendReady() || typeof homeScreenBackend[name] !== "function")
            return
        homeScreenBackend[name].apply(homeScreenBackend, args || [])
    }
    // A station key was touched in setup mode (after setupClick).
    signal setupStationTouched(string name)
    function refreshLastValues() {
        if (!backendReady())
            return
        thicknessValues = shownLastValues(homeScreenBackend.getThicknessDataList(), 100)
        heightValues = shownLastValues(homeScreenBackend.getHeightDataList(), 10)
    }
    Component.onCompleted: {
        refreshLastValues()
        for (var i = 0; i < keys.children.length; ++i) {
            var key = keys.children[i]
            if (key.setupTouched !== undefined && key !== programKey)
                key.setupTouched.connect(panel.setupStationTouched)
        }
    }
    Connections {
        target: panel.backendReady() ? homeScreenBackend : null
        ignoreUnknownSignals: true
        function onUpdateUndoList() { panel.refreshLastValues() }
    }

    // ---- PLC watchers: each calls its slot once per change of the value ------------
    Item {
        id: lockWatcher
        property var value: panel.plcValue(panel.visu + "Ma000_Ma.Status.bEingabeSperren")
        onValueChanged: if (value !== undefined) panel.call("m_sisEingabeSperren_Change", [value === true])
    }
    Item {
        property var value: panel.plcValue(panel.visu + "Ag020_LW.byState")
        onValueChanged: if (value !== undefined) panel.call("m_sisTempEingabeSperren_Change", [Number(value)])
    }
    Item {
        property var value: panel.plcValue(panel.visu + "Ag020_LW.bDiagnoseAktiv_TR")
        onValueChanged: if (value !== undefined)
                            panel.call("tavrin_CartridgeDiagnostic_ActiveStateChange", [value === true])
    }

    // ---- station keys ----------------------------------------------------------------
    // A machine with many stations has more keys than the panel shows: they scroll.
    Flickable {
        id: keyArea
        objectName: "stationKeyArea"
        anchors { left: parent.left; right: fields.left; top: parent.top; bottom: results.top; margins: 8 }
        clip: true
        contentWidth: width
        contentHeight: keys.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        Flow {
            id: keys
            width: keyArea.width
            spacing: 6

            StationKey { objectName: "m_pb040_FA"; slotName: "m_pb040_FA_Click"; indexItem: "Programm.Aggregate.040_FA"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb040_FA_Lineal"; slotName: "m_pb040_FA_Lineal_Click"; indexItem: "Programm.Aggregate.040_FA_Lineal"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb015_KZ_Kantenzufuhrung"; slotName: "m_pb015_KZ_Kantenzufuhrung_Click"; indexItem: "Programm.Aggregate.015_KZ"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb030_SS_Schlagschere"; slotName: "m_pb030_SS_Schlagschere_Click"; indexItem: "Programm.Aggregate.030_SS"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb022_AP_Anpress"; slotName: "m_pb022_AP_Anpress_Click"; indexItem: "Programm.Aggregate.022_AP"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb031_KA_Kappen"; fixedImages: ["Image_031_KA_Kappen_0", "Image_031_KA_KappenHinten_0", "Image_031_KA_KappenVorne_0", "Image_031_KA_Kappen15Grad_0", "Image_031_KA_KappenHinten15_0", "Image_031_KA_KappenVorne15_0"]; slotName: "m_pb031_KA_Kappen_Click"; indexItem: "Programm.Aggregate.031_KA"; width: panel.keySize; height: panel.keySize }
            StationKey {
                objectName: "m_pb031_KA_KappenSchwenk"; fixedImages: ["Image_031_KA_Schwenken0Grad_0", "Image_031_KA_SchwenkenXGrad_0", "Image_031_KA_Schwenken_1"]; slotName: "m_pb031_KA_KappenSchwenk_Click"
                indexItem: "Programm.Aggregate.031_KA_Schwenk"; width: panel.keySize; height: panel.keySize
                Image {
                    objectName: "m_pb031_KA_KappenSchwenk_Hand"
                    anchors { left: parent.left; bottom: parent.bottom; margins: 4 }
                    width: 24; height: 24
                    visible: panel.controlValue("m_pb031_KA_KappenSchwenk_Hand.Visible", false) === true
                    source: visible ? panel.controlValue("m_pb031_KA_KappenSchwenk_Hand.Source", "qrc:/icons/IconHandWhite.png") : ""
                }
            }
            StationKey { objectName: "m_pb043_KF_KombiFräs_Oben"; handName: "m_pb043_KF_KombiFras_Oben"; slotName: "m_pb043_KF_KombiFras_Oben_Click"; indexItem: "Programm.Aggregate.043_KF_o"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb043_KF_KombiFräs_Unten"; handName: "m_pb043_KF_KombiFras_Unten"; slotName: "m_pb043_KF_KombiFras_Unten_Click"; indexItem: "Programm.Aggregate.043_KF_u"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb050_RZ_RaZiehklinge"; fixedImages: ["Image_050_RZ_Radienziehklinge_0", "Image_050_RZ_RadienziehklingeOben_0", "Image_050_RZ_RadienziehklingeUnten_0", "Image_050_RZ_Radienziehklinge_1"]; slotName: "m_pb050_RZ_RadZiehklinge_Click"; indexItem: "Programm.Aggregate.050_RZ"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb044_ER_Eckenrunden"; slotName: "m_pb044_ER_Eckenrunden_Click"; indexItem: "Programm.Aggregate.044_ER"; width: panel.keySize; height: panel.keySize }
            StationKey {
                objectName: "m_pb044_ER_Eckenrunden2M"; slotName: "m_pb044_ER_Eckenrunden2M_Unten_Click"
                indexItem: "Programm.Aggregate.044_ER2M_O"; width: panel.keySize; height: panel.keySize
                imageList: panel.backendReady() ? homeScreenBackend.getImageList("m_pb044_ER_Eckenrunden2M_Oben") : []
                imageList2: panel.backendReady() ? homeScreenBackend.getImageList("m_pb044_ER_Eckenrunden2M_Unten") : []
                imageIndex2: {
                    var value = typeof backendData !== "undefined" && backendData ? backendData["Programm.Aggregate.044_ER2M_U"] : undefined
                    return value === undefined || value === null ? -1 : Number(value)
                }
            }
            StationKey { objectName: "m_pb044_ER_EckenrundenWerk"; indexItem: "Programm.Aggregate.044_ER_Werk"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb051_FZ_FlZiehklinge"; indicatorName: "m_sh051_FZ_FlZiehklinge"; fixedImages: ["Image_051_FZ_Flaechenziehklinge_0", "Image_051_FZ_FlaechenziehklingeOben_0", "Image_051_FZ_FlaechenziehklingeUnten_0", "Image_051_FZ_Flaechenziehklinge_1"]; slotName: "m_pb051_FZ_FlZiehklinge_Click"; indexItem: "Programm.Aggregate.051_FZ"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb045_NU_Nuten_H"; indicatorName: "m_sh045_NU_Nuten_H"; fixedImages: ["Image_045_NU_Nuten_NH_PH_0", "Image_045_NU_Nuten_NV_PH_0", "Image_045_NU_Nuten_Hor_1"]; slotName: "m_pb045_NU_Nuten_Click"; indexItem: "Programm.Aggregate.045_NUT"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb045_NU_Nuten_V"; indicatorName: "m_sh045_NU_Nuten_V"; fixedImages: ["Image_045_NU_Nuten_NH_PV_0", "Image_045_NU_Nuten_NV_PV_0", "Image_045_NU_Nuten_1"]; slotName: "m_pb045_NU_Nuten_Click"; indexItem: "Programm.Aggregate.045_NUT"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb053_PO_Polier"; indicatorName: "m_sh053_PO_Polier"; slotName: "m_pb053_PO_Polier_Click"; indexItem: "Programm.Aggregate.053_PO"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb053_PO_RM"; fixedImages: ["Image_053_PO_Reinigungsmittel_Ein_0", "Image_053_PO_Reinigungsmittel_Aus_0"]; slotName: "m_pb053_PO_Reinigungsmittel_Click"; indexItem: "Programm.Aggregate.053_PO_RM"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb053_PO_Trennmittel"; fixedImages: ["Image_053_PO_Trennmittel_0", "Image_053_PO_Trennmittel_1", "Image_053_PO_Trennmittel_Aus_0"]; slotName: "m_pb053_PO_Trennmittel_Click"; indexItem: "Programm.Aggregate.053_PO_Trennmittel"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb053_PO_Antistatik"; slotName: "m_pb053_PO_Antistatik_Click"; indexItem: "Programm.Aggregate.053_PO_AS"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb053_PO_GleitAntistatik"; slotName: "m_pb053_PO_GleitAntistatik_Click"; indexItem: "Programm.Aggregate.053_PO_AntiS"; width: panel.keySize; height: panel.keySize }
            StationKey {
                id: glueKey
                objectName: "m_pb020_LW_Heizung"; fixedImages: ["Image_020_LW_Temp_0", "Image_020_LW_Temp_LWGGL_0", "Image_020_LW_Temp_HotAir_0", "Image_020_LW_VorschmelzerGross_0", "Image_020_LW_VorschmelzerGross_1"]; slotName: "m_pb020_LW_Heizung_Click"
                indexItem: "Programm.Aggregate.020_LW"; width: panel.keySize; height: panel.keySize
                property bool open: panel.controlValue("m_pb020_LW_Heizung.open", false) === true
            }
            StationKey { objectName: "m_pb19_Gluebox_Agg_ein"; slotName: "m_pb19_Gluebox_Agg_ein_Click"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "glueBox_FrontEdgeCover"; fixedImages: ["Image_021_GlueBox_Stirnkantenabdeckung_0", "Image_021_GlueBox_Stirnkantenabdeckung_Hinten_0", "Image_021_GlueBox_Stirnkantenabdeckung_Vorne_0"]; slotName: "glueBox_FrontEdgeCover_Click"; indexItem: "Programm.Aggregate.021_GlueBox"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "TavrinRect"; fixedImages: ["Image_020_LW_Temp_tavrin_0"]; slotName: "m_pb020_LW_Tavrin_Heizung_Click"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb055_WS_Retour"; indicatorName: "m_sh055_WS_Retour"; fixedImages: ["Image_055_WS_Retour_0", "Image_055_WS_Retour_1"]; slotName: "m_pb055_WS_Retour_Click"; indexItem: "Programm.Aggregate.055_WS"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb015_InfrarotLampe"; slotName: "m_pb015_InfrarotLampe_Click"; indexItem: "Programm.Aggregate.015_KZ_Lampe"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb000_MA_Beleucht"; indicatorName: "m_sh000_MA_Beleucht"; slotName: "m_pb000_MA_Beleucht_Click"; width: panel.keySize; height: panel.keySize }
            StationKey {
                objectName: "myVarOut013_KF_V1_V2"; slotName: "myVarOut013_KF_V1_V2_Click"; width: panel.keySize; height: panel.keySize
                enabled: panel.controlValue("myVarOut013_KF_V1_V2.Enable", true) === true
            }
            StationKey { objectName: "m_pb012_DB_Hohe"; indexItem: "Programm.Aggregate.012_DB"; width: panel.keySize; height: panel.keySize }
            StationKey { objectName: "m_pb040_FA_Kantenstaerke"; indicatorName: "m_sh040_FA_Kantenstaerke"; width: panel.keySize; height: panel.keySize }
            StationKey {
                id: programKey
                objectName: "m_pb_Programme"; indexItem: "Programm.Aggregate.015_Programm"; width: panel.programKeyWidth; height: panel.keySize
                touchable: false
                Text {
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 }
                    text: "\u25c0"; color: "#606060"; font.pixelSize: panel.fontSize
                }
                Text {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 }
                    text: "\u25b6"; color: "#606060"; font.pixelSize: panel.fontSize
                }
                MouseArea {
                    objectName: "m_pb_Programme_Touch"
                    anchors.fill: parent
                    enabled: programKey.enabled
                    onClicked: {
                        if (programKey.setupMode()) {
                            panel.call("setupClick", ["m_pb_Programme"])
                            panel.setupStationTouched("m_pb_Programme")
                        }
                        else
                            panel.call("m_pb_Programme_MouseDown", [Math.round(mouse.x), Math.round(mouse.y)])
                    }
                }
            }
        }
    }

    // ---- input fields and displays ------------------------------------------------------
    Column {
        id: fields
        anchors { right: parent.right; top: parent.top; margins: 8 }
        width: panel.fieldWidth
        spacing: 6

        VarIn {
            objectName: "myVarIn040_FA_Kantenstärke"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Kantenstaerke")
            vwItem: panel.visu + "Ag015_KZ.diVisuKantenstaerkeSoll"
            precisionValue: 2
            keypadHost: panel.keypadHost
            // Only an upper limit is given; a thickness is never below 0. A limit of 0 is
            // a parameter not set and leaves the field unlimited.
            maxValue: panel.limitValue("Kantenstaerke.LimitMax") > 0 ? panel.limitValue("Kantenstaerke.LimitMax") : -1
            minValue: maxValue === -1 ? -1 : 0
            visible: panel.controlValue("myVarIn040_FA_Kantenstaerke.Visible", true) === true
            enabled: panel.controlValue("myVarIn040_FA_Kantenstärke.Enabled", true) === true
            lastValues: panel.thicknessValues; lastValuesLeft: true
            onUserChangedData: {
                panel.call("myVarIn040_FA_Kantenstarke_VerifyEditValue")
                // The stored hundredths back in millimetres: the list scales them once.
                panel.call("updateThicknessList", [Number(newValue) / precisionFactor])
            }
        }
        VarIn {
            objectName: "myVarIn012_DB_Höhe"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Hoehe")
            vwItem: panel.axes + PlcPath.V_AxisHoeh_diVisuPositionSoll
            precisionValue: 1
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("KantenHoehe.LimitMin")
            maxValue: panel.limitValue("KantenHoehe.LimitMax")
            visible: panel.controlValue("myVarIn012_DB_Höhe.Visible", true) === true
            enabled: panel.controlValue("myVarIn012_DB_Höhe.Enabled", true) === true
            lastValues: panel.heightValues; lastValuesLeft: true
            onUserChangedData: {
                panel.call("myVarIn012_DB_Hohe_VerifyEditValue")
                panel.call("updateHeightList", [Number(newValue) / precisionFactor])
            }
        }
        VarIn {
            objectName: "myVarIn040_FA_LinealSoll"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Lineal")
            vwItem: panel.axes + PlcPath.V_AxisLine_diVisuPositionSoll
            precisionValue: 1
            keypadHost: panel.keypadHost
            visible: panel.controlValue("myVarIn040_FA_LinealSoll.Visible", true) === true
            enabled: panel.controlValue("myVarIn040_FA_LinealSoll.Enabled", true) === true
            onUserChangedData: panel.call("myVarIn040_FA_LinealSoll_VerifyEditValue")
        }
        VarIn {
            id: grooveHoriz
            objectName: "myVarIn045_NU_NutenHorizSoll"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("NutHorizontal")
            vwItem: String(panel.controlValue("myVarIn045_NU_NutenHorizSoll.VWItem.Name", ""))
            vwItemTarget: String(panel.controlValue("myVarIn045_NU_NutenHorizSoll.VWItemTargetName", ""))
            precisionValue: Number(panel.controlValue("myVarIn045_NU_NutenHorizSoll.VWItem.DecPoint", 0))
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("myVarIn045_NU_NutenHorizSoll.LimitMin")
            maxValue: panel.limitValue("myVarIn045_NU_NutenHorizSoll.LimitMax")
            visible: panel.controlValue("myVarIn045_NU_NutenHorizSoll.Visible", true) === true
            enabled: panel.controlValue("myVarIn045_NU_NutenHorizSoll.Enabled", true) === true
            // The groove depth display asks for the pad; the request is taken back
            // right after (not inside this change), so that the next press asks again.
            property bool padRequested: panel.controlValue("myVarIn045_NU_NutenHorizSoll.showNumPad", false) === true
            onPadRequestedChanged: {
                if (!padRequested)
                    return
                openKeypad()
                Qt.callLater(function() { homeScreenControlData["myVarIn045_NU_NutenHorizSoll.showNumPad"] = false })
            }
            onUserChangedData: panel.call("myVarIn045_NU_NutenSoll_VerifyEditValue", [Number(newValue)])
        }
        VarIn {
            objectName: "myVarIn045_NU_NutenVertSoll"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("NutVertikal")
            vwItem: String(panel.controlValue("myVarIn045_NU_NutenVertSoll.VWItem.Name", ""))
            vwItemTarget: String(panel.controlValue("myVarIn045_NU_NutenVertSoll.VWItemTargetName", ""))
            precisionValue: Number(panel.controlValue("myVarIn045_NU_NutenVertSoll.VWItem.DecPoint", 0))
            keypadHost: panel.keypadHost
            visible: panel.controlValue("myVarIn045_NU_NutenVertSoll.Visible", true) === true
            enabled: panel.controlValue("myVarIn045_NU_NutenVertSoll.Enabled", true) === true
            onUserChangedData: panel.call("myVarIn045_NU_NutenSoll_VerifyEditValue", [Number(newValue)])
        }
        VarIn {
            objectName: "myVarIn020_LW_Temp"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Leimtemperatur")
            vwItem: panel.visu + "Ag020_LW.diTempLeimSoll"
            isTemperature: true; fahrenheit: panel.fahrenheit
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("myVarIn020_LW_Temp.LimitMin")
            maxValue: panel.limitValue("myVarIn020_LW_Temp.LimitMax")
            visible: panel.controlValue("myVarIn020_LW_Temp.Visible", true) === true
            enabled: panel.controlValue("myVarIn020_LW_Temp.Enabled", true) === true
            onUserChangedData: panel.call("myVarIn020_LW_Temp_MouseUp")
        }
        VarIn {
            objectName: "myVarIn020_LW_ZL_TempD"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("TempDuese")
            vwItem: panel.visu + "Ag020_LW.diTavrinTempDuese"
            isTemperature: true; fahrenheit: panel.fahrenheit
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("myVarIn020_LW_ZL_TempD.LimitMin")
            maxValue: panel.limitValue("myVarIn020_LW_ZL_TempD.LimitMax")
            visible: panel.controlValue("myVarIn020_LW_ZL_TempD.Visible", true) === true
            onUserChangedData: panel.call("myVarIn020_LW_ZL_TempD_MouseUp")
        }
        VarIn {
            objectName: "myVarIn020_LW_ZL_TempLH"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("TempLufterhitzer")
            vwItem: panel.visu + "Ag020_LW.diTavrinTempLufterhitzer"
            isTemperature: true; fahrenheit: panel.fahrenheit
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("myVarIn020_LW_ZL_TempLH.LimitMin")
            maxValue: panel.limitValue("myVarIn020_LW_ZL_TempLH.LimitMax")
            onUserChangedData: panel.call("myVarIn020_LW_ZL_TempLH_MouseUp")
        }
        VarIn {
            objectName: "myVarIn021_GlueBox_GlueStrip_Length"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Leimstreifenlaenge")
            vwItem: panel.visu + "Ag021_GB.diLeimstreifenlaenge"
            keypadHost: panel.keypadHost
            minValue: panel.limitValue("myVarIn021_GlueBox_GlueStrip_Length.LimitMin")
            maxValue: panel.limitValue("myVarIn021_GlueBox_GlueStrip_Length.LimitMax")
            textColor: String(panel.controlValue("myVarIn021_GlueBox_GlueStrip_Length.Text.Color", "white")) === "white"
                       ? "black" : String(panel.controlValue("myVarIn021_GlueBox_GlueStrip_Length.Text.Color", "black"))
            visible: panel.controlValue("myVarIn021_GlueBox_GlueStrip_Length.Visible", false) === true
        }
        VarOut {
            objectName: "varOut020_LW_Temp_Soll"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("LeimtemperaturIst")
            vwItem: panel.visu + "Ag020_LW.diTempLeimIst"
            isTemperature: true; fahrenheit: panel.fahrenheit
            visible: panel.controlValue("varOut020_LW_Temp_Soll.Visible", true) === true
        }
        VarOut {
            objectName: "varOut020_LW_Reichweite"
            width: parent.width; fontSize: panel.fontSize; labelColor: "white"
            labelText: qsTr("Reichweite")
            vwItem: panel.visu + "Ag020_LW.diReichweite"
            visible: panel.controlValue("varOut020_LW_Reichweite.Visible", true) === true
        }
        Rectangle {
            objectName: "bar_LeimbeckenFuellstand"
            width: parent.width; height: 16
            color: "#404040"
            visible: panel.controlValue("bar_LeimbeckenFuellstand.Visible", true) === true
            Rectangle {
                height: parent.height
                color: "#e0a020"
                width: parent.width * Math.max(0, Math.min(100, Number(panel.plcValue(panel.visu + "Ag020_LW.byFuellstand")) || 0)) / 100
            }
        }
        Row {
            spacing: 6
            UnitsElement {
                objectName: "shLeimbeckenFuellstand"
                width: 40; height: 40
                imageList: ["Image_020_LW_VS_0"]
                imageIndex: 0
                vwShapeItem: String(panel.controlValue("shLeimbeckenFuellstand.VWItem.Name", ""))
                vwShapeItemBitNumber: Number(panel.controlValue("shLeimbeckenFuellstand.VWItem.BitNumber", 0))
                straufrufendeQML: "Home.qml"
                visible: panel.controlValue("shLeimbeckenFuellstand.Visible", true) === true
            }
            Rectangle {
                objectName: "graphItemVS"
                width: 40; height: 40
                color: "#303030"; border.color: "#808080"
                visible: panel.controlValue("graphItemVS.Visible", true) === true
            }
            Rectangle {
                objectName: "workPiece_GlueBoxElement"
                width: 40; height: 40
                color: "#303030"; border.color: "#e0a020"
                Image { anchors.fill: parent; anchors.margins: 2; source: "qrc:/icons/Image_021_LW_Temp_GlueBox_0.png" }
                visible: panel.controlValue("workPiece_GlueBoxElement.Visible", false) === true
            }
        }
    }

    // ---- result views ----------------------------------------------------------------
    Row {
        id: results
        anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
        spacing: 8
        Item {
            width: panel.keySize * 2; height: panel.keySize
            UnitsElement {
                objectName: "m_pb_ERG_SA"
                anchors.fill: parent
                imageList: panel.backendReady() ? homeScreenBackend.getImageList("m_pb_ERG_SA") : []
                imageIndex: { var v = typeof backendData !== "undefined" && backendData ? backendData["Programm.Aggregate.ERG_SA"] : undefined; return v === undefined || v === null ? -1 : Number(v) }
            }
            UnitsElement {
                objectName: "m_pb_ERG_SA_045_NU"
                anchors { right: parent.right; bottom: parent.bottom }
                width: parent.height / 2; height: parent.height / 2
                imageList: panel.backendReady() ? homeScreenBackend.getImageList("m_pb_ERG_SA_045_NU") : []
                imageIndex: Number(panel.controlValue("m_pb_ERG_SA_045_NU.ImageIndex", -1))
                visible: panel.controlValue("m_pb_ERG_SA_045_NU.Visible", false) === true
            }
        }
        Item {
            width: panel.keySize * 2; height: panel.keySize
            UnitsElement {
                objectName: "m_pb_ERG_WS"
                anchors.fill: parent
                imageList: panel.backendReady() ? homeScreenBackend.getImageList("m_pb_ERG_WS") : []
                imageIndex: { var v = typeof backendData !== "undefined" && backendData ? backendData["Programm.Aggregate.ERG_WA"] : undefined; return v === undefined || v === null ? -1 : Number(v) }
            }
            Repeater {
                model: ["m_pb_ERG_WS_014_LUE", "m_pb_ERG_WS_043_KF_TBO", "m_pb_ERG_WS_043_KF_TBU",
                        "m_pb_ERG_WS_015_KA_hi", "m_pb_ERG_WS_015_KA_vo"]
                StationKey {
                    objectName: modelData
                    touchable: false
                    x: index * (parent.width / 5); y: parent.height / 2
                    width: parent.width / 5; height: parent.height / 2
                    imageIndex: imageList.length > 0 ? 0 : -1
                    imageList2: imageList
                    imageIndex2: Number(panel.controlValue(modelData + ".imageIndex2", -1))
                    visible: panel.controlValue(modelData + ".Visible", modelData.indexOf("KF_TB") >= 0) === true
                }
            }
        }
    }
}
