/*
 * Compares two folders of parameter files as text lines rather than as parsed records, so
 * differences that parsing would even out still show. The left folder's file names lead; each file
 * is looked up under the same name on the right, and lines are paired by their index among the
 * non-blank lines, not by id. Folder and file problems are returned as rows in the same list as
 * the differences. Saving a log is a separate step that takes finished text lines.
 */
#include "hmi/programs/data/parametercompare.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/programs/data/machineparameters.h"
#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPair>

namespace ParameterUtil {

namespace {

// " 12 " gives 12, while "n" or an empty field gives 0. The comparison itself uses the text, so
// "n" against "0" yields a row showing 0 on both sides.
qint32 number(const QString &field)
{
    bool ok = false;
    const qint32 value = field.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The row has no parameter id unless the caller sets one. Ownership passes to the caller.
CParameterCompareResultData *problemRow(const QString &fileName, const QString &description)
{
    auto *row = new CParameterCompareResultData();
    row->setParamFileName(fileName);
    row->setDescription(description);
    return row;
}

} // namespace

CParameterCompare::CParameterCompare(QObject *parent)
    : QObject(parent)
{ }

CParameterCompare::~CParameterCompare() = default;

QList<CParameterCompareResultData *> CParameterCompare::CompareParameters(const QString &left, const QString &right,
                                                                          bool withDescriptions)
{
    QList<CParameterCompareResultData *> rows;
    const bool leftExists = QFileInfo(left).isDir();
    if (!leftExists || !QFileInfo(right).isDir()) {
        // When both folders are missing, the left one is named.
        rows.append(problemRow(left, tr("DirNotFound") + QStringLiteral(": ") + (leftExists ? right : left)));
        return rows;
    }
    const QStringList leftNames = Parameters::MachineParameterParser::GetAllMachineParameterFilesInDirectory(left);
    if (leftNames.isEmpty()) {
        rows.append(problemRow(left, tr("Directory %1 does not contain parameter files").arg(left)));
        return rows;
    }
    // One file on the right is enough to go on; single missing files get their own row in the loop
    // below.
    if (Parameters::MachineParameterParser::GetAllMachineParameterFilesInDirectory(right).isEmpty()) {
        rows.append(problemRow(right, tr("Directory %1 does not contain parameter files").arg(right)));
        return rows;
    }

    // The descriptions of the names file, by file base name and 8-bit id; a missing
    // names file is not replaced here.
    QHash<QPair<QString, quint8>, QString> descriptions;
    const QString namesPath = Parameters::MachineParamDescription::m_strCONFIG_PATH;
    if (!namesPath.isEmpty() && QFileInfo(namesPath).isFile())
        descriptions = Parameters::MachineParamDescription::ReadDescriptionTexts(namesPath);

    static const char *const fieldNames[3] = {"ID", "Value", "State"};
    for (const QString &name : leftNames) {
        // "Par01.par" gives "Par01", the form in which the descriptions are keyed.
        const QString base = name.section(QLatin1Char('.'), 0, 0);
        const QString rightPath = right + QLatin1Char('/') + name;
        // Tested before reading, because fileData returns an empty list for a missing file and the
        // loop below would then report nothing.
        if (!QFileInfo(rightPath).isFile()) {
            rows.append(problemRow(base, tr("FileNotFound")));
            continue;
        }
        const QStringList leftLines = fileData(QDir(left).filePath(name));
        const QStringList rightLines = fileData(rightPath);
        for (int i = 0; i < leftLines.size() && i < rightLines.size(); ++i) {
            const QString &leftLine = leftLines.at(i);
            const QString &rightLine = rightLines.at(i);
            // Quick exit for equal lines. "1; 5;0" and "1;5;0" get past it, but the trimmed field
            // comparison below finds no difference and adds no row.
            if (leftLine.trimmed() == rightLine.trimmed())
                continue;
            // Empty parts are kept so that a field keeps its index. The list then has at least one
            // entry, which makes at(0) valid for a line without a separator.
            const QStringList leftFields = leftLine.split(QLatin1Char(';'), Qt::KeepEmptyParts);
            const QStringList rightFields = rightLine.split(QLatin1Char(';'), Qt::KeepEmptyParts);
            const qint32 id = number(leftFields.at(0));
            // Guards the access to fields 1 and 2. "7;12" against "7;12;0" gives a single row with
            // id 7 instead of one per field.
            if (leftFields.size() < 3 || rightFields.size() < 3) {
                auto *row = problemRow(base, tr("InsufficientParameterFile"));
                row->setParamId(id);
                rows.append(row);
                continue;
            }
            // "5;10;0" against "5;12;1" gives two rows for id 5: Value 10 and 12, State 0 and 1. A
            // differing id is a row of its own, filed under the left id.
            for (int field = 0; field < 3; ++field) {
                if (leftFields.at(field).trimmed() == rightFields.at(field).trimmed())
                    continue;
                auto *row = new CParameterCompareResultData();
                row->setParamFileName(base);
                row->setParamId(id);
                row->setParamName(QString::fromLatin1(fieldNames[field]));
                row->setLeftValue(number(leftFields.at(field)));
                row->setRightValue(number(rightFields.at(field)));
                // The range is checked before narrowing: id 261 would become 5 and bring the text
                // of another parameter.
                if (withDescriptions && id >= 0 && id <= 255)
                    row->setDescription(descriptions.value(qMakePair(base, quint8(id))));
                rows.append(row);
            }
        }
    }
    return rows;
}

QStringList CParameterCompare::fileData(const QString &path)
{
    // Uses the parameter file's own reading rules, so lines split here as they do for the parser.
    // The read status is not asked for, so a failed read looks like an empty file.
    return Common::LineFile::readRecordLines(path, nullptr, Parameters::MachineParameterFile::readOptions());
}

bool CParameterCompare::saveToFile(QStringList lines, const QString &path)
{
    if (lines.isEmpty())
        return false;
    QString target = path;
    // A path of blanks counts as empty. The name is precise to the minute, so logs saved within
    // one minute share it.
    if (path.trimmed().isEmpty())
        target = Config::Constants::strTESTLAUF_DIR
            + QStringLiteral("Compare_Parameter_Result_%1.log")
                  .arg(Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm")));
    QByteArray bytes;
    for (const QString &line : qAsConst(lines)) {
        // UTF-8, with a line feed after the last line too.
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (Platform::writeFileAtomic(target, bytes))
        return true;
    qCWarning(lcPrograms).noquote() << QStringLiteral("Comparison log not written:") << target;
    return false;
}

} // namespace ParameterUtil
