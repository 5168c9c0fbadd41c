#pragma once

#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

// The machine parameter files ("Par<module>.par", one record "id;value;state" a line)
// and their names files (one line "id;file name without extension;description"),
// read the same way by every program. Where the programs read them differently, an
// option says how.
namespace ParameterFileFormat {

struct Options
{
    // Blanks around the numbers are allowed (the machine HMI's reading).
    bool trimNumbers = false;
};

// A record line. A line of other than three fields is not well formed; its
// numbers are then 0 and its value empty.
struct RecordFields
{
    bool wellFormed = false;
    quint8 id = 0;
    // The value field as written.
    QString value;
    quint8 state = 0;
};
RecordFields parseRecord(const QString &line, const Options &options);
// The line of a record; one pass, so that a value holding "%2" stays as it is.
QString formatRecord(quint8 id, const QString &value, quint8 state);

// A names-file line; the same rule of three fields.
struct DescriptionFields
{
    bool wellFormed = false;
    qint32 id = 0;
    QString fileNameWithoutExt;
    QString description;
};
DescriptionFields parseDescription(const QString &line, const Options &options);
QString formatDescription(qint32 id, const QString &fileNameWithoutExt, const QString &description);
// The text of the default names file for a parameter of a file ("Parameter 03.07").
QString defaultDescription(int fileNumber, int id);
// "Par03" of file number 3.
QString parameterFileBaseName(int fileNumber);

// An id or a state: a whole decimal number from 0 to 65535, kept in its low 8
// bits; anything else 0.
quint8 lowByte(const QString &field, const Options &options);
// The module number of a base name ("Par01" gives 1, "Par300" 44); 0 without a
// number.
quint8 moduleOfBaseName(QString baseName);

// The names of the files "Par*.par" of the folder (letter case ignored), in name
// order ignoring case; filters say which entries count. Empty when the folder does
// not exist.
QStringList parameterFileNames(const QString &folder, QDir::Filters filters);

// The record lines of a file as the line reader gives them (Common::LineFile);
// readFailed, when set, is told a file that could not be read.
QStringList readLines(const QString &path, Common::LineFile::ReadStatus *status,
                      const Common::LineFile::ReadOptions &options,
                      const std::function<void(const QString &, Common::LineFile::ReadStatus)> &readFailed = {});

} // namespace ParameterFileFormat
