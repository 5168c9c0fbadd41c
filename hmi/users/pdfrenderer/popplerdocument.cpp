// The PDF renderer module: documents opened and drawn by Poppler, behind the program's
// PdfDocument interface. Loaded by the program when it opens its first document.

#include "hmi/users/pdfdocument.h"

#include <poppler-qt5.h>

#include <QtGlobal>

namespace {

// Owns the Poppler document and fetches a page anew for each question. Page objects do not leave
// the class, so none can outlive the document they belong to.
class PopplerDocument final : public PdfDocument
{
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document)
        : m_document(std::move(document))
    { }

    bool isLocked() const override { return m_document->isLocked(); }

    int pageCount() const override { return m_document->numPages(); }

    QSizeF pageSize(int page) const override
    {
        // The parameter hides the method of the same name, hence this->.
        const std::unique_ptr<Poppler::Page> pdfPage = this->page(page);
        return pdfPage ? pdfPage->pageSizeF() : QSizeF();
    }

    QImage render(int page, double dpi) const override
    {
        const std::unique_ptr<Poppler::Page> pdfPage = this->page(page);
        // One resolution serves both axes, which keeps the proportions. A point is 1/72 inch, so a
        // page 595 points wide becomes 1190 pixels wide at 144 dpi.
        return pdfPage ? pdfPage->renderToImage(dpi, dpi) : QImage();
    }

    QList<QRectF> find(int page, const QString &text) const override
    {
        const std::unique_ptr<Poppler::Page> pdfPage = this->page(page);
        return pdfPage ? pdfPage->search(text, Poppler::Page::IgnoreCase) : QList<QRectF>();
    }

    QVector<OutlineEntry> outline() const override
    {
        QVector<OutlineEntry> entries;
        collect(m_document->outline(), 0, entries);
        return entries;
    }

    void setAntialiasing() override
    {
        m_document->setRenderHint(Poppler::Document::Antialiasing, true);
        m_document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    }

private:
    // Turns page numbers from 1 into Poppler's indexes from 0: of 10 pages, 1 asks for index 0, 10
    // for index 9, and 0 or 11 give null. Poppler hands the page over to the caller, so the
    // pointer must own it.
    std::unique_ptr<Poppler::Page> page(int page) const
    {
        if (page < 1 || page > m_document->numPages())
            return nullptr;
        return std::unique_ptr<Poppler::Page>(m_document->page(page - 1));
    }

    // Appends each entry before its children, so a chapter at level 0 is followed by its sections
    // at level 1, then by the next chapter.
    void collect(const QVector<Poppler::OutlineItem> &items, int level, QVector<OutlineEntry> &out) const
    {
        const int pages = m_document->numPages();
        for (const Poppler::OutlineItem &item : items) {
            OutlineEntry entry;
            entry.title = item.name();
            entry.level = level;
            const QSharedPointer<const Poppler::LinkDestination> destination = item.destination();
            // An entry without a destination, or with one outside the document, keeps page 0.
            if (destination && destination->pageNumber() >= 1 && destination->pageNumber() <= pages)
                entry.page = destination->pageNumber();
            out.append(entry);
            if (item.hasChildren())
                collect(item.children(), level + 1, out);
        }
    }

    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace

// C linkage keeps the name unmangled; it has to match kInterfaceRevisionSymbol, by which the
// program resolves it. The number is the one compiled into the module, which the program compares
// with its own.
extern "C" Q_DECL_EXPORT int vorlaPdfInterfaceRevision()
{
    return PdfRenderer::kInterfaceRevision;
}

extern "C" Q_DECL_EXPORT PdfDocument *vorlaPdfOpen(const QString &path, const QByteArray &password)
{
    // The password is tried as both owner and user password. With a wrong one Poppler still
    // returns a document, but a locked one.
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path, password, password));
    if (!document)
        return nullptr;
    // Ownership passes to the caller; PdfRenderer::open() puts the raw pointer into a unique_ptr
    // at once.
    return new PopplerDocument(std::move(document));
}
