#pragma once

#include <QString>

class CAlarms;

namespace HMI {

// The main window's pages and panels that the screens open. Each call goes to one
// function of the main window; without a main window (before the main page is
// loaded, in a test without one) it does nothing.
class IMainWindow
{
public:
    IMainWindow() = default;
    IMainWindow(const IMainWindow &) = default;
    IMainWindow &operator=(const IMainWindow &) = default;
    IMainWindow(IMainWindow &&) = default;
    IMainWindow &operator=(IMainWindow &&) = default;
    virtual ~IMainWindow();

    // The error dialog with the text.
    virtual void showErrorMessage(const QString &text) = 0;
    // The message box with its current control data.
    virtual void showMessageBox() = 0;
    // The plain message panel with an OK button.
    virtual void showPlainMessage(const QString &text) = 0;
    virtual void showHomeScreen() = 0;
    // The log-on page.
    virtual void openLogonScreen() = 0;
    virtual void showAlarmPage() = 0;
    // The OK/Cancel question with its title, question and the object it is about;
    // the home screen's question dialog carries the answer.
    virtual void showAskAllQuestion(const QString &title, const QString &text, const QString &message) = 0;
    // The shared directory chooser.
    virtual void showOpenDirectoryChooser() = 0;
    // The program save dialog and the program delete confirmation.
    virtual void showAskSaveProgramScreen() = 0;
    virtual void showAskDeleteProgramScreen() = 0;
    // The test-run save dialog.
    virtual void openSaveTestlaufDialog() = 0;
    // The USB bus capture screen of the home page.
    virtual void showUsbTelegramMonitoring() = 0;
    // The waiting panel with a text above every page, until it is hidden.
    virtual void showTaskStatus(const QString &text) = 0;
    virtual void hideTaskStatus() = 0;
    // The busy indicator.
    virtual void showBusyIndicator() = 0;
    virtual void hideBusyIndicator() = 0;

    // The alarms object behind the alarm page; null while there is none.
    virtual CAlarms *alarmsBackend() = 0;
};

} // namespace HMI
