/*
 * Implements the named values on one lazily created property map, with the accessor bodies
 * generated from the header's table. Getters convert whatever the map holds, so an unset or
 * cleared key reads as zero, false or an empty string.
 */
#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"

namespace HMI {

QQmlPropertyMap *GlobalVariablesBase::getMap()
{
    static QQmlPropertyMap *map = new QQmlPropertyMap();
    return map;
}

void GlobalVariablesBase::clearMap()
{
    QQmlPropertyMap *map = getMap();
    const QStringList keys = map->keys();
    for (const QString &key : keys)
        map->clear(key);
}

QString GlobalVariablesBase::getCurrentUnit()
{
    return getUmschaltung_mm_inch() ? QStringLiteral("Inch") : QStringLiteral("mm");
}

#define HMI_GLOBAL_VARIABLE_DEFINE(getter, setter, key, stored, reading, result, argument) \
    result GlobalVariablesBase::getter() \
    { \
        return static_cast<result>(getMap()->value(QStringLiteral(key)).reading()); \
    } \
    void GlobalVariablesBase::setter(argument value) \
    { \
        getMap()->insert(QStringLiteral(key), QVariant::fromValue(static_cast<stored>(value))); \
    }
HMI_GLOBAL_VARIABLES(HMI_GLOBAL_VARIABLE_DEFINE)
#undef HMI_GLOBAL_VARIABLE_DEFINE

void GlobalVariablesBase::setAlarm_M_Intern_W0B00(quint32 value)
{
    // The value is stored first, so slots on valueChanged already read the new word; insert()
    // alone doesn't emit that signal.
    setAlarm_M_Intern_W0B00_store(value);
    emit getMap()->valueChanged(QStringLiteral("Alarm.M_Intern_W0B00"), QVariant::fromValue(value));
}

} // namespace HMI
