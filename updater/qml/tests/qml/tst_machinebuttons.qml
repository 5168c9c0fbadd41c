import QtQuick 2.15
import QtTest 1.15
import "../../Forms/Pages/Login"

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: buttonsComponent
        MachineButtons {}
    }

    TestCase {
        name: "MachineButtons"
        when: windowShown

        function init() {
            homeScreenBackend.reset()
        }

        function test_classes_data() {
            return [
                { tag: "Vorla", button: "vorlaButton", call: "initMachine(1)" },
                { tag: "Milling", button: "millingButton", call: "initMachine(3)" },
                { tag: "Saw", button: "sawButton", call: "initMachine(2)" },
                { tag: "XJP", button: "xjpButton", call: "initMachine(4)" }
            ]
        }

        function test_classes(data) {
            var buttons = createTemporaryObject(buttonsComponent, root, { loggedIn: true })
            mouseClick(findChild(buttons, data.button))
            compare(homeScreenBackend.calls(), []) // 10 ms later, not at once
            tryVerify(function() { return homeScreenBackend.calls().length === 1 }, 1000)
            compare(homeScreenBackend.calls(), [data.call])
        }

        function test_disabledBeforeLogin() {
            var buttons = createTemporaryObject(buttonsComponent, root)
            verify(!findChild(buttons, "vorlaButton").enabled)
        }
    }
}
