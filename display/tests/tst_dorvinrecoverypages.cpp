/*
 * Runs Qt Quick tests of the two recovery pages against the real screen backends, with a sandboxed
 * file tree and a scripted stick instead of the panel's own. When an engine appears, the setup
 * object builds the home fixture once and publishes the backends and a probe as context
 * properties. The QML side then uses the probe to lay out files, make backups and read back
 * results. Setup and probe share that one fixture, so the probe works only between its creation
 * and cleanupTestCase().
 */
#include "display/tests/homefixture.h"
#include "hmi_commonsource/Backend/backup.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/Backend/restorebackup.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

// The pages' view of the sandbox: files, the scripted stick's calls, the
// traceability log, a real backup, the load check and the review screenshots.
class RecoveryProbe : public QObject
{
    Q_OBJECT

public:
    // Borrowed from RecoveryPagesSetup, which sets it after building the fixture and clears it
    // before deleting it. The methods that go through it need it set.
    HomeFixture *fixture = nullptr;

    static QString home() { return TestSupport::sandboxPath("/home/quelto"); }

    Q_INVOKABLE QString path(const QString &panelPath) const { return TestSupport::sandboxPath(panelPath); }
    Q_INVOKABLE void putFile(const QString &panelPath, const QString &text) const
    {
        TestFiles::putFile(path(panelPath), text.toUtf8());
    }
    Q_INVOKABLE QString text(const QString &panelPath) const
    {
        return QString::fromUtf8(TestFiles::fileBytes(path(panelPath)));
    }
    Q_INVOKABLE bool exists(const QString &panelPath) const { return QFileInfo::exists(path(panelPath)); }
    Q_INVOKABLE QStringList usbCalls() const { return fixture->usb->calls; }
    Q_INVOKABLE QString eichung() const
    {
        // The file name is built from today's date, so this reads the current day's log only.
        return QString::fromUtf8(TestFiles::fileBytes(
            Config::ConfigurationBase::strTESTLAUF_DIR
            + HMI::CLogMessage::fileName(HMI::CLogMessage::LogFile::Eichung, QDate::currentDate())));
    }

    // A fresh sandbox: the edge bander's project folder, an empty stick and no
    // local backups.
    Q_INVOKABLE void reset()
    {
        // All three trees go, so nothing of an earlier test remains. /RecoverBackup is not made
        // again below: the pages meet a missing folder, not an empty one.
        for (const QString &folder : {home(), path("/tmp/quelto/USB/sda1"), path("/RecoverBackup")})
            QDir(folder).removeRecursively();
        QDir().mkpath(home() + "/P_Vorla_17/Log");
        QDir().mkpath(path("/tmp/quelto/USB/sda1"));
        TestFiles::putFile(home() + "/P_Vorla_17/Configuration.ini", "MaschinenNr=12.34\n");
        // From here usbCalls() lists only what happened after the reset.
        fixture->usb->calls.clear();
    }

    // A home that a restore accepts, backed up by the real backup and moved into
    // the local backup folder; the file's name.
    Q_INVOKABLE QString makeLocalBackup()
    {
        // These files join the Configuration.ini that reset() wrote, so reset() belongs before
        // this call.
        TestFiles::putFile(home() + "/start-app.sh", "#!/bin/sh\n");
        TestFiles::putFile(home() + "/codesys/data/PlcLogic/Application/Application.app", "application");
        TestFiles::putFile(home() + "/Vorla/Vorla", "program");
        TestFiles::putFile(home() + "/P_Vorla_17/Alarms/alarms.csv", "alarms as backed up");
        Backup backup(fixture->usb);
        // An empty name tells the caller that the backup or the move below failed.
        if (backup.creatBackup(home(), home() + "/P_Vorla_17/Log/CoreDumps") != Backup::NoError)
            return QString();
        const QString name = backup.getMachineBackupFileName();
        QDir().mkpath(path("/RecoverBackup"));
        // QFile::rename() does not overwrite: a second backup of the same name fails here unless
        // reset() has cleared the folder in between.
        if (!QFile::rename(path("/tmp/quelto/USB/sda1/") + name, path("/RecoverBackup/") + name))
            return QString();
        return name;
    }

    // A TAR backup on the stick with a snapshot and the project's configuration,
    // the file cut inside the configuration's data (at 2048 of its bytes).
    Q_INVOKABLE bool makeCutTarBackup(const QString &name) const
    {
        // The tree to pack lies outside the home folder and is emptied first, so the archive holds
        // just the two files written here.
        const QString source = path("/tmp/tarsource");
        QDir(source).removeRecursively();
        const QString project = source + "/home/quelto/P_Vorla_17/";
        TestFiles::putFile(project + "Recovery/snap/Alarms/a.txt", "alarms of snap");
        // Each line carries its own offset: the first line has 15 bytes, so "Line15=value"
        // follows, then "Line28=value". No line repeats, so the first 512 bytes can be found
        // unmistakably in the archive. At 6000 bytes or more, the cut at 2048 falls well inside.
        QByteArray configuration = "MaschinenNr=99\n";
        while (configuration.size() < 6000)
            configuration += "Line" + QByteArray::number(configuration.size()) + "=value\n";
        TestFiles::putFile(project + "Configuration.ini", configuration);
        const QString archive = path("/tmp/quelto/USB/sda1/") + name;
        QProcess tar;
        // tar packs in the order given: the snapshot comes first and stays whole, the
        // configuration last and takes the cut. With -C the entries are named relative to the
        // source tree.
        tar.start("tar",
                  {"-C", source, "-cf", archive, "home/quelto/P_Vorla_17/Recovery",
                   "home/quelto/P_Vorla_17/Configuration.ini"});
        // waitForFinished() is also false when tar could not be started.
        if (!tar.waitForFinished(60000) || tar.exitCode() != 0)
            return false;
        const QByteArray bytes = TestFiles::fileBytes(archive);
        // An uncompressed archive holds the file's bytes as they are, so this finds where the data
        // begins, behind its header. Were that at 4096, the file would be cut to 6144 bytes, while
        // the header still announces the full size.
        const int at = bytes.indexOf(configuration.left(512));
        if (at < 0)
            return false;
        TestFiles::putFile(archive, bytes.left(at + 2048));
        return true;
    }

    Q_INVOKABLE QStringList loadProblems(const QString &url) const
    {
        TestSupport::QmlLoadOptions options;
        // The load check gets the same names as the test engine, so a page that binds to a backend
        // finds it here too.
        options.contextProperties = contextProperties();
        return TestSupport::qmlLoadProblems(QUrl(url), options);
    }

    Q_INVOKABLE QString reviewShot(QQuickItem *item, const QString &name) const
    {
        return TestSupport::grabReviewScreenshot(item, name);
    }

    // One map serves both the test engine and the load check, so the two cannot drift apart. The
    // map only points to the backends; they stay with the screen.
    QVariantMap contextProperties() const
    {
        CHomeScreen *screen = fixture->screen.data();
        return {
            {"recoveryScreenBackend", QVariant::fromValue<QObject *>(screen->getRecoveryScreenBackend())},
            {"recoveryScreenControlData",
             QVariant::fromValue<QObject *>(screen->getRecoveryScreenBackend()->controlPropertyData())},
            {"recoverBackupScreenBackend", QVariant::fromValue<QObject *>(screen->getRecoveryBackupScreenBackend())},
            {"recoverBackupScreenControlData",
             QVariant::fromValue<QObject *>(screen->getRecoveryBackupScreenBackend()->controlPropertyData())},
            {"homeScreenControlData", QVariant::fromValue<QObject *>(screen->controlPropertyData())},
        };
    }
};

// The two recovery pages against the real backends of the tool's home screen, on the
// sandbox's edge-bander folder and a scripted stick.
class RecoveryPagesSetup : public QObject
{
    Q_OBJECT

public:
    RecoveryPagesSetup() { TestSupport::initTestProcess(); }

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Qt Quick Test may hand over more than one engine. The fixture is built for the first
        // only, while the context properties below are set on each.
        if (!m_fixture) {
            TestSupport::StubTool::install("mount");
            TestSupport::StubTool::install("umount");
            Encryption::setKeyMaterial(ZipTest::aesKey(), ZipTest::initVector());
            // Both readers report 1 << 40 bytes, one TiB, so the result does not depend on the
            // host's disk. The qint64 is needed, as a 32-bit int cannot be shifted by 40.
            Backup::setTmpSpaceReader([] { return Backup::TmpSpace {qint64(1) << 40, -1}; });
            CRestoreBackup::setFreeSpaceReader([](const QString &) { return qint64(1) << 40; });
            CBackendBase::setImageVersionForTest("2.1");
            m_fixture.reset(new HomeFixture);
            m_fixture->build();
            // This must be the folder that reset() empties and from which makeLocalBackup()
            // fetches its file.
            m_fixture->usb->addStick("STICK", "/dev/sda1", TestSupport::sandboxPath("/tmp/quelto/USB/sda1/"));
            m_fixture->usb->freeSpaceMB = 1024;
            m_probe.fixture = m_fixture.data();
        }
        QQmlContext *context = engine->rootContext();
        const QVariantMap properties = m_probe.contextProperties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            context->setContextProperty(it.key(), it.value());
        // The probe is added here and not in contextProperties(), so pages in the load check do
        // not see it.
        context->setContextProperty("probe", &m_probe);
    }

    void cleanupTestCase()
    {
        // The pointer goes first, so the probe never holds a deleted fixture.
        m_probe.fixture = nullptr;
        m_fixture.reset();
    }

private:
    QScopedPointer<HomeFixture> m_fixture;
    RecoveryProbe m_probe;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_dorvinrecoverypages, RecoveryPagesSetup)
#include "tst_dorvinrecoverypages.moc"
