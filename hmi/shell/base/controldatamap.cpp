/*
 * Keeps values under string keys and presents each key to Qt's meta-object system as a property
 * with its own change signal. A key's entry number in m_values doubles as its local property and
 * signal number, so lookups, signals and meta-calls all meet on that index. The meta-object is
 * built on the first metaObject() call; keys declared before then go into that one build, while
 * later ones force another.
 */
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
    // The keys must be passed in entry order, because staticMetacall and store use the local id
    // directly as an index into m_values.
    m_meta = HMI::buildKeyedMetaObject("ControlDataMap", &ControlDataMapSignals::staticMetaObject,
                                       &ControlDataMap::staticMetacall, m_values.allKeys());
    m_built = true;
    ++m_builds;
}

void ControlDataMap::declare(const QStringList &keys)
{
    const int before = m_values.size();
    m_values.reserve(keys.size());
    for (const QString &key : keys) {
        if (!key.isEmpty() && !m_values.knows(key))
            m_values.learn(key);
    }
    // One rebuild covers the whole batch, and none happens when every key was empty or already
    // known.
    if (m_built && m_values.size() != before)
        build();
}

QStringList ControlDataMap::declaredKeys() const
{
    return m_values.allKeys().toList();
}

QVariant ControlDataMap::value(const QString &key) const
{
    return m_values.value(key);
}

// The key stays known and keeps its entry, so the meta-object remains valid; an unknown or absent
// key is ignored.
void ControlDataMap::clear(const QString &key)
{
    const int i = m_values.indexOf(key);
    if (i >= 0 && m_values.at(i).present)
        store(i, QVariant(), false);
}

bool ControlDataMap::contains(const QString &key) const
{
    return m_values.contains(key);
}

QStringList ControlDataMap::keys() const
{
    return m_values.presentKeys();
}

void ControlDataMap::insert(const QString &key, const QVariant &value)
{
    int i = m_values.indexOf(key);
    if (i < 0) {
        if (key.isEmpty())
            return; // no key
        // The new key takes the next free entry: with three known keys (0 to 2) it becomes entry
        // 3.
        i = m_values.size();
        m_values.learn(key);
        if (m_built) {
            HMI::CExceptionLog::writeMemory(
                QStringLiteral("Warning: %1: the key %2 was not declared; the map is built again for it")
                    .arg(m_name, key));
            // Must come before store, which activates the signal numbered by this entry in m_meta.
            build();
        }
    }
    store(i, value, false);
}

void ControlDataMap::store(int entry, const QVariant &value, bool fromQml)
{
    if (!m_values.set(entry, value))
        return;
    // Only property writes emit valueChanged; insert and clear raise just the key's own signal.
    if (fromQml)
        emit valueChanged(m_values.at(entry).key, value);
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
    if (id < 0 || id >= map->m_values.size())
        return;
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        QMetaObject::activate(map, map->metaObject(), id, nullptr);
        break;
    case QMetaObject::ReadProperty:
        *reinterpret_cast<QVariant *>(arguments[0]) = map->m_values.at(id).value;
        break;
    case QMetaObject::WriteProperty: {
        // As a property map: an equal value changes nothing and signals nothing.
        const QVariant &input = *reinterpret_cast<const QVariant *>(arguments[0]);
        if (map->m_values.at(id).value != input)
            map->store(id, input, true);
        break;
    }
    default:
        break;
    }
}

int ControlDataMap::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    // The base class handles its own ids first and returns the rest renumbered from 0, which then
    // match the entries.
    id = ControlDataMapSignals::qt_metacall(call, id, arguments);
    return HMI::keyedMetacall(this, &ControlDataMap::staticMetacall, call, id, m_values.size(), arguments);
}
