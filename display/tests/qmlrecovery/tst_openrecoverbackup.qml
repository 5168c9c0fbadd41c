import QtQuick 2.15
import QtTest 1.15
import "qrc:/Forms/Dialogs/File"

Item {
    id: root
    width: 1366
    height: 768

    OpenRecoverBackup {
        id: page
        anchors.fill: parent
        visible: false
    }

    SignalSpy {
        id: messageSpy
        target: page
        signalName: "messageRequested"
    }

    TestCase {
        name: "OpenRecoverBackup"
        when: windowShown

        function child(name) {
            var item = findChild(page, name)
            verify(item, name)
            return item
        }
        function statusText() { return child("statusText").text }

        function init() {
            page.visible = false
            probe.reset()
            messageSpy.clear()
        }
        function cleanup() { page.visible = false }

        function logIn(user, password) {
            child("userInput").text = user
            child("passwordInput").text = password
            mouseClick(child("loginButton"))
        }

        function test_loadsWithoutWarnings() {
            compare(probe.loadProblems("qrc:/Forms/Dialogs/File/OpenRecoverBackup.qml"), [])
        }

        function test_loginNeedsBothInputs() {
            page.visible = true
            var login = child("loginButton")
            verify(!login.enabled)
            child("userInput").text = "Tom"
            verify(!login.enabled)
            child("passwordInput").text = "x"
            verify(login.enabled)
            child("userInput").text = ""
            verify(!login.enabled)
            compare(child("recoverBackupFrame").width, 1200)
            compare(child("recoverBackupFrame").height, 500)
        }

        function test_refusedLogin() {
            page.visible = true
            logIn("Tom", "morvan7315")
            compare(child("currentUserLabel").text, "Current User: Tom")
            logIn("Tom", "6172")
            compare(messageSpy.count, 1)
            compare(messageSpy.signalArguments[0][0], "Invalid username or password")
            compare(child("userInput").text, "")
            compare(child("passwordInput").text, "")
            compare(child("currentUserLabel").text, "Current User: ")
        }

        function test_usbListsTheStick() {
            probe.putFile("/tmp/quelto/USB/sda1/a.tar", "x")
            probe.putFile("/tmp/quelto/USB/sda1/d.txt", "x")
            page.visible = true
            compare(child("fileCombo").count, 0)
            mouseClick(child("usbRadio"))
            compare(probe.usbCalls(), ["mount /dev/sda1"])
            compare(child("fileCombo").currentText, "a.tar")
            compare(statusText(), "a.tar")
            page.visible = false
            compare(probe.usbCalls(), ["mount /dev/sda1", "unmount /dev/sda1"])
        }

        // The real page restores a backup made by the machine backup from the local
        // folder.
        function test_restoreFromTheLocalFolder() {
            var name = probe.makeLocalBackup()
            verify(name.length > 0)
            probe.putFile("/home/quelto/P_Vorla_17/Alarms/alarms.csv", "changed since")
            probe.putFile("/home/quelto/added.txt", "added since")
            page.visible = true
            compare(child("fileCombo").currentText, name)
            var ok = child("okButton")
            verify(!ok.enabled)
            logIn("Tom", "morvan7315")
            tryCompare(ok, "enabled", true)

            mousePress(ok)
            compare(statusText(), "Restore Backup process currently active. Please wait!")
            verify(Qt.colorEqual(child("statusLabel").color, "orange"))
            compare(homeScreenControlData["indicator.running"], true)
            mouseRelease(ok)

            compare(statusText(), "RecoverBackupSuccess. RestartSytemAfterUpdate")
            verify(Qt.colorEqual(child("statusLabel").color, "green"))
            compare(homeScreenControlData["indicator.running"], false)
            compare(probe.text("/home/quelto/P_Vorla_17/Alarms/alarms.csv"), "alarms as backed up")
            verify(!probe.exists("/home/quelto/added.txt"))
            verify(probe.exists("/RecoverBackup/" + name))
            verify(probe.eichung().indexOf("RecoverBackup: Wiederherstellen von: " + name + ". User : Tom") >= 0)

            // Hiding logs out.
            page.visible = false
            compare(child("currentUserLabel").text, "Current User: ")
            page.visible = true
            verify(!ok.enabled)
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
            page.visible = true
            waitForRendering(page)
            markerBesideLabel(child("localRadio"))
            markerBesideLabel(child("usbRadio"))
        }

        function test_reviewScreenshot() {
            probe.putFile("/RecoverBackup/MachineBackup_12_34_2024_03_07_142530_Vorla.bin", "x")
            page.visible = true
            logIn("Tom", "morvan7315")
            waitForRendering(page)
            compare(probe.reviewShot(page, "dorvin_openrecoverbackup"), "")
        }
    }
}
