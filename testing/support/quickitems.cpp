/*
 * Finds, presses and inspects Qt Quick items in a live window for tests that drive pages.
 * Recursive walks over childItems() do most of the work: a search by object name, a collection of
 * editable inputs, a hit test and a comparison of pictures with captions. Positions are taken in
 * scene coordinates, so items with different parents can be compared. clickCentre lets the layout
 * settle before it measures, while the inspecting functions read the geometry as it stands, so a
 * caller settles first after a change.
 */
#include "testing/support/quickitems.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QtTest/QtTest>

#include <algorithm>

namespace TestSupport {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The test stands at the end so that even settle(0) handles pending events once.
    do {
        // The 10 ms cap returns control to the timer under a steady flow of events; with nothing
        // pending the call returns early and the loop polls again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < ms);
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        // A child is compared before its own subtree, and that subtree before the next sibling;
        // root's own name is not compared. With duplicate names the first in this order wins.
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

void waitUntilAnswerable(QQuickItem *item)
{
    // The climb goes on past the first match, so nested holders are each waited for.
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        const QVariant shownAt = up->property("shownAt");
        if (!shownAt.isValid())
            continue;
        // The 20 ms put the press clearly past the delay. Shown 120 ms ago, 300 + 20 - 120 leaves
        // 200 ms to wait; a result of zero or less means no wait.
        const qint64 left = kAnswerDelayMs + 20 - (QDateTime::currentMSecsSinceEpoch() - qint64(shownAt.toDouble()));
        if (left > 0)
            settle(int(left));
    }
}

bool clickCentre(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    // The positioners place new delegates at the next polish.
    settle(100);
    // This comes before the mapping because it processes events, which may still move the item.
    waitUntilAnswerable(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The click goes to the window, which delivers it to whatever lies at that point. The true
    // returned below therefore says that a click was sent, not that this item took it.
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle(50);
    return true;
}

namespace {

void collectEditable(QQuickItem *from, const QStringList &skipped, QList<QQuickItem *> &found)
{
    // Returning here leaves out the whole subtree. That matters for opacity(), which gives only
    // the item's own value: children of a fully transparent parent still report 1.
    if (!from->isVisible() || !from->isEnabled() || from->opacity() <= 0 || skipped.contains(from->objectName()))
        return;
    // The classes are matched by name through the meta-object, which also accepts types derived
    // from them.
    if ((from->inherits("QQuickTextInput") || from->inherits("QQuickTextEdit"))
        && from->property("readOnly").toBool() == false && from->width() > 0 && from->height() > 0 && from->window()) {
        const QPointF centre = from->mapToScene(QPointF(from->width() / 2, from->height() / 2));
        // Only the centre decides: in a window 480 high, a field centred at y = 500 is left out
        // even if its upper edge shows.
        if (QRectF(0, 0, from->window()->width(), from->window()->height()).contains(centre))
            found << from;
    }
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children)
        collectEditable(child, skipped, found);
}

// The topmost visible, enabled item at the scene point that takes touches:
// children above their parent, of two siblings the higher z, then the later one.
QQuickItem *topmostAt(QQuickItem *from, const QPointF &scenePoint)
{
    if (!from->isVisible() || !from->isEnabled())
        return nullptr;
    QList<QQuickItem *> children = from->childItems();
    // The stable sort keeps siblings of equal z in child order, and the reverse loop then meets
    // the later one first. Children A, B, C with z 0, 1, 0 sort to A, C, B and are tried as B, C,
    // A.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *hit = topmostAt(*it, scenePoint))
            return hit;
    // The item itself is tried only after its children have missed. One that accepts no buttons,
    // such as a plain text, lets the touch through to what lies behind it.
    if (from->acceptedMouseButtons() != Qt::NoButton && from->contains(from->mapFromScene(scenePoint)))
        return from;
    return nullptr;
}

} // namespace

QList<QQuickItem *> editableTextInputs(QQuickItem *root, const QStringList &skipped)
{
    QList<QQuickItem *> found;
    // The walk starts at root itself, so a hidden, disabled or skipped root gives an empty list.
    if (root)
        collectEditable(root, skipped, found);
    return found;
}

bool reachableAtCentre(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // Climbing from the hit meets the item when something inside it was hit, and the item's parent
    // when a sibling was hit. The search starts at the window's content item, so items outside the
    // item's own branch take part.
    for (QQuickItem *up = topmostAt(item->window()->contentItem(), centre); up; up = up->parentItem())
        if (up == item || up == item->parentItem())
            return true;
    return false;
}

QQuickItem *touchTarget(QQuickItem *root, const QPointF &scenePoint)
{
    return root ? topmostAt(root, scenePoint) : nullptr;
}

namespace {

bool inherits(const QObject *object, const char *className)
{
    return object && object->inherits(className);
}

// Where an alignment places a length inside a span.
qreal aligned(qreal span, qreal length, int flags, int leading, int trailing)
{
    // Leading is tested first, and centring is the fallback for other flags. For a span of 200 and
    // a length of 120 the results are 0 for leading, 80 for trailing and 40 otherwise.
    if (flags & leading)
        return 0;
    if (flags & trailing)
        return span - length;
    return (span - length) / 2;
}

// The rectangle in the window that a picture paints (fitted pictures keep their
// aspect and stand as aligned).
QRectF paintedPicture(QQuickItem *image)
{
    // A cropped picture can report a painted size larger than its item, so the item's size is the
    // upper bound.
    const qreal w = qMin(image->width(), image->property("paintedWidth").toReal());
    const qreal h = qMin(image->height(), image->property("paintedHeight").toReal());
    const int hAlign = image->property("horizontalAlignment").toInt();
    const int vAlign = image->property("verticalAlignment").toInt();
    const QPointF origin(aligned(image->width(), w, hAlign, Qt::AlignLeft, Qt::AlignRight),
                         aligned(image->height(), h, vAlign, Qt::AlignTop, Qt::AlignBottom));
    // Only the origin is mapped and the size stays in item units, so the rectangle fits items that
    // are neither scaled nor rotated.
    return QRectF(image->mapToScene(origin), QSizeF(w, h));
}

// The rectangle in the window that a text's lines take.
QRectF paintedText(QQuickItem *text)
{
    const qreal w = qMin(text->width(), text->property("contentWidth").toReal());
    const qreal h = qMin(text->height(), text->property("contentHeight").toReal());
    const int hAlign = text->property("horizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    const QPointF origin(aligned(text->width(), w, hAlign, Qt::AlignLeft, Qt::AlignRight),
                         aligned(text->height(), h, vAlign, Qt::AlignTop, Qt::AlignBottom));
    return QRectF(text->mapToScene(origin), QSizeF(w, h));
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void collectPicturesOverCaptions(QQuickItem *item, QStringList &found)
{
    if (!item || !item->isVisible())
        return;
    const QList<QQuickItem *> children = item->childItems();
    // Only direct children count, so a touch area deeper down does not make this item a key.
    const bool key = std::any_of(children.begin(), children.end(), [](QQuickItem *child) {
        return inherits(child, "QQuickMouseArea") && child->isVisible();
    });
    if (key) {
        for (QQuickItem *picture : children) {
            // A picture still loading, or one that failed, has nothing painted to compare.
            if (!inherits(picture, "QQuickImage") || !picture->isVisible() || picture->opacity() <= 0
                || picture->property("status").toInt() != 1 /* Image.Ready */)
                continue;
            const QRectF painted = paintedPicture(picture);
            for (QQuickItem *caption : children) {
                if (!inherits(caption, "QQuickText") || !caption->isVisible()
                    || caption->property("text").toString().trimmed().isEmpty())
                    continue;
                const QRectF lines = paintedText(caption);
                // A pixel of rounding is no overlap.
                const QRectF common = painted.adjusted(1, 1, -1, -1).intersected(lines.adjusted(1, 1, -1, -1));
                // Both rectangles were shrunk by one on every side, so an overlap of up to 2
                // pixels passes. A picture ending at 50 and a text starting at 48 become 49 and
                // 49, which is empty; a text starting at 47 is reported.
                if (!common.isEmpty())
                    found << itemPath(item) + QStringLiteral(": picture ") + rectText(painted)
                            + QStringLiteral(" over caption \"") + caption->property("text").toString()
                            + QStringLiteral("\" ") + rectText(lines);
            }
        }
    }
    // Keys are searched too, so a key nested in another is checked on its own.
    for (QQuickItem *child : children)
        collectPicturesOverCaptions(child, found);
}

} // namespace

QStringList picturesOverCaptions(QQuickItem *root)
{
    QStringList found;
    collectPicturesOverCaptions(root, found);
    return found;
}

QString itemPath(QQuickItem *item)
{
    QStringList names;
    for (QQuickItem *up = item; up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            names.prepend(up->objectName());
    // Names were prepended while climbing, so the last three are the innermost: a, b, c, d give
    // "b/c/d" before the class. A null item gives "(none)".
    return names.mid(qMax(0, names.size() - 3)).join(QLatin1Char('/')) + QLatin1Char('(')
        + QLatin1String(item ? item->metaObject()->className() : "none") + QLatin1Char(')');
}

} // namespace TestSupport
