#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class QQuickItem;

// Helpers of the tests that drive QML pages.
namespace TestSupport {

// Processes events for ms milliseconds (at least once).
void settle(int ms = 100);

// The first item below root, depth first, with the object name; null when none.
QQuickItem *findItem(QQuickItem *root, const QString &name);

// A question or notice takes presses only once it has been shown this long (its
// "shownAt", the time in milliseconds since the epoch when it came up).
constexpr int kAnswerDelayMs = 300;
// Waits, as an operator reads it, until the question or notice that holds the item
// (an ancestor with "shownAt") takes presses; at once for any other item.
void waitUntilAnswerable(QQuickItem *item);

// A touch at the item's centre in its window, after the positioners have placed it
// and, on a question or notice, once it takes presses; false without an item or
// window.
bool clickCentre(QQuickItem *item);

// The editable text inputs below root (TextInput, TextField, TextEdit that are not
// read-only): visible, enabled, their centre inside the window; none below an item
// whose object name is in skipped (the number pad, the keyboard).
QList<QQuickItem *> editableTextInputs(QQuickItem *root, const QStringList &skipped = {});

// Whether a touch at the item's centre reaches it, something inside it or its own
// touch area beside it (a sibling, as a value field's), and not an item above it.
bool reachableAtCentre(QQuickItem *item);

// The item a touch at the window point reaches (the topmost that takes touches);
// null for none.
QQuickItem *touchTarget(QQuickItem *root, const QPointF &scenePoint);

// The keys below root (shown items with a touch area of their own among their
// children) whose shown picture covers part of the text of their shown caption, each
// as its item path with both rectangles; empty when every caption is free.
QStringList picturesOverCaptions(QQuickItem *root);

// The item's class and its last named ancestors, for a failure message.
QString itemPath(QQuickItem *item);

} // namespace TestSupport
