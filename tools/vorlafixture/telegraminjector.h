#pragma once

#include <QString>
#include <QVector>

namespace VorlaFixture {

// The status texts of an evaluated machine-data telegram, as the evaluator keeps
// them (MData::MultiData::strStatus_...).
struct TelegramTexts
{
    QString info; // strStatus_VS_Info
    QString preMelter; // strStatus_VS_DG
    QString edgeFeed; // strStatus_DG_Kantenzufuhr
    QString trimming; // strStatus_DG_Kappen
    QString cornerRounding; // strStatus_DG_ER
    QString processingER; // strStatus_Bearbeitung_ER
    QString processingKA; // strStatus_Bearbeitung_KA
    QString glue; // strStatus_Leim_DG
};

// Plays a telegram as if the evaluator had read and evaluated it, without the PLC's
// handshake: the elements (padded with zeros to the telegram's length) and the
// texts become the evaluator's class data, then the home screen's evaluator emits
// EventNewData(true). Needs a running backend; false without a home screen.
bool injectMultiDataTelegram(const QVector<qint32> &elements, const TelegramTexts &texts = TelegramTexts());

} // namespace VorlaFixture
