#pragma once

#include "hmi_commonsource/CommonCore/Common/parametercompareresultdata.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace ParameterUtil {

// Compares the parameter files "Par*.par" of two folders line by line and field by
// field, one result row per difference or problem, and writes the comparison log.
class CParameterCompare : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CParameterCompare)

public:
    explicit CParameterCompare(QObject *parent = nullptr);
    ~CParameterCompare() override;

    // New rows in the order found; the caller owns and deletes them. With
    // withDescriptions the difference rows carry the parameter's description.
    static QList<CParameterCompareResultData *> CompareParameters(const QString &left, const QString &right,
                                                                  bool withDescriptions);
    // The lines of a text file that are not blank, untrimmed; empty when the file is
    // missing or cannot be read.
    static QStringList fileData(const QString &path);
    // Writes the lines to path, or with an empty path to the time-stamped comparison
    // log in the log folder. An empty list writes nothing. Returns whether the file
    // was written.
    static bool saveToFile(QStringList lines, const QString &path);
};

} // namespace ParameterUtil
