#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Process-wide store of named values of the updater programs, in memory only. It is
// absent until initialize(): reads then give an invalid value and writes do nothing.
class AppService : public QObject
{
    Q_OBJECT

public:
    explicit AppService(QObject *parent = nullptr);

    static void initialize();
    static void finalize();

    static QVariant getValue(const QString &name);
    // Stores the value and announces it through the map's valueChanged, unless the
    // name already holds an equal value.
    static void setValue(const QString &name, const QVariant &value);
    // Element i goes to "name[i]".
    static void setValueList(const QString &name, const QVariantList &values);

    // Bits 0 to 31 of the value read as an integer; other bit numbers read 0 and
    // change nothing.
    static int getValueBit(const QString &name, int bit);
    static void setValueBit(const QString &name, int bit, bool on);
    // Writes value into the field of bits that holds 0 to count - 1, from bit start.
    // A field that would reach beyond bit 31 changes nothing.
    static void setValueBitRange(const QString &name, int start, int count, int value);

    static QQmlPropertyMap *getData();

    static QQmlPropertyMap *m_data;
};
