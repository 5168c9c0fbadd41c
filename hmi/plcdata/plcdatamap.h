#pragma once

#include "hmi/shell/base/keyedmetaobject.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

// "plcData": the PLC's values under their HMI tags, for the pages and the backend.
//
// Each key is a property of its own with a change signal, so a binding reads
// `plcData[tag]` and follows that one value. The keys are known when the link's list
// is loaded; they are defined in one step and the class's meta-object is built once
// for all of them (a property map that adds its keys one at a time rebuilds it for
// every key, which costs the square of their number). A defined key holds no value
// (reads as undefined, `contains` is false) until its first insert.
//
// A key inserted that was never defined is added with a new meta-object; a page that
// has already looked at the map before that does not see it. The link defines every
// key of its list before the pages are loaded.
//
// QML reads the map and never writes it: a write from QML is refused, changes
// nothing and writes one trace warning per key.
class PlcDataMapSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The keys that hold a value, in the order they were defined.
    Q_INVOKABLE virtual QStringList keys() const = 0;

signals:
    // The data service sends it for every change the PLC reports (and for a write's
    // value put back).
    void valueChanged(const QString &key, const QVariant &value);
};

class PlcDataMap final : public PlcDataMapSignals
{
public:
    explicit PlcDataMap(QObject *parent = nullptr);
    ~PlcDataMap() override;
    PlcDataMap(const PlcDataMap &) = delete;
    PlcDataMap &operator=(const PlcDataMap &) = delete;

    // Makes the keys known, without values; keys known already are kept as they are.
    void define(const QVector<QString> &keys);

    // The value of a key; invalid where it holds none.
    QVariant value(const QString &key) const;
    // Sets a value: a change is signalled to the bindings that read the key.
    void insert(const QString &key, const QVariant &value);
    // The same, trying the entry at `position` first: the link's list defines its
    // keys in list order, so a report's position names the entry of its key.
    void insert(int position, const QString &key, const QVariant &value);
    // Empties the value of a key; the key stays (as in a property map).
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
    void store(int entry, const QVariant &value, bool fromQml);
    void refuseQmlWrite(int entry);
    static void staticMetacall(QObject *object, QMetaObject::Call call, int id, void **arguments);

    HMI::KeyedValues m_values;
    const QMetaObject *m_meta = nullptr;
    // The keys whose write from QML was refused (and logged) already.
    QSet<QString> m_refusedKeys;
};
