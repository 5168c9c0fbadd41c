/*
 * Checks how the I/O reader finds its tabs, names them and turns list files into rows. Each test
 * writes small list files into a sandbox folder, makes a reader, initialises it where tabs or a
 * tree are needed, and compares the tab order, the property map or the tree printed as text.
 * Dependencies are evaluated against one parameter module written at the start. The PLC data, the
 * message box and the translation table are shared by all tests, so they are set back between
 * them.
 */
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/iomonitor/inputouttranslations.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/recordingsession.h"
#include "testing/support/testsupport.h"
#include "tools/vorlafixture/parametermodule.h"

#include <QDir>
#include <QFile>
#include <QTranslator>

// Reaches the reader's state for the checks.
class IoMonitorTestAccess
{
public:
    // Hands out the reader's own tree, null before the first initialize; the other accessors
    // return copies, which keep their content when the reader changes.
    static InputOutputElement *root(const InputOutputReader &r) { return r.m_rootItem; }
    static QStringList tabFiles(const InputOutputReader &r) { return r.m_tabFiles; }
    static QHash<QString, QList<bool>> expandStates(const InputOutputReader &r) { return r.m_expandStates; }
    static QString listDirectory(const InputOutputReader &r) { return r.m_listDirectory; }
};

namespace {

using Access = IoMonitorTestAccess;
using T = InputOutputElement::Type;

const QString kManualTag = QStringLiteral("Ch1.ELxx_PLC.Application.GV_VISU.V_Maschine.Ma000_Ma.Cmd.bVorwahlManuel");
// False gives descriptions in Celsius, true in Fahrenheit.
const QString kUnit = QStringLiteral("Umschaltung_Celsius_Fahrenheit");

// Put together at each call from the configuration's current strings. The slash at the end is
// needed, as callers append bare file names.
QString listFolder()
{
    return Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU
        + QStringLiteral("/inputoutputlists/");
}

// Creates missing folders and replaces an existing file; a short write counts as a failure just
// like a file that cannot be opened.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Files left by an earlier data row would turn up as tabs, so the folder is emptied as a whole.
void freshListFolder()
{
    QDir(listFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(listFolder()));
}

// The fixture header: the twelve columns shuffled, with one extra column.
const QByteArray kHeader = "PLC-Mask[HEX];Type;Extra;Designator;ColorOn;Description;DefaultColor;PLC-Variable;"
                           "ChangePermission;PrecisionValue;Dependency2;Dependency1;DependencyOperator";

// The defaults make a row that is shown once a type is set: a known level, mask 1 and no
// dependency. Tests then change just the field they are about.
struct Row
{
    QString type, designator, description, defaultColor = "white", colorOn = "green", variable = "Var", mask = "1",
                                           permission = "User", precision = "0", dep1, dep2, op;
};

// The order must match kHeader, not the struct: the mask comes first, "x" fills the column Extra,
// and the second dependency stands before the first. A column moved in kHeader has to move here as
// well.
QString line(const Row &r)
{
    return QStringList {r.mask,     r.type,       "x",         r.designator, r.colorOn, r.description, r.defaultColor,
                        r.variable, r.permission, r.precision, r.dep2,       r.dep1,    r.op}
        .join(';');
}

// Builds the layout the reader expects: tab name, a line whose second field is the row height
// (44), the column header, then the data rows.
QByteArray listFile(const QStringList &lines, const QByteArray &header = kHeader)
{
    return "Tab;Inputs\n50;44\n" + header + "\n" + lines.join('\n').toUtf8() + "\n";
}

// An invalid colour gets a word of its own, so that it cannot be taken for a real one in the
// comparison.
QString colour(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid");
}

// Prints type, designator, name, default colour, on colour, variable, mask, level, bold, precision
// and temperature. "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-" is thus a row of type 0 with
// mask 1 and level 200, neither bold nor a temperature. The mask is printed in decimal although
// the files hold it in hex.
QString describe(const InputOutputElement *e)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11")
        .arg(int(e->getType()))
        .arg(e->getDesignator(), e->getName(), colour(e->getColorDefault()), colour(e->getColorOn()),
             e->getPlcVariable())
        .arg(e->getPlcVariableMask())
        .arg(int(e->getRequieredLevel()))
        .arg(e->getBold() ? "B" : "-")
        .arg(e->getPrecisionValue())
        .arg(e->getIsTemperature() ? "T" : "-");
}

// The tree as text: one line per row, rows below a top-level row indented.
QString tree(const InputOutputElement *root)
{
    if (!root)
        return QStringLiteral("<no root>");
    QStringList out;
    for (int i = 0; i < root->childCount(); ++i) {
        const InputOutputElement *top = root->child(i);
        out << describe(top);
        if (top->parentItem() != root)
            out << "<wrong parent>";
        // Rows may sit at most two levels deep. A wrong parent or a deeper child adds a marker
        // line, which makes the comparison with the expected text fail.
        for (int j = 0; j < top->childCount(); ++j) {
            out << "  " + describe(top->child(j));
            if (top->child(j)->parentItem() != top || top->child(j)->childCount() != 0)
                out << "<wrong parent or depth>";
        }
    }
    return out.join('\n');
}

// "K13:0,K3:1" gives K13 as not fitted and K3 as fitted, in that order; an empty text gives an
// empty list.
InputOutputReader::AxisList axes(const QString &spec)
{
    InputOutputReader::AxisList list;
    for (const QString &item : spec.split(',', Qt::SkipEmptyParts))
        list.append(qMakePair(item.section(':', 0, 0), item.section(':', 1) == "1"));
    return list;
}

// The texts are static and outlast a test, while several tests take an empty text as proof that no
// message was shown.
void clearMessageBox()
{
    HMI::CMessageBoxDialog::setText(QString());
    HMI::CMessageBoxDialog::setCaption(QString());
}

} // namespace

// The reading side of the I/O list reader over list folders in the sandbox.
class TestInputOutputReader : public QObject
{
    Q_OBJECT

    HMI::CMessageBoxDialog *m_box = nullptr;
    // The readers keep a reference to the session; as a member it outlives them, since each is
    // local to a test function.
    RecordingSession m_session;

private slots:
    void initTestCase()
    {
        // The data maps must exist before init writes the temperature unit into them for the first
        // time.
        AppService::createDataMaps();
        m_box = new HMI::CMessageBoxDialog();
        Parameters::ParameterAccess::finalize();
        // The parameter folder is emptied and made again before it becomes the root path and the
        // module is written, so the dependencies meet only the values set below.
        QDir(Config::Constants::strPARAM_CONFIG_DIR).removeRecursively();
        QVERIFY(QDir().mkpath(Config::Constants::strPARAM_CONFIG_DIR));
        Parameters::ParameterAccess::setParameterFilesRootPath(Config::Constants::strPARAM_CONFIG_DIR);
        // Module 1: position 30 holds 0x80, position 31 only the sign bit; 40 lines.
        QVERIFY(VorlaFixture::writeParameterModule(1, {{30, 0x80}, {31, qint32(0x80000000u)}, {39, 0}}));
        // No test translator is installed yet, so the table starts out with the source texts.
        InputOutTranslations::Get()->initLanguages();
    }

    void cleanupTestCase()
    {
        Parameters::ParameterAccess::finalize();
        delete m_box;
    }

    // Qt Test runs this before every data row, not just before every test function, so each row
    // starts in Celsius and without a message.
    void init()
    {
        AppService::setValue(kUnit, false);
        clearMessageBox();
    }

    void reader()
    {
        InputOutputReader reader(m_session, nullptr, {});
        QCOMPARE(Access::listDirectory(reader), listFolder());
        // The tests delete the list folder with all its content, so it has to lie inside the
        // sandbox.
        QVERIFY(listFolder().startsWith(TestSupport::sandboxRoot()));
    }

    void tabOrder_data()
    {
        QTest::addColumn<QByteArray>("mapping"); // empty: no tab-order file
        QTest::addColumn<QStringList>("files"); // "name" or "name=0" for an empty file
        QTest::addColumn<QStringList>("tabs");

        // The two expected orders: ab holds the files most rows write, fallback is the order when
        // the reader lists the folder itself. Upper case sorts first there, so B stands before a.
        const QStringList ab {"a.inOutList", "B.inOutList"};
        const QStringList fallback {"B.inOutList", "a.inOutList"};
        // The columns are found by their names, so their order is free. B is named without its
        // ending and still found.
        QTest::newRow("filename first") << QByteArray("filename;index\nB;1\na.inOutList;0\n") << ab
                                        << QStringList {"a.inOutList", "B.inOutList"};
        // Header names must match exactly. Read as a valid mapping, this file would give the
        // single tab a; both files as tabs show that the folder listing was used.
        QTest::newRow("header in other case") << QByteArray("Index;FileName\n0;a\n") << ab << fallback;
        QTest::newRow("quoted header") << QByteArray("\"index\";\"filename\"\n0;a\n") << ab << fallback;
        QTest::newRow("three header fields") << QByteArray("index;filename;x\n0;a\n") << ab << fallback;
        QTest::newRow("quoted data lines")
            << QByteArray("index;filename\n\"1\";\"a\"\n\"0\";\"B.inOutList\"\n") << ab << fallback;
        // The second line for index 3 replaces the first, so a gets no tab although its file
        // exists. The gaps at 0 and 2 close up, leaving B and then c.
        QTest::newRow("3 then 1, 3 again")
            << QByteArray("index;filename\n3;a\n1;B\n3;c\n")
            << QStringList {"a.inOutList", "B.inOutList", "c.inOutList"} << QStringList {"B.inOutList", "c.inOutList"};
        // Text, nothing, a negative number, "2.0" and a line with one field are each skipped
        // without spoiling the mapping: only B at index 2 is left and becomes the first tab.
        QTest::newRow("bad indexes") << QByteArray("index;filename\nx;a\n;a\n-1;a\n2.0;a\nlonely\n2;B\n") << ab
                                     << QStringList {"B.inOutList"};
        // A named file that does not exist is dropped while others are found; only when none
        // exists, as in the next row, is the folder listed.
        QTest::newRow("missing named file") << QByteArray("index;filename\n0;gone\n1;a\n2;B\n") << ab << ab;
        QTest::newRow("no named file exists") << QByteArray("index;filename\n0;gone\n") << ab << fallback;
        // The folder listing leaves out the file of zero length, the ending in other case and the
        // foreign ending.
        QTest::newRow("fallback filters")
            << QByteArray() << QStringList {"a.inOutList", "B.inOutList", "zero.inOutList=0", "c.INOUTLIST", "d.txt"}
            << fallback;
        QTest::newRow("empty folder") << QByteArray() << QStringList() << QStringList();
        // The index is the largest int, so the reader must get from 0 to it without counting past
        // the range; B at 0 comes first.
        QTest::newRow("huge index") << QByteArray("index;filename\n2147483647;a\n0;B\n") << ab << fallback;
        // The file exists one folder up, yet a name that leaves the list folder must not become a
        // tab.
        QTest::newRow("name leading out")
            << QByteArray("index;filename\n0;../x\n1;a\n") << ab << QStringList {"a.inOutList"};
    }

    void tabOrder()
    {
        QFETCH(QByteArray, mapping);
        QFETCH(QStringList, files);
        QFETCH(QStringList, tabs);
        freshListFolder();
        if (!mapping.isEmpty())
            QVERIFY(writeFile(listFolder() + "iotabmapping.csv", mapping));
        for (const QString &file : files) {
            const bool empty = file.endsWith("=0");
            // The part before "=" is the file name; "=0" asks for a file of zero length, any other
            // name gets a list with a header and no rows.
            QVERIFY(writeFile(listFolder() + file.section('=', 0, 0), empty ? QByteArray() : listFile({})));
        }
        // Outside the list folder, where "../x" would reach.
        QVERIFY(writeFile(listFolder() + "../x.inOutList", listFile({})));

        // Made after the files, because the first initialize fixes the tabs.
        InputOutputReader reader(m_session, nullptr, {});
        reader.initialize();
        QCOMPARE(Access::tabFiles(reader), tabs);
    }

    // The name is the second field of the first line, without quotes and line end, passed through
    // the translation table.
    void tabNames_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<none>": no file
        QTest::addColumn<QString>("name");
        QTest::newRow("no separator") << QByteArray("Tab\n50;44\n") << QString();
        QTest::newRow("no file") << QByteArray("<none>") << QString();
        QTest::newRow("CRLF after the key") << QByteArray("Tab;Inputs\r\n50;44\r\n") << QString("Inputs");
        QTest::newRow("LF after the key") << QByteArray("Tab;Outputs\n") << QString("Outputs");
        QTest::newRow("more fields") << QByteArray("Tab;\"CAN\";x\n") << QString("CAN");
        // The length is passed because the text would otherwise end at the zero byte in its
        // middle. The reader ends the name there, giving "Inp".
        QTest::newRow("zero byte") << QByteArray("Tab;Inp\0uts;x\n", 15) << QString("Inp");
        // The table has no such key, so the decoded UTF-8 text itself is the name.
        QTest::newRow("not a key, UTF-8") << QByteArray("Tab;K\xc3\xa4lte\n") << QString::fromUtf8("K\u00e4lte");
    }

    void tabNames()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        freshListFolder();
        const QString path = listFolder() + "t.inOutList";
        if (content != "<none>")
            QVERIFY(writeFile(path, content));
        InputOutputReader reader(m_session, nullptr, {});
        // Reading a name needs only the path, so the reader is not initialised here.
        QCOMPARE(reader.readTabName(path), name);
    }

    void rows_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("axisSource");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("expected");

        Row row;
        row.type = "Digital_In";
        row.designator = "S1";
        row.description = "Inputs";
        const QString plain = "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-";
        // Changes a copy of the base row, so no change carries over into the next line.
        auto with = [&](std::function<void(Row &)> change) {
            Row r = row;
            change(r);
            return line(r);
        };

        // Only the third line gives a row, of type 4: the type keyword is matched with its case,
        // and CAN_Mem makes no row in the tree.
        QTest::newRow("keywords") << QStringList {with([](Row &r) { r.type = "digital_in"; }),
                                                  with([](Row &r) { r.type = "CAN_Mem"; }),
                                                  with([](Row &r) { r.type = "CAN"; })}
                                  << "" << false << "4|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-";
        // Only the empty operator field at the end is cut off, leaving 12 fields of 13. The row is
        // dropped all the same, as the last column the reader needs is no longer there.
        QStringList shortLine = line(row).split(';');
        shortLine.removeLast();
        QTest::newRow("one field short") << QStringList {shortLine.join(';')} << "" << false << "";
        QTest::newRow("all fields") << QStringList {line(row)} << "" << false << plain;

        // A header keeps little of its line: the default colour serves for both colours, the
        // variable is empty, mask and level are 0, it is bold and its precision is 1.
        const QString header = "5|H1|Outputs|#ff0000ff|#ff0000ff||0|0|B|1|-";
        // The first row comes before any header and stays at top level; Y1 goes under H1. H2 has
        // no rows because H3 follows at once, and H3 loses its only row to a dependency that fails
        // (0x80 & 1 is 0), so both headers vanish. H4 stays, as an Empty row counts as a row; its
        // missing default colour becomes grey.
        QTest::newRow("rows before and under headers")
            << QStringList {line(row),
                            with([](Row &r) {
                                r.type = "Header";
                                r.designator = "H1";
                                r.description = "Outputs";
                                r.defaultColor = "blue";
                            }),
                            with([](Row &r) {
                                r.type = "Digital_Out";
                                r.designator = "Y1";
                            }),
                            with([](Row &r) {
                                r.type = "Header";
                                r.designator = "H2";
                            }),
                            with([](Row &r) {
                                r.type = "Header";
                                r.designator = "H3";
                            }),
                            with([](Row &r) { r.dep1 = "L=1=30=1"; }),
                            with([](Row &r) {
                                r.type = "Header";
                                r.designator = "H4";
                                r.defaultColor = "";
                            }),
                            with([](Row &r) {
                                r.type = "Empty";
                                r.defaultColor = "red";
                            })}
            << "" << false
            << QStringList {plain, header, "  1|Y1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-",
                            "5|H4|Inputs|#ff808080|#ff808080||0|0|B|1|-", "  6|||#ffff0000|#ffff0000||0|0|-|1|-"}
                   .join('\n');
        // A missing default colour becomes grey while a missing on colour stays invalid. A name Qt
        // does not know is invalid as well, even in the default column.
        QTest::newRow("colours")
            << QStringList {with([](Row &r) {
                                r.defaultColor = "";
                                r.colorOn = "";
                            }),
                            with([](Row &r) {
                                r.defaultColor = "nocolour";
                                r.colorOn = "#102030";
                            })}
            << "" << false
            << "0|S1|Inputs|#ff808080|invalid|Var|1|200|-|0|-\n0|S1|Inputs|invalid|#ff102030|Var|1|200|-|0|-";
        // Masks are read as hex with or without "0x": "0x0010" gives 16 and "FF" gives 255. Empty
        // or unreadable text gives 0.
        QTest::newRow("masks") << QStringList {with([](Row &r) { r.mask = ""; }),
                                               with([](Row &r) { r.mask = "0x0010"; }),
                                               with([](Row &r) { r.mask = "FF"; }), with([](Row &r) { r.mask = "zz"; })}
                               << "" << false
                               << "0|S1|Inputs|#ffffffff|#ff008000|Var|0|200|-|0|-\n"
                                  "0|S1|Inputs|#ffffffff|#ff008000|Var|16|200|-|0|-\n"
                                  "0|S1|Inputs|#ffffffff|#ff008000|Var|255|200|-|0|-\n"
                                  "0|S1|Inputs|#ffffffff|#ff008000|Var|0|200|-|0|-";
        // Fractions are cut toward zero, so 2.7 gives 2 and -1.5 gives -1. Empty text, a value
        // beyond int and "nan" give 0.
        QTest::newRow("precisions") << QStringList {with([](Row &r) { r.precision = "2.7"; }),
                                                    with([](Row &r) { r.precision = "-1.5"; }),
                                                    with([](Row &r) { r.precision = ""; }),
                                                    with([](Row &r) { r.precision = "1e300"; }),
                                                    with([](Row &r) { r.precision = "nan"; })}
                                    << "" << false
                                    << "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|2|-\n"
                                       "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|-1|-\n"
                                       "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-\n"
                                       "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-\n"
                                       "0|S1|Inputs|#ffffffff|#ff008000|Var|1|200|-|0|-";
        // A missing or unknown level becomes 1000, which is above Technician (400), and not the
        // lower User (200), so a misspelt level does not open a row to more operators.
        QTest::newRow("permissions") << QStringList {with([](Row &r) { r.permission = ""; }),
                                                     with([](Row &r) { r.permission = "superuser"; }),
                                                     with([](Row &r) { r.permission = "Technician"; })}
                                     << "" << false
                                     << "0|S1|Inputs|#ffffffff|#ff008000|Var|1|1000|-|0|-\n"
                                        "0|S1|Inputs|#ffffffff|#ff008000|Var|1|1000|-|0|-\n"
                                        "0|S1|Inputs|#ffffffff|#ff008000|Var|1|400|-|0|-";
        // The temperature types are stored as plain analog types, 3 for input and 2 for output;
        // what remains of the difference is the flag T and the unit added to the name.
        const QString temp = with([](Row &r) {
            r.type = "Analog_In_Temp";
            r.description = "Foo";
        });
        const QString tempOut = with([](Row &r) {
            r.type = "Analog_Out_Temp";
            r.description = "Foo";
        });
        QTest::newRow("celsius") << QStringList {temp, tempOut} << "" << false
                                 << QString::fromUtf8("3|S1|Foo[\u00b0C]|#ffffffff|#ff008000|Var|1|200|-|0|T\n"
                                                      "2|S1|Foo[\u00b0C]|#ffffffff|#ff008000|Var|1|200|-|0|T");
        QTest::newRow("fahrenheit") << QStringList {temp} << "" << true
                                    << QString::fromUtf8("3|S1|Foo[\u00b0F]|#ffffffff|#ff008000|Var|1|200|-|0|T");

        // Each axis row also carries a dependency that does not hold. If the reader evaluated it,
        // no axis row could appear, so a row that is shown proves that the axis list alone
        // decides.
        auto axis = [&](const QString &type, const QString &description) {
            return with([&](Row &r) {
                r.type = type;
                r.description = description;
                r.dep1 = "L=1=30=1";
            });
        };
        // The three descriptions cover an axis number, no number and the number 0; only the first
        // can match a controller.
        const QStringList axisRows {axis("Axis_CAN", "Motor 3"), axis("Axis_Digital_In", "Motor"),
                                    axis("Axis_Digital_In", "Motor 0")};
        // K13 also ends in 3 and comes first in the list, so it decides for "Motor 3"; as it is
        // not fitted, the row is dropped although K3 is fitted.
        QTest::newRow("axis decided by K13") << axisRows << "K13:0,K3:1" << false << "";
        QTest::newRow("axis K3 fitted") << axisRows << "K3:1" << false
                                        << "4|S1|Motor 3|#ffffffff|#ff008000|Var|1|200|-|0|-";
        QTest::newRow("axis without source") << axisRows << "" << false << "";
        // The number 0 matches no controller, even with K0 and K10 both fitted.
        QTest::newRow("axis, fitted one with 0") << axisRows << "K0:1,K10:1" << false << "";
    }

    void rows()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, axisSource);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, expected);
        freshListFolder();
        // The unit goes into the name while the file is read, so it has to be set before readFile.
        AppService::setValue(kUnit, fahrenheit);
        const QString path = listFolder() + "rows.inOutList";
        QVERIFY(writeFile(path, listFile(lines)));

        InputOutputReader reader(m_session, nullptr, {});
        int asked = 0;
        // Without a source text no source is set at all, which tests the reader's own default and
        // not an empty list.
        if (!axisSource.isEmpty())
            reader.setAxisSource([&]() {
                ++asked;
                return axes(axisSource);
            });
        reader.initialize();
        reader.readFile(path);
        QCOMPARE(tree(Access::root(reader)), expected);
        // Dropped rows are no error: the reader leaves them out without a message.
        QVERIFY(HMI::CMessageBoxDialog::getText().isEmpty());
        if (!axisSource.isEmpty())
            QCOMPARE(asked, 3); // once per axis row
    }

    void dependencies_data()
    {
        QTest::addColumn<QString>("dep1");
        QTest::addColumn<QString>("dep2");
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("predicate"); // -1: none, 0: false, 1: true
        QTest::addColumn<bool>("shown");

        // The parts between "=" are a keyword, the module, the position and a hex mask. Position
        // 30 of module 1 holds 0x80, so mask 80 gives 0x80 & 0x80, not zero, and holds; mask 1
        // gives 0 and does not.
        const QString on = "L=1=30=80"; // holds
        const QString off = "L=1=30=1"; // does not hold
        QTest::newRow("holds") << on << ""
                               << "" << -1 << true;
        QTest::newRow("negated") << on << ""
                                 << "!" << -1 << false;
        QTest::newRow("mask bit clear") << off << ""
                                        << "" << -1 << false;
        QTest::newRow("mask bit clear, negated") << off << ""
                                                 << "!" << -1 << true;
        // With three parts the text counts as no dependency. The failing second one is then not
        // looked at either, despite "&&", and the row is shown.
        QTest::newRow("three parts: absent") << "L=1=30" << off << "&&" << -1 << true;
        QTest::newRow("empty first: absent") << "" << off << "&&" << -1 << true;
        // Hidden here and shown when negated, so the text is taken as a dependency that does not
        // hold and not as an absent one.
        QTest::newRow("leading space asks module 0") << " L= 1=30=80"
                                                     << ""
                                                     << "" << -1 << false;
        QTest::newRow("leading space, negated") << " L= 1=30=80"
                                                << ""
                                                << "!" << -1 << true;
        // The last part is the mask, here 1, which misses 0x80; the fourth part, 80, would have
        // held.
        QTest::newRow("fifth part is the mask") << "L=1=30=80=1"
                                                << ""
                                                << "" << -1 << false;
        QTest::newRow("fifth part, negated") << "L=1=30=80=1"
                                             << ""
                                             << "!" << -1 << true;
        // "!&&" negates the first dependency only: !false && true shows the row, !true && true and
        // !false && false hide it.
        QTest::newRow("!&&: false, true") << off << on << "!&&" << -1 << true;
        QTest::newRow("!&&: true, true") << on << on << "!&&" << -1 << false;
        QTest::newRow("!&&: false, false") << off << off << "!&&" << -1 << false;
        // "||!" negates the second only: true || !true and false || !false show the row, false ||
        // !true hides it.
        QTest::newRow("||!: true, true") << on << on << "||!" << -1 << true;
        QTest::newRow("||!: false, false") << off << off << "||!" << -1 << true;
        QTest::newRow("||!: false, true") << off << on << "||!" << -1 << false;
        // Two dependencies without an operator show the row, even though neither holds.
        QTest::newRow("two, no operator") << off << off << "" << -1 << true;
        // With the second one absent the first decides alone, and it does not hold.
        QTest::newRow("second absent") << off << "L=1=30"
                                       << "&&" << -1 << false;
        // In lower case the word is no keyword: the option is not asked and the dependency
        // decides, so the result is the opposite of the predicate in both rows.
        QTest::newRow("er_only evaluates") << off << ""
                                           << "er_only" << 1 << false;
        QTest::newRow("er_only evaluates, holds") << on << ""
                                                  << "er_only" << 0 << true;
        // In upper case the option alone decides, whatever the dependency says; without a
        // predicate the row is hidden.
        QTest::newRow("ER_ONLY true") << off << ""
                                      << "ER_ONLY" << 1 << true;
        QTest::newRow("ER_ONLY false") << on << ""
                                       << "ER_ONLY" << 0 << false;
        QTest::newRow("ER_ONLY without predicate") << on << ""
                                                   << "ER_ONLY" << -1 << false;
        // The module has 40 lines, so position 200 has no value. Even a mask of 31 bits finds
        // nothing there, and negated the row is shown.
        QTest::newRow("past the module's end") << "L=1=200=7FFFFFFF"
                                               << ""
                                               << "" << -1 << false;
        QTest::newRow("past the end, negated") << "L=1=200=7FFFFFFF"
                                               << ""
                                               << "!" << -1 << true;
        // Position 31 holds exactly this bit, yet the dependency does not hold. FFFFFFFF below
        // fares the same although it covers 0x80: a mask with the top bit set does not match.
        QTest::newRow("mask 80000000") << "L=1=31=80000000"
                                       << ""
                                       << "" << -1 << false;
        QTest::newRow("mask 80000000, negated") << "L=1=31=80000000"
                                                << ""
                                                << "!" << -1 << true;
        QTest::newRow("mask FFFFFFFF") << "L=1=30=FFFFFFFF"
                                       << ""
                                       << "" << -1 << false;
        // The module number is kept in eight bits, so 257 becomes 257 - 256 = 1 and the dependency
        // holds.
        QTest::newRow("module 257 is module 1") << "L=257=30=80"
                                                << ""
                                                << "" << -1 << true;
    }

    void dependencies()
    {
        QFETCH(QString, dep1);
        QFETCH(QString, dep2);
        QFETCH(QString, op);
        QFETCH(int, predicate);
        QFETCH(bool, shown);
        // Stays empty for -1, which is how a machine without the option query is passed to the
        // reader.
        std::function<bool()> check;
        if (predicate >= 0)
            check = [predicate]() { return predicate == 1; };
        InputOutputReader reader(m_session, nullptr, check);
        // Asked directly first; the list file below then shows that the columns reach the same
        // decision in the right order.
        QCOMPARE(reader.isBuildIn(dep1, dep2, op), shown);

        // The same through a list file.
        freshListFolder();
        Row row;
        row.type = "Digital_In";
        row.description = "Inputs";
        row.dep1 = dep1;
        row.dep2 = dep2;
        row.op = op;
        const QString path = listFolder() + "dep.inOutList";
        QVERIFY(writeFile(path, listFile({line(row)})));
        reader.initialize();
        reader.readFile(path);
        QCOMPARE(Access::root(reader)->childCount(), shown ? 1 : 0);
    }

    void readFileErrors()
    {
        freshListFolder();
        const QString good = listFolder() + "good.inOutList";
        Row row;
        row.type = "Digital_In";
        QVERIFY(writeFile(good, listFile({line(row)})));
        InputOutputReader reader(m_session, nullptr, {});
        QQmlPropertyMap &map = *reader.controlPropertyData();
        reader.initialize();
        reader.readFile(good);
        QCOMPARE(map.value("rowHeight"), QVariant(QString("44")));
        // Kept to show later that a failed read leaves this very tree in place and does not build
        // an equal one.
        InputOutputElement *loaded = Access::root(reader);
        QCOMPARE(loaded->childCount(), 1);

        // A file that cannot be opened leaves the tree and the row height.
        const QString missing = listFolder() + "missing.inOutList";
        // Opening comes before any change, so tree and row height stay as they were.
        reader.readFile(missing);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), "Couldn't open " + missing);
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Loading error"));
        QCOMPARE(Access::root(reader), loaded);
        QCOMPARE(loaded->childCount(), 1);
        QCOMPARE(map.value("rowHeight"), QVariant(QString("44")));

        // A header without "DependencyOperator": the message and an empty tab, with
        // the row height already taken.
        clearMessageBox();
        // One renamed column is enough to make the header incomplete. The height 60 differs from
        // the 44 read before, which shows that the height line was handled ahead of the header
        // check.
        QByteArray header = kHeader;
        header.replace(";DependencyOperator", ";Operator");
        const QString incomplete = listFolder() + "incomplete.inOutList";
        QVERIFY(writeFile(incomplete, "Tab;Inputs\n50;60\n" + header + "\n" + line(row).toUtf8() + "\n"));
        reader.readFile(incomplete);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Couldn't load Tab.\nHeader of this tab misses entries."));
        QCOMPARE(HMI::CMessageBoxDialog::getCaption(), QString("Loading error"));
        QVERIFY(Access::root(reader));
        QCOMPARE(Access::root(reader)->childCount(), 0);
        QCOMPARE(map.value("rowHeight"), QVariant(QString("60")));

        // An empty file has no header either.
        clearMessageBox();
        const QString empty = listFolder() + "empty.inOutList";
        QVERIFY(writeFile(empty, QByteArray()));
        reader.readFile(empty);
        QCOMPARE(HMI::CMessageBoxDialog::getText(), QString("Couldn't load Tab.\nHeader of this tab misses entries."));
        // Without a height line the default 55 applies, stored as a number, while a height from a
        // file is stored as text.
        QCOMPARE(map.value("rowHeight"), QVariant(55));
    }

    // A missing second field gives the default 55, but a field that is there and is not a number
    // leaves the old height. A number is parsed and written anew, so "+070" becomes "70".
    void rowHeight_data()
    {
        QTest::addColumn<QByteArray>("heightLine");
        QTest::addColumn<QVariant>("rowHeight");
        QTest::newRow("one field") << QByteArray("50") << QVariant(55);
        QTest::newRow("number") << QByteArray("50;60") << QVariant(QString("60"));
        QTest::newRow("number with more fields") << QByteArray("50;+070;x") << QVariant(QString("70"));
        QTest::newRow("not a number") << QByteArray("50;abc") << QVariant(QString("previous"));
        QTest::newRow("empty field") << QByteArray("50;") << QVariant(QString("previous"));
    }

    void rowHeight()
    {
        QFETCH(QByteArray, heightLine);
        QFETCH(QVariant, rowHeight);
        freshListFolder();
        const QString path = listFolder() + "h.inOutList";
        // Three lines only: no message, no rows.
        QVERIFY(writeFile(path, "Tab;Inputs\r\n" + heightLine + "\r\n" + kHeader + "\r\n"));
        InputOutputReader reader(m_session, nullptr, {});
        // A value that no file supplies, so an untouched height can be told from the default.
        reader.controlPropertyData()->insert("rowHeight", QString("previous"));
        reader.initialize();
        reader.readFile(path);
        QCOMPARE(reader.controlPropertyData()->value("rowHeight"), rowHeight);
        QVERIFY(HMI::CMessageBoxDialog::getText().isEmpty());
        QCOMPARE(Access::root(reader)->childCount(), 0);
    }

    void initializeOnce()
    {
        freshListFolder();
        QVERIFY(writeFile(listFolder() + "a.inOutList", listFile({})));
        QVERIFY(writeFile(listFolder() + "B.inOutList", listFile({})));
        AppService::getPlcData()->insert(kManualTag, true);

        InputOutputReader reader(m_session, nullptr, {});
        // Constructing the reader builds no tree; views get an empty root from the first
        // initialize.
        QVERIFY(!Access::root(reader));
        reader.initialize();
        QVERIFY(Access::root(reader));
        QCOMPARE(Access::root(reader)->childCount(), 0);
        const QStringList tabs {"B.inOutList", "a.inOutList"};
        QCOMPARE(Access::tabFiles(reader), tabs);
        // Every tab has an entry from the start, with an empty list until its rows have been
        // shown.
        QHash<QString, QList<bool>> states;
        states.insert("B.inOutList", {});
        states.insert("a.inOutList", {});
        QCOMPARE(Access::expandStates(reader), states);
        QCOMPARE(reader.controlPropertyData()->value("manual"), QVariant(true));

        // Later calls keep the tabs and the manual state, but rebuild the texts.
        QVERIFY(writeFile(listFolder() + "C.inOutList", listFile({})));
        // The new file and the changed PLC value are in place before the second initialize, which
        // would pick them up if it read tabs or manual mode again.
        AppService::getPlcData()->insert(kManualTag, false);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(IO_TEST_QM)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // The quoted pieces are fixed and the words between are source texts. The test translation
        // knows only Unten, which becomes Bottom; Vorne and Auf stay.
        const QString key = "\"ER2M \"+Unten+\" \"+Vorne+\" \"+Auf+\" P1\"";
        // Installing a translator alone changes nothing, since the texts were joined when the
        // table was built.
        QCOMPARE(InputOutTranslations::Get()->getTranslation(key), QString("ER2M Unten Vorne Auf P1"));
        reader.initialize();
        QCOMPARE(InputOutTranslations::Get()->getTranslation(key), QString("ER2M Bottom Vorne Auf P1"));
        QCOMPARE(Access::tabFiles(reader), tabs);
        QCOMPARE(Access::expandStates(reader), states);
        QCOMPARE(reader.controlPropertyData()->value("manual"), QVariant(true));
        // The translator ends with this function and the table is shared, so the source texts are
        // built again for whatever runs next.
        QVERIFY(QCoreApplication::removeTranslator(&translator));
        InputOutTranslations::Get()->initLanguages();
    }
};

PANEL_TEST_MAIN(TestInputOutputReader)
#include "tst_inputoutputreader.moc"
