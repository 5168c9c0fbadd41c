#pragma once

#include "hmi_commonsource/CommonCore/Common/parametercompareresultdata.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ParameterUtil {

using CompareRow = std::unique_ptr<CParameterCompareResultData>;
using CompareRows = std::vector<CompareRow>;

// Compares two folders of machine parameter files line by line and reports every
// parameter whose value or state differs, and the files, folders and lines that
// cannot be compared. Left is the machine's set, right the reference set.
class CParameterCompare : public QObject
{
    Q_OBJECT

public:
    explicit CParameterCompare(QObject *parent = nullptr);

    // The findings in the order found; empty when the sets agree. With
    // withDescriptions set, the rows take their descriptions from the parameter
    // description file.
    static CompareRows CompareParameters(const QString &leftFolder, const QString &rightFolder, bool withDescriptions);

    // The file's lines that are not blank, untrimmed; empty when it cannot be read.
    static QStringList fileData(const QString &filePath);

    // Writes the lines into the file (into a time-stamped compare result log in the
    // machine log folder when the path is blank), replacing it. An empty list writes
    // nothing. Returns whether the file was written; on failure an existing file
    // stays as it was.
    [[nodiscard]] static bool saveToFile(const QStringList &lines, const QString &filePath);
};

} // namespace ParameterUtil
