#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

namespace FileTransfer {

// Reads and writes one job file.
class IJobParser : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(IJobParser)
public:
    explicit IJobParser(QObject *parent = nullptr);
    ~IJobParser() override;

    // The machine-data entity first, then the backup entity; *ok (when given) tells
    // whether both were read without error.
    virtual QList<FileTransfer::FileTransferConfig> parse(bool *ok) const = 0;
    // Stores one entity, keeping the other; false when the file was not written.
    virtual bool write(const FileTransfer::FileTransferConfig &content) = 0;
    // The file written, for the messages of a failed write; empty when none.
    virtual QString filePath() const { return QString(); }
};

// The JSON job file at one path: a root object with the objects "MachineData" and
// "Backup", each with the eleven members of an upload target.
class JsonJobFileParser : public IJobParser
{
    Q_OBJECT
    Q_DISABLE_COPY(JsonJobFileParser)
public:
    enum JsonFileEntryType {
        AutomaticUpload = 0,
        LastUploadTime = 1,
        UserComment = 2,
        RemoteUrl = 3,
        RemotePort = 4,
        RemotePath = 5,
        UserName = 6,
        Password = 7,
        IntervalValue = 8,
        IntervalUnit = 9,
        UploadData = 10,
    };

    explicit JsonJobFileParser(QString filePath);
    ~JsonJobFileParser() override;

    QString filePath() const override { return m_filePath; }
    void setFilePath(const QString &filePath);

    QList<FileTransfer::FileTransferConfig> parse(bool *ok) const override;
    bool write(const FileTransfer::FileTransferConfig &content) override;

    // The largest job file that is read, in bytes.
    static constexpr qint64 maxFileSize = 1000000;

    static const QMap<FileTransfer::UploadType, QString> m_jsonFileObjects;
    static const QMap<JsonFileEntryType, QString> m_jsonFileEntries;

private:
    bool readJson(QByteArray &data, const QString &path) const;
    bool parseJsonDataToContent(const QByteArray &data, FileTransferConfig &content, UploadType uploadType) const;
    bool parseJsonObject(const QJsonObject &jsonObject, const UploadType &uploadType,
                         FileTransferConfig &content) const;
    void parseJsonArray() const;
    void parseBooleanEntry(const QJsonValue &value, JsonFileEntryType entryType, FileTransferConfig &content,
                           bool &success) const;
    void parseDoubleEntry(const QJsonValue &value, JsonFileEntryType entryType, FileTransferConfig &content,
                          bool &success) const;
    void parseStringEntry(const QJsonValue &value, JsonFileEntryType entryType, FileTransferConfig &content,
                          bool &success) const;
    void parseArrayEntry(const QJsonValue &value, JsonFileEntryType entryType, FileTransferConfig &content,
                         bool &success) const;
    bool isValidContent(const FileTransferConfig &content) const;
    void contentToJsonObject(const FileTransferConfig &content, QJsonObject &jsonObject) const;

    QString m_filePath;
    Qt::DateFormat m_dateFormat;
    QString m_textCodec;
};

} // namespace FileTransfer
