/*
 * Checks that the display tool's update question offers Yes and No and that Yes carries the update
 * through to its end. The test puts a package on a fake stick, lets the tool ask, answers through
 * the message box and follows the recorded events. The tool's button variants and the test keys
 * must be set before the first question, which initTestCase() does.
 */
#include "display/Backend/variants.h"
#include "hmi_commonsource/Backend/Misc/tests/selfupdatefixture.h"
#include "testing/support/testsupport.h"

using namespace SelfUpdateFixture;
using Installation::InstallZipExtractionTool;

namespace {

QString box(const char *key)
{
    // Reads the shared property map that the box's buttons show.
    return HMI::CMessageBoxDialog::controlPropertyData()->value(key).toString();
}

} // namespace

// The self-update in the display tool, whose message box numbers its button sets
// differently: the questions still show Yes and No, and Yes still goes on.
class TestDorvinSelfUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Dorvin::installSharedClassVariants();
        ZipTest::setTestKeys();
    }
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    void questionsShowYesAndNo()
    {
        QVERIFY(QDir().mkpath(stickRoot()));
        QVERIFY(putPackage());
        FakeUsbManagement usb;
        usb.addStick("STICK", "/dev/sda1", stickRoot());
        HMI::CMessageBoxDialog messageBox;
        InstallZipExtractionTool tool;
        tool.promptMessage(&messageBox, &usb, &onStart, &onEnd);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("USBContainsUpdate"));
        QCOMPARE(box("cmd1.Text"), QString("cmdYes"));
        QCOMPARE(box("cmd2.Text"), QString("cmdNo"));
        // The third button must have no text, or the question would offer more than two answers.
        QCOMPARE(box("cmd3.Text"), QString());

        messageBox.closeRequested(HMI::AnswerYes);
        QCOMPARE(events(), QStringList {"start"});
        // The update goes on after the answer returns, so the end is awaited for up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(events().contains("end"), 20000);
        QCOMPARE(ZipTest::fileBytes(home() + "/Update/Dorvin"), newContent("Dorvin"));
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("PrepSuccessRestartNow\nKeepUSBConnected!"));
        QCOMPARE(box("cmd1.Text"), QString("cmdYes"));
        QCOMPARE(box("cmd2.Text"), QString("cmdNo"));
        // No declines the restart question.
        messageBox.closeRequested(HMI::AnswerNo);
    }
};

PANEL_TEST_MAIN(TestDorvinSelfUpdate)
#include "tst_dorvinselfupdate.moc"
