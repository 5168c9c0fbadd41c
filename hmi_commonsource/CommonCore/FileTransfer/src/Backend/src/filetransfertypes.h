#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/encryptedpassword.h"
#include "hmi_commonsource/CommonCore/Units/unitswrapper.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The shared vocabulary of the file transfer. The namespace carries its own
// meta-object, so the key names of its enumerations are known at run time (debug
// output and log lines print them by name, the job file stores contents by name).
namespace FileTransfer {
Q_NAMESPACE

// Outcome of a connection, a job, a bundle or a whole upload.
enum class CommunicationError : int {
    NoError = 0,
    InitializationError = 1,
    ConfigurationError = 2,
    ConnectionError = 3,
    KnownHostsError = 4,
    AuthenticationError = 5,
    LocalWriteError = 6,
    LocalReadError = 7,
    RemoteReadError = 8,
    RemoteWriteError = 9,
    InvalidHostName = 10,
    InvalidUsernamePassword = 11,
    InvalidRemotePath = 12,
    ConnectionTimeout = 13,
    UnknownError = 14,
};
Q_ENUM_NS(CommunicationError)

// The kind of a transfer job.
enum class JobType : int {
    Undefined = 0,
    UploadFile = 1,
    DownloadFile = 2,
    CopyFile = 3,
    Connect = 4,
    Disconnect = 5,
};
Q_ENUM_NS(JobType)

// What the broker does after a job failed.
enum class JobFailureBehaviour : int {
    NoFailure = 0,
    Abort = 1,
    Continue = 2,
    TryAgain = 3,
    RestartProcess = 4,
    JumpToJob = 5,
};
Q_ENUM_NS(JobFailureBehaviour)

// The upload target; also the names of the two objects of the job file.
enum class UploadType : int {
    Undefined = 0,
    MachineData = 1,
    Backup = 2,
};
Q_ENUM_NS(UploadType)

// One kind of content to upload; the job file lists contents by these key names.
enum class UploadContent : int {
    Undefined = 0,
    Protocols = 1,
    Alarms = 2,
    Maintenance = 3,
    CompleteBackup = 4,
};
Q_ENUM_NS(UploadContent)

inline uint qHash(CommunicationError error, uint seed = 0) noexcept
{
    return ::qHash(int(error), seed);
}

// Registers the enumeration as "FileTransfer::CommunicationError" for queued signals.
inline uint qHash(UploadType type, uint seed = 0) noexcept
{
    return ::qHash(int(type), seed);
}

int registerCommunicationErrorType();

// One upload target (an "entity"): server, credentials, schedule and contents. A plain
// value record, copied member by member; its identity is the upload type.
struct FileTransferConfig
{
    UploadType uploadType = UploadType::Undefined;
    bool automaticUpload = false;
    QDateTime lastUploaded;
    QString userComment;
    QString remoteUrl;
    int port = 22;
    QString remotePath;
    QString userName;
    Encryption::EncryptedPassword password;
    Units::Time uploadInterval;
    Units::TimeUnit shownUnit = Units::TimeUnit::Undefined;
    QList<UploadContent> uploadData;

    // True when both entities are of the same upload target; nothing else is compared.
    bool isSameTypeOfEntity(const FileTransferConfig &other) const { return uploadType == other.uploadType; }
};

} // namespace FileTransfer

Q_DECLARE_METATYPE(FileTransfer::FileTransferConfig)
