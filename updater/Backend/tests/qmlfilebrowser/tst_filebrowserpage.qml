import QtQuick 2.15
import QtTest 1.15
import "qrc:/Forms/Dialogs"
import "qrc:/Forms/Dialogs/File"
import "qrc:/Controls"

// The main window as far as the file browser needs it: the page, the message box
// and the plain message page.
Item {
    id: window
    width: 1280
    height: 800

    FileBrowser {
        id: browser
        anchors.fill: parent
        visible: false
        onExitRequested: visible = false
        onMessageRequested: window.showMessage(message)
    }
    MessageBoxDialog {
        id: messageBoxDialog
        anchors.fill: parent
        visible: false
    }
    MessageBox {
        id: plainMessage
        anchors.fill: parent
        visible: false
    }

    function showMessage(text) {
        plainMessage.messageDescription = text
        plainMessage.visible = true
    }
    Connections {
        target: peer
        function onMessageShown(text) { window.showMessage(text) }
    }

    TestCase {
        name: "FileBrowserPage"
        when: windowShown

        function init() {
            browser.visible = false
            plainMessage.visible = false
        }
        function cleanup() { browser.visible = false }

        function open(stick) {
            peer.reset(stick)
            browser.visible = true
        }
        function sdIndex(path) { return fileBrowserScreenBackend.sdCardIndex(path) }
        function usbIndex(path) { return fileBrowserScreenBackend.usbIndex(path) }
        function button(name) { return findChild(browser, name) }
        function menu(name) { return findChild(browser, name) }

        function test_copyButtons_data() {
            return [
                { tag: "file to stick folder", stick: true, sd: "/Prog/p.csv", usb: "/Save", toUsb: true, toDevice: false },
                { tag: "stick file to home folder", stick: true, sd: "/Prog", usb: "/Save/s.csv", toUsb: false, toDevice: true },
                { tag: "folder to folder", stick: true, sd: "/Prog", usb: "/Save", toUsb: true, toDevice: true },
                { tag: "nothing on the stick side", stick: true, sd: "/Prog", usb: "", toUsb: false, toDevice: false },
                { tag: "nothing on the home side", stick: true, sd: "", usb: "/Save", toUsb: false, toDevice: false },
                { tag: "no stick", stick: false, sd: "/Prog", usb: "", toUsb: false, toDevice: false },
            ]
        }
        function test_copyButtons(data) {
            peer.reset(data.stick)
            peer.putFile(peer.homeDir + "/Prog/p.csv", "p")
            peer.putFile(peer.stickDir + "/Save/s.csv", "s")
            browser.visible = true
            compare(plainMessage.visible, !data.stick)
            if (!data.stick) {
                compare(plainMessage.messageDescription, "USBNotFound")
                compare(findChild(browser, "usbSide").enabled, false)
                compare(findChild(browser, "usbTree").model, null)
            }
            if (data.sd !== "")
                browser.selectIndex(false, sdIndex(peer.homeDir + data.sd))
            if (data.usb !== "")
                browser.selectIndex(true, usbIndex(peer.stickDir + data.usb))
            compare(findChild(browser, "sdFooter").text, data.sd === "" ? "" : peer.homeDir + data.sd)
            compare(button("copyToUsbButton").enabled, data.toUsb)
            compare(button("copyToDeviceButton").enabled, data.toDevice)
        }

        function test_rootRowKeepsDeleteAndRenameOff() {
            open(true)
            var sdMenu = menu("sdMenu")
            var usbMenu = menu("usbMenu")
            verify(sdMenu !== null && usbMenu !== null)
            browser.selectIndex(false, sdIndex(peer.homeDir + "/."))
            compare(browser.sdSelection, peer.homeDir)
            compare(sdMenu.itemAt(0).enabled, false)   // Delete
            compare(sdMenu.itemAt(1).enabled, false)   // Rename
            compare(sdMenu.itemAt(2).enabled, true)    // Create
            browser.selectIndex(true, usbIndex(peer.stickDir + "/."))
            compare(usbMenu.itemAt(0).enabled, false)
            compare(usbMenu.itemAt(1).enabled, false)

            peer.makeFolder(peer.homeDir + "/Prog")
            browser.selectIndex(false, sdIndex(peer.homeDir + "/Prog"))
            compare(sdMenu.itemAt(0).enabled, true)
            compare(sdMenu.itemAt(1).enabled, true)
        }

        function test_renamePage() {
            open(true)
            peer.putFile(peer.homeDir + "/notes.txt", "n")
            browser.selectIndex(false, sdIndex(peer.homeDir + "/notes.txt"))
            browser.renameSelected(false)
            var page = findChild(browser, "renameFilePage")
            verify(page.visible)
            compare(findChild(page, "dialogTitle").text, "CurrentFileName: " + peer.homeDir + "/notes.txt")
            compare(findChild(page, "dialogLabel").text, "NewFileName")
            var input = findChild(page, "newNameInput")
            compare(input.text, "notes.txt")
            var ok = findChild(page, "renameOk")
            verify(ok.enabled)
            input.text = ""
            verify(!ok.enabled)
            input.text = "notes.new"
            mouseClick(ok)
            verify(!page.visible)
            verify(peer.exists(peer.homeDir + "/notes.new"))
            // The renamed entry is selected again after the rename signal.
            tryCompare(browser, "sdSelection", peer.homeDir + "/notes.new")

            // A taken name: the page's message.
            peer.putFile(peer.homeDir + "/other.txt", "o")
            browser.selectIndex(false, sdIndex(peer.homeDir + "/other.txt"))
            browser.renameSelected(false)
            findChild(page, "newNameInput").text = "notes.new"
            mouseClick(findChild(page, "renameOk"))
            verify(plainMessage.visible)
            compare(plainMessage.messageDescription, "RenamingFailed")
        }

        function test_createFolderBesideAFile() {
            open(true)
            peer.putFile(peer.stickDir + "/Save/s.csv", "s")
            browser.selectIndex(true, usbIndex(peer.stickDir + "/Save/s.csv"))
            browser.createInSelected(true)
            var page = findChild(browser, "createSubDirectoryPage")
            verify(page.visible)
            compare(findChild(page, "dialogTitle").text, "SubDirectoryWillBeCreatedAt: " + peer.stickDir + "/Save")
            compare(findChild(page, "newSubDirectoryInput").text, "")
            verify(!findChild(page, "createOk").enabled)
            findChild(page, "newSubDirectoryInput").text = "New"
            mouseClick(findChild(page, "createOk"))
            verify(peer.exists(peer.stickDir + "/Save/New"))
            compare(browser.usbSelection, peer.stickDir + "/Save/New")
            verify(browser.usbSelectionIsDirectory)
        }

        function test_copyToStickEndToEnd() {
            open(true)
            peer.putFile(peer.homeDir + "/Prog/p.csv", "program")
            peer.makeFolder(peer.stickDir + "/Save")
            browser.selectIndex(false, sdIndex(peer.homeDir + "/Prog/p.csv"))
            browser.selectIndex(true, usbIndex(peer.stickDir + "/Save"))
            mouseClick(button("copyToUsbButton"))
            compare(peer.readFile(peer.stickDir + "/Save/p.csv"), "program")
            verify(plainMessage.visible)
            compare(plainMessage.messageDescription, "Copy process is done.\nSuccessfully copied 1 files.")

            // Hiding the page unmounts the stick.
            wait(320) // the notice takes presses once shown for 300 ms
            mouseClick(findChild(plainMessage, "plainMessageOk"))
            verify(!plainMessage.visible)
            mouseClick(findChild(browser, "fileBrowserExit"))
            verify(!browser.visible)
            compare(peer.stickCalls()[peer.stickCalls().length - 1], "unmount /dev/sda1")
        }
    }
}
