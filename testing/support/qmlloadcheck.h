#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQmlEngine;

// Loads a QML file under the offscreen platform and collects every QML warning
// and error. A page passes the check when the list comes back empty.
namespace TestSupport {

struct QmlLoadOptions
{
    QStringList importPaths;
    QVariantMap contextProperties; // published on the engine's root context
    int settleMs = 50; // events processed after creation
    // The root item is shown after its creation and the events are processed again, so
    // that the parts a page makes when it is first shown are checked as well.
    bool shown = false;
};

// Loads the file or qrc URL into a fresh engine (or the given one) and returns the
// problems found: load errors, creation errors and every warning logged meanwhile.
QStringList qmlLoadProblems(const QUrl &url, const QmlLoadOptions &options = {}, QQmlEngine *engine = nullptr);

// The same for QML text, as if it were a file in the given folder.
QStringList qmlLoadProblemsFromText(const QByteArray &qml, const QUrl &baseUrl, const QmlLoadOptions &options = {});

} // namespace TestSupport
