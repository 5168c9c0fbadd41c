import QtQuick 2.4
import VorlaControls 1.0

// The diagnosis box of the station pages: ticked while the bit that the popup named
// ("m_cbVorwahlVonVisu.VWItem.Name" and ".VWItem.BitNumber") is set in "plcData"
// (bit -1: the value itself). A click sets or clears that bit through the backend,
// which checks the operator's rights, then tells the popup.
CustomCheckBox {
    id: box
    // The page whose control data the box reads.
    property var hostPage: null
    readonly property string itemName: hostPage ? String(hostPage.cd("m_cbVorwahlVonVisu.VWItem.Name", "")) : ""
    readonly property int bitNumber: hostPage ? Number(hostPage.cd("m_cbVorwahlVonVisu.VWItem.BitNumber", -1)) : -1
    readonly property int bitState: {
        if (itemName === "" || typeof plcData === "undefined" || !plcData)
            return 0
        var value = plcData[itemName]
        if (value === undefined || value === null)
            return 0
        if (bitNumber < 0)
            return Number(value) ? 1 : 0
        return ((Number(value) >>> bitNumber) & 1) ? 1 : 0
    }

    width: 360
    text: qsTr("Diagnostic")
    visible: hostPage ? hostPage.shown("m_cbVorwahlVonVisu") : false
    checked: bitState === 1
    onClicked: {
        if (typeof backend !== "undefined" && backend)
            backend.setBitData(itemName, bitNumber, checked)
        if (hostPage)
            hostPage.call("m_cbVorwahlVonVisu_Click", [])
        checked = Qt.binding(function() { return box.bitState === 1 })
    }
}
