import QtQuick 2.4
import VorlaControls 1.0

// The USB bus capture: runs while shown; the stop key ends it and saves it onto a
// stick (a second press retries a backup that failed), the close key hides the page.
BaseScreen {
    id: captureRoot
    objectName: "usbTelegramMonitoringScreen"

    Text {
        x: 40; y: 40; width: parent.width - 80
        text: qsTr("The USB bus is being recorded. Press Stop to end the recording and save it onto a USB stick.")
        font.pixelSize: 22
        wrapMode: Text.WordWrap
    }
    Row {
        x: 40; y: 200
        spacing: 30
        CustomButton {
            objectName: "stopCaptureButton"
            width: 240; labelText: qsTr("Stop")
            onButtonClicked: {
                if (typeof usbTelegramMonitoringBackend !== "undefined" && usbTelegramMonitoringBackend)
                    usbTelegramMonitoringBackend.stopUsbTelegramMonitoring()
            }
        }
        CustomButton {
            objectName: "closeCaptureButton"
            width: 240; labelText: qsTr("Close")
            onButtonClicked: captureRoot.visible = false
        }
    }
}
