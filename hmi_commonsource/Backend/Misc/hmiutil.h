#pragma once

#include "hmi_commonsource/Backend/Misc/translationobject.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace MachineType {
enum MachineClass : int;
}

namespace HMI {

// Screen size, pointer placement and the installed machine class.
class HmiUtil : public QObject
{
    Q_OBJECT

public:
    explicit HmiUtil(QObject *parent = nullptr);

    void CapturingScreenSize();
    void setScreenWidth(const unsigned short &width) { m_screenWidth = width; }
    void setScreenHeight(const unsigned short &height) { m_screenHeight = height; }
    unsigned short getScreenWidth() const { return m_screenWidth; }
    unsigned short getScreenHeight() const { return m_screenHeight; }
    // Moves the pointer just beyond the bottom-right corner of the screen.
    void setCursorOutsideScreen() const;

    // 1 "Vorla", 2 "Lintu", 3 "Milling", 4 "XJP", otherwise "Unknown".
    static QString machineTypeToString(const MachineType::MachineClass &machineClass);
    // The class whose program folder exists below the home folder, 0 for none.
    static int getInstalledMachineClass();
    static QString getInstalledMachineName();

    // A name that the list does not hold: the name itself, else "Copy name", else
    // "Copy(n) name" (the updater's rule; another program may set its own).
    static QString getUniqueName(const QString &name, QStringList existing);
    // Removes every file and sub-folder of the alarm folder (hidden files and the
    // folder itself stay), reporting each step; true when all of them went.
    bool deleteAlarms();

    // Removes a path with all it holds, depth first, never following a link; goes on
    // after a failure and returns whether everything went. Missing counts as removed.
    static bool removeTree(const QString &path);
    // Removes one file, link or empty folder.
    static bool removeEntry(const QString &path);
    // Replaces the removal of one entry (tests make it fail for a chosen name);
    // an empty function restores removeEntry.
    using RemoveEntry = std::function<bool(const QString &path)>;
    static void setRemoveEntry(RemoveEntry removeEntry);

    using UniqueNameRule = std::function<QString(const QString &name, const QStringList &existing)>;
    static void setUniqueNameRule(UniqueNameRule rule);

signals:
    void logProcess(TranslationObject msg, bool writeToLoggingFile, bool isSuccessful, bool isError);

private:
    unsigned short m_screenWidth = 0;
    unsigned short m_screenHeight = 0;
};

} // namespace HMI
