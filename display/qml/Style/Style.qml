pragma Singleton
import QtQuick 2.15

// Sizes and colours of the display tool's pages (the 15-inch layout).
QtObject {
    readonly property int width: 1366
    readonly property int height: 768
    readonly property color background: "black"
    readonly property color buttonColor: "#606060"
    readonly property color textColor: "white"
    readonly property int buttonWidth: 250
    readonly property int buttonHeight: 50
    readonly property int buttonSpacing: 15
    readonly property int buttonFontSize: 18
}
