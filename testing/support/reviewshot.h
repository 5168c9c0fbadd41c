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
// picture), then checks and saves it as checkReviewImage does.
QString grabReviewScreenshot(QQuickItem *item, const QString &name);

// In a run that saves the pictures (PANEL_SCREENSHOT_DIR set), installs the program's
// English translation file (PANEL_ENGLISH_QM, set for every test by the build after
// the program whose folder holds the test) for the rest of the process, as the program
// installs its translators when it starts: the pictures show every text as the panel
// does, also one a backend translated when it made it (a message box's question, a
// status line made in a constructor). Runs by itself when the application is made in
// every test that takes pictures; nothing in other runs, whose tests read the texts'
// keys (a test that is to pass in both compares a shown text with
// QCoreApplication::translate of its key). True when the file is installed.
bool installReviewTranslator();

} // namespace TestSupport

// Fails the current test function unless the grab of item gives a picture that is
// not blank.
#define PANEL_REVIEW_SCREENSHOT(item, name) \
    do { \
        const QString panelShotProblem = TestSupport::grabReviewScreenshot((item), (name)); \
        QVERIFY2(panelShotProblem.isEmpty(), qPrintable(panelShotProblem)); \
    } while (false)
