/*
 * Holds one table of machine classes and answers lookups by class number. The string functions go
 * through find and turn an unknown number into an empty string, so callers need to test for empty
 * before building a path.
 */
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"

namespace MachineClassPaths {

const std::array<ClassPaths, 4> &classes()
{
    static const std::array<ClassPaths, 4> table {{
        {1, "Vorla", Platform::kVorlaFolder, "ossirak_"},
        {2, "Saw", "P_lintuxxx_17", "lintu_"},
        {3, "Milling", "Z_Oreveredu_18", "bremsa_"},
        {4, "XJP", "P_XJP_22", "xjp_"},
    }};
    return table;
}

// The pointer refers to a row of the static table, so it stays valid and must not be deleted; an
// unknown number such as 0 gives null.
const ClassPaths *find(int classNumber)
{
    for (const ClassPaths &row : classes()) {
        if (row.classNumber == classNumber)
            return &row;
    }
    return nullptr;
}

QString folder(int classNumber)
{
    const ClassPaths *row = find(classNumber);
    return row ? QString::fromLatin1(row->folder) : QString();
}

// Class 4 gives "/P_XJP_22"; an unknown class gives an empty string, not a lone slash.
QString folderPath(int classNumber)
{
    const ClassPaths *row = find(classNumber);
    return row ? QLatin1Char('/') + QString::fromLatin1(row->folder) : QString();
}

// The name serves as both folder and program: class 2 gives "Saw/Saw".
QString programPath(int classNumber)
{
    const ClassPaths *row = find(classNumber);
    return row ? QString::fromLatin1(row->name) + QLatin1Char('/') + QString::fromLatin1(row->name) : QString();
}

QString typeFolderPrefix(int classNumber)
{
    const ClassPaths *row = find(classNumber);
    return row ? QString::fromLatin1(row->typeFolderPrefix) : QString();
}

QString name(int classNumber)
{
    const ClassPaths *row = find(classNumber);
    return row ? QString::fromLatin1(row->name) : QString();
}

} // namespace MachineClassPaths
