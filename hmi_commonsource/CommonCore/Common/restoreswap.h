#pragma once

#include <QString>
#include <QStringList>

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
// phase 3 or 4 is completed.
namespace Platform {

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
    // restore and writes one log line naming what it did.
    static Finished finishInterruptedRestore(const QString &home);
    // The same for the panel's home folder.
    static Finished finishInterruptedRestore();

private:
    bool moveBack();
    void removeLeftovers();

    QString m_home;
    QStringList m_inPlace;
    // Kept-in-place entries that the extraction did not bring: set aside in step 3.
    QStringList m_retire;
};

} // namespace Platform
