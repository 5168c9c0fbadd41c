#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Replacing the content of the home folder by a restored one without ever losing the
// old one before the new one is complete. Everything happens inside the home folder,
// one file system, so every move is a rename:
//
//  1. "moved": the entries to replace are renamed one by one into the hidden folder
//     ".restore-aside"; the start script and the program folders stay where they are.
//  2. The archive is extracted into the hidden folder ".restore-new" and checked.
//  3. "checked": each extracted entry is renamed into place (what it replaces goes
//     aside), the kept-in-place entries the backup does not hold go aside too.
//  4. "removing": the set-aside is removed; then the state file.
//
// The phase is kept in the state file ".restore-state" (written atomically). A
// program that starts calls finishInterruptedRestore before it reads its
// configuration: a restore cut off in phase 1 or 2 is rolled back, one cut off in
// phase 3 or 4 is completed. When that cannot be done (the state file unreadable, a
// move that keeps failing) the home folder stays as it is, half restored, and the
// program starts nothing that would write into it (checkAtStart).
//
// One restore at a time: a restore holds the lock file ".restore-lock" in the panel
// root (flock) from its start to its end; a crash lets go of it with the process.
namespace Platform {

// The lock that a restore holds. The file stays after a restore: removing it would
// let a restore lock a file that a newer one no longer sees.
class RestoreLock
{
public:
    RestoreLock();
    ~RestoreLock();
    RestoreLock(const RestoreLock &) = delete;
    RestoreLock &operator=(const RestoreLock &) = delete;

    static QString fileName();
    QString path() const { return m_path; }

    // Takes the lock without waiting: false when another restore holds it, or the
    // lock file cannot be opened (the reason in errorText).
    bool tryLock();
    bool isLocked() const { return m_fd >= 0; }
    void unlock();
    QString errorText() const { return m_error; }

private:
    QString m_path;
    QString m_error;
    int m_fd = -1;
};

class RestoreSwap
{
public:
    enum class Phase { Moved, Checked, Removing };
    enum class Finished { Nothing, RolledBack, Completed, Failed };

    explicit RestoreSwap(const QString &home);

    static QString asideFolderName();
    static QString stagingFolderName();
    static QString stateFileName();
    // A top entry name that this swap itself uses.
    static bool isOwnName(const QString &topName);

    QString home() const { return m_home; }
    QString stagingFolder() const;
    QString asideFolder() const;
    QString stateFile() const;

    // Phase 1: records "moved", then sets the named top entries aside and creates the
    // empty staging folder. inPlace names the entries that stay until step 3; those
    // the extraction does not bring are set aside then. On a failure everything is
    // moved back and false returned.
    bool setAside(const QStringList &names, const QStringList &inPlace);
    // Phase 3 and 4 after a checked extraction. False when something could not be
    // moved into place; the state then stays "checked" and the next start finishes.
    bool complete();
    // Undoes phase 1 and 2: removes what was extracted and moves the set-aside back.
    bool rollBack();

    // Writes the phase (atomically); false when it could not be written.
    bool writePhase(Phase phase);
    // The phase in the state file; false when there is none or it is unreadable.
    bool readPhase(Phase *phase) const;

    // What a program does at start, for the home folder: finishes an interrupted
    // restore and writes one log line naming what it did; on Failed the line (and
    // failure, when given) names the state and the step that failed. While another
    // restore holds the lock nothing is done: Failed.
    static Finished finishInterruptedRestore(const QString &home, QString *failure = nullptr);
    // The same for the panel's home folder.
    static Finished finishInterruptedRestore();

    // The start check of every program, for the panel's home folder: true when the
    // home folder holds no restore left half done. False when it does: message then
    // holds the text for the operator (the failed restore and where to restore the
    // backup again), and the program must write nothing into the home folder's
    // restored entries nor into the set-aside.
    static bool checkAtStart(QString *message);
    // The text for the operator about a restore left half done.
    static QString failedRestoreMessage(const QString &failure);

    // Tests cut a swap off as a power cut would: called after each top entry was put
    // into place in phase 3, with its name. Empty: nothing.
    using AfterPlacedForTest = std::function<void(const QString &name)>;
    static void setAfterPlacedForTest(AfterPlacedForTest function);

private:
    static Finished finishLocked(const QString &home, QString *failure);
    bool moveBack();
    void removeLeftovers();

    QString m_home;
    QStringList m_inPlace;
    // Kept-in-place entries that the extraction did not bring: set aside in step 3.
    QStringList m_retire;
};

} // namespace Platform
