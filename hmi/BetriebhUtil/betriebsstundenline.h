#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

class PlcDataMap;

namespace BetriebhUtil {

// One line of an operating-hours protocol: eight fields joined by ";" (no quoting).
//
// The same class is the reader of the PLC's operating-hours block: the home screen's
// one instance reads the 27 amounts when the PLC announces them, hands them to the
// maintenance bookkeeping and to the protocols, and acknowledges the block in the
// command word. The block itself lives in class-wide data; the per-line fields are
// not used by the reader.
//
// A power cut between the protocol writes and the clear request (0x1000) leaves the
// amounts in the PLC; they are added again after the restart. Closing that would
// need an acknowledgement from the PLC side.
class BetriebsstundenLine : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BetriebsstundenLine)
public:
    explicit BetriebsstundenLine(QObject *parent = nullptr);
    ~BetriebsstundenLine() override;

    QString ToString();
    // A new record filled from one protocol line; the caller owns it.
    BetriebsstundenLine *Parse(const QString &line);

    quint64 get() const { return gesamtInSekunden; }
    void set(quint64 value) { gesamtInSekunden = value; }

    // Reads the PLC block into ardwData_BS and the maintenance copy, announces it.
    Q_INVOKABLE void ReadBlockPLC_Data();
    // The home page's call on every change of the block's status byte.
    Q_INVOKABLE void m_sisBetriebData_Change(QVariant value);

    // The bookkeeping marks the block read last as added to the protocols and the
    // PLC as asked to clear it; until the PLC's cleared values (or a new status
    // byte) arrive, a further read delivers zeros so that the block is never counted
    // twice.
    void markBlockConsumed();
    bool blockConsumed() const { return m_blockConsumed; }

    // Fields, in file order.
    quint16 iD = 0;
    QString bezeichnung;
    QString bezeichnung2;
    quint64 gesamtInSekunden = 0;
    quint64 auftragInSekunden = 0;
    QString anzeigeGesamt;
    QString anzeigeAuftrag;
    QString unit;

    // The last block read from the PLC.
    static QVector<quint64> ardwData_BS;
    static QString strMessage;

signals:
    void EventNewData(bool newData);
    void EventNewDataFromPLC(bool newData);

private slots:
    void onPlcValueChanged(const QString &key, const QVariant &value);

private:
    void watchPlcData();

    bool m_blockConsumed = false;
    QPointer<PlcDataMap> m_watchedMap;
};

} // namespace BetriebhUtil
