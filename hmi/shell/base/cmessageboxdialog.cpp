/*
 * Keeps the contents of the main window's message box in one static property map and asks the
 * window to open it. The Show variants end in ShowMessageBox, which writes text, caption, progress
 * bar and buttons into the map before the box opens. The answer does not come back from these
 * calls: closeRequested passes it on through the dialogClosed signal. The map lives until
 * terminate; after that the operations that would fill it do nothing.
 */
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"

#include <QDebug>

namespace HMI {

namespace {

// The answer values of the buttons.
constexpr int kOff = AnswerNone;

QQmlPropertyMap *newMap()
{
    return new QQmlPropertyMap();
}

} // namespace

QQmlPropertyMap *CMessageBoxDialog::m_controlPropertyMap = newMap();
QString CMessageBoxDialog::m_Text;
QString CMessageBoxDialog::m_Caption;
int CMessageBoxDialog::m_buttons = -1;

CMessageBoxDialog::CMessageBoxDialog()
{
    if (!m_controlPropertyMap)
        m_controlPropertyMap = newMap();
    // Gives the progress bar key a value before the first box is shown.
    m_controlPropertyMap->insert(QStringLiteral("progressBar.Visible"), false);
}

CMessageBoxDialog::~CMessageBoxDialog() = default;

// The guard for operations that write to the map; the operation's name goes into the warning, so
// that a call made too late during shutdown can be traced.
bool CMessageBoxDialog::mapAvailable(const char *operation)
{
    if (m_controlPropertyMap)
        return true;
    qCWarning(lcShell).noquote()
        << QStringLiteral("CMessageBoxDialog::%1: the message box is already released").arg(QLatin1String(operation));
    return false;
}

void CMessageBoxDialog::ShowMessageBox(QString text, QString caption, MessageBoxButtons buttons, bool showProgress)
{
    if (!mapAvailable("ShowMessageBox"))
        return;
    setText(text);
    setCaption(caption);
    m_controlPropertyMap->insert(QStringLiteral("progressBar.Visible"), showProgress);
    setButtons(buttons);
    // Opened last, so that the box finds its new contents in place. Without a main window the map
    // is filled but nothing opens.
    if (IMainWindow *window = current().window)
        window->showMessageBox();
}

void CMessageBoxDialog::retranslate()
{
    // Setting the same button set again runs its keys through tr() once more. Text and caption are
    // left alone, because they are stored as finished texts and not as translation keys.
    if (m_buttons >= 0 && m_controlPropertyMap)
        setButtons(MessageBoxButtons(m_buttons));
}

// Writes to the map without a test of its own, so callers have to make sure that it exists.
void CMessageBoxDialog::setButtons(MessageBoxButtons buttons)
{
    struct Button
    {
        // A translation key, not the visible text; null stands for an unused button, which gets an
        // empty text.
        const char *key;
        int answer;
    };
    auto set = [](const char *name, Button button) {
        const QString prefix = QLatin1String(name);
        // For "cmd1" this writes "cmd1.Text" and "cmd1.DialogResult". The keys are marked with
        // QT_TR_NOOP below because the translation tools cannot collect them from a variable.
        m_controlPropertyMap->insert(prefix + QStringLiteral(".Text"), button.key ? tr(button.key) : QString());
        m_controlPropertyMap->insert(prefix + QStringLiteral(".DialogResult"), button.answer);
    };
    auto exitAnswer = [](int answer) { m_controlPropertyMap->insert(QStringLiteral("m_ibExit.DialogResult"), answer); };
    auto exitEnabled = [](bool enabled) { m_controlPropertyMap->insert(QStringLiteral("m_ibExit.Enabled"), enabled); };
    const Button off {nullptr, kOff};

    switch (buttons) {
    case AbortRetryIgnore:
        set("cmd1", {QT_TR_NOOP("cmdAbort"), AnswerAbort});
        set("cmd2", {QT_TR_NOOP("cmdRetry"), AnswerRetry});
        set("cmd3", {QT_TR_NOOP("cmdIgnore"), AnswerIgnore});
        exitEnabled(false);
        break;
    case OK:
        set("cmd1", {QT_TR_NOOP("cmdOK"), AnswerOK});
        set("cmd2", off);
        set("cmd3", off);
        // With a single OK button, closing by the cross counts as OK too; the sets with a cancel
        // button answer Cancel instead.
        exitAnswer(AnswerOK);
        break;
    case OKCancel:
        set("cmd1", {QT_TR_NOOP("cmdOK"), AnswerOK});
        set("cmd2", {QT_TR_NOOP("cmdCancel"), AnswerCancel});
        set("cmd3", off);
        exitAnswer(AnswerCancel);
        break;
    case RetryCancel:
        set("cmd1", {QT_TR_NOOP("cmdRetry"), AnswerRetry});
        set("cmd2", {QT_TR_NOOP("cmdCancel"), AnswerCancel});
        set("cmd3", off);
        exitAnswer(AnswerCancel);
        break;
    case YesNo:
        set("cmd1", {QT_TR_NOOP("cmdYes"), AnswerYes});
        set("cmd2", {QT_TR_NOOP("cmdNo"), AnswerNo});
        set("cmd3", off);
        exitEnabled(true);
        // Closing a yes/no question by the cross means "no".
        exitAnswer(AnswerNo);
        break;
    case YesNoCancel:
        set("cmd1", {QT_TR_NOOP("cmdYes"), AnswerYes});
        set("cmd2", {QT_TR_NOOP("cmdNo"), AnswerNo});
        set("cmd3", {QT_TR_NOOP("cmdCancel"), AnswerCancel});
        exitAnswer(AnswerCancel);
        break;
    case Cancel:
        set("cmd1", {QT_TR_NOOP("cmdCancel"), AnswerCancel});
        set("cmd2", off);
        set("cmd3", off);
        exitAnswer(AnswerCancel);
        break;
    default:
        // An unknown set keeps the buttons of the box before.
        return;
    }
    // Remembered for retranslate; an unknown set returns before this line, so the number matches
    // the buttons in the map.
    m_buttons = int(buttons);
}

void CMessageBoxDialog::Show(QString text, bool showProgress)
{
    ShowMessageBox(text, QString(""), OK, showProgress);
}

void CMessageBoxDialog::Show(QString text, QString caption, bool showProgress)
{
    ShowMessageBox(text, caption, OK, showProgress);
}

void CMessageBoxDialog::Show(QString text, QString caption, MessageBoxButtons buttons, bool showProgress)
{
    ShowMessageBox(text, caption, buttons, showProgress);
}

void CMessageBoxDialog::setText(QString text)
{
    if (!mapAvailable("setText"))
        return;
    // Stored together with the map entry, so that getText returns what the box shows. It can still
    // be read after the map is released.
    m_Text = text;
    m_controlPropertyMap->insert(QStringLiteral("lblMessage.Text"), text);
}

QString CMessageBoxDialog::getText()
{
    return m_Text;
}

void CMessageBoxDialog::setCaption(QString caption)
{
    if (!mapAvailable("setCaption"))
        return;
    m_Caption = caption;
    m_controlPropertyMap->insert(QStringLiteral("lblCaption.Text"), caption);
}

QString CMessageBoxDialog::getCaption()
{
    return m_Caption;
}

QQmlPropertyMap *CMessageBoxDialog::controlPropertyData()
{
    return m_controlPropertyMap;
}

// Pointers handed out earlier by controlPropertyData are invalid after this. Setting the member to
// null makes a second call harmless and lets a new instance create a fresh map.
void CMessageBoxDialog::terminate()
{
    delete m_controlPropertyMap;
    m_controlPropertyMap = nullptr;
}

void CMessageBoxDialog::m_ibExit_Click()
{ }

void CMessageBoxDialog::closeRequested(int dialogResult)
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    // Directly connected slots run inside this call, while inputDrop still exists; it therefore
    // has to be declared before the emit.
    emit dialogClosed(dialogResult);
}

} // namespace HMI
