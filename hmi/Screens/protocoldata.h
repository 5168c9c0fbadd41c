/*
 * Carries the values of one protocol line to QML as notifying properties, so that a table row can
 * be bound without reaching into the line itself. The setters store a value and signal it only
 * when it differs from the old one. The line pointer stands apart from the properties and leads
 * C++ code from a clicked row back to its line.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "hmi/BetriebhUtil/betriebsstundenline.h"

// One row of the protocol table: a copy of one protocol line's fields for QML. The
// row points to its line without owning it; a line deleted by its protocol leaves the
// pointer null.
class CProtocolData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CProtocolData)
    Q_PROPERTY(unsigned int iD READ iD WRITE setID NOTIFY idChanged)
    Q_PROPERTY(QString bezeichnung READ bezeichnung WRITE setBezeichnung NOTIFY bezeichnungChanged)
    Q_PROPERTY(QString bezeichnung2 READ bezeichnung2 WRITE setBezeichnung2 NOTIFY bezeichnung2Changed)
    Q_PROPERTY(quint64 gesamtInSekunden READ gesamtInSekunden WRITE setGesamtInSekunden NOTIFY gesamtInSekundenChanged)
    Q_PROPERTY(
        quint64 auftragInSekunden READ auftragInSekunden WRITE setAuftragInSekunden NOTIFY auftragInSekundenChanged)
    Q_PROPERTY(QString anzeigeGesamt READ anzeigeGesamt WRITE setAnzeigeGesamt NOTIFY anzeigeGesamtChanged)
    Q_PROPERTY(QString anzeigeAuftrag READ anzeigeAuftrag WRITE setAnzeigeAuftrag NOTIFY anzeigeAuftragChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
public:
    explicit CProtocolData(QObject *parent = nullptr);
    ~CProtocolData() override;

    unsigned int iD() const { return m_iD; }
    QString bezeichnung() const { return m_bezeichnung; }
    QString bezeichnung2() const { return m_bezeichnung2; }
    quint64 gesamtInSekunden() const { return m_gesamtInSekunden; }
    quint64 auftragInSekunden() const { return m_auftragInSekunden; }
    QString anzeigeGesamt() const { return m_anzeigeGesamt; }
    QString anzeigeAuftrag() const { return m_anzeigeAuftrag; }
    QString unit() const { return m_unit; }

    void setID(unsigned int value);
    void setBezeichnung(const QString &value);
    void setBezeichnung2(const QString &value);
    void setGesamtInSekunden(quint64 value);
    void setAuftragInSekunden(quint64 value);
    void setAnzeigeGesamt(const QString &value);
    void setAnzeigeAuftrag(const QString &value);
    void setUnit(const QString &value);

    // May be null, so test it before use: CProtocolScreen::releaseRows() clears it before a row is
    // retired.
    BetriebhUtil::BetriebsstundenLine *betriebStundenLine() const { return m_betriebStundenLine; }
    // Sends no signal, as the pointer is no property. It takes no values from the line; the fields
    // have to be set on their own.
    void setBetriebStundenLine(BetriebhUtil::BetriebsstundenLine *line) { m_betriebStundenLine = line; }

signals:
    void idChanged();
    void bezeichnungChanged();
    void bezeichnung2Changed();
    void gesamtInSekundenChanged();
    void auftragInSekundenChanged();
    void anzeigeGesamtChanged();
    void anzeigeAuftragChanged();
    void unitChanged();

private:
    unsigned int m_iD = 0;
    QString m_bezeichnung;
    QString m_bezeichnung2;
    // The line's amount in its own unit, despite the name: seconds, pieces or, for lengths, 10000
    // per metre. anzeigeGesamt holds the text formatted from it.
    quint64 m_gesamtInSekunden = 0;
    quint64 m_auftragInSekunden = 0;
    QString m_anzeigeGesamt;
    QString m_anzeigeAuftrag;
    QString m_unit;
    QPointer<BetriebhUtil::BetriebsstundenLine> m_betriebStundenLine;
};
