/*
 * Grabs items as pictures, rejects empty or one-coloured ones and saves the rest when a folder is
 * set in the environment. Problems travel back as texts, where an empty one means success, so the
 * calling test decides how to fail. A start-up hook loads the English translation before pages are
 * made, since texts translated earlier would keep their keys.
 */
#include "testing/support/reviewshot.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QTranslator>

namespace TestSupport {

bool isBlankImage(const QImage &image)
{
    if (image.isNull())
        return true;
    // One 32-bit format lets the scan lines below be read as QRgb, whatever format the grab had.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

QString checkReviewImage(const QImage &image, const QString &name)
{
    if (image.isNull())
        return QStringLiteral("screenshot %1: no picture").arg(name);
    // Checked before the folder is looked at, so a blank picture also fails runs that save
    // nothing. The mask drops alpha, and black reads #000000.
    if (isBlankImage(image))
        return QStringLiteral("screenshot %1: the picture is blank (one colour, #%2)")
            .arg(name)
            .arg(image.pixel(0, 0) & 0xffffffu, 6, 16, QLatin1Char('0'));
    const QString folder = qEnvironmentVariable("PANEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return QString();
    if (!QDir().mkpath(folder))
        return QStringLiteral("screenshot %1: cannot create %2").arg(name, folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!image.save(path))
        return QStringLiteral("screenshot %1: cannot save %2").arg(name, path);
    return QString();
}

bool installReviewTranslator()
{
    // Set only after success: later calls then return true at once, while a failed attempt can be
    // repeated.
    static QTranslator *english = nullptr;
    if (english || qEnvironmentVariableIsEmpty("PANEL_SCREENSHOT_DIR") || !QCoreApplication::instance())
        return english != nullptr;
    const QString file = qEnvironmentVariable("PANEL_ENGLISH_QM");
    // The application owns the translator and deletes it at its end.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (file.isEmpty() || !translator->load(file)) {
        qWarning().noquote() << "review pictures: the English file" << file << "does not load";
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    english = translator;
    return true;
}

namespace {

void installReviewTranslatorAtStart()
{
    installReviewTranslator();
}

} // namespace

// Every test that takes pictures has this file: the translator is there from the
// application's start, before the test object or a page is made.
Q_COREAPP_STARTUP_FUNCTION(installReviewTranslatorAtStart)

QString grabReviewScreenshot(QQuickItem *item, const QString &name)
{
    if (!item)
        return QStringLiteral("screenshot %1: no item").arg(name);
    if (!item->window() || !item->window()->isVisible())
        return QStringLiteral("screenshot %1: the item is not in a shown window").arg(name);
    // The grab is asynchronous: the picture exists only after ready, and the shared pointer keeps
    // the result alive until then.
    const QSharedPointer<QQuickItemGrabResult> shot = item->grabToImage();
    if (!shot)
        return QStringLiteral("screenshot %1: the grab could not start").arg(name);
    QSignalSpy ready(shot.data(), &QQuickItemGrabResult::ready);
    // wait() runs the event loop, which the window needs in order to render the grab.
    if (ready.isEmpty() && !ready.wait(5000))
        return QStringLiteral("screenshot %1: the grab gave no picture within 5 s").arg(name);
    return checkReviewImage(shot->image(), name);
}

} // namespace TestSupport
