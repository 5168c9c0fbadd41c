/*
 * Makes the enumeration readable from QML without letting QML create the type; call it before
 * loading QML that imports the module.
 */
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QtQml>

void CUserGroupLevel::declareQML()
{
    qmlRegisterUncreatableMetaObject(CUserGroupLevel::staticMetaObject, "UserGroupLevelEnum", 4, 0, "UserLevel",
                                     QStringLiteral("UserLevel holds only the operator levels"));
}
