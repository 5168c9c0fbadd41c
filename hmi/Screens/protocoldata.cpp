/*
 * Generates the property setters of a protocol table row from one macro, so that they all compare,
 * store and signal alike.
 */
#include "hmi/Screens/protocoldata.h"

#include "hmi/BetriebhUtil/betriebsstundenline.h"

CProtocolData::CProtocolData(QObject *parent)
    : QObject(parent)
{ }

CProtocolData::~CProtocolData() = default;

// An unchanged value returns early, so QML bindings are not run again for nothing. The signal
// follows the assignment, because a connected slot reads the property back and must get the new
// value.
#define PROTOCOL_DATA_SETTER(SETTER, MEMBER, TYPE, SIGNAL) \
    void CProtocolData::SETTER(TYPE value) \
    { \
        if ((MEMBER) == value) \
            return; \
        (MEMBER) = value; \
        emit SIGNAL(); \
    }

PROTOCOL_DATA_SETTER(setID, m_iD, unsigned int, idChanged)
PROTOCOL_DATA_SETTER(setBezeichnung, m_bezeichnung, const QString &, bezeichnungChanged)
PROTOCOL_DATA_SETTER(setBezeichnung2, m_bezeichnung2, const QString &, bezeichnung2Changed)
PROTOCOL_DATA_SETTER(setGesamtInSekunden, m_gesamtInSekunden, quint64, gesamtInSekundenChanged)
PROTOCOL_DATA_SETTER(setAuftragInSekunden, m_auftragInSekunden, quint64, auftragInSekundenChanged)
PROTOCOL_DATA_SETTER(setAnzeigeGesamt, m_anzeigeGesamt, const QString &, anzeigeGesamtChanged)
PROTOCOL_DATA_SETTER(setAnzeigeAuftrag, m_anzeigeAuftrag, const QString &, anzeigeAuftragChanged)
PROTOCOL_DATA_SETTER(setUnit, m_unit, const QString &, unitChanged)

#undef PROTOCOL_DATA_SETTER
