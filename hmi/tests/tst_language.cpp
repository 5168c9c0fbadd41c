/*
 * Drives CBackend::changeLanguage on one running backend and checks what follows: the number of
 * installed translators, the texts Qt then returns, the stored configuration and the change
 * signal. The backend starts once in initTestCase and is shared by the test functions, so a test
 * begins in the language its predecessor left. Qt Test runs them in declaration order, which is
 * why the start-up check comes first.
 */
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/configuration.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/backendfixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTranslator>

class CBackendTestAccess
{
public:
    static int translatorCount(const CBackend &b) { return b.m_translators.size(); }
};

namespace {

QByteArray configurationBytes()
{
    QFile file(Config::Configuration::m_strCONFIG_PATH);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QCoreApplication::translate returns the source text itself when no installed translator has it.
// A text that no loaded file supplies therefore comes back as its key, as the tests expect of
// "Backup".
QString fixtureText(const char *source)
{
    return QCoreApplication::translate("LanguageFixture", source);
}

} // namespace

// The language change over the translation files beside the program.
class TestLanguage : public QObject
{
    Q_OBJECT

    VorlaFixture::BackendFixture m_fixture;
    CBackend *m_backend = nullptr;

    QString languageCode() const { return m_backend->controlPropertyData()->value("languageCode").toString(); }

private slots:
    void initTestCase()
    {
        const QString error = m_fixture.prepare();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Written after prepare() and before start(), so that the backend starts from this single
        // line, which names no language. WriteOnly truncates the file, and close() flushes the
        // line in time.
        QFile config(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("MaschinenNr=202.01.001.15\n");
        config.close();
        m_backend = m_fixture.start();
    }
    void cleanupTestCase() { m_fixture.stop(); }

    void defaultLanguageAtStart()
    {
        QCOMPARE(CBackend::getCurrentLCID(), QString("en_GB"));
        QCOMPARE(languageCode(), QString("en_GB"));
        // The program's own English file lies beneath the machine's ("e_en_GB"), whose
        // texts replace the program's; what the machine's lacks comes from the program's.
        QCOMPARE(CBackendTestAccess::translatorCount(*m_backend), 2);
        QCOMPARE(fixtureText("Hello"), QString("Hello (English)"));
        QCOMPARE(fixtureText("Welcome"), QString("Welcome (program)"));
    }

    // Every file ending with the code and ".qm" is installed over the English one; a
    // ".bak" never.
    void matchingFiles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("de_DE") << "de_DE";
        // A bare region is enough, because only the end of the file name counts: a name ending in
        // "de_DE.qm" also ends in "DE.qm".
        QTest::newRow("DE") << "DE";
    }
    void matchingFiles()
    {
        QFETCH(QString, code);
        m_backend->changeLanguage(code);
        // Two German files on top of the two English ones make 4. The German files of the previous
        // row must be gone by then, or the second row would count more.
        QCOMPARE(CBackendTestAccess::translatorCount(*m_backend), 4);
        QCOMPARE(fixtureText("Hello"), QString("Hallo"));
        QCOMPARE(fixtureText("Goodbye"), QString("Tschuess"));
        QCOMPARE(fixtureText("Backup"), QString("Backup"));
    }

    void changeStoresAndAnnounces()
    {
        QSignalSpy trigger(m_backend, &CBackend::languageChangeTriggerChanged);
        m_backend->changeLanguage("fr_FR");
        QVERIFY(configurationBytes().contains("LastLanguageCode=fr_FR\n"));
        QVERIFY(Parameters::MachineParamDescription::m_strCONFIG_PATH.endsWith("ParameterNames_fr_FR.ini"));
        QCOMPARE(languageCode(), QString("fr_FR"));
        QCOMPARE(CBackend::getCurrentLCID(), QString("fr_FR"));
        QCOMPARE(trigger.count(), 1);
        // French lacks "Goodbye": it shows in English, not as its key.
        QCOMPARE(CBackendTestAccess::translatorCount(*m_backend), 3);
        QCOMPARE(fixtureText("Hello"), QString("Bonjour"));
        QCOMPARE(fixtureText("Goodbye"), QString("Goodbye (English)"));

        // Choosing the current language again must store and announce nothing. Comparing contents
        // would miss a rewrite with the same bytes, so the file is removed first and must stay
        // absent. The saved bytes are put back for the later tests.
        const QByteArray before = configurationBytes();
        QFile::remove(Config::Configuration::m_strCONFIG_PATH);
        m_backend->changeLanguage("fr_FR");
        QVERIFY(!QFile::exists(Config::Configuration::m_strCONFIG_PATH));
        QCOMPARE(trigger.count(), 1);
        QFile restore(Config::Configuration::m_strCONFIG_PATH);
        QVERIFY(restore.open(QIODevice::WriteOnly));
        restore.write(before);
    }

    // A language without any file shows English; English itself and a code that only
    // the English file matches install it once.
    void englishBeneath_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("translators");
        QTest::addColumn<QString>("hello");
        QTest::newRow("no file") << "it_IT" << 2 << "Hello (English)";
        QTest::newRow("English") << "en_GB" << 2 << "Hello (English)";
        QTest::newRow("only the English files match") << "GB" << 2 << "Hello (English)";
        QTest::newRow("German over English") << "de_DE" << 4 << "Hallo";
    }
    void englishBeneath()
    {
        QFETCH(QString, code);
        QFETCH(int, translators);
        QFETCH(QString, hello);
        m_backend->changeLanguage(code);
        // The code is published as requested even when no file matches: "it_IT" is reported
        // although the texts are English.
        QCOMPARE(languageCode(), code);
        QCOMPARE(CBackendTestAccess::translatorCount(*m_backend), translators);
        QCOMPARE(fixtureText("Hello"), hello);
        QCOMPARE(fixtureText("Goodbye"), QString(code == "de_DE" ? "Tschuess" : "Goodbye (English)"));
        QCOMPARE(fixtureText("Backup"), QString("Backup"));
        QCOMPARE(fixtureText("Welcome"), QString("Welcome (program)"));
    }

    // An accepted code ends up in the "LastLanguageCode=" line and in the name of the
    // "ParameterNames_" file, so path characters and line feeds must not get through. The line
    // feed rows matter because "$" in a regular expression also matches just before a final line
    // feed.
    void refusedCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("path") << "../x";
        QTest::newRow("three groups") << "de_DE_x";
        QTest::newRow("empty") << "";
        QTest::newRow("digits") << "de1";
        QTest::newRow("leading underscore") << "_DE";
        QTest::newRow("line feed after language") << "de\n";
        QTest::newRow("line feed after region") << "de_DE\n";
    }
    void refusedCodes()
    {
        QFETCH(QString, code);
        const QByteArray before = configurationBytes();
        const QString current = CBackend::getCurrentLCID();
        QSignalSpy trigger(m_backend, &CBackend::languageChangeTriggerChanged);
        // Set before the call: Qt Test swallows the warning in exactly this wording and fails the
        // row if it does not arrive.
        QTest::ignoreMessage(QtWarningMsg, qPrintable("Language code refused: " + code));
        m_backend->changeLanguage(code);
        QCOMPARE(configurationBytes(), before);
        QCOMPARE(CBackend::getCurrentLCID(), current);
        QCOMPARE(languageCode(), current);
        QCOMPARE(trigger.count(), 0);
    }

    void listedCodesPass_data()
    {
        QTest::addColumn<QString>("code");
        // These codes go straight to the check, without changing the backend's language. The
        // region is optional, and "de" and "DE" both pass.
        for (const char *code : {"de_DE", "sr_SR", "en_EN", "en_GB", "fr_FR", "it_IT", "pl_PL", "de", "DE"})
            QTest::newRow(code) << QString(code);
    }
    void listedCodesPass()
    {
        QFETCH(QString, code);
        QVERIFY(Language::Switching::isAcceptableCode(code));
    }
};

PANEL_GUI_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
