/*
 * Checks name parsing, list states, line breaking, drawing and packing directly, then the finished
 * pictures in the program's resources. initTestCase() sets the application font before the others
 * run, since the drawn tiles depend on it. The drawing tests compare pixels through
 * centreColour(), which samples the fill, and inkPixels(), which counts what differs from it. The
 * last test reads the name list from the source folder and looks up each name among the resources.
 */
#include "testing/support/testsupport.h"
#include "tools/placeholdericons/placeholdericons.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <QtTest>

using PlaceholderIcons::State;

namespace {

// Applies the same filter as the tool: trimmed lines of letters, digits and "_", without
// duplicates. An unreadable file gives an empty list, which the size check in
// everyListedNameHasItsOwnPicture() turns into a failure.
QStringList listedNames()
{
    QFile file(QStringLiteral(PANEL_SOURCE_DIR "/hmi/qml/icons/placeholders.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(line).hasMatch() && !names.contains(line))
            names << line;
    }
    return names;
}

// Column 5 lies between the frame, at most 3 pixels wide, and the text area, which starts at 7 or
// 7.5 depending on the frame width.
QRgb centreColour(const QImage &image)
{
    // Inside the frame, left of the text area.
    return image.pixel(5, image.height() / 2);
}

// Leaves out a margin of 10 pixels so that frame and corners do not count. In a 128 x 96 tile that
// leaves 108 x 76 = 8208 pixels, and half-tone pixels at the edges of letters count as ink too.
int inkPixels(const QImage &image, QRgb background)
{
    int count = 0;
    for (int y = 10; y < image.height() - 10; ++y)
        for (int x = 10; x < image.width() - 10; ++x)
            if (image.pixel(x, y) != background)
                ++count;
    return count;
}

} // namespace

// The placeholder pictures: a tile per name with the name written on it, the states of
// a pair told apart, and the program's resources holding one per listed name.
class TestPlaceholderIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        // A failure here makes Qt Test skip the test functions, so none of them draws with some
        // other font.
        QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
        QGuiApplication::setFont(QFont(QFontDatabase::applicationFontFamilies(id).first()));
    }

    void suffixes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        // The state travels as an int, so the enum needs no metatype declaration for the data
        // table.
        QTest::addColumn<int>("state");
        QTest::newRow("_0") << "Image_013_KF_SpeedMax_0"
                            << "Image_013_KF_SpeedMax" << int(State::Off);
        QTest::newRow("_1") << "Image_013_KF_SpeedMax_1"
                            << "Image_013_KF_SpeedMax" << int(State::On);
        QTest::newRow("_on") << "Lamp_on"
                             << "Lamp" << int(State::On);
        QTest::newRow("_off") << "Lamp_off"
                              << "Lamp" << int(State::Off);
        QTest::newRow("_aktiv") << "Station_aktiv"
                                << "Station" << int(State::On);
        QTest::newRow("_passiv") << "Station_passiv"
                                 << "Station" << int(State::Off);
        QTest::newRow("_Inaktiv is not _aktiv") << "Image_044_ER2M_Oben_Inaktiv"
                                                << "Image_044_ER2M_Oben" << int(State::Off);
        QTest::newRow("Disabled") << "IconSaveSDDisabled"
                                  << "IconSaveSD" << int(State::Off);
        // No entry with an underscore matches here, so the bare "1" at the end of the table
        // decides and the stem keeps "OF".
        QTest::newRow("OF1") << "Image_040_OF1"
                             << "Image_040_OF" << int(State::On);
        QTest::newRow("none") << "IconHome"
                              << "IconHome" << int(State::Neutral);
        // Both "_0" and "0" match, but neither leaves a letter or digit in the stem.
        QTest::newRow("a suffix alone is a name") << "_0"
                                                  << "_0" << int(State::Neutral);
    }
    void suffixes()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QFETCH(int, state);
        const PlaceholderIcons::Parsed parsed = PlaceholderIcons::parse(name);
        QCOMPARE(parsed.stem, stem);
        QCOMPARE(int(parsed.state), state);
    }

    // A suffix counts only beside a name of the same stem.
    void statesOfAList()
    {
        // "IconSaveSD" stays Neutral itself yet gives its "Disabled" partner a second entry for
        // the stem. "Image_B_0" has a suffix but no partner, so its state is dropped.
        const QList<State> states = PlaceholderIcons::states(
            {"IconSaveSD", "IconSaveSDDisabled", "Image_A_0", "Image_A_1", "Image_B_0", "IconHome"});
        // The parentheses keep the commas of the braced list from splitting the macro's arguments.
        QCOMPARE(states,
                 (QList<State> {State::Neutral, State::Off, State::Off, State::On, State::Neutral, State::Neutral}));
    }

    void breakPoints_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("underscores") << "Image_013_KF_SpeedMax_0"
                                     << "Image_ 013_ KF_ Speed Max_ 0";
        // "SDD" stays together because a break needs a lower-case letter or digit before the
        // upper-case one.
        QTest::newRow("camel case") << "IconSaveSDDisabled"
                                    << "Icon Save SDDisabled";
    }
    void breakPoints()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QCOMPARE(PlaceholderIcons::breakable(name), text);
    }

    // The name is written (the tile is no plain colour), long names fit, and the two
    // states of a pair differ in their fill.
    void tiles()
    {
        const QSize size(128, 96);
        const QImage neutral = PlaceholderIcons::tile("IconHome", State::Neutral, size);
        const QImage on = PlaceholderIcons::tile("Image_013_KF_SpeedMax_1", State::On, size);
        const QImage off = PlaceholderIcons::tile("Image_013_KF_SpeedMax_0", State::Off, size);
        QCOMPARE(neutral.size(), size);
        // 200 pixels is a small part of the 8208 counted, but more than an empty tile gives, where
        // the count is 0.
        for (const QImage *image : {&neutral, &on, &off})
            QVERIFY(inkPixels(*image, centreColour(*image)) > 200);
        // All three pairs are compared, as two unequal pairs would not prove the third unequal.
        QVERIFY(centreColour(on) != centreColour(off));
        QVERIFY(centreColour(neutral) != centreColour(on));
        QVERIFY(centreColour(neutral) != centreColour(off));
        // Two names of one state differ by their writing.
        QVERIFY(PlaceholderIcons::tile("IconHome", State::Neutral, size)
                != PlaceholderIcons::tile("IconMenu", State::Neutral, size));
        // breakable() splits the long part into "Werkstueck Kantenstaerke Gemessen Mit Referenz_
        // 0", so the text has to wrap over several lines.
        const QImage longName =
            PlaceholderIcons::tile("Image_015_KZ_WerkstueckKantenstaerkeGemessenMitReferenz_0", State::Neutral, size);
        QVERIFY(inkPixels(longName, centreColour(longName)) > 200);
    }

    // A tile of at most 256 colours is stored with a colour table, and every pixel comes
    // back from its PNG as drawn, transparent corners included; a picture of more
    // colours stays as it is.
    void storedKeepsEveryPixel()
    {
        const QSize size(128, 96);
        const QImage tiles[] = {
            PlaceholderIcons::tile("IconHome", State::Neutral, size),
            PlaceholderIcons::tile("Image_013_KF_SpeedMax_1", State::On, size),
            PlaceholderIcons::tile("Image_013_KF_SpeedMax_0", State::Off, size),
            PlaceholderIcons::tile("Image_015_KZ_WerkstueckKantenstaerkeGemessenMitReferenz_0", State::Neutral, size),
        };
        // Without this check the loop below would also pass if stored() handed back each picture
        // unchanged.
        QCOMPARE(PlaceholderIcons::stored(tiles[0]).format(), QImage::Format_Indexed8);
        for (const QImage &drawn : tiles) {
            const QImage kept = PlaceholderIcons::stored(drawn);
            QByteArray png;
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(kept.save(&buffer, "PNG"));
            const QImage read = QImage::fromData(png, "PNG");
            // Both sides go to ARGB32 so that colours are compared and not table indices or
            // formats.
            QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
        }
        QImage many(32, 32, QImage::Format_ARGB32);
        // Steps of 8 give 32 reds times 32 greens, 1024 different colours, well past the 256 a
        // table can hold.
        for (int y = 0; y < many.height(); ++y)
            for (int x = 0; x < many.width(); ++x)
                many.setPixel(x, y, qRgba(x * 8, y * 8, 0, 255));
        QCOMPARE(PlaceholderIcons::stored(many).format(), QImage::Format_ARGB32);
        QCOMPARE(PlaceholderIcons::stored(many), many);
    }

    // The program's resources: a picture per listed name, each different from the
    // others, drawn by the build.
    void everyListedNameHasItsOwnPicture()
    {
        const QStringList names = listedNames();
        // Also fails when the list could not be read, where the loop below would pass without
        // checking anything.
        QVERIFY(names.size() > 100);
        QHash<QByteArray, QString> seen;
        for (const QString &name : names) {
            QFile file(":/icons/" + name + ".png");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            const QByteArray bytes = file.readAll();
            QVERIFY2(!QImage::fromData(bytes).isNull(), qPrintable(name));
            // Compares the encoded file bytes; the map keeps the name so that the message can tell
            // which two pictures coincide.
            QVERIFY2(!seen.contains(bytes), qPrintable(name + " looks like " + seen.value(bytes)));
            seen.insert(bytes, name);
        }
    }
};

PANEL_GUI_TEST_MAIN(TestPlaceholderIcons)
#include "tst_placeholdericons.moc"
