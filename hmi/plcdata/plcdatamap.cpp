#include "hmi/plcdata/plcdatamap.h"

#include "hmi/shell/base/cexceptionlog.h"

#include <QMutex>

#include <cstring>
#include <memory>
#include <vector>

// The meta-object of a map with a given list of keys, laid out as moc lays out a
// class's: one property of type QVariant per key, read, written and signalled through
// the map, and one change signal per property.
class PlcDataMap::Meta
{
public:
    explicit Meta(const QVector<Entry> &entries)
    {
        const int n = entries.size();
        // Strings: the class name, the empty tag, then a property name and a signal
        // name per key.
        QVector<QByteArray> texts;
        texts.reserve(2 + 2 * n);
        texts.append(QByteArrayLiteral("PlcDataMap"));
        texts.append(QByteArray());
        for (int i = 0; i < n; ++i) {
            texts.append(entries.at(i).key.toUtf8());
            texts.append("c" + QByteArray::number(i));
        }
        int total = 0;
        for (const QByteArray &t : qAsConst(texts))
            total += t.size() + 1;
        m_chars = std::make_unique<char[]>(size_t(total));
        m_strings = std::make_unique<QByteArrayData[]>(size_t(texts.size()));
        int at = 0;
        for (int i = 0; i < texts.size(); ++i) {
            const QByteArray &t = texts.at(i);
            std::memcpy(m_chars.get() + at, t.constData(), size_t(t.size()));
            m_chars[size_t(at) + size_t(t.size())] = '\0';
            const qptrdiff offset = reinterpret_cast<const char *>(m_chars.get() + at)
                - reinterpret_cast<const char *>(&m_strings[size_t(i)]);
            // A static string, as moc's literals are: never counted, never freed.
            QByteArrayData &d = m_strings[size_t(i)];
            d.ref.atomic.storeRelaxed(-1);
            d.size = t.size();
            d.alloc = 0;
            d.capacityReserved = 0;
            d.offset = offset;
            at += t.size() + 1;
        }

        const uint header = 14;
        const uint methods = header;
        const uint parameters = methods + 5 * uint(n);
        const uint properties = parameters + 1;
        m_data.reserve(size_t(properties) + 4 * size_t(n) + 1);
        m_data = {8, // revision
                  0, // class name
                  0,       0, // class info
                  uint(n), n ? methods : 0, // methods
                  uint(n), n ? properties : 0, // properties
                  0,       0, // enumerators
                  0,       0, // constructors
                  0, // flags
                  uint(n)}; // signals
        for (int i = 0; i < n; ++i) {
            // name, argument count, parameters, tag, flags (a public signal)
            const uint signalName = uint(3 + 2 * i);
            m_data.insert(m_data.end(), {signalName, 0, parameters, 1, 0x06});
        }
        m_data.push_back(QMetaType::Void); // the signals' return type, shared
        for (int i = 0; i < n; ++i) {
            // name, type, flags: readable, writable, designable, scriptable, stored,
            // editable resolved, with a change signal
            m_data.insert(m_data.end(), {uint(2 + 2 * i), QMetaType::QVariant, 0x00495003});
        }
        for (int i = 0; i < n; ++i)
            m_data.push_back(uint(i)); // each property's change signal
        m_data.push_back(0);

        m_object.d.superdata = &PlcDataMapSignals::staticMetaObject;
        m_object.d.stringdata = m_strings.get();
        m_object.d.data = m_data.data();
        m_object.d.static_metacall = &PlcDataMap::staticMetacall;
        m_object.d.relatedMetaObjects = nullptr;
        m_object.d.extradata = nullptr;
    }

    const QMetaObject *object() const { return &m_object; }

private:
    std::unique_ptr<char[]> m_chars;
    std::unique_ptr<QByteArrayData[]> m_strings;
    std::vector<uint> m_data;
    QMetaObject m_object {};
};

namespace {

// The meta-objects are never freed: the QML engine keeps what it learnt of a
// meta-object under its address, so no later one may take the address of an earlier.
struct MetaStore
{
    QMutex mutex;
    std::vector<std::unique_ptr<const void, void (*)(const void *)>> all;
};

MetaStore &metaStore()
{
    static MetaStore store;
    return store;
}

} // namespace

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
    auto meta = std::make_unique<Meta>(m_entries);
    m_meta = meta.get();
    MetaStore &store = metaStore();
    QMutexLocker lock(&store.mutex);
    store.all.emplace_back(meta.release(), [](const void *m) { delete static_cast<const Meta *>(m); });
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
    QMetaObject::activate(this, m_meta->object(), entry, nullptr);
}

const QMetaObject *PlcDataMap::metaObject() const
{
    return m_meta->object();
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
        QMetaObject::activate(map, map->m_meta->object(), id, nullptr);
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
