#pragma once

#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QString>

namespace Common {

// How the updater programs report problems with their one-line record files:
// warnings "Invalid file path:" and "Couldn't open file:" when reading, the
// critical "Write_error: " with the path when writing.
struct UpdaterLogPolicy
{
    static void readFailed(const QString &path, LineFile::ReadStatus status);
    static void writeFailed(const QString &path, int error);
};

// The record file reader and writer of the updater programs.
template<typename T> using UpdaterParser = GenericParser<T, UpdaterLogPolicy>;

} // namespace Common
