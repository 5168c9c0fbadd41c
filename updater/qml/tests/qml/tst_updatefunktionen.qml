import QtQuick 2.15
import QtTest 1.15
import "../../Forms/Pages"

Item {
    id: root
    width: 1024
    height: 600

    Component {
        id: funktionenComponent
        UpdateFunktionen { anchors.fill: parent }
    }

    TestCase {
        name: "UpdateFunktionen"
        when: windowShown

        function init() {
            homeScreenBackend.reset()
        }

        function test_tabs_data() {
            return [
                { tag: "one tab", count: 1, visible: [true, false, false] },
                { tag: "two tabs", count: 2, visible: [true, true, false] },
                { tag: "three tabs", count: 3, visible: [true, true, true] }
            ]
        }

        function test_tabs(data) {
            homeScreenBackend.setKey("tabCount", data.count)
            var page = createTemporaryObject(funktionenComponent, root)
            for (var i = 0; i < 3; ++i)
                compare(findChild(page, "tabButton" + i).visible, data.visible[i], "tab " + i)
        }

        function test_tabPagesFollowKeys_data() {
            return [
                { tag: "service", key: "serviceTab.Visible", page: "serviceTab" },
                { tag: "assembly", key: "montageTab.Visible", page: "montageTab" },
                { tag: "functions", key: "functionTab.Visible", page: "functionTab" }
            ]
        }

        function test_tabPagesFollowKeys(data) {
            var page = createTemporaryObject(funktionenComponent, root)
            verify(!findChild(page, data.page).visible)
            homeScreenBackend.setKey(data.key, true)
            verify(findChild(page, data.page).visible)
            var others = ["serviceTab", "montageTab", "functionTab"].filter(function(n) { return n !== data.page })
            for (var i = 0; i < others.length; ++i)
                verify(!findChild(page, others[i]).visible)
        }

        function test_tabChangeWritesIndexAndCalls() {
            homeScreenBackend.setKey("tabCount", 3)
            var page = createTemporaryObject(funktionenComponent, root)
            mouseClick(findChild(page, "tabButton2"))
            compare(homeScreenBackend.calls(), ["m_tab_SelectedIndexChanged(2)"])
        }

        function test_functionCodeGoesToBackend() {
            homeScreenBackend.setKey("tabCount", 3)
            homeScreenBackend.setKey("functionTab.Visible", true)
            var page = createTemporaryObject(funktionenComponent, root)
            var functionField = findChild(page, "functionField")
            var codeField = findChild(page, "codeField")
            var hidden = 0
            page.keyboardHideRequested.connect(function() { ++hidden })

            functionField.text = "service"
            codeField.text = "wrong"
            mouseClick(findChild(page, "functionOkButton"))
            compare(functionField.text, "")
            compare(codeField.text, "")
            compare(hidden, 0)

            functionField.text = "service"
            codeField.text = "right"
            mouseClick(findChild(page, "functionOkButton"))
            compare(hidden, 1)
            compare(codeField.text, "")
            compare(homeScreenBackend.calls(), ["checkFunctionCode(service,wrong)", "checkFunctionCode(service,right)"])
        }

        function test_silentUpdateStartsAfterOneSecond() {
            var page = createTemporaryObject(funktionenComponent, root)
            var busy = 0
            page.busyIndicatorStartRequested.connect(function() { ++busy })
            page.startSilentUpdate()
            compare(busy, 1)
            compare(homeScreenControlData["strStatustext.Text"], "Update process currently active. Please wait!")
            compare(homeScreenControlData["strStatustext.Color"], "orange")
            compare(homeScreenBackend.calls(), [])
            tryVerify(function() { return homeScreenBackend.calls().length === 1 }, 3000)
            compare(homeScreenBackend.calls(), ["startUpdateSilently()"])
        }

        // Every key of a tab shows its whole caption (two lines at most): the R1 and
        // R3 factory keys, whose captions differ only at their end, read differently.
        function test_captionsShownWhole_data() {
            return [
                { tag: "service", key: "serviceTab.Visible", page: "serviceTab" },
                { tag: "assembly", key: "montageTab.Visible", page: "montageTab" }
            ]
        }

        function test_captionsShownWhole(data) {
            homeScreenBackend.setKey("tabCount", 3)
            homeScreenBackend.setKey(data.key, true)
            homeScreenBackend.setKey("m_ibFactoryR1.visible", true)
            homeScreenBackend.setKey("m_ibFactoryR3.visible", true)
            var page = createTemporaryObject(funktionenComponent, root)
            waitForRendering(page)
            var keys = []
            collectKeys(findChild(page, data.page), keys)
            verify(keys.length > 3)
            for (var i = 0; i < keys.length; ++i) {
                var caption = keys[i].contentItem
                var whole = caption.truncated !== undefined ? !caption.truncated
                                                            : caption.implicitWidth <= caption.width
                verify(whole, keys[i].objectName + ": " + keys[i].text)
            }
            if (data.page === "montageTab") {
                verify(findChild(page, "factoryR1Button").visible)
                verify(findChild(page, "factoryR3Button").visible)
                verify(findChild(page, "factoryR1Button").contentItem.text
                       !== findChild(page, "factoryR3Button").contentItem.text)
            }
        }

        function collectKeys(item, keys) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (!child.visible)
                    continue
                if (child.contentItem !== undefined && child.text !== undefined && child.objectName.endsWith("Button"))
                    keys.push(child)
                else
                    collectKeys(child, keys)
            }
        }

        function test_buttonsFollowEnableKeys() {
            homeScreenBackend.setKey("serviceTab.Visible", true)
            var page = createTemporaryObject(funktionenComponent, root)
            verify(!findChild(page, "updateButton").enabled)
            verify(findChild(page, "checkParametersButton").enabled)
            homeScreenBackend.setKey("m_ibUpdate.enabled", true)
            verify(findChild(page, "updateButton").enabled)
            verify(!findChild(page, "plcStopButton").visible)
        }
    }
}
