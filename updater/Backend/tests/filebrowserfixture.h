/*
 * Builds a file browser together with the home screen it depends on, and replaces the stick
 * manager and message display with test doubles. The constructor sets hooks before the objects
 * that use them, and the destructor takes everything down in reverse. A helper waits for the
 * asynchronous folder loading of the file-system model.
 */
#pragma once

#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/Backend/Misc/tests/fakeusbmanagement.h"
#include "updater/Backend/cfilebrowserscreen.h"
#include "updater/Backend/tests/homescreenfixture.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <memory>

// The file browser on a sandbox home folder, with a real home screen whose stick
// manager is the fake one, a stick folder below the sandbox's "/tmp/quelto/USB",
// and the copy summaries captured where the main window would show them.
class FileBrowserFixture
{
public:
    FileBrowserFixture()
    {
        HomeFixture::resetPanel();
        // Removes what an earlier test left in the stick folder.
        QDir(stickDir()).removeRecursively();
        // Set before the home screen is built, so that the fake is in place whenever the screen
        // asks for a manager.
        CHomeScreen::setUsbManagementFactory([this](QObject *parent) {
            usb = new FakeUsbManagement(parent);
            return usb;
        });
        home = std::make_unique<CHomeScreen>();
        CBackendBase::m_homeScreen = home.get();
        HMI::FrontendHooks::setShowMessage([this](const QString &text) { summaries << text; });
        browser = std::make_unique<CFileBrowserScreen>();
    }

    ~FileBrowserFixture()
    {
        // The browser goes first, while the home screen still exists, and the global pointer is
        // cleared before its target is destroyed. Both hooks capture this fixture, so they must
        // not outlive it.
        browser.reset();
        HMI::FrontendHooks::setShowMessage({});
        CBackendBase::m_homeScreen = nullptr;
        home.reset();
        CHomeScreen::setUsbManagementFactory({});
    }

    static QString homeDir() { return HomeFixture::homeDir(); }
    static QString stickDir() { return TestSupport::sandboxPath(QStringLiteral("/tmp/quelto/USB/sda1")); }

    void insertStick() { usb->addStick(QStringLiteral("STICK"), QStringLiteral("/dev/sda1"), stickDir() + "/"); }
    bool login(const QString &user = QStringLiteral("kl"), const QString &password = QStringLiteral("6172"))
    {
        return home->requestLogin(user, password);
    }

    QStringList errors() const { return HomeFixture::strings(home->getFehlerList()); }

    static QFileSystemModel *sourceOf(QAbstractItemModel *filter)
    {
        // Expects a sort-filter proxy directly on top of a QFileSystemModel; another model type
        // must not be passed in.
        return qobject_cast<QFileSystemModel *>(qobject_cast<QSortFilterProxyModel *>(filter)->sourceModel());
    }

    // Null until the factory has run; insertStick needs it set.
    FakeUsbManagement *usb = nullptr;
    std::unique_ptr<CHomeScreen> home;
    std::unique_ptr<CFileBrowserScreen> browser;
    QStringList summaries;
};

// Waits until the file-system model has read the folder.
inline bool waitForFolder(QSignalSpy &loaded, const QString &folder)
{
    const auto seen = [&] {
        for (const QList<QVariant> &args : qAsConst(loaded)) {
            // Cleaning both paths makes a closing slash irrelevant.
            if (QDir::cleanPath(args.at(0).toString()) == QDir::cleanPath(folder))
                return true;
        }
        return false;
    };
    // Signals recorded earlier count too, so a folder already loaded returns at once. Otherwise up
    // to 100 rounds of at most 100 ms give a limit of about 10 seconds.
    for (int i = 0; i < 100 && !seen(); ++i)
        loaded.wait(100);
    return seen();
}
