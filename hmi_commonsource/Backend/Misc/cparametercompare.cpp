/*
 * Compares the parameter files of two folders and returns the differences as rows.
 * CompareParameters pairs files by name and lines by position, reads them through fileData and
 * makes a row for each differing value or state field. Obstacles such as a missing folder or file
 * come back as message rows in the same list, so the caller has one result to show. saveToFile is
 * independent of this and writes lines of text it is given.
 */
#include "hmi_commonsource/Backend/Misc/cparametercompare.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/machineparam.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace ParameterUtil {

namespace {

QString withSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// The default id -1 marks a row that concerns a folder or file and no single parameter.
CompareRow messageRow(const QString &fileName, const QString &description, qint32 id = -1)
{
    auto row = std::make_unique<CParameterCompareResultData>();
    row->setParamFileName(fileName);
    row->setParamId(id);
    row->setDescription(description);
    return row;
}

QStringList parameterFiles(const QString &folder)
{
    // Takes files directly in the folder, sorted without regard to case. The pattern ignores case
    // too, so "A.PAR" is found.
    return QDir(folder).entryList({QStringLiteral("*.par")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

CParameterCompare::CParameterCompare(QObject *parent)
    : QObject(parent)
{ }

QStringList CParameterCompare::fileData(const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists()) {
        qCWarning(lcUpdater) << "Couldn't read file:" << filePath;
        return {};
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcUpdater) << "Couldn't open file:" << filePath;
        return {};
    }
    QStringList lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Blank lines are dropped before lines are paired, so an extra one on one side does not
        // shift the comparison. A missing or unreadable file gives the same empty list as a file
        // without content.
        if (!line.trimmed().isEmpty())
            lines.append(line);
    }
    return lines;
}

CompareRows CParameterCompare::CompareParameters(const QString &leftFolder, const QString &rightFolder,
                                                 bool withDescriptions)
{
    CompareRows rows;
    const QString left = withSeparator(leftFolder);
    const QString right = withSeparator(rightFolder);

    if (!QFileInfo(left).isDir() || !QFileInfo(right).isDir()) {
        // If both folders are missing, the left one is named.
        const QString missing = QFileInfo(left).isDir() ? right : left;
        rows.push_back(messageRow(left, tr("DirNotFound") + QStringLiteral(": %1").arg(missing)));
        return rows;
    }

    const QStringList leftFiles = parameterFiles(left);
    if (leftFiles.isEmpty()) {
        rows.push_back(messageRow(left, tr("NoFilesFoundInThisDirectory %1").arg(left)));
        return rows;
    }
    const QStringList rightFiles = parameterFiles(right);
    if (rightFiles.isEmpty()) {
        rows.push_back(messageRow(right, tr("NoFilesFoundInThisDirectory %1").arg(right)));
        return rows;
    }

    // Read whether or not they are used, as the description file reader reports
    // a missing file in the log.
    const QList<Parameters::MachineParamDescription *> descriptions =
        Common::UpdaterParser<Parameters::MachineParamDescription>::Read(
            Parameters::MachineParamDescription::m_strCONFIG_PATH);

    // Matches by parameter id and file name without extension, so both have to be set in the row
    // beforehand. With several matches the last one stays; with none the row keeps its
    // description.
    auto describe = [&](CParameterCompareResultData &row) {
        if (!withDescriptions)
            return;
        for (const Parameters::MachineParamDescription *d : descriptions) {
            if (d && d->getId() == row.getParamId() && d->getFileNameWithoutExt() == row.getParamFileName())
                row.setDescription(d->getDescription());
        }
    };

    // The left folder leads: a file that exists on the right alone produces no row.
    for (const QString &fileName : leftFiles) {
        const QString baseName = QFileInfo(fileName).baseName();
        // This comparison respects case, so "a.par" and "A.par" count as different files.
        if (!rightFiles.contains(fileName)) {
            rows.push_back(messageRow(baseName, tr("FileNotFound") + QStringLiteral("!")));
            continue;
        }
        const QStringList leftLines = fileData(left + fileName);
        const QStringList rightLines = fileData(right + fileName);
        // Lines beyond the end of the shorter file are not compared.
        const int common = qMin(leftLines.size(), rightLines.size());
        for (int i = 0; i < common; ++i) {
            if (leftLines.at(i).trimmed() == rightLines.at(i).trimmed())
                continue;
            // Empty parts are kept so that positions hold: "7;;1" still has its state at index 2.
            const QStringList l = leftLines.at(i).split(QLatin1Char(';'), Qt::KeepEmptyParts);
            const QStringList r = rightLines.at(i).split(QLatin1Char(';'), Qt::KeepEmptyParts);
            if (l.size() < 3 || r.size() < 3) {
                // Splitting yields at least one part, so index 0 exists even here; a non-numeric
                // id becomes 0.
                rows.push_back(messageRow(baseName, tr("InsufficientParameterFile"), l.at(0).trimmed().toInt()));
                continue;
            }
            const qint32 id = l.at(0).trimmed().toInt();
            // For "12;100;1" against "12;150;1" field 1 differs and gives a "Value" row with id
            // 12, left 100 and right 150; field 2 is equal and gives none.
            for (int field : {1, 2}) {
                const QString lv = l.at(field).trimmed();
                const QString rv = r.at(field).trimmed();
                // The fields are compared as text, and the numbers are converted afterwards for
                // the row.
                if (lv == rv)
                    continue;
                auto row = std::make_unique<CParameterCompareResultData>();
                row->setParamFileName(baseName);
                row->setParamId(id);
                row->setParamName(field == 1 ? QStringLiteral("Value") : QStringLiteral("State"));
                row->setLeftValue(lv.toInt());
                row->setRightValue(rv.toInt());
                describe(*row);
                rows.push_back(std::move(row));
            }
        }
    }
    // The early returns above come before the descriptions are read, so this is the one place that
    // frees them.
    qDeleteAll(descriptions);
    return rows;
}

bool CParameterCompare::saveToFile(const QStringList &lines, const QString &filePath)
{
    if (lines.isEmpty())
        return false;
    QString target = filePath;
    if (target.trimmed().isEmpty()) {
        // The name carries the time to the minute, as in
        // "Compare_Parameter_Result_2024_03_05_1430.log", so a second save within that minute has
        // the same target.
        target = Config::ConfigurationBase::strTESTLAUF_DIR
            + QStringLiteral("Compare_Parameter_Result_%1.log")
                  .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm")));
    }
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return Platform::writeTextFileAtomic(target, text);
}

} // namespace ParameterUtil
