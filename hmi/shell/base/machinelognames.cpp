/*
 * Recognises machine log file names with one regular expression, compiled at the first call and
 * reused by later ones.
 */
#include "hmi/shell/base/machinelognames.h"

#include <QRegularExpression>

namespace HMI {

// The anchors demand that the whole name matches: "Protokoll.log.bak" fails and so does
// "Leim_.log", which lacks its digits, while "BS_Protokoll_.log" passes because ".*" may be empty.
bool isMachineLogFileName(const QString &fileName)
{
    // N stands for a decimal number.
    static const QRegularExpression pattern(
        QStringLiteral("\\A(?:"
                       "Protokoll|WartungWeek|WartungDay|vorlaPlcLogger"
                       "|[0-9]+_(?:Log|Code|BS_Status_Protokoll|BS_Wartung|Wartungsbuch|AdjustedPathMeasurement)"
                       "|Leim_[0-9]+|MaschineDiagnose_[0-9]+"
                       "|(?:Kappen_Diagnose|Bearbeitung|ER_Diagnose)_[0-9]+_[0-9]+_[0-9]+"
                       "|BS_Protokoll_.*|Compare_Parameter_Result_.*"
                       ")\\.log\\z"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

} // namespace HMI
