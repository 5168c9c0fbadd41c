/*
 * Drives XpdfItem with the PDF files of the fixtures folder: opening with and without a password,
 * paging, zoom, search, drawing in a window, use from QML and file names outside ASCII. Test cases
 * make their own item, so no document passes from one to the next, but the loaded renderer library
 * stays with the process. Qt Test runs the slots in the order they are declared, so the check that
 * nothing is loaded yet has to stand before the cases that open a document. The _data slots feed
 * the rows of the test with the same name.
 */
#include "hmi/users/fileopen.h"
#include "hmi/users/pdfdocument.h"
#include "hmi/users/xpdfitem.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QTextCodec>
#include <QThread>

#include <clocale>

namespace {

// Ends in a slash because fixture() simply appends the name; PANEL_TEST_SOURCE_DIR must be a
// string literal to join with it.
const QString kFixtures = QStringLiteral(PANEL_TEST_SOURCE_DIR "/fixtures/");

QString fixture(const char *name)
{
    return kFixtures + QLatin1String(name);
}

// The line end of the text file is trimmed off. A file that cannot be opened gives a null string,
// which the size check in longServicePassword catches.
QString longPassword()
{
    QFile file(fixture("long_password.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().trimmed());
}

// Reads one role from the top rows of the outline, in row order. The role is looked up by its QML
// name; an unknown name would give id 0, which is Qt::DisplayRole.
QVariantList outlineColumn(XpdfItem &item, const QByteArray &role)
{
    auto *model = qobject_cast<QAbstractItemModel *>(item.outlineModel());
    const int roleId = model->roleNames().key(role);
    QVariantList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values << model->data(model->index(row, 0), roleId);
    return values;
}

} // namespace

class TestXpdfItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The second call checks that a repeated init leaves the type initialized.
        XpdfItem::init(QString());
        XpdfItem::init(QString());
        QVERIFY(XpdfItem::isInitialized());
        // A failure in initTestCase stops the whole run, so a wrong fixtures path shows up here
        // once and not as a load error in each case.
        QVERIFY(QFile::exists(fixture("manual.pdf")));
    }

    // The renderer and its libraries are loaded with the first document opened, not
    // with the type's registration or a view that shows nothing.
    void rendererLoadedWithFirstDocument()
    {
        XpdfItem item;
        // Creating the item must not map the library. This can hold only while nothing in the
        // process has opened a document.
        QVERIFY(!PdfRenderer::isLoaded());
        QVERIFY(TestSupport::libraryMappings(QStringLiteral("libpoppler")).isEmpty());
        QCOMPARE(item.loadFile(fixture("manual.pdf")), 0);
        QVERIFY(PdfRenderer::isLoaded());
        QVERIFY(!TestSupport::libraryMappings(QStringLiteral("libpoppler")).isEmpty());
        QCOMPARE(item.pageCount(), 2);
    }

    // Follows one item through its whole life: empty, loaded, paged, zoomed, closed and then used
    // while closed.
    void plainDocument()
    {
        XpdfItem item;
        QCOMPARE(item.pageCount(), 0);
        QCOMPARE(item.zoom(), 100.0);
        QCOMPARE(item.loadFile(fixture("manual.pdf")), 0);
        QCOMPARE(item.pageCount(), 2);
        QCOMPARE(item.currentPage(), 1);
        QCOMPARE(outlineColumn(item, "title"), (QVariantList {"Introduction", "Alarm codes"}));
        QCOMPARE(outlineColumn(item, "page"), (QVariantList {1, 2}));
        QCOMPARE(outlineColumn(item, "level"), (QVariantList {0, 0}));
        // The page measures 595 x 842 at zoom 100; the size follows the zoom linearly, so 200
        // gives 1190 x 1684 below.
        QCOMPARE(item.implicitWidth(), 595.0);
        QCOMPARE(item.implicitHeight(), 842.0);

        item.gotoPage(2);
        QCOMPARE(item.currentPage(), 2);
        // Pages count from 1, and a number outside 1 to 2 is ignored rather than moved to the
        // nearest page: a clamped 0 would leave page 1 here, not 2.
        item.gotoPage(3);
        item.gotoPage(0);
        QCOMPARE(item.currentPage(), 2);

        item.setZoom(200);
        QCOMPARE(item.implicitWidth(), 1190.0);
        QCOMPARE(item.implicitHeight(), 1684.0);
        // Unlike a page number, a zoom above the limit is cut to the limit.
        item.setZoom(10000);
        QCOMPARE(item.zoom(), XpdfItem::kMaxZoom);

        item.closeFile();
        QCOMPARE(item.pageCount(), 0);
        QCOMPARE(item.currentPage(), 0);
        QCOMPARE(qobject_cast<QAbstractItemModel *>(item.outlineModel())->rowCount(), 0);
        // Page 0 stands for no document, and calls on a closed item must leave it that way.
        item.gotoPage(1);
        QCOMPARE(item.currentPage(), 0);
        QVERIFY(!item.find("E1234"));
    }

    // The results are 0 for an opened document, 1 for a file that is missing or no PDF, and 2 for
    // a password that is missing or wrong.
    void loadResults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("password"); // null: loadFile
        QTest::addColumn<int>("result");
        QTest::newRow("encrypted without password") << fixture("manual_encrypted.pdf") << QString() << 2;
        QTest::newRow("encrypted, empty password") << fixture("manual_encrypted.pdf") << QString("") << 2;
        QTest::newRow("encrypted, wrong password") << fixture("manual_encrypted.pdf") << QString("lesen8") << 2;
        QTest::newRow("encrypted, user password") << fixture("manual_encrypted.pdf") << QString("lesen7") << 0;
        QTest::newRow("encrypted, owner password") << fixture("manual_encrypted.pdf") << QString("besitz9") << 0;
        QTest::newRow("encrypted, 288 characters") << fixture("manual_encrypted.pdf") << longPassword() << 2;
        // A password given for a document that needs none does no harm.
        QTest::newRow("plain with a password") << fixture("manual.pdf") << QString("lesen7") << 0;
        QTest::newRow("text named .pdf") << fixture("long_password.txt") << QString() << 1;
        QTest::newRow("missing") << fixture("none.pdf") << QString() << 1;
        QTest::newRow("empty path") << QString("") << QString() << 1;
    }
    void loadResults()
    {
        QFETCH(QString, path);
        QFETCH(QString, password);
        QFETCH(int, result);
        XpdfItem item;
        // A document already shown goes whatever the next load gives.
        QCOMPARE(item.loadFile(fixture("manual.pdf")), 0);
        // Null, not empty, selects loadFile: an empty password that is not null still goes through
        // loadFileWithPassword.
        const int got = password.isNull() ? item.loadFile(path) : item.loadFileWithPassword(path, password);
        QCOMPARE(got, result);
        // Both manuals have 2 pages, so 0 after a failure proves that the first document is gone.
        QCOMPARE(item.pageCount(), result == 0 ? 2 : 0);
    }

    void longServicePassword()
    {
        const QString password = longPassword();
        QCOMPARE(password.size(), 288);
        XpdfItem item;
        // The standard cuts AES-256 passwords to 127 bytes and poppler overruns its
        // stack on longer ones, so the item hands over the first 127 bytes; qpdf hashes
        // all 288 characters into the file. The service manuals need a password of at
        // most 127 bytes until the two agree.
        QEXPECT_FAIL("", "AES-256 passwords are limited to 127 bytes; qpdf keys the file with all 288", Continue);
        // The expected failure covers this one comparison. Should it ever pass, Qt Test reports
        // the unexpected pass as a failure, and the expectation has to go.
        QCOMPARE(item.loadFileWithPassword(fixture("manual_longpassword.pdf"), password), 0);
        QCOMPARE(item.loadFileWithPassword(fixture("manual_longpassword.pdf"), password.left(127)), 2);
    }

    // A hit moves the item to the page of the hit; a miss leaves the current page alone.
    void find()
    {
        XpdfItem item;
        QCOMPARE(item.loadFile(fixture("manual.pdf")), 0);
        QVERIFY(item.find("E1234"));
        QCOMPARE(item.currentPage(), 2);
        QVERIFY(!item.find("nothing"));
        QCOMPARE(item.currentPage(), 2);
        // From page 2 the search wraps to page 1.
        QVERIFY(item.find("introduction"));
        QCOMPARE(item.currentPage(), 1);
        QVERIFY(!item.find(""));
    }

    void rendersOffTheGuiThread()
    {
        QQuickWindow window;
        window.resize(800, 900);
        XpdfItem item(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(item.loadFile(fixture("manual.pdf")), 0);
        // Nothing lays the item out here, so it is given its natural size by hand before a picture
        // is expected.
        item.setSize(QSizeF(item.implicitWidth(), item.implicitHeight()));
        // The picture comes later from another thread, so the check runs the event loop until it
        // is there or the time is up.
        QTRY_VERIFY(item.hasRenderedPage());
        QVERIFY(item.lastRenderThread() != nullptr);
        QVERIFY(item.lastRenderThread() != QThread::currentThread());
        QCOMPARE(item.lastRenderThread(), item.rendererThread());
        QCOMPARE(item.renderedPage(), 1);
        PANEL_REVIEW_SCREENSHOT(&item, "XpdfItemPage1");

        // Requests in a row: the last one is what is shown.
        item.gotoPage(2);
        item.setZoom(150);
        item.gotoPage(1);
        item.setZoom(50);
        // The page alone would prove nothing, as page 1 was already shown at zoom 100; only page
        // and zoom together identify the last request.
        QTRY_VERIFY(item.renderedPage() == 1 && qFuzzyCompare(item.renderedZoom(), 50.0));
        // Half of 595 is 297.5, which the item gives as the whole number 298.
        QCOMPARE(item.implicitWidth(), 298.0);

        // A closed document shows nothing, and a picture still on its way is dropped.
        item.gotoPage(2);
        item.closeFile();
        QVERIFY(!item.hasRenderedPage());
        // Gives a late picture time to arrive, so that the second check would see it.
        QTest::qWait(200);
        QVERIFY(!item.hasRenderedPage());
    }

    // Relies on the registration done in initTestCase. The script reports a wrong start state with
    // console.warn, so it has to come back as a problem.
    void qmlType()
    {
        const QStringList problems = TestSupport::qmlLoadProblemsFromText(
            "import QtQuick 2.4\nimport Xpdf 4.2\n"
            "XpdfItem { zoom: 150; Component.onCompleted: { if (pageCount !== 0 || currentPage !== 0) "
            "console.warn('not empty'); if (outlineModel.count !== 0) console.warn('outline') } }\n",
            QUrl("qrc:/test/"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void unicodeFileNames_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("LANG=C") << QByteArray("C");
        QTest::newRow("LANG=C.UTF-8") << QByteArray("C.UTF-8");
    }
    // A manual whose name is not ASCII is listed in its letters and opens, whatever
    // the locale.
    void unicodeFileNames()
    {
        QFETCH(QByteArray, lang);
        // The locale belongs to the whole process, so both variables are kept for the end of the
        // test.
        const QByteArray previousLang = qgetenv("LANG");
        const QByteArray previousAll = qgetenv("LC_ALL");
        qputenv("LANG", lang);
        qputenv("LC_ALL", lang);
        // Changing the variables is not enough: the C library reads them again here, and Qt picks
        // its codec anew after the next line.
        std::setlocale(LC_ALL, "");
        QTextCodec::setCodecForLocale(nullptr);

        const QString folder = TestSupport::sandboxPath("/home/quelto/unicode/");
        // The row before leaves its copy behind; QFile::copy does not overwrite, and the list
        // below must hold exactly one file.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        // The two bytes are the UTF-8 form of the capital O with dots, written directly so that
        // the name on disk is the same under both locales.
        const QByteArray onDiskBytes = QFile::encodeName(folder) + "\xC3\x96lwechsel.pdf";
        QVERIFY(QFile::copy(fixture("manual.pdf"), QFile::decodeName(onDiskBytes)));
        QVERIFY(QFileInfo::exists(QFile::decodeName(onDiskBytes)));

        HMI_Dialogs_IO::CFileOpen dialog(nullptr);
        dialog.setAllowedTopLevelPath(folder);
        dialog.refreshFileList();
        QCOMPARE(dialog.getFilesList().size(), 1);
        QCOMPARE(dialog.getFilesList().first()->property("fileName").toString(), QString::fromUtf8("Ölwechsel.pdf"));
        // Stands in for a click on the first entry: the selected index is set first, then the
        // handler is called.
        dialog.controlPropertyData()->insert("m_listFiles.SelectedIndex", 0);
        dialog.m_listFiles_SelectedIndexChanged(0);
        QVERIFY(dialog.isValidFile());
        const QString path = dialog.getConvertedPath(dialog.getFilePath());
        QCOMPARE(path, folder + QString::fromUtf8("Ölwechsel.pdf"));
        // A codec that cannot hold the letter would lose it here, and the path would no longer
        // name the file.
        QCOMPARE(QFile::encodeName(path), onDiskBytes);
        XpdfItem item;
        QCOMPARE(item.loadFile(path), 0);

        qputenv("LANG", previousLang);
        // A null value means the variable was not set, which is not the same as set and empty.
        if (previousAll.isNull())
            qunsetenv("LC_ALL");
        else
            qputenv("LC_ALL", previousAll);
        std::setlocale(LC_ALL, "");
        QTextCodec::setCodecForLocale(nullptr);
    }
};

PANEL_GUI_TEST_MAIN(TestXpdfItem)
#include "tst_xpdfitem.moc"
