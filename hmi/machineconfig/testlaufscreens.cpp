/*
 * Drives the operator pages for opening, editing and saving test runs, each run being a list of
 * table rows kept as a .log file. Pages and code share values through the map
 * m_controlPropertyData and the global VWVariables, and the selected index in that map decides
 * which row the edit, move and remove handlers touch. A row holds display copies of a record's
 * fields plus the record itself, so edits go to the record first and then back to the row. The
 * dialogs answer by signal, and a save takes effect here once softKey0OnClick has asked for it.
 * New programs are filled from component versions, requested from the PLC if they are not loaded
 * yet.
 */
#include "hmi/machineconfig/testlaufscreens.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/versioninfomodel.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/testlauf.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/machinelognames.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QTextStream>

#include <exception>

namespace {

// The value -1 under this key means that no row is selected.
const QString kSelectedIndex = QStringLiteral("m_listTestlauf.SelectedIndex");
const QString kHeader = QStringLiteral("m_labelHeader.Text");
// Stands in for a step whose key is unknown or whose text is empty, see ReadSchrittText.
const QString kUndefinedStep = QStringLiteral("Schritt nicht definiert");

// Two independent values: the index picks the row to delete, while the label text names the file
// to open.
const QString kOpenSelectedIndex = QStringLiteral("m_listProgFiles.SelectedIndex");
const QString kOpenCurrentFile = QStringLiteral("m_labelCurrFile.Text");

// Rows handed to QML stay owned by their screen or dialog.
void keepCppOwnership(QObject *object)
{
    // Without this the QML engine may adopt a parentless object that it gets from an invokable
    // call and garbage-collect it while the list still points to it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

// Writes like the default table writer and keeps the error of the failed write,
// so that the operator can be told why.
struct RememberingWritePolicy
{
    // Static because the writer calls the policy without an instance. It is therefore shared by
    // all writes with this policy, and WriteProgramFile sets it to 0 first; 0 means that no error
    // code was recorded.
    static int lastError;
    static void readFailed(const QString &path, Common::LineFile::ReadStatus status)
    {
        Common::LineFile::DefaultLogPolicy::readFailed(path, status);
    }
    static void writeFailed(const QString &path, int error)
    {
        lastError = error;
        Common::LineFile::DefaultLogPolicy::writeFailed(path, error);
    }
};
int RememberingWritePolicy::lastError = 0;

// The path without its extension: up to the last ".", the whole path without one.
QString withoutExtension(const QString &path)
{
    // Only the last dot counts: "run.1.log" becomes "run.1".
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? path : path.left(dot);
}

} // namespace

// ---- open dialog ---------------------------------------------------------------

CListTestLaufViewHelpData::CListTestLaufViewHelpData(QObject *parent)
    : QObject(parent)
{ }

// The member is set before the signal goes out, so a handler that reads the name gets the new one.
// Setting the same name again emits nothing.
void CListTestLaufViewHelpData::setFileName(const QString &fileName)
{
    if (m_fileName == fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

COpenTestlaufScreen::COpenTestlaufScreen(HMI::IMainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    // The entry has to exist with -1: a missing key would read as 0 through toInt() and so mean
    // the first row.
    m_controlPropertyData.insert(kOpenSelectedIndex, -1);
    m_controlPropertyData.insert(kOpenCurrentFile, QString());
}

COpenTestlaufScreen::~COpenTestlaufScreen()
{
    m_listProgramFiles.releaseAll();
}

void COpenTestlaufScreen::clearRows()
{
    m_listProgramFiles.clear();
}

// Rebuilds the list from the folder at each activation, so files added or deleted elsewhere in the
// meantime are taken into account.
void COpenTestlaufScreen::onActivated()
{
    // Cleared ahead of the folder check, so that a missing folder gives an empty list and not the
    // previous one.
    clearRows();
    // The folder listing's defaults: files and folders, hidden ones left out, the
    // name filter and the order by name without regard to case.
    const QDir folder(Config::Constants::strTESTLAUF_DIR, QStringLiteral("*.log"));
    if (!folder.exists())
        return;
    for (const QString &name : folder.entryList()) {
        auto *row = new CListTestLaufViewHelpData(this);
        keepCppOwnership(row);
        // The name is filled in before the row joins the list, so the list does not hold a
        // nameless row.
        row->setFileName(name);
        m_listProgramFiles.append(row);
    }
}

QList<QObject *> COpenTestlaufScreen::getProgramFilesList() const
{
    return m_listProgramFiles.fetch();
}

// Deletes the file of the selected row and then the row. The disk comes first: if the removal is
// refused or fails, the row stays in the list along with its file.
void COpenTestlaufScreen::m_ibDelete_Click()
{
    // With nothing selected this is -1, which the range check below turns away.
    const int index = m_controlPropertyData.value(kOpenSelectedIndex).toInt();
    if (index < 0 || index >= m_listProgramFiles.size())
        return;
    // The row's own file, whatever the label shows.
    const QString name = m_listProgramFiles.rowAt<CListTestLaufViewHelpData>(index)->fileName();
    const QString path = Config::Constants::strTESTLAUF_DIR + name;
    const QString refused = tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path);
    // Tested before the disk is touched. The operator gets the same text as for a failed removal;
    // the log line tells the two cases apart.
    if (HMI::isMachineLogFileName(name)) {
        qCWarning(lcMachineConfig).noquote() << "Test run: refused to delete the machine log" << path;
        m_window.showErrorMessage(refused);
        return;
    }
    QFileInfo info(path);
    // exists() follows symbolic links and reports false for a link whose target is gone. The
    // second test keeps such a link deletable.
    if (!info.exists() && !info.isSymLink())
        return;
    QFile file(path);
    if (!file.remove()) {
        qCWarning(lcMachineConfig).noquote() << "Test run: cannot delete" << path << file.errorString();
        m_window.showErrorMessage(refused);
        return;
    }
    // This is a copy of the row pointers; the list itself changes when the shortened copy is
    // handed back through replace().
    QList<QObject *> files = m_listProgramFiles.rows();
    files.removeAt(index);
    m_listProgramFiles.replace(files);
    // The rows behind the deleted one move up. After deleting index 2 the old row 3 sits at index
    // 2, and a kept selection would let a second click delete that file too.
    m_controlPropertyData.insert(kOpenSelectedIndex, -1);
}

void COpenTestlaufScreen::m_ibOk_Click()
{
    emit accepted();
}

void COpenTestlaufScreen::closeScreen()
{
    emit rejected();
}

// Despite the name this is a bare file name as shown in the label. onOpenLaufAccepted puts the
// folder in front of it.
QString COpenTestlaufScreen::getProgramPath() const
{
    return m_controlPropertyData.value(kOpenCurrentFile).toString();
}

void COpenTestlaufScreen::setProgramPath(const QString &name)
{
    m_controlPropertyData.insert(kOpenCurrentFile, name);
}

// The comparison is exact, including case. Since the rows come from the folder listing, which
// gives names without directories, a name containing a path matches no row, and an empty list
// matches nothing.
bool COpenTestlaufScreen::isListedFileName(const QString &name) const
{
    for (const CListTestLaufViewHelpData *row : m_listProgramFiles.rowsAs<CListTestLaufViewHelpData>())
        if (row->fileName() == name)
            return true;
    return false;
}

// ---- save dialog ---------------------------------------------------------------

CSaveTestlaufScreen::CSaveTestlaufScreen(HMI::IMainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{ }

CSaveTestlaufScreen::~CSaveTestlaufScreen() = default;

// The name is tested both as typed and with the extension, because the file on disk will carry the
// longer form. The machine log check needs that longer form: "run1" is looked up as "run1.log".
bool CSaveTestlaufScreen::isAcceptableName(const QString &name)
{
    const QString fileName = name + QStringLiteral(".log");
    return Common::isPlainFileName(name) && Common::isPlainFileName(fileName) && !HMI::isMachineLogFileName(fileName);
}

// Returns the full path, or an empty string for an unacceptable name; saveRequestedRun relies on
// that. The name is tested again here because it sits in a global variable that can change after
// the OK click.
QString CSaveTestlaufScreen::getProgramPath() const
{
    const QString name = HMI::VWVariables::getProgramm_DateiSpeichernUnter();
    if (!isAcceptableName(name))
        return QString();
    return Config::Constants::strTESTLAUF_DIR + name + QStringLiteral(".log");
}

// Takes a name without folder and extension, since getProgramPath adds both. It is kept in the
// global variable, not in the dialog object.
void CSaveTestlaufScreen::setProgramPath(const QString &name)
{
    HMI::VWVariables::setProgramm_DateiSpeichernUnter(name);
}

// An unacceptable name leads to a message and no signal, so the operator can correct it and press
// OK again.
void CSaveTestlaufScreen::m_ibOk_Click()
{
    if (!isAcceptableName(HMI::VWVariables::getProgramm_DateiSpeichernUnter())) {
        m_window.showErrorMessage(tr("Invalid file name"));
        return;
    }
    emit accepted();
}

void CSaveTestlaufScreen::closeScreen()
{
    emit rejected();
}

// ---- table row -----------------------------------------------------------------

CListViewMaintainenceData::CListViewMaintainenceData(QObject *parent)
    : QObject(parent)
{ }

// The row decides how long its record lives, although AddTestlaufItem makes the screen the
// record's parent. A row without a record is fine, as deleting null does nothing.
CListViewMaintainenceData::~CListViewMaintainenceData()
{
    // Removes the record from its parent's children as well.
    delete m_testLauf;
}

// Generates the text setters. Each one stores the value before it emits and stays silent when the
// value is unchanged, so refreshing a row with equal texts causes no work in the page.
#define PANEL_ROW_SETTER(setter, member, signal) \
    void CListViewMaintainenceData::setter(const QString &value) \
    { \
        if ((member) == value) \
            return; \
        (member) = value; \
        emit signal(); \
    }

void CListViewMaintainenceData::setZeilenNr(int value)
{
    if (m_zeilenNr == value)
        return;
    m_zeilenNr = value;
    emit zeilenNrChanged();
}

PANEL_ROW_SETTER(setTimeLog, m_timeLog, timeChanged)
PANEL_ROW_SETTER(setProgrammBezeichnung1, m_programmBezeichnung1, programmBezeichnung1Changed)
PANEL_ROW_SETTER(setColA, m_colA, colAChanged)
PANEL_ROW_SETTER(setColB, m_colB, colBChanged)
PANEL_ROW_SETTER(setColC, m_colC, colCChanged)
PANEL_ROW_SETTER(setColD, m_colD, colDChanged)
PANEL_ROW_SETTER(setColE, m_colE, colEChanged)
PANEL_ROW_SETTER(setColF, m_colF, colFChanged)
PANEL_ROW_SETTER(setColG, m_colG, colGChanged)

#undef PANEL_ROW_SETTER

// ---- test-run screen -----------------------------------------------------------

QVector<qint32> CServiceMaintainenceScreen::ariDiagnoseData(10, 0);
// Static like its neighbours: the data is shared by all instances of the screen and outlives each
// of them.
QVector<qint32> CServiceMaintainenceScreen::ariVersion(6, 0);
QString CServiceMaintainenceScreen::m_KeyText;
// Maps a step key to its instruction text. ReadDefSchrittTexte fills it, and while it is empty
// m_labelAnweisungBediener_Change leaves the label alone.
QHash<QString, QString> CServiceMaintainenceScreen::m_aschrittText;

CServiceMaintainenceScreen::CServiceMaintainenceScreen(HMI::IMainWindow &window, HMI::IHomeServices &home,
                                                       QObject *parent)
    : QObject(parent)
    , m_openTestlaufScreen(window, this)
    , m_window(window)
    , m_home(home)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of service maintainence screen constructor"));
    // Fires once, 60000 ms (one minute) after a start, and then calls handleDiagnosisTimeout. It
    // does not repeat unless it is started again.
    m_diagnosisTimer.setSingleShot(true);
    m_diagnosisTimer.setInterval(60000);

    ClearProgramList();
    // A missing key would read as 0, the first row, so "nothing selected" has to be entered
    // explicitly.
    m_controlPropertyData.insert(kSelectedIndex, -1);
    m_bSaveLaufRequested = false;

    // The open dialog is a member and is connected here. The save dialog is reached through m_home
    // and is shared with another popup, hence the request flag.
    connect(&m_openTestlaufScreen, &COpenTestlaufScreen::accepted, this,
            &CServiceMaintainenceScreen::onOpenLaufAccepted);
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of service maintainence screen constructor"));

    setLabelStringAndBackgroundColor(QString(), QColor(QStringLiteral("#404040")));

    // With a direct connection handleDiagnosisState runs inside setDiagnosisState, before that
    // call returns. Code following a state change can rely on the handler having run.
    connect(this, &CServiceMaintainenceScreen::diagnosisStateChanged, this,
            &CServiceMaintainenceScreen::handleDiagnosisState, Qt::DirectConnection);
    connect(&m_diagnosisTimer, &QTimer::timeout, this, &CServiceMaintainenceScreen::handleDiagnosisTimeout);
    connect(&m_acknowledgeTimer, &QTimer::timeout, this, &CServiceMaintainenceScreen::repeatAcknowledgement);

    declareQML();
}

void CServiceMaintainenceScreen::declareQML()
{
    // Pages compare with DiagnosisState.RUNNING and the like; there are no
    // instances of the type in QML.
    static bool registered = false;
    // Type registration applies to the whole process, so the flag is static and a second screen
    // does not register the type again.
    if (!registered) {
        registered = true;
        qmlRegisterUncreatableType<CServiceMaintainenceScreen>(
            "DiagnosisStateEnums", 4, 0, "DiagnosisState",
            QStringLiteral("DiagnosisState offers the states of the test-run diagnosis only"));
    }
}

CServiceMaintainenceScreen::~CServiceMaintainenceScreen()
{
    // The rows, and with them their records, go first.
    ClearProgramList();
    m_listViewData.releaseAll();
    toggleDiagnosisTimers(false);
    m_stepDurations.clear();
}

// Gives the stored index without checking it against the list; it can be -1 or stale. Use
// selectedRow() to get at a row.
int CServiceMaintainenceScreen::selection() const
{
    return m_controlPropertyData.value(kSelectedIndex).toInt();
}

void CServiceMaintainenceScreen::setSelection(int index)
{
    m_controlPropertyData.insert(kSelectedIndex, index);
}

// Returns null when nothing is selected or the stored index does not fit the list any more, so
// callers have to test the result.
CListViewMaintainenceData *CServiceMaintainenceScreen::selectedRow() const
{
    const int index = selection();
    if (!HMI::CHelper::SelectListViewItem(m_listViewData.size(), index))
        return nullptr;
    return m_listViewData.rowAt<CListViewMaintainenceData>(index);
}

// While a newly selected record is being loaded, the stored selection still names the old row.
// Moving from row 1 to row 3, a change handler let through at that moment would write row 3's text
// into row 1's record.
bool CServiceMaintainenceScreen::isListUpdateAllowed() const
{
    if (m_bSelectionLoading)
        return false;
    return !m_listViewData.isEmpty() && selection() != -1;
}

// The signal goes out when the new state is already stored, and its directly connected handler
// runs before this returns. Setting the current state again does not rerun the handler.
void CServiceMaintainenceScreen::setDiagnosisState(DiagnosisState state)
{
    if (m_diagnosisState == state)
        return;
    m_diagnosisState = state;
    emit diagnosisStateChanged();
}

void CServiceMaintainenceScreen::setLabelStringAndBackgroundColor(const QString &text, const QColor &colour)
{
    m_controlPropertyData.insert(QStringLiteral("m_lbStatus.Text"), text);
    m_controlPropertyData.insert(QStringLiteral("m_lbStatus.BackColor"), colour);
}

void CServiceMaintainenceScreen::setProgramHeaderText(const QString &text)
{
    m_controlPropertyData.insert(kHeader, text);
}

QList<QObject *> CServiceMaintainenceScreen::getServiceMaintainenceListViewData() const
{
    return m_listViewData.fetch();
}

// Empties the table and the header and tells the page. The selected index is left to the caller:
// adding rows afterwards sets it anew.
void CServiceMaintainenceScreen::ClearProgramList()
{
    m_listViewData.clear();
    setProgramHeaderText(QString());
    emit updateMaintainenceData();
}

// Returns the next free number, not the highest one in use. An empty list gives 1; rows numbered
// 1, 3 and 5 give 6. Gaps left by removed rows are not filled.
int CServiceMaintainenceScreen::GetHighestProgLineNr() const
{
    if (m_listViewData.isEmpty())
        return 1;
    int highest = 0;
    for (const CListViewMaintainenceData *row : m_listViewData.rowsAs<CListViewMaintainenceData>())
        highest = qMax(highest, row->zeilenNr());
    return highest + 1;
}

// Takes over the record: from here on it is deleted together with its row, so the caller must
// neither delete it nor add it twice. A null record is ignored.
void CServiceMaintainenceScreen::AddTestlaufItem(Program::Testlauf *record)
{
    if (!record)
        return;
    auto *row = new CListViewMaintainenceData();
    keepCppOwnership(row);
    // Numbered before the row is appended, so the search for the highest number does not count the
    // new row itself.
    row->setZeilenNr(GetHighestProgLineNr());
    row->setTimeLog(record->getTimeLog());
    row->setProgrammBezeichnung1(record->getBezeichnung());
    row->setColA(record->getA());
    row->setColB(record->getB());
    row->setColC(record->getC());
    row->setColD(record->getD());
    row->setColE(record->getE());
    row->setColF(record->getF());
    row->setColG(record->getG());
    row->setTestLauf(record);
    record->setParent(this);
    m_listViewData.append(row);
    // The new line becomes the selected one: with three rows after the append, index 2. Only the
    // index is stored here; the edit variables are loaded by listViewOnSelectedIndexChanged.
    setSelection(m_listViewData.size() - 1);
}

// Such a line has an empty time, which sets it apart from the notices below that carry the time of
// entry.
void CServiceMaintainenceScreen::NewTextline(const QString &bezeichnung, const QString &a, const QString &b,
                                             const QString &c, const QString &d, const QString &e, const QString &f,
                                             const QString &g)
{
    auto *record = new Program::Testlauf();
    record->setTimeLog(QString());
    record->setBezeichnung(bezeichnung);
    record->setA(a);
    record->setB(b);
    record->setC(c);
    record->setD(d);
    record->setE(e);
    record->setF(f);
    record->setG(g);
    AddTestlaufItem(record);
}

// Adds a notice stamped with the current time. The designation is joined from "Log:", element 9 of
// ariDiagnoseData and the word for a notice; with the initial value 0 and an untranslated text
// that gives "Log:0Bemerkung".
void CServiceMaintainenceScreen::NewNoticeB(const QString &code, const QString &text)
{
    auto *record = new Program::Testlauf();
    record->setTimeLog(Platform::currentLocalDateTime().toString(QStringLiteral("hh:mm:ss")));
    record->setBezeichnung(QStringLiteral("Log:") + QString::number(ariDiagnoseData.value(9)) + tr("Bemerkung"));
    record->setA(code);
    record->setB(text);
    AddTestlaufItem(record);
}

// Counterpart of NewNoticeB: the text goes to column C and column B stays unset.
void CServiceMaintainenceScreen::NewNoticeC(const QString &code, const QString &text)
{
    auto *record = new Program::Testlauf();
    record->setTimeLog(Platform::currentLocalDateTime().toString(QStringLiteral("hh:mm:ss")));
    record->setBezeichnung(QStringLiteral("Log:") + QString::number(ariDiagnoseData.value(9))
                           + QStringLiteral("Bemerkung"));
    record->setA(code);
    record->setC(text);
    AddTestlaufItem(record);
}

// Loads the record of the row chosen in the page into the edit variables. An index outside the
// list counts as no selection: removal and editing are disabled, which also empties the variables.
void CServiceMaintainenceScreen::listViewOnSelectedIndexChanged(int index)
{
    if (index < 0 || index >= m_listViewData.size()) {
        m_controlPropertyData.insert(QStringLiteral("m_ibRemove.Enabled"), false);
        SetLineEditingControlsEnabledState(false);
    } else {
        SetLineEditingControlsEnabledState(true);
        m_controlPropertyData.insert(QStringLiteral("m_ibRemove.Enabled"), true);
        Program::Testlauf *record = m_listViewData.rowAt<CListViewMaintainenceData>(index)->testLauf();
        // Held for as long as the variables are written, so that change handlers triggered by
        // these writes do not take them for operator input.
        m_bSelectionLoading = true;
        if (record) {
            HMI::VWVariables::setWartung_Bezeichnung(record->getBezeichnung());
            HMI::VWVariables::setWartung_A(record->getA());
            HMI::VWVariables::setWartung_B(record->getB());
            HMI::VWVariables::setWartung_C(record->getC());
            HMI::VWVariables::setWartung_D(record->getD());
            HMI::VWVariables::setWartung_E(record->getE());
            HMI::VWVariables::setWartung_F(record->getF());
        }
        // The variable counts from 1, so index 0 becomes number 1, and 0 is left to mean that no
        // line is selected.
        HMI::VWVariables::setWartung_iAktuelleTestlaufNr(static_cast<unsigned short>(index + 1));
        m_bSelectionLoading = false;
    }
    const bool any = !m_listViewData.isEmpty();
    m_controlPropertyData.insert(QStringLiteral("m_ibUp.Enabled"), any);
    m_controlPropertyData.insert(QStringLiteral("m_ibDown.Enabled"), any);
    // Stored last, after the loading flag has been dropped. Until then selection() still returns
    // the previous row.
    setSelection(index);
}

// Carries an operator's edit into the selected record. The row text is then read back from the
// record, so the table shows what the record holds.
void CServiceMaintainenceScreen::m_varinBezeichnung_Change()
{
    if (!isListUpdateAllowed())
        return;
    CListViewMaintainenceData *row = selectedRow();
    if (!row || !row->testLauf())
        return;
    row->testLauf()->setBezeichnung(HMI::VWVariables::getWartung_Bezeichnung());
    row->setProgrammBezeichnung1(row->testLauf()->getBezeichnung());
}

void CServiceMaintainenceScreen::m_mvA_Change()
{
    if (!isListUpdateAllowed())
        return;
    CListViewMaintainenceData *row = selectedRow();
    if (!row || !row->testLauf())
        return;
    row->testLauf()->setA(HMI::VWVariables::getWartung_A());
    row->setColA(row->testLauf()->getA());
}

// Does not move the selection but drops it if the number reaches no row. With three rows, number 3
// gives index 2 and is fine, while number 4 gives index 3 and sets the selection to -1.
void CServiceMaintainenceScreen::m_varinProgNr_Change()
{
    if (!isListUpdateAllowed())
        return;
    const int number = HMI::VWVariables::getWartung_iAktuelleTestlaufNr();
    if (!HMI::CHelper::SelectListViewItem(m_listViewData.size(), number - 1))
        setSelection(-1);
}

// Appends a copy of the selected line at the end of the list, not behind its source. The copy is a
// record of its own, so editing it leaves the source unchanged; the time is not taken over.
void CServiceMaintainenceScreen::buttonAddOnClick()
{
    auto *record = new Program::Testlauf();
    // A selection that reaches no row counts as none: an empty line is added.
    if (CListViewMaintainenceData *row = selectedRow()) {
        if (Program::Testlauf *source = row->testLauf()) {
            record->setBezeichnung(source->getBezeichnung());
            record->setA(source->getA());
            record->setB(source->getB());
            record->setC(source->getC());
            record->setD(source->getD());
            record->setE(source->getE());
            record->setF(source->getF());
            record->setG(source->getG());
        }
    }
    AddTestlaufItem(record);
    setSelection(m_listViewData.size() - 1);
}

// Removes the selected row and moves the selection to the one above: removing index 2 selects
// index 1. Removing index 0 yields -1, which is just the value for no selection.
void CServiceMaintainenceScreen::buttonRemoveOnClick()
{
    const int index = selection();
    if (index == -1)
        return;
    if (!HMI::CHelper::SelectListViewItem(m_listViewData.size(), index))
        return; // a stale selection reaches no row and changes nothing
    QList<QObject *> rows = m_listViewData.rows();
    rows.removeAt(index);
    m_listViewData.replace(rows);
    setSelection(index - 1);
}

// Swaps the records between two rows while the rows keep their places and line numbers, so the
// numbering stays in order after a move. Both indexes must be valid, as they are not checked here;
// the up and down handlers do that.
void CServiceMaintainenceScreen::exchangeRecords(int first, int second)
{
    CListViewMaintainenceData *a = m_listViewData.rowAt<CListViewMaintainenceData>(first);
    CListViewMaintainenceData *b = m_listViewData.rowAt<CListViewMaintainenceData>(second);
    Program::Testlauf *recordA = a->testLauf();
    a->setTestLauf(b->testLauf());
    b->setTestLauf(recordA);
    // The rows hold copies of the record texts, so both have to be refreshed after the swap. The
    // setters emit for changed texts, and the list itself need not be replaced.
    for (CListViewMaintainenceData *row : {a, b}) {
        Program::Testlauf *record = row->testLauf();
        if (!record)
            continue;
        row->setProgrammBezeichnung1(record->getBezeichnung());
        row->setColA(record->getA());
        row->setColB(record->getB());
        row->setColC(record->getC());
        row->setColD(record->getD());
        row->setColE(record->getE());
        row->setColF(record->getF());
    }
}

// Moves the selected line up, with "nothing selected" as a stop between the ends. With three rows,
// repeated clicks take the selection through 2, 1, 0, -1 and back to 2; the steps into and out of
// -1 move no record.
void CServiceMaintainenceScreen::buttonUpOnClick()
{
    const int index = selection();
    const int count = m_listViewData.size();
    if (index == -1) {
        if (count > 0)
            setSelection(count - 1);
        return;
    }
    if (!HMI::CHelper::SelectListViewItem(count, index))
        return;
    if (index == 0) {
        setSelection(-1);
        return;
    }
    exchangeRecords(index, index - 1);
    setSelection(index - 1);
}

// Mirror image of buttonUpOnClick: with three rows the selection runs through 0, 1, 2, -1 and back
// to 0, and records are exchanged only between neighbouring rows.
void CServiceMaintainenceScreen::buttonDownOnClick()
{
    const int index = selection();
    const int count = m_listViewData.size();
    if (index == -1) {
        if (count > 0)
            setSelection(0);
        return;
    }
    if (!HMI::CHelper::SelectListViewItem(count, index))
        return;
    if (index == count - 1) {
        setSelection(-1);
        return;
    }
    exchangeRecords(index, index + 1);
    setSelection(index + 1);
}

void CServiceMaintainenceScreen::m_mvNoticeB_Change()
{
    const QString text = HMI::VWVariables::getWartung_NoticeB();
    if (text.isEmpty())
        return;
    NewNoticeB(QStringLiteral("9991"), text);
    // Emptied so that the next notice starts fresh. Should this write trigger the handler again,
    // the check for empty text ends it without a second line.
    HMI::VWVariables::setWartung_NoticeB(QString());
}

void CServiceMaintainenceScreen::m_mvNoticeC_Change()
{
    const QString text = HMI::VWVariables::getWartung_NoticeC();
    if (text.isEmpty())
        return;
    NewNoticeC(QStringLiteral("9991"), text);
    HMI::VWVariables::setWartung_NoticeC(QString());
}

void CServiceMaintainenceScreen::SetButtonsEnabledState(bool enabled)
{
    for (const char *key : {"m_ibUp.Enabled", "m_ibDown.Enabled", "m_ibAdd.Enabled", "m_ibRemove.Enabled"})
        m_controlPropertyData.insert(QLatin1String(key), enabled);
}

// Disabling also empties the edit variables, so no text of a line that is no longer selected
// remains in the fields. During the loading of a record this is skipped, as it would wipe what is
// being loaded.
void CServiceMaintainenceScreen::SetLineEditingControlsEnabledState(bool enabled)
{
    m_controlPropertyData.insert(QStringLiteral("m_varinBezeichnung.Enabled"), enabled);
    m_controlPropertyData.insert(QStringLiteral("m_mvA.Enabled"), enabled);
    if (enabled || m_bSelectionLoading)
        return;
    HMI::VWVariables::setWartung_Bezeichnung(QString());
    HMI::VWVariables::setWartung_A(QString());
    HMI::VWVariables::setWartung_B(QString());
    HMI::VWVariables::setWartung_C(QString());
    HMI::VWVariables::setWartung_D(QString());
    HMI::VWVariables::setWartung_E(QString());
    HMI::VWVariables::setWartung_F(QString());
    HMI::VWVariables::setWartung_iAktuelleTestlaufNr(0);
}

// Can only release the buttons: while the preselection command is set, the entry keeps its value.
void CServiceMaintainenceScreen::ProjectForms_FormChanged()
{
    if (!HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlTestlauf())
        m_controlPropertyData.insert(QStringLiteral("enableButtons"), true);
}

// Does nothing until step texts have been read. After that, an unknown key shows the text for an
// undefined step.
void CServiceMaintainenceScreen::m_labelAnweisungBediener_Change(QString strKey)
{
    if (m_aschrittText.isEmpty())
        return;
    m_controlPropertyData.insert(QStringLiteral("m_labelAnweisungBediener.Text"), ReadSchrittText(strKey));
}

// ---- soft keys -----------------------------------------------------------------

void CServiceMaintainenceScreen::softKey0OnClick()
{
    m_bSaveLaufRequested = true;
    const QString header = m_controlPropertyData.value(kHeader).toString();
    // After opening or saving, the header is a path without extension, so "/data/run1" proposes
    // "run1", and saving under it gives "run1.log" again. A header without a leading slash, as set
    // by initNewProgram, is used whole.
    const QString name = header.startsWith(QLatin1Char('/')) ? header.section(QLatin1Char('/'), -1) : header;
    m_home.saveTestlaufScreen().setProgramPath(name);
}

void CServiceMaintainenceScreen::softKey1OnClick()
{ }

void CServiceMaintainenceScreen::softKey2OnClick()
{
    NewProgram();
}

void CServiceMaintainenceScreen::softKey3OnClick()
{
    StartTestlauf();
}

void CServiceMaintainenceScreen::softKey4OnClick()
{
    StopTestlauf();
}

void CServiceMaintainenceScreen::softKey5OnClick()
{
    TestlaufWeiter();
}

void CServiceMaintainenceScreen::onAutoUpdateChange(bool newValue)
{
    if (m_bAutoUpdate != newValue)
        m_bAutoUpdate = newValue;
}

// ---- program files -------------------------------------------------------------

void CServiceMaintainenceScreen::onSaveLaufAccepted()
{
    saveRequestedRun();
}

// Returns true only if the run was written. Every other outcome, including a dialog that was
// opened by someone else, gives false.
bool CServiceMaintainenceScreen::saveRequestedRun()
{
    // The dialog also serves the station setup popup: only a save asked for here.
    if (!m_bSaveLaufRequested)
        return false;
    // The request is used up before anything can fail, so a failed save has to be asked for again
    // through softKey0OnClick.
    m_bSaveLaufRequested = false;
    const QString path = m_home.saveTestlaufScreen().getProgramPath();
    if (path.isEmpty()) {
        qCWarning(lcMachineConfig).noquote()
            << "Test run: no save under the name" << HMI::VWVariables::getProgramm_DateiSpeichernUnter();
        m_window.showErrorMessage(CSaveTestlaufScreen::tr("Invalid file name"));
        return false;
    }
    return WriteProgramFile(path);
}

void CServiceMaintainenceScreen::onSaveLaufRejected()
{
    // Without this, a later acceptance of the shared dialog on behalf of the setup popup would
    // write this run to a file as well.
    m_bSaveLaufRequested = false;
}

// Writes the records in table order and reports failures to the operator itself, so callers need
// only the result. An empty list is not written and gives false without a message.
bool CServiceMaintainenceScreen::WriteProgramFile(const QString &path)
{
    if (m_listViewData.isEmpty())
        return false;
    try {
        QList<Program::Testlauf *> records;
        records.reserve(m_listViewData.size());
        for (CListViewMaintainenceData *row : m_listViewData.rowsAs<CListViewMaintainenceData>())
            if (row->testLauf())
                records.append(row->testLauf());
        // The policy's value outlives each write; without the reset, a failure that records no
        // code would be reported with the reason of an earlier one.
        RememberingWritePolicy::lastError = 0;
        if (!Common::GenericParser<Program::Testlauf, RememberingWritePolicy>::Write(path, records)) {
            const int error = RememberingWritePolicy::lastError;
            const QString reason = error != 0 ? qt_error_string(error) : QStringLiteral("Unknown error");
            m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + reason);
            return false;
        }
        // Set after a successful write, so a failed save leaves the header naming the previous
        // program.
        setProgramHeaderText(withoutExtension(path));
        return true;
    } catch (const std::exception &e) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                                  + QString::fromLocal8Bit(e.what()));
    }
    return false;
}

void CServiceMaintainenceScreen::onOpenLaufAccepted()
{
    const QString name = m_openTestlaufScreen.getProgramPath();
    const QString path = Config::Constants::strTESTLAUF_DIR + name;
    // The label is written by the page; only a file of the list is opened.
    if (!m_openTestlaufScreen.isListedFileName(name)) {
        qCDebug(lcMachineConfig).noquote() << "Test run: not a listed file:" << name;
        return;
    }
    // ReadProgramFile handles its own read errors; this catches what is thrown outside its try
    // block, such as while the old list is cleared.
    try {
        ReadProgramFile(path);
    } catch (const std::exception &e) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                                  + QString::fromLocal8Bit(e.what()));
    }
}

// Replaces the current program with the file's content. The old list goes first, so if the read
// throws, the table and the header stay empty.
void CServiceMaintainenceScreen::ReadProgramFile(const QString &path)
{
    ClearProgramList();
    try {
        const QList<Program::Testlauf *> records = Common::GenericParser<Program::Testlauf>::Read(path);
        // Each record passes into the care of its new row here, so the list returned by Read must
        // not be used to delete them.
        for (Program::Testlauf *record : records)
            AddTestlaufItem(record);
    } catch (const std::exception &e) {
        m_window.showErrorMessage(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                                  + QString::fromLocal8Bit(e.what()));
        return;
    }
    setProgramHeaderText(withoutExtension(path));
}

// Reads lines of the form key;text, ignoring further fields. Lines with fewer than two fields or
// an empty key are skipped, and a repeated key takes the last text. A file that cannot be opened
// leaves the texts read so far untouched.
void CServiceMaintainenceScreen::ReadDefSchrittTexte()
{
    QFile file(Config::Configuration::m_strPROJECT_DIR + QStringLiteral("TestlaufDefinition.ini"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // The system's default text encoding.
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2 || fields.at(0).isEmpty())
            continue;
        m_aschrittText.insert(fields.at(0), fields.at(1));
    }
}

void CServiceMaintainenceScreen::ReadSchrittTexte(const QString &key)
{
    m_KeyText = ReadSchrittText(key);
}

// A key without an entry and a key with an empty text are treated alike, so the operator does not
// face a blank instruction.
QString CServiceMaintainenceScreen::ReadSchrittText(const QString &key)
{
    const QString text = m_aschrittText.value(key);
    return text.isEmpty() ? kUndefinedStep : text;
}

// Starts a new program in one of two ways: at once if the component versions are loaded, otherwise
// when the PLC has delivered them and versionsFromPLCReceived calls initNewProgram.
void CServiceMaintainenceScreen::NewProgram()
{
    VersionInfoModel *versions = m_home.versionInfoModel(false);
    if (!versions) {
        qCWarning(lcMachineConfig) << "Test run: no version table for a new program";
        return;
    }
    if (versions->componentVersionsLoaded()) {
        qCDebug(lcMachineConfig) << "Component versions are already loaded";
        initNewProgram();
        return;
    }
    // Pressing the key again while an answer is pending would otherwise add a second connection,
    // and initNewProgram would run twice for one answer.
    disconnect(m_versionsConnection);
    // Connected before the request goes out, so the answer cannot arrive without a receiver.
    m_versionsConnection = connect(versions, &VersionInfoModel::versionsFromPLCReceived, this,
                                   &CServiceMaintainenceScreen::initNewProgram);
    versions->requestVersionInfoFromPLC();
    m_window.showBusyIndicator();
}

// Builds the list from the version table and then from the parameter file. It runs either straight
// from NewProgram or as the slot for the PLC answer, so it cannot assume that the busy indicator
// is showing or that a connection exists.
void CServiceMaintainenceScreen::initNewProgram()
{
    m_window.hideBusyIndicator();
    // Makes the connection good for one answer: later version updates must not replace the program
    // the operator is working on.
    disconnect(m_versionsConnection);
    m_versionsConnection = QMetaObject::Connection();

    ClearProgramList();
    // The name is accurate to the minute, so a program started at 14:07 ends in "_1407" and a
    // second one within that minute gets the same name.
    const QString name = QStringLiteral("Diagnosis_%1")
                             .arg(Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm")));
    HMI::VWVariables::setWartung_DateiSpeichernUnter(name);
    setProgramHeaderText(name.section(QLatin1Char('.'), 0, 0));

    VersionInfoModel *versions = m_home.versionInfoModel(false);
    const QString table = versions ? versions->exportAsCSV(true) : QString();
    for (const QString &line : table.split(QLatin1Char('\n'))) {
        // Skips blank lines. Without a version model the table is an empty string, which split()
        // still returns as one empty line, and that line ends here.
        if (line.size() <= 1)
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // A component without a version text gets no line.
        if (fields.size() < 2 || fields.at(1).isEmpty())
            continue;
        NewTextline(fields.at(0), fields.at(1), QString(), QString(), QString(), QString(), QString(), QString());
    }

    QFile info(Config::Constants::strPARAM_CONFIG_DIR + QStringLiteral("InfoParameter.inf"));
    if (info.exists()) {
        if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        // The system's default text encoding.
        QTextStream in(&info);
        QString line;
        while (in.readLineInto(&line)) {
            const QStringList fields = line.split(QLatin1Char(';'));
            // Unlike the version table above, a line with an empty second field is kept here.
            if (fields.size() < 2)
                continue;
            NewTextline(fields.at(0), fields.at(1), QString(), QString(), QString(), QString(), QString(), QString());
        }
    }

    // Selects the last line; if no source gave a line, 0 - 1 yields -1, which means nothing is
    // selected.
    setSelection(m_listViewData.size() - 1);
    // ClearProgramList sent this signal while the table was empty; it is sent again now that the
    // lines are in place.
    emit updateMaintainenceData();
}

// The run with its PLC step handshake and the automatic diagnosis: testlaufrun.cpp.
