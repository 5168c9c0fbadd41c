#pragma once

#include "hmi/shell/base/keyedmetaobject.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A screen's control data: the values its page shows under their keys ("visible",
// limits, texts, ...), written by the screen and, where a page does so, by QML.
//
// Each key is a property of its own with a change signal, so a binding reads
// `map[key]` and follows that one value. The map's meta-object is built once, when it
// is first asked for (the QML engine asks when the map is published to the pages),
// with every key the screen declared or inserted by then. A property map that adds
// its keys one at a time rebuilds its meta-object for every new key, which costs the
// square of their number; the home screen's map alone holds several hundred keys at
// the first frame. This is the only reason the screens that fill large maps hand out
// this type rather than a QQmlPropertyMap: for the pages it behaves as one (a value
// per key, its change signal, writes from QML signalled through valueChanged,
// keys(), an absent key reading as undefined).
//
// A screen declares, without values, the keys that only its page or a later event
// sets, and the keys its page reads before any value is set: a property map makes
// such a key when QML reads it, this map cannot. A declared key holds no value
// (reads as undefined, `contains` is false, it is not among `keys()`) until its first
// insert or QML write.
//
// A key that is new after the meta-object was built costs a new meta-object with
// every key and one trace warning; the keys known before keep their property
// indices. The QML engine remembers the properties of an object it has already seen,
// so a page loaded before such a late key does not find it by name.
class ControlDataMapSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The keys that hold a value, in the order they were declared.
    Q_INVOKABLE virtual QStringList keys() const = 0;

signals:
    // A QML write changed the value of a key (as a property map's valueChanged).
    void valueChanged(const QString &key, const QVariant &value);
};

class ControlDataMap final : public ControlDataMapSignals
{
public:
    // `name` names the map in the trace (the context property its page reads).
    explicit ControlDataMap(const QString &name, QObject *parent = nullptr);
    ~ControlDataMap() override;
    ControlDataMap(const ControlDataMap &) = delete;
    ControlDataMap &operator=(const ControlDataMap &) = delete;

    // Makes the keys known, without values; keys known already are kept as they are.
    void declare(const QStringList &keys);
    bool isDeclared(const QString &key) const { return m_values.knows(key); }
    // Every key known to the map, declared or inserted late, in their order.
    QStringList declaredKeys() const;
    // How many times the meta-object was built.
    int builds() const { return m_builds; }

    // The value of a key; invalid where it holds none.
    QVariant value(const QString &key) const;
    QVariant operator[](const QString &key) const { return value(key); }
    // Sets a value: a change is signalled to the bindings that read the key.
    void insert(const QString &key, const QVariant &value);
    // Empties the value of a key; the key stays among the keys (as in a property map).
    void clear(const QString &key);
    bool contains(const QString &key) const;
    QStringList keys() const override;
    int count() const { return m_values.present(); }
    int size() const { return m_values.present(); }
    bool isEmpty() const { return m_values.present() == 0; }

    const QMetaObject *metaObject() const override;
    void *qt_metacast(const char *name) override;
    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override;

private:
    void build() const;
    void store(int entry, const QVariant &value, bool fromQml);
    static void staticMetacall(QObject *object, QMetaObject::Call call, int id, void **arguments);

    QString m_name;
    HMI::KeyedValues m_values;
    // Built when first asked for; dropped when a key is learnt after that.
    mutable const QMetaObject *m_meta = nullptr;
    mutable bool m_built = false;
    mutable int m_builds = 0;
};
