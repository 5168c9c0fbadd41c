/*
 * Drives the message box page in a real window together with its C++ side, CMessageBoxDialog. A
 * test shows a box through the static functions, clicks the QML items with simulated mouse events
 * and checks the answer code sent by dialogClosed. The same page and box object serve all tests,
 * so a box has to be closed or replaced before the next check. The last test works without clicks
 * and covers the callbacks of ask(), where only one question may wait at a time.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "testing/support/quickitems.h"
#include "testing/support/reviewshot.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>
#include <QSignalSpy>

using HMI::CMessageBoxDialog;

namespace {

struct Button
{
    QString label;
    int answer;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestUpdaterMessageBox : public QObject
{
    Q_OBJECT

    CMessageBoxDialog box;
    // Declared after the box, so it is destroyed first: the QML context holds a pointer to the box
    // and must not outlive it.
    QScopedPointer<QQuickView> view;

    // Looks an item up by its objectName in the loaded page; an unknown name gives a null pointer.
    QQuickItem *item(const char *name) { return view->rootObject()->findChild<QQuickItem *>(name); }

    void click(QQuickItem *target)
    {
        // The click is a real mouse event at a position, not a direct call, so the item has to be
        // ready to receive it.
        TestSupport::waitUntilAnswerable(target);
        // The centre is computed in the item's own coordinates and mapped to the scene, which
        // matches the window here because the root object fills the view.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view.data(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // Shows the set and reopens the page the way the home page does.
    void show(HMI::MessageBoxButtons set)
    {
        // The last argument switches the progress bar, which is off for all button sets.
        CMessageBoxDialog::Show("text", "caption", set, false);
        view->rootObject()->setVisible(true);
        QCoreApplication::processEvents();
    }

public slots:
    // What the home page does on exitClicked.
    void hidePage() { view->rootObject()->setVisible(false); }

private slots:
    void initTestCase()
    {
        view.reset(new QQuickView);
        // Both context properties have to be set before the source is loaded, as the page's
        // bindings look them up while it is created.
        view->engine()->rootContext()->setContextProperty("messageBoxDialogBackend", &box);
        view->engine()->rootContext()->setContextProperty("messageBoxDialogControlData",
                                                          CMessageBoxDialog::controlPropertyData());
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(800, 480);
        QStringList warnings;
        connect(view->engine(), &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                warnings << error.toString();
        });
        view->setSource(QUrl("qrc:/Forms/Dialogs/MessageBoxDialog.qml"));
        QVERIFY2(view->status() == QQuickView::Ready, qPrintable(warnings.join('\n')));
        // exitClicked is declared in QML, so there is no C++ member to point to and the connection
        // goes by name. hidePage() stands under public slots because Qt Test would run a private
        // slot as a test.
        QVERIFY(connect(view->rootObject(), SIGNAL(exitClicked()), this, SLOT(hidePage())));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.data()));
        // A page can be ready and still have reported binding errors, so the list must also be
        // empty once the window is shown.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
        QCOMPARE(CMessageBoxDialog::controlPropertyData()->value("progressBar.Visible"), QVariant(false));
    }

    // Labels are translation keys, and an empty one means that the button is hidden. Among the
    // answers, -1 stands for a hidden button or a box closed without a choice.
    void buttonSets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("exitShown");
        QTest::addColumn<bool>("exitEnabled");
        QTest::addColumn<int>("exitAnswer");
        // The exit button is visible here but disabled: the set has no cancel or similar answer
        // that leaving could stand for.
        QTest::newRow("0 abort retry ignore")
            << 0 << QStringList {"cmdAbort", "cmdRetry", "cmdIgnore"} << QList<int> {0, 6, 2} << true << false << -1;
        // Leaving gives the mildest answer of the set: OK's 5 where OK is the only button, No's 3
        // for yes and no, and Cancel's 1 wherever the set contains it.
        QTest::newRow("1 ok") << 1 << QStringList {"cmdOK", "", ""} << QList<int> {5, -1, -1} << true << true << 5;
        QTest::newRow("2 ok cancel") << 2 << QStringList {"cmdOK", "cmdCancel", ""} << QList<int> {5, 1, -1} << true
                                     << true << 1;
        QTest::newRow("3 retry cancel") << 3 << QStringList {"cmdRetry", "cmdCancel", ""} << QList<int> {6, 1, -1}
                                        << true << true << 1;
        QTest::newRow("4 yes no") << 4 << QStringList {"cmdYes", "cmdNo", ""} << QList<int> {7, 3, -1} << true << true
                                  << 3;
        QTest::newRow("5 yes no cancel") << 5 << QStringList {"cmdYes", "cmdNo", "cmdCancel"} << QList<int> {7, 3, 1}
                                         << true << true << 1;
        QTest::newRow("6 cancel") << 6 << QStringList {"cmdCancel", "", ""} << QList<int> {1, -1, -1} << true << true
                                  << 1;
        QTest::newRow("7 no buttons") << 7 << QStringList {"", "", ""} << QList<int> {-1, -1, -1} << false << false
                                      << -1;
    }

    void buttonSets()
    {
        QFETCH(int, set);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, answers);
        QFETCH(bool, exitShown);
        QFETCH(bool, exitEnabled);
        QFETCH(int, exitAnswer);
        QSignalSpy answered(&box, &CMessageBoxDialog::dialogClosed);

        // Each shown button answers its own code; button 1 stands at the right.
        qreal previousX = 1e9;
        for (int i = 0; i < 3; ++i) {
            // Each click closes the box, so it is shown anew for every button.
            show(HMI::MessageBoxButtons(set));
            QQuickItem *button = item(qPrintable(QStringLiteral("cmd%1").arg(i + 1)));
            QCOMPARE(button->isVisible(), !labels.at(i).isEmpty());
            if (!button->isVisible())
                continue;
            // The key as the installed translators give it (itself where none knows it).
            QCOMPARE(button->property("label").toString(),
                     QCoreApplication::translate("HMI::CMessageBoxDialog", qPrintable(labels.at(i))));
            // Only the first two buttons are compared by position. Button 1 passes against the
            // large start value, and button 2 must then lie to its left.
            if (i < 2)
                QVERIFY(button->mapToScene(QPointF()).x() < previousX);
            previousX = button->mapToScene(QPointF()).x();
            click(button);
            QCOMPARE(answered.count(), 1);
            // takeFirst() also empties the spy, so the count starts from 0 for the next button.
            QCOMPARE(answered.takeFirst().at(0).toInt(), answers.at(i));
            // The click has to end both sides: the page is hidden through exitClicked, and the box
            // reports itself as no longer visible.
            QVERIFY(!view->rootObject()->isVisible());
            QVERIFY(!CMessageBoxDialog::isVisible());
        }

        show(HMI::MessageBoxButtons(set));
        QQuickItem *exit = item("m_ibExit");
        QCOMPARE(exit->isVisible(), exitShown);
        QCOMPARE(exit->isEnabled(), exitEnabled);
        if (exitShown) {
            click(exit);
            // For set 0 the click lands on a disabled button and must give no answer; the box
            // stays open.
            QCOMPARE(answered.count(), exitEnabled ? 1 : 0);
            if (exitEnabled)
                QCOMPARE(answered.takeFirst().at(0).toInt(), exitAnswer);
        }
        // hide() closes any box as its exit button does.
        show(HMI::MessageBoxButtons(set));
        // A box without a usable exit still sends one signal, carrying -1. The count of exactly 1
        // also shows that showing a box over an open one, as happens for set 0, sends no signal of
        // its own.
        box.hide();
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.takeFirst().at(0).toInt(), exitAnswer);
    }

    // The review screenshots: the boxes of sets 1, 4 and 5.
    void screenshots()
    {
        for (int set : {1, 4, 5}) {
            CMessageBoxDialog::Show("Install the machine software now?", "Installation", HMI::MessageBoxButtons(set),
                                    false);
            view->rootObject()->setVisible(true);
            // Gives the window time to draw the new box before it is captured.
            QTest::qWait(100);
            PANEL_REVIEW_SCREENSHOT(view->rootObject(), QStringLiteral("messagebox-set%1").arg(set));
        }
        // Each box simply replaced the one before it, so only the last is still open and needs
        // closing.
        box.hide();
    }

    void plainOkBoxWithProgress()
    {
        // The short form takes no caption and offers just OK; here its second argument turns the
        // progress bar on.
        CMessageBoxDialog::Show("working", true);
        view->rootObject()->setVisible(true);
        QCOMPARE(item("lblCaption")->property("text").toString(), QString());
        QCOMPARE(item("lblMessage")->property("text").toString(), QStringLiteral("working"));
        QVERIFY(item("progressBar")->isVisible());
        QCOMPARE(item("cmd1")->property("label").toString(),
                 QCoreApplication::translate("HMI::CMessageBoxDialog", "cmdOK"));
        QVERIFY(!item("cmd2")->isVisible());
        QCOMPARE(CMessageBoxDialog::controlPropertyData()->value("progressBar.Visible"), QVariant(true));
        // The error box replaces the working box while that is still open, sets its own caption
        // and must switch the progress bar off again.
        CMessageBoxDialog::showErrorMessage("broken");
        QCOMPARE(CMessageBoxDialog::getCaption(), QStringLiteral("Error"));
        QVERIFY(!item("progressBar")->isVisible());
        view->rootObject()->setVisible(false);
    }

    void onePendingQuestion()
    {
        // The callbacks keep references to these local lists, so each question must have ended
        // before the function returns.
        QList<int> first, second;
        CMessageBoxDialog::ask("first?", "", HMI::YesNo, [&first](int answer) { first << answer; });
        // A new question doesn't queue behind the first: it ends the first with -1 at once and
        // takes its place.
        CMessageBoxDialog::ask("second?", "", HMI::YesNo, [&second](int answer) { second << answer; });
        QCOMPARE(first, QList<int> {-1});
        QVERIFY(second.isEmpty());
        box.closeRequested(HMI::AnswerYes);
        // The second question was already answered with yes, so this later no reaches neither
        // callback. Each callback runs exactly once.
        box.closeRequested(HMI::AnswerNo);
        QCOMPARE(first, QList<int> {-1});
        QCOMPARE(second, QList<int> {HMI::AnswerYes});

        // A plain box shown while a question waits also ends that question.
        QList<int> third;
        CMessageBoxDialog::ask("third?", "", HMI::OKCancel, [&third](int answer) { third << answer; });
        CMessageBoxDialog::Show("note", false);
        QCOMPARE(third, QList<int> {-1});
    }
};

// The GUI variant of the test main is used because this test opens a window.
PANEL_GUI_TEST_MAIN(TestUpdaterMessageBox)
#include "tst_updatermessagebox.moc"
