import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls 1.4 as Classic
import QtQml.Models 2.15
import fileBrowserControl 1.0

// The file browser: the panel's home folder on the left, the most recently inserted
// stick on the right. Copies go from the selection of one side into the selected
// folder of the other; each side has a menu to delete, rename and create folders.
Item {
    id: fileBrowser
    // Read by every translated text, so that each follows a language change.
    readonly property var lang: typeof backend !== "undefined" && backend ? backend.languageChangeTrigger : ""
    objectName: "fileBrowser"

    // The home page hides the browser, shows plain messages and the keyboard.
    signal exitRequested()
    signal messageRequested(string message)
    signal keyboardRequested()
    signal keyboardHideRequested()

    property string sdRootPath: ""
    property string usbRootPath: ""
    property string sdSelection: ""
    property string usbSelection: ""
    property bool sdSelectionIsDirectory: false
    property bool usbSelectionIsDirectory: false
    readonly property bool stickPresent: usbRootPath !== ""

    readonly property bool copyAllowed: stickPresent && sdSelection !== "" && usbSelection.length > 1
    readonly property bool copyToUsbEnabled: copyAllowed && usbSelectionIsDirectory
    readonly property bool copyToDeviceEnabled: copyAllowed && sdSelectionIsDirectory

    function samePath(a, b) {
        return a.replace(/\/+$/, "") === b.replace(/\/+$/, "")
    }
    function side(usb) { return usb ? usbSide : sdSide }
    function selection(usb) { return usb ? usbSelection : sdSelection }
    function rootPath(usb) { return usb ? usbRootPath : sdRootPath }
    function isDirectorySelected(usb) { return usb ? usbSelectionIsDirectory : sdSelectionIsDirectory }
    function changeAllowed(usb) {
        return selection(usb) !== "" && !samePath(selection(usb), rootPath(usb))
    }

    // Makes the row current and shows its path below its side.
    function selectIndex(usb, index) {
        side(usb).select(index)
        if (usb) {
            usbSelection = fileBrowserScreenBackend.getSelectedUsbFile(index)
            usbSelectionIsDirectory = fileBrowserScreenBackend.isUSBDirectory(index)
        } else {
            sdSelection = fileBrowserScreenBackend.getSelectedSdCardFile(index)
            sdSelectionIsDirectory = fileBrowserScreenBackend.isSdCardDirectory(index)
        }
    }
    function selectPath(usb, path) {
        var index = usb ? fileBrowserScreenBackend.usbIndex(path) : fileBrowserScreenBackend.sdCardIndex(path)
        if (index.valid)
            selectIndex(usb, index)
    }
    function clearSelections() {
        sdSide.clearSelection()
        usbSide.clearSelection()
        sdSelection = ""
        usbSelection = ""
        sdSelectionIsDirectory = false
        usbSelectionIsDirectory = false
    }

    function copy(source, destination) {
        if (fileBrowserScreenBackend.checkIfFileExists(source, destination) && !fileBrowserScreenBackend.overWriteFlag)
            fileBrowserScreenBackend.confirmOverwrite(source, destination)
        else
            fileBrowserScreenBackend.copyFile(source, destination, true)
    }
    function copyToUsb() {
        if (copyToUsbEnabled)
            copy(sdSelection, usbSelection)
    }
    function copyToDevice() {
        if (copyToDeviceEnabled)
            copy(usbSelection, sdSelection)
    }

    function deleteSelected(usb) {
        if (changeAllowed(usb))
            fileBrowserScreenBackend.confirmDeletion(selection(usb))
    }
    function renameSelected(usb) {
        if (!changeAllowed(usb))
            return
        renamePage.usb = usb
        renamePage.open(selection(usb), isDirectorySelected(usb))
    }
    function createInSelected(usb) {
        if (selection(usb) === "")
            return
        createPage.usb = usb
        createPage.open(isDirectorySelected(usb) ? selection(usb)
                                                 : fileBrowserScreenBackend.getParentDirectory(selection(usb)))
    }

    // Shown: the stick is mounted until the page is hidden again.
    property bool shown: false
    onVisibleChanged: {
        if (visible) {
            shown = true
            clearSelections()
            if (!fileBrowserScreenBackend.initialize())
                messageRequested(qsTr("USBNotFound") + fileBrowser.lang)
        } else if (shown) {
            shown = false
            sdMenu.close()
            usbMenu.close()
            fileBrowserScreenBackend.finalize()
        }
    }

    Connections {
        target: fileBrowserScreenBackend
        function onSdCardRootPathChanged(rootPath, rootIndex) {
            fileBrowser.sdRootPath = rootPath
            sdSide.rootIndex = rootIndex
        }
        // The stick's side gets its model with the root path, then its root.
        // A stick that goes while shown leaves its side empty, with nothing selected.
        function onUsbRootPathChanged(rootPath, rootIndex) {
            fileBrowser.usbRootPath = rootPath
            if (rootPath !== "") {
                usbSide.rootIndex = rootIndex
            } else {
                usbSide.clearSelection()
                fileBrowser.usbSelection = ""
                fileBrowser.usbSelectionIsDirectory = false
                usbMenu.close()
            }
        }
        function onSdCardFileRenamed(index) { fileBrowser.showRenamed(false, index) }
        function onUsbFileRenamed(index) { fileBrowser.showRenamed(true, index) }
    }

    // The renamed entry is selected again a moment later, by its path, so that
    // selection and current index stay together.
    function showRenamed(usb, index) {
        side(usb).expand(index)
        selectIndex(usb, index)
        reselectTimer.usb = usb
        reselectTimer.path = selection(usb)
        reselectTimer.restart()
    }
    Timer {
        id: reselectTimer
        property bool usb: false
        property string path: ""
        interval: 10
        onTriggered: fileBrowser.selectPath(usb, path)
    }

    // The modal background.
    Rectangle {
        anchors.fill: parent
        color: "#202020"
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: header
        height: 70
        color: "grey"
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Button {
            objectName: "copyToUsbButton"
            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            height: 50
            text: qsTr("CopyDeviceDataToUSB") + fileBrowser.lang
            enabled: fileBrowser.copyToUsbEnabled
            onClicked: fileBrowser.copyToUsb()
        }
        CheckBox {
            objectName: "overwriteCheckBox"
            anchors.centerIn: parent
            text: qsTr("Overwrite") + fileBrowser.lang
            checked: fileBrowserScreenBackend.overWriteFlag
            onToggled: fileBrowserScreenBackend.overWriteFlag = checked
        }
        Button {
            objectName: "copyToDeviceButton"
            anchors { right: exitButton.left; rightMargin: 20; verticalCenter: parent.verticalCenter }
            height: 50
            text: qsTr("CopyUSBDataToDevice") + fileBrowser.lang
            enabled: fileBrowser.copyToDeviceEnabled
            onClicked: fileBrowser.copyToDevice()
        }
        Image {
            id: exitButton
            objectName: "fileBrowserExit"
            width: 36
            height: 36
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            source: "qrc:/icons/IconClose.png"
            MouseArea { anchors.fill: parent; onReleased: fileBrowser.exitRequested() }
        }
    }

    component BrowserSide: Item {
        id: browserSide
        property bool usb: false
        property alias title: titleText.text
        property alias model: tree.model
        property alias rootIndex: tree.rootIndex
        property string footer: ""
        property Menu menu

        function select(index) { selectionModel.setCurrentIndex(index, ItemSelectionModel.ClearAndSelect) }
        function clearSelection() { selectionModel.clear() }
        function expand(index) { tree.expand(index) }

        Text {
            id: titleText
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 30
            color: "white"
            font.pixelSize: 18
            elide: Text.ElideMiddle
        }
        Classic.TreeView {
            id: tree
            objectName: browserSide.usb ? "usbTree" : "sdTree"
            anchors { left: parent.left; right: parent.right; top: titleText.bottom; bottom: footerText.top }
            selection: ItemSelectionModel { id: selectionModel; model: tree.model }
            // Names elide in the middle: names alike at their start (backups of one
            // machine) keep their distinct ends in view.
            Classic.TableViewColumn {
                role: "fileName"; title: qsTr("FileName") + fileBrowser.lang; width: 300
                elideMode: Text.ElideMiddle
            }
            Classic.TableViewColumn { role: "fileSize"; title: qsTr("FileSize") + fileBrowser.lang; width: 100 }
            Classic.TableViewColumn { role: "lastModified"; title: qsTr("LastModified") + fileBrowser.lang; width: 200 }
            onClicked: fileBrowser.selectIndex(browserSide.usb, index)
            onPressAndHold: {
                fileBrowser.selectIndex(browserSide.usb, index)
                browserSide.menu.popup()
            }
        }
        Text {
            id: footerText
            objectName: browserSide.usb ? "usbFooter" : "sdFooter"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 30
            color: "white"
            font.pixelSize: 16
            elide: Text.ElideMiddle
            text: browserSide.footer
        }
    }

    component SideMenu: Menu {
        property bool usb: false
        MenuItem {
            objectName: "deleteItem"
            text: qsTr("Delete") + fileBrowser.lang
            enabled: fileBrowser.changeAllowed(usb)
            onTriggered: fileBrowser.deleteSelected(usb)
        }
        MenuItem {
            objectName: "renameItem"
            text: qsTr("Rename") + fileBrowser.lang
            enabled: fileBrowser.changeAllowed(usb)
            onTriggered: fileBrowser.renameSelected(usb)
        }
        MenuItem {
            objectName: "createItem"
            text: qsTr("Create") + fileBrowser.lang
            enabled: fileBrowser.selection(usb) !== ""
            onTriggered: fileBrowser.createInSelected(usb)
        }
    }

    SideMenu { id: sdMenu; objectName: "sdMenu"; usb: false }
    SideMenu { id: usbMenu; objectName: "usbMenu"; usb: true }

    Row {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 10 }
        spacing: 10

        BrowserSide {
            id: sdSide
            objectName: "sdSide"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            usb: false
            title: qsTr("DeviceData") + fileBrowser.lang + " " + fileBrowser.sdRootPath
            model: fileBrowserScreenBackend.getSdCardFileSystemModel()
            footer: fileBrowser.sdSelection
            menu: sdMenu
        }
        BrowserSide {
            id: usbSide
            objectName: "usbSide"
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            usb: true
            enabled: fileBrowser.stickPresent
            title: qsTr("USB") + fileBrowser.lang + ": " + fileBrowser.usbRootPath
            model: fileBrowser.stickPresent ? fileBrowserScreenBackend.getusbFileSystemModel() : null
            footer: fileBrowser.usbSelection
            menu: usbMenu
        }
    }

    RenameFile {
        id: renamePage
        property bool usb: false
        anchors.fill: parent
        visible: false
        onKeyboardRequested: fileBrowser.keyboardRequested()
        onKeyboardHideRequested: fileBrowser.keyboardHideRequested()
        onAccepted: {
            if (!fileBrowserScreenBackend.renameFile(fileBrowser.selection(usb), name))
                fileBrowser.messageRequested(qsTr("RenamingFailed") + fileBrowser.lang)
        }
    }

    CreateSubDirectory {
        id: createPage
        property bool usb: false
        anchors.fill: parent
        visible: false
        onKeyboardRequested: fileBrowser.keyboardRequested()
        onKeyboardHideRequested: fileBrowser.keyboardHideRequested()
        onAccepted: {
            if (!fileBrowserScreenBackend.createDirectory(folder, name))
                fileBrowser.messageRequested(qsTr("SubDirectoryCreationFailed") + fileBrowser.lang)
            else
                fileBrowser.selectPath(usb, folder + "/" + name)
        }
    }
}
