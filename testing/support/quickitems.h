#pragma once

#include <QString>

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

} // namespace TestSupport
