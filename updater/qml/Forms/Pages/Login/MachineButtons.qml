import QtQuick 2.15
import QtQuick.Controls 2.15
import MachineTypeEnums 4.0

// The four machine-class buttons of the start page.
Row {
    id: machineButtons
    objectName: "machineButtons"

    property bool loggedIn: false

    // The start page runs the busy indicator while a class is initialised.
    signal busyIndicatorRequested()

    spacing: 12

    Timer {
        id: initTimer
        property int machineClass: 0
        interval: 10
        onTriggered: homeScreenBackend.initMachine(machineClass)
    }

    function choose(machineClass) {
        machineButtons.busyIndicatorRequested()
        initTimer.machineClass = machineClass
        initTimer.restart()
    }

    Repeater {
        model: [
            { name: "vorlaButton", image: "qrc:/icons/ossirak.png", machineClass: MachineType.Vorla },
            { name: "millingButton", image: "qrc:/icons/bremsa.png", machineClass: MachineType.Milling },
            { name: "sawButton", image: "qrc:/icons/lintu_550.png", machineClass: MachineType.Saw },
            { name: "xjpButton", image: "qrc:/icons/Image_Lintu_Automatic.png", machineClass: MachineType.XJP }
        ]
        delegate: Button {
            objectName: modelData.name
            width: 160
            height: 120
            enabled: machineButtons.loggedIn
            icon.source: modelData.image
            icon.width: 140
            icon.height: 100
            icon.color: "transparent"
            onClicked: machineButtons.choose(modelData.machineClass)
        }
    }
}
