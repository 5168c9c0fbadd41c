import QtQuick 2.4
import "../../../../StyleSheet"
import PlcTags 1.0

// The chain feeder's element of the program page: one button in its top left corner
// that opens or closes the belt pretensioner. Its frame shows bit 17 of the second
// preselection word as the PLC holds it; a touch asks the backend to toggle the bit.
Item {
    id: feeder
    objectName: "SetupChainFeeder"
    property var homePage: null

    width: button.width
    height: button.height

    SetUnitsRowElement {
        id: button
        objectName: "m_pbBeltPretensioner"
        anchors { left: parent.left; top: parent.top }
        homePage: feeder.homePage
        straufrufendeQML: "SetupChainFeeder"
        varInVisible: false
        imageList: ["Image_013_BeltPreTenser_0"]
        imageIndex: 0
        vwShapeItem: PlcTag.V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu2
        vwShapeItemBitNumber: 17
        vwShapeItemBitRange: 1
        onClicked: {
            if (typeof setupChainFeederScreenBackend !== "undefined" && setupChainFeederScreenBackend)
                setupChainFeederScreenBackend.beltPretensionerClicked()
        }
    }
}
