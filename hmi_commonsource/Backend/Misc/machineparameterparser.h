#pragma once

#include "hmi_commonsource/Backend/Misc/machineparam.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Parameters {

// All parameter files of a folder: lists, reads and writes them and attaches the
// descriptions of the description file to their records. Owns the files it read.
class MachineParameterParser : public QObject, public ParameterFileSet<MachineParameterFile>
{
    Q_OBJECT
    Q_DISABLE_COPY(MachineParameterParser)

public:
    explicit MachineParameterParser(QObject *parent = nullptr);
    ~MachineParameterParser() override;

    // Names (no folder) of the entries matching "Par*.par", case ignored, sorted by
    // name with case ignored. Empty when the folder does not exist.
    static QStringList GetAllMachineParameterFilesInDirectory(QString folder);
    static qint8 getNumberOfParameterFilesInDirectory(QString folder);

    void ReadAll(QString folder, bool mapDescriptions);
    // False (and no change) when the file does not exist.
    bool Read(QString filePath, bool mapDescriptions);
    void WriteAll(QString folder);
    // True when a held file has this path; it is then written.
    bool Write(QString filePath);

    // A new parser, child of the application object, that has read the folder.
    static MachineParameterParser *GetInstance(QString folder);
    static QString getLastDir();
    QList<MachineParameterFile *> getParameterFiles() const;

    void ReadAndMapParameterDescriptions(QString descriptionFilePath);
    static void ReadAndMapParameterDescriptions(QString descriptionFilePath, QList<MachineParameterFile *> files);

    static QString m_strLastDir;
};

} // namespace Parameters
