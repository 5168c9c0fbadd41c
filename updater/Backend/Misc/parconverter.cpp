/*
 * Decides from the milling programs which radius set a machine uses and copies the parameters of
 * that set to their new positions. hasSameRadius() sends the program files through Read() and
 * Parse(), which turn the FRTYP field into m_radiusProgramm; copyPar() then picks the copy table
 * for that choice, and runConversion() checks, copies and saves. The first cutter type found is
 * kept in members, so it stays the reference across files and across calls on the same object.
 * Differing or unlisted types set the choice to 3, for which copyPar() emits requestPopUp() and
 * copies nothing.
 */
#include "updater/Backend/Misc/parconverter.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <iterator>

// One parameter copy: target module/position <- source module/position.
struct ParamCopy
{
    quint8 targetModule;
    quint8 targetPosition;
    quint8 sourceModule;
    quint8 sourcePosition;
};

namespace {

// Module 29, position 99 is the conversion flag; runConversion() sets it to 1 as its last step.
constexpr quint8 kDoneModule = 29;
constexpr quint8 kDonePosition = 99;

// 1 mm set into rA.
const ParamCopy kCopyR1[] = {
    {64, 3, 31, 59}, {64, 8, 1, 66},  {64, 9, 1, 67},  {64, 22, 1, 68}, {64, 23, 1, 69}, {64, 36, 1, 14},
    {64, 37, 1, 15}, {64, 43, 1, 16}, {64, 44, 1, 17}, {64, 50, 1, 35}, {64, 51, 1, 37}, {64, 58, 1, 34},
    {64, 59, 1, 36}, {64, 60, 1, 39}, {64, 61, 1, 41}, {64, 68, 1, 38}, {64, 69, 1, 40}, {67, 3, 31, 59},
    {67, 8, 1, 20},  {67, 9, 1, 21},  {67, 22, 1, 24}, {67, 23, 1, 25},
};

// 2 mm set into rA, 3 mm into rB, 1 mm into rC.
const ParamCopy kCopyR2[] = {
    {64, 3, 2, 7},   {64, 4, 2, 8},   {64, 5, 31, 59}, {64, 8, 1, 6},   {64, 9, 1, 7},   {64, 10, 1, 8},
    {64, 11, 1, 9},  {64, 12, 1, 66}, {64, 13, 1, 67}, {64, 22, 1, 10}, {64, 23, 1, 11}, {64, 24, 1, 12},
    {64, 25, 1, 13}, {64, 26, 1, 68}, {64, 27, 1, 69}, {64, 36, 1, 14}, {64, 37, 1, 15}, {64, 43, 1, 16},
    {64, 44, 1, 17}, {64, 50, 1, 27}, {64, 51, 1, 29}, {64, 52, 1, 35}, {64, 53, 1, 37}, {64, 58, 1, 26},
    {64, 59, 1, 28}, {64, 60, 1, 31}, {64, 61, 1, 33}, {64, 62, 1, 39}, {64, 63, 1, 41}, {64, 68, 1, 30},
    {64, 69, 1, 32}, {67, 3, 2, 7},   {67, 4, 2, 8},   {67, 5, 31, 59}, {67, 8, 1, 18},  {67, 9, 1, 19},
    {67, 10, 1, 20}, {67, 11, 1, 21}, {67, 22, 1, 22}, {67, 23, 1, 23}, {67, 24, 1, 24}, {67, 25, 1, 25},
};

// 3 mm set into rA.
const ParamCopy kCopyR3[] = {
    {64, 3, 2, 8},   {64, 8, 1, 8},   {64, 9, 1, 9},   {64, 22, 1, 12}, {64, 23, 1, 13}, {64, 36, 1, 14},
    {64, 37, 1, 15}, {64, 43, 1, 16}, {64, 44, 1, 17}, {64, 50, 1, 35}, {64, 51, 1, 37}, {64, 58, 1, 34},
    {64, 59, 1, 36}, {64, 60, 1, 39}, {64, 61, 1, 41}, {64, 68, 1, 38}, {64, 69, 1, 40}, {67, 3, 2, 8},
    {67, 8, 1, 20},  {67, 9, 1, 21},  {67, 22, 1, 24}, {67, 23, 1, 25},
};

// The object is built on the first call and lives until the program ends, so a converter can keep
// a plain pointer to it.
const Parameters::ParameterAccessObject &defaultAccess()
{
    static const Parameters::ParameterAccessObject access;
    return access;
}

} // namespace

ParConverter::ParConverter(QObject *parent)
    : QObject(parent)
    , m_access(&defaultAccess())
{ }

ParConverter::~ParConverter() = default;

// Null brings back the shared default object, so m_access is never null. An object passed in must
// live as long as the converter uses it.
void ParConverter::setParameterAccess(const Parameters::ParameterAccessObject *access)
{
    m_access = access ? access : &defaultAccess();
}

// The reverse of radiusProgramm(): cutter type 0 is stored as 1 and read back as 0. A refused type
// stores 3 without emitting a signal here; Parse() emits requestPopUp() for it. A valid type set
// after that replaces the 3, so the next copyPar() converts.
bool ParConverter::setRadiusProgramm(int cutterType)
{
    switch (cutterType) {
    case 0:
        m_radiusProgramm = 1;
        break;
    case 1:
        m_radiusProgramm = 2;
        break;
    case 2:
        m_radiusProgramm = 0;
        break;
    default:
        m_radiusProgramm = 3;
        return false;
    }
    emit radiusProgrammChanged();
    return true;
}

int ParConverter::radiusProgramm() const
{
    switch (m_radiusProgramm) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return -1;
    }
}

bool ParConverter::copyPar()
{
    bool converted = false;
    switch (m_radiusProgramm) {
    case 0:
        converted = copyR1MM();
        break;
    case 1:
        converted = copyR2MM();
        break;
    case 2:
        converted = copyR3MM();
        break;
    case 3:
        emit requestPopUp();
        return true;
    default:
        return false;
    }
    // Reached after the conversion has returned, whether it succeeded or not; the branches for
    // asking and for no choice return earlier.
    emit copyParStarted();
    return converted;
}

bool ParConverter::copyR1MM()
{
    return runConversion(kCopyR1, std::size(kCopyR1), "copied R1MM to rA successfully");
}

bool ParConverter::copyR2MM()
{
    return runConversion(kCopyR2, std::size(kCopyR2), "copied R2MM to rA, R3MM to rB, R1MM to rC successfully");
}

bool ParConverter::copyR3MM()
{
    return runConversion(kCopyR3, std::size(kCopyR3), "copied R3MM to rA successfully");
}

// Works in stages: find the highest position used in each module, check that those exist, copy all
// entries, save the target modules, and set the flag last.
bool ParConverter::runConversion(const ParamCopy *table, std::size_t count, const char *doneMessage)
{
    // Every position the table reads or writes, and the flag, must exist before
    // anything is changed: a short file would otherwise be marked as converted.
    QMap<quint8, quint8> highest {{kDoneModule, kDonePosition}};
    // For kCopyR1 this yields 1/69, 29/99, 31/59, 64/69 and 67/23, so five lookups stand for the
    // whole table. Checking just the highest position is enough to notice a module file that was
    // cut short.
    for (std::size_t i = 0; i < count; ++i) {
        const ParamCopy &c = table[i];
        highest[c.sourceModule] = qMax(highest.value(c.sourceModule), c.sourcePosition);
        highest[c.targetModule] = qMax(highest.value(c.targetModule), c.targetPosition);
    }
    for (auto it = highest.cbegin(); it != highest.cend(); ++it) {
        // A negative state is taken as a missing parameter.
        if (Parameters::ParameterAccess::GetState(it.key(), it.value()) < 0) {
            qCWarning(lcUpdater).noquote() << QStringLiteral("Radius conversion not possible, parameter missing: %1/%2")
                                                  .arg(it.key())
                                                  .arg(it.value());
            return false;
        }
    }

    // The tables read from modules 1, 2 and 31 and write to 64 and 67. No entry can read a value
    // that an earlier one has overwritten, so the order of entries does not matter and a run can
    // be repeated from the same sources.
    for (std::size_t i = 0; i < count; ++i) {
        const ParamCopy &c = table[i];
        m_access->set(c.targetModule, c.targetPosition, m_access->get(c.sourceModule, c.sourcePosition));
    }
    // These two modules cover the targets of all three tables; an entry with another target module
    // would also need its module saved here. If saving 67 fails, 64 is already saved, but the flag
    // has not been touched.
    for (quint8 module : {quint8(64), quint8(67)}) {
        if (!m_access->save(module)) {
            qCWarning(lcUpdater).noquote()
                << QStringLiteral("Radius conversion not finished, saving parameter module %1 failed").arg(module);
            return false;
        }
    }
    // Set only after both target modules were saved, so the flag cannot stand for a copy that was
    // not stored.
    m_access->set(kDoneModule, kDonePosition, 1);
    if (!m_access->save(kDoneModule)) {
        qCWarning(lcUpdater).noquote()
            << QStringLiteral("Radius conversion not finished, saving parameter module %1 failed").arg(kDoneModule);
        return false;
    }
    qCInfo(lcUpdater) << doneMessage;
    return true;
}

// Files are taken in name order, so the first one with a cutter type supplies the reference the
// others are compared with.
bool ParConverter::hasSameRadius()
{
    const QDir dataDir(Config::ConfigurationBase::strDATA_DIR);
    const QFileInfoList programs =
        dataDir.entryInfoList({QStringLiteral("Prog*.csv")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (programs.isEmpty()) {
        // Without programs the radius is unknown: the operator has to choose.
        m_radiusProgramm = 3;
        return false;
    }
    for (const QFileInfo &program : programs) {
        // Once the choice is 3, no later program can turn it back into a valid radius, so the
        // remaining files are logged and not opened.
        if (m_radiusProgramm == 3) {
            qCWarning(lcUpdater) << "Mixed Radius Detected in Program: " << program.absoluteFilePath();
            continue;
        }
        if (Read(program.absoluteFilePath()))
            qCInfo(lcUpdater) << "Successfully Loaded Program: " << program.absoluteFilePath();
    }
    // The initial choice 4 also gives true, when no program carried a cutter type; copyPar() then
    // returns false.
    return m_radiusProgramm != 3;
}

// True only says that the file could be read; what was found in it shows in m_radiusProgramm.
bool ParConverter::Read(const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists()) {
        qCWarning(lcUpdater) << "Invalid file path:" << filePath;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcUpdater) << "Couldn't open file:" << filePath;
        return false;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.trimmed().isEmpty())
            Parse(line);
    }
    return true;
}

// The line "PRGNR=7|FRTYP=1" as the first one stores cutter type 1 as the reference and sets the
// choice to 2, the 3 mm set. A later "PRGNR=8|FRTYP=0" differs from it, so the choice becomes 3
// and requestPopUp() is emitted.
void ParConverter::Parse(const QString &line)
{
    if (line.isEmpty() || !line.startsWith(QLatin1String("PRGNR=")))
        return;
    // The pattern also accepts an empty value. Anything with another character, such as "2a",
    // becomes -1, which is no listed cutter type and so leads to asking.
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d*$"));
    const QStringList fields = line.split(QLatin1Char('|'));
    for (const QString &field : fields) {
        const QStringList parts = field.split(QLatin1Char('='));
        if (parts.size() != 2)
            continue;
        const QString key = parts.at(0).trimmed();
        QString value = parts.at(1).trimmed();
        if (!digitsOnly.match(value).hasMatch())
            value = QStringLiteral("-1");
        if (key != QLatin1String("FRTYP"))
            continue;
        const int cutterType = value.toInt(); // an empty value counts as 0
        // The flag is cleared even when the type is refused, so only one cutter type ever serves
        // as the reference.
        if (m_firstProgram) {
            m_firstCutterType = cutterType;
            m_firstProgram = false;
            if (!setRadiusProgramm(cutterType)) {
                emit requestPopUp();
                return;
            }
        } else if (cutterType != m_firstCutterType) {
            m_radiusProgramm = 3;
            emit requestPopUp();
            return;
        }
    }
}
