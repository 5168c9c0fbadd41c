/*
 * Feeds a made-up telegram to the home screen by filling the static MultiData members and then
 * emitting the evaluator's signal.
 */
#include "tools/vorlafixture/telegraminjector.h"

#include "hmi/MData/multidata.h"
#include "hmi/home/homescreen.h"
#include "hmi/shell/app/cbackend.h"

namespace VorlaFixture {

bool injectMultiDataTelegram(const QVector<qint32> &elements, const TelegramTexts &texts)
{
    CHomeScreen *home = CBackend::getHomeScreenObject();
    if (!home)
        return false;
    using M = MData::MultiData;
    QVector<qint32> telegram = elements;
    // Only short input is padded; a longer list keeps its extra elements.
    if (telegram.size() < M::getCiLaengeMultiData())
        telegram.resize(M::getCiLaengeMultiData());
    M::ariMultiData = telegram;
    M::strStatus_VS_Info = texts.info;
    M::strStatus_VS_DG = texts.preMelter;
    M::strStatus_DG_Kantenzufuhr = texts.edgeFeed;
    M::strStatus_DG_Kappen = texts.trimming;
    M::strStatus_DG_ER = texts.cornerRounding;
    M::strStatus_Bearbeitung_ER = texts.processingER;
    M::strStatus_Bearbeitung_KA = texts.processingKA;
    M::strStatus_Leim_DG = texts.glue;
    // Comes last, since directly connected slots run during the emit and may read the members set
    // above.
    emit home->getMultiDataBackend()->EventNewData(true);
    return true;
}

} // namespace VorlaFixture
