#pragma once

#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/iparsable.h"
#include "hmi_commonsource/CommonCore/Common/parameterrecords.h"

#include <QHash>
#include <QPair>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Parameters {

// One line "id;value;state" of a machine parameter file "Par%1.par". The id and the
// state keep their low 8 bits. A value field that is not a valid 32-bit number
// (the updater's "n" for a parameter without a value) reads as 0 and is written
// back as it was found until a value is set.
class MachineParam : public ParameterRecord, public Common::IParsable<MachineParam>
{
    Q_OBJECT
    Q_PROPERTY(qint32 value READ getValue WRITE setValue)

public:
    MachineParam();
    MachineParam(quint8 id, qint32 value, quint8 state, quint8 modul);
    ~MachineParam() override = default;

    // A malformed line read from a file is given back as it was read.
    virtual QString ToString();
    // Never null. A line of other than three fields gives a malformed record: its
    // numbers are 0 and it keeps the line for the next write. A value or state set
    // on it changes neither: only SetCurrentParam makes it a proper record.
    MachineParam *Parse(QString line) override;

    // Whether the record stands for a line that could not be read.
    bool isMalformed() const { return m_bMalformed; }
    // The line as read, for a malformed record.
    QString malformedLine() const { return m_strMalformedLine; }

    // Sets every field; a malformed record becomes a proper one.
    void SetCurrentParam(quint8 id, qint32 value, quint8 state, quint8 modul);

    qint32 getValue() const { return m_value; }
    void setValue(qint32 value);

private:
    // The line as read when it had other than three fields; written back unchanged.
    bool m_bMalformed = false;
    QString m_strMalformedLine;
    qint32 m_value = 0;
    // The value field as read when it was no number; written back unchanged.
    bool m_bKeepValueText = false;
    QString m_strValueText;
};

// One line "id;file name without extension;description" of a parameter names file
// "ParameterNames_%1.ini".
class MachineParamDescription : public ParameterDescriptionRecord, public Common::IParsable<MachineParamDescription>
{
    Q_OBJECT

public:
    using ParameterDescriptionRecord::ParameterDescriptionRecord;
    MachineParamDescription() = default;
    ~MachineParamDescription() override = default;

    virtual QString ToString();
    // Never null. A line of other than three fields shows "Error Read Parxx: " with
    // the line in the error dialog and gives the empty description.
    MachineParamDescription *Parse(QString line) override;

    // Writes the default names file: ids 0 to 99 of Par00 to Par35, each described
    // as "Parameter <file>.<id>". Returns whether the file was written.
    static bool CreateDefaultDummyDescriptionFile(QString path);

    // Path of the names file of the current language; set at start and by every
    // language change.
    static QString m_strCONFIG_PATH;

    // The texts of a names file by file base name and 8-bit id; a later line replaces
    // an earlier one. Lines of other than three fields describe nothing; they, and a
    // file that cannot be read or is larger than kMaxNamesFileBytes, are reported in
    // one error message "Error Read Parxx: ...". A missing file gives no texts and no
    // message.
    static QHash<QPair<QString, quint8>, QString> ReadDescriptionTexts(const QString &path);
    static constexpr qint64 kMaxNamesFileBytes = qint64(8) * 1024 * 1024;
};

// One parameter file with its records in line order (blank lines are no records).
// The records are not deleted with the file object: clearMachineParams() deletes
// them, or whoever takes them over.
class MachineParameterFile
{
public:
    MachineParameterFile() = default;
    // Stores the path and reads the file at once.
    explicit MachineParameterFile(QString filePath);
    virtual ~MachineParameterFile() = default;

    MachineParameterFile(const MachineParameterFile &) = delete;
    MachineParameterFile &operator=(const MachineParameterFile &) = delete;

    QString getFilePath() const { return m_strFilePath; }
    void setFilePath(QString filePath) { m_strFilePath = std::move(filePath); }
    QList<MachineParam *> getListParams() const { return m_listParams; }
    // The records without a copy of the list (the cached access reads through it).
    const QList<MachineParam *> &params() const { return m_listParams; }

    // Deletes the records held and reads the file's records in their place; the
    // stored path stays. A missing or unreadable file leaves no records.
    void Read(QString filePath);
    void Read();
    // Replaces the file with one line per record. Returns whether it was written;
    // on failure the old file stays as it was.
    bool Write(QString filePath);
    bool Write();

    // Deletes every record and empties the list.
    void clearMachineParams();

    // Whether the last Read found its file and read it to the end; false before any
    // Read.
    bool wasReadFromFile() const { return m_bReadFromFile; }
    // How the last Read ended (Missing before any Read).
    Common::LineFile::ReadStatus readStatus() const { return m_readStatus; }
    // The reader's rules for a parameter file: at most kMaxFileBytes, a lone carriage
    // return ends a line.
    static Common::LineFile::ReadOptions readOptions();
    static constexpr qint64 kMaxFileBytes = qint64(1024) * 1024;

    // The module number of a file name: "Par01.par" gives 1, "Par300.par" 44 (low
    // 8 bits), a name without a number 0.
    static quint8 GetModuleFromFileName(QString fileName);

private:
    QString m_strFilePath;
    QList<MachineParam *> m_listParams;
    bool m_bReadFromFile = false;
    Common::LineFile::ReadStatus m_readStatus = Common::LineFile::ReadStatus::Missing;
};

// Reads the parameter files of a folder and writes them back; owns its file objects
// and their records.
class MachineParameterParser : public QObject, public ParameterFileSet<MachineParameterFile>
{
    Q_OBJECT
    Q_DISABLE_COPY(MachineParameterParser)

public:
    explicit MachineParameterParser(QObject *parent = nullptr);
    ~MachineParameterParser() override;

    // The names of the files "Par*.par" of the folder (letter case ignored), in name
    // order ignoring case; empty when the folder does not exist.
    static QStringList GetAllMachineParameterFilesInDirectory(QString dir);
    // A new parser, child of the application object, that has read dir with the
    // descriptions.
    static MachineParameterParser *GetInstance(QString dir);

    void ReadAll(QString dir, bool withDescriptions);
    // False, and nothing changes, when the file does not exist.
    bool Read(QString path, bool withDescriptions);
    // Writes the held file of that path; false when none is held or writing failed.
    bool Write(QString path);
    // Writes every held file to its own path; true when all were written.
    bool WriteAll(QString dir);

    QList<MachineParameterFile *> getParameterFiles() const { return m_listFiles; }
    static QString getLastDir() { return m_strLastDir; }

    // Maps the descriptions of the names file onto the records of the files, by the
    // file's base name and the id's low 8 bits; the last matching line wins. A
    // missing names file is first replaced by the default one.
    static void ReadAndMapParameterDescriptions(QString namesPath, const QList<MachineParameterFile *> &files);
    void ReadAndMapParameterDescriptions(QString namesPath);

    // The folder last read or written.
    static QString m_strLastDir;
    static QString m_strLogMessage;
};

} // namespace Parameters
