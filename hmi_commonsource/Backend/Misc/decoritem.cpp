/*
 * Paints a rounded, brush-filled rectangle as a QML item. The setters store a value and emit its
 * change signal, ignoring an unchanged one, and paint() draws from the stored values.
 * registerTypes() must run before QML that uses the item is loaded.
 */
#include "hmi_commonsource/Backend/Misc/decoritem.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QtQml>

namespace FrontendControls {

DecorSpecification::DecorSpecification(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

void DecorSpecification::setBrush(QBrush *brush)
{
    // Brushes are compared by address, so passing the same object after recolouring it neither
    // repaints nor emits.
    if (m_brush == brush)
        return;
    m_brush = brush;
    update();
    emit brushChanged();
}

void DecorSpecification::setRadius(unsigned int radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

void DecorSpecification::setBorderWidth(unsigned int width)
{
    if (m_borderWidth == width)
        return;
    m_borderWidth = width;
    emit borderWidthChanged();
}

void DecorSpecification::setBorderColor(QColor color)
{
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    emit borderColorChanged();
}

void DecorSpecification::paint(QPainter *painter)
{
    if (!m_brush)
        return;
    painter->setRenderHint(QPainter::Antialiasing, m_antialiasing);
    painter->setBrush(*m_brush);
    QBrush background = painter->background();
    // Opaque mode fills the gaps of a pattern brush with this colour; a factor of 200 halves the
    // brightness.
    background.setColor(m_brush->color().darker(200));
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setBackground(background);
    if (m_borderWidth != 0 && m_borderColor != QColor(Qt::transparent) && m_borderColor.alpha() != 0)
        painter->setPen(QPen(QBrush(m_borderColor), m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius, Qt::AbsoluteSize);
    // The pen is centred on the path, so clipping to it cuts the outer half: a border width of 4
    // shows 2 inside.
    painter->setClipPath(path, Qt::ReplaceClip);
    painter->drawPath(path);
}

void DecorSpecification::registerTypes()
{
    qmlRegisterType<DecorSpecification>("DecorSpecification", 4, 0, "DecorSpecification");
    static const int brushType = qRegisterMetaType<QBrush *>("QBrush*");
    Q_UNUSED(brushType)
}

} // namespace FrontendControls
