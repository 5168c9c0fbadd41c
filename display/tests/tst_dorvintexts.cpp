/*
 * Starts the whole tool in French and checks the texts on its real window, page by page and box by
 * box. Clicks go to items found by name, and after each step the visible texts are compared with
 * the source texts and the English file. All tests share one backend and window made in
 * initTestCase(), so each must leave the start page showing for the next. The last one changes the
 * language and ends in English.
 */
#include "display/Backend/cbackend.h"
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/tests/testfiles.h"
#include "testing/support/quickitems.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "testing/support/textcoverage.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

using TestFiles::putFile;
using TestSupport::clickCentre;
using TestSupport::findItem;

namespace {

// Searches depth first and returns the first visible item whose text equals the given one, or
// null. The match is exact: "Exit" is not found in a longer label. An item without a text property
// counts as empty, and its children are still searched.
QQuickItem *itemShowing(QQuickItem *root, const QString &text)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->isVisible() && child->property("text").toString() == text)
            return child;
        if (QQuickItem *found = itemShowing(child, text))
            return found;
    }
    return nullptr;
}

} // namespace

// The tool as an operator reads it: the whole program in the sandbox, started in French,
// of which no file ships, so that every text must come from the English file beneath.
class TestDorvinTexts : public QObject
{
    Q_OBJECT

    QString home = TestSupport::sandboxPath("/home/quelto");
    // The texts the program's source uses; the other file holds their English. A shown text is a
    // fault when it is in the first but has no English in the second.
    TestSupport::TranslationFile sources;
    TestSupport::TranslationFile english;
    QScopedPointer<CBackend> backend;
    // Belongs to the backend's QML engine, so it is valid only from initTestCase() until the
    // backend is reset.
    QQuickWindow *window = nullptr;

    QQuickItem *root() const { return window->contentItem(); }
    QQuickItem *item(const QString &name) const { return findItem(root(), name); }

    // The shown texts that are source texts without English, for the failure message.
    QString untranslated() const
    {
        // Only visible texts are looked at, so a page or box has to be open when this is called.
        // An empty result means no fault.
        const QStringList shown = TestSupport::visibleTexts(root());
        const QStringList faults = TestSupport::untranslatedTexts(shown, sources, english);
        if (faults.isEmpty())
            return QString();
        return QStringLiteral("shown without an English text (add them to dorvin_en_GB.ts):\n  ")
            + faults.join(QStringLiteral("\n  "));
    }

private slots:
    void initTestCase()
    {
        // read() reports success by an empty result; on failure the message names the file.
        QVERIFY2(sources.read(QStringLiteral(DORVIN_SOURCE_TEXTS)).isEmpty(), DORVIN_SOURCE_TEXTS);
        QVERIFY2(english.read(QStringLiteral(DORVIN_ENGLISH_TS)).isEmpty(), DORVIN_ENGLISH_TS);
        TestSupport::StubTool::install("blkid");
        QDir().mkpath(home + "/P_Vorla_17/Log");
        // The tool reads the language from the machine class's configuration.
        putFile(home + "/P_Vorla_17/Configuration.ini", "MaschinenNr=12.34\nLastLanguageCode=fr_FR\n");
        Config::Configuration::setStartValues();
        // The order matters: configuration file, start values, then the backend, which takes its
        // language from them.
        backend.reset(new CBackend(QString(), nullptr));
        const QList<QObject *> roots = backend->engine()->rootObjects();
        // The engine has no root object when the main QML file failed to load.
        QVERIFY(!roots.isEmpty());
        window = qobject_cast<QQuickWindow *>(roots.first());
        QVERIFY(window);
        TestSupport::settle(200);
    }

    // Takes the engine and its window down here and not only when the test object is destroyed.
    void cleanupTestCase() { backend.reset(); }

    // French has no file: the start page reads English, not its keys.
    void frenchStartShowsEnglish()
    {
        // The chosen language stays French although English is shown: only the text lookup falls
        // back, not the setting.
        QCOMPARE(backendControlCode(), QString("fr_FR"));
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QStringList shown = TestSupport::visibleTexts(root());
        for (const char *text : {"Create backup", "Recover backup", "IP address", "Languages", "Exit"})
            QVERIFY2(shown.contains(QLatin1String(text)), qPrintable(text + QStringLiteral(" in ") + shown.join('|')));
        // A raw key on the screen would mean that the English file was not reached.
        QVERIFY2(!shown.contains("CreateBackup"), qPrintable(shown.join('|')));
    }

    // Every page the start page opens, each checked while it is shown.
    void everyPageInEnglish_data()
    {
        // A row names the button's key, the page it opens and the item that closes it again. The
        // language page is closed by choosing a language, and French is picked so that the later
        // rows and tests keep the starting language.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("closer");
        QTest::newRow("data recovery") << "Recovery"
                                       << "recoveryScreen"
                                       << "homeButton";
        QTest::newRow("restore backup") << "RecoverBackup"
                                        << "recoverBackupScreen"
                                        << "homeButton";
        QTest::newRow("languages") << "Languages"
                                   << "languagePage"
                                   << "language_fr_FR";
    }
    void everyPageInEnglish()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        QFETCH(QString, closer);
        QVERIFY(clickCentre(item("button_" + key)));
        QQuickItem *shownPage = item(page);
        QVERIFY(shownPage);
        // The page item can exist while hidden, so finding it is not enough; it must become
        // visible.
        QTRY_VERIFY(shownPage->isVisible());
        TestSupport::settle(100);
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // The search starts at the page and not at the root, as both recovery pages have an item
        // named homeButton.
        QVERIFY(clickCentre(findItem(shownPage, closer)));
        // The next row clicks on the start page, so this page must be gone first.
        QTRY_VERIFY(!shownPage->isVisible());
    }

    // Every button set of the message box, and the box the start page opens itself.
    void messageBoxesInEnglish_data()
    {
        // The button set travels as an int and is cast back to its enum in the test.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("OK") << int(HMI::OK) << QStringList {"OK"};
        QTest::newRow("OK, Cancel") << int(HMI::OKCancel) << QStringList {"OK", "Cancel"};
        QTest::newRow("Yes, No") << int(HMI::YesNo) << QStringList {"Yes", "No"};
        QTest::newRow("Yes, No, Cancel") << int(HMI::YesNoCancel) << QStringList {"Yes", "No", "Cancel"};
        QTest::newRow("Retry, Cancel") << int(HMI::RetryCancel) << QStringList {"Retry", "Cancel"};
        QTest::newRow("Abort, Retry, Ignore") << int(HMI::AbortRetryIgnore) << QStringList {"Abort", "Retry", "Ignore"};
    }
    void messageBoxesInEnglish()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, labels);
        // The call returns with the box still open, so the test can look at it and click. Question
        // and caption are plain words, not text keys, which leaves the button labels to be
        // checked.
        HMI::CMessageBoxDialog::Show(QStringLiteral("A question"), QStringLiteral("A caption"),
                                     HMI::MessageBoxButtons(buttons), false);
        QQuickItem *box = item("messageBoxDialog");
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        const QString faults = untranslated();
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Only the box's own texts count, so a label on the page behind it cannot satisfy the
        // check.
        const QStringList shown = TestSupport::visibleTexts(box);
        for (const QString &label : labels)
            QVERIFY2(shown.contains(label), qPrintable(label + " in " + shown.join('|')));
        // Each set has a first button, so cmd1 closes the box in every row.
        QVERIFY(clickCentre(findItem(box, "cmd1")));
        QTRY_VERIFY(!box->isVisible());
    }

    // The texts change the moment a language is chosen, both ways.
    void languageChangesAtOnce()
    {
        // The language is still French here, so the labels are English to begin with.
        QVERIFY(itemShowing(root(), "Exit"));
        QVERIFY(clickCentre(item("button_Languages")));
        QVERIFY(clickCentre(item("language_de_DE")));
        QCOMPARE(backendControlCode(), QString("de_DE"));
        // The new texts arrive through the event loop, hence the repeated check. On failure the
        // message lists what is shown.
        QTRY_VERIFY2(itemShowing(root(), "Beenden"), qPrintable(TestSupport::visibleTexts(root()).join('|')));
        QVERIFY(itemShowing(root(), "Sicherung erstellen"));
        // German lacks the others: English beneath.
        QVERIFY(itemShowing(root(), "Recover backup"));
        QCOMPARE(backendControlCode(), QString("de_DE"));

        // The way back proves that a language can be left again and that no German label stays
        // behind.
        QVERIFY(clickCentre(item("button_Languages")));
        QVERIFY(clickCentre(item("language_en_GB")));
        QTRY_VERIFY(itemShowing(root(), "Exit"));
        QVERIFY(itemShowing(root(), "Create backup"));
        QVERIFY(!itemShowing(root(), "Beenden"));
        QCOMPARE(backendControlCode(), QString("en_GB"));
    }

private:
    // Reads the code from the property map that is also published to QML, so this is the value the
    // pages see.
    QString backendControlCode() const { return backend->controlPropertyData()->value("languageCode").toString(); }
};

PANEL_GUI_TEST_MAIN(TestDorvinTexts)
#include "tst_dorvintexts.moc"
