/*
 * Checks the message box through the property map that its static functions fill: the texts,
 * answers and close-button state for each button set, what one box leaves behind for the next, and
 * the behaviour once the map is released. The map is shared by the test functions and outlives
 * single box objects, so tests that depend on its content start with freshMap(). The signals that
 * carry the answers of the message box and of the ask-all question are checked on local objects.
 */
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/caskalldialog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "testing/support/testsupport.h"

#include <QSignalSpy>

using HMI::CMessageBoxDialog;

namespace {

// Reads one entry of the shared map. The map must exist, because the pointer is used without a
// test; releasedMap() therefore calls this only after a new box has been built.
QVariant key(const char *name)
{
    return CMessageBoxDialog::controlPropertyData()->value(QLatin1String(name));
}

// A fresh map, as at program start.
void freshMap()
{
    // The order matters: terminate() releases the old map, and the constructor then brings a new
    // one. That map stays after the local box is destroyed, which lets the tests read it later.
    CMessageBoxDialog::terminate();
    CMessageBoxDialog fresh;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table, and the
// test of the same name runs once for each row of it.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CMessageBoxDialog::terminate(); }

    // Texts and answers of every set, from a fresh map and after a box of set 0.
    void buttonSets_data()
    {
        QTest::addColumn<bool>("afterSet0");
        QTest::addColumn<int>("set");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QVariant>("exitEnabled");
        QTest::addColumn<QVariant>("exitAnswer");

        // An invalid QVariant is the expected value for a key that has not been set.
        const QVariant absent;
        for (bool after : {false, true}) {
            const char *p = after ? "after set 0: " : "fresh: ";
            // After a set-0 box the close button stays disabled and keeps answering
            // nothing new, until a yes/no box enables it.
            const QVariant keptEnabled = after ? QVariant(false) : absent;
            // Set 0 has no button that answers cancel or no, and its close button is disabled. The
            // close answer stays absent even in the row that runs after another set-0 box.
            QTest::newRow(qPrintable(p + QString("0")))
                << after << 0 << QStringList {"cmdAbort", "cmdRetry", "cmdIgnore"} << QList<int> {0, 6, 2}
                << QVariant(false) << absent;
            // Buttons that a set does not use get an empty text and the answer -1. With OK as the
            // only button, closing the box answers 5 as well.
            QTest::newRow(qPrintable(p + QString("1")))
                << after << 1 << QStringList {"cmdOK", "", ""} << QList<int> {5, -1, -1} << keptEnabled << QVariant(5);
            QTest::newRow(qPrintable(p + QString("2"))) << after << 2 << QStringList {"cmdOK", "cmdCancel", ""}
                                                        << QList<int> {5, 1, -1} << keptEnabled << QVariant(1);
            QTest::newRow(qPrintable(p + QString("3"))) << after << 3 << QStringList {"cmdRetry", "cmdCancel", ""}
                                                        << QList<int> {6, 1, -1} << keptEnabled << QVariant(1);
            // Without a cancel button, closing counts as No, answer 3. This is the one set whose
            // rows expect the close button enabled from either starting state.
            QTest::newRow(qPrintable(p + QString("4"))) << after << 4 << QStringList {"cmdYes", "cmdNo", ""}
                                                        << QList<int> {7, 3, -1} << QVariant(true) << QVariant(3);
            // Here closing answers 1, the same as the third button, and not 3 as in set 4, because
            // this set has a cancel button.
            QTest::newRow(qPrintable(p + QString("5"))) << after << 5 << QStringList {"cmdYes", "cmdNo", "cmdCancel"}
                                                        << QList<int> {7, 3, 1} << keptEnabled << QVariant(1);
            QTest::newRow(qPrintable(p + QString("6"))) << after << 6 << QStringList {"cmdCancel", "", ""}
                                                        << QList<int> {1, -1, -1} << keptEnabled << QVariant(1);
        }
    }
    void buttonSets()
    {
        QFETCH(bool, afterSet0);
        QFETCH(int, set);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, answers);
        QFETCH(QVariant, exitEnabled);
        QFETCH(QVariant, exitAnswer);

        freshMap();
        // The earlier box writes to the same map, so whatever the second call does not overwrite
        // shows up in the checks below. Its progress flag is false, so the true value checked
        // later can come only from the second call.
        if (afterSet0)
            CMessageBoxDialog::Show("before", "c", HMI::AbortRetryIgnore, false);
        CMessageBoxDialog::Show("the text", "the caption", HMI::MessageBoxButtons(set), true);

        QCOMPARE(key("lblMessage.Text").toString(), QString("the text"));
        QCOMPARE(key("lblCaption.Text").toString(), QString("the caption"));
        QCOMPARE(CMessageBoxDialog::getText(), QString("the text"));
        QCOMPARE(CMessageBoxDialog::getCaption(), QString("the caption"));
        QCOMPARE(key("progressBar.Visible"), QVariant(true));
        const char *buttons[] = {"cmd1", "cmd2", "cmd3"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(key(qPrintable(QString(buttons[i]) + ".Text")).toString(), texts.at(i));
            QCOMPARE(key(qPrintable(QString(buttons[i]) + ".DialogResult")).toInt(), answers.at(i));
        }
        // Compared as QVariant because toBool() or toInt() would turn an absent value into false
        // or 0 and hide the difference from a value that was set.
        QCOMPARE(key("m_ibExit.Enabled"), exitEnabled);
        QCOMPARE(key("m_ibExit.DialogResult"), exitAnswer);
    }

    // A set outside 0 to 6 changes no button key.
    void unknownSetKeepsButtons()
    {
        freshMap();
        CMessageBoxDialog::Show("q", "c", HMI::YesNo, false);
        // The text is replaced, but the buttons keep the yes/no state of the first call: answer 3
        // on the second button and on the close button.
        CMessageBoxDialog::Show("other", "c2", HMI::MessageBoxButtons(9), false);
        QCOMPARE(key("lblMessage.Text").toString(), QString("other"));
        QCOMPARE(key("cmd1.Text").toString(), QString("cmdYes"));
        QCOMPARE(key("cmd2.DialogResult").toInt(), 3);
        QCOMPARE(key("m_ibExit.Enabled"), QVariant(true));
        QCOMPARE(key("m_ibExit.DialogResult"), QVariant(3));
    }

    // The short form of Show() takes no caption and no button set. It must give an empty caption
    // and the single OK button of set 1, with closing answering 5 too.
    void plainNotice()
    {
        freshMap();
        CMessageBoxDialog::Show("Populating configuration failed!", false);
        QCOMPARE(key("lblCaption.Text").toString(), QString(""));
        QCOMPARE(key("cmd1.Text").toString(), QString("cmdOK"));
        QCOMPARE(key("cmd1.DialogResult").toInt(), 5);
        QCOMPARE(key("m_ibExit.DialogResult").toInt(), 5);
        QCOMPARE(key("progressBar.Visible"), QVariant(false));
    }

    // Two boxes in a row share the one map, so the later call wins: the second button turns from
    // No into Cancel, and the close answer goes from 3 to 1.
    void secondBoxCounts()
    {
        freshMap();
        CMessageBoxDialog::Show("first", "", HMI::YesNo, false);
        CMessageBoxDialog::Show("second", "", HMI::OKCancel, false);
        QCOMPARE(key("lblMessage.Text").toString(), QString("second"));
        QCOMPARE(key("cmd2.Text").toString(), QString("cmdCancel"));
        QCOMPARE(key("m_ibExit.DialogResult").toInt(), 1);
    }

    void answersLeaveThroughTheSignal()
    {
        CMessageBoxDialog box;
        // The spy has to be connected before the calls, as it records only what is emitted
        // afterwards.
        QSignalSpy closed(&box, &CMessageBoxDialog::dialogClosed);
        // The click handler of the close button emits no answer itself; the signal comes from
        // closeRequested(), which passes its argument on unchanged.
        box.m_ibExit_Click();
        QCOMPARE(closed.count(), 0);
        box.closeRequested(7);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0).at(0).toInt(), 7);
    }

    // After the map is released, showing or setting does nothing but warn once per
    // call, and a new message box object brings a fresh map.
    void releasedMap()
    {
        CMessageBoxDialog::terminate();
        QVERIFY(!CMessageBoxDialog::controlPropertyData());
        // Each expected warning is announced before the call that logs it. Qt Test fails the test
        // if an announced message does not appear, so a call that stayed silent would be noticed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ShowMessageBox.*released"));
        CMessageBoxDialog::Show("x", false);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setText.*released"));
        CMessageBoxDialog::setText("y");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setCaption.*released"));
        CMessageBoxDialog::setCaption("z");
        // Neither a window nor a map exists at this point; the call only has to return.
        CBackend::ShowMessageBoxScreen("no window");

        CMessageBoxDialog again;
        QVERIFY(CMessageBoxDialog::controlPropertyData());
        // The progress bar is already set to hidden by the new object, before any box is shown.
        QCOMPARE(key("progressBar.Visible"), QVariant(false));
        CMessageBoxDialog::Show("back", false);
        QCOMPARE(key("lblMessage.Text").toString(), QString("back"));
    }

    void askAllDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("code");
        QTest::newRow("accept") << true << int(QDialog::Accepted);
        QTest::newRow("reject") << false << int(QDialog::Rejected);
    }
    void askAllDialog()
    {
        QFETCH(bool, accept);
        QFETCH(int, code);
        CAskAllDialog dialog;
        QList<int> codes;
        // Sender and receiver live in the same thread, so the lambda runs inside buttonClicked()
        // and the list is complete when that returns. Comparing the whole list also proves that
        // the signal came exactly once.
        connect(&dialog, &CAskAllDialog::closed, this, [&codes](QDialog::DialogCode c) { codes << int(c); });
        dialog.buttonClicked(accept);
        QCOMPARE(codes, QList<int> {code});
    }
};

PANEL_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
