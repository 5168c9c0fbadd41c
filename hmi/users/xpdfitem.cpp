/*
 * Shows a PDF one page at a time and leaves the rendering to a worker thread. A load opens the
 * file twice: one copy stays on the GUI thread for page sizes, outline and search, the other goes
 * to the worker for drawing. Moving to another page or zoom takes a new request number and queues
 * a render; the finished picture returns by a queued signal and is kept if its number is still the
 * latest. That number is an atomic shared by both threads, and raising it is what cancels outdated
 * work.
 */
#include "hmi/users/xpdfitem.h"

#include <QPainter>
#include <QThread>
#include <QtMath>
#include <QtQml/qqml.h>

// ---- outline model ------------------------------------------------------------

XpdfOutlineModel::XpdfOutlineModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int XpdfOutlineModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent stands for a row, and rows have no children.
    return parent.isValid() ? 0 : m_entries.size();
}

QVariant XpdfOutlineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return QVariant();
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return entry.title;
    case PageRole:
        return entry.page;
    case LevelRole:
        return entry.level;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> XpdfOutlineModel::roleNames() const
{
    return {{TitleRole, "title"}, {PageRole, "page"}, {LevelRole, "level"}};
}

void XpdfOutlineModel::setEntries(const QVector<Entry> &entries)
{
    // Compared before the assignment, while the old size is still known; the signal waits until
    // after the reset, so that its receivers already read the new count.
    const bool countChanges = entries.size() != m_entries.size();
    beginResetModel();
    m_entries = entries;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

// ---- render worker ------------------------------------------------------------

// Lives on the renderer's thread and owns the renderer's own copy of the document,
// which no other thread touches. Requests that are no longer the latest when their
// turn comes are skipped.
class XpdfRenderWorker : public QObject
{
    Q_OBJECT
public:
    explicit XpdfRenderWorker(std::shared_ptr<std::atomic<quint64>> latest)
        : m_latest(std::move(latest))
    { }

    void setDocument(std::shared_ptr<PdfDocument> document) { m_document = std::move(document); }

    void render(quint64 request, int page, qreal scale)
    {
        if (!m_document || request != m_latest->load())
            return;
        if (page < 1 || page > m_document->pageCount())
            return;
        // Scale 1 is 72 dpi, one pixel per PDF point; a zoom of 150 arrives as scale 1.5 and
        // renders at 108 dpi.
        const QImage image = m_document->render(page, 72.0 * scale);
        // A newer request may have been made during the rendering, so the number is checked again
        // before the picture is sent.
        if (request != m_latest->load())
            return;
        emit rendered(request, image, page, scale, QThread::currentThread());
    }

signals:
    void rendered(quint64 request, const QImage &image, int page, qreal scale, QThread *thread);

private:
    std::shared_ptr<std::atomic<quint64>> m_latest;
    std::shared_ptr<PdfDocument> m_document;
};

// ---- item ---------------------------------------------------------------------

bool XpdfItem::s_initialized = false;

namespace {

void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

} // namespace

XpdfItem::XpdfItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_latestRequest(std::make_shared<std::atomic<quint64>>(0))
{
    // The worker's signal crosses threads through a queued connection, which has to store its
    // arguments and therefore needs this pointer type registered.
    qRegisterMetaType<QThread *>("QThread*");
    setOpaquePainting(false);
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("XpdfRenderer"));
    m_worker = std::make_unique<XpdfRenderWorker>(m_latestRequest);
    m_worker->moveToThread(m_thread.get());
    connect(m_worker.get(), &XpdfRenderWorker::rendered, this, &XpdfItem::onRendered, Qt::QueuedConnection);
    m_thread->start();
}

XpdfItem::~XpdfItem()
{
    // Outdated requests still queued are skipped by the worker.
    m_latestRequest->store(0);
    // quit() takes effect once the running call returns, so wait() may last as long as one page
    // rendering; after it nothing uses the worker any more and it can be destroyed from this
    // thread.
    m_thread->quit();
    m_thread->wait();
    // The worker goes before its thread (the members' order).
}

void XpdfItem::init(const QString &configFile)
{
    Q_UNUSED(configFile)
    if (s_initialized)
        return;
    qmlRegisterType<XpdfItem>("Xpdf", 4, 2, "XpdfItem");
    s_initialized = true;
}

bool XpdfItem::isInitialized()
{
    return s_initialized;
}

QThread *XpdfItem::rendererThread() const
{
    return m_thread.get();
}

// Stores the path and tells QML, nothing more; a document is opened by the load calls, which in
// turn leave this value alone.
void XpdfItem::setSrc(const QString &src)
{
    if (src == m_src)
        return;
    m_src = src;
    emit srcChanged();
}

int XpdfItem::loadFile(const QString &path)
{
    return open(path, QByteArray());
}

int XpdfItem::loadFileWithPassword(const QString &path, const QString &password)
{
    return open(path, password.toUtf8());
}

int XpdfItem::open(const QString &path, QByteArray password)
{
    // The old document goes first, so a load that fails leaves the item empty instead of showing
    // the previous file.
    closeFile();
    // The renderer overruns its stack on AES-256 passwords longer than the standard
    // allows; the standard cuts them to this length anyway.
    if (password.size() > kMaxPasswordBytes)
        password.truncate(kMaxPasswordBytes);

    if (path.isEmpty()) {
        wipe(password);
        return CannotOpen;
    }
    std::unique_ptr<PdfDocument> document = PdfRenderer::open(path, password);
    if (!document) {
        wipe(password);
        return CannotOpen;
    }
    if (document->isLocked()) {
        wipe(password);
        return PasswordNeeded;
    }
    // The renderer's own copy, opened now while the password is at hand.
    std::shared_ptr<PdfDocument> renderCopy(PdfRenderer::open(path, password));
    wipe(password);
    // Up to here nothing has been stored in the item, so each early return leaves it closed. A
    // document without pages counts as one that cannot be opened.
    if (!renderCopy || renderCopy->isLocked() || document->pageCount() < 1)
        return CannotOpen;
    renderCopy->setAntialiasing();

    m_document = std::move(document);
    m_pageCount = m_document->pageCount();
    m_outline.setEntries(m_document->outline());

    // Queued ahead of the render request below. Calls posted to the worker run in the order of
    // posting, so it has the new copy before it is asked for page 1.
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get(), renderCopy]() { worker->setDocument(renderCopy); },
        Qt::QueuedConnection);

    emit pageCountChanged();
    setCurrentPageValue(1);
    updateImplicitSize();
    requestRender();
    return Loaded;
}

void XpdfItem::closeFile()
{
    // Any request in flight is outdated from now on.
    m_latestRequest->store(++m_nextRequest);
    // The worker's copy is released through its own queue, because a rendering may be using it at
    // this moment.
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get()]() { worker->setDocument(nullptr); }, Qt::QueuedConnection);
    m_document.reset();
    m_outline.setEntries({});
    m_image = QImage();
    m_imagePage = 0;
    m_imageThread = nullptr;
    m_matchText.clear();
    m_matchPage = 0;
    m_matchIndex = -1;
    m_matchRect = QRectF();
    const bool hadPages = m_pageCount != 0;
    m_pageCount = 0;
    if (hadPages)
        emit pageCountChanged();
    setCurrentPageValue(0);
    setImplicitSize(0, 0);
    update();
}

void XpdfItem::setCurrentPageValue(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    emit currentPageChanged();
}

void XpdfItem::gotoPage(int n)
{
    if (!m_document || n < 1 || n > m_pageCount || n == m_currentPage)
        return;
    setCurrentPageValue(n);
    updateImplicitSize();
    requestRender();
}

void XpdfItem::setZoom(qreal zoom)
{
    // NaN cannot be ordered against the limits, so it is refused before the clamping. Finite
    // values are clamped: 500 becomes 400, and if the zoom is already 400 nothing is signalled or
    // rendered.
    if (!qIsFinite(zoom))
        return;
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    emit zoomChanged();
    updateImplicitSize();
    requestRender();
}

void XpdfItem::updateImplicitSize()
{
    if (!m_document || m_currentPage < 1)
        return;
    const QSizeF pageSize = m_document->pageSize(m_currentPage);
    if (pageSize.isEmpty())
        return;
    // Rounded up so that a fraction of a pixel is not cut off: a width of 595.3 at zoom 150 is
    // 892.95 and becomes 893.
    const QSizeF size = pageSize * (m_zoom / 100.0);
    setImplicitSize(qCeil(size.width()), qCeil(size.height()));
}

void XpdfItem::requestRender()
{
    if (!m_document || m_currentPage < 1)
        return;
    const quint64 request = ++m_nextRequest;
    // Published before the call is queued; otherwise the worker could compare the request with the
    // older number and skip it.
    m_latestRequest->store(request);
    const int page = m_currentPage;
    const qreal scale = m_zoom / 100.0;
    QMetaObject::invokeMethod(
        m_worker.get(), [worker = m_worker.get(), request, page, scale]() { worker->render(request, page, scale); },
        Qt::QueuedConnection);
}

void XpdfItem::onRendered(quint64 request, const QImage &image, int page, qreal scale, QThread *thread)
{
    // A picture for an outdated request is dropped.
    if (request != m_latestRequest->load() || !m_document)
        return;
    // The scale is kept with the picture, since the zoom may already have moved on while this
    // picture is still shown.
    m_image = image;
    m_imagePage = page;
    m_imageScale = scale;
    m_imageThread = thread;
    update();
}

bool XpdfItem::find(const QString &text)
{
    if (!m_document || text.isEmpty() || m_currentPage < 1)
        return false;
    // The search goes on from the marked match only if both the text and the page are unchanged;
    // after a page change it starts at the first match of the new page.
    const bool continuing = text == m_matchText && m_matchPage == m_currentPage;
    // Pages from the current one to the end, then from the first back to the current
    // one; the current page comes once more at the end for the matches before the
    // marked one.
    for (int step = 0; step <= m_pageCount; ++step) {
        if (step == m_pageCount && !continuing)
            break;
        // With 5 pages and page 4 current, steps 0 to 4 visit 4, 5, 1, 2, 3; step 5 is page 4
        // again and is reached only when continuing. There the search starts at index 0, so a sole
        // match is found again and the call still returns true.
        const int page = (m_currentPage - 1 + step) % m_pageCount + 1;
        const QList<QRectF> matches = m_document->find(page, text);
        int first = 0;
        if (continuing && step == 0)
            first = m_matchIndex + 1;
        if (first >= matches.size())
            continue;
        m_matchText = text;
        m_matchPage = page;
        m_matchIndex = first;
        m_matchRect = matches.at(first);
        // The match is stored before the page turns. Until the new page's picture arrives, paint()
        // sees different page numbers and does not draw the mark over the old page.
        if (page != m_currentPage)
            gotoPage(page);
        update();
        return true;
    }
    return false;
}

void XpdfItem::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->drawImage(QPointF(0, 0), m_image);
    if (m_matchPage == m_imagePage && !m_matchRect.isNull()) {
        // Match rectangles are in page units at scale 1, so x = 100 is drawn at 150 on a picture
        // of scale 1.5. The picture's own scale is used, not the current zoom, so the mark still
        // fits while a new zoom is being rendered.
        const QRectF mark(m_matchRect.x() * m_imageScale, m_matchRect.y() * m_imageScale,
                          m_matchRect.width() * m_imageScale, m_matchRect.height() * m_imageScale);
        painter->fillRect(mark, QColor(255, 200, 0, 110));
        painter->setPen(QPen(QColor(230, 120, 0), 2));
        painter->drawRect(mark);
    }
}

#include "xpdfitem.moc"
