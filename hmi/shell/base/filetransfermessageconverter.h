#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QHash>
#include <QString>

// Operator texts of the file-transfer results. The texts are translated once, when
// the table is built.
class FileTransferMessageConverter
{
public:
    FileTransferMessageConverter();

    void generateMessageMapping();
    // The text of the code; a code without a text gives the text of UnknownError.
    QString getErrorMessage(FileTransfer::CommunicationError code) const;

private:
    QHash<FileTransfer::CommunicationError, QString> m_messageMapping;
};
