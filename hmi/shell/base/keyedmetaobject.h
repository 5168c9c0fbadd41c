#pragma once

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace HMI {

// What answers the reads, writes and signals of a keyed meta-object.
using KeyedMetacall = void (*)(QObject *, QMetaObject::Call, int, void **);

// A meta-object for a map of keys to values, laid out as moc lays out a class's: one
// property of type QVariant per key, in the order of `keys`, read and written through
// `call`, each with a change signal of its own (signal i belongs to key i). It is built
// in one step, whatever the number of keys.
//
// The meta-objects are never freed: the QML engine keeps what it learnt of a
// meta-object under its address, so no later one may take the address of an earlier.
// A map that learns more keys builds a new one with the old keys first, so that the
// property and signal indices of the old keys stay what they were.
const QMetaObject *buildKeyedMetaObject(const char *className, const QMetaObject *super, KeyedMetacall call,
                                        const QVector<QString> &keys);

// The part of a keyed map's qt_metacall that its own properties answer, after its
// base class has taken its share: ids below `count` go to `call`, and the id less
// `count` is answered, as moc's qt_metacall does.
int keyedMetacall(QObject *object, KeyedMetacall call, QMetaObject::Call what, int id, int count, void **arguments);

// The keys of a keyed map in their order, each with its value. A key learnt holds no
// value (`contains` is false, it is not among `presentKeys()`) until its first `set`.
class KeyedValues
{
public:
    struct Entry
    {
        QString key;
        QVariant value;
        bool present = false;
    };

    int indexOf(const QString &key) const { return m_index.value(key, -1); }
    bool knows(const QString &key) const { return m_index.contains(key); }
    int size() const { return m_entries.size(); }
    int present() const { return m_present; }
    const Entry &at(int entry) const { return m_entries.at(entry); }
    void reserve(int more);
    // Appends a key not known yet, without a value.
    void learn(const QString &key);
    // Every key known, in their order, and the keys that hold a value.
    QVector<QString> allKeys() const;
    QStringList presentKeys() const;
    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    // Gives an entry its value; false where it held that value already.
    bool set(int entry, const QVariant &value);

private:
    QVector<Entry> m_entries;
    QHash<QString, int> m_index;
    int m_present = 0;
};

} // namespace HMI
