import QtQuick 2.4
import QtQuick.Window 2.2
import QtTest 1.1
import "qrc:/Forms/Pages/Service"

// The USB capture page: its stop key ends the capture through the backend, its close
// key hides the page.
TestCase {
    name: "UsbTelegramMonitoringPage"
    when: windowShown
    width: 1280
    height: 800

    Window {
        width: 1280
        height: 800
        visible: true
        UsbTelegramMonitoring {
            id: capturePage
            anchors.fill: parent
            visible: true
        }
    }

    function child(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = child(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_1_reviewScreenshot() {
        compare(editorProbe.reviewShot(capturePage, "usb_telegram_monitoring_page"), "")
    }

    function test_2_stopAndClose() {
        var kills = editorProbe.systemActionCount("killall tcpdump")
        mouseClick(child(capturePage, "stopCaptureButton"))
        compare(editorProbe.systemActionCount("killall tcpdump"), kills + 1)
        verify(capturePage.visible)
        mouseClick(child(capturePage, "closeCaptureButton"))
        verify(!capturePage.visible)
    }
}
