#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QObject>

// The shared vocabulary of the file transfer. The namespace carries its own
// meta-object, so the key names of its enumerations are known at run time (debug
// output and log lines print them by name).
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

inline uint qHash(CommunicationError error, uint seed = 0) noexcept
{
    return ::qHash(int(error), seed);
}

// Registers the enumeration as "FileTransfer::CommunicationError" for queued signals.
int registerCommunicationErrorType();

} // namespace FileTransfer
