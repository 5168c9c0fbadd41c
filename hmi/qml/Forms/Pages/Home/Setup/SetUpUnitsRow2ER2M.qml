import QtQuick 2.4
import VorlaControls 1.0

// The setup view of the two-motor corner rounding: the top and bottom unit pictures,
// the two state buttons of the upper unit, the six corrections, the diagnosis
// preselection and the help key, which switches to the diagnosis view. Everything
// follows the setup popup's control data ("setupScreenControlData").
BaseScreen {
    id: er2mRoot
    objectName: "setUpUnitsRow2ER2M"

    // The help key was pressed: the home page shows the diagnosis view.
    signal er2MHelpClicked()
    // The exit key was pressed.
    signal exitClicked()

    readonly property var lang: typeof backend !== "undefined" && backend && backend.languageChangeTrigger !== undefined
                                   ? backend.languageChangeTrigger : ""
    readonly property int technicianLevel: 400

    function ctl(key, fallback) {
        if (typeof setupScreenControlData === "undefined" || !setupScreenControlData)
            return fallback
        var value = setupScreenControlData[key]
        return value === undefined || value === null ? fallback : value
    }
    function popupPresent() {
        return typeof setupScreenBackend !== "undefined" && setupScreenBackend !== null
    }
    function userLevel() {
        return typeof userManagementBackend !== "undefined" && userManagementBackend
               ? Number(userManagementBackend.currentUserGroupLevel) : 0
    }
    function valueFor(name) {
        if (!name)
            return undefined
        if (name.indexOf("Ch1.") === 0)
            return typeof plcData !== "undefined" && plcData ? plcData[name] : undefined
        return typeof backendData !== "undefined" && backendData ? backendData[name] : undefined
    }
    // The picture of the list at the index the value gives; empty without one.
    function picture(listKey, valueName) {
        var list = ctl(listKey, [])
        if (!list || list.length === 0)
            return ""
        var index = Number(valueFor(valueName))
        if (isNaN(index) || index < 0 || index >= list.length)
            index = 0
        return "qrc:/icons/" + list[index] + ".png"
    }
    function bitSet(name, bit) {
        var value = valueFor(name)
        return value !== undefined && value !== null && value !== "" && ((Number(value) >>> bit) & 1) === 1
    }

    // ---- the unit pictures ------------------------------------------------------------
    Image {
        id: m_pb13
        objectName: "m_pb13"
        x: 40
        y: 30
        width: 360
        height: 240
        fillMode: Image.PreserveAspectFit
        visible: ctl("m_pb13.Visible", false)
        source: visible ? picture("m_pb13.imageList", "Programm.Aggregate.044_ER2M_O") : ""
        MouseArea {
            anchors.fill: parent
            onPressed: if (popupPresent()) setupScreenBackend.m_pb13_MouseDown(mouse.x, m_pb13.width)
        }
    }
    Image {
        id: m_pb15
        objectName: "m_pb15"
        x: 40
        y: 300
        width: 360
        height: 240
        fillMode: Image.PreserveAspectFit
        visible: ctl("m_pb15.Visible", false)
        source: visible ? picture("m_pb15.imageList", "Programm.Aggregate.044_ER2M_U") : ""
        MouseArea {
            anchors.fill: parent
            onPressed: if (popupPresent()) setupScreenBackend.m_pb15_MouseDown(mouse.x, m_pb15.width)
        }
    }

    // ---- the state buttons of the upper unit --------------------------------------------
    Row {
        x: 430
        y: 30
        spacing: 20
        Repeater {
            model: [{ "name": "m_pb14", "value": "Programm.Aggregate.044_ER_O_SOK_H" },
                    { "name": "m_pb12", "value": "Programm.Aggregate.044_ER_O_SOK_V" }]
            delegate: Rectangle {
                objectName: modelData.name
                width: 110
                height: 110
                border.color: "#505050"
                color: "white"
                visible: ctl(modelData.name + ".Visible", false)
                Image {
                    anchors.fill: parent
                    anchors.margins: 4
                    fillMode: Image.PreserveAspectFit
                    source: parent.visible ? picture(modelData.name + ".imageList", modelData.value) : ""
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (!popupPresent())
                            return
                        if (modelData.name === "m_pb14")
                            setupScreenBackend.m_pb14_Click()
                        else
                            setupScreenBackend.m_pb12_Click()
                    }
                }
            }
        }
    }

    // ---- the corrections -----------------------------------------------------------------
    Grid {
        x: 430
        y: 170
        columns: 2
        columnSpacing: 30
        rowSpacing: 12
        Repeater {
            model: 6
            delegate: Row {
                id: correction
                readonly property int number: index + 1
                readonly property string keyPrefix: "Row2ER2M_m_varin" + number
                spacing: 8
                visible: number <= 4 || ctl(keyPrefix + ".Visible", true)
                Image {
                    width: 40
                    height: 40
                    fillMode: Image.PreserveAspectFit
                    // The pictures of the horizontal adjusting motors.
                    visible: correction.number >= 5 && ctl("m_pb" + correction.number + ".Visible", true)
                    source: visible && ctl("m_pb" + correction.number + ".imageList", []).length > 0
                            ? "qrc:/icons/" + ctl("m_pb" + correction.number + ".imageList", [])[0] + ".png" : ""
                }
                VarIn {
                    objectName: "m_varin" + correction.number
                    width: 300
                    labelText: String(correction.number)
                    vwItem: ctl(correction.keyPrefix + ".VWItem.Name", "")
                    precisionValue: ctl(correction.keyPrefix + ".VWItem.DecPoint", 1)
                    onUserChangedData: if (popupPresent())
                                           setupScreenBackend.m_varin_Change("m_varin" + correction.number, "StopEdit")
                }
            }
        }
    }

    // ---- diagnosis preselection, status, keys -----------------------------------------------
    CustomCheckBox {
        id: m_cbVorwahlVonVisu
        objectName: "m_cbVorwahlVonVisu"
        x: 430
        y: 360
        width: 300
        readonly property string word: ctl("m_cbVorwahlVonVisu.VWItem.Name", "")
        readonly property int bit: ctl("m_cbVorwahlVonVisu.VWItem.BitNumber", 0)
        visible: ctl("m_cbVorwahlVonVisu.Visible", false)
        text: qsTr("Diagnostic") + lang
        checked: bitSet(word, bit)
        onClicked: {
            if (word !== "" && typeof backend !== "undefined" && backend)
                backend.setBitData(word, bit, checked)
            if (popupPresent())
                setupScreenBackend.m_cbVorwahlVonVisu_Click()
            checked = Qt.binding(function() { return er2mRoot.bitSet(word, bit) })
        }
    }
    Text {
        id: lbStatus3
        objectName: "lbStatus3"
        x: 430
        y: 420
        width: 800
        text: ctl("lbStatus3.Text", "")
        visible: userLevel() >= technicianLevel && text !== ""
        font.pixelSize: 16
        elide: Text.ElideRight
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        spacing: 20
        CustomButton {
            id: m_ibHelp
            objectName: "m_ibHelp"
            labelText: qsTr("Help") + lang
            visible: userLevel() >= technicianLevel && ctl("m_ibHelp.Visible", false)
            onButtonClicked: {
                if (popupPresent())
                    setupScreenBackend.m_ibHelp_Click()
                er2mRoot.er2MHelpClicked()
            }
        }
        CustomButton {
            objectName: "m_ibExit"
            labelText: qsTr("Exit") + lang
            onButtonClicked: {
                er2mRoot.visible = false
                er2mRoot.exitClicked()
            }
        }
    }
}
