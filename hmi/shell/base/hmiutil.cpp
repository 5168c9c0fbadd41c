/*
 * Keeps the primary screen's size, which also serves to move the pointer off the screen, and
 * empties a folder of alarms. The constructor measures once; the setters overwrite that size until
 * CapturingScreenSize runs again.
 */
#include "hmi/shell/base/hmiutil.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"

#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace HMI {

HmiUtil::HmiUtil(QObject *parent)
    : QObject(parent)
{
    CapturingScreenSize();
}

void HmiUtil::CapturingScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen the previous size stays, which is 0 x 0 during construction.
    if (!screen)
        return;
    const QRect geometry = screen->geometry();
    // QRect::right() is left + width - 1, hence the + 1: left 0 and right 1279 give 1280.
    m_screenWidth = static_cast<unsigned short>(geometry.right() - geometry.left() + 1);
    m_screenHeight = static_cast<unsigned short>(geometry.bottom() - geometry.top() + 1);
}

unsigned short HmiUtil::getScreenWidth() const
{
    return m_screenWidth;
}

unsigned short HmiUtil::getScreenHeight() const
{
    return m_screenHeight;
}

void HmiUtil::setScreenWidth(const unsigned short &width)
{
    m_screenWidth = width;
}

void HmiUtil::setScreenHeight(const unsigned short &height)
{
    m_screenHeight = height;
}

void HmiUtil::setCursorOutsideScreen() const
{
    QCursor::setPos(m_screenWidth, m_screenHeight);
}

bool HmiUtil::deleteAlarms(QString folder)
{
    qCInfo(lcShell) << "Deleting alarams";
    QDir dir(folder);
    // The empty path needs its own test: QDir takes it as the current directory, which exists, and
    // the loops below would empty that.
    if (folder.isEmpty() || !dir.exists()) {
        qCDebug(lcShell) << "Alarm directory not found";
        return false;
    }
    // A failed entry only turns the result false; the remaining entries are still tried.
    bool result = true;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        const QString text = QStringLiteral("Removing file: ") + file.fileName();
        if (dir.remove(file.fileName())) {
            qCDebug(lcShell).noquote() << text;
        } else {
            qCDebug(lcShell).noquote() << text + QStringLiteral("failed");
            result = false;
        }
    }
    // Sub-folders go separately because QDir::remove deletes files only.
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &sub : folders) {
        const QString text = QStringLiteral("Removing directory: ") + sub.absoluteFilePath();
        // A folder link goes, never what it leads to.
        if (Platform::removeTree(sub.absoluteFilePath())) {
            qCDebug(lcShell).noquote() << text;
        } else {
            qCDebug(lcShell).noquote() << text + QStringLiteral("failed");
            result = false;
        }
    }
    // Reached after failures too, since other entries may be gone by then.
    Platform::syncFolder(dir.absolutePath());
    return result;
}

} // namespace HMI
