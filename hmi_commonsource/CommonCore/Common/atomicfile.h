#pragma once

#include <QByteArray>
#include <QString>

// Writers of data files on the SD card. A power cut never leaves a rewritten file
// half written: the new contents go to a temporary file in the same folder, are
// flushed and synced, renamed over the target, and the folder is synced.
namespace Platform {

// Replaces the file's contents. On failure the old file stays as it was (or absent)
// and no temporary file is left behind. A successful write also removes the
// temporary files that earlier writes of the file left when they were cut off.
[[nodiscard]] bool writeFileAtomic(const QString &path, const QByteArray &contents);

// The same, and the file gets the permission bits mode (for example 0600 for a file
// that holds a password), whatever mode an old file had.
[[nodiscard]] bool writeFileAtomic(const QString &path, const QByteArray &contents, unsigned mode);

// How a writer treats the file it replaces.
enum class ExistingFile {
    // Replaced whatever its mode; a link is replaced by a plain file.
    Replace,
    // A file whose mode bits forbid writing (for the user the program runs as; for
    // root: no write bit at all) is left untouched and the write fails with EACCES.
    // A link stays a link: the file it names is replaced, in the link target's folder.
    KeepReadOnlyAndLinks,
};

// The same with the rule for an existing file; a new file gets 0644.
[[nodiscard]] bool writeFileAtomic(const QString &path, const QByteArray &contents, ExistingFile rule);

// Text as UTF-8.
[[nodiscard]] bool writeTextFileAtomic(const QString &path, const QString &text);

// Whether the file (or the file a link names) holds exactly these bytes; false when
// it is missing, a folder or cannot be read. A writer whose new contents are there
// already need not replace the file (each replacement syncs the card); the file then
// keeps its mode, and a link stays a link.
[[nodiscard]] bool fileHolds(const QString &path, const QByteArray &bytes);

// Appends to a log file (created when missing), flushes and syncs it. When the file
// ends inside a line (cut off by a power cut), a line feed goes first. On failure the
// file may lack the new bytes but keeps what it had.
[[nodiscard]] bool appendToFile(const QString &path, const QByteArray &bytes);

// Writes into an existing file without creating or truncating it (a device such as
// the PLC retain memory), then syncs it. Returns false when not every byte was
// written and synced.
[[nodiscard]] bool writeExistingFile(const QString &path, const QByteArray &bytes);

// Syncs a folder's entries (after files in it were created, renamed or removed).
void syncFolder(const QString &folder);

} // namespace Platform
