/*
 * Lets a user keep named sets of PLC variables in files, watch their live values and change them.
 * Rows are maps in m_currentFileData, read from a file of three columns and completed with value
 * and state from the PLC data. Edits of name, mask or order change the rows and mark them unsaved
 * until saveData writes them. Value and state changes are written to the PLC instead and come back
 * through onValueChanged. setProjectDirPath has to run before initialize, which lists the files in
 * the folder it sets.
 */
#include "hmi/diagnosis/plcvariableeditor.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {
const QString kExtension = QStringLiteral(".plcVarSet");
// The keys of a row map. Name, variable and mask are stored in the file; value and state exist
// only in memory.
const QString kName = QStringLiteral("Name");
const QString kVariable = QStringLiteral("PLC-Variable");
const QString kMask = QStringLiteral("Mask");
const QString kValue = QStringLiteral("Value");
const QString kState = QStringLiteral("State");
// The data keys of the input fields, filled by selectRow and emptied by clearInputFields.
const QString kFieldName = QStringLiteral("PlcEditor.Name");
const QString kFieldMask = QStringLiteral("PlcEditor.Mask");
const QString kFieldValue = QStringLiteral("PlcEditor.Value");

// A field separator would split the row when the file is read back.
bool holdsSeparator(const QString &text)
{
    return text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

int plcValue(const QString &variable)
{
    PlcDataMap *plcData = AppService::getPlcData();
    // Without PLC data, or for a value that is no number, the result is 0, so a 0 in a row does
    // not prove that the variable exists.
    if (!plcData)
        return 0;
    return plcData->value(AppService::convertToOldTag(variable)).toInt();
}
} // namespace

CPlcVariableEditor::CPlcVariableEditor(HMI::ISession &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{ }

CPlcVariableEditor::~CPlcVariableEditor()
{
    QObject::disconnect(m_valueConnection);
}

void CPlcVariableEditor::setProjectDirPath(const QString &path)
{
    m_projectDirPath = path;
    // Works with or without a closing slash in path. m_fileDirectory then always ends with one,
    // and readFile and saveData rely on this when they append the name directly.
    QString folder = path;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    m_fileDirectory = folder + QStringLiteral("plcmonitoring/");
    if (!QDir(m_fileDirectory).exists()) {
        QDir().mkdir(m_fileDirectory);
        ::sync();
    }
}

QString CPlcVariableEditor::projectDirPath() const
{
    return m_projectDirPath;
}

// Gives -1 for a missing or unreadable mask, otherwise 1 or 0 for the masked bits. The mask is
// hexadecimal: "0C" is 12, so the value 8 gives 8 & 12 = 8 and state 1, while the value 3 gives 0.
int CPlcVariableEditor::getStateValue(const QString &mask, int value)
{
    const QString trimmed = mask.trimmed();
    if (trimmed.isEmpty())
        return -1;
    bool ok = false;
    const int m = trimmed.toInt(&ok, 16);
    if (!ok)
        return -1;
    return (value & m) > 0 ? 1 : 0;
}

void CPlcVariableEditor::initialize()
{
    m_currentFileName.clear();
    m_currentFileData.clear();
    m_allPlcVariableList.clear();
    m_unsavedChanges = false;

    // The list is sorted by name without regard to case, and its first file becomes the current
    // one.
    m_fileList =
        QDir(m_fileDirectory).entryList({QStringLiteral("*") + kExtension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!m_fileList.isEmpty())
        m_currentFileName = m_fileList.first();
    emit fileListChanged();

    if (!m_currentFileName.isEmpty())
        m_currentFileData = readFile(m_currentFileName);
    emit plcDataChanged();

    PlcDataMap *plcData = AppService::getPlcData();
    if (plcData) {
        const QStringList keys = plcData->keys();
        for (const QString &key : keys)
            m_allPlcVariableList.append(QVariantMap {{kVariable, AppService::convertToNewTag(key)}});
        emit allPlcDataChanged();
        // The old connection is cut first; otherwise a second initialize would have each value
        // change handled twice.
        QObject::disconnect(m_valueConnection);
        m_valueConnection = connect(plcData, &PlcDataMap::valueChanged, this, &CPlcVariableEditor::onValueChanged);
    }
}

void CPlcVariableEditor::terminate()
{
    QObject::disconnect(m_valueConnection);
    m_valueConnection = {};
    // The file list is kept, but with the current name empty getSelectedFileIndex returns -1.
    m_currentFileName.clear();
    m_currentFileData.clear();
    m_allPlcVariableList.clear();
    m_unsavedChanges = false;
    emit fileListChanged();
    emit plcDataChanged();
    emit allPlcDataChanged();
}

int CPlcVariableEditor::getSelectedFileIndex() const
{
    return m_fileList.indexOf(m_currentFileName);
}

int CPlcVariableEditor::getRequestedFileIndex() const
{
    // A name is pending here only after onSelectedFileChanged held back a switch because of
    // unsaved changes.
    if (m_requestedFileName.isEmpty())
        return -1;
    return m_fileList.indexOf(m_requestedFileName);
}

QVariantList CPlcVariableEditor::readFile(const QString &fileName) const
{
    QVariantList rows;
    if (fileName.isEmpty() || !Common::isPlainFileName(fileName))
        return rows;
    QString name = fileName;
    if (!name.endsWith(kExtension))
        name += kExtension;
    QFile file(m_fileDirectory + name);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        // A row needs name, variable and mask; shorter lines are dropped and further fields
        // ignored.
        if (fields.size() < 3)
            continue;
        // Trimming also removes the carriage return of a file with Windows line ends. A mask of
        // "0" selects no bit and is treated as no mask, which gives the row the state -1 instead
        // of 0.
        QString mask = fields.at(2).trimmed();
        if (mask == QLatin1String("0"))
            mask.clear();
        const int value = plcValue(fields.at(1));
        rows.append(QVariantMap {{kName, fields.at(0)},
                                 {kVariable, fields.at(1)},
                                 {kMask, mask},
                                 {kValue, value},
                                 {kState, getStateValue(mask, value)}});
    }
    return rows;
}

void CPlcVariableEditor::clearInputFields()
{
    AppService::setValue(kFieldName, QString());
    AppService::setValue(kFieldMask, QString());
    AppService::setValue(kFieldValue, QString());
}

void CPlcVariableEditor::selectRow(int index)
{
    // An index outside the rows, such as -1, is the way to deselect: it also empties the input
    // fields, so they don't show a row that is gone.
    if (!validRow(index)) {
        m_selectedPlcVariableIndex = -1;
        clearInputFields();
        return;
    }
    m_selectedPlcVariableIndex = index;
    const QVariantMap row = m_currentFileData.at(index).toMap();
    AppService::setValue(kFieldName, row.value(kName));
    AppService::setValue(kFieldMask, row.value(kMask));
    AppService::setValue(kFieldValue, row.value(kValue));
}

void CPlcVariableEditor::onSelectedFileChanged(const QString &newFile)
{
    // The switch is put off: the current file stays, the wanted one is remembered and the save
    // dialog is requested. Clearing the flag lets the next call through. With A changed and B
    // chosen, the first call only stores B, and a second call with B clears the request and loads
    // B.
    if (m_unsavedChanges) {
        m_requestedFileName = newFile;
        emit displaySaveDialog(m_currentFileName);
        m_unsavedChanges = false;
        return;
    }
    if (newFile == m_requestedFileName)
        m_requestedFileName.clear();
    m_selectedPlcVariableIndex = -1;
    m_currentFileName = newFile;
    m_currentFileData.clear();
    if (!newFile.isEmpty())
        m_currentFileData = readFile(newFile);
    // An empty or unreadable file leaves no row selected; otherwise the first row fills the input
    // fields.
    if (m_currentFileData.isEmpty())
        clearInputFields();
    else
        selectRow(0);
    emit plcDataChanged();
}

void CPlcVariableEditor::onSelectedPlcVariableChanged(int index)
{
    selectRow(index);
}

void CPlcVariableEditor::saveData(const QString &fileName)
{
    if (!Common::isPlainFileName(fileName))
        return;
    QString name = fileName;
    if (!name.endsWith(kExtension))
        name += kExtension;
    // The name is checked again with its extension, as this is the name that goes to disk.
    if (!Common::isPlainFileName(name))
        return;
    // The header line must stay, since readFile skips the first line unread. The order of the
    // fields must match the indexes used there.
    QString text = QStringLiteral("Name;Variable;Mask\n");
    for (const QVariant &entry : qAsConst(m_currentFileData)) {
        const QVariantMap row = entry.toMap();
        text += row.value(kName).toString() + QLatin1Char(';') + row.value(kVariable).toString() + QLatin1Char(';')
            + row.value(kMask).toString() + QLatin1Char('\n');
    }
    // A failed write returns before the flag is cleared, so the rows still count as unsaved and
    // the current file name does not change.
    if (!Platform::writeFileAtomic(m_fileDirectory + name, text.toUtf8()))
        return;
    // A new file goes to the end of the list; the sorted order returns with the next initialize.
    if (!m_fileList.contains(name))
        m_fileList.append(name);
    m_unsavedChanges = false;
    m_currentFileName = name;
    emit fileListChanged();
}

void CPlcVariableEditor::onNameChanged(const QString &newName)
{
    if (!validRow(m_selectedPlcVariableIndex) || holdsSeparator(newName))
        return;
    QVariantMap row = m_currentFileData.at(m_selectedPlcVariableIndex).toMap();
    // An unchanged name must not mark the file as unsaved, for example when a field reports the
    // text that selectRow has just put there.
    if (row.value(kName).toString() == newName)
        return;
    row[kName] = newName;
    // The row is a copy, so without writing it back the edit would be lost.
    m_currentFileData[m_selectedPlcVariableIndex] = row;
    m_unsavedChanges = true;
    emit plcDataChanged();
}

void CPlcVariableEditor::onMaskChanged(const QString &newMask)
{
    if (!validRow(m_selectedPlcVariableIndex) || holdsSeparator(newMask))
        return;
    QVariantMap row = m_currentFileData.at(m_selectedPlcVariableIndex).toMap();
    if (row.value(kMask).toString() == newMask)
        return;
    row[kMask] = newMask;
    // A new mask shifts which bits the state reports but writes nothing to the PLC: with the value
    // 8, changing the mask from "04" to "08" turns the state from 0 to 1.
    row[kState] = getStateValue(newMask, row.value(kValue).toInt());
    m_currentFileData[m_selectedPlcVariableIndex] = row;
    m_unsavedChanges = true;
    emit plcDataChanged();
}

bool CPlcVariableEditor::writeAllowed(const char *function) const
{
    // The editor writes any PLC variable: for a Technician only.
    const int level = m_session.currentUserGroupLevel();
    // Levels are ordered, so higher ones pass too. Only the two slots that write to the PLC ask
    // this; editing and saving the sets does not.
    if (level >= CUserGroupLevel::Technician)
        return true;
    HMI::CExceptionLog::writeMemory(
        QStringLiteral("Warning: CPlcVariableEditor::%1 refused: needs the user level Technician (400), logged on: %2")
            .arg(QLatin1String(function))
            .arg(level));
    return false;
}

void CPlcVariableEditor::onStateChanged(int newState, int rowIndex)
{
    if (!validRow(rowIndex))
        return;
    if (!writeAllowed("onStateChanged"))
        return;
    QVariantMap row = m_currentFileData.at(rowIndex).toMap();
    // The state already shown needs no write. This also ends the cycle if a view reports back the
    // state it was just given.
    if (row.value(kState).toInt() == newState)
        return;
    const int value = row.value(kValue).toInt();
    bool maskRead = false;
    const QString maskText = row.value(kMask).toString().trimmed();
    // Reads the mask as hexadecimal, like getStateValue. maskRead stays false for an empty mask,
    // since toInt is then not called.
    const int mask = maskText.isEmpty() ? 0 : maskText.toInt(&maskRead, 16);
    // Without a usable mask or with a negative state there is nothing to set or
    // clear: writing would put 0 into the whole variable. The row then shows the
    // unknown state -1, also for a state below -1.
    const bool write = maskRead && newState >= 0;
    row[kState] = write ? newState : -1;
    m_currentFileData[rowIndex] = row;
    if (write) {
        // Only the masked bits change. With the value 8 and the mask "04", state 1 writes 8 | 4 =
        // 12; from 12, state 0 writes 12 & ~4 = 8. The row keeps its old value until
        // onValueChanged delivers the new one.
        const int newValue = newState > 0 ? (value | mask) : (value & ~mask);
        AppService::setValue(AppService::convertToOldTag(row.value(kVariable).toString()), newValue);
    }
    emit plcDataChanged();
}

void CPlcVariableEditor::onPlcValueChanged(int newValue)
{
    if (!validRow(m_selectedPlcVariableIndex))
        return;
    const QVariantMap row = m_currentFileData.at(m_selectedPlcVariableIndex).toMap();
    // Compared before the level check, so that a field merely repeating the row's value causes no
    // refusal in the log.
    if (row.value(kValue).toInt() == newValue)
        return;
    if (!writeAllowed("onPlcValueChanged"))
        return;
    // Replaces the whole variable, regardless of the mask. The row itself is updated by
    // onValueChanged.
    AppService::setValue(AppService::convertToOldTag(row.value(kVariable).toString()), newValue);
}

void CPlcVariableEditor::addPlcVariable(int index)
{
    // The index refers to the list of all PLC variables, not to the rows of the file.
    if (index < 0 || index >= m_allPlcVariableList.size())
        return;
    const QString variable = m_allPlcVariableList.at(index).toMap().value(kVariable).toString();
    // The same variable may be added more than once, for instance to watch different bits through
    // different masks. The state starts at -1 because there is no mask yet.
    m_currentFileData.append(QVariantMap {
        {kName, QString()}, {kVariable, variable}, {kMask, QString()}, {kValue, plcValue(variable)}, {kState, -1}});
    selectRow(m_currentFileData.size() - 1);
    m_unsavedChanges = true;
    emit plcDataChanged();
}

void CPlcVariableEditor::removePlcVariable(int index)
{
    if (!validRow(index))
        return;
    m_currentFileData.removeAt(index);
    if (m_currentFileData.isEmpty())
        selectRow(-1);
    else if (m_selectedPlcVariableIndex >= m_currentFileData.size())
        m_selectedPlcVariableIndex = m_currentFileData.size() - 1;
    m_unsavedChanges = true;
    emit plcDataChanged();
}

void CPlcVariableEditor::moveUpPlcVariable(int currentIndex)
{
    // Row 0 has nothing above it, so it is refused along with indexes outside the list.
    if (currentIndex <= 0 || currentIndex >= m_currentFileData.size())
        return;
    m_currentFileData.move(currentIndex, currentIndex - 1);
    // The selection follows the moved row, so later edits of name and mask still reach it.
    m_selectedPlcVariableIndex = currentIndex - 1;
    m_unsavedChanges = true;
    emit plcDataChanged();
}

void CPlcVariableEditor::moveDownPlcVariable(int currentIndex)
{
    // The row below must exist: with three rows, index 2 is refused because 2 + 1 is not less than
    // 3.
    if (currentIndex < 0 || currentIndex + 1 >= m_currentFileData.size())
        return;
    m_currentFileData.move(currentIndex, currentIndex + 1);
    m_selectedPlcVariableIndex = currentIndex + 1;
    m_unsavedChanges = true;
    emit plcDataChanged();
}

void CPlcVariableEditor::onValueChanged(const QString &key, const QVariant &value)
{
    const QString symbol = AppService::convertToNewTag(key);
    bool changed = false;
    for (int i = 0; i < m_currentFileData.size(); ++i) {
        QVariantMap row = m_currentFileData.at(i).toMap();
        const QString variable = row.value(kVariable).toString();
        // Rows hold the name as the file had it, so both the converted and the original form count
        // as a match. The loop goes on after a match, because several rows may show the same
        // variable.
        if (variable != symbol && variable != key)
            continue;
        row[kValue] = value;
        // The state follows the new value through the row's own mask. Neither is stored in the
        // file, so the unsaved flag stays as it is.
        row[kState] = getStateValue(row.value(kMask).toString(), value.toInt());
        m_currentFileData[i] = row;
        changed = true;
    }
    // One signal covers all changed rows, and variables that are not in the set cause none.
    if (changed)
        emit plcDataChanged();
}
