/*
 * Lets "umount" sleep past its time limit and checks that the caller gets false and the operator a
 * message box.
 */
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/usbmanagement.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"

#include <QElapsedTimer>

// An "umount" that does not answer within its 5 s: false, and the message box.
class TestUsbUnmountTimeout : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { HMI::CMessageBoxDialog::terminate(); }

    void noAnswer()
    {
        TestSupport::StubTool::install("blkid", {"/dev/sda1: LABEL=\"STICK\" TYPE=\"vfat\"\n", "", 0});
        ExternalStorage::usbManagement usb;
        // The stick has to come from a scan: the scan creates its mount folder, and unmountUSB()
        // does not start the tool for a missing folder.
        const ExternalStorage::usbStorageDevice stick = usb.getUsbStorageDeviceFromList(0);
        TestSupport::StubAnswer slow;
        slow.sleepSeconds = 8;
        TestSupport::StubTool::install("umount", slow);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(usb.unmountUSB(stick), false);
        // The lower bound shows that the limit was waited out; the upper one, below the 8 s sleep,
        // that the tool's own end was not.
        QVERIFY(timer.elapsed() >= 4900 && timer.elapsed() < 7500);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("ProblemWithThisUSB"));
        QCOMPARE(HMI::CMessageBoxDialog::controlPropertyData()->value("cmd1.Text").toString(), QString("cmdOK"));
    }
};

PANEL_TEST_MAIN(TestUsbUnmountTimeout)
#include "tst_usbunmounttimeout.moc"
