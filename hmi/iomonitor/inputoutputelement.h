#pragma once

#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One row of the I/O monitor's tree and the node that owns the rows below it.
class InputOutputElement : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(InputOutputElement)
public:
    // Row types. The values 7 to 11 occur only in list files and are never stored.
    enum class Type : int {
        Digital_In = 0,
        Digital_Out = 1,
        Analog_Out = 2,
        Analog_In = 3,
        CAN_Mem = 4,
        Header = 5,
        Empty = 6,
        Axis_CAN = 7,
        Axis_Digital_In = 8,
        Analog_Out_Temp = 9,
        Analog_In_Temp = 10,
        NotSet = 11
    };
    Q_ENUM(Type)

    // A root or placeholder: empty texts, "transparent" colours, all mask bits,
    // type Empty, no parent item.
    explicit InputOutputElement(QObject *parent = nullptr);
    // A row. The parent item becomes the QObject parent as well; the caller appends
    // the row to the parent item's children.
    InputOutputElement(const QString &designator, const QString &name, const QColor &colorDefault,
                       const QColor &colorOn, const QString &plcVariable, quint32 plcVariableMask, Type type,
                       CUserGroupLevel::Level requieredLevel, bool bold, int precisionValue, bool isTemperature,
                       InputOutputElement *parentItem);
    // Deletes the whole subtree.
    ~InputOutputElement() override;

    QString getDesignator() const { return m_designator; }
    QString getName() const { return m_name; }
    QColor getColorDefault() const { return m_colorDefault; }
    QColor getColorOn() const { return m_colorOn; }
    QString getPlcVariable() const { return m_plcVariable; }
    quint32 getPlcVariableMask() const { return m_plcVariableMask; }
    Type getType() const { return m_type; }
    CUserGroupLevel::Level getRequieredLevel() const { return m_requieredLevel; }
    bool getBold() const { return m_bold; }
    int getPrecisionValue() const { return m_precisionValue; }
    bool getIsTemperature() const { return m_isTemperature; }

    void appendChild(InputOutputElement *child);
    // Deletes a direct child with its subtree; anything else changes nothing.
    void removeChild(InputOutputElement *child);
    // Null outside 0 .. childCount() - 1.
    InputOutputElement *child(int row) const;
    int childCount() const;
    // Position among the parent item's children; 0 without a parent item, -1 when
    // the parent item does not hold this element.
    int row() const;
    InputOutputElement *parentItem() const;

private:
    QString m_designator;
    QString m_name;
    QColor m_colorDefault;
    QColor m_colorOn;
    QString m_plcVariable;
    quint32 m_plcVariableMask = 0xFFFFFFFFu;
    Type m_type = Type::Empty;
    CUserGroupLevel::Level m_requieredLevel = CUserGroupLevel::NotSet;
    bool m_bold = false;
    int m_precisionValue = 0;
    InputOutputElement *m_parentItem = nullptr;
    QList<InputOutputElement *> m_childItems;
    bool m_isTemperature = false;
};
