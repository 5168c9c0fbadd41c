#include "appservice.h"

#include <QDebug>
#include <QQmlPropertyMap>

#include <cstdint>

QQmlPropertyMap *AppService::m_plcData = nullptr;
QQmlPropertyMap *AppService::m_data = nullptr;

namespace {

const QString kPlcPrefix = QStringLiteral("Application.GV_Visu");
const QString kHmiPrefix = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU");

bool isOptionWord(const QString &name)
{
    return name == QLatin1String("Parameter.Optionen") || name == QLatin1String("Parameter.Optionen2");
}

QString replacePrefix(const QString &name, const QString &from, const QString &to)
{
    if (!name.startsWith(from, Qt::CaseSensitive))
        return name;
    return to + name.mid(from.size());
}

QString elementKey(const QString &name, int index)
{
    return QStringLiteral("%1[%2]").arg(name).arg(index);
}

// The value as the 32-bit pattern the bit operations work on.
uint32_t bitsOf(const QVariant &value)
{
    return static_cast<uint32_t>(value.toInt());
}

int asInt(uint32_t bits)
{
    return static_cast<int32_t>(bits);
}

} // namespace

AppService::AppService(QObject *parent)
    : QObject(parent)
{
}

QString AppService::convertToOldTag(const QString &name)
{
    return replacePrefix(name, kPlcPrefix, kHmiPrefix);
}

QString AppService::convertToNewTag(const QString &name)
{
    return replacePrefix(name, kHmiPrefix, kPlcPrefix);
}

QVariant AppService::getValue(const QString &name)
{
    if (!isOptionWord(name) && m_plcData && m_plcData->contains(name))
        return m_plcData->value(name);
    if (m_data && m_data->contains(name))
        return m_data->value(name);
    return QVariant();
}

int AppService::getValueBit(const QString &name, int n)
{
    if (n < 0 || n > 31)
        return 0;
    return int((bitsOf(getValue(name)) >> n) & 1u);
}

QList<QVariant> AppService::getValueList(const QString &name)
{
    QList<QVariant> values;
    if (!m_plcData)
        return values;
    for (int i = 0;; ++i) {
        const QString key = elementKey(name, i);
        if (!m_plcData->contains(key))
            break;
        values.append(m_plcData->value(key));
    }
    return values;
}

void AppService::setValue(const QString &name, QVariant value)
{
    const bool plcWay = !isOptionWord(name) && m_plcData && m_plcData->contains(name) && value.isValid();
    if (plcWay) {
        drainReportedValues();
        const QVariant previous = m_plcData->value(name);
        // The insert itself is not signalled; the link reports the PLC's value.
        m_plcData->insert(name, value);
        const bool written = setPlcValue(convertToNewTag(name), value);
        drainReportedValues();
        // A refused write must not leave a value on the page that the PLC does not
        // have: the update thread reports only changes, so it would never be mended.
        if (!written && m_plcData && m_plcData->contains(name)) {
            const QVariant now = m_plcData->value(name);
            if (now.userType() == value.userType() && now == value) {
                m_plcData->insert(name, previous);
                emit m_plcData->valueChanged(name, previous);
            }
        }
        return;
    }
    if (!m_data)
        return;
    // Qt's equality compares across convertible types (0 equals false); a missing
    // name reads as an invalid value, so an invalid value is never stored.
    if (m_data->value(name) == value)
        return;
    m_data->insert(name, value);
    emit m_data->valueChanged(name, value);
}

void AppService::setValueList(const QString &name, QList<QVariant> values)
{
    for (int i = 0; i < values.size(); ++i)
        setValue(elementKey(name, i), values.at(i));
}

void AppService::setValueBit(const QString &name, int n, bool on)
{
    uint32_t v = bitsOf(getValue(name));
    if (n >= 0 && n <= 31) {
        const uint32_t bit = uint32_t(1) << n;
        v = on ? (v | bit) : (v & ~bit);
    }
    setValue(name, QVariant(asInt(v)));
}

void AppService::setValueBitRange(const QString &name, int first, int choices, int fieldValue)
{
    if (choices <= 0 || first < 0)
        return;
    // Width: binary digits of choices - 1, 0 counting as one digit.
    uint32_t highest = uint32_t(choices - 1);
    int width = 1;
    while (highest >>= 1)
        ++width;
    const uint64_t mask = (uint64_t(1) << width) - 1;
    uint32_t v = bitsOf(getValue(name));
    if (first <= 31) {
        v &= ~static_cast<uint32_t>(mask << first);
        v |= static_cast<uint32_t>(uint64_t(static_cast<uint32_t>(fieldValue)) << first);
    }
    setValue(name, QVariant(asInt(v)));
}

bool AppService::setPlcValue(const QString &symbol, const QVariant &value)
{
    Q_UNUSED(value)
    qDebug().noquote() << QStringLiteral("SetPlcValue: no PLC client for ") + symbol;
    return false;
}

QQmlPropertyMap *AppService::getPlcData()
{
    return m_plcData;
}

QQmlPropertyMap *AppService::getData()
{
    return m_data;
}

void AppService::createDataMaps()
{
    if (!m_data)
        m_data = new QQmlPropertyMap();

    const int zero = 0;
    const QString empty = QString(QLatin1String(""));
    const QList<QPair<QString, QVariant>> defaults{
        {QStringLiteral("Umschaltung_mm_inch"), false},
        {QStringLiteral("Programm.Aggregate.ERG_SA"), zero},
        {QStringLiteral("Programm.Aggregate.ERG_WA"), 2},
        {QStringLiteral("Programm.Aggregate.000_MA"), zero},
        {QStringLiteral("Programm.Aggregate.012_DB"), zero},
        {QStringLiteral("Programm.Aggregate.015_Programm"), zero},
        {QStringLiteral("Programm.Aggregate.015_KZ_Lampe"), zero},
        {QStringLiteral("Programm.Aggregate.015_KZ"), zero},
        {QStringLiteral("Programm.Aggregate.020_LW"), 1},
        {QStringLiteral("Programm.Aggregate.020_LW_GL"), zero},
        {QStringLiteral("Programm.Aggregate.020_LW_VS_EXPR"), zero},
        {QStringLiteral("Programm.Aggregate.022_AP"), zero},
        {QStringLiteral("Programm.Aggregate.031_KA"), zero},
        {QStringLiteral("Programm.Aggregate.031_KA_Schwenk"), zero},
        {QStringLiteral("Programm.Aggregate.040_FA_Lineal"), zero},
        {QStringLiteral("Programm.Aggregate.040_FA"), zero},
        {QStringLiteral("Programm.Aggregate.043_KF_o"), zero},
        {QStringLiteral("Programm.Aggregate.043_KF_u"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER2M_O"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER2M_U"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_O_SOK_H"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_O_SOK_V"), zero},
        {QStringLiteral("Programm.Aggregate.044_ER_Werk"), zero},
        {QStringLiteral("Programm.Aggregate.045_NUT"), zero},
        {QStringLiteral("Programm.Aggregate.050_RZ"), zero},
        {QStringLiteral("Programm.Aggregate.051_FZ"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_Trennmittel"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_RM"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_RM_Test"), zero},
        {QStringLiteral("Programm.Aggregate.053_PO_AS"), zero},
        {QStringLiteral("Programm.Aggregate.055_WS"), zero},
        {QStringLiteral("Programm.Save.Bezeichung1"), empty},
        {QStringLiteral("Programm.iAktuelleProgNr"), empty},
        {QStringLiteral("Setup.InitHeizung"), zero},
        {QStringLiteral("IO.CAN.Value"), zero},
        {QStringLiteral("Vorschmelzer.Benutzer"), zero},
        {QStringLiteral("__UNLINKED_I4"), zero},
        {QStringLiteral("User.OptionIntern"), empty},
    };
    for (const auto &entry : defaults)
        m_data->insert(entry.first, entry.second);

    if (!m_plcData)
        m_plcData = new QQmlPropertyMap();
}

void AppService::releaseDataMaps()
{
    delete m_plcData;
    m_plcData = nullptr;
    delete m_data;
    m_data = nullptr;
}

void AppService::drainReportedValues()
{
    // Nothing is handed over while no update thread reports values.
}
