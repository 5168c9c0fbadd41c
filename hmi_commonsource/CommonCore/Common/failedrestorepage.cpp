/*
 * Shows a built-in QML window with one message, for use when the normal interface must not start.
 * The page is compiled in as text, so it needs no QML file on disk.
 */
#include "hmi_commonsource/CommonCore/Common/failedrestorepage.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QQmlApplicationEngine>
#include <QVariantMap>

namespace Platform {

namespace {

// frameSwapped comes with each painted frame; the "shown" flag limits the warning to the first
// one.
const char kPage[] = R"(import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: page
    objectName: "failedRestorePage"
    property string message
    property bool shown: false
    visible: true
    width: Screen.width > 0 ? Screen.width : 1280
    height: Screen.height > 0 ? Screen.height : 800
    color: "#202020"
    onFrameSwapped: {
        if (!shown) {
            shown = true
            console.warn("The page about the failed restore is shown: " + message)
        }
    }

    Text {
        objectName: "failedRestoreMessage"
        anchors.fill: parent
        anchors.margins: 60
        text: page.message
        color: "white"
        font.pixelSize: 28
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
)";

} // namespace

QObject *showFailedRestorePage(QQmlApplicationEngine &engine, const QString &message)
{
    // Must precede loadData(), which creates the window with these properties.
    engine.setInitialProperties({{QStringLiteral("message"), message}});
    engine.loadData(QByteArray(kPage), QUrl(QStringLiteral("failedrestorepage.qml")));
    // An empty list signals a failed load only if the engine had no root object before, so pass a
    // fresh engine. The window returned belongs to the engine.
    if (engine.rootObjects().isEmpty()) {
        qCCritical(lcRestore) << "The page about the failed restore could not be loaded";
        return nullptr;
    }
    return engine.rootObjects().constLast();
}

} // namespace Platform
