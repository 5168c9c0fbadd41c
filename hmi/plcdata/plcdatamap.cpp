/*
 * Keeps keyed values and serves them to Qt's property system through a meta-object built at run
 * time. An entry's index in m_values is also its property id and its change signal's id, so define
 * rebuilds the meta-object whenever keys are added. Inserts and clears end in store, which signals
 * the entry; reads and writes by property id arrive through qt_metacall and staticMetacall, where
 * a write is refused.
 */
#include "hmi/plcdata/plcdatamap.h"

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/keyedmetaobject.h"

#include <cstring>

PlcDataMap::PlcDataMap(QObject *parent)
    : PlcDataMapSignals(parent)
{
    // Without this call metaObject() would return null until the first key is defined.
    define({}); // the meta-object of no keys
}

PlcDataMap::~PlcDataMap() = default;

void PlcDataMap::define(const QVector<QString> &keys)
{
    const int before = m_values.size();
    m_values.reserve(keys.size());
    for (const QString &key : keys) {
        if (!key.isEmpty() && !m_values.knows(key))
            m_values.learn(key);
    }
    // The test of m_meta lets the constructor's empty list through: the size stays 0, yet a
    // meta-object must be built.
    if (m_values.size() == before && m_meta)
        return;
    m_meta = HMI::buildKeyedMetaObject("PlcDataMap", &PlcDataMapSignals::staticMetaObject, &PlcDataMap::staticMetacall,
                                       m_values.allKeys());
}

QVariant PlcDataMap::value(const QString &key) const
{
    return m_values.value(key);
}

void PlcDataMap::clear(const QString &key)
{
    const int i = m_values.indexOf(key);
    if (i >= 0 && m_values.at(i).present)
        store(i, QVariant(), false);
}

bool PlcDataMap::contains(const QString &key) const
{
    return m_values.contains(key);
}

QStringList PlcDataMap::keys() const
{
    return m_values.presentKeys();
}

void PlcDataMap::insert(const QString &key, const QVariant &value)
{
    int i = m_values.indexOf(key);
    if (i < 0) {
        if (key.isEmpty())
            return; // no key
        define({key});
        i = m_values.indexOf(key);
    }
    store(i, value, false);
}

void PlcDataMap::insert(int position, const QString &key, const QVariant &value)
{
    // Position and entry can differ, because define skips empty and repeated keys. From an empty
    // map, the list A, A, B gives two entries: B is reported at position 2, which is out of range,
    // and is found by its key instead.
    if (position >= 0 && position < m_values.size() && m_values.at(position).key == key)
        store(position, value, false);
    else
        insert(key, value);
}

void PlcDataMap::refuseQmlWrite(int entry)
{
    // The map holds what the PLC reported; a value written here would never reach
    // the PLC, and the link reports only changes, so it would stand uncorrected and
    // be read by the backend's checks as the PLC's. The pages write through the
    // backend's setters.
    const QString &key = m_values.at(entry).key;
    if (m_refusedKeys.contains(key))
        return;
    m_refusedKeys.insert(key);
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Warning: plcData is read-only from QML: the write to %1 is refused; a page writes "
                       "through the backend")
            .arg(key));
}

// Insert and clear pass fromQml as false, so they raise only the key's own change signal and not
// valueChanged.
void PlcDataMap::store(int entry, const QVariant &value, bool fromQml)
{
    if (!m_values.set(entry, value))
        return;
    if (fromQml)
        emit valueChanged(m_values.at(entry).key, value);
    // The signal carries no arguments; a binding reads the property again and finds the value
    // already stored.
    QMetaObject::activate(this, m_meta, entry, nullptr);
}

const QMetaObject *PlcDataMap::metaObject() const
{
    return m_meta;
}

void *PlcDataMap::qt_metacast(const char *name)
{
    // The class has no Q_OBJECT macro, so its name is matched by hand.
    if (name && std::strcmp(name, "PlcDataMap") == 0)
        return this;
    return PlcDataMapSignals::qt_metacast(name);
}

void PlcDataMap::staticMetacall(QObject *object, QMetaObject::Call call, int id, void **arguments)
{
    if (!object)
        return; // a call for the class, not for a map: none is answered here
    auto *map = static_cast<PlcDataMap *>(object);
    if (id < 0 || id >= map->m_values.size())
        return;
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        // Invoking a method id emits that key's change signal.
        QMetaObject::activate(map, map->m_meta, id, nullptr);
        break;
    case QMetaObject::ReadProperty:
        *reinterpret_cast<QVariant *>(arguments[0]) = map->m_values.at(id).value;
        break;
    case QMetaObject::WriteProperty:
        map->refuseQmlWrite(id);
        break;
    default:
        break;
    }
}

int PlcDataMap::qt_metacall(QMetaObject::Call call, int id, void **arguments)
{
    // The base class handles its own ids first and returns the rest counted from this class's
    // first.
    id = PlcDataMapSignals::qt_metacall(call, id, arguments);
    return HMI::keyedMetacall(this, &PlcDataMap::staticMetacall, call, id, m_values.size(), arguments);
}
