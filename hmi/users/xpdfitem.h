#pragma once

#include "hmi/users/pdfdocument.h"

#include <QAbstractListModel>
#include <QImage>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class QThread;

// The table of contents of the shown document, flattened in reading order: one row
// per outline entry with its title, its page (from 1; 0 when the entry leads to no
// page of the document) and its depth (0 for the top level).
class XpdfOutlineModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        PageRole,
        LevelRole,
    };

    using Entry = PdfDocument::OutlineEntry;

    explicit XpdfOutlineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_entries.size(); }
    void setEntries(const QVector<Entry> &entries);

signals:
    void countChanged();

private:
    QVector<Entry> m_entries;
};

class XpdfRenderWorker;

// The PDF view item of the help viewer (QML module "Xpdf" 4.2). It opens a document
// on the GUI thread and draws the current page at the zoom; the page is rendered on
// a worker thread and the item paints the last finished picture, so the GUI thread
// never waits for the renderer. A password handed to a load is used for that load
// only and never kept or logged.
class XpdfItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_DISABLE_COPY(XpdfItem)
    Q_PROPERTY(QString src READ src WRITE setSrc NOTIFY srcChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    Q_PROPERTY(int currentPage READ currentPage WRITE gotoPage NOTIFY currentPageChanged)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(QObject *outlineModel READ outlineModel CONSTANT)
public:
    // Results of the load calls.
    enum LoadResult {
        Loaded = 0,
        CannotOpen = 1,
        PasswordNeeded = 2,
    };

    // The zoom range in per cent.
    static constexpr qreal kMinZoom = 25;
    static constexpr qreal kMaxZoom = 400;
    // PDF standard limit for AES-256 passwords (UTF-8 bytes); longer passwords are cut
    // to it before they reach the renderer.
    static constexpr int kMaxPasswordBytes = 127;

    explicit XpdfItem(QQuickItem *parent = nullptr);
    ~XpdfItem() override;

    // The global set-up of the PDF renderer and the registration of the QML type
    // "XpdfItem" in the module "Xpdf" 4.2; runs once, before any page with a PDF view
    // is created. Later calls do nothing.
    static void init(const QString &configFile);
    static bool isInitialized();

    QString src() const { return m_src; }
    void setSrc(const QString &src);
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    QObject *outlineModel() { return &m_outline; }

    Q_INVOKABLE int loadFile(const QString &path);
    Q_INVOKABLE int loadFileWithPassword(const QString &path, const QString &password);
    Q_INVOKABLE void closeFile();
    // Shows page n (from 1); a page outside the document changes nothing.
    Q_INVOKABLE void gotoPage(int n);
    // Searches the text from the current page on, wrapping once; shows the first page
    // that holds it and marks the match. Searching the marked text again goes on after
    // the marked match.
    Q_INVOKABLE bool find(const QString &text);

    void paint(QPainter *painter) override;

    // For tests: whether a finished picture is shown, which page at which
    // zoom, and the thread it was rendered on and the thread of the renderer.
    bool hasRenderedPage() const { return !m_image.isNull(); }
    int renderedPage() const { return m_imagePage; }
    qreal renderedZoom() const { return m_imageScale * 100; }
    QThread *lastRenderThread() const { return m_imageThread; }
    QThread *rendererThread() const;

signals:
    void srcChanged();
    void pageCountChanged();
    void currentPageChanged();
    void zoomChanged();

private:
    int open(const QString &path, QByteArray password);
    void requestRender();
    void updateImplicitSize();
    void onRendered(quint64 request, const QImage &image, int page, qreal scale, QThread *thread);
    void setCurrentPageValue(int page);

    static bool s_initialized;

    QString m_src;
    std::unique_ptr<PdfDocument> m_document;
    int m_pageCount = 0;
    int m_currentPage = 0;
    qreal m_zoom = 100;
    XpdfOutlineModel m_outline;

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<XpdfRenderWorker> m_worker;
    std::shared_ptr<std::atomic<quint64>> m_latestRequest;
    quint64 m_nextRequest = 0;

    QImage m_image;
    int m_imagePage = 0;
    qreal m_imageScale = 1;
    QThread *m_imageThread = nullptr;

    QString m_matchText;
    int m_matchPage = 0;
    int m_matchIndex = -1;
    QRectF m_matchRect;
};
