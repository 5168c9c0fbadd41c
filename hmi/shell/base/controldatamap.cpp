#include "hmi/shell/base/controldatamap.h"

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/keyedmetaobject.h"

#include <cstring>

ControlDataMap::ControlDataMap(const QString &name, QObject *parent)
    : ControlDataMapSignals(parent)
    , m_name(name)
{ }

ControlDataMap::~ControlDataMap() = default;

void ControlDataMap::build() const
{
    QVector<QString> keys;
    keys.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        keys.append(e.key);
    m_meta = HMI::buildKeyedMetaObject("ControlDataMap", &ControlDataMapSignals::staticMetaObject,
                                       &ControlDataMap::staticMetacall, keys);
    m_built = true;
    ++m_builds;
}

void ControlDataMap::learn(const QString &key)
{
    m_index.insert(key, m_entries.size());
    m_entries.append(Entry {key, QVariant(), false});
}

void ControlDataMap::declare(const QStringList &keys)
{
    const int before = m_entries.size();
    m_entries.reserve(before + keys.size());
    m_index.reserve(before + keys.size());
    for (const QString &key : keys) {
        if (!key.isEmpty() && !m_index.contains(key))
            learn(key);
    }
    if (m_built && m_entries.size() != before)
        build();
}

QStringList ControlDataMap::declaredKeys() const
{
    QStringList list;
    list.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        list.append(e.key);
    return list;
}

QVariant ControlDataMap::value(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_entries.at(i).value : QVariant();
}

void ControlDataMap::clear(const QString &key)
{
    const int i = indexOf(key);
    if (i >= 0 && m_entries.at(i).present)
        store(i, QVariant(), false);
}

bool ControlDataMap::contains(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 && m_entries.at(i).present;
}

QStringList ControlDataMap::keys() const
{
    QStringList list;
    list.reserve(m_present);
    for (const Entry &e : m_entries) {
        if (e.present)
            list.append(e.key);
    }
    return list;
}

void ControlDataMap::insert(const QString &key, const QVariant &value)
{
    int i = indexOf(key);
    if (i < 0) {
        if (key.isEmpty())
            return; // no key
        i = m_entries.size();
        learn(key);
        if (m_built) {
            HMI::CExceptionLog::writeMemory(
                QStringLiteral("Warning: %1: the key %2 was not declared; the map is built again for it")
                    .arg(m_name, key));
            build();
        }
    }
    store(i, value, false);
}

void ControlDataMap::store(int entry, const QVariant &value, bool fromQml)
{
    Entry &e = m_entries[entry];
    if (!e.present) {
        e.present = true;
        ++m_present;
    } else if (e.value == value) {
        return;
    }
    e.value = value;
    if (fromQml)
        emit valueChanged(e.key, value);
    // Before its meta-object is built nothing can follow a key's change signal.
    if (m_built)
        QMetaObject::activate(this, m_meta, entry, nullptr);
}

const QMetaObject *ControlDataMap::metaObject() const
{
    if (!m_built)
        build();
    return m_meta;
}

void *ControlDataMap::qt_metacast(const char *name)
{
    if (name && std::strcmp(name, "ControlDataMap") == 0)
        return this;
    return ControlDataMapSignals::qt_metacast(name);
}

void ControlDataMap::staticMetacall(QObject *object, QMetaObject::Call call, int id, void **arguments)
{
    if (!object)
        return; // a call for the class, not for a map: none is answered here
    auto *map = static_cast<ControlDataMap *>(object);
    if (id < 0 || id >= map->m_entries.size())
        return;
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        QMetaObject::activate(map, map->metaObject(), id, nullptr);
        break;
    case QMetaObject::ReadProperty:
        *reinterpret_cast<QVariant *>(arguments[0]) = map->m_entries.at(id).value;
        break;
    case QMetaObject::WriteProperty: {
        // As a property map: an equal value changes nothing and signals nothing.
        const QVariant &input = *reinterpret_cast<const QVariant *>(arguments[0]);
        if (map->m_entries.at(id).value != input)
            map->store(id, input, true);
        break;
    }
    default:
        break;
    }
}

int ControlDataMap::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    id = ControlDataMapSignals::qt_metacall(call, id, arguments);
    if (id < 0)
        return id;
    const int n = m_entries.size();
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
    case QMetaObject::ReadProperty:
    case QMetaObject::WriteProperty:
        if (id < n)
            staticMetacall(this, call, id, arguments);
        id -= n;
        break;
    case QMetaObject::RegisterMethodArgumentMetaType:
    case QMetaObject::RegisterPropertyMetaType:
        if (id < n)
            *reinterpret_cast<int *>(arguments[0]) = -1;
        id -= n;
        break;
    case QMetaObject::ResetProperty:
    case QMetaObject::QueryPropertyDesignable:
    case QMetaObject::QueryPropertyScriptable:
    case QMetaObject::QueryPropertyStored:
    case QMetaObject::QueryPropertyEditable:
    case QMetaObject::QueryPropertyUser:
        id -= n;
        break;
    default:
        break;
    }
    return id;
}
