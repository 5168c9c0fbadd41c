/*
 * Classifies an error text by searching it for known fragments, so the host name or other details
 * around a fragment do not matter.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/communicationerrorparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

namespace FileTransfer {

CommunicationErrorParser::CommunicationErrorParser()
    : m_communicationErrorMapping {
        {QStringLiteral("Name or service not known"), CommunicationError::InvalidHostName},
        {QStringLiteral("Access denied for 'password'"), CommunicationError::InvalidUsernamePassword},
        {QStringLiteral("Timeout connecting to"), CommunicationError::ConnectionTimeout},
    }
{ }

CommunicationErrorParser::~CommunicationErrorParser() = default;

CommunicationError CommunicationErrorParser::parseErrorMessage(const QString &rawMessage)
{
    // QHash iterates in arbitrary order and the first hit wins, so fragments must be chosen such
    // that no message contains two with different codes.
    for (auto it = m_communicationErrorMapping.cbegin(); it != m_communicationErrorMapping.cend(); ++it) {
        if (rawMessage.contains(it.key(), Qt::CaseSensitive))
            return it.value();
    }
    qCWarning(lcFileTransfer) << "No communication error found for message:" << rawMessage;
    return CommunicationError::UnknownError;
}

} // namespace FileTransfer
