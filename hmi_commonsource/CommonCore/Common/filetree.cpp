/*
 * Walks folder trees to copy or remove them. Both public copies first compare canonical paths, so
 * that a target inside its source is refused before anything is created, and then hand over to a
 * recursive helper. One helper follows folder links and remembers the folders it is in; the other
 * examines each entry with lstat() and refuses links. The files themselves are copied by the
 * caller's function. After a failure the walks go on and return false at the end.
 */
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// "active" holds the canonical paths of the folders between the top and the current one, not of
// all folders visited. A folder reached through two separate links is thus copied twice, while a
// link back to a parent is refused.
bool copyTreeInto(const QString &source, const QString &target, const CopyFiles &copyFiles, QSet<QString> &active)
{
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    active.insert(canonicalSource);
    bool result = QFileInfo(target).isDir() || QDir().mkpath(target);
    if (result && !copyFiles(source, target))
        result = false;
    // Hidden folders are not listed and so not copied; links to folders are.
    const QStringList folders =
        QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        const QString sub = source + QLatin1Char('/') + name;
        if (active.contains(QFileInfo(sub).canonicalFilePath())) {
            qCWarning(lcCommon) << "Folder link not followed, it leads back into the copy:" << sub;
            result = false;
            continue;
        }
        if (!copyTreeInto(sub, target + QLatin1Char('/') + name, copyFiles, active))
            result = false;
    }
    // Leaving the folder takes it off the set, so that a later sibling link to it can still be
    // copied.
    active.remove(canonicalSource);
    ::sync();
    return result;
}

bool copyWithoutLinks(const QString &source, const QString &target, const CopyFile &copyFile)
{
    // Needed for the top folder, which no listing has examined before.
    if (isLink(source)) {
        qCWarning(lcCommon).noquote() << QStringLiteral("Link not followed, not copied: ") + source;
        return false;
    }
    QDir folder(source);
    // An unreadable folder would otherwise give an empty list and pass for a complete copy.
    if (!folder.exists() || !folder.isReadable()) {
        qCWarning(lcCommon).noquote() << QStringLiteral("Folder cannot be listed, not copied: ") + source;
        return false;
    }
    bool result = QFileInfo(target).isDir() || QDir().mkpath(target);
    if (!result)
        qCWarning(lcCommon).noquote() << QStringLiteral("Folder cannot be created: ") + target;
    // With QDir::System, broken links and special files are listed too and get their warning
    // below. Hidden entries stay out without one.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString path = source + QLatin1Char('/') + entry.fileName();
        const QString to = target + QLatin1Char('/') + entry.fileName();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            qCWarning(lcCommon).noquote() << QStringLiteral("Entry vanished, not copied: ") + path;
            result = false;
        } else if (S_ISLNK(info.st_mode)) {
            qCWarning(lcCommon).noquote() << QStringLiteral("Link not followed, not copied: ") + path;
            result = false;
        } else if (S_ISDIR(info.st_mode)) {
            if (!copyWithoutLinks(path, to, copyFile))
                result = false;
        } else if (S_ISREG(info.st_mode)) {
            // After a failure no further file of this folder is copied, but the walk goes on and
            // sub-folders start with a result of their own. With a link "a", a file "b" and a
            // folder "c", "b" is skipped and "c" is still copied.
            if (!result || !copyFile(path, to))
                result = false;
        } else {
            qCWarning(lcCommon).noquote() << QStringLiteral("Not a plain file, not copied: ") + path;
            result = false;
        }
    }
    return result;
}

} // namespace

// lstat() looks at the entry itself, so a broken link gives true; a missing path gives false.
bool isLink(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool copyFolderTreeWithoutLinks(const QString &source, const QString &target, const CopyFile &copyFile)
{
    // Otherwise the walk could meet its own output. Equal paths are refused too.
    if (isSameOrInside(canonicalPathOf(target), canonicalPathOf(source))) {
        qCWarning(lcCommon) << "Folder not copied, the target lies inside it:" << source << target;
        return false;
    }
    const bool result = copyWithoutLinks(source, target, copyFile);
    ::sync();
    return result;
}

// canonicalFilePath() is empty for a path that does not exist, so the existing part is resolved
// alone. If "/a/b" is a link to "/x" and holds no "new", "/a/b/new/f" gives "/x/new/f".
QString canonicalPathOf(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0) {
            existing = QStringLiteral("/");
            break;
        }
        // Names are taken from the end, so prepending keeps them in path order.
        missing.prepend(existing.mid(slash + 1));
        existing.truncate(slash);
    }
    QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = existing;
    for (const QString &name : qAsConst(missing))
        canonical += QLatin1Char('/') + name;
    return QDir::cleanPath(canonical);
}

// The added "/" keeps "/a/bc" from counting as inside "/a/b". The root needs its own test, since
// "/" plus "/" would match no clean path.
bool isSameOrInside(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer + QLatin1Char('/')) || (outer == QLatin1String("/"));
}

bool removeEntry(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QFileInfo info(path);
    // isDir() follows links, so a link to a folder must be excluded: rmdir() fails on it, while
    // unlink() removes the link alone.
    if (info.isDir() && !info.isSymLink())
        return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
}

bool removeTree(const QString &path, const RemoveEntry &removeOne)
{
    const auto remove = [&removeOne](const QString &entry) {
        return removeOne ? removeOne(entry) : removeEntry(entry);
    };
    const QFileInfo top(path);
    // exists() is false for a broken link, which still has to be removed.
    if (!top.exists() && !top.isSymLink())
        return true;
    if (top.isSymLink() || !top.isDir())
        return remove(path);
    bool success = true;
    // Hidden and system entries are included because one left behind would make the final rmdir()
    // fail.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The recursive call stands left of "&&" so that it runs even after an earlier failure; the
    // other way round, the remaining entries would be skipped.
    for (const QFileInfo &entry : entries)
        success = removeTree(entry.absoluteFilePath(), removeOne) && success;
    // The folder comes last because it must be empty by then; it is tried even if an entry failed.
    return remove(path) && success;
}

bool copyFolderTree(const QString &source, const QString &target, const CopyFiles &copyFiles)
{
    if (isSameOrInside(canonicalPathOf(target), canonicalPathOf(source))) {
        qCWarning(lcCommon) << "Folder not copied, the target lies inside it:" << source << target;
        return false;
    }
    // A fresh set for each copy, shared by all levels of the recursion.
    QSet<QString> active;
    return copyTreeInto(source, target, copyFiles, active);
}

} // namespace Platform
