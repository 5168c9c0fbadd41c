#include "filetree.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <unistd.h>

namespace Platform {

namespace {

bool copyTreeInto(const QString &source, const QString &target, const CopyFiles &copyFiles, QSet<QString> &active)
{
    const QString canonicalSource = QFileInfo(source).canonicalFilePath();
    active.insert(canonicalSource);
    bool result = QFileInfo(target).isDir() || QDir().mkpath(target);
    if (result && !copyFiles(source, target))
        result = false;
    const QStringList folders = QDir(source).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : folders) {
        const QString sub = source + QLatin1Char('/') + name;
        if (active.contains(QFileInfo(sub).canonicalFilePath())) {
            qWarning() << "Folder link not followed, it leads back into the copy:" << sub;
            result = false;
            continue;
        }
        if (!copyTreeInto(sub, target + QLatin1Char('/') + name, copyFiles, active))
            result = false;
    }
    active.remove(canonicalSource);
    ::sync();
    return result;
}

} // namespace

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

bool isSameOrInside(const QString &inner, const QString &outer)
{
    return inner == outer || inner.startsWith(outer + QLatin1Char('/')) || (outer == QLatin1String("/"));
}

bool removeEntry(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return ::rmdir(name.constData()) == 0;
    return ::unlink(name.constData()) == 0;
}

bool removeTree(const QString &path, const RemoveEntry &removeOne)
{
    const auto remove = [&removeOne](const QString &entry) { return removeOne ? removeOne(entry) : removeEntry(entry); };
    const QFileInfo top(path);
    if (!top.exists() && !top.isSymLink())
        return true;
    if (top.isSymLink() || !top.isDir())
        return remove(path);
    bool success = true;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        success = removeTree(entry.absoluteFilePath(), removeOne) && success;
    return remove(path) && success;
}

bool copyFolderTree(const QString &source, const QString &target, const CopyFiles &copyFiles)
{
    if (isSameOrInside(canonicalPathOf(target), canonicalPathOf(source))) {
        qWarning() << "Folder not copied, the target lies inside it:" << source << target;
        return false;
    }
    QSet<QString> active;
    return copyTreeInto(source, target, copyFiles, active);
}

} // namespace Platform
