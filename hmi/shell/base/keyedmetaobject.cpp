/*
 * Builds Qt meta-objects at run time from a list of keys and keeps the keys' values.
 * buildKeyedMetaObject has KeyedMeta lay out the string and integer tables that Qt reads, then
 * stores the result in a mutex-guarded list and returns its address. keyedMetacall passes the ids
 * that belong to the keys on to the callback. KeyedValues numbers the keys in the order they were
 * learnt, and allKeys keeps that order, so an entry's position matches its property index in a
 * meta-object built from it.
 */
#include "hmi/shell/base/keyedmetaobject.h"

#include <QByteArray>
#include <QMetaType>
#include <QMutex>

#include <cstring>
#include <memory>
#include <vector>

namespace HMI {

namespace {

// Owns the buffers that m_object refers to by raw pointers, so it must outlive every use of the
// meta-object.
class KeyedMeta
{
public:
    // With two keys there are six strings: 0 the class name, 1 the empty tag, 2 and 4 the property
    // names, 3 and 5 the signal names. The integer table has the methods at 14, the shared return
    // type at 24, the properties at 25, their change signals at 31 and the final zero at 33.
    KeyedMeta(const char *className, const QMetaObject *super, KeyedMetacall call, const QVector<QString> &keys)
    {
        const int n = keys.size();
        // Strings: the class name, the empty tag, then a property name and a signal
        // name per key.
        QVector<QByteArray> texts;
        texts.reserve(2 + 2 * n);
        texts.append(QByteArray(className));
        texts.append(QByteArray());
        for (int i = 0; i < n; ++i) {
            texts.append(keys.at(i).toUtf8());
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
            // Qt adds this offset to the descriptor's own address to find the characters, so
            // neither array may be reallocated afterwards.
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

        // The header has 14 fields. A method takes five integers; a property takes three, plus one
        // in the block of change signals behind the properties, hence the factor 4 in the
        // reservation.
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

        m_object.d.superdata = super;
        m_object.d.stringdata = m_strings.get();
        m_object.d.data = m_data.data();
        m_object.d.static_metacall = call;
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

struct MetaStore
{
    QMutex mutex;
    // Growing the vector moves the owning pointers but not the objects, so addresses already
    // handed out stay valid.
    std::vector<std::unique_ptr<const KeyedMeta>> all;
};

MetaStore &metaStore()
{
    static MetaStore store;
    return store;
}

} // namespace

const QMetaObject *buildKeyedMetaObject(const char *className, const QMetaObject *super, KeyedMetacall call,
                                        const QVector<QString> &keys)
{
    auto meta = std::make_unique<const KeyedMeta>(className, super, call, keys);
    // Taken before the move below empties meta.
    const QMetaObject *object = meta->object();
    MetaStore &store = metaStore();
    QMutexLocker lock(&store.mutex);
    store.all.push_back(std::move(meta));
    return object;
}

// With count 3, id 1 goes to the callback and comes back as -2, which tells a derived class that
// nothing is left to do; id 4 comes back as 1, counted from the derived class's own first member.
int keyedMetacall(QObject *object, KeyedMetacall call, QMetaObject::Call what, int id, int count, void **arguments)
{
    if (id < 0)
        return id;
    switch (what) {
    case QMetaObject::InvokeMetaMethod:
    case QMetaObject::ReadProperty:
    case QMetaObject::WriteProperty:
        if (id < count)
            call(object, what, id, arguments);
        id -= count;
        break;
    case QMetaObject::RegisterMethodArgumentMetaType:
    case QMetaObject::RegisterPropertyMetaType:
        if (id < count)
            *reinterpret_cast<int *>(arguments[0]) = -1;
        id -= count;
        break;
    case QMetaObject::ResetProperty:
    case QMetaObject::QueryPropertyDesignable:
    case QMetaObject::QueryPropertyScriptable:
    case QMetaObject::QueryPropertyStored:
    case QMetaObject::QueryPropertyEditable:
    case QMetaObject::QueryPropertyUser:
        // The id is still reduced for derived classes, but the arguments stay as the caller set
        // them.
        id -= count;
        break;
    default:
        break;
    }
    return id;
}

void KeyedValues::reserve(int more)
{
    m_entries.reserve(m_entries.size() + more);
    m_index.reserve(m_entries.size() + more);
}

void KeyedValues::learn(const QString &key)
{
    // Must run before the append, while the size is still the new entry's position. Learning a
    // known key again would turn the index to the new entry and leave the old one unreachable by
    // name.
    m_index.insert(key, m_entries.size());
    m_entries.append(Entry {key, QVariant(), false});
}

QVector<QString> KeyedValues::allKeys() const
{
    QVector<QString> keys;
    keys.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        keys.append(e.key);
    return keys;
}

QStringList KeyedValues::presentKeys() const
{
    QStringList list;
    list.reserve(m_present);
    for (const Entry &e : m_entries) {
        if (e.present)
            list.append(e.key);
    }
    return list;
}

QVariant KeyedValues::value(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 ? m_entries.at(i).value : QVariant();
}

bool KeyedValues::contains(const QString &key) const
{
    const int i = indexOf(key);
    return i >= 0 && m_entries.at(i).present;
}

// The first set counts as a change even for an invalid QVariant, because presence is tested before
// equality. The entry must be an existing position; -1 from indexOf is not allowed.
bool KeyedValues::set(int entry, const QVariant &value)
{
    Entry &e = m_entries[entry];
    if (!e.present) {
        e.present = true;
        ++m_present;
    } else if (e.value == value) {
        return false;
    }
    e.value = value;
    return true;
}

} // namespace HMI
