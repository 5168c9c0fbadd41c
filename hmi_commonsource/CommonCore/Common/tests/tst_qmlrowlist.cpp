#include <QCoreApplication>
#include <QPointer>
#include <QtTest>

#include "hmi_commonsource/CommonCore/Common/qmlrowlist.h"

using Common::QmlRowList;

namespace {

using Guards = QList<QPointer<QObject>>;

QList<QObject *> makeRows(int n, Guards *guards = nullptr)
{
    QList<QObject *> rows;
    for (int i = 0; i < n; ++i) {
        auto *row = new QObject();
        rows.append(row);
        if (guards)
            guards->append(row);
    }
    return rows;
}

int alive(const Guards &guards)
{
    int n = 0;
    for (const QPointer<QObject> &g : guards)
        n += g ? 1 : 0;
    return n;
}

// Lets the deferred pass run.
void turn()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestQmlRowList : public QObject
{
    Q_OBJECT

private slots:
    void nothingDiesInTheCallThatRetiresIt();
    void fetchedListLivesUntilEnoughNewerListsAreFetched_data();
    void fetchedListLivesUntilEnoughNewerListsAreFetched();
    void hiddenHolderKeepsItsListThroughUnfetchedRebuilds();
    void viewThatReReadsLaterStillFindsItsRows();
    void retiredListsStayBounded();
    void carriedOverAndAppendedRowsFollowTheCurrentList();
    void releaseAllAndDestructorFreeEverything();
};

void TestQmlRowList::nothingDiesInTheCallThatRetiresIt()
{
    // Neither fetched nor unfetched rows die inside replace(): the caller may still
    // walk them. The unfetched ones go in the next turn of the event loop.
    QmlRowList list;
    Guards unfetched;
    list.replace(makeRows(3, &unfetched));
    list.replace(makeRows(2));
    QCOMPARE(alive(unfetched), 3);
    turn();
    QCOMPARE(alive(unfetched), 0);
    QCOMPARE(list.retiredCount(), 0);
    QCOMPARE(list.size(), 2);
}

void TestQmlRowList::fetchedListLivesUntilEnoughNewerListsAreFetched_data()
{
    QTest::addColumn<int>("kept");
    QTest::newRow("one") << 1;
    QTest::newRow("default") << QmlRowList::kDefaultKeptFetched;
    QTest::newRow("five") << 5;
}

void TestQmlRowList::fetchedListLivesUntilEnoughNewerListsAreFetched()
{
    QFETCH(int, kept);
    QmlRowList list(kept);
    Guards first;
    list.replace(makeRows(4, &first));
    QCOMPARE(list.fetch().size(), 4);
    for (int i = 1; i <= kept; ++i) {
        list.replace(makeRows(1));
        turn();
        QVERIFY2(alive(first) == 4, qPrintable(QStringLiteral("freed before newer fetch %1").arg(i)));
        list.fetch();
        turn();
        if (i < kept)
            QCOMPARE(alive(first), 4);
    }
    QCOMPARE(alive(first), 0);
}

void TestQmlRowList::hiddenHolderKeepsItsListThroughUnfetchedRebuilds()
{
    // A hidden page holds the list it fetched last; the screen rebuilds it twice
    // (and more) while nobody fetches. The page's list lives; the rebuilds that
    // nobody saw go.
    QmlRowList list;
    Guards held, between;
    list.replace(makeRows(3, &held));
    list.fetch();
    for (int i = 0; i < 10; ++i) {
        list.replace(makeRows(2, &between));
        turn();
    }
    QCOMPARE(alive(held), 3);
    QCOMPARE(alive(between), 2); // the current list
    list.fetch(); // the page is shown again
    turn();
    QCOMPARE(alive(held), 3);
    QCOMPARE(list.retiredCount(), 1);
}

void TestQmlRowList::viewThatReReadsLaterStillFindsItsRows()
{
    // The page takes the new list some turns after the change signal (a queued
    // handler): until it does, the rows it holds live through any number of turns.
    QmlRowList list;
    Guards shown;
    list.replace(makeRows(2, &shown));
    list.fetch();
    list.replace(makeRows(2));
    for (int i = 0; i < 5; ++i)
        turn();
    QCOMPARE(alive(shown), 2);
}

void TestQmlRowList::retiredListsStayBounded()
{
    // Rebuilt at every block of operating hours with a page that fetches each one:
    // only the kept generations stay.
    QmlRowList list;
    Guards all;
    for (int i = 0; i < 50; ++i) {
        list.replace(makeRows(5, &all));
        list.fetch();
        turn();
        QVERIFY(list.retiredCount() <= QmlRowList::kDefaultKeptFetched);
    }
    // The current list and the retired ones of fewer than the kept number of newer
    // fetched generations.
    QCOMPARE(alive(all), 5 * QmlRowList::kDefaultKeptFetched);
}

void TestQmlRowList::carriedOverAndAppendedRowsFollowTheCurrentList()
{
    QmlRowList list(1);
    Guards rows;
    list.replace(makeRows(3, &rows));
    list.fetch();
    // One row removed by putting the list without it in place, a row appended.
    QList<QObject *> rest = list.rows();
    QObject *removed = rest.takeAt(1);
    list.replace(rest);
    auto *extra = new QObject();
    QPointer<QObject> extraGuard(extra);
    list.append(extra);
    list.fetch();
    list.replace(list.rows());
    list.fetch();
    turn();
    QVERIFY(rows.at(0) && rows.at(2) && extraGuard);
    QVERIFY(!rows.at(1));
    Q_UNUSED(removed)
    QCOMPARE(list.size(), 3);
}

void TestQmlRowList::releaseAllAndDestructorFreeEverything()
{
    Guards guards;
    {
        QmlRowList list;
        list.replace(makeRows(2, &guards));
        list.fetch();
        list.replace(makeRows(2, &guards));
        list.releaseAll();
        QCOMPARE(alive(guards), 0);
        QVERIFY(list.isEmpty());
        list.replace(makeRows(2, &guards));
        list.fetch();
        list.replace(makeRows(2, &guards));
    }
    QCOMPARE(alive(guards), 0);
    turn(); // the queued pass of the destroyed owner does not run
}

QTEST_GUILESS_MAIN(TestQmlRowList)
#include "tst_qmlrowlist.moc"
