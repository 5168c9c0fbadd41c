import QtQuick 2.15
import QtTest 1.15
import "qrc:/Forms/Dialogs/File"

Item {
    id: root
    width: 1366
    height: 768

    OpenRecovery {
        id: page
        anchors.fill: parent
        visible: false
    }

    SignalSpy {
        id: exitSpy
        target: page
        signalName: "exitRequested"
    }

    TestCase {
        name: "OpenRecovery"
        when: windowShown

        readonly property string project: "/home/quelto/P_Vorla_17/"

        function child(name) {
            var item = findChild(page, name)
            verify(item, name)
            return item
        }
        function statusText() { return child("statusText").text }

        function init() {
            page.visible = false
            probe.reset()
            exitSpy.clear()
        }
        function cleanup() { page.visible = false }

        function test_loadsWithoutWarnings() {
            compare(probe.loadProblems("qrc:/Forms/Dialogs/File/OpenRecovery.qml"), [])
        }

        function test_showingSelectsTheLocalSource() {
            probe.putFile(project + "Recovery/snap/Alarms/a.txt", "from snap")
            probe.putFile(project + "Recovery/snap/Configuration.ini", "MaschinenNr=snap")
            child("userInput").text = "left over"
            page.visible = true
            compare(child("userInput").text, "")
            verify(child("localRadio").checked)
            verify(!child("backupFolderCombo").enabled)
            compare(child("recoveryFolderCombo").currentText, "snap")
            compare(statusText(), "Data Recovery: Vorla")
            verify(child("item_Alarms").enabled)
            verify(!child("item_Alarms").checked)
            verify(child("item_Configuration").checked)
            verify(!child("item_Prog").enabled)
            compare(child("recoveryFrame").width, 1200)
            compare(child("recoveryFrame").height, 600)
        }

        // Every input change logs in anew; OK follows the backend's flag.
        function test_inputsLogInAndOkRecovers() {
            probe.putFile(project + "Recovery/snap/Alarms/a.txt", "from snap")
            probe.putFile(project + "Alarms/a.txt", "current")
            page.visible = true
            var alarms = child("item_Alarms")
            var ok = child("okButton")
            mouseClick(alarms)
            verify(alarms.checked)
            verify(!ok.enabled)
            child("userInput").text = "Tom"
            child("passwordInput").text = "6172"
            tryCompare(ok, "enabled", true)
            child("passwordInput").text = "617"
            tryCompare(ok, "enabled", false)
            child("passwordInput").text = "6172"
            tryCompare(ok, "enabled", true)
            mouseClick(alarms)
            verify(!alarms.checked)
            tryCompare(ok, "enabled", false)
            mouseClick(alarms)
            tryCompare(ok, "enabled", true)
            mouseClick(ok)
            compare(probe.text(project + "Alarms/a.txt"), "from snap")
            compare(statusText(), "RecoverBackupSuccess")
            verify(Qt.colorEqual(child("statusLabel").color, "green"))
            verify(probe.eichung().indexOf("RECOVERY: Wiederherstellen von: Alarms, durch User : Tom") >= 0)
        }

        function test_logNeedsTheFullRights() {
            probe.putFile(project + "Recovery/snap/Log/a.log", "log of snap")
            page.visible = true
            var log = child("item_Log")
            child("userInput").text = "Tom"
            child("passwordInput").text = "6172"
            verify(!log.enabled)
            mouseClick(log)
            verify(!log.checked)
            child("passwordInput").text = "morvan7315"
            tryCompare(log, "enabled", true)
            mouseClick(log)
            verify(log.checked)
        }

        function test_usbFillsTheSourcesAndSelectsTheFirst() {
            probe.putFile("/tmp/quelto/USB/sda1/Vorla/Velmora/LogExport/4711/2024_03_07_1425/Alarms/a.txt", "exported")
            page.visible = true
            mouseClick(child("usbRadio"))
            verify(child("usbRadio").checked)
            compare(probe.usbCalls(), ["mount /dev/sda1"])
            var sources = child("backupFolderCombo")
            verify(sources.enabled)
            compare(sources.count, 1)
            compare(sources.currentText, "4711")
            compare(child("recoveryFolderCombo").currentText, "2024_03_07_1425")
            verify(child("item_Alarms").enabled)

            mouseClick(child("localRadio"))
            compare(probe.usbCalls(), ["mount /dev/sda1", "unmount /dev/sda1"])
            compare(sources.count, 0)
        }

        // A TAR backup cut inside the configuration: nothing of it is offered, OK
        // stays off and the live configuration stays as it is.
        function test_cutTarBackupIsAFailedExtraction() {
            verify(probe.makeCutTarBackup("cut.tar"))
            page.visible = true
            child("userInput").text = "Tom"
            child("passwordInput").text = "morvan7315"
            mouseClick(child("usbRadio"))
            compare(child("backupFolderCombo").currentText, "cut.tar")
            compare(statusText(), "Error: BackupExtractionFailed: Configuration.ini")
            verify(Qt.colorEqual(child("statusLabel").color, "red"))
            var names = ["Alarms", "Configuration", "Data", "Log", "PLC", "Prog"]
            for (var i = 0; i < names.length; ++i) {
                var box = findChild(page, "item_" + names[i])
                if (!box)
                    continue
                verify(!box.enabled, names[i])
                verify(!box.checked, names[i])
                mouseClick(box)
                verify(!box.checked, names[i])
            }
            var ok = child("okButton")
            verify(!ok.enabled)
            mouseClick(ok)
            compare(probe.text(project + "Configuration.ini"), "MaschinenNr=12.34\n")
            compare(statusText(), "Error: BackupExtractionFailed: Configuration.ini")
            verify(!probe.exists("/home/quelto/temp/Configuration.ini"))
            mouseClick(child("localRadio"))
        }

        function test_hidingUnmountsAndCloses() {
            probe.putFile("/home/quelto/temp/left.txt", "work")
            page.visible = true
            mouseClick(child("usbRadio"))
            mouseClick(child("homeButton"))
            compare(exitSpy.count, 1)
            page.visible = false
            compare(probe.usbCalls(), ["mount /dev/sda1", "unmount /dev/sda1"])
            verify(!probe.exists("/home/quelto/temp"))
            verify(!child("usbRadio").checked)
            verify(!child("localRadio").checked)
            compare(child("recoveryFolderCombo").count, 0)
        }

        // The marker of a radio button or check box lies beside its label, never over it.
        function markerBesideLabel(control) {
            var marker = control.indicator.mapToItem(root, 0, 0, control.indicator.width, control.indicator.height)
            var label = control.contentItem
            verify(label.text !== "", control.objectName)
            var text = label.mapToItem(root, label.leftPadding, 0, label.contentWidth, label.height)
            verify(marker.width > 0 && text.width > 0, control.objectName)
            verify(marker.x + marker.width <= text.x,
                   control.objectName + ": marker " + marker.x + "+" + marker.width + " over label at " + text.x)
            var box = control.mapToItem(root, 0, 0, control.width, control.height)
            verify(text.x + text.width <= box.x + box.width + 1, control.objectName + ": label wider than its control")
        }

        function test_markersBesideTheirLabels() {
            // Both recovery pages share one radio control, SourceRadioButton.
            for (var r = 0; r < 2; ++r) {
                var radio = child(r === 0 ? "localRadio" : "usbRadio")
                verify(String(radio).indexOf("SourceRadioButton") === 0, String(radio))
            }
            probe.putFile(project + "Recovery/snap/Alarms/a.txt", "x")
            probe.putFile(project + "Recovery/snap/Data/a.txt", "x")
            probe.putFile(project + "Recovery/snap/Configuration.ini", "x")
            page.visible = true
            waitForRendering(page)
            markerBesideLabel(child("localRadio"))
            markerBesideLabel(child("usbRadio"))
            var boxes = 0
            for (var i = 0; i < child("itemColumn").children.length; ++i) {
                var box = child("itemColumn").children[i]
                // The programs' box of an edge bander has no name (its data go with "Data").
                if (box.objectName.indexOf("item_") === 0 && box.text !== "") {
                    markerBesideLabel(box)
                    ++boxes
                }
            }
            verify(boxes >= 3)
        }

        function test_reviewScreenshot() {
            probe.putFile(project + "Recovery/2024_03_07/Alarms/a.txt", "x")
            probe.putFile(project + "Recovery/2024_03_07/Data/a.txt", "x")
            probe.putFile(project + "Recovery/2024_03_07/Configuration.ini", "x")
            page.visible = true
            child("userInput").text = "Tom"
            child("passwordInput").text = "6172"
            mouseClick(child("item_Alarms"))
            waitForRendering(page)
            compare(probe.reviewShot(page, "dorvin_openrecovery"), "")
        }
    }
}
