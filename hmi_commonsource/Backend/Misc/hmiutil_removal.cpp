/*
 * Deletes single entries and whole trees, and empties the alarm folder with a report for each
 * entry. removeOne picks the replacement function if one is set and removeEntry otherwise, and
 * removeTree hands removeOne to the platform's tree walk, so a replacement also governs entries
 * deep inside a folder. The replacement is shared by the whole process and stays until
 * setRemoveEntry is called again.
 */
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/CommonCore/Common/filetree.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace HMI {

namespace {

HmiUtil::RemoveEntry &removeEntryHook()
{
    static HmiUtil::RemoveEntry hook;
    return hook;
}

bool removeOne(const QString &path)
{
    const HmiUtil::RemoveEntry &hook = removeEntryHook();
    return hook ? hook(path) : HmiUtil::removeEntry(path);
}

} // namespace

// Goes straight to the platform call, past the hook, so a hook may itself call removeEntry without
// recursing.
bool HmiUtil::removeEntry(const QString &path)
{
    return Platform::removeEntry(path);
}

void HmiUtil::setRemoveEntry(RemoveEntry removeEntry)
{
    removeEntryHook() = std::move(removeEntry);
}

bool HmiUtil::removeTree(const QString &path)
{
    return Platform::removeTree(path, removeOne);
}

// Takes the files first, then the sub-folders. A failure clears the result but the loops go on, so
// one stuck entry does not keep the others.
bool HmiUtil::deleteAlarms()
{
    bool success = true;
    const QDir folder(Config::ConfigurationBase::strALARM_DIR);

    // The list is complete before the first removal, so deleting does not disturb the loop;
    // sorting by name fixes the order of the reports.
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.fileName();
        if (removeOne(file.absoluteFilePath())) {
            qCDebug(lcUpdater).noquote() << QStringLiteral("RemovingFile") + Language::colonSpace + name;
            // The message pairs the untranslated text with its translation. The flags mean write
            // to the log file, successful and error; a failure sends true, false, true.
            emit logProcess(TranslationObject(QStringLiteral("RemoveFile") + Language::colonSpace + name,
                                              tr("RemoveFile") + Language::colonSpace + name),
                            true, true, false);
        } else {
            success = false;
            qCDebug(lcUpdater).noquote() << QStringLiteral("FailedToRemoveFile") + Language::colonSpace + name;
            emit logProcess(TranslationObject(QStringLiteral("FailedToRemoveFile") + Language::colonSpace + name,
                                              tr("FailedToRemoveFile") + Language::colonSpace + name),
                            true, false, true);
        }
    }

    const QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &sub : folders) {
        const QString path = sub.absoluteFilePath();
        if (removeTree(path)) {
            qCDebug(lcUpdater).noquote() << QStringLiteral("RemoveDirectory") + Language::colonSpace + path;
            emit logProcess(TranslationObject(QStringLiteral("RemoveDirectory") + Language::colonSpace + path,
                                              tr("RemoveDirectory") + Language::colonSpace + path),
                            true, true, false);
        } else {
            success = false;
            qCDebug(lcUpdater).noquote() << QStringLiteral("FailedToRemoveDirectory") + Language::colonSpace + path;
            emit logProcess(TranslationObject(QStringLiteral("FailedToRemoveDirectory") + Language::colonSpace + path,
                                              tr("FailedToRemoveDirectory") + Language::colonSpace + path),
                            true, false, true);
        }
    }

    ::sync();
    // The sync() before this asks the kernel to write the removals out, after failures too.
    return success;
}

} // namespace HMI
