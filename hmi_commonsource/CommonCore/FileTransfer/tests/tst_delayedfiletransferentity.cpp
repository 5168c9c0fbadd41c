/*
 * Checks how DelayedFileTransferEntityContainer keeps one upload appointment per upload type and
 * reports it through entityTimedOut when it falls due. The tests freeze the clock at kNow, add a
 * target with a last upload and an interval, and then look at the stored entity's timer or let the
 * event loop run until the report comes. Moving the frozen clock, together with very short timer
 * steps, lets appointments of minutes or days fall due within milliseconds. Invalid targets must
 * give one warning and leave nothing scheduled for their type.
 */
#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/delayedfiletransferentity.h"
#include "hmi_commonsource/CommonCore/FileTransfer/tests/logcapture.h"
#include "testing/support/testsupport.h"

#include <QPointer>
#include <QSignalSpy>

#include <climits>
#include <limits>

using namespace FileTransfer;

namespace {

// The frozen local time on which the expected due times and timer lengths in these tests are
// based.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 0, 0));

// Builds a target that differs between tests only in type, interval and last upload. The comment
// text is there so that a report can be checked for carrying the whole configuration.
FileTransferConfig target(UploadType type, const Units::Time &interval, const QDateTime &lastUploaded)
{
    FileTransferConfig config;
    config.uploadType = type;
    config.automaticUpload = true;
    config.uploadInterval = interval;
    config.lastUploaded = lastUploaded;
    config.userComment = QStringLiteral("scheduled");
    return config;
}

Units::Time minutes(double value)
{
    return Units::Time(value, Units::TimeUnit::Minutes);
}

// Returns strong references, so a caller that keeps the list also keeps the entities alive. Tests
// that check for deletion must let the list go first.
QList<QSharedPointer<DelayedFileTransferEntity>> ofType(const DelayedFileTransferEntityContainer &container,
                                                        UploadType type)
{
    QList<QSharedPointer<DelayedFileTransferEntity>> found;
    for (const QSharedPointer<DelayedFileTransferEntity> &entry : container.storedEntities()) {
        if (entry && entry->entity().uploadType == type)
            found << entry;
    }
    return found;
}

} // namespace

// The reports of a container, as they came.
struct Reports
{
    QList<FileTransferConfig> received;
    // The lambda captures this and has no context object, so a Reports must stay in place and
    // alive for as long as the container may emit. Create it before the addEntity call under test,
    // so that no report is missed.
    explicit Reports(DelayedFileTransferEntityContainer &container)
    {
        QObject::connect(&container, &DelayedFileTransferEntityContainer::entityTimedOut,
                         [this](const FileTransferConfig &config) { received << config; });
    }
    int count() const { return received.size(); }
};

class TestDelayedFileTransferEntity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogCapture::install(); }

    // Runs before each test and each data row, so all of them start from the same frozen time.
    void init() { Platform::setLocalDateTimeForTest(kNow); }

    // Runs after failed tests too. The clock and the timer step are static settings, so without
    // this the 20 ms or 50 ms steps of one test would reach the next and break its currentStep
    // checks.
    void cleanup()
    {
        Platform::setLocalDateTimeForTest(QDateTime());
        DelayedFileTransferEntity::setMaximumTimerStep(INT_MAX);
    }

    void dueTime_data()
    {
        QTest::addColumn<double>("intervalMinutes");
        QTest::addColumn<QDateTime>("lastUploaded");
        QTest::addColumn<int>("timerMs"); // -1: reported at once, no timer

        QTest::newRow("1 min, uploaded 30 s before") << 1.0 << kNow.addSecs(-30) << 30000;
        // Elapsed time equal to the interval already counts as due: 1440 minutes have passed of
        // 1440.
        QTest::newRow("1 day, uploaded exactly 1 day before") << 1440.0 << kNow.addDays(-1) << -1;
        // Only whole seconds of elapsed time count, so 900 ms gives 0 s and the full 60000 ms
        // remain.
        QTest::newRow("1 min, 900 ms before counts as 0 s") << 1.0 << kNow.addMSecs(-900) << 60000;
        // Without a last upload the interval runs from now on, instead of being overdue at once.
        QTest::newRow("never uploaded") << 1.0 << QDateTime() << 60000;
        // The elapsed time is -30 s here, so the wait is 60 + 30 = 90 s, longer than the interval
        // itself.
        QTest::newRow("last upload in the future") << 1.0 << kNow.addSecs(30) << 90000;
        QTest::newRow("overdue") << 10.0 << kNow.addDays(-3) << -1;
        // 30 days are 2592000000 ms, more than the 2147483647 ms an int can hold, so the first
        // timer run is cut to INT_MAX.
        QTest::newRow("30 days: the longest timer run first") << 30.0 * 1440 << kNow << INT_MAX;
    }

    void dueTime()
    {
        QFETCH(double, intervalMinutes);
        QFETCH(QDateTime, lastUploaded);
        QFETCH(int, timerMs);
        DelayedFileTransferEntityContainer container;
        Reports reports(container);
        const FileTransferConfig config = target(UploadType::MachineData, minutes(intervalMinutes), lastUploaded);
        container.addEntity(config, kNow);

        QCOMPARE(container.storedEntities().size(), 1);
        // This strong reference keeps the entity alive, so that its state can still be checked
        // after the report.
        const QSharedPointer<DelayedFileTransferEntity> entry = container.storedEntities().first();
        if (timerMs < 0) {
            // Due already: reported once the event loop runs, not inside addEntity.
            QCOMPARE(reports.count(), 0);
            QTRY_COMPARE(reports.count(), 1);
            // A reported appointment stops its timer but is not started again by itself; only
            // another addEntity schedules the next upload.
            QVERIFY(!entry->isActive());
            const FileTransferConfig reported = reports.received.at(0);
            QCOMPARE(reported.lastUploaded, lastUploaded);
            QCOMPARE(reported.userComment, QStringLiteral("scheduled"));
        } else {
            QCOMPARE(reports.count(), 0);
            QVERIFY(entry->isActive());
            QCOMPARE(entry->currentStep(), timerMs);
            // A cut timer run must not shorten the due time: for the 30 day row it still lies the
            // full 2592000000 ms after kNow.
            QCOMPARE(kNow.msecsTo(entry->dueTime()), timerMs == INT_MAX ? qint64(intervalMinutes * 60000) : timerMs);
        }
    }

    void onePerType()
    {
        DelayedFileTransferEntityContainer container;
        container.addEntity(target(UploadType::MachineData, minutes(5), kNow), kNow);
        container.addEntity(target(UploadType::Backup, minutes(5), kNow), kNow);
        // QPointer does not own the entity and turns null when it is deleted. The temporary list
        // from ofType is gone at the end of the statement, so the test itself keeps nothing alive.
        const QPointer<DelayedFileTransferEntity> machineData =
            ofType(container, UploadType::MachineData).first().data();
        const QPointer<DelayedFileTransferEntity> backup = ofType(container, UploadType::Backup).first().data();

        // A second target of the same type replaces the first, while the entity of the other type
        // stays the very same object.
        container.addEntity(target(UploadType::Backup, minutes(7), kNow), kNow);
        QCOMPARE(container.storedEntities().size(), 2);
        QCOMPARE(ofType(container, UploadType::MachineData).first().data(), machineData.data());
        QVERIFY(!backup); // replaced and deleted
        QCOMPARE(ofType(container, UploadType::Backup).first()->currentStep(), 7 * 60000);

        container.abortEntity(target(UploadType::MachineData, minutes(5), kNow));
        QVERIFY(!machineData);
        QCOMPARE(container.storedEntities().size(), 1);
        container.abortEntity(target(UploadType::MachineData, minutes(5), kNow)); // none left: nothing happens
        QCOMPARE(container.storedEntities().size(), 1);
        QCOMPARE(container.storedEntities().first()->entity().uploadType, UploadType::Backup);
    }

    void restartWarns()
    {
        DelayedFileTransferEntity entity(target(UploadType::Backup, minutes(1), kNow));
        const int mark = LogCapture::mark();
        entity.startTimerByDate(kNow);
        QVERIFY(LogCapture::since(mark, QtWarningMsg).isEmpty());
        // A second start warns but still takes effect: 10 s of the 1 minute have passed by the
        // date given, so 50000 ms remain. The date comes from the argument, as the frozen clock
        // still stands at kNow.
        entity.startTimerByDate(kNow.addSecs(10));
        QCOMPARE(LogCapture::since(mark, QtWarningMsg), QStringList {"Not intended to restart the timer"});
        QCOMPARE(entity.currentStep(), 50000);
    }

    void invalidIntervals_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::newRow("0") << 0.0;
        // Positive but too short, whereas dueTime shows that 1 minute is accepted.
        QTest::newRow("30 s") << 30.0;
        QTest::newRow("negative") << -60.0;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        // Finite as given, but the factor 1000 for milliseconds takes it past the largest double,
        // so a check of the seconds alone would let it through.
        QTest::newRow("1e308 s: infinite in milliseconds") << 1e308;
        // 31622400 s, finite and positive, yet refused: there is an upper bound as well.
        QTest::newRow("366 days") << 366.0 * 86400;
    }

    // Such an interval would be due again at once after every upload.
    void invalidIntervals()
    {
        QFETCH(double, seconds);
        DelayedFileTransferEntityContainer container;
        // Both types get a valid appointment first, to show that an invalid target removes the
        // earlier one of its own type and leaves the other type alone.
        container.addEntity(target(UploadType::MachineData, minutes(5), kNow), kNow);
        container.addEntity(target(UploadType::Backup, minutes(5), kNow), kNow);
        Reports reports(container);

        FileTransferConfig config = target(UploadType::MachineData, Units::Time(), kNow.addDays(-1));
        config.uploadInterval.setValue(seconds, Units::TimeUnit::Seconds);
        // Makes sure that the unit class passed the odd value on unchanged, so that the container
        // is what refuses it. NaN needs its own test, as it never equals itself.
        QVERIFY(std::isnan(seconds) || config.uploadInterval.getValue(Units::TimeUnit::Seconds) == seconds
                || std::isinf(seconds));
        const int mark = LogCapture::mark();
        container.addEntity(config, kNow);
        const QStringList warnings = LogCapture::since(mark, QtWarningMsg);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(QStringLiteral("Upload target not scheduled:")),
                 qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(QStringLiteral("MachineData")), qPrintable(warnings.first()));
        // Reports come from the event loop, so it has to run for a while before their absence
        // means anything.
        QTest::qWait(50);
        QCOMPARE(reports.count(), 0);
        QVERIFY(ofType(container, UploadType::MachineData).isEmpty());
        QCOMPARE(ofType(container, UploadType::Backup).size(), 1);
    }

    void ports_data()
    {
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("scheduled");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("-1") << -1 << false;
        QTest::newRow("70000") << 70000 << false;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("65535") << 65535 << true;
    }
    // A port outside 1 to 65535 makes the target invalid: it is not scheduled, and
    // one warning names it.
    void ports()
    {
        QFETCH(int, port);
        QFETCH(bool, scheduled);
        DelayedFileTransferEntityContainer container;
        container.addEntity(target(UploadType::MachineData, minutes(5), kNow), kNow);
        Reports reports(container);
        // The last upload was a day ago with a 5 minute interval, so an accepted port is reported
        // at once. The appointment added before is due only in 5 minutes and cannot be mistaken
        // for it.
        FileTransferConfig config = target(UploadType::MachineData, minutes(5), kNow.addDays(-1));
        config.port = port;
        const int mark = LogCapture::mark();
        container.addEntity(config, kNow);
        const QStringList warnings = LogCapture::since(mark, QtWarningMsg);
        if (scheduled) {
            QVERIFY(warnings.isEmpty());
            QTRY_COMPARE(reports.count(), 1);
            // The entity stays stored after its report; it is only no longer waiting.
            QCOMPARE(ofType(container, UploadType::MachineData).size(), 1);
            return;
        }
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(QStringLiteral("MachineData")), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(QStringLiteral("port %1").arg(port)), qPrintable(warnings.first()));
        QTest::qWait(50);
        QCOMPARE(reports.count(), 0);
        QVERIFY(ofType(container, UploadType::MachineData).isEmpty());
    }

    // A receiver that answers a due-at-once report by scheduling the same target again,
    // as the upload it starts does.
    void nestedScheduling()
    {
        // Short timer steps, so that the timer's report below comes soon after the
        // clock has reached the due time.
        DelayedFileTransferEntity::setMaximumTimerStep(20);
        DelayedFileTransferEntityContainer container;
        int reports = 0;
        // The configuration is taken by value because the handler changes it. Setting lastUploaded
        // to the current time moves the next due time 10 minutes ahead; with the old date each new
        // appointment would be due at once and the reports would never end.
        connect(&container, &DelayedFileTransferEntityContainer::entityTimedOut, this, [&](FileTransferConfig config) {
            ++reports;
            config.lastUploaded = Platform::currentLocalDateTime();
            container.addEntity(config, Platform::currentLocalDateTime());
        });
        container.addEntity(target(UploadType::MachineData, minutes(10), kNow.addDays(-1)), kNow);
        // Never inside the call that scheduled it.
        QCOMPARE(reports, 0);
        QTRY_COMPARE(reports, 1);
        QList<QSharedPointer<DelayedFileTransferEntity>> entries = ofType(container, UploadType::MachineData);
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.first()->isActive());
        // The frozen clock still shows kNow, so the next upload is due at kNow + 600 s.
        QCOMPARE(entries.first()->dueTime(), kNow.addSecs(600));
        QCOMPARE(entries.first()->entity().lastUploaded, kNow);
        // Long enough for several 20 ms steps; as the clock stands still, none of them may report.
        QTest::qWait(100);
        QCOMPARE(reports, 1);

        // The same when the report comes from the timer: the reporting appointment is
        // replaced while it emits, and goes only after its report.
        QPointer<DelayedFileTransferEntity> reporting = entries.first().data();
        // Drops the test's strong references, otherwise the replaced entity could not be deleted
        // and the wait for a null pointer below would fail.
        entries.clear();
        const QDateTime later = kNow.addSecs(600);
        Platform::setLocalDateTimeForTest(later);
        QTRY_COMPARE(reports, 2);
        entries = ofType(container, UploadType::MachineData);
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.first().data() != reporting.data());
        QVERIFY(entries.first()->isActive());
        QCOMPARE(entries.first()->dueTime(), later.addSecs(600));
        QTRY_VERIFY(!reporting); // deleted once the event loop ran
        QTest::qWait(100);
        QCOMPARE(reports, 2);
    }

    // One timer run holds about 24.8 days; longer intervals go in steps and report at
    // the due time.
    void longIntervals()
    {
        DelayedFileTransferEntity::setMaximumTimerStep(50);
        DelayedFileTransferEntityContainer container;
        Reports reports(container);
        // With a limit of 50 ms the 30 days are waited for in many short runs, each of which
        // compares the clock with the due time.
        container.addEntity(target(UploadType::Backup, Units::Time(30, Units::TimeUnit::Days), kNow), kNow);
        const QSharedPointer<DelayedFileTransferEntity> entry = container.storedEntities().first();
        QCOMPARE(entry->dueTime(), kNow.addDays(30));
        QCOMPARE(entry->currentStep(), 50);

        QTest::qWait(300); // several steps
        QCOMPARE(reports.count(), 0);
        QVERIFY(entry->isActive());
        // One millisecond early is still too early, however many steps have run by then.
        Platform::setLocalDateTimeForTest(kNow.addDays(30).addMSecs(-1));
        QTest::qWait(200);
        QCOMPARE(reports.count(), 0);
        Platform::setLocalDateTimeForTest(kNow.addDays(30));
        QTRY_COMPARE(reports.count(), 1);
        QVERIFY(!entry->isActive());
    }
};

PANEL_TEST_MAIN(TestDelayedFileTransferEntity)
#include "tst_delayedfiletransferentity.moc"
