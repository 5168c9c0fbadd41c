/*
 * Checks the table model behind the signal chart, and at the end the simple list model of PLC
 * variables. Most of the table tests fill a fresh model with the same five channels, so the row
 * numbers and counts they expect depend on the order of that list. The text form is tested in both
 * directions: the model's output must equal a golden file, and loading that file must give the
 * channels back. Further tests feed hand-written lines to the loader to fix what it accepts, what
 * it replaces by defaults and what it skips. No model is shared between tests.
 */
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/plcvariablemodel.h"
#include "testing/support/testsupport.h"

#include <QFile>
#include <QSignalSpy>

using Diagnosis::ChartDataModel;

namespace {

// A file that cannot be opened gives an empty string, not a failure, so the caller has to check
// for that before it compares.
QString readFixture(const QString &name)
{
    QFile f(QStringLiteral(DIAGNOSIS_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

const QString kTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.");

struct Channel
{
    QString name, var;
    int mask;
    double mult, off;
    bool plot;
};

// The tag prefix must stay defined above this list, because globals of one source file are
// initialised from top to bottom. The numbers cover the edges of the text form: a mask of -1 has
// all 32 bits set, and 1e-7 and 1e6 test very small and large values.
const QList<Channel> kChannels = {
    {"CH0", kTag + "A", 0, 1, 0, true},
    {"CH1", kTag + "B", 255, 0.25, -3.5, false},
    {"CH2", "Application.GV_Visu.C", -1, -3.5, 1e-7, true},
    {"CH3", kTag + "D", 0, 1000000, 0, false},
    {"CH4", kTag + "E", 255, 1e-7, 1e6, true},
};

void fill(ChartDataModel &m)
{
    for (const auto &c : kChannels)
        m.addCharData(c.name, c.var, c.mask, c.mult, c.off, c.plot, "live");
}

} // namespace

class TestChartDataModel : public QObject
{
    Q_OBJECT

private slots:
    void rolesAndData()
    {
        ChartDataModel m;
        fill(m);
        const auto roles = m.roleNames();
        const QList<QByteArray> names = {"name",   "plc_variable",       "mask", "multiplier",
                                         "offset", "displayInChartRole", "date"};
        // Roles are numbered without gaps from 257, which is Qt::UserRole + 1, up to 263, so the
        // position in the list gives the role: "mask" at position 2 is 259.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(roles.value(257 + i), names.at(i));
        QCOMPARE(roles.size(), 7);
        const QModelIndex r2 = m.index(2);
        QCOMPARE(m.data(r2, 257).toString(), QString("CH2"));
        // The mask is shown as hex text of its 32 bits without a sign, so -1 reads "ffffffff".
        QCOMPARE(m.data(r2, 259).toString(), QString("ffffffff"));
        QCOMPARE(m.data(r2, 260).toDouble(), -3.5);
        QCOMPARE(m.data(r2, 262).toInt(), 1);
        QCOMPARE(m.data(m.index(1), 262).toInt(), 0);
        QCOMPARE(m.data(r2, 263).toString(), QString("live"));
        // 264 is one past the last role. A bad role or row gives an invalid QVariant here, while
        // at() throws for a bad row.
        QVERIFY(!m.data(r2, 264).isValid());
        QVERIFY(!m.data(m.index(-1), 257).isValid());
        QVERIFY_EXCEPTION_THROWN(m.at(5), std::out_of_range);
        QVERIFY_EXCEPTION_THROWN(m.at(-1), std::out_of_range);
        // Rows 0, 2 and 4 have the plot flag set.
        QCOMPARE(m.numberOfActivePlots(), 3);
        // Records have no parent: the shared pointer is their one owner.
        QVERIFY(!m.at(0)->parent());
        // A caller may hold a record longer than the model does: the shared pointer keeps it alive
        // after the rows are gone.
        QSharedPointer<Diagnosis::ChartData> kept = m.at(0);
        m.removeAll();
        QCOMPARE(kept->getName(), QString("CH0"));
    }

    void setData()
    {
        ChartDataModel m;
        fill(m);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QVERIFY(m.mySetData(1, "X", 257));
        QVERIFY(m.mySetData(1, "V", 258));
        // Writing takes the mask as a number, although reading the same role gives hex text.
        QVERIFY(m.mySetData(1, 16, 259));
        QVERIFY(m.mySetData(1, 2.5, 260));
        QVERIFY(m.mySetData(1, -1.5, 261));
        QVERIFY(m.mySetData(1, true, 262));
        // One signal for each accepted write. The refused ones below leave the count at six, so
        // views are not told of changes that did not happen.
        QCOMPARE(changed.count(), 6);
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.last().at(1).toModelIndex().row(), 1);
        const auto c = m.at(1);
        QCOMPARE(c->getName(), QString("X"));
        QCOMPARE(c->getplcVariableName(), QString("V"));
        QCOMPARE(c->getMask(), 16);
        QCOMPARE(c->getMultiplier(), 2.5);
        QCOMPARE(c->getOffset(), -1.5);
        QVERIFY(c->getPlot());
        // The date can be read through role 263 but not written.
        QVERIFY(!m.mySetData(1, "d", 263));
        QVERIFY(!m.mySetData(5, "X", 257));
        QVERIFY(!m.mySetData(-1, "X", 257));
        QCOMPARE(changed.count(), 6);
        QCOMPARE(c->getDate(), QString("live"));
    }

    void rowOperations()
    {
        ChartDataModel m;
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        // Clearing an empty model must not raise a reset.
        m.removeAll();
        QCOMPARE(reset.count(), 0);
        fill(m);
        QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
        // The first row cannot go up and the last cannot go down; 5 and -1 lie outside the table.
        // No move may be announced for these.
        QVERIFY(!m.sortUp(0));
        QVERIFY(!m.sortDown(4));
        QVERIFY(!m.sortUp(5));
        QVERIFY(!m.sortDown(-1));
        QCOMPARE(moved.count(), 0);
        // The order is now CH0, CH2, CH1, CH3, CH4. Moving row 0 down afterwards gives CH2, CH0,
        // CH1, CH3, CH4.
        QVERIFY(m.sortUp(2));
        QCOMPARE(m.at(1)->getName(), QString("CH2"));
        QCOMPARE(m.at(2)->getName(), QString("CH1"));
        QVERIFY(m.sortDown(0));
        QCOMPARE(m.at(0)->getName(), QString("CH2"));
        QCOMPARE(m.at(1)->getName(), QString("CH0"));
        QCOMPARE(moved.count(), 2);
        QVERIFY(!m.remove(5));
        QVERIFY(m.remove(0));
        QCOMPARE(m.rowCount(), 4);
        m.removeAll();
        // The one reset comes from clearing the filled table; adding, moving and removing single
        // rows do not reset the model.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(m.rowCount(), 0);
    }

    void names()
    {
        ChartDataModel m;
        QCOMPARE(m.generateNewName(), QString("CH0"));
        m.addCharData("CH0", "v", 0, 1, 0, false, "live");
        m.addCharData("CH2", "v", 0, 1, 0, false, "live");
        // The lowest free number is taken, not the row count: with CH0 and CH2 present, two rows
        // would give CH2 again, but the gap at 1 is used.
        QCOMPARE(m.generateNewName(), QString("CH1"));
        m.addCharData("CH1", "v", 0, 1, 0, false, "live");
        QCOMPARE(m.generateNewName(), QString("CH3"));
        // A number is added even when the bare name is free.
        QCOMPARE(m.getUniqueName("X"), QString("X0"));
    }

    void writesGoldenText()
    {
        ChartDataModel m;
        fill(m);
        const QString golden = readFixture("chart.plcVarSet");
        // Catches a missing golden file here, before an empty text is compared or loaded.
        QVERIFY(!golden.isEmpty());
        QCOMPARE(m.saveModelAsCSVString(), golden);
        ChartDataModel back;
        back.loadModelAsCSVString(golden);
        QCOMPARE(back.rowCount(), kChannels.size());
        for (int i = 0; i < kChannels.size(); ++i) {
            const auto c = back.at(i);
            QCOMPARE(c->getName(), kChannels[i].name);
            QCOMPARE(c->getplcVariableName(), kChannels[i].var);
            QCOMPARE(c->getMask(), kChannels[i].mask);
            QCOMPARE(c->getMultiplier(), kChannels[i].mult);
            QCOMPARE(c->getOffset(), kChannels[i].off);
            QCOMPARE(c->getPlot(), kChannels[i].plot);
            // The text has no date column, so "live" is set by the loader.
            QCOMPARE(c->getDate(), QString("live"));
        }
        // Loading appends.
        back.loadModelAsCSVString(golden);
        QCOMPARE(back.rowCount(), 2 * kChannels.size());
    }

    // Columns are the text, whether it counts as readable, and the resulting mask; unreadable text
    // must give 0.
    void readsMasks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("mask");
        QTest::newRow("ff") << "ff" << true << 255;
        QTest::newRow("FF") << "FF" << true << 255;
        QTest::newRow("0xff") << "0xff" << true << 255;
        QTest::newRow("blanks") << " ff " << true << 255;
        QTest::newRow("sign") << "-1" << true << -1;
        QTest::newRow("bit31") << "80000000" << true << int(0x80000000u);
        QTest::newRow("all32") << "FFFFFFFF" << true << -1;
        // Sixteen digits are accepted when they are a negative 32-bit value extended to 64 bits:
        // the upper half is all ones and bit 31 is set. The low 32 bits are then kept.
        QTest::newRow("old64") << "ffffffffffffffff" << true << -1;
        QTest::newRow("old64-bit31") << "ffffffff80000000" << true << int(0x80000000u);
        // This is 2 to the power of 32 and needs a 33rd bit. In the next row the upper half is
        // 0fffffff, not all ones, so it is refused too.
        QTest::newRow("wide") << "100000000" << false << 0;
        QTest::newRow("wide64") << "0fffffffffffffff" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("zz") << "zz" << false << 0;
    }
    void readsMasks()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, mask);
        // Starts with the opposite of the expected flag, so the test fails if the function leaves
        // it untouched.
        bool read = !ok;
        QCOMPARE(Diagnosis::readChartMask(text, &read), mask);
        QCOMPARE(read, ok);
        // And inside a line of the file.
        ChartDataModel m;
        // The first line is taken as the header. An unreadable mask does not drop the line: the
        // row is added with mask 0.
        m.loadModelAsCSVString("h\nn;v;" + text + ";1;0;false\n");
        QCOMPARE(m.rowCount(), 1);
        QCOMPARE(m.at(0)->getMask(), mask);
    }

    void readsLines()
    {
        ChartDataModel m;
        // Plot only for the exact "true"; bad numbers take their defaults.
        m.loadModelAsCSVString("h\na;v;0;x;y;True\nb;v;0;2;3;1\nc;v;0; 2e1 ;-1;true\n");
        QCOMPARE(m.rowCount(), 3);
        QVERIFY(!m.at(0)->getPlot() && !m.at(1)->getPlot() && m.at(2)->getPlot());
        QCOMPARE(m.at(0)->getMultiplier(), 1.0);
        QCOMPARE(m.at(0)->getOffset(), 0.0);
        QCOMPARE(m.at(2)->getMultiplier(), 20.0);

        // A last line without "\n" is lost.
        m.removeAll();
        m.loadModelAsCSVString("h\na;v;0;1;0;true\nb;v;0;1;0;true");
        QCOMPARE(m.rowCount(), 1);

        // Header and one line without "\n": nothing.
        m.removeAll();
        // The expected message has to be registered before the call that prints it, and the test
        // fails if it does not appear.
        QTest::ignoreMessage(QtDebugMsg, "Couldn't read file");
        m.loadModelAsCSVString("h\na;v;0;1;0;true");
        QCOMPARE(m.rowCount(), 0);

        // An empty line and a line of four fields are skipped, the rest is read.
        QTest::ignoreMessage(QtDebugMsg, "Invalid line ");
        QTest::ignoreMessage(QtDebugMsg, "Invalid line a;b;c;d");
        m.loadModelAsCSVString("h\na;v;0;1;0;true\n\na;b;c;d\nb;v;0;1;0;true\n");
        QCOMPARE(m.rowCount(), 2);

        // The editor's three columns: empty mask, symbol kept.
        m.removeAll();
        // The closing semicolon makes an empty third field. Three fields are therefore accepted
        // although four are refused, so the loader's check is not a plain minimum.
        m.loadModelAsCSVString("Name;Variable;Mask\nx;Application.GV_Visu.V;\n");
        QCOMPARE(m.rowCount(), 1);
        const auto c = m.at(0);
        QCOMPARE(c->getplcVariableName(), QString("Application.GV_Visu.V"));
        QCOMPARE(c->getMask(), 0);
        QCOMPARE(c->getMultiplier(), 1.0);
        QCOMPARE(c->getOffset(), 0.0);
        QVERIFY(!c->getPlot());
    }

    void writesOldFilesUnchanged()
    {
        // Masks without bit 31 give the same text as before.
        ChartDataModel m;
        // 7fffffff is the largest mask without bit 31. Numbers are written with six significant
        // digits, so 1234567.89 becomes 1.23457e+06 and loses its last digits. The header is
        // compared letter by letter.
        m.addCharData("CH0", "v", 0, 1, 0, true, "live");
        m.addCharData("CH1", "v", 0x7fffffff, 0.1, 1.23456789e6, false, "live");
        QCOMPARE(m.saveModelAsCSVString(),
                 QString("Name;PLC-VariableName;Mask[Hex];Mulitplier;Offset;ShowInChart\n"
                         "CH0;v;0;1;0;true\nCH1;v;7fffffff;0.1;1.23457e+06;false\n"));
    }

    void variableModel()
    {
        Diagnosis::PLCVariableModel m;
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.add("a");
        m.add("b");
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.at(1), QString("b"));
        QVERIFY_EXCEPTION_THROWN(m.at(2), std::out_of_range);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m.roleNames(), (QHash<int, QByteArray> {{257, "name"}}));
        QCOMPARE(m.data(m.index(0), 257).toString(), QString("a"));
        QVERIFY(!m.data(m.index(0), 258).isValid());
    }
};

PANEL_TEST_MAIN(TestChartDataModel)
#include "tst_chartdatamodel.moc"
