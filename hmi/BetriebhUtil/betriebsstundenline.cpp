/*
 * Converts an operating-hours protocol line to a record and back, and runs the handshake for the
 * PLC's operating-hours block. A non-zero status byte leads to a read into class-wide data and the
 * maintenance copy, signals announce it, and then the acknowledge bit is set in the command word.
 * Once the block is marked consumed, reads yield zeros until a new status byte or a changed block
 * element lifts the mark.
 */
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/plcdata/plcpaths.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/MData/wartungutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/shell/base/constants.h"

#include <QQmlPropertyMap>
#include <QStringList>

namespace BetriebhUtil {

QVector<quint64> BetriebsstundenLine::ardwData_BS(Config::Constants::ciLaengeBS_PLC_Data, 0);
QString BetriebsstundenLine::strMessage;

namespace {

// The open bracket at the end keeps keys that merely begin with the array's name from matching.
const QString kBlockElementPrefix =
    HMI::PlcTag::below(QLatin1String(HMI::PlcPath::V_rBetriebsstunden_ardwData) + QLatin1Char('['));

// A decimal number of digits only; anything else (empty, signed, blanks, too large)
// gives 0.
quint64 parseUnsigned(const QString &text, quint64 max)
{
    if (text.isEmpty())
        return 0;
    // The digit check comes first because toULongLong on its own would tolerate surrounding
    // blanks.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    if (!ok || value > max)
        return 0;
    return value;
}

} // namespace

BetriebsstundenLine::BetriebsstundenLine(QObject *parent)
    : QObject(parent)
{ }

BetriebsstundenLine::~BetriebsstundenLine() = default;

QString BetriebsstundenLine::ToString()
{
    // One arg call replaces the markers in a single pass, so a text field that itself contains
    // "%4" stays as it is.
    return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8")
        .arg(QString::number(iD), bezeichnung, bezeichnung2, QString::number(gesamtInSekunden),
             QString::number(auftragInSekunden), anzeigeGesamt, anzeigeAuftrag, unit);
}

BetriebsstundenLine *BetriebsstundenLine::Parse(const QString &line)
{
    auto *record = new BetriebsstundenLine;
    if (line.isNull())
        return record;
    const QStringList parts = line.split(QLatin1Char(';'), Qt::KeepEmptyParts);
    // Without exactly seven semicolons the record keeps its defaults; the caller gets an object
    // either way, not null.
    if (parts.size() != 8)
        return record;
    // 65535 is kept, while 65536 gives 0 instead of wrapping round.
    record->iD = static_cast<quint16>(parseUnsigned(parts.at(0), 0xFFFF));
    record->bezeichnung = parts.at(1);
    record->bezeichnung2 = parts.at(2);
    record->gesamtInSekunden = parseUnsigned(parts.at(3), std::numeric_limits<quint64>::max());
    record->auftragInSekunden = parseUnsigned(parts.at(4), std::numeric_limits<quint64>::max());
    record->anzeigeGesamt = parts.at(5);
    record->anzeigeAuftrag = parts.at(6);
    record->unit = parts.at(7);
    return record;
}

void BetriebsstundenLine::ReadBlockPLC_Data()
{
    if (m_blockConsumed)
        ardwData_BS = QVector<quint64>(Config::Constants::ciLaengeBS_PLC_Data, 0);
    else
        ardwData_BS = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_rBetriebsstunden_ardwData();
    // The maintenance copy gets the zeros of a consumed block too, so both sides see the same
    // amounts.
    MData::WartungUtil::ardwData_Wartung = ardwData_BS;
    emit EventNewData(true);
}

void BetriebsstundenLine::m_sisBetriebData_Change(QVariant value)
{
    if (value.toInt() != 0) {
        // A new status byte always announces a fresh block.
        m_blockConsumed = false;
        ReadBlockPLC_Data();
        emit EventNewDataFromPLC(true);
    }
    // A status of 0 gets here as well. The bit is OR-ed in so that the word's other bits survive.
    const unsigned int word =
        HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
    HMI::VWVariables::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
        word | Config::Constants::uiMaskBetriebsstundenAufgezeichnet_Vorwahl);
}

void BetriebsstundenLine::markBlockConsumed()
{
    m_blockConsumed = true;
    watchPlcData();
}

void BetriebsstundenLine::watchPlcData()
{
    PlcDataMap *map = AppService::getPlcData();
    // Repeated calls for the same map return here, which avoids duplicate connections.
    if (!map || map == m_watchedMap)
        return;
    if (m_watchedMap)
        disconnect(m_watchedMap, nullptr, this, nullptr);
    m_watchedMap = map;
    connect(map, &PlcDataMap::valueChanged, this, &BetriebsstundenLine::onPlcValueChanged);
}

void BetriebsstundenLine::onPlcValueChanged(const QString &key, const QVariant &value)
{
    Q_UNUSED(value)
    if (key.startsWith(kBlockElementPrefix))
        m_blockConsumed = false;
}

} // namespace BetriebhUtil
