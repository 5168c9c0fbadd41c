/*
 * Writes trace texts to Qt's debug output, without the quotes that qDebug() puts around a QString.
 */
#include "cexceptionlog.h"

#include <QDebug>

namespace HMI {

void CExceptionLog::writeMemory(const QString &text)
{
    qDebug().noquote() << text;
}

} // namespace HMI
