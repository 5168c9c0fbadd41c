#pragma once

#include "hmi_commonsource/CommonCore/Common/messageboxbuttons.h"

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>
#include <QVector>

#include <functional>

namespace HMI {

// The message box of the updater programs. Showing fills the control data of the
// page "/Forms/Dialogs/MessageBoxDialog.qml" and asks the main window to show it;
// the answer arrives later through dialogClosed(int) and, for a question asked with
// ask(), through its handler. All state is class-wide.
class CMessageBoxDialog : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CMessageBoxDialog)

public:
    // One button set: label key and answer of buttons 1 to 3 (an empty key hides the
    // button), then the exit button.
    struct ButtonSet
    {
        const char *cmd1Key;
        int cmd1Answer;
        const char *cmd2Key;
        int cmd2Answer;
        const char *cmd3Key;
        int cmd3Answer;
        bool exitEnabled;
        bool exitVisible;
        int exitAnswer;
    };
    using Handler = std::function<void(int answer)>;

    CMessageBoxDialog();
    ~CMessageBoxDialog() override;

    static void ShowMessageBox(QString text, QString caption, MessageBoxButtons buttons, bool progress);
    // An OK box without caption.
    static void Show(QString text, bool progress);
    static void Show(QString text, QString caption, bool progress);
    static void Show(QString text, QString caption, MessageBoxButtons buttons, bool progress);
    // An OK box with the caption "Error".
    static void showErrorMessage(QString text);

    // Shows a question without progress; the next answer goes to handler, once. A
    // question still pending when another box is shown gets -1 (no answer) first.
    // A handler may ask again from within that call; the new question then waits
    // for the next answer.
    static void ask(QString text, QString caption, MessageBoxButtons buttons, Handler handler);

    static QString getText();
    static QString getCaption();
    static void setText(QString text);
    static void setCaption(QString caption);
    static QQmlPropertyMap *controlPropertyData();
    static bool isVisible();
    static void setVisible(bool visible);
    static void terminate();

    // The program's button sets, indexed by the set value. The default is the
    // updater's table of eight sets.
    static void setButtonTable(QVector<ButtonSet> table);
    // Where a set that arrives as a plain number (showMessageBox) lies in the table:
    // entry n holds the table index of the program's set number n. Empty: the
    // number is the index.
    static void setButtonNumbers(QVector<int> tableIndexOfNumber);
    // The table index of a set number (-1 when the program has no such set).
    static int tableIndexOfNumber(int number);
    // How the page is brought up (the backend base's ShowMessageBoxDialogScreen).
    static void setShowPage(std::function<void()> showPage);

    // Closes the box as its exit button does.
    void hide();

    Q_INVOKABLE void m_ibExit_Click();
    Q_INVOKABLE void closeRequested(int dialogResult);

signals:
    void dialogClosed(int dialogResult);
    void closePopup();

public slots:
    void showMessageBox(QString text, QString caption, int buttons);

private:
    static void answerPending(int answer);
    static void showTableEntry(QString text, QString caption, int index, bool progress);
};

} // namespace HMI
