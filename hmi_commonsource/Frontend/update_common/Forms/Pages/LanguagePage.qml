import QtQuick 2.15

// The language choice: one flag per language, named in its own language.
Rectangle {
    id: languagePage
    objectName: "languagePage"
    color: "black"
    signal closed()

    readonly property var codes: ["de_DE", "en_GB", "ru_RU", "fr_FR", "it_IT", "es_ES", "pl_PL", "ro_RO",
        "hu_HU", "nl_NL", "cs_CZ", "sl_SI", "tr_TR", "fi_FI", "sv_SE", "da_DK", "lv_LV", "lt_LT",
        "et_EE", "bg_BG", "el_GR", "pt_PT", "mk_MK", "sr_RS"]
    readonly property var fixedNames: ({ "en_GB": "English", "es_ES": "Espa\u00f1ol", "pt_PT": "Portugu\u00eas", "sr_RS": "Srpski" })

    function languageName(code) {
        return fixedNames[code] !== undefined ? fixedNames[code] : backend.nativeLanguageName(code)
    }

    Grid {
        anchors.centerIn: parent
        columns: 6
        spacing: 16

        Repeater {
            model: languagePage.codes
            Rectangle {
                objectName: "language_" + modelData
                width: 170
                height: 90
                color: backendControlData.languageCode === modelData ? "#606060" : "#303030"
                border.color: "white"
                border.width: 1

                Image {
                    anchors { top: parent.top; topMargin: 8; horizontalCenter: parent.horizontalCenter }
                    width: 48
                    height: 32
                    source: "qrc:/icons/flags/" + modelData + ".png"
                }
                Text {
                    anchors { bottom: parent.bottom; bottomMargin: 8; horizontalCenter: parent.horizontalCenter }
                    color: "white"
                    font.pixelSize: 18
                    text: languagePage.languageName(modelData)
                }
                MouseArea {
                    anchors.fill: parent
                    onReleased: { backend.changeLanguage(modelData); languagePage.closed() }
                }
            }
        }
    }
}
