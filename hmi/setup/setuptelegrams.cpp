// The setup popup's reaction to a machine-data telegram: the status labels of the
// station pages, the rebuild of the corner-rounding diagnosis while it is shown, and
// the table and log of the adjusted path measurements.

#include "hmi/setup/setuppopupscreen.h"

#include "hmi/BetriebhUtil/betriebsstundenfile.h"
#include "hmi/BetriebhUtil/betriebsstundenline.h"
#include "hmi/MData/multidata.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/setup/setuplistrows.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

namespace HMI {

namespace {

using Util = CL_Home::Util;

// Telegram types.
constexpr qint32 kProcessing = 2;
constexpr qint32 kTrimmingDiagnosis = 8;
constexpr qint32 kCornerRoundingDiagnosis = 16;
constexpr qint32 kCornerRoundingGroup = 512;
constexpr qint32 kPathMeasurement = 2048;
constexpr qint32 kPathMeasurementLogged = 4096;
// The processing values of the second variant (HMI value "Programm.Aggregate.Status2").
constexpr quint32 kSecondProcessingVariant = 1;
constexpr int kPathMeasurementRows = 5;
// The workpiece-counter line of the total protocol.
constexpr int kWorkpieceCounterLine = 2;

// Element k of the current telegram; 0 when the telegram is shorter.
qint32 element(int k)
{
    const QVector<qint32> &telegram = MData::MultiData::ariMultiData;
    return k < telegram.size() ? telegram.at(k) : 0;
}

} // namespace

bool CSetupPopupScreen::er2mDiagnosisViewShown() const
{
    // The key also serves the glue-program list of the glue aggregates; only on the
    // two-motor corner rounding does it mean the diagnosis view.
    const bool twoMotorStation = m_SetupAggregat == Eckenrunden2M
        || (m_SetupAggregat == Eckenrunden && (Util::ER_Typ_2M() || Util::ER_Typ_2M_HWV2()));
    return twoMotorStation && m_controlPropertyMap.value(QStringLiteral("m_listStatus.Visible")).toBool();
}

void CSetupPopupScreen::MultiData_EventNewData(bool newData)
{
    if (!newData)
        return;
    SetupControlMap &m = m_controlPropertyMap;
    const qint32 type = element(0);

    m.insert(QStringLiteral("lbStatus2.Text"), MData::MultiData::strStatus_VS_DG);
    m.insert(QStringLiteral("lbStatus.Text"), MData::MultiData::strStatus_VS_Info);
    m.insert(QStringLiteral("lbStatus6.Text"), MData::MultiData::strStatus_DG_Kantenzufuhr);

    switch (type) {
    case kTrimmingDiagnosis:
        m.insert(QStringLiteral("lbStatus4.Text"), MData::MultiData::strStatus_DG_Kappen);
        break;
    case kCornerRoundingDiagnosis:
        m.insert(QStringLiteral("lbStatus3.Text"), MData::MultiData::strStatus_DG_ER);
        break;
    case kCornerRoundingGroup:
        m.insert(QStringLiteral("lbStatus3.Text"), MData::MultiData::strStatus_DG_ER);
        if (er2mDiagnosisViewShown()) {
            // In 64 bits: the most negative element has no 32-bit absolute value.
            const qint64 group = qAbs(qint64(element(20)));
            if (group <= 4)
                ReadHelpER2M(int(group));
        }
        break;
    case kProcessing:
        if (er2mDiagnosisViewShown()) {
            ReadHelpER2M(Util::GetAggregat2Status(CL_Home::Util::Aggregat2Bit(kSecondProcessingVariant)) ? 200 : 100);
        } else {
            m.insert(QStringLiteral("lbStatus3.Text"), MData::MultiData::strStatus_Bearbeitung_ER);
            m.insert(QStringLiteral("lbStatus4.Text"), MData::MultiData::strStatus_Bearbeitung_KA);
        }
        break;
    case kPathMeasurement:
        reloadAdjustedPathMeasurement_Table();
        break;
    case kPathMeasurementLogged:
        reloadAdjustedPathMeasurement_Table();
        logAdjustedPathMeasurement();
        break;
    default:
        break;
    }

    m.insert(QStringLiteral("lbStatus5.Text"), MData::MultiData::strStatus_Leim_DG);
}

qint64 CSetupPopupScreen::geCurrentWorkpieceNumber()
{
    // Without a total protocol, without its counter line or with a counter that is
    // no number, the counter counts as 0.
    qint64 counter = 0;
    if (BetriebhUtil::BetriebsstundenFile *protocol = m_home.totalOperatingHoursProtocol()) {
        const QList<BetriebhUtil::BetriebsstundenLine *> lines = protocol->ListBS();
        if (lines.size() > kWorkpieceCounterLine && lines.at(kWorkpieceCounterLine)) {
            bool ok = false;
            const qint64 value = lines.at(kWorkpieceCounterLine)->anzeigeGesamt.toLongLong(&ok, 10);
            counter = ok ? value : 0;
        }
    }
    return counter + qint64(element(1));
}

void CSetupPopupScreen::reloadAdjustedPathMeasurement_Table()
{
    auto *row = new CAdjustedPathMeasurement_TableRow(this);
    row->setWorkpieceNumber(QString::number(geCurrentWorkpieceNumber()));
    row->setCorrectionFrontSide(QString::number(element(2) / 10.0, 'g', 6));
    row->setCorrectionBackSide(QString::number(element(3) / 10.0, 'g', 6));
    QList<QObject *> rows = m_listAdjustedPathMeasurementData.rows();
    rows.prepend(row);
    while (rows.size() > kPathMeasurementRows)
        rows.removeLast();
    // The rows that drop out live on until the table has taken the new list.
    m_listAdjustedPathMeasurementData.replace(rows);

    m_controlPropertyMap.insert(QStringLiteral("m_TableAdjustedPathMeasurement.rowCount"),
                                m_listAdjustedPathMeasurementData.size());
    emit refreshAdjustedPathMeasurementTable();
}

void CSetupPopupScreen::logAdjustedPathMeasurement()
{
    QString line =
        QStringLiteral("%1;%2;%3")
            .arg(QString::number(geCurrentWorkpieceNumber()), QString::number(element(2)), QString::number(element(3)));
    HMI::CLogMessage::LogAdjustedPathMeasurement(line);
}

} // namespace HMI
