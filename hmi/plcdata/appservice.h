#pragma once

#include "hmi/PlcApi/plcclient.h"
#include "hmi/plcdata/plcdatamap.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

class QQmlPropertyMap;
class PlcCallback;

// What the PLC answered to a write that must arrive (AppService::postConfirmedWrite).
struct PlcConfirmation
{
    // The PLC answered the write itself: a reply that carries the write's own id.
    bool answered = false;
    // A read of the variable, sent after that answer, gave the written value.
    bool confirmed = false;
    // The value that read gave; invalid when no read was answered.
    QVariant plcValue;
    // The id of the write's request.
    unsigned int writeId = 0;
};

// The one place through which the HMI reads and writes named values. PLC variables
// live in "plcData" under their HMI tag, HMI-side values in "backendData" under their
// name. All state is static; no instance holds any.
class AppService : public QObject
{
    Q_OBJECT
public:
    explicit AppService(QObject *parent = nullptr);

    // Name conversion between PLC symbol ("Application.GV_Visu...") and HMI tag
    // (below HMI::PlcTag::Root); other names come back unchanged.
    static QString convertToOldTag(const QString &name);
    static QString convertToNewTag(const QString &name);

    // The stored value; invalid when neither map holds the name.
    static QVariant getValue(const QString &name);
    // Bit n (0 to 31) of the value as a 32-bit integer; 0 for any other n.
    static int getValueBit(const QString &name, int n);
    // The elements "name[0]", "name[1]", ... of "plcData" up to the first missing one.
    static QList<QVariant> getValueList(const QString &name);

    // Writes a named value: a PLC variable goes to the PLC at once, an HMI value is
    // stored and signalled when it changed. True when the PLC answered the write (or
    // the HMI value is stored); false for a write the PLC did not answer or refused.
    // An answer only says that the request arrived; what the PLC holds afterwards is
    // its next reported value.
    static bool setValue(const QString &name, QVariant value);
    static void setValueList(const QString &name, QList<QVariant> values);
    static void setValueBit(const QString &name, int n, bool on);
    static void setValueBitRange(const QString &name, int first, int choices, int fieldValue);
    // The word that setValueBitRange writes, from the word before it.
    static uint32_t withBitRange(uint32_t word, int first, int choices, int fieldValue);

    // The PLC's own value of a variable (HMI tag), by a read request of its own sent
    // now, not from "plcData": after a write was answered, the evidence of what the
    // PLC holds. Invalid when there is no link or the PLC did not deliver the value.
    static QVariant readFromPlc(const QString &name);

    // Converts and writes one PLC variable under its symbol name. True when the PLC
    // client accepted the write.
    static bool setPlcValue(const QString &symbol, const QVariant &value);

    // A write that must arrive, confirmed by the PLC itself: queues the write of the
    // PLC variable `name` (its "plcData" key) behind every write made before and
    // returns at once; once the PLC answered the write (a reply with its own id), the
    // writer reads the variable, and the write counts as confirmed only when that read
    // gives `value`. Neither "plcData" nor the answer alone confirms anything, and a
    // late reply to an earlier request never counts. `done` runs once on the GUI
    // thread while `context` lives (not at all once it is gone). False, with `done`
    // not run, when nothing could be queued (no link, unknown name).
    //
    // This departs from the rule that a write waits for its answer on the calling
    // thread: a write the PLC must confirm is repeated at the cycle period until it
    // is, and a silent PLC would hold the GUI thread for three sends each time.
    static bool postConfirmedWrite(const QString &name, const QVariant &value, QObject *context,
                                   std::function<void(const PlcConfirmation &)> done);
    // The same, waiting on the calling thread for the outcome: the writes queued
    // before it, its own three sends at most and the read-back.
    static PlcConfirmation writeConfirmed(const QString &name, const QVariant &value);

    // A value that must reach the PLC when the link stops (a jog stop while an axis
    // may move): finalize writes it once, confirmed, before the link closes, and
    // writes to the trace log whether the PLC confirmed it. Set again: replaced.
    static void setExitWrite(const QString &name, const QVariant &value);
    static void clearExitWrite(const QString &name);
    // Makes the exit writes now and forgets them.
    static void runExitWrites();

    // Starts the link: creates the maps and the PLC client, connects, reads every
    // symbol once and defines the cyclic list. "RESULT_OK" or a failure text.
    static QString initialize(const char *address, const char *imageVersion);
    // Stops the link and frees the client, the callback and both maps.
    static void finalize();
    // Sets the update period of the cyclic list; false when there is none.
    static bool setCycleTime(int ms);
    // PLC value bytes to a value, by type index; empty for a null value or a type
    // without conversion. The validity byte is not looked at.
    static QVariant parseValue(const PlcVarValue *value, int typeIndex);
    // The PLC client and the cyclic list while the link runs (null otherwise).
    static PlcClient *getPlcClient();
    static void *getCycList();

    static PlcDataMap *getPlcData();
    static QQmlPropertyMap *getData();

    // Creates the two maps (when missing) and puts the HMI start values into
    // "backendData". Part of the link start; usable without a PLC.
    static void createDataMaps();
    // Deletes both maps. Part of the link stop, after the link can report no more.
    static void releaseDataMaps();

private:
    friend class PlcCallback;
    // The value in the PLC's bytes for the symbol's type; false for a type without
    // conversion. `buffer` holds 512 bytes, zero-filled.
    static bool encodePlcValue(const QString &symbol, const QVariant &value, QByteArray &buffer, int &type);
    static bool encodeTypedValue(int type, const QVariant &value, QByteArray &buffer);
    // The write and its read-back on the calling thread (a client without a writer).
    static PlcConfirmation confirmOnThisThread(PlcClient *client, QByteArray &symbol, QByteArray &buffer,
                                               const QVariant &value, int type);
    static PlcConfirmation confirmationOf(const QVariant &value, int type, bool answered, bool readBack,
                                          const unsigned char *bytes, std::size_t length, unsigned int writeId);
    // Moves values reported by the link's update thread into "plcData", a report at a
    // time: all values of the report first, then their changes signalled in report
    // order (see the definition for what this means for QML bindings).
    static void drainReportedValues();
    // Appends one report to the hand-over queue (any thread); posts one drain to
    // the GUI thread when the queue was empty. A report names its values by list
    // position; `tags` (the callback's, fixed while the list exists) gives each
    // position's HMI tag, which only the GUI thread touches.
    static void queueReportedValues(QObject *target, const QVector<QString> *tags,
                                    const QVector<QPair<int, QVariant>> &items);
    static void clearReportedValues();

    static PlcClient *m_plcClient;
    static PlcCallback *m_plcCallback;
    static QMap<QString, QVariant> m_plcDataTypeMap;
    static void *m_cycList;

    static PlcDataMap *m_plcData;
    static QQmlPropertyMap *m_data;
};

// The changed-values callback of the cyclic list: converts the changes of one cycle
// and hands them to the GUI thread, which stores them in the target map.
class PlcCallback : public CPLCHandlerCallback
{
public:
    // Takes over the names (array and strings, allocated with new[]).
    PlcCallback(char **names, int count, PlcDataMap *targetMap, bool valuesByListIndex);
    int Notify(CPLCHandler *client, CallbackAddInfoTag info) override;
    ~PlcCallback() override;
    PlcCallback(const PlcCallback &) = delete;
    PlcCallback &operator=(const PlcCallback &) = delete;

private:
    char **m_names;
    int m_count;
    PlcDataMap *m_targetMap;
    bool m_valuesByListIndex;
    // The HMI tag of every list position, made once: a cycle builds no names.
    QVector<QString> m_tags;
    // The changes of the current report by list position, reused from cycle to cycle.
    QVector<QPair<int, QVariant>> m_batch;
};
