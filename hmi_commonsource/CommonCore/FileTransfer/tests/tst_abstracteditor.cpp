/*
 * Tests the editor base classes through three small subclasses: when an editor reports changes,
 * how a manager sums up its editors, and how an activatable editor asks its owner before its state
 * moves. The subclasses supply values, comparison and copying, while the base classes supply
 * commitChanges, revertChanges and the signals. The tests compare the whole sequence of emitted
 * flags, so a surplus signal fails them just as a missing one does.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/abstracteditor.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DesignPatterns;

namespace {

// One tracked int beside its committed copy.
class IntEditor : public AbstractEditor
{
    Q_OBJECT
public:
    int value = 0;
    int committed = 0;

    void set(int v)
    {
        if (v == value)
            return;
        value = v;
        // The base class cannot see the value, so each setter has to ask for the comparison after
        // storing.
        checkForChanges();
    }
    void commitContent() override { committed = value; }
    void revertContent() override
    {
        set(committed);
        // set() returns early when the value already matches, so the check is repeated here. After
        // a set() that did change something it emits nothing more, because the flag has moved
        // already.
        checkForChanges();
    }
    bool hasChangesInEditor() const override { return value != committed; }
};

// The base class compares, commits and reverts the active flag itself; these hooks add only the
// derived value.
class ActivatableEditor : public AbstractActivatableEditor
{
    Q_OBJECT
public:
    int value = 0;
    int committed = 0;
    int reverted = 0;

    bool hasChangesInActivatableEditor() const override { return value != committed; }
    void commitActivatableContent() override { committed = value; }
    void revertActivatableContent() override
    {
        ++reverted;
        value = committed;
        checkForChanges();
    }
};

class ListManager : public AbstractEditorManager
{
    Q_OBJECT
public:
    QList<AbstractEditor *> editors;
    QList<AbstractEditor *> getEditors() const override { return editors; }
    // Call it after the list is filled, since it connects just the editors present at that moment.
    // Through these connections a change made directly on an editor reaches the manager.
    void watch()
    {
        for (AbstractEditor *editor : qAsConst(editors)) {
            if (editor)
                connect(editor, &AbstractEditor::hasChangesChanged, this, &AbstractEditorManager::onHasChangesChanged);
        }
    }
};

// A spy is a list of argument lists; the first argument of each emission is its flag.
QList<bool> flags(const QSignalSpy &spy)
{
    QList<bool> result;
    for (const QList<QVariant> &args : spy)
        result << args.at(0).toBool();
    return result;
}

} // namespace

class TestAbstractEditor : public QObject
{
    Q_OBJECT

private slots:
    void editorFlagFollowsRealChanges()
    {
        IntEditor editor;
        QSignalSpy spy(&editor, &AbstractEditor::hasChangesChanged);
        // Commit and revert without an edit must stay silent.
        editor.commitChanges();
        editor.revertChanges();
        QVERIFY(spy.isEmpty());

        editor.set(5);
        editor.set(6); // still changed: no second signal
        // Back at the committed 0, the flag falls without any commit or revert.
        editor.set(0);
        QCOMPARE(flags(spy), (QList<bool> {true, false}));
        QVERIFY(!editor.hasChanges());

        editor.set(7);
        QVERIFY(editor.property("hasChangesInEditor").toBool());
        editor.commitChanges();
        QCOMPARE(flags(spy), (QList<bool> {true, false, true, false}));
        QCOMPARE(editor.committed, 7);

        // The committed value is 7 by now, so the revert has to lead back to 7 and not to the
        // initial 0.
        editor.set(1);
        editor.revertChanges();
        QCOMPARE(editor.value, 7);
        QCOMPARE(flags(spy), (QList<bool> {true, false, true, false, true, false}));
    }

    void managerOverEditors()
    {
        IntEditor first;
        IntEditor second;
        ListManager manager;
        // The null entry in the middle has to be skipped by each operation of the manager that
        // follows.
        manager.editors = {&first, nullptr, &second};
        manager.watch();
        QSignalSpy spy(&manager, &AbstractEditorManager::hasChangesChanged);

        QVERIFY(!manager.editorsHaveChanges());
        first.set(1);
        QCOMPARE(flags(spy), QList<bool> {true});
        // The manager is changed already, so a second changed editor adds no signal.
        second.set(2);
        QCOMPARE(spy.size(), 1);
        QVERIFY(manager.property("hasChanges").toBool());

        // The second editor still holds 2 against a committed 0, so the manager stays changed and
        // silent.
        first.revertChanges();
        QVERIFY(manager.hasChanges());
        QCOMPARE(spy.size(), 1);

        first.set(3);
        // Two editors fall back one after the other here (3 and 2 to 0), yet the manager may emit
        // a single false.
        manager.revertChanges();
        QCOMPARE(first.value, 0);
        QCOMPARE(second.value, 0);
        QCOMPARE(flags(spy), (QList<bool> {true, false}));

        first.set(4);
        second.set(5);
        manager.commitChanges();
        QCOMPARE(first.committed, 4);
        QCOMPARE(second.committed, 5);
        QCOMPARE(flags(spy), (QList<bool> {true, false, true, false}));

        ListManager empty;
        QVERIFY(!empty.editorsHaveChanges());
        empty.commitChanges();
        empty.revertChanges();
    }

    void activatableRequestsAndLock()
    {
        ActivatableEditor editor;
        QSignalSpy requested(&editor, &AbstractActivatableEditor::isActiveChangeRequested);
        QSignalSpy changed(&editor, &AbstractActivatableEditor::isActiveChanged);
        QSignalSpy locked(&editor, &AbstractActivatableEditor::isActiveLockedChanged);
        QSignalSpy hasChanges(&editor, &AbstractEditor::hasChangesChanged);

        // Asking for the state the editor already has makes no request.
        QVERIFY(editor.setProperty("isActive", false));
        QVERIFY(requested.isEmpty());
        // Writing the property only emits a request; the state moves when the owner calls
        // setIsActive.
        QVERIFY(editor.setProperty("isActive", true));
        QCOMPARE(flags(requested), QList<bool> {true});
        QVERIFY(changed.isEmpty());
        QVERIFY(!editor.getIsActive());

        // The owner accepts: the flag moves away from its committed copy.
        editor.setIsActive(true);
        QCOMPARE(flags(changed), QList<bool> {true});
        QCOMPARE(flags(hasChanges), QList<bool> {true});
        editor.setIsActive(true);
        QCOMPARE(changed.size(), 1);

        requested.clear();
        // The derived value is reverted at once, but the active flag again only asks its owner, so
        // the editor counts as changed until setIsActive(false) comes.
        editor.revertChanges();
        QCOMPARE(flags(requested), QList<bool> {false});
        QCOMPARE(editor.reverted, 1);
        QVERIFY(editor.hasChanges()); // until the owner follows the request
        editor.setIsActive(false);
        QCOMPARE(flags(hasChanges), (QList<bool> {true, false}));

        editor.setIsActiveLocked(true);
        editor.setIsActiveLocked(true);
        QCOMPARE(flags(locked), QList<bool> {true});
        QVERIFY(editor.property("isActiveLocked").toBool());
        requested.clear();
        // The lock does not hold requests back; one made while locked is still emitted.
        editor.requestIsActiveChange(true);
        QCOMPARE(flags(requested), QList<bool> {true});

        // Commit takes the active flag and the derived values.
        editor.setIsActive(true);
        editor.value = 3;
        editor.commitChanges();
        QVERIFY(!editor.hasChanges());
        QCOMPARE(editor.committed, 3);
        requested.clear();
        // The committed flag is true as well now, so a revert has nothing to request.
        editor.revertChanges();
        QVERIFY(requested.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAbstractEditor)
#include "tst_abstracteditor.moc"
