#include "updater/Backend/tests/filebrowserfixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The file browser's page against the real backend on the sandbox, with the fake
// stick manager. The page's plain messages and the copy summaries reach the test's
// main window through messageShown.
class FileBrowserPeer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString homeDir READ homeDir CONSTANT)
    Q_PROPERTY(QString stickDir READ stickDir CONSTANT)

public:
    FileBrowserPeer() { TestSupport::initTestProcess(); }

    QString homeDir() const { return FileBrowserFixture::homeDir(); }
    QString stickDir() const { return FileBrowserFixture::stickDir(); }

    // A fresh home folder and stick, "kl" logged in; without a stick nothing mounts.
    Q_INVOKABLE void reset(bool stick)
    {
        HomeFixture::resetPanel();
        QDir(stickDir()).removeRecursively();
        fixture->usb->mountResult = stick;
        fixture->login();
    }
    Q_INVOKABLE void putFile(const QString &path, const QString &content)
    {
        HomeFixture::putFile(path, content.toUtf8());
    }
    Q_INVOKABLE void makeFolder(const QString &path) { QDir().mkpath(path); }
    Q_INVOKABLE QString readFile(const QString &path) const { return QString::fromUtf8(HomeFixture::readFile(path)); }
    Q_INVOKABLE bool exists(const QString &path) const { return QFileInfo::exists(path); }
    Q_INVOKABLE QStringList stickCalls() const { return fixture->usb->calls; }

    std::unique_ptr<FileBrowserFixture> fixture;

signals:
    void messageShown(const QString &text);
};

class FileBrowserPageSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        qmlRegisterUncreatableType<QFileSystemModel>("fileBrowserControl", 1, 0, "FileSystemModel",
                                                     QStringLiteral("Cannot create a FileSystemModel instance"));
        m_peer.fixture = std::make_unique<FileBrowserFixture>();
        m_peer.fixture->insertStick();
        HMI::FrontendHooks::setShowMessage([this](const QString &text) { emit m_peer.messageShown(text); });
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("fileBrowserScreenBackend"), m_peer.fixture->browser.get());
        context->setContextProperty(QStringLiteral("messageBoxDialogBackend"),
                                    m_peer.fixture->home->getMessageBoxDialogBackend());
        context->setContextProperty(QStringLiteral("messageBoxDialogControlData"),
                                    HMI::CMessageBoxDialog::controlPropertyData());
        context->setContextProperty(QStringLiteral("peer"), &m_peer);
    }
    void cleanupTestCase() { m_peer.fixture.reset(); }

private:
    FileBrowserPeer m_peer;
};

// The file-system model takes its icons from the widgets application, as the program does.
int main(int argc, char **argv)
{
    TestSupport::initTestProcess();
    QApplication app(argc, argv);
    FileBrowserPageSetup setup;
    return quick_test_main_with_setup(argc, argv, "tst_filebrowserpage", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "tst_filebrowserpage.moc"
