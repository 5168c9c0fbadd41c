/*
 * Builds small packages from generated files and takes them apart again to check the contents, the
 * integrity list and the way back through the cipher. One test covers the single zip, the other
 * the loose folder with plain files and an extraction mapping. Both start from the same
 * two-component specification, whose source files are written to a work folder that is emptied
 * before each test.
 */
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "testing/packagebuilder/packagebuilder.h"
#include "testing/support/testsupport.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/ZipLibLibary/zipmanager.h"
#include "updater/ZipLib/tests/ziptestutil.h"

using namespace ZipTest;
using TestSupport::PackageBuilder;
using TestSupport::PackageComponent;
using TestSupport::PackageSpec;

class TestPackageBuilder : public QObject
{
    Q_OBJECT

    QString work;

    // Depends on work, so it gives usable paths only after init() has run.
    QString path(const QString &name) const { return work + "/" + name; }

    // Writes the source trees to disk as well as describing them, so it must be called before
    // build() in each test. Only Base gets a copy-once mapping; the empty one of 600611 must leave
    // no copyOnceMapping.map in its zip.
    PackageSpec vorlaSpec()
    {
        putFile(path("base/P_Vorla_17/Data/a.csv"), "a;b\n");
        putFile(path("base/Update/software_dependencies.csv"), "deps\n");
        putFile(path("600611/P_Vorla_17/PLC/Config/ossirak_12/Par00.par"), someBytes(70000));
        putFile(path("600611/ParameterUpdate/ParxxIDxx.par"), "ids\n");
        PackageSpec spec;
        spec.machineClass = "Vorla";
        spec.version = "V4.6.1";
        spec.components = {{"Base", path("base"), "12;/P_Vorla_17/Data/a.csv\n"}, {"600611", path("600611"), {}}};
        return spec;
    }

    // The sorted names of the component zip that the container deciphers to.
    QStringList componentListing(const QString &bin)
    {
        // Named after the container: 600611.bin becomes check/600611.zip. A leftover from an
        // earlier call is removed before deciphering.
        const QString zip = path("check/" + QFileInfo(bin).completeBaseName() + ".zip");
        QDir().mkpath(path("check"));
        QFile::remove(zip);
        // The marker equals no expected listing, so a failed decipher or a damaged archive shows
        // up in the caller's comparison.
        if (!Encryption::decryptFile(bin, zip, Encryption::XOR) || !ZipManager::testArchive(zip))
            return {"<not a zip>"};
        QStringList names = ZipManager::getZippedFiles(zip);
        names.sort();
        return names;
    }

private slots:
    void init()
    {
        // The keys come first, since building and deciphering both use them.
        setTestKeys();
        work = QDir::tempPath() + "/packages";
        // The folder name is fixed, so files of an earlier test or run must go before the exact
        // listings are compared.
        QDir(work).removeRecursively();
        QVERIFY(QDir().mkpath(work));
    }

    void zippedPackageEndToEnd()
    {
        QString error;
        const QString zip = PackageBuilder::build(vorlaSpec(), path("stick"), &error);
        QVERIFY2(!zip.isEmpty(), qPrintable(error));
        QCOMPARE(zip, path("stick/Vorla_V4.6.1.zip"));
        // The zip must be alone here: staging trees and loose containers may not reach the output
        // folder.
        QCOMPARE(allEntries(path("stick")), QStringList {"Vorla_V4.6.1.zip"});

        // An external tool reads the archive too, so its format is not judged only by the library
        // that wrote it.
        const ToolResult listing = runTool("unzip", {"-l", zip});
        QCOMPARE(listing.exitCode, 0);
        for (const char *name : {"Credentials.cred", "Base.bin", "600611.bin"})
            QVERIFY2(listing.output.contains(name), listing.output.constData());
        QStringList entries = ZipManager::getZippedFiles(zip);
        // Sorting makes the archive's own order irrelevant; digits sort before capitals, hence
        // 600611.bin comes first.
        entries.sort();
        QCOMPARE(entries, (QStringList {"600611.bin", "Base.bin", "Credentials.cred"}));

        QVERIFY(QDir().mkpath(path("extracted")));
        QVERIFY(ZipManager::extractFiles(entries, zip, path("extracted")));
        QCOMPARE(componentListing(path("extracted/Base.bin")),
                 (QStringList {"P_Vorla_17/Data/a.csv", "Update/software_dependencies.csv", "copyOnceMapping.map"}));
        QCOMPARE(componentListing(path("extracted/600611.bin")),
                 (QStringList {"P_Vorla_17/PLC/Config/ossirak_12/Par00.par", "ParameterUpdate/ParxxIDxx.par"}));

        Installation::CredentialsManager credentials;
        QVERIFY(credentials.readCredentials(path("extracted/Credentials.cred")));
        QVERIFY(credentials.isVaild());
        QCOMPARE(credentials.getVersion(), QStringLiteral("V4.6.1"));
        QVERIFY(credentials.verifyFile(path("extracted/Base.bin")));
        QVERIFY(credentials.verifyFile(path("extracted/600611.bin")));

        // One changed byte fails the check.
        QFile bin(path("extracted/600611.bin"));
        // ReadWrite keeps the existing content, where WriteOnly alone would truncate it.
        QVERIFY(bin.open(QIODevice::ReadWrite));
        bin.seek(1000);
        // peek() leaves the position at 1000, so the write replaces the very byte that was read;
        // flipping the bit 0x20 yields a different value whatever the byte was.
        const char byte = bin.peek(1).at(0);
        bin.write(QByteArray(1, char(byte ^ 0x20)));
        bin.close();
        QVERIFY(!credentials.verifyFile(path("extracted/600611.bin")));
        // The untouched container still passes, which shows that each file is checked on its own.
        QVERIFY(credentials.verifyFile(path("extracted/Base.bin")));
    }

    void loosePackageWithSelfUpdateFiles()
    {
        putFile(path("programs/Pelmar"), "pelmar binary");
        putFile(path("programs/Dorvin"), "dorvin binary");
        putFile(path("programs/kv-update.zip"), "image");
        PackageSpec spec = vorlaSpec();
        spec.zipped = false;
        spec.plainFiles = {{"Pelmar", path("programs/Pelmar")},
                           {"Dorvin", path("programs/Dorvin")},
                           {"kv-update.zip", path("programs/kv-update.zip")}};
        spec.extractionMapping = "Pelmar;<<USB>>\n";
        QString error;
        QCOMPARE(PackageBuilder::build(spec, path("stick"), &error), path("stick"));
        QCOMPARE(allEntries(path("stick")),
                 (QStringList {"600611.bin", "Base.bin", "Credentials.cred", "Dorvin", "Pelmar",
                               "extractionMapping.bin", "kv-update.zip"}));

        Installation::CredentialsManager credentials;
        QVERIFY(credentials.readCredentials(path("stick/Credentials.cred")));
        QStringList listed = credentials.listedDigests().keys();
        listed.sort();
        // Credentials.cred does not list itself, and extractionMapping.bin is absent because it is
        // added after the list is made.
        QCOMPARE(listed, (QStringList {"600611.bin", "Base.bin", "Dorvin", "Pelmar", "kv-update.zip"}));
        for (const QString &name : listed)
            QVERIFY2(credentials.verifyFile(path("stick/") + name), qPrintable(name));
        QVERIFY(Encryption::decryptFile(path("stick/extractionMapping.bin"), path("mapping.txt"), Encryption::XOR));
        QCOMPARE(fileBytes(path("mapping.txt")), QByteArray("Pelmar;<<USB>>\n"));
    }
};

// The Q_OBJECT class is declared in a source file, so its moc output has to be included after it.
PANEL_TEST_MAIN(TestPackageBuilder)
#include "tst_packagebuilder.moc"
