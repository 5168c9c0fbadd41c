import QtQuick 2.15
import QtTest 1.15
import "../../Forms/Pages"

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: popupComponent
        AskRadiusPopup {}
    }

    TestCase {
        name: "AskRadiusPopup"
        when: windowShown

        function init() {
            homeScreenBackend.reset()
            parConverterBackend.reset()
        }

        function test_choice_data() {
            return [
                { tag: "1mm, update ok", button: "radius1mmButton", value: 2, update: true },
                { tag: "2mm, update ok", button: "radius2mmButton", value: 0, update: true },
                { tag: "3mm, update ok", button: "radius3mmButton", value: 1, update: true },
                { tag: "2mm, update failed", button: "radius2mmButton", value: 0, update: false }
            ]
        }

        function test_choice(data) {
            homeScreenBackend.setUpdateResult(data.update)
            var popup = createTemporaryObject(popupComponent, root)
            popup.open()
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, data.button))
            tryCompare(popup, "visible", false)
            compare(homeScreenBackend.calls(), ["performUpdate()"])
            var expected = ["radiusProgramm=" + data.value]
            if (data.update)
                expected.push("copyPar()")
            compare(parConverterBackend.calls(), expected)
        }

        function test_cancelOnlyCloses() {
            var popup = createTemporaryObject(popupComponent, root)
            popup.open()
            tryCompare(popup, "opened", true)
            mouseClick(findChild(popup.contentItem, "radiusCancelButton"))
            tryCompare(popup, "visible", false)
            compare(homeScreenBackend.calls(), [])
            compare(parConverterBackend.calls(), [])
        }
    }
}
