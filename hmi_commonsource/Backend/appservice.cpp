/*
 * Keeps one static property map for the whole process and builds the list and bit writes on
 * getValue and setValue, so the checks for a missing map and an unchanged value stay in one place.
 * initialize has to run before anything is stored, and finalize drops the map with its contents.
 */
#include "hmi_commonsource/Backend/appservice.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

QQmlPropertyMap *AppService::m_data = nullptr;

AppService::AppService(QObject *parent)
    : QObject(parent)
{ }

void AppService::initialize()
{
    qCDebug(lcUpdater) << "AppService::Initialize";
    if (!m_data)
        m_data = new QQmlPropertyMap();
}

void AppService::finalize()
{
    delete m_data;
    m_data = nullptr;
}

QVariant AppService::getValue(const QString &name)
{
    if (!m_data)
        return {};
    return m_data->value(name);
}

void AppService::setValue(const QString &name, const QVariant &value)
{
    if (!m_data)
        return;
    if (m_data->value(name) == value)
        return;
    m_data->insert(name, value);
    // QQmlPropertyMap::insert does not emit valueChanged itself; without this line, listeners
    // connected to the signal would miss writes made from C++.
    emit m_data->valueChanged(name, value);
}

void AppService::setValueList(const QString &name, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        setValue(QStringLiteral("%1[%2]").arg(name).arg(i), values.at(i));
}

int AppService::getValueBit(const QString &name, int bit)
{
    if (bit < 0 || bit > 31)
        return 0;
    const quint32 value = quint32(getValue(name).toInt());
    return int((value >> bit) & 1u);
}

void AppService::setValueBit(const QString &name, int bit, bool on)
{
    if (bit < 0 || bit > 31)
        return;
    quint32 value = quint32(getValue(name).toInt());
    if (on)
        value |= (1u << bit);
    else
        value &= ~(1u << bit);
    setValue(name, qint32(value));
}

void AppService::setValueBitRange(const QString &name, int start, int count, int value)
{
    if (count < 1 || start < 0)
        return;
    // Width: the number of binary digits of count - 1, at least one.
    int width = 1;
    // A count of 5 has the highest value 4, binary 100, so width becomes 3; a count of 8 gives 3
    // as well. With start 4 the field is then 0x70, and the value 3 is stored as 0x30.
    while (width < 32 && (quint32(count - 1) >> width) != 0)
        ++width;
    if (start + width > 32)
        return;
    const quint32 field = (width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1u)) << start;
    quint32 stored = quint32(getValue(name).toInt());
    stored &= ~field;
    // Bits of value above the field reach the bits above it, as far as bit 31.
    stored |= quint32(value) << start;
    setValue(name, qint32(stored));
}

QQmlPropertyMap *AppService::getData()
{
    return m_data;
}
