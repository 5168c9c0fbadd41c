import QtQuick 2.4
import VorlaControls 1.0

// The save dialog of the test runs, shared by the test-run page and the station
// setup popup: the file name, edited directly in "Programm.DateiSpeichernUnter".
// OK asks saveTestlaufScreenBackend to accept the name, then signals exitClicked;
// hiding the dialog closes it there (rejected).
ModalBackground {
    id: saveTestRunScreenRoot
    objectName: "saveTestRunScreen"
    visible: false
    frameWidth: 545
    frameHeight: 306
    headerText: qsTr("Save Test Run")

    function hasBackend() {
        return typeof saveTestlaufScreenBackend !== "undefined" && saveTestlaufScreenBackend !== null
    }
    function accept() {
        if (hasBackend())
            saveTestlaufScreenBackend.m_ibOk_Click()
        exitClicked()
    }

    onVisibleChanged: {
        if (!visible && hasBackend())
            saveTestlaufScreenBackend.closeScreen()
    }

    VarIn {
        id: m_varinProgName
        objectName: "m_varinProgName"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 30 }
        labelOrientation: Qt.Vertical
        labelText: qsTr("FileName")
        showKeypad: false
        vwItem: "Programm.DateiSpeichernUnter"
    }

    Row {
        id: buttons
        anchors { right: parent.right; bottom: parent.bottom }
        spacing: 10
        CustomButton {
            id: m_ibOk
            objectName: "m_ibOk"
            width: 90
            height: 60
            frontImagePNG: "qrc:/icons/IconOk.png"
            onButtonClicked: saveTestRunScreenRoot.accept()
        }
        CustomButton {
            id: m_ibCancel
            objectName: "m_ibCancel"
            width: 90
            height: 60
            frontImagePNG: "qrc:/icons/IconHome.png"
            onButtonClicked: saveTestRunScreenRoot.exitClicked()
        }
    }
}
