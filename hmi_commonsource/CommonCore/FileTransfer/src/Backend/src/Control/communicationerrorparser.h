#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QHash>
#include <QString>

namespace FileTransfer {

// Turns the SSH library's error text of a failed connection into an error code.
class CommunicationErrorParser
{
public:
    CommunicationErrorParser(const CommunicationErrorParser &) = default;
    CommunicationErrorParser &operator=(const CommunicationErrorParser &) = default;
    CommunicationErrorParser(CommunicationErrorParser &&) = default;
    CommunicationErrorParser &operator=(CommunicationErrorParser &&) = default;
    CommunicationErrorParser();
    virtual ~CommunicationErrorParser();

    // The code of the first known text that occurs in the message (case-sensitive);
    // UnknownError, with a warning, when none does.
    CommunicationError parseErrorMessage(const QString &rawMessage);

private:
    QHash<QString, CommunicationError> m_communicationErrorMapping;
};

} // namespace FileTransfer
