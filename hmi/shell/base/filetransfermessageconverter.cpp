/*
 * Turns file-transfer result codes into translated operator texts. The constructor fills a hash
 * from a fixed table of source texts, and getErrorMessage only reads that hash. The texts
 * therefore stay in the language that was installed when the hash was filled, until
 * generateMessageMapping runs again.
 */
#include "hmi/shell/base/filetransfermessageconverter.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QCoreApplication>
#include <QDebug>

using FileTransfer::CommunicationError;

FileTransferMessageConverter::FileTransferMessageConverter()
{
    generateMessageMapping();
}

void FileTransferMessageConverter::generateMessageMapping()
{
    // QT_TRANSLATE_NOOP only marks a literal for translation and leaves it unchanged, so this
    // static table holds source texts and survives a language change. Its context must equal the
    // one given to translate() below, or the lookup misses and the source text is shown.
    static const struct
    {
        CommunicationError code;
        const char *text;
    } texts[] = {
        {CommunicationError::InitializationError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "An initialization error occured.")},
        {CommunicationError::ConfigurationError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "An configuration error occured.")},
        {CommunicationError::ConnectionError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "An connection error occured.")},
        {CommunicationError::KnownHostsError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Could not verify the known hosts.")},
        {CommunicationError::AuthenticationError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "An authentication error occured.")},
        {CommunicationError::LocalWriteError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Could not write to local file.")},
        {CommunicationError::LocalReadError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Could not read the local file.")},
        {CommunicationError::RemoteReadError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Could not read the remote file.")},
        {CommunicationError::RemoteWriteError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Could not write to remote file.")},
        {CommunicationError::InvalidHostName, QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Invalid URL.")},
        {CommunicationError::InvalidUsernamePassword,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Invalid username or password.")},
        {CommunicationError::InvalidRemotePath,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Invalid remote path.")},
        {CommunicationError::ConnectionTimeout,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "Connection timed out.")},
        {CommunicationError::UnknownError,
         QT_TRANSLATE_NOOP("FileTransferMessageConverter", "An unknown error occured.")},
    };
    // Success needs its own entry: without it, NoError would take the fallback in getErrorMessage
    // and show the unknown-error text.
    m_messageMapping.insert(CommunicationError::NoError, QString(QLatin1String("")));
    // insert() replaces the text of a code already present, so a repeated call refreshes the hash
    // without duplicates.
    for (const auto &entry : texts)
        m_messageMapping.insert(entry.code, QCoreApplication::translate("FileTransferMessageConverter", entry.text));
}

QString FileTransferMessageConverter::getErrorMessage(CommunicationError code) const
{
    // The iterator tells a missing code from NoError, whose stored text is empty; value() alone
    // would give an empty text for both.
    const auto it = m_messageMapping.constFind(code);
    if (it != m_messageMapping.constEnd())
        return it.value();
    qCWarning(lcShell) << "File transfer error message not found for:" << code;
    // An empty text would read as success on the transfer pages.
    return m_messageMapping.value(CommunicationError::UnknownError);
}
