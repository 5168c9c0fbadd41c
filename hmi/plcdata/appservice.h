#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

class QQmlPropertyMap;

// The one place through which the HMI reads and writes named values. PLC variables
// live in "plcData" under their HMI tag, HMI-side values in "backendData" under their
// name. All state is static; no instance holds any.
class AppService : public QObject
{
    Q_OBJECT
public:
    explicit AppService(QObject *parent = nullptr);

    // Name conversion between PLC symbol ("Application.GV_Visu...") and HMI tag
    // ("Ch1.ELxx_PLC.Application.GV_VISU..."); other names come back unchanged.
    static QString convertToOldTag(const QString &name);
    static QString convertToNewTag(const QString &name);

    // The stored value; invalid when neither map holds the name.
    static QVariant getValue(const QString &name);
    // Bit n (0 to 31) of the value as a 32-bit integer; 0 for any other n.
    static int getValueBit(const QString &name, int n);
    // The elements "name[0]", "name[1]", ... of "plcData" up to the first missing one.
    static QList<QVariant> getValueList(const QString &name);

    // Writes a named value: a PLC variable goes to the PLC at once, an HMI value is
    // stored and signalled when it changed.
    static void setValue(const QString &name, QVariant value);
    static void setValueList(const QString &name, QList<QVariant> values);
    static void setValueBit(const QString &name, int n, bool on);
    static void setValueBitRange(const QString &name, int first, int choices, int fieldValue);

    // Converts and writes one PLC variable under its symbol name. True when the PLC
    // client accepted the write.
    static bool setPlcValue(const QString &symbol, const QVariant &value);

    static QQmlPropertyMap *getPlcData();
    static QQmlPropertyMap *getData();

    // Creates the two maps (when missing) and puts the HMI start values into
    // "backendData". Part of the link start; usable without a PLC.
    static void createDataMaps();
    // Deletes both maps. Part of the link stop, after the link can report no more.
    static void releaseDataMaps();

private:
    // Moves values reported by the link's update thread into "plcData".
    static void drainReportedValues();

    static QQmlPropertyMap *m_plcData;
    static QQmlPropertyMap *m_data;
};
