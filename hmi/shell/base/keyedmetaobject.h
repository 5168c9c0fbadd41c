#pragma once

#include <QMetaObject>
#include <QString>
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

} // namespace HMI
