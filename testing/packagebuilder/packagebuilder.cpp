/*
 * Assembles an enciphered package in a temporary staging folder and publishes it once all its
 * parts exist. Each component tree is copied, given its optional mapping, zipped and enciphered
 * into a package subfolder, where plain files, the integrity list and the optional extraction
 * mapping follow. That subfolder is then zipped, or copied file by file, into the output folder.
 * The first failing step ends the build.
 */
#include "testing/packagebuilder/packagebuilder.h"

#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace TestSupport {

namespace {

// Creates the target before reading the source, so empty folders are kept. QFile::copy does not
// overwrite, so a file already present in the target makes the whole copy fail.
bool copyTree(const QString &source, const QString &target)
{
    if (!QDir().mkpath(target))
        return false;
    const QDir dir(source);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QFile::copy(entry.absoluteFilePath(), target + "/" + entry.fileName()))
            return false;
    }
    for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!copyTree(sub.absoluteFilePath(), target + "/" + sub.fileName()))
            return false;
    }
    return true;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // write() returns -1 on error, so only a complete write passes; flush() brings out buffered
    // write errors before the result is given.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QString fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return QString();
}

} // namespace

QString PackageBuilder::build(const PackageSpec &spec, const QString &outputFolder, QString *error)
{
    // Deleted with its whole content when build() returns, on success and on failure alike.
    QTemporaryDir staging(QDir::tempPath() + "/packagebuilder-XXXXXX");
    if (!staging.isValid())
        return fail(error, "no staging folder");
    const QString package = staging.path() + "/package";
    if (!QDir().mkpath(package) || !QDir().mkpath(outputFolder))
        return fail(error, "cannot create the package folders");

    for (const PackageComponent &component : spec.components) {
        // For "Base" the steps give tree-Base, Base.zip and package/Base.bin; only the last lies
        // in the folder that is published.
        const QString tree = staging.path() + "/tree-" + component.name;
        if (!copyTree(component.sourceTree, tree))
            return fail(error, "cannot copy " + component.sourceTree);
        if (!component.copyOnceMapping.isEmpty()
            && !writeFile(tree + "/copyOnceMapping.map", component.copyOnceMapping))
            return fail(error, "cannot write the copy-once mapping");
        const QString zip = staging.path() + "/" + component.name + ".zip";
        if (!ZipManager::ZipDirectory(tree, zip, ZipManager::Overwrite, true))
            return fail(error, "cannot zip " + component.name);
        if (!Encryption::encryptFile(zip, package + "/" + component.name + ".bin", Encryption::XOR))
            return fail(error, "cannot encipher " + component.name);
    }
    // A key equal to a component's file name, such as "Base.bin", fails here because the copy does
    // not overwrite.
    for (auto it = spec.plainFiles.constBegin(); it != spec.plainFiles.constEnd(); ++it) {
        if (!QFile::copy(it.value(), package + "/" + it.key()))
            return fail(error, "cannot copy " + it.value());
    }

    // Must run after the components and plain files are in place, and before extractionMapping.bin
    // is written, which keeps the mapping out of the list.
    Installation::CredentialsManager credentials;
    if (!credentials.createCredentials(package, spec.version))
        return fail(error, "cannot write the integrity list");

    if (!spec.extractionMapping.isEmpty()) {
        const QString plain = staging.path() + "/extractionMapping.txt";
        if (!writeFile(plain, spec.extractionMapping)
            || !Encryption::encryptFile(plain, package + "/extractionMapping.bin", Encryption::XOR))
            return fail(error, "cannot write the extraction mapping");
    }

    if (spec.zipped) {
        const QString zip = outputFolder + "/" + spec.machineClass + "_" + spec.version + ".zip";
        if (!ZipManager::ZipDirectory(package, zip, ZipManager::Overwrite, false))
            return fail(error, "cannot zip the package");
        return zip;
    }
    for (const QFileInfo &file : QDir(package).entryInfoList(QDir::Files)) {
        const QString target = outputFolder + "/" + file.fileName();
        // An older file of the same name would make QFile::copy fail; other files in the output
        // folder stay.
        QFile::remove(target);
        if (!QFile::copy(file.absoluteFilePath(), target))
            return fail(error, "cannot copy " + file.fileName());
    }
    return outputFolder;
}

} // namespace TestSupport
