#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QQuickItem;

// Helpers of the tests that drive QML pages.
namespace TestSupport {

// Processes events for ms milliseconds (at least once).
void settle(int ms = 100);

// The first item below root, depth first, with the object name; null when none.
QQuickItem *findItem(QQuickItem *root, const QString &name);

// A touch at the item's centre in its window, after the positioners have placed it;
// false without an item or window.
bool clickCentre(QQuickItem *item);

// The editable text inputs below root (TextInput, TextField, TextEdit that are not
// read-only): visible, enabled, their centre inside the window; none below an item
// whose object name is in skipped (the number pad, the keyboard).
QList<QQuickItem *> editableTextInputs(QQuickItem *root, const QStringList &skipped = {});

// Whether a touch at the item's centre reaches it, something inside it or its own
// touch area beside it (a sibling, as a value field's), and not an item above it.
bool reachableAtCentre(QQuickItem *item);

// The item's class and its last named ancestors, for a failure message.
QString itemPath(QQuickItem *item);

} // namespace TestSupport
