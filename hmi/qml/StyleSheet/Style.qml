pragma Singleton
import QtQuick 2.4

// Sizes of the pages by panel size: 10 inch 1280 x 800, 15 inch 1366 x 768,
// 21 inch 1920 x 1080.
QtObject {
    property int screenSize: 10
    readonly property int width: screenSize === 21 ? 1920 : (screenSize === 15 ? 1366 : 1280)
    readonly property int height: screenSize === 21 ? 1080 : (screenSize === 15 ? 768 : 800)

    // Bar colours of the maintenance gauges: up to 10 %, up to 20 %, above.
    readonly property QtObject userMaintenance: QtObject {
        readonly property string limit1Color: "red"
        readonly property string limit2Color: "orange"
        readonly property string limit3Color: "green"
    }
    // Tab bars and tree rows of the service pages.
    readonly property int tabWidth: 180
    readonly property int rowHeight: 50
    readonly property int largeMargin: 20
    readonly property color tabTextColor: "black"
    readonly property color selectedTextColor: "white"
    // Controls that cannot be used at the moment.
    readonly property color disabledColor: "#a0a0a0"
    // The background of the service pages, and of a status label without a result.
    readonly property color backgroundColor: "#e6e6e6"
}
