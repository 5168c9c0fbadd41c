#pragma once

#include "translationobject.h"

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
    using UniqueNameRule = std::function<QString(const QString &name, const QStringList &existing)>;
    static void setUniqueNameRule(UniqueNameRule rule);

signals:
    void logProcess(TranslationObject msg, bool writeToLoggingFile, bool isSuccessful, bool isError);

private:
    unsigned short m_screenWidth = 0;
    unsigned short m_screenHeight = 0;
};

} // namespace HMI
