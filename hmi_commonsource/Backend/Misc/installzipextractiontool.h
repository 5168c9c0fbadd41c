#pragma once

#include "hmi_commonsource/Backend/Misc/chelper.h"

#include <QList>
#include <QObject>
#include <QString>

namespace ExternalStorage {
class IUsbManagement;
}

namespace HMI {
class CMessageBoxDialog;
}

namespace Installation {

// One file of the self-update: the name of the file inside the package zip (also
// the name of the target file) and its target folder, which begins with the
// placeholder "<<USB>>" (the stick's mount path) or "<<HOME>>" (the home path).
struct ExtractionFile
{
    QString destination;
    QString fileName;

    bool operator==(const ExtractionFile &other) const
    {
        return destination == other.destination && fileName == other.fileName;
    }
};

// Reads a deciphered extraction mapping: lines "<destination>;<file name>"; lines
// containing "Destination" or beginning with "#" and lines of another field count
// are skipped.
class ExtractionMappingReader : public QObject
{
    Q_OBJECT

public:
    explicit ExtractionMappingReader(QObject *parent = nullptr);
    QList<ExtractionFile> read(const QString &path, bool *ok = nullptr);
};

// Renews the panel's own programs from the machine package on a stick: asks the
// operator, takes the package zip from the stick's root, extracts the files the
// package's mapping names (by default Pelmar and kv-update.zip for the stick and
// Pelmar and Dorvin for "<home>/Update"), verifies each against the package's
// integrity list, puts them in place and offers a restart. Everything extracted
// lies in a private temporary folder made for the run.
class InstallZipExtractionTool : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(InstallZipExtractionTool)

public:
    enum class ErrorCode {
        Successful = 0,
        SourceDirNotFound = 1,
        NoMatchingFileInSourceDir = 2,
        ExtractedDataOnUSB = 3,
        FilesMissingInZip = 4,
        InvalidDataInZip = 5,
        ExtractionFailed = 6,
        FailedToCopyToTarget = 7,
    };
    Q_ENUM(ErrorCode)

    explicit InstallZipExtractionTool(QObject *parent = nullptr);
    ~InstallZipExtractionTool() override;

    void setHomePath(const QString &path);
    QString homePath() const { return m_homePath; }
    // Asks whether to update; the answers lead the chain on. The tool must live
    // until the chain has ended.
    void promptMessage(HMI::CMessageBoxDialog *messageBox, ExternalStorage::IUsbManagement *usbManagement,
                       void (*startCallback)(), void (*endCallback)());

    static QString getErrorMessage(ErrorCode errorCode);

    static const QString m_mappingFile;
    static const QList<ExtractionFile> defaultExtractionFiles;

    // The time before the work starts (so that the busy indicator shows) and before
    // the restart.
    static constexpr int kWorkDelayMs = 10;
    static constexpr int kRestartDelayMs = 1000;

protected:
    // How the copy of one file into place fills its temporary file; empty for a
    // plain byte copy.
    virtual HMI::CHelper::CopyStep copyStep(const QString &source) const;

private slots:
    void extractContentFromZip();
    void onStartUpMessagePromptClosed(int result);
    void onRestartMessagePromptClosed(int result);

private:
    ErrorCode findZipFile(const QString &folder, QString &zipPath) const;
    QList<ExtractionFile> getExtractionMappingFile(const QString &zipPath, const QString &workFolder) const;
    bool checkForFilesAvailable(const QString &zipPath, const QList<ExtractionFile> &mapping) const;
    ErrorCode extractRequieredFilesToTemp(const QString &zipPath, const QString &targetFolder,
                                          const QList<ExtractionFile> &mapping) const;
    ErrorCode replaceFiles(const QString &extractedFolder, const QList<ExtractionFile> &mapping,
                           const QString &stickPath) const;
    ErrorCode extractFromZip(const QString &stickPath) const;
    // Every entry names a plain file and a folder below one of the two placeholders.
    static bool mappingIsSafe(const QList<ExtractionFile> &mapping);

    ExternalStorage::IUsbManagement *m_usbManagement = nullptr;
    HMI::CMessageBoxDialog *m_messageBox = nullptr;
    QString m_homePath;
    void (*m_startCallback)() = nullptr;
    void (*m_endCallback)() = nullptr;
};

} // namespace Installation
