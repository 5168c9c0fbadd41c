/*
 * Checks the row element as a tree node: the values of a root made without arguments, the position
 * of rows under their parent, and who deletes what. The removal test builds a small tree of two
 * headers for each named step, carries out that step and then deletes the root. Guarded pointers
 * show which rows are gone without touching freed memory.
 */
#include "hmi/iomonitor/inputoutputelement.h"
#include "testing/support/testsupport.h"

#include <QPointer>

namespace {

using T = InputOutputElement::Type;

// The row needs both links: the constructor argument gives it its parent, appendChild gives it its
// place among the parent's children. From then on the parent deletes it, so callers never delete a
// row themselves.
InputOutputElement *makeRow(InputOutputElement *parent, const QString &name, T type = T::Digital_In)
{
    auto *row = new InputOutputElement(name, name, QColor("grey"), QColor("green"), "var", 1, type,
                                       CUserGroupLevel::User, false, 0, false, parent);
    parent->appendChild(row);
    return row;
}

} // namespace

// The row element as a tree node: positions, ownership and removal.
class TestInputOutputElement : public QObject
{
    Q_OBJECT

private slots:
    void freshRoot()
    {
        InputOutputElement root;
        QCOMPARE(root.getType(), T::Empty);
        QCOMPARE(root.getPlcVariableMask(), 0xFFFFFFFFu);
        QCOMPARE(root.getPrecisionValue(), 0);
        QCOMPARE(root.getColorDefault(), QColor(Qt::transparent));
        QCOMPARE(root.getColorOn(), QColor(Qt::transparent));
        QCOMPARE(root.getRequieredLevel(), CUserGroupLevel::NotSet);
        QVERIFY(!root.getBold() && !root.getIsTemperature());
        QVERIFY(root.getDesignator().isEmpty() && root.getName().isEmpty() && root.getPlcVariable().isEmpty());
        QVERIFY(!root.parentItem());
        QCOMPARE(root.childCount(), 0);
        QCOMPARE(root.row(), 0);
        // The meta-object publishes the row types and nothing else of its own.
        const QMetaObject &meta = InputOutputElement::staticMetaObject;
        // The offsets count what the base classes publish; subtracting them leaves what this class
        // adds. Twelve keys with NotSet at 11 pin the numbering of the row types, which other
        // tests compare as plain numbers.
        QCOMPARE(meta.enumeratorCount() - meta.enumeratorOffset(), 1);
        QCOMPARE(meta.enumerator(meta.enumeratorOffset()).keyCount(), 12);
        QCOMPARE(meta.enumerator(meta.enumeratorOffset()).keyToValue("NotSet"), 11);
        QCOMPARE(meta.methodCount(), meta.methodOffset());
        QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    }

    void positionsAndRemoval_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("child out of range") << "range";
        QTest::newRow("row of root and third child") << "row";
        QTest::newRow("remove another parent's child") << "foreign";
        QTest::newRow("remove own child") << "own";
        QTest::newRow("delete header deletes rows") << "subtree";
    }

    void positionsAndRemoval()
    {
        QFETCH(QString, step);
        // The tree is root with headers H (a, b, c) and O (x). It is built anew for each data row,
        // so no step sees the removals of another.
        auto *root = new InputOutputElement();
        InputOutputElement *header = makeRow(root, "H", T::Header);
        QPointer<InputOutputElement> a = makeRow(header, "a");
        QPointer<InputOutputElement> b = makeRow(header, "b");
        QPointer<InputOutputElement> c = makeRow(header, "c");
        InputOutputElement *other = makeRow(root, "O", T::Header);
        QPointer<InputOutputElement> x = makeRow(other, "x");

        if (step == "range") {
            QVERIFY(!header->child(-1));
            QVERIFY(!header->child(header->childCount()));
            QCOMPARE(header->child(2), c.data());
        } else if (step == "row") {
            QCOMPARE(root->row(), 0);
            QCOMPARE(c->row(), 2);
            QCOMPARE(other->row(), 1);
            QCOMPARE(c->parentItem(), header);
        } else if (step == "foreign") {
            // A row of another parent and a null pointer must both be ignored: x stays alive and
            // neither header loses a child.
            header->removeChild(x);
            header->removeChild(nullptr);
            QVERIFY(x);
            QCOMPARE(header->childCount(), 3);
            QCOMPARE(other->childCount(), 1);
            QCOMPARE(other->child(0), x.data());
        } else if (step == "own") {
            // Removing deletes the row at once, and the rows behind it move up: c goes from
            // position 2 to 1.
            header->removeChild(b);
            QVERIFY(!b);
            QCOMPARE(header->childCount(), 2);
            QCOMPARE(c->row(), 1);
        } else if (step == "subtree") {
            // The plain pointer header dangles after the removal, so a guarded copy is taken first
            // to see the deletion.
            QPointer<InputOutputElement> h = header;
            root->removeChild(header);
            QVERIFY(!h && !a && !b && !c);
            QCOMPARE(root->childCount(), 1);
            QVERIFY(x);
        }
        // Deleting the root deletes everything once (a double delete would crash or
        // be reported by the sanitizers).
        delete root;
        // Holds after every step, as rows deleted earlier already read as null.
        QVERIFY(!a && !b && !c && !x);
    }
};

PANEL_TEST_MAIN(TestInputOutputElement)
#include "tst_inputoutputelement.moc"
