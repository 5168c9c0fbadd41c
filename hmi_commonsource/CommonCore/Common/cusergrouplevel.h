#pragma once

#include <QObject>

// The operator levels. QML sees them as UserLevel.<name> after
// `import UserGroupLevelEnum 4.0`.
class CUserGroupLevel
{
    Q_GADGET
public:
    enum Level { NotSet = 0, Renter = 100, User = 200, AdvancedUser = 300, Technician = 400, SuperUser = 1000 };
    Q_ENUM(Level)

    // Registers the enumeration as "UserLevel" in the QML module "UserGroupLevelEnum" 4.0.
    static void declareQML();
};
