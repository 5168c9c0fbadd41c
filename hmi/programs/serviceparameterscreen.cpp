/*
 * Runs the page on which machine parameter files are listed, shown as a table, edited, saved,
 * compared with reference folders and restored. Choosing a file turns its records into table rows,
 * and edits arrive through the handlers of the entry fields, which update row and record together
 * and note old and new values. Saving writes the records to the file, reloads the parameter cache
 * and then asks the PLC to read the parameters again. The control map carries the page's state in
 * both directions, so handlers read the selected file and row from it. Changing, restoring and
 * backing up need the Technician level, and a refusal goes to the trace.
 */
#include "hmi/programs/serviceparameterscreen.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/machineparameters.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/parametercompare.h"
#include "hmi/programs/machineparametercontroller.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/chelper.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/hmiutil.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QCursor>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>

#include <exception>
#include <memory>

namespace {

using V = HMI::VWVariables;

// The keys of the control map that this code uses more than once or reads back. The page binds to
// the same texts, so renaming one here alone breaks the link without any error. kNewValue and
// kNewState are only read here; they must be filled before the change handlers run.
const QString kFileList = QStringLiteral("m_cbParamFile.List");
const QString kFileEnabled = QStringLiteral("m_cbParamFile.Enabled");
const QString kFileIndex = QStringLiteral("m_cbParamFile.SelectedIndex");
const QString kFileText = QStringLiteral("m_cbParamFile.SelectedText");
const QString kRowIndex = QStringLiteral("m_listMachineParams.SelectedIndex");
const QString kStatusVisible = QStringLiteral("m_listStatus.Visible");
const QString kSoftKey0 = QStringLiteral("SoftKey0.Enabled");
const QString kSoftKey1 = QStringLiteral("SoftKey1.Enabled");
const QString kValueEnabled = QStringLiteral("m_varinValue.Enabled");
const QString kNewValue = QStringLiteral("m_varinValue.newValue");
const QString kNewState = QStringLiteral("m_VarinState.newValue");

// The wait cursor while a file is listed or loaded (only with a GUI application).
class WaitCursor
{
public:
    // The state is taken once, so the destructor undoes exactly what the constructor did. Without
    // a GUI application the cast gives null and the cursor is left alone.
    WaitCursor()
        : m_active(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    // Qt keeps override cursors on a stack. A copy would restore a second time and take away a
    // cursor that someone else has set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_active;
};

// Right-aligns a number with leading blanks so that the columns of the change log line up:
// padded(7, 3) gives two blanks and 7. A number wider than the field is not cut.
QString padded(qint64 number, int width)
{
    return QStringLiteral("%1").arg(number, width);
}

// Stands in for an old or new number that an edit did not touch. Seven blanks and the dash make
// eight characters, the width that padded() is given for values and states.
QString dash()
{
    return QStringLiteral("%1").arg(QStringLiteral("-"), 8);
}

} // namespace

// ---- rows -----------------------------------------------------------------------------

CMachineParamsListViewData::CMachineParamsListViewData(QObject *parent)
    : QObject(parent)
{ }

// The row owns its record, which is no QObject and so has no parent to delete it. A pointer to the
// record must not be used after the row is gone.
CMachineParamsListViewData::~CMachineParamsListViewData()
{
    delete m_param;
    m_param = nullptr;
}

// Takes ownership of the record and deletes the one held before. The test for the same pointer is
// needed: without it the record would be deleted and then kept as a dangling pointer.
void CMachineParamsListViewData::setParam(Parameters::MachineParam *param)
{
    if (param == m_param)
        return;
    delete m_param;
    m_param = param;
}

// The column setters store first and signal afterwards, so that a reader of the signal already
// gets the new text or number. An unchanged value raises no signal, which keeps bindings from
// running in circles. They change what the table shows, not the record behind the row; the edit
// handlers set both.
void CMachineParamsListViewData::setColID(int value)
{
    if (m_colID == value)
        return;
    m_colID = value;
    emit colIDChanged();
}

void CMachineParamsListViewData::setColFile(const QString &value)
{
    if (m_colFile == value)
        return;
    m_colFile = value;
    emit colFileChanged();
}

void CMachineParamsListViewData::setColValue(int value)
{
    if (m_colValue == value)
        return;
    m_colValue = value;
    emit colValueChanged();
}

void CMachineParamsListViewData::setColState(int value)
{
    if (m_colState == value)
        return;
    m_colState = value;
    emit colStateChanged();
}

void CMachineParamsListViewData::setColDescr(const QString &value)
{
    if (m_colDescr == value)
        return;
    m_colDescr = value;
    emit colDescrChanged();
}

CLogListViewStatusData::CLogListViewStatusData(QObject *parent)
    : QObject(parent)
{ }

void CLogListViewStatusData::setInfo(const QString &info)
{
    if (m_info == info)
        return;
    m_info = info;
    emit infoChanged();
}

// The file name is what the code loads and looks up, the display name is what the list shows:
// Par01.par and Par01, for example.
ComboBoxItem::ComboBoxItem(const QString &fileName, const QString &displayName, QObject *parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_displayName(displayName)
{ }

// ---- the screen -----------------------------------------------------------------------

QString CServiceParameterScreen::m_strStatus;
// These members are static, so all instances of the screen share them. m_strLogMessage holds the
// text last reported by ShowStatus() or logChangedParameter().
QString CServiceParameterScreen::m_strLogMessage;
// The heading of the left column in a comparison. compareParameter() reads it instead of taking it
// as an argument, so it must be set before the call.
QString CServiceParameterScreen::m_dirname;
// One flat list for all recorded edits, with six entries per edit in the order of the headings
// that logChangedParameter() puts before them.
QStringList CServiceParameterScreen::m_changedParameter_ID_Old_New;

// Prepares the control data and lists the files, but loads none: the table stays empty until a
// file is chosen. The folder must be set before RefreshDirectory(), which reads it, and the index
// defaults must be inserted before it too, because it replaces them with the first file. When no
// files are found, the index stays at -1.
CServiceParameterScreen::CServiceParameterScreen(HMI::IMainWindow &window, HMI::IHomeServices &home,
                                                 HMI::ISession &session, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_home(home)
    , m_session(session)
{
    HMI::CExceptionLog::writeMemory(QStringLiteral("Beginning of service parameter screen constructor"));
    setCurrentDirectory(Config::Constants::strPARAM_CONFIG_DIR);
    SetLineEditingControlsEnabledState(false);
    m_controlPropertyMap.insert(kRowIndex, -1);
    m_controlPropertyMap.insert(kFileIndex, -1);
    m_controlPropertyMap.insert(kFileText, QString(""));
    m_controlPropertyMap.insert(kStatusVisible, false);
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    RefreshDirectory();
    // The list of edits is static, so edits recorded through an earlier instance would otherwise
    // turn up in the log of this one.
    resetChangedParameter();
    HMI::CExceptionLog::writeMemory(QStringLiteral("End of service parameter screen constructor"));
}

// The file items are children of this object as well. Deleting a child takes it off its parent's
// list, so the base destructor does not delete it again.
CServiceParameterScreen::~CServiceParameterScreen()
{
    qDeleteAll(m_fileItems);
    m_fileItems.clear();
    m_statusRows.releaseAll();
    m_parameterRows.releaseAll();
}

// Sets the folder that RefreshDirectory() lists and the label that shows it. Loading and saving do
// not use it: they build their paths from the parameter folder of the configuration.
void CServiceParameterScreen::setCurrentDirectory(QString dir)
{
    m_strCurrentDirectory = dir;
    m_controlPropertyMap.insert(QStringLiteral("m_labelParamDir.Text"), dir);
}

// Switches the entry fields together. The flag of the value field is also read back by
// softKey1OnClick() as the sign that a line is selected, so it has a meaning beyond the look of
// the page.
void CServiceParameterScreen::SetLineEditingControlsEnabledState(bool enabled)
{
    m_controlPropertyMap.insert(QStringLiteral("m_varinDescription.Enabled"), enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varinID.Enabled"), enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varinState.Enabled"), enabled);
    m_controlPropertyMap.insert(kValueEnabled, enabled);
    m_controlPropertyMap.insert(QStringLiteral("m_varoutFile.Enabled"), enabled);
}

// Gives null when the index fits no row, and callers have to check for that. The cast is valid
// because RefreshFile() is the one place that appends to this list, and it appends this row type.
CMachineParamsListViewData *CServiceParameterScreen::rowAt(int index) const
{
    return HMI::CHelper::SelectListViewItem(m_parameterRows.size(), index)
        ? static_cast<CMachineParamsListViewData *>(m_parameterRows.at(index))
        : nullptr;
}

QList<QObject *> CServiceParameterScreen::getServiceParameterListViewData()
{
    return m_parameterRows.fetch();
}

QList<QObject *> CServiceParameterScreen::getServiceParameterLogStatusViewData()
{
    return m_statusRows.fetch();
}

namespace {

// These labels end up in m_dirname and so name the reference side in the second line of a
// comparison.
const QString kLabelBackup = QStringLiteral("Werkeinstellungs Werte");
const QString kLabelInstall = QStringLiteral("Installations Werte");
const QString kLabelAxis = QStringLiteral("Achsregler Werte");

// Type 3, for example, gives the folder ossirak_3 below the parameter folder. The type comes from
// the cache, so a caller that needs the current one has to reload the cache first.
QString installationFolder()
{
    // The machine type number: module 0, position 0 of the parameter cache.
    const qint32 type = Parameters::ParameterAccess::Get(0, 0);
    return Config::Constants::strPARAM_CONFIG_DIR + QStringLiteral("ossirak_%1").arg(type);
}

QString axisControllerFolder()
{
    return Config::Constants::strPLC_DIR + QStringLiteral("LogConfig");
}

QString factoryBackupFolder()
{
    return Config::Constants::strPLC_DIR + QStringLiteral("/Config/001_Backup1");
}

} // namespace

// Builds the text of a comparison: two heading lines, then one line per result row. The second
// heading takes its left part from m_dirname, which the caller sets beforehand. The result rows
// are handed over as raw pointers and are deleted here once their text has been taken.
QStringList CServiceParameterScreen::compareParameter(QString left, QString right, bool withDescription)
{
    QList<ParameterUtil::CParameterCompareResultData *> rows =
        ParameterUtil::CParameterCompare::CompareParameters(left, right, withDescription);
    QStringList lines;
    lines << tr("Compare") + QStringLiteral(" %1   |   %2").arg(left, right);
    lines << QStringLiteral("%1   |   %2").arg(m_dirname, tr("aktuelle Werte"));
    for (const ParameterUtil::CParameterCompareResultData *row : rows) {
        // A result row without a parameter name carries an error, with the reason in its
        // description. That text is shown even when descriptions were not asked for.
        if (!row->getParamName().isEmpty())
            lines << QStringLiteral("%1:   Id: %2;   %3: %4 | %5    %6")
                         .arg(row->getParamFileName())
                         .arg(row->getParamId(), 2)
                         .arg(row->getParamName())
                         .arg(row->getLeftValue(), 5)
                         .arg(row->getRightValue())
                         .arg(withDescription ? row->getDescription() : QString());
        else
            lines << QStringLiteral("Error: %1 %2 %3")
                         .arg(row->getParamFileName())
                         .arg(row->getParamId())
                         .arg(row->getDescription());
    }
    qDeleteAll(rows);
    return lines;
}

void CServiceParameterScreen::clearStatusRows()
{
    m_statusRows.clear();
}

// Appends to what is already there. ShowStatus() relies on this to build a running list line by
// line, while the comparisons clear the rows first to start afresh.
void CServiceParameterScreen::updateInfoList(QStringList lines)
{
    for (const QString &line : lines) {
        auto *row = new CLogListViewStatusData(this);
        row->setInfo(line);
        m_statusRows.append(row);
    }
}

// The common path of the three comparison keys. The cache is reloaded first and the label set
// before the comparison, since compareParameter() reads m_dirname. An empty reference stands for
// the installation folder, which cannot be named by the caller because it is known only after the
// reload.
void CServiceParameterScreen::showComparison(const QString &reference, const QString &label)
{
    m_controlPropertyMap.insert(kStatusVisible, true);
    clearStatusRows();
    Parameters::ParameterAccess::ReloadAll();
    m_dirname = label;
    // The installation folder depends on the machine type, read after the reload.
    const QString left = reference.isEmpty() ? installationFolder() : reference;
    updateInfoList(compareParameter(left, Config::Constants::strPARAM_CONFIG_DIR, true));
}

// Joins the installation and the axis controller comparison into one list and passes it on to be
// saved. The lines do not go to the status rows, which are merely cleared.
void CServiceParameterScreen::createCompareParameterFile_Click()
{
    clearStatusRows();
    Parameters::ParameterAccess::ReloadAll();
    // Each block names its own reference; the label of the last view stays.
    const QString previousLabel = m_dirname;
    // compareParameter() takes its heading from this member, so it has to change before each of
    // the two calls.
    m_dirname = kLabelInstall;
    QStringList lines = compareParameter(installationFolder(), Config::Constants::strPARAM_CONFIG_DIR, false);
    m_dirname = kLabelAxis;
    lines += compareParameter(axisControllerFolder(), Config::Constants::strPARAM_CONFIG_DIR, false);
    m_dirname = previousLabel;
    (void)ParameterUtil::CParameterCompare::saveToFile(lines, QString());
}

// Copies programs, logs, data, PLC configuration and project files into the factory backup folder.
// The parameter files end up in its PLC/Config subfolder, which softKey2OnClick() later uses as
// its reference, so the two paths have to stay in step.
void CServiceParameterScreen::m_iWerkeinstellungen_click()
{
    if (!userMayChangeParameters("m_iWerkeinstellungen_click"))
        return;
    const QString backup = factoryBackupFolder();
    HMI::HmiUtil util;
    (void)util.deleteAlarms(Config::Constants::strALARM_DIR);
    HMI::CHelper::CopyDirectoriesAndFiles(Config::Constants::strPROG_DIR, backup + QStringLiteral("/Prog/"));
    HMI::CHelper::CopyDirectoriesAndFiles(Config::Constants::strTESTLAUF_DIR + QStringLiteral("/Log/"), backup);
    HMI::CHelper::CopyDirectoriesAndFiles(Config::Constants::strDATA_DIR, backup + QStringLiteral("/Data/"));
    HMI::CHelper::CopyDirectoriesAndFiles(Config::Constants::strPLC_DIR + QStringLiteral("LogConfig/"),
                                          backup + QStringLiteral("/PLC/LogConfig/"));
    // Files only: the backup itself lies inside the parameter folder.
    HMI::CHelper::CopyFilesfromDirectories(Config::Constants::strPLC_DIR + QStringLiteral("Config"),
                                           backup + QStringLiteral("/PLC/Config"));
    HMI::CHelper::CopyFilesfromDirectories(Config::Configuration::m_strPROJECT_DIR, backup + QStringLiteral("/"));
}

void CServiceParameterScreen::softKey2OnClick()
{
    showComparison(Config::Constants::strPLC_DIR + QStringLiteral("Config/001_Backup1/PLC/Config"), kLabelBackup);
}

// The empty reference makes showComparison() work out the installation folder itself, after it has
// reloaded the cache.
void CServiceParameterScreen::softKey3OnClick()
{
    showComparison(QString(), kLabelInstall);
}

void CServiceParameterScreen::softKey4OnClick()
{
    showComparison(axisControllerFolder(), kLabelAxis);
}

// ---- the check of a folder and the restore ------------------------------------------------

QStringList CServiceParameterScreen::GetAllMachineParameterFilesInDirectory(QString folder)
{
    return Parameters::MachineParameterParser::GetAllMachineParameterFilesInDirectory(folder);
}

// Reports the text in m_strStatus, which the caller sets just before. It goes to the status rows
// in any case and to the log when asked for, and it is kept as the last log message.
void CServiceParameterScreen::ShowStatus(bool logToFile)
{
    m_strLogMessage = m_strStatus;
    if (logToFile)
        HMI::CLogMessage::LogEichung(m_strLogMessage);
    updateInfoList({m_strStatus});
}

// Compares the parameter files of a folder with the cached parameters and lists the differences;
// it changes neither side. The result says whether the check ran to its end, not whether the
// values agree: with differences found it is still true. A missing folder or an exception is
// logged even when logToFile is false.
bool CServiceParameterScreen::CheckParameter(QString folder, QString label, bool logToFile)
{
    try {
        if (!QFileInfo(folder).isDir()) {
            m_strStatus = tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(folder);
            ShowStatus(true);
            return false;
        }
        m_strStatus = QStringLiteral("Check: %1 Parameter: %2").arg(label, folder);
        ShowStatus(logToFile);
        m_strStatus = QStringLiteral("Display: Parxx| ID| Value | State  || <>  %1: Value| State").arg(label);
        ShowStatus(logToFile);
        for (const QString &name : GetAllMachineParameterFilesInDirectory(folder)) {
            m_strStatus = QStringLiteral("Check with: %1").arg(name);
            ShowStatus(false);
            QFile file(folder + QLatin1Char('/') + name);
            // A file that cannot be opened ends the whole check. The lines reported up to then
            // stay in the list, and the closing message is missing.
            if (!file.open(QIODevice::ReadOnly))
                return false;
            // The module number is what remains of the file name: Par01.par becomes 01 and so
            // module 1.
            QString base = QFileInfo(name).fileName();
            base.remove(QStringLiteral("Par"));
            base.remove(QStringLiteral(".par"));
            const quint8 module = quint8(base.toInt());
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            for (QString line : lines) {
                // Splitting at the line feed leaves the carriage return of a Windows line end on
                // the text. It is cut off so that it reaches neither the last field nor the status
                // text.
                if (line.endsWith(QLatin1Char('\r')))
                    line.chop(1);
                if (line.trimmed().isEmpty())
                    continue;
                const QStringList fields = line.split(QLatin1Char(';'));
                // A line needs at least ID, value and state. A shorter one is reported and
                // skipped, and the check goes on with the next line; further fields are ignored.
                if (fields.size() < 3) {
                    m_strStatus =
                        tr("InsufficientParameterFile") + QStringLiteral(": ") + name + QLatin1Char(' ') + line;
                    ShowStatus(logToFile);
                    continue;
                }
                const quint8 id = quint8(fields.at(0).toUInt());
                const qint32 value = fields.at(1).toInt();
                const quint8 state = quint8(fields.at(2).toUInt());
                const qint32 cacheValue = Parameters::ParameterAccess::Get(module, id);
                const quint8 cacheState = quint8(Parameters::ParameterAccess::GetState(module, id));
                if (cacheState == state && cacheValue == value)
                    continue;
                m_strStatus = QStringLiteral("Display: Par %1 ID %2  | %3 | %4 || <>  %5  %6 | %7 ")
                                  .arg(module)
                                  .arg(id)
                                  .arg(cacheValue)
                                  .arg(cacheState)
                                  .arg(label)
                                  .arg(value)
                                  .arg(state);
                ShowStatus(logToFile);
            }
        }
        m_strStatus = tr("Check parameters finished: Please check differences manually !!!");
        ShowStatus(false);
        return true;
    } catch (const std::exception &e) {
        m_strStatus = tr("Check Parameter Failed: ") + QString::fromLocal8Bit(e.what());
        ShowStatus(true);
        return false;
    }
}

// Copies the parameter files of a folder over the current ones. A file that fails does not stop
// the others: its name is collected and shown at the end, so the target can hold restored and old
// files side by side.
void CServiceParameterScreen::RestoreParameters(QString folder)
{
    if (!userMayChangeParameters("RestoreParameters"))
        return;
    try {
        const QFileInfo source(folder);
        const QString target = QFileInfo(Config::Constants::strPARAM_CONFIG_DIR).canonicalFilePath();
        // Canonical paths resolve links and dots, so the parameter folder is recognised as its own
        // source however it is written. A folder that does not exist has an empty canonical path,
        // which is why an empty target ends the restore as well.
        if (!source.isDir() || source.canonicalFilePath() == target || target.isEmpty())
            return;
        const QDir sourceDir(source.canonicalFilePath());
        QStringList names;
        for (const QFileInfo &entry : sourceDir.entryInfoList(
                 {QStringLiteral("Par*.par")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
            // Regular files only: a link could bring in any file of the panel.
            if (entry.isFile() && !entry.isSymLink())
                names << entry.fileName();
        }
        if (names.isEmpty()) {
            m_window.showErrorMessage(
                QStringLiteral("Keine Parameterdateien im Verzeichnis <%1> vorhanden").arg(folder));
            return;
        }
        QStringList failed;
        for (const QString &name : names) {
            QFile file(sourceDir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) {
                failed << name;
                continue;
            }
            // The content is read in full before anything is written. A read error can leave the
            // bytes incomplete, so the error state is tested first, and the atomic write is not
            // started with a cut file.
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError
                || !Platform::writeFileAtomic(target + QLatin1Char('/') + name, bytes))
                failed << name;
        }
        RefreshDirectory();
        // The cache must not write old values back over the restored files.
        Parameters::ParameterAccess::ReloadAll();
        if (!failed.isEmpty()) {
            HMI::CExceptionLog::writeMemory(
                QStringLiteral("RestoreParameters: not restored: %1").arg(failed.join(", ")));
            m_window.showErrorMessage(QStringLiteral("Restore failed: %1").arg(failed.join(QStringLiteral(", "))));
        }
    } catch (const std::exception &e) {
        m_window.showErrorMessage(QString::fromLocal8Bit(e.what()));
    }
}

// ---- files ------------------------------------------------------------------------------

bool CServiceParameterScreen::RefreshDirectory()
{
    const QStringList names =
        Parameters::MachineParameterParser::GetAllMachineParameterFilesInDirectory(m_strCurrentDirectory);
    if (names.isEmpty())
        return false;

    qDeleteAll(m_fileItems);
    m_fileItems.clear();
    QStringList displayNames;
    for (const QString &name : names) {
        const QString display = QFileInfo(name).completeBaseName();
        m_fileItems.append(new ComboBoxItem(name, display, this));
        displayNames.append(display);
    }
    m_controlPropertyMap.insert(kFileList, displayNames);
    m_controlPropertyMap.insert(kFileEnabled, true);
    m_controlPropertyMap.insert(kFileIndex, 0);
    // The text holds the full file name, while the list shows the names without their ending.
    m_controlPropertyMap.insert(kFileText, m_fileItems.first()->getFileName());
    return true;
}

// Loads the chosen file. The rows are replaced, so edits that were not saved are lost from the
// table; the question about saving has to come before.
void CServiceParameterScreen::m_cbParamFile_SelectedIndexChanged(int index)
{
    if (!validFileIndex(index))
        return;
    WaitCursor cursor;
    const QString fileName = m_fileItems.at(index)->getFileName();
    if (!fileName.isEmpty())
        RefreshFile(fileName);
}

// Gives the position of the first item with exactly this name, or -1 when the list does not have
// it.
int CServiceParameterScreen::fileIndexOf(const QString &fileName) const
{
    for (int i = 0; i < m_fileItems.size(); ++i)
        if (m_fileItems.at(i)->getFileName() == fileName)
            return i;
    return -1;
}

// Replaces the table with the records of one file. Each record passes from the file object to its
// row, which deletes it later. The edits recorded so far are left alone, so that
// logChangedParameter() can still write them after a reload that discards them.
bool CServiceParameterScreen::RefreshFile(QString fileName)
{
    clearMachineParamsData();
    const quint8 module = Parameters::MachineParameterFile::GetModuleFromFileName(fileName);
    QString note;
    std::unique_ptr<Parameters::MachineParameterFile> file;
    // Counts the records that a row already owns, for the cleanup after an exception. With ten
    // records and a failure before the fifth is handed over it is 4, so the records at positions 4
    // to 9 are deleted there and the first four stay with their rows.
    int taken = 0;
    // The name is stored even if reading fails, so that a reload can try the same file again. The
    // flag below stays false until the content has been accepted, and logChangedParameter()
    // refuses to save while it is false.
    m_strLoadedFile = fileName;
    m_bLoadedFileRead = false;
    try {
        file = std::make_unique<Parameters::MachineParameterFile>(Config::Constants::strPARAM_CONFIG_DIR + fileName);
        // A missing file is a module without parameters, as everywhere; a file that
        // is there and cannot be read to its end is an error.
        if ((file->readStatus() != Common::LineFile::ReadStatus::Read
             && file->readStatus() != Common::LineFile::ReadStatus::Missing)
            || holdsNoParameterText(*file)) {
            // Nothing of the file is shown, and nothing is written back over it.
            file->clearMachineParams();
            m_window.showErrorMessage(QStringLiteral("Error Read Parxx: ") + fileName);
            m_bChangesPending = false;
            m_controlPropertyMap.insert(kSoftKey0, false);
            m_controlPropertyMap.insert(kSoftKey1, false);
            return false;
        }
        m_bLoadedFileRead = true;
        // Has to come before the loop, because the rows copy the description of their record when
        // they are built.
        Parameters::MachineParameterParser::ReadAndMapParameterDescriptions(
            Parameters::MachineParamDescription::m_strCONFIG_PATH, {file.get()});
        const QString base = QFileInfo(file->getFilePath()).completeBaseName();
        const QList<Parameters::MachineParam *> records = file->getListParams();
        for (Parameters::MachineParam *record : records) {
            auto *row = new CMachineParamsListViewData(this);
            row->setColID(record->getId());
            row->setColFile(base);
            row->setColValue(record->getValue());
            row->setColState(record->getState());
            // A line that could not be read shows as read.
            row->setColDescr(record->isMalformed() ? record->malformedLine() : record->getDescription());
            // The module is known from the file name. The records need it for saving, where the
            // display size is recognised by module and ID.
            record->setModul(module);
            row->setParam(record);
            ++taken;
            note = QStringLiteral("param.ID= %1 %2").arg(record->getId()).arg(record->getDescription());
            m_parameterRows.append(row);
        }
    } catch (const std::exception &e) {
        // The records no row took over die with the file object.
        if (file) {
            const QList<Parameters::MachineParam *> records = file->getListParams();
            for (int i = taken; i < records.size(); ++i)
                delete records.at(i);
        }
        m_window.showErrorMessage(fileName + QLatin1Char(' ') + note + QString::fromLocal8Bit(e.what()));
        return false;
    }
    // The records now belong to the rows; the file object does not delete them.
    file.reset();

    m_bChangesPending = false;
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    return true;
}

void CServiceParameterScreen::clearMachineParamsData()
{
    // The page's table may still hold the rows until it fetches the new list.
    m_parameterRows.clear();
}

// Reads the list and the loaded file again from the disk. Recorded edits and the pending mark are
// dropped, and no entry is written to the change log.
void CServiceParameterScreen::m_ibReload_Click()
{
    {
        WaitCursor cursor;
        // Keeps the name over RefreshDirectory(), which moves the selection to the first file.
        // Without the lookup below, the list would name that file while the table shows another.
        const QString loaded = m_strLoadedFile;
        RefreshDirectory();
        // The file that was loaded is read again and stays selected.
        const int index = fileIndexOf(loaded);
        if (index >= 0) {
            m_controlPropertyMap.insert(kFileIndex, index);
            m_controlPropertyMap.insert(kFileText, loaded);
            RefreshFile(loaded);
        } else if (!loaded.isEmpty()) {
            // Gone, or no file any more (a folder in its place): said, not replaced
            // by another file unseen. Its rows go: nothing is saved or sent from them.
            clearMachineParamsData();
            m_bLoadedFileRead = false;
            m_window.showErrorMessage(QStringLiteral("Error Read Parxx: ") + loaded);
        }
    }
    resetChangedParameter();
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    m_bChangesPending = false;
}

// ---- selection and edits ---------------------------------------------------------------

void CServiceParameterScreen::m_listMachineParams_SelectedIndexChanged(int index)
{
    // Shows a row in the entry fields, or disables them when the index fits no row. The row index
    // in the control map is not set here, yet the edit handlers work with that one, so it must
    // already match.
    CMachineParamsListViewData *row = rowAt(index);
    if (!row) {
        SetLineEditingControlsEnabledState(false);
        return;
    }
    SetLineEditingControlsEnabledState(true);
    if (isUnreadableLine(row)) {
        // A line that could not be read is shown, never edited or sent.
        for (const QString &key :
             {QStringLiteral("m_varinDescription.Enabled"), QStringLiteral("m_varinState.Enabled"), kValueEnabled})
            m_controlPropertyMap.insert(key, false);
    }
    // Setting these variables can call the change handlers of the fields. The flag makes them
    // return at once; otherwise showing a row would be recorded as an edit and would enable
    // saving.
    m_bUpdatingFields = true;
    V::setParameter_ID(quint8(row->colID()));
    V::setParameter_State(quint8(row->colState()));
    V::setParameter_Value(row->colValue());
    V::setParameter_Description(row->colDescr());
    V::setParameter_File(row->colFile());
    m_bUpdatingFields = false;
}

// Treats the entered ID as a position in the table and selects that row.
void CServiceParameterScreen::m_varinID_Change(int newValue)
{
    if (m_bUpdatingFields)
        return;
    int index = newValue;
    // An ID that fits no row falls back to row 0 with ID 0. With an empty table there is nothing
    // to fall back to, so the index becomes -1 and the ID 255.
    if (!HMI::CHelper::SelectListViewItem(m_parameterRows.size(), V::getParameter_ID())) {
        if (m_parameterRows.isEmpty()) {
            index = -1;
            V::setParameter_ID(255);
        } else {
            index = 0;
            V::setParameter_ID(0);
        }
    }
    m_controlPropertyMap.insert(kRowIndex, index);
    m_listMachineParams_SelectedIndexChanged(index);
}

bool CServiceParameterScreen::holdsNoParameterText(const Parameters::MachineParameterFile &file)
{
    // A NUL byte (a cut write) or not one line of three fields: no parameter text
    // (another encoding, random bytes), shown as a file that could not be read.
    const QList<Parameters::MachineParam *> &records = file.params();
    // One readable line is enough to accept the file; the unreadable ones are then shown as they
    // are. A file without any records passes too, since an empty file is not a damaged one.
    bool wellFormed = false;
    for (Parameters::MachineParam *record : records) {
        if (record->ToString().contains(QChar(0)))
            return true;
        if (!record->isMalformed())
            wellFormed = true;
    }
    return !records.isEmpty() && !wellFormed;
}

// Null rows and rows without a record give false, so a caller that goes on to use the row still
// has to test it for null.
bool CServiceParameterScreen::isUnreadableLine(const CMachineParamsListViewData *row)
{
    return row && row->getParam() && row->getParam()->isMalformed();
}

void CServiceParameterScreen::m_varinValue_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row || isUnreadableLine(row))
        return;
    // Has to come before the row is changed: the recording takes the old value from the row and
    // the new one from the control map. After a change from 120 to 150 in the reverse order, the
    // log would show 150 as the old value.
    setChangedParameterList(ValueModified);
    const int value = V::getParameter_Value();
    // The row is what the table shows and the record is what gets saved and sent, so both need the
    // new value.
    row->setColValue(value);
    if (row->getParam())
        row->getParam()->setValue(value);
    m_controlPropertyMap.insert(kSoftKey1, true);
    m_bChangesPending = true;
    m_controlPropertyMap.insert(kStatusVisible, false);
    m_controlPropertyMap.insert(kSoftKey0, true);
}

void CServiceParameterScreen::m_varinState_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row || isUnreadableLine(row))
        return;
    // As with the value, the old state is read from the row and would be lost if the row were
    // changed first.
    setChangedParameterList(StateModified);
    const quint8 state = V::getParameter_State();
    row->setColState(state);
    if (row->getParam())
        row->getParam()->setState(state);
    m_controlPropertyMap.insert(kSoftKey0, true);
    m_controlPropertyMap.insert(kSoftKey1, true);
    m_bChangesPending = true;
    m_controlPropertyMap.insert(kStatusVisible, false);
}

// Updates row and record alone. An edit of the description is not recorded, does not enable the
// soft keys and does not mark changes as pending.
void CServiceParameterScreen::m_varinDescription_Change()
{
    if (m_bUpdatingFields)
        return;
    CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    if (!row || isUnreadableLine(row))
        return;
    const QString description = V::getParameter_Description();
    row->setColDescr(description);
    if (row->getParam())
        row->getParam()->setDescription(description);
}

void CServiceParameterScreen::m_varinState_Click()
{
    m_controlPropertyMap.insert(kStatusVisible, false);
}

// ---- recorded edits and the log -------------------------------------------------------

void CServiceParameterScreen::setChangedParameterList(const WhatHasBeenModified &what)
{
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    const int rowIndex = m_controlPropertyMap.value(kRowIndex).toInt();
    const int newValue = m_controlPropertyMap.value(kNewValue).toInt();
    const int newState = m_controlPropertyMap.value(kNewState).toInt();
    const CMachineParamsListViewData *row = rowAt(rowIndex);
    if (!row)
        return;

    QStringList edit;
    // Starts the six entries of an edit; the line break in the first one puts each edit on its own
    // line in the log. Row 5 of file 0 changed from 120 to 150 gives 0, 5, 120, 150 and two
    // dashes, each padded to its width.
    edit << QStringLiteral("\n\t\t\t") + padded(fileIndex, 3) << padded(rowIndex, 2);
    switch (what) {
    case ValueModified:
        edit << padded(row->colValue(), 8) << padded(newValue, 8) << dash() << dash();
        break;
    case StateModified:
        edit << dash() << dash() << padded(row->colState(), 8) << padded(newState, 8);
        break;
    default:
        return;
    }
    m_changedParameter_ID_Old_New.append(edit);
}

void CServiceParameterScreen::resetChangedParameter()
{
    m_changedParameter_ID_Old_New.clear();
}

// Writes the log entry for an outcome and adds the recorded edits to it. For Saved it first does
// the actual writing of the file, and it returns false before logging if that fails, so the edits
// stay recorded for the next attempt.
bool CServiceParameterScreen::logChangedParameter(ChangedParameterState state)
{
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    const int rowIndex = m_controlPropertyMap.value(kRowIndex).toInt();
    // The file the rows were read from; without one (and without a chosen file
    // item) the line names the parameter folder alone.
    const QString fileName = !m_strLoadedFile.isEmpty()
        ? m_strLoadedFile
        : (validFileIndex(fileIndex) ? m_fileItems.at(fileIndex)->getFileName() : QString());
    const QString filePath = Config::Constants::strPARAM_CONFIG_DIR + fileName;

    QString text;
    switch (state) {
    case Executed: {
        const CMachineParamsListViewData *row = rowAt(rowIndex);
        const Parameters::MachineParam *param = row ? row->getParam() : nullptr;
        text = QStringLiteral("ServiceParameter Execute: File= %1 ,ID= %2, Wert= %3 ")
                   .arg(QFileInfo(m_strLoadedFile).completeBaseName())
                   .arg(param ? param->getId() : 0)
                   .arg(param ? param->getValue() : 0);
        break;
    }
    case Discarded:
        text = QStringLiteral("ServiceParameter changes discarded: File= %1").arg(filePath);
        break;
    case Saved: {
        if (!m_bLoadedFileRead) {
            // The table never held the file: writing it would empty the file.
            m_window.showErrorMessage(QStringLiteral("Error Read Parxx: ") + fileName);
            return false;
        }
        // The display size in use, against which a changed size is tested. It is also the value to
        // fall back to when the new size is not accepted.
        const int currentSize = m_home.homeScreenControlValue(QStringLiteral("byPLC1_Displaysize")).toInt();
        QList<Parameters::MachineParam *> records;
        for (CMachineParamsListViewData *row : m_parameterRows.rowsAs<CMachineParamsListViewData>()) {
            Parameters::MachineParam *param = row->getParam();
            if (!param)
                continue;
            records.append(param);
            if (param->getModul() != Config::Constants::Par01 || param->getId() != Config::Constants::byPLC1_Displaysize
                || param->getValue() == currentSize)
                continue;
            // A new display size is applied before the file is written, so that a refused one is
            // never stored. With 12 in use and 15 refused, cache and record go back to 12 and the
            // file gets 12. Negative values are sorted out first, because the conversion to
            // unsigned would turn -1 into a huge number.
            const bool applied = param->getValue() >= 0 && m_session.applyDisplaySize(unsigned(param->getValue()));
            if (!applied) {
                Parameters::ParameterAccess::Set(Config::Constants::Par01, Config::Constants::byPLC1_Displaysize,
                                                 currentSize);
                param->setValue(currentSize);
                qCDebug(lcPrograms).noquote()
                    << QStringLiteral("ServiceParameterScreen :change display size failed: reset the value to ")
                        + QString::number(currentSize);
            }
        }
        // Writes the complete set of records, unreadable lines included, since they are records of
        // the table too.
        if (!Common::GenericParser<Parameters::MachineParam>::Write(filePath, records)) {
            // The edits stay recorded and pending; the PLC is not asked to re-read.
            m_window.showErrorMessage(QStringLiteral("Writing parameter file failed! ") + filePath);
            return false;
        }
        // The cache must not write its older copy of this module back later.
        if (!fileName.isEmpty())
            Parameters::ParameterAccess::ReLoad(Parameters::MachineParameterFile::GetModuleFromFileName(fileName));
        text = QStringLiteral("ServiceParameter Save: File= %1").arg(filePath);
        break;
    }
    default:
        text = QStringLiteral("ServiceParameter unknonwn State %1: File= %2").arg(int(state)).arg(filePath);
        break;
    }

    m_strLogMessage = text;
    HMI::CLogMessage::LogEichung(text);
    if (!m_changedParameter_ID_Old_New.isEmpty()) {
        QStringList entry {QStringLiteral("\tChanged Parameters:\n\t\t\tPar"),
                           QStringLiteral("ID"),
                           QStringLiteral("OldValue"),
                           QStringLiteral("NewValue"),
                           QStringLiteral("OldState"),
                           QStringLiteral("NewState")};
        // The headings are six entries like each edit, so the flat list keeps its columns.
        entry.append(m_changedParameter_ID_Old_New);
        HMI::CLogMessage::logChangedParameter(entry);
    }
    // Reached after an executed or discarded change as well as after a save, so that each recorded
    // edit is logged once.
    resetChangedParameter();
    return true;
}

// ---- save, execute, the save question -----------------------------------------------------

bool CServiceParameterScreen::userMayChangeParameters(const char *function)
{
    const int level = m_session.currentUserGroupLevel();
    if (level >= CUserGroupLevel::Technician)
        return true;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("CServiceParameterScreen::%1 refused: needs the user level Technician (400), logged on: %2")
            .arg(QLatin1String(function))
            .arg(level));
    return false;
}

// Saves the loaded file and asks the PLC to take over the parameters. When it returns false, the
// pending mark and the soft keys are as before, so the operator can try again;
// onAcceptedMessageDialog() uses the result to decide whether the page may close.
bool CServiceParameterScreen::save()
{
    if (!userMayChangeParameters("save"))
        return false;
    const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
    if (!validFileIndex(fileIndex)) {
        m_window.showErrorMessage(QStringLiteral("Writing parameter file failed!")
                                  + QStringLiteral("Wrong index selectedIndex = %1 ; m_comboBoxData.count() = %2")
                                        .arg(fileIndex)
                                        .arg(m_fileItems.size()));
        return false;
    }
    try {
        // The file has to be written before the command is set, because the PLC would otherwise
        // read the old content.
        if (!logChangedParameter(Saved))
            return false;
        m_controlPropertyMap.insert(kStatusVisible, false);
        // Read right before the write, so that a change of the PLC is overwritten
        // only within this short window.
        const quint32 command = V::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu();
        // Adds the request bits to the command word just read, so that bits already set in it are
        // kept.
        V::setCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_dwVorwahlVonVisu(
            command | Config::Constants::uiMaskReInit_PLC_Vorwahl);
    } catch (const std::exception &e) {
        m_window.showErrorMessage(QStringLiteral("Writing parameter file failed! ") + QString::fromLocal8Bit(e.what()));
    }
    m_bChangesPending = false;
    m_controlPropertyMap.insert(kSoftKey0, false);
    m_controlPropertyMap.insert(kSoftKey1, false);
    return true;
}

void CServiceParameterScreen::softKey0OnClick()
{
    save();
}

// Sends the selected parameter to the machine without writing the file. The changes therefore stay
// pending, and saving is still needed to keep them.
void CServiceParameterScreen::softKey1OnClick()
{
    if (!userMayChangeParameters("softKey1OnClick"))
        return;
    CMachineParamsListViewData *selected = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
    // Tested before the check for a selection: selecting an unreadable line disables the value
    // field, so the operator would otherwise be told that no ID is selected.
    if (isUnreadableLine(selected)) {
        qCWarning(lcPrograms).noquote() << QStringLiteral("Service parameters: unreadable line \"%1\" of %2 not sent")
                                               .arg(selected->getParam()->malformedLine(), m_strLoadedFile);
        return;
    }
    if (!m_controlPropertyMap.value(kValueEnabled).toBool()) {
        m_window.showErrorMessage(tr("Error: No ID Selected"));
        return;
    }
    try {
        CMachineParamsListViewData *row = rowAt(m_controlPropertyMap.value(kRowIndex).toInt());
        if (row && row->getParam()) {
            Parameters::MachineParam *param = row->getParam();
            // The module of the file the rows were read from, whatever the file
            // list shows.
            param->setModul(Parameters::MachineParameterFile::GetModuleFromFileName(m_strLoadedFile));
            // The log entry follows the call, so an exception from it leaves no entry about an
            // executed parameter, and the recorded edits remain.
            m_home.machineParameterController().executeParameter(param);
            logChangedParameter(Executed);
        }
    } catch (const std::exception &e) {
        m_window.showErrorMessage(tr("Executing parameter failed!") + QString::fromLocal8Bit(e.what()));
    }
}

// Returns true when the question was put up; the caller must then stay on the page, as the answer
// arrives later in onAcceptedMessageDialog(). False means that nothing is pending and the page can
// be left at once.
bool CServiceParameterScreen::warningSaveBevorCloseWindow()
{
    if (!m_bChangesPending)
        return false;
    // One connection however often the question is asked before its answer.
    connect(&m_home.messageBoxBackend(), &HMI::CMessageBoxDialog::dialogClosed, this,
            &CServiceParameterScreen::onAcceptedMessageDialog, Qt::UniqueConnection);
    HMI::CMessageBoxDialog::Show(tr("Do you want to save the changes?"), tr("AboutDlgHeader"), HMI::YesNo, false);
    return true;
}

void CServiceParameterScreen::disconnectAnswer()
{
    disconnect(&m_home.messageBoxBackend(), &HMI::CMessageBoxDialog::dialogClosed, this,
               &CServiceParameterScreen::onAcceptedMessageDialog);
}

// Handles the answer to the save question. The message box is shared, so the connection is cut
// first; otherwise the answers of later, unrelated boxes would arrive here as well.
void CServiceParameterScreen::onAcceptedMessageDialog(int answer)
{
    disconnectAnswer();
    // The wish to go to the home screen counts for one answer. It is cleared at once, so that it
    // cannot take effect after a later question.
    bool showHome = m_bHomeScreenRequested;
    m_bHomeScreenRequested = false;

    if (answer == HMI::AnswerYes) {
        // A refused or failed save keeps the edits, and the page stays.
        if (!save())
            showHome = false;
    } else if (answer == HMI::AnswerNo) {
        // Reading the file again removes the edits from the table and ends the pending state. The
        // log entry can follow because the reload does not touch the recorded edits, which are
        // then written as discarded and cleared.
        const int fileIndex = m_controlPropertyMap.value(kFileIndex).toInt();
        if (validFileIndex(fileIndex))
            m_cbParamFile_SelectedIndexChanged(fileIndex);
        logChangedParameter(Discarded);
        emit dataChanged();
    } else {
        // The answer of another box that replaced the question: nothing is decided.
        showHome = false;
    }

    if (showHome)
        m_window.showHomeScreen();
}

// Call it before the question is answered: onAcceptedMessageDialog() reads the wish once and
// resets it.
void CServiceParameterScreen::setHomeScreenRequested(bool show)
{
    m_bHomeScreenRequested = show;
}
