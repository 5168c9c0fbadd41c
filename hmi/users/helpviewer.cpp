/*
 * Keeps the default manual and a password for the help page and answers file questions; only a
 * changed default file sends a signal.
 */
#include "hmi/users/helpviewer.h"

#include <QFileInfo>

CHelpViewer::CHelpViewer(QObject *parent)
    : QObject(parent)
{ }

CHelpViewer::~CHelpViewer() = default;

void CHelpViewer::setDefaultFile(const QString &file)
{
    if (file == m_defaultFile)
        return;
    m_defaultFile = file;
    emit defaultFileChanged();
}

void CHelpViewer::setPdfFilePassword(const QString &password)
{
    if (password != m_pdfFilePassword)
        m_pdfFilePassword = password;
}

QString CHelpViewer::getFileName(QString filePath) const
{
    return QFileInfo(filePath).fileName();
}

// A folder gives false, since isFile() accepts only a file or a link to one.
bool CHelpViewer::fileExists(QString filePath) const
{
    return !filePath.isEmpty() && QFileInfo(filePath).isFile();
}
