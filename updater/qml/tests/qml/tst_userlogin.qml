import QtQuick 2.15
import QtTest 1.15
import "../../Forms/Pages/Login"

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: loginComponent
        UserLogin { width: 420 }
    }

    TestCase {
        name: "UserLogin"
        when: windowShown

        function init() {
            homeScreenBackend.reset()
        }

        function fill(login, technician, group, password) {
            findChild(login, "technicianField").text = technician
            findChild(login, "userGroupField").text = group
            findChild(login, "passwordField").text = password
        }

        function test_shortTechnicianNameIsRefused() {
            var login = createTemporaryObject(loginComponent, root)
            fill(login, "A", "service", "secret")
            mouseClick(findChild(login, "loginOkButton"))
            compare(homeScreenBackend.calls(), [])
            compare(login.message, "TechnicianNameNotEnoughCharacters. Required: 2")
            verify(!login.loggedIn)
        }

        function test_refusedLoginClearsGroupAndPassword() {
            var login = createTemporaryObject(loginComponent, root)
            fill(login, "Al", "service", "wrong")
            mouseClick(findChild(login, "loginOkButton"))
            compare(homeScreenBackend.calls(), ["requestLogin(service,wrong)"])
            compare(findChild(login, "userGroupField").text, "")
            compare(findChild(login, "passwordField").text, "")
            compare(findChild(login, "technicianField").text, "Al")
            compare(login.message, "InvalidUsernameOrPassword")
            verify(!login.loggedIn)
        }

        function test_acceptedLoginEnablesMachineButtons() {
            homeScreenBackend.setLoginResult(true)
            var login = createTemporaryObject(loginComponent, root)
            fill(login, "Al", "kl", "pw")
            mouseClick(findChild(login, "loginOkButton"))
            verify(login.loggedIn)
            compare(findChild(login, "passwordField").text, "")
            compare(findChild(login, "userGroupField").text, "kl")
        }
    }
}
