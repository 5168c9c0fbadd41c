#pragma once

#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "testing/packagebuilder/packagebuilder.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QtTest>

// Enciphered packages for the component loader and installer tests, built by the
// test package builder: a base component and the components of machine types 12
// and 112, each holding "content.txt" that names it.
namespace ComponentFixture {

inline QString treeOf(const QString &work, const QString &name)
{
    const QString tree = work + "/trees/" + name;
    if (name == "Base") {
        ZipTest::putFile(tree + "/content.txt", "base");
        ZipTest::putFile(tree + "/Update/software_dependencies.csv", "deps\n");
    } else {
        ZipTest::putFile(tree + "/content.txt", "type " + name.toUtf8());
    }
    return tree;
}

// The package files loose in folder (Credentials.cred, Base.bin, 112.bin, 12.bin).
inline QString loosePackage(const QString &work, const QString &folder, const QStringList &types = {"112", "12"},
                            bool withDependencies = true, const QByteArray &copyOnceMapping = {})
{
    TestSupport::PackageSpec spec;
    spec.machineClass = "Vorla";
    spec.version = "V4.6.1";
    spec.zipped = false;
    QString base = treeOf(work, "Base");
    if (!withDependencies)
        QFile::remove(base + "/Update/software_dependencies.csv");
    spec.components << TestSupport::PackageComponent {"Base", base, copyOnceMapping};
    for (const QString &type : types)
        spec.components << TestSupport::PackageComponent {type, treeOf(work, type), {}};
    QString error;
    const QString out = TestSupport::PackageBuilder::build(spec, folder, &error);
    if (out.isEmpty())
        qWarning() << "package not built:" << error;
    return out;
}

// A zip of the given files holding them in exactly this archive order.
inline bool orderedZip(const QStringList &files, const QString &zip)
{
    QTemporaryDir stage(QDir::tempPath() + "/stage-XXXXXX");
    bool first = true;
    for (const QString &file : files) {
        const QString one = stage.path() + "/" + QString::number(files.indexOf(file));
        QDir().mkpath(one);
        if (!QFile::copy(file, one + "/" + QFileInfo(file).fileName()))
            return false;
        if (!ZipManager::ZipDirectory(one, zip, first ? ZipManager::Overwrite : ZipManager::Append, false))
            return false;
        first = false;
    }
    return true;
}

// An enciphered integrity list from plain text.
inline bool writeList(const QString &path, const QByteArray &plain)
{
    QTemporaryDir stage(QDir::tempPath() + "/list-XXXXXX");
    const QString text = stage.path() + "/list.txt";
    ZipTest::putFile(text, plain);
    QFile::remove(path);
    return Encryption::encryptFile(text, path, Encryption::XOR);
}

inline void flipByte(const QString &path, qint64 offset = 40)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    const char byte = f.peek(1).at(0);
    f.write(QByteArray(1, char(byte ^ 0x20)));
}

// "content.txt" of a deciphered component zip.
inline QByteArray componentContent(const QString &componentZip)
{
    QTemporaryDir out(QDir::tempPath() + "/content-XXXXXX");
    if (!ZipManager::extractFiles({"content.txt"}, componentZip, out.path()))
        return "<no zip>";
    return ZipTest::fileBytes(out.path() + "/content.txt");
}

} // namespace ComponentFixture
