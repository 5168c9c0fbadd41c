#pragma once

#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {

// The backend of the main window's one message box. The static operations fill the
// box's control data (text, caption, progress bar, buttons and the answer of each
// button) and open it; the answer comes back through dialogClosed of the one
// instance the home screen holds.
class CMessageBoxDialog : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMessageBoxDialog)
public:
    // Creates a fresh control-data map when none exists (after terminate()).
    CMessageBoxDialog();
    ~CMessageBoxDialog() override;

    // Fills the map and opens the box. Does nothing, with a warning, once the map
    // has been released.
    static void ShowMessageBox(QString text, QString caption, MessageBoxButtons buttons, bool showProgress);
    // An OK box without caption.
    static void Show(QString text, bool showProgress);
    // An OK box.
    static void Show(QString text, QString caption, bool showProgress);
    static void Show(QString text, QString caption, MessageBoxButtons buttons, bool showProgress);

    static void setText(QString text);
    static QString getText();
    static void setCaption(QString caption);
    static QString getCaption();

    static QQmlPropertyMap *controlPropertyData();
    // Makes the key texts of the box again in the language now installed.
    static void retranslate();
    // Releases the control-data map; called once at shutdown.
    static void terminate();

    Q_INVOKABLE void m_ibExit_Click();
    // The box was closed with the answer of the pressed button.
    Q_INVOKABLE void closeRequested(int dialogResult);

signals:
    void dialogClosed(int dialogResult);

private:
    static bool mapAvailable(const char *operation);
    static void setButtons(MessageBoxButtons buttons);

    static QQmlPropertyMap *m_controlPropertyMap;
    static QString m_Text;
    static QString m_Caption;
    // The key set shown last; -1 before the first box.
    static int m_buttons;
};

} // namespace HMI
