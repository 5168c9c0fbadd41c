// A per-machine-type library for tests, built in several variants (TEST_LIB_VARIANT):
//   1  a base library (type 0),
//   2  the library of machine type 12,
//   3  a type-12 library without "getMappedFolders",
//   4  a type-12 library whose mapped folders try to leave the home folder.
// The folders they name fit the sandbox home of the installer tests.

#include <QString>
#include <QStringList>

#define TEST_LIB_EXPORT extern "C" __attribute__((visibility("default")))

TEST_LIB_EXPORT QString getPathToResources(const QString &folder)
{
#if TEST_LIB_VARIANT == 1
    if (folder == QLatin1String("Data"))
        return QStringLiteral(":/Data/"); // provided by the machine library
    if (folder == QLatin1String("Help"))
        return QStringLiteral(":/base/Help/");
#else
    if (folder == QLatin1String("Data"))
        return QStringLiteral(":/type12/Data");
#endif
    return QString();
}

TEST_LIB_EXPORT int getMachineType()
{
#if TEST_LIB_VARIANT == 1
    return 0;
#else
    return 12;
#endif
}

TEST_LIB_EXPORT QString getVersionInfo()
{
    return QStringLiteral("test library %1").arg(TEST_LIB_VARIANT);
}

#if TEST_LIB_VARIANT != 3
TEST_LIB_EXPORT QStringList getMappedFolders()
{
#    if TEST_LIB_VARIANT == 1
    return {QStringLiteral("InstallNeu/P_Vorla_17/Data/Pictures"), QStringLiteral("InstallNeu/P_Vorla_17/Data/Keep")};
#    elif TEST_LIB_VARIANT == 2
    return {QStringLiteral("UpdateMTyp/ossirak_12/P_Vorla_17/Data/Sounds"),
            QStringLiteral("UpdateMTyp/ossirak_12/P_Vorla_17/Data/Nested"),
            QStringLiteral("UpdateMTyp/ossirak_12/P_Vorla_17/Data/Absent")};
#    else
    return {QStringLiteral("InstallNeu/../../../etc"), QStringLiteral("UpdateMTyp/ossirak_12/P_Vorla_17/../../../x"),
            QStringLiteral("InstallNeu/P_Vorla_17/Data/Link"), QStringLiteral("InstallNeu/P_Vorla_17/Data/Sounds")};
#    endif
}
#endif
