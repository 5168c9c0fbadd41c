/*
 * Feeds key and vector through the updater's settings file and proves, by decrypting a real
 * container, which keys the static Encryption class ends up holding. Each test writes the settings
 * first and then constructs a CBackend, because construction is the moment the keys are handed
 * over. The container is built once in initTestCase and shared. Since Encryption keeps its keys
 * between tests, each case must also overcome what was set before it.
 */
#include "hmi_commonsource/Backend/Misc/tests/logcapture.h"
#include "hmi_commonsource/Backend/Misc/updatersettings.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/cbackend.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"
#include "updater/ZipLib/tests/ziptestutil.h"

#include <QSettings>

using namespace ZipTest;

// The updater's backend hands the file cipher the keys of its settings file.
class TestPelmarCipherKeys : public QObject
{
    Q_OBJECT

    QString work;

    void writeSettings(const QByteArray &aesKey, const QByteArray &initVector)
    {
        QSettings settings(Config::UpdaterSettings::filePath(), QSettings::IniFormat);
        settings.setValue("NetworkDrive/DefaultPassword", "unchanged");
        // An empty argument removes the entry, so the file then holds no such key rather than one
        // with an empty value.
        if (aesKey.isEmpty())
            settings.remove("ZipLib/AesKey");
        else
            settings.setValue("ZipLib/AesKey", QString::fromLatin1(aesKey));
        if (initVector.isEmpty())
            settings.remove("ZipLib/AesInitVector");
        else
            settings.setValue("ZipLib/AesInitVector", QString::fromLatin1(initVector));
        // sync writes the values out now, so that status can report a write error and the file
        // exists before its permissions are set.
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
        QFile::setPermissions(Config::UpdaterSettings::filePath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // A container made by hand with the test keys: "panel" with its fill and trailer.
    void putContainer(const QString &path)
    {
        // The text and its fill make 5 + 11 = 16 bytes, and the trailer adds 16 more, so the
        // container is 32 bytes long.
        QByteArray plain =
            QByteArray("panel") + QByteArray(11, '\0') + QByteArray::fromHex("000B0400020301010101010100000000");
        const QByteArray key = xorKey();
        // The key repeats over the data: with a 16-byte key, byte 16 meets key byte 0 again.
        // Applying the same XOR twice restores the plain bytes.
        for (int i = 0; i < plain.size(); ++i)
            plain[i] = char(plain[i] ^ key[i % key.size()]);
        putFile(path, plain);
    }

private slots:
    void initTestCase()
    {
        TestSupport::StubTool::install("blkid");
        QVERIFY(Config::UpdaterSettings::filePath().startsWith(TestSupport::sandboxRoot()));
        work = QDir::tempPath() + "/keys";
        QVERIFY(QDir().mkpath(work));
        putContainer(work + "/panel.bin");
    }

    void keysFromTheSettingsFile()
    {
        // Keys set before are replaced by those of the settings file.
        QVERIFY(Encryption::setKeyMaterial("other key 16 ch.", "other vector 16."));
        writeSettings(aesKey(), initVector());
        QScopedPointer<CBackend> backend(new CBackend("Update_Vorla"));
        QVERIFY(Encryption::decryptFile(work + "/panel.bin", work + "/panel", Encryption::XOR));
        QCOMPARE(fileBytes(work + "/panel"), QByteArray("panel"));
    }

    // An earlier test may have left valid keys in Encryption, so a refusal here also shows that a
    // backend started without keys does not keep the old ones.
    void withoutKeysTheCipherRefuses()
    {
        writeSettings({}, {});
        QScopedPointer<CBackend> backend(new CBackend("Update_Vorla"));
        // The capture begins after the backend is built, so start-up messages stay out of the
        // exact list compared below.
        LogCapture log;
        QVERIFY(!Encryption::decryptFile(work + "/panel.bin", work + "/again", Encryption::XOR));
        QCOMPARE(log.texts(QtCriticalMsg), QStringList {"Cipher keys not configured"});
        QVERIFY(!QFileInfo::exists(work + "/again"));
    }
};

PANEL_GUI_TEST_MAIN(TestPelmarCipherKeys)
#include "tst_pelmarcipherkeys.moc"
