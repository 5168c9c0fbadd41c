/*
 * Drives the running updater through its real window and checks every text visible on it against
 * the source texts and the English translation file. The backend is started once and shared; a
 * test brings up a page or message box by a click, a QML function or a C++ call, waits until it is
 * visible, and then calls untranslated. Pages and boxes are closed again after use because the
 * next test works on the same window. The language switch stands last, since it ends the French
 * session on which the earlier tests rely.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/quickitems.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "testing/support/textcoverage.h"
#include "updater/Backend/cbackend.h"
#include "updater/Backend/chomescreen.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>

using TestFiles::putFile;
using TestSupport::clickCentre;
using TestSupport::findItem;

// The updater as an operator reads it: the whole program in the sandbox, started in
// French, of which no file ships, so that every text must come from the English file
// beneath. Each page and message box is checked while it is shown.
class TestPelmarTexts : public QObject
{
    Q_OBJECT

    TestSupport::TranslationFile sources;
    // Filled once in initTestCase, then only used for comparison by untranslated.
    TestSupport::TranslationFile english;
    QScopedPointer<CBackend> backend;
    // Both pointers are plain references into the running backend and are set after it is built.
    // They must not be used once cleanupTestCase has reset it.
    CHomeScreen *home = nullptr;
    QQuickItem *homePage = nullptr;

    QQuickItem *root() const { return backend->quickWindow()->contentItem(); }
    // Searches the tree at each call instead of keeping pointers, so an item created later is
    // found too. The backend and its window must exist.
    QQuickItem *item(const QString &name) const { return findItem(root(), name); }

    // Returns the faults as text, empty when there are none, instead of asserting here: QVERIFY
    // would leave only this helper, while the caller's QVERIFY2 ends the test and reports the page
    // concerned.
    QString untranslated() const
    {
        const QStringList faults = TestSupport::untranslatedTexts(TestSupport::visibleTexts(root()), sources, english);
        if (faults.isEmpty())
            return QString();
        return QStringLiteral("shown without an English text (add them to pelmar_en_GB.ts):\n  ")
            + faults.join(QStringLiteral("\n  "));
    }

private slots:
    void initTestCase()
    {
        // read returns its problem as a string, so empty means success. Without both files the
        // comparison would have nothing to rest on, so the whole run stops here.
        QVERIFY2(sources.read(QStringLiteral(PELMAR_SOURCE_TEXTS)).isEmpty(), PELMAR_SOURCE_TEXTS);
        QVERIFY2(english.read(QStringLiteral(PELMAR_ENGLISH_TS)).isEmpty(), PELMAR_ENGLISH_TS);
        TestSupport::StubTool::install("blkid");
        // The language has to be in the configuration before the backend is constructed, as the
        // start takes it from there.
        putFile(TestSupport::sandboxPath("/home/quelto/Configuration.ini"), "MaschinenNr=5\nLastLanguageCode=fr_FR\n");
        backend.reset(new CBackend("Update_Vorla"));
        // The static cast does not check the type, so getHomeScreenObject must really deliver a
        // CHomeScreen; the next line catches only null.
        home = static_cast<CHomeScreen *>(CBackendBase::getHomeScreenObject());
        QVERIFY(home);
        homePage = item("homePage");
        QVERIFY(homePage);
        TestSupport::settle(200);
    }

    // The backend is destroyed while its message handler is still installed, and only then does
    // Qt's default handler return.
    void cleanupTestCase()
    {
        backend.reset();
        qInstallMessageHandler(nullptr);
    }

    void frenchStartShowsEnglish()
    {
        // The code stays fr_FR although the texts are English, so the fallback works text by text
        // and does not switch the language.
        QCOMPARE(backend->controlPropertyData()->value("languageCode").toString(), QString("fr_FR"));
        QVERIFY(item("startUpScreen")->isVisible());
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QStringList shown = TestSupport::visibleTexts(root());
        // contains compares whole entries, so the label must match exactly. It also proves that
        // texts were collected at all, as an empty list would pass the check above.
        QVERIFY2(shown.contains("Change language"), qPrintable(shown.join('|')));
    }

    // The update page of a user with every tab, each tab shown by its key.
    void updatePageEveryTab()
    {
        // The login comes first, because the tabs offered depend on the user and the loop below
        // needs all three keys visible.
        QVERIFY(home->requestLogin("kl", "6172"));
        // A QML function with untyped parameters takes them as QVariant, so a plain bool argument
        // would not match. A failed call shows up as the page never becoming visible.
        QMetaObject::invokeMethod(homePage, "showUpdateScreen", Q_ARG(QVariant, false));
        QTRY_VERIFY(item("updatePage")->isVisible());
        // The index is the number in the key's object name: entry 0 belongs to tabButton0. A
        // further tab needs an entry here and a higher bound in the loop.
        const QStringList expected[] = {{"Create backup", "Service information", "IP address"},
                                        {"Install", "Delete old application", "Display size"},
                                        {"Function", "Code"}};
        for (int tab = 0; tab < 3; ++tab) {
            QQuickItem *key = item("tabButton" + QString::number(tab));
            QVERIFY(key && key->isVisible());
            QVERIFY(clickCentre(key));
            // The new tab gets time to appear before the texts are read; otherwise those of the
            // previous tab could be checked again.
            TestSupport::settle(100);
            const QString faults = untranslated();
            QVERIFY2(faults.isEmpty(), qPrintable(faults));
            const QStringList shown = TestSupport::visibleTexts(root());
            for (const QString &text : expected[tab])
                QVERIFY2(shown.contains(text),
                         qPrintable(text + " on tab " + QString::number(tab) + ": " + shown.join('|')));
        }
    }

    // The question after an installation, and the message box's other button sets.
    void restartQuestionInEnglish()
    {
        // The call returns while the question is still open, which lets the test read the box and
        // answer it.
        home->rebootMachineSequence();
        QQuickItem *box = item("messageBoxDialog");
        QTRY_VERIFY(box->isVisible());
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Only the texts inside the box are collected, so a label such as OK on the page behind
        // cannot satisfy the check.
        const QStringList shown = TestSupport::visibleTexts(box);
        for (const char *text : {"The process is complete. Restart now?", "Information", "OK", "Cancel"})
            QVERIFY2(shown.contains(QLatin1String(text)), qPrintable(text + QStringLiteral(" in ") + shown.join('|')));
        // The box must be gone before the next test opens its own, or that test would find the old
        // one still visible.
        QVERIFY(clickCentre(findItem(box, "cmd2")));
        QTRY_VERIFY(!box->isVisible());
    }

    // The enum values travel as int because the column is declared as int, and the test casts them
    // back. A row's labels must be visible, but their order is not checked.
    void messageBoxesInEnglish_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("OK") << int(HMI::OK) << QStringList {"OK"};
        QTest::newRow("Yes, No, Cancel") << int(HMI::YesNoCancel) << QStringList {"Yes", "No", "Cancel"};
        QTest::newRow("Retry, Cancel") << int(HMI::RetryCancel) << QStringList {"Retry", "Cancel"};
        QTest::newRow("Abort, Retry, Ignore") << int(HMI::AbortRetryIgnore) << QStringList {"Abort", "Retry", "Ignore"};
    }
    void messageBoxesInEnglish()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, labels);
        // Title and question are fixed test texts; the button labels are what comes from the
        // program.
        HMI::CMessageBoxDialog::Show(QStringLiteral("A question"), QStringLiteral("A caption"),
                                     HMI::MessageBoxButtons(buttons), false);
        QQuickItem *box = item("messageBoxDialog");
        QTRY_VERIFY(box->isVisible());
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QStringList shown = TestSupport::visibleTexts(box);
        for (const QString &label : labels)
            QVERIFY2(shown.contains(label), qPrintable(label + " in " + shown.join('|')));
        // The click on cmd1 closes the box in all four rows, including the one with a single
        // button.
        QVERIFY(clickCentre(findItem(box, "cmd1")));
        QTRY_VERIFY(!box->isVisible());
    }

    // The file browser and the language page, opened from the pages' own functions.
    void otherPagesInEnglish_data()
    {
        // The first column names the function of the home page to call, the second the object name
        // of the page it should show.
        QTest::addColumn<QString>("show");
        QTest::addColumn<QString>("page");
        QTest::newRow("file browser") << "showFileBrowserScreen"
                                      << "fileBrowser";
        QTest::newRow("languages") << "showLanguagePage"
                                   << "languagePage";
    }
    void otherPagesInEnglish()
    {
        QFETCH(QString, show);
        QFETCH(QString, page);
        QMetaObject::invokeMethod(homePage, qPrintable(show));
        // Looked up after the call, so that a page created only on demand is found as well.
        QQuickItem *shownPage = item(page);
        QVERIFY2(shownPage, qPrintable(page));
        QTRY_VERIFY(shownPage->isVisible());
        TestSupport::settle(100);
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Leaves no page open for the next row or test.
        QMetaObject::invokeMethod(homePage, "hideAllScreens");
    }

    // A language chosen on the language page changes the start page's texts at once,
    // to German (a test file) and back to English.
    void liveLanguageSwitchOfTheStartPage()
    {
        // Earlier tests have left other pages behind, so the start page is brought back before its
        // texts are read.
        QMetaObject::invokeMethod(homePage, "showStartScreen");
        QTRY_VERIFY(item("startUpScreen")->isVisible());
        TestSupport::settle(100);
        QVERIFY(TestSupport::visibleTexts(root()).contains("Technician name"));
        // Goes the operator's way: open the language page, click the entry named after the code,
        // such as language_de_DE, and wait until the page closes and the code has changed. A
        // failed check leaves only the lambda, and the text checks after the call then report the
        // missing switch.
        const auto choose = [this](const char *code) {
            QVERIFY(clickCentre(item("changeLanguageButton")));
            QTRY_VERIFY(item("languagePage")->isVisible());
            TestSupport::settle(100);
            QVERIFY(clickCentre(item(QLatin1String("language_") + QLatin1String(code))));
            QTRY_VERIFY(!item("languagePage")->isVisible());
            QTRY_COMPARE(backend->controlPropertyData()->value("languageCode").toString(), QLatin1String(code));
            TestSupport::settle(100);
        };
        choose("de_DE");
        QStringList shown = TestSupport::visibleTexts(root());
        QVERIFY2(shown.contains("Name des Technikers") && shown.contains("Sprache wechseln"),
                 qPrintable(shown.join('|')));
        // The old text must also be gone; finding the new one alone would not rule out that both
        // are shown.
        QVERIFY(!shown.contains("Technician name"));
        choose("en_GB");
        shown = TestSupport::visibleTexts(root());
        QVERIFY2(shown.contains("Technician name") && shown.contains("Change language"), qPrintable(shown.join('|')));
        QVERIFY(!shown.contains("Name des Technikers"));
    }
};

// A QApplication, as the program has: the file browser's model draws its icons with widgets.
PANEL_TEST_MAIN_IMPL(QApplication, TestPelmarTexts)
#include "tst_pelmartexts.moc"
