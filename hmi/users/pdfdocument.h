#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <memory>

// A document opened by the PDF renderer. The renderer and the libraries it needs live
// in a module of their own, loaded when the first document is opened, so that a start
// that shows no manual does not load them. Pages count from 1. An object is used by one
// thread at a time.
class PdfDocument
{
public:
    struct OutlineEntry
    {
        QString title;
        // 0 when the entry leads to no page of the document.
        int page = 0;
        // 0 for the top level.
        int level = 0;
    };

    virtual ~PdfDocument() = default;

    virtual bool isLocked() const = 0;
    virtual int pageCount() const = 0;
    // The page's size in points; empty for a page outside the document.
    virtual QSizeF pageSize(int page) const = 0;
    // The page drawn at the resolution; null for a page outside the document.
    virtual QImage render(int page, double dpi) const = 0;
    // Where the text stands on the page (in points), ignoring case, in reading order.
    virtual QList<QRectF> find(int page, const QString &text) const = 0;
    // The table of contents, flattened in reading order.
    virtual QVector<OutlineEntry> outline() const = 0;
    // Smooth lines and text for what is rendered from now on.
    virtual void setAntialiasing() = 0;
};

namespace PdfRenderer {

// The revision of the interface above; the module tells its own, and a module of
// another revision is not used.
constexpr int kInterfaceRevision = 1;

// The module's two entry points (C names, resolved when the module is loaded).
using InterfaceRevisionFunction = int (*)();
using OpenFunction = PdfDocument *(*)(const QString &path, const QByteArray &password);
constexpr const char kInterfaceRevisionSymbol[] = "vorlaPdfInterfaceRevision";
constexpr const char kOpenSymbol[] = "vorlaPdfOpen";

// Opens a document with the password (a locked document is returned locked); null when
// the file cannot be opened, is no PDF, or the renderer module cannot be loaded (one
// warning in the log for the module, at the first attempt).
std::unique_ptr<PdfDocument> open(const QString &path, const QByteArray &password);

// Whether the renderer module has been loaded into the program.
bool isLoaded();

} // namespace PdfRenderer
