#include "testing/support/quickitems.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QtTest>

#include <algorithm>

namespace TestSupport {

void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (timer.elapsed() < ms);
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

bool clickCentre(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    // The positioners place new delegates at the next polish.
    settle(100);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle(50);
    return true;
}

namespace {

void collectEditable(QQuickItem *from, const QStringList &skipped, QList<QQuickItem *> &found)
{
    if (!from->isVisible() || !from->isEnabled() || from->opacity() <= 0 || skipped.contains(from->objectName()))
        return;
    if ((from->inherits("QQuickTextInput") || from->inherits("QQuickTextEdit"))
        && from->property("readOnly").toBool() == false && from->width() > 0 && from->height() > 0 && from->window()) {
        const QPointF centre = from->mapToScene(QPointF(from->width() / 2, from->height() / 2));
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
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem *hit = topmostAt(*it, scenePoint))
            return hit;
    if (from->acceptedMouseButtons() != Qt::NoButton && from->contains(from->mapFromScene(scenePoint)))
        return from;
    return nullptr;
}

} // namespace

QList<QQuickItem *> editableTextInputs(QQuickItem *root, const QStringList &skipped)
{
    QList<QQuickItem *> found;
    if (root)
        collectEditable(root, skipped, found);
    return found;
}

bool reachableAtCentre(QQuickItem *item)
{
    if (!item || !item->window())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (QQuickItem *up = topmostAt(item->window()->contentItem(), centre); up; up = up->parentItem())
        if (up == item || up == item->parentItem())
            return true;
    return false;
}

QQuickItem *touchTarget(QQuickItem *root, const QPointF &scenePoint)
{
    return root ? topmostAt(root, scenePoint) : nullptr;
}

QString itemPath(QQuickItem *item)
{
    QStringList names;
    for (QQuickItem *up = item; up; up = up->parentItem())
        if (!up->objectName().isEmpty())
            names.prepend(up->objectName());
    return names.mid(qMax(0, names.size() - 3)).join(QLatin1Char('/')) + QLatin1Char('(')
        + QLatin1String(item ? item->metaObject()->className() : "none") + QLatin1Char(')');
}

} // namespace TestSupport
