/*
 * Keeps the rows of the I/O tree in two links at once: the child list of each node gives the order
 * of its rows, and the QObject parent set by the constructor ties their lifetimes together. The
 * code that makes a row passes the parent item first and appends the row to that same item
 * afterwards.
 */
#include "hmi/iomonitor/inputoutputelement.h"

InputOutputElement::InputOutputElement(QObject *parent)
    : QObject(parent)
    , m_colorDefault(QStringLiteral("transparent"))
    , m_colorOn(QStringLiteral("transparent"))
{ }

InputOutputElement::InputOutputElement(const QString &designator, const QString &name, const QColor &colorDefault,
                                       const QColor &colorOn, const QString &plcVariable, quint32 plcVariableMask,
                                       Type type, CUserGroupLevel::Level requieredLevel, bool bold, int precisionValue,
                                       bool isTemperature, InputOutputElement *parentItem)
    : QObject(parentItem)
    , m_designator(designator)
    , m_name(name)
    , m_colorDefault(colorDefault)
    , m_colorOn(colorOn)
    , m_plcVariable(plcVariable)
    , m_plcVariableMask(plcVariableMask)
    , m_type(type)
    , m_requieredLevel(requieredLevel)
    , m_bold(bold)
    , m_precisionValue(precisionValue)
    , m_parentItem(parentItem)
    , m_isTemperature(isTemperature)
{ }

InputOutputElement::~InputOutputElement()
{
    // Each child leaves its QObject parent's children as it is deleted, so QObject
    // finds nothing left to delete afterwards.
    const QList<InputOutputElement *> children = m_childItems;
    // Emptied first, so that the list never holds pointers to children already deleted.
    m_childItems.clear();
    qDeleteAll(children);
}

void InputOutputElement::appendChild(InputOutputElement *child)
{
    // Changes only the list; the child's own parent link must already name this node, or row()
    // gives -1.
    m_childItems.append(child);
}

void InputOutputElement::removeChild(InputOutputElement *child)
{
    if (!child || !m_childItems.removeOne(child))
        return;
    // The rows behind it have already moved up by one.
    delete child;
}

InputOutputElement *InputOutputElement::child(int row) const
{
    if (row < 0 || row >= m_childItems.size())
        return nullptr;
    return m_childItems.at(row);
}

int InputOutputElement::childCount() const
{
    return m_childItems.size();
}

int InputOutputElement::row() const
{
    if (!m_parentItem)
        return 0;
    // A linear search, so the position stays right after removals.
    return m_parentItem->m_childItems.indexOf(const_cast<InputOutputElement *>(this));
}

InputOutputElement *InputOutputElement::parentItem() const
{
    return m_parentItem;
}
