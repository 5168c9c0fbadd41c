/*
 * Lays out a folder tree of small placeholder files that imitates an installation stick for one
 * machine class and version. The static lookups turn the class number into names, the folder
 * methods join those names with the root, version and type into paths, and build() writes fixed
 * contents below these paths through writeFile(). Since build() uses the same public path and
 * content methods that callers can use, expected paths and bytes can be computed without repeating
 * the layout. Nothing is deleted first, so files from an earlier build in the same root remain
 * even when their part is now switched off.
 */
#include "tools/rawstick/rawstickbuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestPeers {

// The root is normalised to end in "/" because every path is made by appending directly to m_root.
// The class number is stored unchecked; the lookups handle values out of range.
RawStickBuilder::RawStickBuilder(const QString &root, int machineClass, const QString &version)
    : m_root(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))
    , m_class(machineClass)
    , m_version(version)
{ }

QString RawStickBuilder::classWord(int machineClass)
{
    // Index 0 is a filler so that the class number is the index. The three lookup tables must keep
    // the same order, and a new class needs an entry in each plus a wider range check.
    static const char *const words[] = {"", "Vorla", "Saw", "Milling", "XJP"};
    // The check keeps the index inside the table; any other class gives a null string, which
    // leaves an empty segment in the paths.
    return machineClass >= 1 && machineClass <= 4 ? QString::fromLatin1(words[machineClass]) : QString();
}

QString RawStickBuilder::typePrefix(int machineClass)
{
    static const char *const prefixes[] = {"", "ossirak_", "lintu_", "bremsa_", "xjp_"};
    return machineClass >= 1 && machineClass <= 4 ? QString::fromLatin1(prefixes[machineClass]) : QString();
}

QString RawStickBuilder::classFolder(int machineClass)
{
    static const char *const folders[] = {"", "P_Vorla_17", "P_lintuxxx_17", "Z_Oreveredu_18", "P_XJP_22"};
    return machineClass >= 1 && machineClass <= 4 ? QString::fromLatin1(folders[machineClass]) : QString();
}

QString RawStickBuilder::typeFolder(int type) const
{
    // Class 2 with type 14 gives "lintu_14".
    return typePrefix(m_class) + QString::number(type);
}

QString RawStickBuilder::applicationFolder() const
{
    return m_root + QStringLiteral("InstallNeu/%1/KV/%2").arg(classWord(m_class), m_version);
}

QString RawStickBuilder::machineTypeFolder(int type) const
{
    return m_root + QStringLiteral("UpdateMTyp/%1/KV/%2/%3").arg(classWord(m_class), m_version, typeFolder(type));
}

QString RawStickBuilder::configFolder(int type) const
{
    // The type folder occurs twice, above the class folder and again below Config. Class 1, type 5
    // ends in "ossirak_5/P_Vorla_17/PLC/Config/ossirak_5".
    return machineTypeFolder(type) + QStringLiteral("/%1/PLC/Config/%2").arg(classFolder(m_class), typeFolder(type));
}

QString RawStickBuilder::factoryDataFolder(int type, const QString &variant) const
{
    const QString base = m_root + QStringLiteral("UpdateFD/%1/KV/%2/FactoryData/").arg(classWord(m_class), m_version);
    // A variant adds one level above the type folder, such as "Fraesertyp_R1/ossirak_5"; standard
    // data has no such level, so the trees never overlap.
    const QString cutter = variant.isEmpty() ? QString() : QStringLiteral("Fraesertyp_%1/").arg(variant);
    return base + cutter + typeFolder(type) + QStringLiteral("/home/quelto");
}

QString RawStickBuilder::parameterUpdateFile(int type) const
{
    return m_root
        + QStringLiteral("UpdateFD/%1/KV/%2/ParameterUpdate/%3/ParxxIDxx.par")
              .arg(classWord(m_class), m_version, typeFolder(type));
}

// Module 3 yields the values 30 to 33; only position 2 has state 1.
QByteArray RawStickBuilder::parameterFile(int module)
{
    // Four positions with values module * 10 + position.
    return QStringLiteral("0;%1;0\n1;%2;0\n2;%3;1\n3;%4;0\n")
        .arg(module * 10)
        .arg(module * 10 + 1)
        .arg(module * 10 + 2)
        .arg(module * 10 + 3)
        .toUtf8();
}

// parameterFile(3) holds value 31 and state 0 at this position, so an applied update is
// distinguishable from the original.
QByteArray RawStickBuilder::parameterUpdateLines()
{
    // Module 3, position 1: value 77, state 2.
    return "3;1;77;2\n";
}

QByteArray RawStickBuilder::dependencyLines(int type)
{
    return QStringLiteral("MachineType;Version\n%1;4.6.1\n\nImageversion;Software\n4.6.1;1.2.0\n").arg(type).toUtf8();
}

bool RawStickBuilder::writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create missing parent folders, so this must precede open().
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as failure, as does the -1 returned on error.
    return file.write(bytes) == bytes.size();
}

void RawStickBuilder::build(const QList<int> &types, const Parts &parts)
{
    const QString word = classWord(m_class);
    const QString classDir = classFolder(m_class);
    QDir().mkpath(m_root + QStringLiteral("InstallNeu"));
    QDir().mkpath(m_root + QStringLiteral("UpdateMTyp"));
    QDir().mkpath(m_root + QStringLiteral("UpdateFD"));
    if (parts.rootEntries) {
        QDir().mkpath(m_root + QStringLiteral("ReleaseNotes"));
        writeFile(m_root + QStringLiteral("Dorvin"), "dorvin\n");
        writeFile(m_root + QStringLiteral("Pelmar"), "pelmar\n");
    }

    const QString app = applicationFolder();
    // Created even when the application part is off, so the version folder exists regardless.
    QDir().mkpath(app);
    if (parts.application) {
        // One arg() call replaces both markers, giving "Vorla/Vorla" for class 1.
        if (parts.programFile)
            writeFile(app + QStringLiteral("/%1/%1").arg(word), "program " + m_version.toUtf8() + "\n");
        writeFile(app + QStringLiteral("/%1/qml/Main.qml").arg(word), "import QtQuick 2.15\nItem {}\n");
        writeFile(app + QStringLiteral("/start-app.sh"), "StartAppVersion=" + m_version.toUtf8() + "\n");
        writeFile(app + QStringLiteral("/%1/Help/Manual.txt").arg(classDir), "manual\n");
    }
    // The file names only the first type; the empty check is needed because first() requires an
    // element.
    if (parts.dependencyFile && !types.isEmpty())
        writeFile(app + QStringLiteral("/Update/software_dependencies.csv"), dependencyLines(types.first()));

    for (int type : types) {
        const QString number = QString::number(type);
        if (parts.machineType) {
            const QString typeDir = machineTypeFolder(type);
            writeFile(typeDir + QStringLiteral("/%1/Data/MType.txt").arg(classDir), "type " + number.toUtf8() + "\n");
            // Markers and configuration are nested here, so they have no effect without
            // machineType.
            if (parts.markers && m_class == 1) {
                writeFile(typeDir + QStringLiteral("/P_Vorla_17/Help/Wartung_Soll.txt"), "maintenance\n");
                writeFile(typeDir + QStringLiteral("/Vorla/libs/libOssirak_%1.so").arg(number), "lib\n");
            }
            if (parts.config) {
                const QString config = configFolder(type);
                writeFile(config + QStringLiteral("/Par03.par"), parameterFile(3));
                writeFile(config + QStringLiteral("/Par05.par"), parameterFile(5));
                writeFile(config + QStringLiteral("/ConfigPLC.cfg"), "plc " + number.toUtf8() + "\n");
                writeFile(config + QStringLiteral("/Axis.cfg"), "axis\n");
            }
        }
        if (parts.factoryData) {
            const QString fd = factoryDataFolder(type);
            writeFile(fd + QStringLiteral("/%1/Data/Factory.dat").arg(classDir), "factory standard\n");
            writeFile(fd + QStringLiteral("/%1/Prog/Sample.prg").arg(classDir), "program sample\n");
        }
        // Variants depend only on their own flags and are written even without the standard
        // factory data.
        for (const QString &variant : {QStringLiteral("R1"), QStringLiteral("R3")}) {
            if ((variant == QLatin1String("R1") && !parts.factoryR1)
                || (variant == QLatin1String("R3") && !parts.factoryR3))
                continue;
            const QString fd = factoryDataFolder(type, variant);
            writeFile(fd + QStringLiteral("/%1/Data/Cutter.dat").arg(classDir), "cutter " + variant.toUtf8() + "\n");
        }
        if (parts.parameterUpdate)
            writeFile(parameterUpdateFile(type), parameterUpdateLines());
    }
}

} // namespace TestPeers
