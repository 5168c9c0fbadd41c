/*
 * Filters writes from QML through the property map's updateValue hook, which C++ inserts do not
 * pass, so the data service can still set the level.
 */
#include "hmi/plcdata/backenddatamap.h"

#include "hmi/shell/base/cexceptionlog.h"

BackendDataMap::BackendDataMap(QObject *parent)
    : QQmlPropertyMap(this, parent)
{ }

const QString &BackendDataMap::userLevelKey()
{
    static const QString key = QStringLiteral("CURRENT_USER.LEVEL");
    return key;
}

QVariant BackendDataMap::updateValue(const QString &key, const QVariant &input)
{
    if (key != userLevelKey())
        return input;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Warning: backendData: the write of %1 = %2 from QML is refused; the user management sets it")
            .arg(key, input.toString()));
    // What is returned gets stored, so the old level stays.
    return value(key);
}
