#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// Makes reads of files with this name (the last part of the path, in any folder)
// fail with EIO once afterBytes bytes of an opened file were delivered: 0 fails the
// first read. The test executable's read() sits in front of the C library's, so the
// readers under test meet the error as on a failing SD card. An empty name ends the
// fault. Reads of other files pass unchanged.
void failReadsOf(const QString &fileName, qint64 afterBytes = 0);
// The same for several names at once, each after the same number of bytes.
void failReadsOfEach(const QStringList &fileNames, qint64 afterBytes = 0);

} // namespace TestSupport
