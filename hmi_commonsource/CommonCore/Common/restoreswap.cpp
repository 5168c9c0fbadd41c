/*
 * Replaces the content of a home folder by renames, with a state file that tells a later start how
 * far the work came. setAside() records "moved" before its first rename; the caller then fills the
 * staging folder and records "checked" with writePhase(), and complete() places the entries and
 * cleans up. After a cut, finishLocked() reads the phase and goes back with rollBack() or forward
 * with complete(), so both are built to be run again on a half-done folder. The move helpers leave
 * their first failure in one shared text, from which finishLocked() builds its message.
 */
#include "hmi_commonsource/CommonCore/Common/restoreswap.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

const QString kAside = QStringLiteral(".restore-aside");
const QString kStaging = QStringLiteral(".restore-new");
const QString kState = QStringLiteral(".restore-state");
const QString kLock = QStringLiteral(".restore-lock");

// The first move that failed since it was last cleared: the failing step a start
// names when it cannot finish a restore.
QString &firstMoveFailure()
{
    static QString text;
    return text;
}

// Replaces an existing file in one step, but fails when the target is a folder that still has
// entries; callers clear such a target first.
bool renameEntry(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // Saved at once, since the calls that build the text may change errno.
    const int error = errno;
    const QString text =
        QStringLiteral("could not move %1 to %2 (%3)").arg(from, to, QString::fromLocal8Bit(std::strerror(error)));
    qCWarning(lcRestore).noquote() << QStringLiteral("Restore: ") + text;
    // Later failures often only follow from the first, so the first text is kept until
    // finishLocked() clears it.
    if (firstMoveFailure().isEmpty())
        firstMoveFailure() = text;
    return false;
}

RestoreSwap::AfterPlacedForTest &afterPlacedForTest()
{
    static RestoreSwap::AfterPlacedForTest function;
    return function;
}

// Why a state file gives no phase.
QString unreadableReason(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened: ") + file.errorString();
    const QByteArray text = file.readAll();
    if (text.isEmpty())
        return QStringLiteral("empty");
    // Example: a file with the line "phase=done" and its line end gives "no known phase in 11
    // bytes".
    return QStringLiteral("no known phase in %1 bytes").arg(text.size());
}

// lstat: a link counts as itself.
bool entryExists(const QString &path, bool *isFolder = nullptr, bool *isFile = nullptr)
{
    // A link whose target is gone still counts as an entry. When lstat fails, the out parameters
    // stay untouched, so callers set them to false beforehand.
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
    // Hidden and System bring in dot files and broken links. Without them moveBack() would miss
    // such entries, and rollBack() would then delete them with the set-aside folder.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Moves what lies at path into the set-aside at the same place; a set-aside already
// there (from a move that was cut off) is the older one and stays.
bool moveAside(const QString &path, const QString &asidePath)
{
    // The entry at path is then not the original, so it is deleted instead of moved.
    if (entryExists(asidePath))
        return removeTree(path);
    // Entries deep in a merged folder need their parent folders in the set-aside first: for
    // "a/b/c" this makes "a/b".
    const QString folder = QFileInfo(asidePath).absolutePath();
    if (!QDir().mkpath(folder)) {
        const QString text = QStringLiteral("could not make the folder %1 to set %2 aside").arg(folder, path);
        qCWarning(lcRestore).noquote() << QStringLiteral("Restore: ") + text;
        if (firstMoveFailure().isEmpty())
            firstMoveFailure() = text;
        return false;
    }
    return renameEntry(path, asidePath);
}

// Puts the staged entry source at target: a missing target by one rename, a folder
// into a folder entry by entry, a file over a file by one rename that replaces it;
// anything else in the way goes aside first.
bool mergeInto(const QString &source, const QString &target, const QString &asidePath)
{
    bool sourceFolder = false;
    bool sourceFile = false;
    // A missing source counts as done: an earlier run that was cut off has already moved it.
    if (!entryExists(source, &sourceFolder, &sourceFile))
        return true;
    bool targetFolder = false;
    bool targetFile = false;
    if (!entryExists(target, &targetFolder, &targetFile))
        return renameEntry(source, target);
    if (sourceFolder && targetFolder) {
        bool result = true;
        // Example: staged "etc" holds a and b, the home folder's "etc" holds b and c. Then a is
        // moved in, b replaces the old b, and c stays. A failed entry does not stop the others,
        // but it keeps the staged folder for the next run.
        for (const QString &name : entriesOf(source)) {
            if (!mergeInto(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name,
                           asidePath + QLatin1Char('/') + name))
                result = false;
        }
        return result && removeEntry(source);
    }
    if (sourceFile && targetFile)
        return renameEntry(source, target);
    // Reached when the kinds differ or a link is involved. A link is neither file nor folder here,
    // so it is set aside itself and never followed.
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
    // Unlike mergeInto(), a folder is not merged, so no old file remains among the new ones. If a
    // run is cut off between the two moves, the next one finds no target and only renames.
    if (entryExists(target, nullptr, &targetFile) && !(sourceFile && targetFile) && !moveAside(target, asidePath))
        return false;
    return renameEntry(source, target);
}

// What a restore cut off leaves beside its state: the atomic writer's temporary
// files of the state file and the restore's working folder with its copy of the
// backup.
void removeTemporaries(const QString &home)
{
    // The pattern comes out as "..restore-state.*", with two leading dots: one is added here, the
    // other belongs to the state file's name.
    const QStringList temporaries = QDir(home).entryList({QLatin1Char('.') + kState + QStringLiteral(".*")},
                                                         QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : temporaries)
        QFile::remove(home + QLatin1Char('/') + name);
    removeTree(home + QStringLiteral("/RecoverBackup"));
}

} // namespace

RestoreLock::RestoreLock()
    : m_path(panelPath(QStringLiteral("/")) + QLatin1Char('/') + kLock)
{
    // Joins doubled slashes: a panel root of "/" would otherwise give "//.restore-lock".
    m_path = QDir::cleanPath(m_path);
}

RestoreLock::~RestoreLock()
{
    unlock();
}

QString RestoreLock::fileName()
{
    return kLock;
}

bool RestoreLock::tryLock()
{
    // A second open and flock in the same process would collide with the lock already held, so a
    // repeated call just reports success.
    if (m_fd >= 0)
        return true;
    m_error.clear();
    // Read access is enough for flock: a lock file that is there opens also on a file
    // system mounted read-only.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int error = errno;
        m_error = QStringLiteral("the lock file %1 cannot be opened (%2)")
                      .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // EWOULDBLOCK means that another open descriptor holds the lock; other errors say nothing
        // about a running restore and get their own text.
        m_error = error == EWOULDBLOCK ? QStringLiteral("another restore holds the lock file %1").arg(m_path)
                                       : QStringLiteral("the lock file %1 cannot be locked (%2)")
                                             .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void RestoreLock::unlock()
{
    // Makes a second call harmless, such as the destructor's after an explicit unlock().
    if (m_fd < 0)
        return;
    // The file stays: removing it would let a waiting opener lock a file that is
    // already gone from the folder.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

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
    // The state name is compared as a prefix, so names that extend it count too. The lock file is
    // not covered, as it lies in the panel root.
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

// Writes one "key=value" line per item. With start and bin kept in place and only bin staged,
// "checked" gives phase=checked, inplace=start, inplace=bin, retire=start. The in-place names come
// from this object, so they must have been set by setAside() or readPhase() before.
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
    // Worked out only now, while the staging folder is still full: once complete() moves entries
    // out, a missing name no longer means that the backup lacked it. A list that is already filled
    // is kept.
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

// Also loads the in-place and retire lists, which complete() needs after a restart. If the file
// cannot be opened, the lists and *phase stay as they were; without a known phase line *phase is
// unchanged as well.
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
            // Cuts off the 8 characters of "inplace=", so "inplace=bin" gives "bin"; below,
            // "retire=" has 7.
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
    // Remains of an earlier extraction would otherwise be placed along with the new backup.
    removeTree(stagingFolder());
    // Must come before the first rename, so that a cut during the moves is recognised at the next
    // start. If it fails, nothing has been moved and no roll-back is needed.
    if (!writePhase(Phase::Moved))
        return false;
    bool result = QDir().mkpath(asideFolder()) && QDir().mkpath(stagingFolder());
    for (const QString &name : names) {
        if (!result)
            break;
        // Only top entries are moved. The swap's own names must stay: the set-aside folder, for
        // one, cannot be renamed into itself.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || isOwnName(name))
            continue;
        // A listed name that is not in the home folder fails here too, and so undoes the whole
        // step.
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
    // Walks only what reached the set-aside: if a, b and c were to move and the cut came after b,
    // then a and b come back and c never left. This also lets a failed roll-back be repeated.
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
    // After a failure the set-aside and the state file stay: the set-aside may hold the only copy
    // of an original, and the state "moved" makes the next start try again. For the same reason
    // the state file goes last.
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
    // The folders' removal is synced before the state file goes, so that a cut does not leave them
    // behind without a state that leads to their cleanup.
    syncFolder(m_home);
    removeTemporaries(m_home);
    QFile::remove(stateFile());
    syncFolder(m_home);
}

bool RestoreSwap::complete()
{
    Phase phase = Phase::Checked;
    // "moved" is refused because the staged entries have not been marked as checked; only
    // rollBack() handles that phase.
    if (!readPhase(&phase) || phase == Phase::Moved)
        return false;
    // With "removing" everything is already in place, and only the cleanup is left.
    if (phase == Phase::Checked) {
        bool result = true;
        QStringList names = entriesOf(stagingFolder());
        // The start script last: it finds its programs in place.
        for (const QString &name : m_inPlace) {
            // Moves the in-place names to the end in their own order: staged a, bin, start, z with
            // in-place bin, start becomes a, z, bin, start. The start script comes last only if
            // m_inPlace names it last.
            if (names.removeAll(name) > 0)
                names.append(name);
        }
        for (const QString &name : qAsConst(names)) {
            const QString source = stagingFolder() + QLatin1Char('/') + name;
            const QString target = m_home + QLatin1Char('/') + name;
            const QString asidePath = asideFolder() + QLatin1Char('/') + name;
            const bool moved = m_inPlace.contains(name) ? replaceInto(source, target, asidePath)
                                                        : mergeInto(source, target, asidePath);
            // The loop goes on after a failure; what could not be placed stays in the staging
            // folder for the next run.
            if (!moved)
                result = false;
            if (afterPlacedForTest())
                afterPlacedForTest()(name);
        }
        for (const QString &name : qAsConst(m_retire)) {
            const QString path = m_home + QLatin1Char('/') + name;
            // An entry already set aside by an earlier run is no longer at path and is skipped.
            if (entryExists(path) && !moveAside(path, asideFolder() + QLatin1Char('/') + name))
                result = false;
        }
        syncFolder(m_home);
        if (!result)
            return false;
        // Written only after all moves succeeded and were synced, because a later run that reads
        // "removing" places nothing more and deletes the staging folder.
        if (!writePhase(Phase::Removing))
            return false;
    }
    removeLeftovers();
    return true;
}

RestoreSwap::Finished RestoreSwap::finishInterruptedRestore(const QString &home, QString *failure)
{
    RestoreSwap swap(home);
    // Looked up before the lock, so a start with nothing to finish does not touch the lock file.
    if (!entryExists(swap.stateFile()))
        return Finished::Nothing;
    // A restore that runs now (another program) is not ours to finish.
    RestoreLock lock;
    if (!lock.tryLock()) {
        const QString text = QStringLiteral("Interrupted restore in %1 not finished: %2").arg(home, lock.errorText());
        qCWarning(lcRestore).noquote() << text;
        if (failure)
            *failure = lock.errorText();
        return Finished::Failed;
    }
    // The lock object lives until this returns and so covers the whole of finishLocked().
    return finishLocked(home, failure);
}

// Expects the caller to hold the restore lock, and does not take it itself.
RestoreSwap::Finished RestoreSwap::finishLocked(const QString &home, QString *failure)
{
    RestoreSwap swap(home);
    const auto failed =
        [&](const QString &step) {
            qCWarning(lcRestore).noquote()
                << QStringLiteral("Interrupted restore in %1: %2; the home folder is left as it is").arg(home, step);
            if (failure)
                *failure = step;
            return Finished::Failed;
        };
    Phase phase = Phase::Moved;
    if (!swap.readPhase(&phase)) {
        return failed(QStringLiteral("the state file %1 is unreadable (%2)")
                          .arg(swap.stateFile(), unreadableReason(swap.stateFile())));
    }
    // Without this the message could name a failed move from earlier in the same process.
    firstMoveFailure().clear();
    if (phase == Phase::Moved) {
        if (!swap.rollBack()) {
            // Only moves record a text, so an empty one here points to a removal that failed.
            return failed(QStringLiteral("state \"moved\": the roll-back failed, %1")
                              .arg(firstMoveFailure().isEmpty() ? QStringLiteral("an entry could not be removed")
                                                                : firstMoveFailure()));
        }
        qCWarning(lcRestore).noquote()
            << QStringLiteral("Interrupted restore in %1 rolled back: the old files are back").arg(home);
        return Finished::RolledBack;
    }
    // Taken before complete(), which may change the phase in the file; the message names the state
    // found at the start.
    const QString state = phase == Phase::Checked ? QStringLiteral("checked") : QStringLiteral("removing");
    if (!swap.complete()) {
        return failed(QStringLiteral("state \"%1\": completing it failed, %2")
                          .arg(state,
                               firstMoveFailure().isEmpty() ? QStringLiteral("the state could not be written")
                                                            : firstMoveFailure()));
    }
    qCWarning(lcRestore).noquote()
        << QStringLiteral("Interrupted restore in %1 completed: the checked backup is in place").arg(home);
    return Finished::Completed;
}

RestoreSwap::Finished RestoreSwap::finishInterruptedRestore()
{
    return finishInterruptedRestore(panelPath(QStringLiteral("/home/quelto")));
}

void RestoreSwap::setAfterPlacedForTest(AfterPlacedForTest function)
{
    afterPlacedForTest() = std::move(function);
}

bool RestoreSwap::checkAtStart(QString *message)
{
    QString failure;
    // Nothing, RolledBack and Completed all let the program go on. Failed also covers a restore
    // that another program is running now.
    if (finishInterruptedRestore(panelPath(QStringLiteral("/home/quelto")), &failure) != Finished::Failed)
        return true;
    const QString text = failedRestoreMessage(failure);
    qCCritical(lcRestore).noquote() << text;
    if (message)
        *message = text;
    return false;
}

QString RestoreSwap::failedRestoreMessage(const QString &failure)
{
    // The reason is filled in after the translation, so the text looked up stays the same for
    // every failure.
    return QCoreApplication::translate("RestoreSwap",
                                       "The last restore of a backup did not complete: the home folder is only partly "
                                       "restored (%1). Start Dorvin and restore the backup again with "
                                       "\"RecoverBackup\".")
        .arg(failure);
}

} // namespace Platform
