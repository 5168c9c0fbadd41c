/*
 * Lets tests set PLC values by their short path and look up the pop-up screen's translated texts.
 */
#include "tools/vorlafixture/plcvalues.h"

#include "hmi/plcdata/appservice.h"

#include <QCoreApplication>

namespace VorlaFixture {

void setPlc(const QString &path, const QVariant &value)
{
    AppService::setValue(kHmi + path, value);
}

QString popupText(const char *key)
{
    return QCoreApplication::translate("HMI::CSetupPopupScreen", key);
}

} // namespace VorlaFixture
