/*
 * Drives one message box shared by the whole program: the text, caption and buttons go into a
 * property map for the page, then the installed function brings the page up. Nothing here waits
 * for the answer. ShowMessageBox, the Show variants and ask use the button value as table index,
 * while showMessageBox translates a plain number first; all of them end in showTableEntry. The
 * answer enters through closeRequested, which calls the pending handler and then emits
 * dialogClosed. One question can be pending at a time, whichever object asked it.
 */
#include "hmi_commonsource/Backend/Misc/cmessageboxdialog.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"

#include <QCoreApplication>

namespace HMI {

namespace {

const char *const kContext = "HMI::CMessageBoxDialog";

// A row is found by its position, so inserting or moving one changes the meaning of the button
// values. Row 5, counted from 0, is Yes, No and Cancel with an exit that answers Cancel; the last
// row has neither buttons nor an exit.
QVector<CMessageBoxDialog::ButtonSet> updaterButtonSets()
{
    // The exit button of a Yes/No box answers No; a box whose exit button is
    // disabled answers -1 when closed by hide().
    return {
        {"cmdAbort", AnswerAbort, "cmdRetry", AnswerRetry, "cmdIgnore", AnswerIgnore, false, true, AnswerNone},
        {"cmdOK", AnswerOK, "", AnswerNone, "", AnswerNone, true, true, AnswerOK},
        {"cmdOK", AnswerOK, "cmdCancel", AnswerCancel, "", AnswerNone, true, true, AnswerCancel},
        {"cmdRetry", AnswerRetry, "cmdCancel", AnswerCancel, "", AnswerNone, true, true, AnswerCancel},
        {"cmdYes", AnswerYes, "cmdNo", AnswerNo, "", AnswerNone, true, true, AnswerNo},
        {"cmdYes", AnswerYes, "cmdNo", AnswerNo, "cmdCancel", AnswerCancel, true, true, AnswerCancel},
        {"cmdCancel", AnswerCancel, "", AnswerNone, "", AnswerNone, true, true, AnswerCancel},
        {"", AnswerNone, "", AnswerNone, "", AnswerNone, false, false, AnswerNone},
    };
}

struct State
{
    QQmlPropertyMap *map = new QQmlPropertyMap();
    QString text;
    QString caption;
    bool visible = false;
    QVector<CMessageBoxDialog::ButtonSet> buttonSets = updaterButtonSets();
    QVector<int> tableIndexOfNumber;
    std::function<void()> showPage;
    // Empty while no question waits for an answer.
    CMessageBoxDialog::Handler pending;
};

// Lives until the program ends; never destroyed, so that the map outlives every page.
State &state()
{
    static State *s = new State;
    return *s;
}

QQmlPropertyMap &map()
{
    // terminate() deletes the map, and the next access creates an empty one. A pointer obtained
    // from controlPropertyData() before that is no longer valid and has to be fetched again.
    if (!state().map)
        state().map = new QQmlPropertyMap();
    return *state().map;
}

QString label(const char *key)
{
    // Tests the first character, so a key may be empty but not null. The label is translated when
    // the box is shown and thus follows the language installed at that moment.
    return *key ? QCoreApplication::translate(kContext, key) : QString();
}

// Real answers are stored unsigned, "no answer" as -1.
QVariant answerValue(int answer)
{
    return answer < 0 ? QVariant(answer) : QVariant(uint(answer));
}

} // namespace

CMessageBoxDialog::CMessageBoxDialog()
{
    // The map is class-wide, so creating a further object also switches off the progress bar of a
    // box already on display.
    map().insert(QStringLiteral("progressBar.Visible"), false);
}

CMessageBoxDialog::~CMessageBoxDialog() = default;

void CMessageBoxDialog::answerPending(int answer)
{
    // The handler is taken out and the slot emptied before the call. A handler that calls ask()
    // can then store its new question without it being cleared afterwards, and no handler runs
    // twice. The explicit reset is needed because a moved-from std::function has no defined
    // content.
    Handler handler = std::move(state().pending);
    state().pending = nullptr;
    if (handler)
        handler(answer);
}

void CMessageBoxDialog::ShowMessageBox(QString text, QString caption, MessageBoxButtons buttons, bool progress)
{
    showTableEntry(std::move(text), std::move(caption), int(buttons), progress);
}

void CMessageBoxDialog::showTableEntry(QString text, QString caption, int index, bool progress)
{
    // A question still waiting for its answer will not get one from this box.
    answerPending(AnswerNone);

    setText(text);
    setCaption(caption);
    QQmlPropertyMap &m = map();
    m.insert(QStringLiteral("progressBar.Visible"), progress);
    const QVector<ButtonSet> &sets = state().buttonSets;
    // An index outside the table, such as the -1 for an unknown set number, leaves the button
    // entries of the previous box in the map. Text, caption and progress are set and the page is
    // shown all the same.
    if (index >= 0 && index < sets.size()) {
        const ButtonSet &set = sets.at(index);
        m.insert(QStringLiteral("cmd1.Text"), label(set.cmd1Key));
        m.insert(QStringLiteral("cmd1.DialogResult"), answerValue(set.cmd1Answer));
        m.insert(QStringLiteral("cmd2.Text"), label(set.cmd2Key));
        m.insert(QStringLiteral("cmd2.DialogResult"), answerValue(set.cmd2Answer));
        m.insert(QStringLiteral("cmd3.Text"), label(set.cmd3Key));
        m.insert(QStringLiteral("cmd3.DialogResult"), answerValue(set.cmd3Answer));
        m.insert(QStringLiteral("m_ibExit.DialogResult"), answerValue(set.exitAnswer));
        m.insert(QStringLiteral("m_ibExit.Enabled"), set.exitEnabled);
        m.insert(QStringLiteral("m_ibExit.Visible"), set.exitVisible);
    }
    // Comes last, so that the page finds the complete data when it appears. Until setShowPage()
    // has been called, only the data changes.
    if (state().showPage)
        state().showPage();
}

void CMessageBoxDialog::Show(QString text, bool progress)
{
    ShowMessageBox(text, QString(), OK, progress);
}

void CMessageBoxDialog::Show(QString text, QString caption, bool progress)
{
    ShowMessageBox(text, caption, OK, progress);
}

void CMessageBoxDialog::Show(QString text, QString caption, MessageBoxButtons buttons, bool progress)
{
    ShowMessageBox(text, caption, buttons, progress);
}

void CMessageBoxDialog::showErrorMessage(QString text)
{
    ShowMessageBox(text, QCoreApplication::translate(kContext, "Error"), OK, false);
}

void CMessageBoxDialog::ask(QString text, QString caption, MessageBoxButtons buttons, Handler handler)
{
    ShowMessageBox(text, caption, buttons, false);
    // Stored after the box is shown, because showing answers the pending handler with -1; stored
    // earlier, the new handler would get that answer at once.
    state().pending = std::move(handler);
}

QString CMessageBoxDialog::getText()
{
    return state().text;
}

QString CMessageBoxDialog::getCaption()
{
    return state().caption;
}

void CMessageBoxDialog::setText(QString text)
{
    // The map feeds the page and the copy in the state serves getText(), so both have to be set
    // together. A change made directly in the map does not reach getText().
    map().insert(QStringLiteral("lblMessage.Text"), text);
    state().text = text;
}

void CMessageBoxDialog::setCaption(QString caption)
{
    map().insert(QStringLiteral("lblCaption.Text"), caption);
    state().caption = caption;
}

QQmlPropertyMap *CMessageBoxDialog::controlPropertyData()
{
    return &map();
}

bool CMessageBoxDialog::isVisible()
{
    return state().visible;
}

void CMessageBoxDialog::setVisible(bool visible)
{
    state().visible = visible;
}

void CMessageBoxDialog::terminate()
{
    // Affects the map alone; text, caption, button table and a pending handler stay.
    delete state().map;
    state().map = nullptr;
}

void CMessageBoxDialog::setButtonTable(QVector<ButtonSet> table)
{
    // The sets hold plain pointers to their keys, so the key texts must live as long as the table,
    // as string literals do.
    state().buttonSets = std::move(table);
}

void CMessageBoxDialog::setButtonNumbers(QVector<int> tableIndexOfNumber)
{
    state().tableIndexOfNumber = std::move(tableIndexOfNumber);
}

int CMessageBoxDialog::tableIndexOfNumber(int number)
{
    const QVector<int> &numbers = state().tableIndexOfNumber;
    if (numbers.isEmpty())
        return number;
    // With the entries 2 and 0, number 0 gives index 2, number 1 gives 0 and number 2 gives -1.
    return number >= 0 && number < numbers.size() ? numbers.at(number) : -1;
}

void CMessageBoxDialog::setShowPage(std::function<void()> showPage)
{
    state().showPage = std::move(showPage);
}

void CMessageBoxDialog::hide()
{
    // Sends just the signal. The visible flag and a pending question stay as they are until
    // closeRequested() runs.
    emit closePopup();
}

void CMessageBoxDialog::m_ibExit_Click()
{ }

void CMessageBoxDialog::closeRequested(int dialogResult)
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    // The flag is cleared before the handler runs, so a box that the handler opens can set it
    // again and keep it.
    setVisible(false);
    // The handler comes before the signal, so receivers of dialogClosed may already find the text
    // and buttons of the handler's next box.
    answerPending(dialogResult);
    emit dialogClosed(dialogResult);
}

void CMessageBoxDialog::showMessageBox(QString text, QString caption, int buttons)
{
    showTableEntry(text, caption, tableIndexOfNumber(buttons), false);
}

} // namespace HMI
