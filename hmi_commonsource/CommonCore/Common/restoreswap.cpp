#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace Platform {

namespace {

const QString kAside = QStringLiteral(".restore-aside");
const QString kStaging = QStringLiteral(".restore-new");
const QString kState = QStringLiteral(".restore-state");

bool renameEntry(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    qCWarning(lcRestore).noquote() << QStringLiteral("Restore: could not move %1 to %2").arg(from, to);
    return false;
}

// lstat: a link counts as itself.
bool entryExists(const QString &path, bool *isFolder = nullptr, bool *isFile = nullptr)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    if (isFolder)
        *isFolder = S_ISDIR(info.st_mode);
    if (isFile)
        *isFile = S_ISREG(info.st_mode);
    return true;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Moves what lies at path into the set-aside at the same place; a set-aside already
// there (from a move that was cut off) is the older one and stays.
bool moveAside(const QString &path, const QString &asidePath)
{
    if (entryExists(asidePath))
        return removeTree(path);
    if (!QDir().mkpath(QFileInfo(asidePath).absolutePath()))
        return false;
    return renameEntry(path, asidePath);
}

// Puts the staged entry source at target: a missing target by one rename, a folder
// into a folder entry by entry, a file over a file by one rename that replaces it;
// anything else in the way goes aside first.
bool mergeInto(const QString &source, const QString &target, const QString &asidePath)
{
    bool sourceFolder = false;
    bool sourceFile = false;
    if (!entryExists(source, &sourceFolder, &sourceFile))
        return true;
    bool targetFolder = false;
    bool targetFile = false;
    if (!entryExists(target, &targetFolder, &targetFile))
        return renameEntry(source, target);
    if (sourceFolder && targetFolder) {
        bool result = true;
        for (const QString &name : entriesOf(source)) {
            if (!mergeInto(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name,
                           asidePath + QLatin1Char('/') + name))
                result = false;
        }
        return result && removeEntry(source);
    }
    if (sourceFile && targetFile)
        return renameEntry(source, target);
    return moveAside(target, asidePath) && renameEntry(source, target);
}

// Puts a staged entry in the place of a kept-in-place one: the old one goes aside as a
// whole (a file is replaced by one rename, so the start script is never missing).
bool replaceInto(const QString &source, const QString &target, const QString &asidePath)
{
    bool sourceFile = false;
    if (!entryExists(source, nullptr, &sourceFile))
        return true;
    bool targetFile = false;
    if (entryExists(target, nullptr, &targetFile) && !(sourceFile && targetFile) && !moveAside(target, asidePath))
        return false;
    return renameEntry(source, target);
}

// What a restore cut off leaves beside its state: the atomic writer's temporary
// files of the state file and the restore's working folder with its copy of the
// backup.
void removeTemporaries(const QString &home)
{
    const QStringList temporaries = QDir(home).entryList({QLatin1Char('.') + kState + QStringLiteral(".*")},
                                                         QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : temporaries)
        QFile::remove(home + QLatin1Char('/') + name);
    removeTree(home + QStringLiteral("/RecoverBackup"));
}

} // namespace

RestoreSwap::RestoreSwap(const QString &home)
    : m_home(QDir::cleanPath(home))
{ }

QString RestoreSwap::asideFolderName()
{
    return kAside;
}
QString RestoreSwap::stagingFolderName()
{
    return kStaging;
}
QString RestoreSwap::stateFileName()
{
    return kState;
}

bool RestoreSwap::isOwnName(const QString &topName)
{
    return topName == kAside || topName == kStaging || topName.startsWith(kState);
}

QString RestoreSwap::stagingFolder() const
{
    return m_home + QLatin1Char('/') + kStaging;
}
QString RestoreSwap::asideFolder() const
{
    return m_home + QLatin1Char('/') + kAside;
}
QString RestoreSwap::stateFile() const
{
    return m_home + QLatin1Char('/') + kState;
}

bool RestoreSwap::writePhase(Phase phase)
{
    QByteArray text = "phase=";
    switch (phase) {
    case Phase::Moved:
        text += "moved";
        break;
    case Phase::Checked:
        text += "checked";
        break;
    case Phase::Removing:
        text += "removing";
        break;
    }
    text += '\n';
    if (phase == Phase::Checked && m_retire.isEmpty()) {
        for (const QString &name : qAsConst(m_inPlace)) {
            if (!entryExists(stagingFolder() + QLatin1Char('/') + name))
                m_retire << name;
        }
    }
    for (const QString &name : qAsConst(m_inPlace))
        text += "inplace=" + name.toUtf8() + '\n';
    if (phase != Phase::Moved) {
        for (const QString &name : qAsConst(m_retire))
            text += "retire=" + name.toUtf8() + '\n';
    }
    if (!writeFileAtomic(stateFile(), text)) {
        qCWarning(lcRestore).noquote() << QStringLiteral("Restore: could not write the state file %1").arg(stateFile());
        return false;
    }
    return true;
}

bool RestoreSwap::readPhase(Phase *phase) const
{
    QFile file(stateFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool known = false;
    auto *self = const_cast<RestoreSwap *>(this);
    self->m_inPlace.clear();
    self->m_retire.clear();
    for (const QByteArray &line : lines) {
        if (line == "phase=moved") {
            *phase = Phase::Moved;
            known = true;
        } else if (line == "phase=checked") {
            *phase = Phase::Checked;
            known = true;
        } else if (line == "phase=removing") {
            *phase = Phase::Removing;
            known = true;
        } else if (line.startsWith("inplace=")) {
            self->m_inPlace << QString::fromUtf8(line.mid(8));
        } else if (line.startsWith("retire=")) {
            self->m_retire << QString::fromUtf8(line.mid(7));
        }
    }
    return known;
}

bool RestoreSwap::setAside(const QStringList &names, const QStringList &inPlace)
{
    m_inPlace = inPlace;
    m_retire.clear();
    removeTree(stagingFolder());
    if (!writePhase(Phase::Moved))
        return false;
    bool result = QDir().mkpath(asideFolder()) && QDir().mkpath(stagingFolder());
    for (const QString &name : names) {
        if (!result)
            break;
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || isOwnName(name))
            continue;
        result = renameEntry(m_home + QLatin1Char('/') + name, asideFolder() + QLatin1Char('/') + name);
    }
    syncFolder(m_home);
    if (!result) {
        rollBack();
        return false;
    }
    return true;
}

bool RestoreSwap::moveBack()
{
    bool result = true;
    for (const QString &name : entriesOf(asideFolder())) {
        const QString target = m_home + QLatin1Char('/') + name;
        // Nothing new reaches the home folder before "checked": an entry there now is
        // one this restore made, and the set-aside one is the original.
        if (entryExists(target) && !removeTree(target))
            result = false;
        if (!renameEntry(asideFolder() + QLatin1Char('/') + name, target))
            result = false;
    }
    return result;
}

bool RestoreSwap::rollBack()
{
    bool result = removeTree(stagingFolder());
    if (!moveBack())
        result = false;
    if (result) {
        removeTree(asideFolder());
        removeTemporaries(m_home);
        QFile::remove(stateFile());
    }
    syncFolder(m_home);
    return result;
}

void RestoreSwap::removeLeftovers()
{
    removeTree(asideFolder());
    removeTree(stagingFolder());
    syncFolder(m_home);
    removeTemporaries(m_home);
    QFile::remove(stateFile());
    syncFolder(m_home);
}

bool RestoreSwap::complete()
{
    Phase phase = Phase::Checked;
    if (!readPhase(&phase) || phase == Phase::Moved)
        return false;
    if (phase == Phase::Checked) {
        bool result = true;
        QStringList names = entriesOf(stagingFolder());
        // The start script last: it finds its programs in place.
        for (const QString &name : m_inPlace) {
            if (names.removeAll(name) > 0)
                names.append(name);
        }
        for (const QString &name : qAsConst(names)) {
            const QString source = stagingFolder() + QLatin1Char('/') + name;
            const QString target = m_home + QLatin1Char('/') + name;
            const QString asidePath = asideFolder() + QLatin1Char('/') + name;
            const bool moved = m_inPlace.contains(name) ? replaceInto(source, target, asidePath)
                                                        : mergeInto(source, target, asidePath);
            if (!moved)
                result = false;
        }
        for (const QString &name : qAsConst(m_retire)) {
            const QString path = m_home + QLatin1Char('/') + name;
            if (entryExists(path) && !moveAside(path, asideFolder() + QLatin1Char('/') + name))
                result = false;
        }
        syncFolder(m_home);
        if (!result)
            return false;
        if (!writePhase(Phase::Removing))
            return false;
    }
    removeLeftovers();
    return true;
}

RestoreSwap::Finished RestoreSwap::finishInterruptedRestore(const QString &home)
{
    RestoreSwap swap(home);
    if (!QFileInfo::exists(swap.stateFile()))
        return Finished::Nothing;
    Phase phase = Phase::Moved;
    if (!swap.readPhase(&phase)) {
        qCWarning(lcRestore).noquote()
            << QStringLiteral("Interrupted restore in %1: the state file is unreadable, nothing done").arg(home);
        return Finished::Failed;
    }
    if (phase == Phase::Moved) {
        const bool done = swap.rollBack();
        qCWarning(lcRestore).noquote() << (done ? QStringLiteral(
                                               "Interrupted restore in %1 rolled back: the old files are back")
                                                : QStringLiteral("Interrupted restore in %1: the roll-back failed"))
                                              .arg(home);
        return done ? Finished::RolledBack : Finished::Failed;
    }
    const bool done = swap.complete();
    qCWarning(lcRestore).noquote() << (done ? QStringLiteral(
                                           "Interrupted restore in %1 completed: the checked backup is in place")
                                            : QStringLiteral("Interrupted restore in %1: completing it failed"))
                                          .arg(home);
    return done ? Finished::Completed : Finished::Failed;
}

RestoreSwap::Finished RestoreSwap::finishInterruptedRestore()
{
    return finishInterruptedRestore(panelPath(QStringLiteral("/home/quelto")));
}

} // namespace Platform
