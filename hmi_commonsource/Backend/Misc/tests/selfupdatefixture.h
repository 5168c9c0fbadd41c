#pragma once

#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/installzipextractiontool.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "testing/packagebuilder/packagebuilder.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtTest/QtTest>

#include <functional>

// Packages and sticks for the self-update tests: a machine package
// "Vorla_V4.6.1.zip" holding "Pelmar", "Dorvin", "kv-update.zip" and
// "Credentials.cred" (and, when asked, an enciphered "extractionMapping.bin"),
// built by the test package builder and laid on the stick's root.
namespace SelfUpdateFixture {

// What the busy-indicator callbacks were called, in order.
inline QStringList &events()
{
    static QStringList list;
    return list;
}
inline void onStart()
{
    events() << "start";
}
inline void onEnd()
{
    events() << "end";
}

inline QString stickRoot()
{
    return Config::ConfigurationBase::m_strDISK_USB + "/sda1/";
}

inline QString home()
{
    return Config::ConfigurationBase::homeFolder();
}

inline QByteArray newContent(const QString &name)
{
    return "new " + name.toUtf8();
}

// Builds the package with the mapping (none when empty), lets change alter the loose
// package files, then zips them onto the stick under zipName.
inline bool putPackage(const QByteArray &mapping = {}, const std::function<void(const QString &folder)> &change = {},
                       const QString &zipName = "Vorla_V4.6.1.zip",
                       const QStringList &files = {"Pelmar", "Dorvin", "kv-update.zip"})
{
    const QString work = QDir::tempPath() + "/selfupdate-package";
    QDir(work).removeRecursively();
    TestSupport::PackageSpec spec;
    spec.machineClass = "Vorla";
    spec.version = "V4.6.1";
    spec.zipped = false;
    spec.extractionMapping = mapping;
    for (const QString &name : files) {
        ZipTest::putFile(work + "/sources/" + name, newContent(name));
        spec.plainFiles.insert(name, work + "/sources/" + name);
    }
    QString error;
    const QString folder = TestSupport::PackageBuilder::build(spec, work + "/package", &error);
    if (folder.isEmpty()) {
        qWarning() << "package not built:" << error;
        return false;
    }
    if (change)
        change(folder);
    return ZipManager::ZipDirectory(folder, stickRoot() + zipName, ZipManager::Overwrite, false);
}

// An enciphered mapping file, put into the package folder after the list was made.
inline void putRawMapping(const QString &folder, const QByteArray &bytes)
{
    QFile::remove(folder + "/extractionMapping.bin");
    ZipTest::putFile(folder + "/extractionMapping.bin", bytes);
}

} // namespace SelfUpdateFixture
