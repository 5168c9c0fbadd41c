/*
 * Checks the machine and screen helpers of HmiUtil and the painted item DecorSpecification. The
 * machine class follows from which folders exist under the home folder, so those rows build a set
 * of folders and ask for class and name. The item is painted straight into a small image whose
 * pixels are then read, and after that its change signals and its use from QML are tested.
 */
#include "hmi_commonsource/Backend/Misc/decoritem.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "testing/support/qmlloadcheck.h"
#include "testing/support/testsupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace MachineType {
// Declares the enum without its values, which C++ allows because the underlying type is fixed.
// That type has to stay the same as in the full definition.
enum MachineClass : int;
}

class TestUpdaterScreenUtils : public QObject
{
    Q_OBJECT

private slots:
    void installedMachineClass_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<int>("machineClass");
        QTest::addColumn<QString>("name");
        // Rows with two folders fix the precedence: Vorla wins over Saw, and Milling over
        // P_XJP_22.
        QTest::newRow("edge bander before saw") << QStringList {"Vorla", "Saw"} << 1 << "Vorla";
        QTest::newRow("saw") << QStringList {"Saw"} << 2 << "Lintu";
        QTest::newRow("milling") << QStringList {"Milling", "P_XJP_22"} << 3 << "Milling";
        QTest::newRow("panel saw folder") << QStringList {"P_XJP_22"} << 4 << "XJP";
        QTest::newRow("nothing") << QStringList {"P_Vorla_17"} << 0 << "Unknown";
    }

    void installedMachineClass()
    {
        QFETCH(QStringList, folders);
        QFETCH(int, machineClass);
        QFETCH(QString, name);
        const QString home = TestSupport::sandboxPath("/home/quelto");
        // The rows share one home folder. A Vorla folder left by the first row would win in the
        // saw row and give 1 instead of 2.
        for (const char *folder : {"Vorla", "Saw", "Milling", "P_XJP_22", "P_Vorla_17"})
            QDir(home + "/" + folder).removeRecursively();
        for (const QString &folder : folders)
            QVERIFY(QDir().mkpath(home + "/" + folder));
        QCOMPARE(HMI::HmiUtil::getInstalledMachineClass(), machineClass);
        QCOMPARE(HMI::HmiUtil::getInstalledMachineName(), name);
    }

    void namesAndSizes()
    {
        QCOMPARE(HMI::HmiUtil::machineTypeToString(MachineType::MachineClass(5)), QStringLiteral("Unknown"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Other"}), QStringLiteral("Prog"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Prog"}), QStringLiteral("Copy Prog"));
        // The first copy gets no number; counting starts at 1 with the next one and goes up until
        // the name is free.
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Prog", "Copy Prog"}), QStringLiteral("Copy(1) Prog"));
        QCOMPARE(HMI::HmiUtil::getUniqueName("Prog", {"Prog", "Copy Prog", "Copy(1) Prog"}),
                 QStringLiteral("Copy(2) Prog"));

        HMI::HmiUtil util;
        QVERIFY(util.getScreenWidth() > 0);
        util.setScreenWidth(1280);
        util.setScreenHeight(800);
        util.setCursorOutsideScreen();
        QCOMPARE(util.getScreenWidth(), (unsigned short)1280);
    }

    void decorationPaint()
    {
        FrontendControls::DecorSpecification item;
        item.setSize(QSizeF(40, 20));
        QImage image(40, 20, QImage::Format_ARGB32);

        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read. No brush is set yet,
            // and the item then draws nothing, not even its border of width 4.
            QPainter painter(&image);
            item.setBorderWidth(4);
            item.setBorderColor(Qt::red);
            item.paint(&painter);
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);

        QBrush brush(Qt::blue);
        item.setBrush(&brush);
        item.setBorderWidth(0);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::blue)); // sharp corner: filled right up to it

        item.setRadius(10);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            item.paint(&painter);
        }
        // With radius 10 the corner circle is centred on (10, 10). The middle of pixel (2, 2) is
        // 7.5 away on both axes, about 10.6 in a straight line, so this pixel, filled in the pass
        // with sharp corners, now stays clear.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(2, 2)), 0);
        QCOMPARE(QColor(image.pixel(20, 10)), QColor(Qt::blue));
    }

    void decorationSignals()
    {
        FrontendControls::DecorSpecification item;
        QSignalSpy radius(&item, &FrontendControls::DecorSpecification::radiusChanged);
        item.setRadius(3);
        // Setting the same value again must not signal, or bindings on it would be evaluated for
        // nothing.
        item.setRadius(3);
        QCOMPARE(radius.count(), 1);
        QSignalSpy colour(&item, &FrontendControls::DecorSpecification::borderColorChanged);
        item.setBorderColor(Qt::red);
        item.setBorderColor(Qt::red);
        QCOMPARE(colour.count(), 1);
    }

    void decorationInQml()
    {
        FrontendControls::DecorSpecification::registerTypes();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.15\nimport DecorSpecification 4.0\n"
                          "DecorSpecification { width: 10; height: 10; radius: 4; borderWidth: 1 }",
                          QUrl());
        // create() hands the object to the caller. Being declared after the engine, the pointer
        // deletes it before the engine goes.
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("radius").toUInt(), 4u);
    }
};

PANEL_GUI_TEST_MAIN(TestUpdaterScreenUtils)
#include "tst_updaterscreenutils.moc"
