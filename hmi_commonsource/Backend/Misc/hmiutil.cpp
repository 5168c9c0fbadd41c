/*
 * Records the primary screen's size for placing the pointer, turns the machine class found on disk
 * into a display name, and picks names that are free in a list. The size is taken at construction
 * and again on each call of CapturingScreenSize, while the naming rule is one process-wide
 * function shared by the static callers.
 */
#include "hmi_commonsource/Backend/Misc/hmiutil.h"

#include "hmi_commonsource/Backend/Misc/configuration.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace HMI {

namespace {

// As a function-local static the rule is built on first use, so it can be set before an HmiUtil
// object exists.
HmiUtil::UniqueNameRule &uniqueNameRule()
{
    static HmiUtil::UniqueNameRule rule;
    return rule;
}

} // namespace

HmiUtil::HmiUtil(QObject *parent)
    : QObject(parent)
{
    CapturingScreenSize();
}

void HmiUtil::CapturingScreenSize()
{
    // Without a GUI application or a screen the sizes keep their earlier values, 0 at first.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect geometry = screen->geometry();
    // QRect::right() is left + width - 1, so the 1 restores the width: left 0 and right 1919 give
    // 1920.
    m_screenWidth = static_cast<unsigned short>(geometry.right() - geometry.left() + 1);
    m_screenHeight = static_cast<unsigned short>(geometry.bottom() - geometry.top() + 1);
}

void HmiUtil::setCursorOutsideScreen() const
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QCursor::setPos(m_screenWidth, m_screenHeight);
}

QString HmiUtil::machineTypeToString(const MachineType::MachineClass &machineClass)
{
    switch (int(machineClass)) {
    case 1:
        return QStringLiteral("Vorla");
    case 2:
        return QStringLiteral("Lintu");
    case 3:
        return QStringLiteral("Milling");
    case 4:
        return QStringLiteral("XJP");
    default:
        return QStringLiteral("Unknown");
    }
}

int HmiUtil::getInstalledMachineClass()
{
    const QString home = Config::ConfigurationBase::homeFolder();
    const QList<QPair<QString, int>> folders = {
        {QStringLiteral("/Vorla/"), 1},
        {QStringLiteral("/Saw/"), 2},
        {QStringLiteral("/Milling/"), 3},
        {QStringLiteral("/P_XJP_22/"), 4},
    };
    // The first folder found wins: with both /Saw/ and /Milling/ present the result is 2.
    for (const auto &folder : folders) {
        if (QFileInfo(home + folder.first).isDir())
            return folder.second;
    }
    return 0;
}

QString HmiUtil::getInstalledMachineName()
{
    return machineTypeToString(MachineType::MachineClass(getInstalledMachineClass()));
}

QString HmiUtil::getUniqueName(const QString &name, QStringList existing)
{
    if (uniqueNameRule())
        return uniqueNameRule()(name, existing);
    if (!existing.contains(name))
        return name;
    const QString copy = QCoreApplication::translate("HMI::HmiUtil", "Copy");
    QString candidate = copy + QLatin1Char(' ') + name;
    // With "A", "Copy A" and "Copy(1) A" taken, the loop ends with "Copy(2) A".
    for (int n = 1; existing.contains(candidate); ++n)
        candidate = copy + QStringLiteral("(%1) ").arg(n) + name;
    return candidate;
}

void HmiUtil::setUniqueNameRule(UniqueNameRule rule)
{
    uniqueNameRule() = std::move(rule);
}

} // namespace HMI
