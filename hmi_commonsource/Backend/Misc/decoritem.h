#pragma once

#include <QBrush>
#include <QColor>
#include <QQuickPaintedItem>

namespace FrontendControls {

// A rectangle with rounded corners filled with a brush, optionally with a border.
class DecorSpecification : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QBrush *brush READ brush WRITE setBrush NOTIFY brushChanged)
    Q_PROPERTY(unsigned int radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(unsigned int borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)

public:
    explicit DecorSpecification(QQuickItem *parent = nullptr);

    // The brush is borrowed: the item never deletes it.
    QBrush *brush() const { return m_brush; }
    unsigned int radius() const { return m_radius; }
    unsigned int borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }

    void setBrush(QBrush *brush);
    void setRadius(unsigned int radius);
    void setBorderWidth(unsigned int width);
    void setBorderColor(QColor color);

    void paint(QPainter *painter) override;

    // "DecorSpecification" 4.0 for QML, and the meta type "QBrush*".
    static void registerTypes();

signals:
    void brushChanged();
    void radiusChanged();
    void borderWidthChanged();
    void borderColorChanged();
    void backgroundColorChanged();

private:
    QBrush *m_brush = nullptr;
    unsigned int m_radius = 0;
    bool m_antialiasing = true;
    unsigned int m_borderWidth = 0;
    QColor m_borderColor = Qt::transparent;
};

} // namespace FrontendControls

Q_DECLARE_METATYPE(QBrush *)
