/*
 * Takes the place of the main window so that a test can see what a screen asked it to show. No
 * window opens: each show, hide or open call becomes one text in calls, in call order, and error
 * texts are kept in errors as well. Both lists grow until the test clears them.
 */
#pragma once

#include "hmi/shell/base/imainwindow.h"

#include <QString>
#include <QStringList>

// A main window for tests of single screens: it records every call, each as its
// name followed by its texts ("showErrorMessage: No file"), and the error texts apart.
class RecordingMainWindow : public HMI::IMainWindow
{
public:
    QStringList calls;
    QStringList errors;
    // Borrowed and handed out as it is, so a screen gets null unless the test sets it.
    CAlarms *alarms = nullptr;

    // How often the call of that name was made.
    int count(const QString &name) const
    {
        int n = 0;
        // The ": " keeps a longer name with the same beginning from being counted.
        for (const QString &call : calls)
            n += call == name || call.startsWith(name + QLatin1String(": ")) ? 1 : 0;
        return n;
    }

    void showErrorMessage(const QString &text) override
    {
        // The bare text is kept here so that a test can compare it without the call's name.
        errors << text;
        record("showErrorMessage", {text});
    }
    void showMessageBox() override { record("showMessageBox"); }
    void showPlainMessage(const QString &text) override { record("showPlainMessage", {text}); }
    void showHomeScreen() override { record("showHomeScreen"); }
    void openLogonScreen() override { record("openLogonScreen"); }
    void showAlarmPage() override { record("showAlarmPage"); }
    void showAskAllQuestion(const QString &title, const QString &text, const QString &message) override
    {
        record("showAskAllQuestion", {title, text, message});
    }
    void showOpenDirectoryChooser() override { record("showOpenDirectoryChooser"); }
    void showAskSaveProgramScreen() override { record("showAskSaveProgramScreen"); }
    void showAskDeleteProgramScreen() override { record("showAskDeleteProgramScreen"); }
    void openSaveTestlaufDialog() override { record("openSaveTestlaufDialog"); }
    void showUsbTelegramMonitoring() override { record("showUsbTelegramMonitoring"); }
    void showTaskStatus(const QString &text) override { record("showTaskStatus", {text}); }
    void hideTaskStatus() override { record("hideTaskStatus"); }
    void showBusyIndicator() override { record("showBusyIndicator"); }
    void hideBusyIndicator() override { record("hideBusyIndicator"); }
    CAlarms *alarmsBackend() override { return alarms; }

private:
    void record(const char *name, const QStringList &texts = {})
    {
        QString call = QLatin1String(name);
        // Several texts are joined, as in "showAskAllQuestion: Title | Text | Message". One empty
        // text still makes a non-empty list, so the ": " is written.
        if (!texts.isEmpty())
            call += QLatin1String(": ") + texts.join(QLatin1String(" | "));
        calls << call;
    }
};
