#include "hmi/plcdata/plcdatamap.h"

#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/keyedmetaobject.h"

#include <cstring>

PlcDataMap::PlcDataMap(QObject *parent)
    : PlcDataMapSignals(parent)
{
    define({}); // the meta-object of no keys
}

PlcDataMap::~PlcDataMap() = default;

void PlcDataMap::define(const QVector<QString> &keys)
{
    const int before = m_entries.size();
    m_entries.reserve(before + keys.size());
    m_index.reserve(before + keys.size());
    for (const QString &key : keys) {
        if (key.isEmpty() || m_index.contains(key))
            continue;
        m_index.insert(key, m_entries.size());
        m_entries.append(Entry {key, QVariant(), false});
    }
    if (m_entries.size() == before && m_meta)
        return;
    QVector<QString> all;
    all.reserve(m_entries.size());
    for (const Entry &e : qAsConst(m_entries))
        all.append(e.key);
    m_meta =
        HMI::buildKeyedMetaObject("PlcDataMap", &PlcDataMapSignals::staticMetaObject, &PlcDataMap::staticMetacall, all);
}

QVariant PlcDataMap::value(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_entries.at(i).value : QVariant();
}

void PlcDataMap::clear(const QString &key)
{
    const int i = indexOf(key);
    if (i >= 0 && m_entries.at(i).present)
        store(i, QVariant(), false);
}

bool PlcDataMap::contains(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 && m_entries.at(i).present;
}

QStringList PlcDataMap::keys() const
{
    QStringList list;
    list.reserve(m_present);
    for (const Entry &e : m_entries) {
        if (e.present)
            list.append(e.key);
    }
    return list;
}

void PlcDataMap::insert(const QString &key, const QVariant &value)
{
    int i = indexOf(key);
    if (i < 0) {
        if (key.isEmpty())
            return; // no key
        define({key});
        i = indexOf(key);
    }
    store(i, value, false);
}

void PlcDataMap::insert(int position, const QString &key, const QVariant &value)
{
    if (position >= 0 && position < m_entries.size() && m_entries.at(position).key == key)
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
    const QString &key = m_entries.at(entry).key;
    if (m_refusedKeys.contains(key))
        return;
    m_refusedKeys.insert(key);
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Warning: plcData is read-only from QML: the write to %1 is refused; a page writes "
                       "through the backend")
            .arg(key));
}

void PlcDataMap::store(int entry, const QVariant &value, bool fromQml)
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
    QMetaObject::activate(this, m_meta, entry, nullptr);
}

const QMetaObject *PlcDataMap::metaObject() const
{
    return m_meta;
}

void *PlcDataMap::qt_metacast(const char *name)
{
    if (name && std::strcmp(name, "PlcDataMap") == 0)
        return this;
    return PlcDataMapSignals::qt_metacast(name);
}

void PlcDataMap::staticMetacall(QObject *object, QMetaObject::Call call, int id, void **arguments)
{
    if (!object)
        return; // a call for the class, not for a map: none is answered here
    auto *map = static_cast<PlcDataMap *>(object);
    if (id < 0 || id >= map->m_entries.size())
        return;
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        QMetaObject::activate(map, map->m_meta, id, nullptr);
        break;
    case QMetaObject::ReadProperty:
        *reinterpret_cast<QVariant *>(arguments[0]) = map->m_entries.at(id).value;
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
    id = PlcDataMapSignals::qt_metacall(call, id, arguments);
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
        if (id < n)
            *reinterpret_cast<int *>(arguments[0]) = -1;
        id -= n;
        break;
    case QMetaObject::ResetProperty:
    case QMetaObject::RegisterPropertyMetaType:
    case QMetaObject::QueryPropertyDesignable:
    case QMetaObject::QueryPropertyScriptable:
    case QMetaObject::QueryPropertyStored:
    case QMetaObject::QueryPropertyEditable:
    case QMetaObject::QueryPropertyUser:
        if (call == QMetaObject::RegisterPropertyMetaType && id < n)
            *reinterpret_cast<int *>(arguments[0]) = -1;
        id -= n;
        break;
    default:
        break;
    }
    return id;
}
