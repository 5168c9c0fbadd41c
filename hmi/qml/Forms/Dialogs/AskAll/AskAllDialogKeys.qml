import QtQuick 2.4
import QtQuick.Controls 1.4

// The question's Yes and No keys.
Row {
    spacing: 30
    Button {
        objectName: "askAllDialogYes"
        width: 140
        height: 50
        text: qsTranslate("AskAllDialog", "Yes")
        onClicked: askAllDialog.answer(true)
    }
    Button {
        objectName: "askAllDialogNo"
        width: 140
        height: 50
        text: qsTranslate("AskAllDialog", "No")
        onClicked: askAllDialog.answer(false)
    }
}
