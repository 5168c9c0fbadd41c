#pragma once

#include <QImage>
#include <QString>

class QQuickItem;

// Review screenshots of the pages. Every test grabs its page on every run and fails
// when the grab fails or the picture is blank; the picture is saved only when
// PANEL_SCREENSHOT_DIR names a folder (as <folder>/<name>.png).
namespace TestSupport {

// True when every pixel has one colour (a window that rendered nothing).
bool isBlankImage(const QImage &image);

// Checks the picture and saves it when asked to. An empty text when all went well,
// else what went wrong.
QString checkReviewImage(const QImage &image, const QString &name);

// Grabs the item as its window shows it (waiting up to five seconds for the
// picture), then checks and saves it as checkReviewImage does. The picture shows the
// English texts an operator reads: the translation file named by PANEL_ENGLISH_QM (set
// for every test by the build, after the program whose folder holds the test) is
// installed for the grab and removed afterwards.
QString grabReviewScreenshot(QQuickItem *item, const QString &name);

} // namespace TestSupport

// Fails the current test function unless the grab of item gives a picture that is
// not blank.
#define PANEL_REVIEW_SCREENSHOT(item, name) \
    do { \
        const QString panelShotProblem = TestSupport::grabReviewScreenshot((item), (name)); \
        QVERIFY2(panelShotProblem.isEmpty(), qPrintable(panelShotProblem)); \
    } while (false)
