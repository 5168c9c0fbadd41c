/*
 * Runs one set of expectations against two loaders, one fed by a zip archive and one by a folder
 * of the same files. Before each test function or data row, init() builds a fresh package in both
 * shapes and a new private folder, and loader(zipped) then picks the class, so most bodies work
 * through the common interface. Tests that spoil the package do so before constructing a loader,
 * since the integrity list is read in the constructor. The space probe and the overflow folder are
 * shared by all loaders, so init() resets both.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Misc/compontentmanagerbase.h"
#include "updater/Backend/Misc/tests/componentfixture.h"

#include <memory>
#include <stdexcept>

using namespace ComponentFixture;
using Installation::ExtractedComponentLoadingManager;
using Installation::ICompontentManager;
using Installation::ZippedComponentLoadingManager;
using MachineType::MachineTypeNumber;

namespace {

// 12 is also the tail of 112, and the package holds both files; a match on part of a number would
// therefore pick the wrong component.
const auto kType12 = MachineTypeNumber(12);

// Base of the expected overflow path: overflowFolder() appends "/UpdateDATA" and compares the
// result with overSizedTmpDir().
QString homeFolder()
{
    return Platform::panelPath("/home/quelto");
}

// The text of the invalid-argument error a loader throws, or "<no throw>".
template<typename Loader> QString constructionError(const QString &source, const QString &work)
{
    try {
        Loader loader(source, work);
    } catch (const std::invalid_argument &e) {
        // An exception of another type is not turned into text; it leaves this helper and the
        // calling test.
        return QString::fromUtf8(e.what());
    }
    // Reached after a successful construction. The loader was local to the try block, so its
    // destructor has already run by now.
    return "<no throw>";
}

} // namespace

// The two component loaders on packages built by the test package builder: the
// integrity list, the choice of the component file, deciphering into the working
// folder and the overflow folder, and the clean-up.
class TestComponentLoaders : public QObject
{
    Q_OBJECT

    QString work; // packages and trees
    QString loose; // the package files in a folder
    QString zip; // Vorla_V4.6.1.zip: Credentials.cred, Base.bin, 112.bin, 12.bin
    // Assigning a new one in init() deletes the previous folder. Loaders are locals of the tests
    // and are gone by then.
    std::unique_ptr<QTemporaryDir> private_; // the installer's private folder

    // Joins a name to the work folder; it needs work to be set, which init() does first.
    QString p(const QString &name) const { return work + "/" + name; }

    // Takes zip and loose as they are at the call. Changes to the integrity list have to be made
    // before it, because the constructor reads the list and throws if there is none or it cannot
    // be deciphered.
    std::unique_ptr<ICompontentManager> loader(bool zipped)
    {
        if (zipped)
            return std::make_unique<ZippedComponentLoadingManager>(zip, private_->path());
        return std::make_unique<ExtractedComponentLoadingManager>(loose, private_->path());
    }

private slots:
    // Qt Test runs this once before the first init(), so the keys are set when the first package
    // is enciphered.
    void initTestCase() { ZipTest::setTestKeys(); }

    // Runs again for each data row, so a row may rename, damage or delete package files without
    // affecting the next one.
    void init()
    {
        work = QDir::tempPath() + "/loaders";
        QDir(work).removeRecursively();
        // The overflow folder lies outside work, so the line above does not reach it. A rest from
        // an aborted run would upset the tests that check for its absence.
        QDir(ICompontentManager::overSizedTmpDir()).removeRecursively();
        ICompontentManager::setSpaceProbe({});
        loose = loosePackage(work, p("loose"));
        // A failed check in init() keeps the test function from running, so no test works on a
        // package that was not built.
        QVERIFY(!loose.isEmpty());
        zip = p("stick/Vorla_V4.6.1.zip");
        QDir().mkpath(p("stick"));
        // 112.bin is put before 12.bin on purpose: a loader taking the first entry that merely
        // contains "12" would be caught by machineTypeComponent().
        QVERIFY(
            orderedZip({loose + "/Credentials.cred", loose + "/Base.bin", loose + "/112.bin", loose + "/12.bin"}, zip));
        // Confirms that the archive keeps the given order, on which the machine type test relies.
        QCOMPARE(ZipManager::getZippedFiles(zip), (QStringList {"Credentials.cred", "Base.bin", "112.bin", "12.bin"}));
        private_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/installer-XXXXXX");
    }
    // The probes set in overflowFolder() capture locals by reference. They must be dropped once
    // the test returns, also after a failed check, and Qt Test calls cleanup() in both cases.
    void cleanup() { ICompontentManager::setSpaceProbe({}); }

    // Three failures with three texts: an archive without a list, a folder without a list, and a
    // folder whose list is unreadable. The steps build on each other, as the last one puts a bad
    // file where the second removed the good one.
    void constructionNeedsTheIntegrityList()
    {
        QVERIFY(orderedZip({loose + "/Base.bin", loose + "/12.bin"}, p("stick/Vorla_nocred.zip")));
        QCOMPARE(constructionError<ZippedComponentLoadingManager>(p("stick/Vorla_nocred.zip"), private_->path()),
                 QString("Zip file doesn't contain credentials"));
        QFile::remove(loose + "/Credentials.cred");
        QCOMPARE(constructionError<ExtractedComponentLoadingManager>(loose, private_->path()),
                 QString("Installation folder doesn't contain credentials"));
        // A list that cannot be deciphered.
        ZipTest::putFile(loose + "/Credentials.cred", "not enciphered");
        QCOMPARE(constructionError<ExtractedComponentLoadingManager>(loose, private_->path()),
                 QString("Invalid credentialFile"));
        // Nothing is left in the working folder.
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());
    }

    // Which of the archive's lists is read and what it tells.
    void integrityList_data()
    {
        QTest::addColumn<QStringList>("lists"); // in archive order; "marker" or "plain"
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("version");
        QTest::newRow("one list") << QStringList {"marker"} << true << "V4.6.1";
        QTest::newRow("without marker") << QStringList {"plain"} << false << "INVALID CREDENTIALS";
        // This row and the next hold the same two lists in opposite order and expect opposite
        // answers. The last list in the archive decides, not the presence of a good one somewhere.
        QTest::newRow("later one read") << QStringList {"plain", "marker"} << true << "V4.6.1";
        QTest::newRow("later one without marker") << QStringList {"marker", "plain"} << false << "INVALID CREDENTIALS";
    }
    void integrityList()
    {
        QFETCH(QStringList, lists);
        QFETCH(bool, valid);
        QFETCH(QString, version);
        // The real list (with its marker) and one without it, under other names.
        QFile::rename(loose + "/Credentials.cred", p("A_marker.cred"));
        // Reads the renamed list on its own first, so that a wrong answer further down cannot come
        // from a damaged fixture.
        Installation::CredentialsManager real;
        QVERIFY(real.readCredentials(p("A_marker.cred")));
        // The plain list does carry a version, V9.9, yet its rows expect "INVALID CREDENTIALS":
        // without the marker the version text must not come through.
        QVERIFY(writeList(p("B_plain.cred"), "Base.bin;1,2,3\nVersion: V9.9\n"));
        QStringList files;
        for (const QString &kind : lists)
            files << (kind == "marker" ? p("A_marker.cred") : p("B_plain.cred"));
        files << loose + "/Base.bin";
        // The new archive has no entry called Credentials.cred, so the zipped loader has to accept
        // a list under another name.
        QVERIFY(orderedZip(files, zip));

        // A list that can be read but lacks the marker does not make the constructor throw; the
        // loader exists and reports it through validComponents().
        ZippedComponentLoadingManager zipped(zip, private_->path());
        QCOMPARE(zipped.validComponents(), valid);
        QCOMPARE(zipped.getVersion(), version);
        // The extracted lists do not stay in the working folder.
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());
        // The folder loader is given its list under the fixed name Credentials.cred, and a folder
        // holds one file of that name. Rows with two lists are therefore checked on the archive
        // alone.
        if (lists.size() == 1) {
            QFile::copy(files.first(), loose + "/Credentials.cred");
            ExtractedComponentLoadingManager extracted(loose, private_->path());
            QCOMPARE(extracted.validComponents(), valid);
            QCOMPARE(extracted.getVersion(), version);
        }
    }

    // Also supplies the rows of the other tests that run on both loaders; those fetch "zipped" and
    // leave the copy name unused.
    void transferBase_data()
    {
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<QString>("copyName");
        QTest::newRow("zipped") << true << "Base.zip";
        QTest::newRow("extracted") << false << "Base.bin";
    }
    // Follows one component through its whole life: transfer, a repeated transfer, removal and a
    // repeated removal.
    void transferBase()
    {
        QFETCH(bool, zipped);
        QFETCH(QString, copyName);
        auto manager = loader(zipped);
        QVERIFY(manager->validComponents());
        QCOMPARE(manager->getVersion(), QString("V4.6.1"));
        QString path;
        QVERIFY(manager->transferComponent(ICompontentManager::Base, &path));
        QCOMPARE(path, private_->path() + "/" + copyName);
        QVERIFY(manager->isLoaded(ICompontentManager::Base));
        QCOMPARE(manager->getComponentPath(ICompontentManager::Base), path);
        QCOMPARE(componentContent(path), QByteArray("base"));
        // The copy is the sole entry, so nothing from an intermediate step is left beside it.
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList {copyName});

        // Again: loaded already, no path, no file touched.
        const QDateTime modified = QFileInfo(path).lastModified();
        // Starts as "x" to show that a repeated transfer clears the out path rather than leaving
        // it alone. A caller that needs the path then has to ask getComponentPath().
        QString again = "x";
        QVERIFY(manager->transferComponent(ICompontentManager::Base, &again));
        QCOMPARE(again, QString());
        QCOMPARE(QFileInfo(path).lastModified(), modified);

        QVERIFY(manager->removeComponent(ICompontentManager::Base));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!manager->isLoaded(ICompontentManager::Base));
        // Removing a component that is no longer loaded counts as success.
        QVERIFY(manager->removeComponent(ICompontentManager::Base));
    }

    // Type 12 takes "12.bin", never "112.bin", which comes first in both orders.
    void machineTypeComponent_data() { transferBase_data(); }
    void machineTypeComponent()
    {
        QFETCH(bool, zipped);
        auto manager = loader(zipped);
        // Both messages belong to the zipped loader, so the attempt without a chosen type is made
        // with that one alone.
        if (zipped) {
            LogCapture log;
            QVERIFY(!manager->transferComponent(ICompontentManager::Machine));
            QVERIFY(log.contains("No machine type selected"));
            QVERIFY(log.contains("Desired file not found in zip file"));
        }
        // The type has to be set before the transfer, because its number is the key by which the
        // component file is chosen.
        QVERIFY(manager->changeMachineType(kType12));
        QCOMPARE(manager->currentMachineType(), kType12);
        QString path;
        QVERIFY(manager->transferComponent(ICompontentManager::Machine, &path));
        // Compares the name without its ending, as the ending of a copy can differ between the
        // loaders (Base.zip and Base.bin in transferBase()).
        QCOMPARE(QFileInfo(path).completeBaseName(), QString("12"));
        QCOMPARE(componentContent(path), QByteArray("type 12"));

        // A type without a component: false, the old type and its copy stay.
        QVERIFY(!manager->changeMachineType(MachineTypeNumber::Ossirak_6006_T23_Kurz_2017));
        // Type 1 has no file of its own, though its digit occurs in 12.bin and 112.bin. Matching
        // whole numbers makes this fail as it must.
        QVERIFY(!manager->changeMachineType(MachineTypeNumber(1)));
        QCOMPARE(manager->currentMachineType(), kType12);
        QVERIFY(QFileInfo::exists(path));
        // Choosing the current type again succeeds and keeps the copy, so no second transfer is
        // needed.
        QVERIFY(manager->changeMachineType(kType12));
        QVERIFY(QFileInfo::exists(path));

        // Type 112: the copy of type 12 goes.
        QVERIFY(manager->changeMachineType(MachineTypeNumber(112)));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!manager->isLoaded(ICompontentManager::Machine));
        QVERIFY(manager->transferComponent(ICompontentManager::Machine, &path));
        QCOMPARE(componentContent(path), QByteArray("type 112"));
    }

    // A number key must stand as a whole number, with no digit directly before or after it, while
    // a text key may sit anywhere in the name in either case. In "20120608" the digits 12 stand
    // between two zeros, so the date does not match.
    void keyMatching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("matches");
        QTest::newRow("type alone") << "12.bin"
                                    << "12" << true;
        QTest::newRow("type in folder name") << "ossirak_12.bin"
                                             << "12" << true;
        QTest::newRow("longer type before") << "112.bin"
                                            << "12" << false;
        QTest::newRow("longer type after") << "120.bin"
                                           << "12" << false;
        QTest::newRow("inside a date") << "20120608.bin"
                                       << "12" << false;
        // The first "12" is part of 120 and is rejected; the search has to go on to the second
        // one, after the underscore.
        QTest::newRow("later whole number") << "x120_12.bin"
                                            << "12" << true;
        QTest::newRow("base") << "Base.bin"
                              << "base" << true;
        QTest::newRow("base upper case") << "MACHINE_BASE.bin"
                                         << "Base" << true;
        QTest::newRow("no base") << "Bas.bin"
                                 << "Base" << false;
    }
    void keyMatching()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(bool, matches);
        QCOMPARE(ICompontentManager::nameMatchesKey(name, key), matches);
    }

    void changedComponentIsNotDeciphered_data() { transferBase_data(); }
    void changedComponentIsNotDeciphered()
    {
        QFETCH(bool, zipped);
        // The list still holds the digest of the old bytes, so one changed byte is enough to make
        // the component fail.
        flipByte(loose + "/Base.bin", 100);
        // The archive from init() holds the intact file and has to be packed again to contain the
        // changed one.
        QVERIFY(orderedZip({loose + "/Credentials.cred", loose + "/Base.bin", loose + "/12.bin"}, zip));
        auto manager = loader(zipped);
        LogCapture log;
        QString path = "x";
        QVERIFY(!manager->transferComponent(ICompontentManager::Base, &path));
        QCOMPARE(path, QString());
        // The loaders notice the wrong digest at different steps: the folder loader treats such a
        // file as not found, the zipped one reports a failed transfer.
        QVERIFY(log.contains(zipped ? "Invalid credentails or error while transfering file failed"
                                    : "Component not found"));
        QVERIFY(!manager->isLoaded(ICompontentManager::Base));
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());
    }

    // The first base file in name order decides, even when its digest is wrong.
    void extractedFirstBaseFileDecides()
    {
        // The name matches "base" and sorts before Base.bin, but the content is that of the type
        // 12 component.
        QFile::copy(loose + "/12.bin", loose + "/A_Base.bin");
        ExtractedComponentLoadingManager manager(loose, private_->path());
        QString found = "x";
        QVERIFY(!manager.findComponent("base", &found));
        QCOMPARE(found, QString());
        QVERIFY(!manager.transferComponent(ICompontentManager::Base));
        QFile::remove(loose + "/A_Base.bin");
        // The same loader finds Base.bin once the other file is gone, so the folder is searched at
        // each call and not remembered from construction.
        QVERIFY(manager.findComponent("base", &found));
        QCOMPARE(found, loose + "/Base.bin");
    }

    // A component that is a link on the stick is not read, even when its target
    // would pass the integrity list.
    void extractedLinkNotFollowed()
    {
        // Moves the real file out of the package and leaves a link of the same name behind, so
        // name and content both fit the list and the link itself is the sole reason to refuse.
        QVERIFY(QFile::rename(loose + "/Base.bin", p("Base.bin")));
        QVERIFY(QFile::link(p("Base.bin"), loose + "/Base.bin"));
        ExtractedComponentLoadingManager manager(loose, private_->path());
        QString found = "x";
        QVERIFY(!manager.findComponent("base", &found));
        QCOMPARE(found, QString());
        QVERIFY(!manager.transferComponent(ICompontentManager::Base));
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());
    }

    // Less than three times the package file free: the work moves to UpdateDATA,
    // which goes with the loader.
    void overflowFolder_data() { transferBase_data(); }
    void overflowFolder()
    {
        QFETCH(bool, zipped);
        // The package file measured: the archive, or each component file.
        const qint64 base = QFileInfo(zipped ? zip : loose + "/Base.bin").size();
        // For the archive both sizes are equal, as the same file is measured twice; in the folder
        // each component has its own size.
        const qint64 type = QFileInfo(zipped ? zip : loose + "/12.bin").size();
        QStringList asked;
        // One byte less than three times the smaller file is too little for both transfers. With
        // sizes of 100 and 120 bytes the probe answers 299, below the 300 and 360 needed.
        ICompontentManager::setSpaceProbe([&](const QString &folder) {
            asked << folder;
            return 3 * qMin(base, type) - 1;
        });
        const QString overflow = homeFolder() + "/UpdateDATA";
        QCOMPARE(ICompontentManager::overSizedTmpDir(), overflow);
        {
            auto manager = loader(zipped);
            QString baseCopy, typeCopy;
            QVERIFY(manager->transferComponent(ICompontentManager::Base, &baseCopy));
            QVERIFY(manager->changeMachineType(kType12));
            QVERIFY(manager->transferComponent(ICompontentManager::Machine, &typeCopy));
            QCOMPARE(QFileInfo(baseCopy).path(), overflow);
            QCOMPARE(QFileInfo(typeCopy).path(), overflow);
            QCOMPARE(componentContent(typeCopy), QByteArray("type 12"));
            // The free space is asked for the working folder, although the copies end up in the
            // overflow folder.
            QVERIFY(asked.contains(private_->path()));
        }
        QVERIFY(!QFileInfo::exists(overflow));
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());

        // Exactly three times the size is enough.
        ICompontentManager::setSpaceProbe([&](const QString &) { return 3 * base; });
        // The probe now answers exactly 3 * base, so this part transfers the base component alone
        // and expects it in the private folder.
        auto manager = loader(zipped);
        QString baseCopy;
        QVERIFY(manager->transferComponent(ICompontentManager::Base, &baseCopy));
        QCOMPARE(QFileInfo(baseCopy).path(), private_->path());
        // Runs the destructor before the check, as that is where the loader removes its copies.
        manager.reset();
        QCOMPARE(ZipTest::allEntries(private_->path()), QStringList());
    }

    // A constructor that throws still removes the overflow folder.
    void failedConstructionRemovesOverflowFolder()
    {
        // C++ does not run the destructor of an object whose constructor threw, so the clean-up
        // must not depend on the loader being complete.
        const QString overflow = ICompontentManager::overSizedTmpDir();
        ZipTest::putFile(overflow + "/left.zip", "left");
        QVERIFY(orderedZip({loose + "/Base.bin"}, p("stick/Vorla_nocred.zip")));
        QCOMPARE(constructionError<ZippedComponentLoadingManager>(p("stick/Vorla_nocred.zip"), private_->path()),
                 QString("Zip file doesn't contain credentials"));
        QVERIFY(!QFileInfo::exists(overflow));

        // The first half has removed the folder, so it is filled again for the other loader.
        ZipTest::putFile(overflow + "/left.bin", "left");
        QFile::remove(loose + "/Credentials.cred");
        QCOMPARE(constructionError<ExtractedComponentLoadingManager>(loose, private_->path()),
                 QString("Installation folder doesn't contain credentials"));
        QVERIFY(!QFileInfo::exists(overflow));
    }

    // Without a working folder given, a loader makes a private one and removes it.
    void ownWorkingFolder()
    {
        // Declared outside the block so that the path can still be checked after the loader is
        // destroyed.
        QString folder, base;
        {
            ZippedComponentLoadingManager manager(zip);
            folder = manager.workFolder();
            QVERIFY(folder.startsWith(QDir::tempPath() + "/components-"));
            // Masks out the read bits of group and others and expects none, so other users cannot
            // list the deciphered files.
            QCOMPARE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
            QVERIFY(manager.transferComponent(ICompontentManager::Base, &base));
            QVERIFY(base.startsWith(folder));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }
};

PANEL_TEST_MAIN(TestComponentLoaders)
#include "tst_componentloaders.moc"
