/*
 * Lets a QML dialog walk the folders below a top folder and pick a PDF file. Label text, selected
 * index and button states live in one property map, and the methods read them back from there.
 * navigate() alone fills the rows: it resets the selection and lists subfolders before PDFs.
 * Selecting a row then either marks a valid file or allows navigation, and both click handlers end
 * in navigate(), with a child or the parent folder.
 */
#include "hmi/users/fileopen.h"

#include "hmi/shell/base/constants.h"

#include <QDir>
#include <QFileInfo>

namespace HMI_Dialogs_IO {

namespace {

const QString kCurrentFile = QStringLiteral("m_labelCurrFile.Text");
const QString kSelectedIndex = QStringLiteral("m_listFiles.SelectedIndex");
const QString kNavigateEnabled = QStringLiteral("m_ibNavigate.Enabled");
const QString kUpEnabled = QStringLiteral("m_ibUp.Enabled");

// Lets paths be compared whether or not they end in "/". A lone "/" becomes empty, so a caller
// that needs a prefix adds the slash back.
QString withoutFinalSlashes(QString path)
{
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

// ---- one entry ----------------------------------------------------------------

CFileData::CFileData(QString fileName, bool isDir)
    : m_isDir(isDir)
    , m_fileName(std::move(fileName))
{ }

void CFileData::setIsDir(bool isDir)
{
    if (isDir == m_isDir)
        return;
    m_isDir = isDir;
    emit isDirChanged();
}

void CFileData::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    emit fileNameChanged();
}

// ---- dialog -------------------------------------------------------------------

CFileOpen::CFileOpen(QObject *parent)
    : QObject(parent)
{
    setValidFileSelected(false);
    setFilePath(QString());
    setAllowNavigation(false);
    // The top folder and the name filters have to be set before setCurrentDirectory(), because
    // navigate() uses both, for the listing and for the up state.
    m_allowedTopLevelPath = Config::Constants::strHELP_MANUAL_DIR + QStringLiteral("user/");
    m_nameFilters = QStringList {QStringLiteral("*.pdf")};
    setCurrentDirectory(m_allowedTopLevelPath);
}

CFileOpen::~CFileOpen()
{
    m_entries.releaseAll();
}

bool CFileOpen::isAllowedTopLevel(const QString &path) const
{
    return withoutFinalSlashes(path) == withoutFinalSlashes(m_allowedTopLevelPath);
}

// Goes back to the top folder even when a subfolder is open.
void CFileOpen::refreshFileList()
{
    setCurrentDirectory(m_allowedTopLevelPath);
}

QList<QObject *> CFileOpen::getFilesList() const
{
    return m_entries.fetch();
}

void CFileOpen::setAllowedTopLevelPath(QString value)
{
    m_allowedTopLevelPath = value;
}

void CFileOpen::setCurrentDirectory(QString directory)
{
    navigate(directory);
}

void CFileOpen::navigate(const QString &path)
{
    // An empty or missing folder is refused before anything changes, so the old list and path
    // stay.
    if (path.isNull() || path.trimmed().isEmpty() || !QDir(path).exists())
        return;
    m_currentDirectory = path;
    setFilePath(path);
    m_entries.clear();
    // An index kept from the old rows would point at an unrelated new one.
    m_controlPropertyMap.insert(kSelectedIndex, -1);

    const QDir folder(path);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, order))
        m_entries.append(new CFileData(name, true));
    // The names as Unicode text, as the file system gives them: the same text opens
    // the file again.
    for (const QString &name : folder.entryList(m_nameFilters, QDir::Files, order))
        m_entries.append(new CFileData(name, false));

    setAllowUp(!isAllowedTopLevel(path));
}

void CFileOpen::m_listFiles_SelectedIndexChanged(QVariant e)
{
    // The argument only tells whether anything is selected. The row itself is read from the map,
    // which has to hold the new index by then.
    if (e.toInt() < 0) {
        setValidFileSelected(false);
        setFilePath(QString());
        setAllowNavigation(false);
        return;
    }
    const QVariant selected = m_controlPropertyMap.value(kSelectedIndex);
    const int index = selected.isValid() ? selected.toInt() : -1;
    if (index < 0 || index >= m_entries.size()) {
        setValidFileSelected(false);
        return;
    }
    const QString name = m_entries.rowAt<CFileData>(index)->fileName();
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        QString file = m_currentDirectory;
        // The initial top folder ends in "/" while a folder reached by going up does not, so the
        // slash is added only where it is missing.
        if (!file.endsWith(QLatin1Char('/')))
            file += QLatin1Char('/');
        setFilePath(file + name);
        setAllowNavigation(false);
        // Comes last because it emits the signal: a listener then finds the new path already in
        // the map.
        setValidFileSelected(true);
    } else {
        setValidFileSelected(false);
        setFilePath(m_currentDirectory);
        setAllowNavigation(true);
    }
}

void CFileOpen::m_ibNavigate_Click()
{
    if (!getAllowNavigation())
        return;
    const QVariant selected = m_controlPropertyMap.value(kSelectedIndex);
    const int index = selected.isValid() ? selected.toInt() : -1;
    if (index < 0 || index >= m_entries.size())
        return;
    navigate(m_currentDirectory + QLatin1Char('/') + m_entries.rowAt<CFileData>(index)->fileName());
}

void CFileOpen::m_ibUp_Click()
{
    if (isAllowedTopLevel(m_currentDirectory))
        return;
    // cleanPath() also removes the double slash that m_ibNavigate_Click() leaves below a top
    // folder ending in "/": "/a/user//x/y" gives the parent "/a/user/x".
    const QString parent = QFileInfo(QDir::cleanPath(withoutFinalSlashes(m_currentDirectory))).absolutePath();
    // Never above the allowed top-level folder.
    const QString top = QDir::cleanPath(m_allowedTopLevelPath);
    // The slash after the top path keeps siblings out: with top "/a/user", the path "/a/user2"
    // begins with the same text but is refused.
    if (parent != top && !parent.startsWith(withoutFinalSlashes(top) + QLatin1Char('/')))
        return;
    navigate(parent);
}

QString CFileOpen::getConvertedPath(QString path) const
{
    if (path.isNull())
        return QString();
    // The path as it is, up to a NUL character.
    const int zero = path.indexOf(QChar(0));
    return zero >= 0 ? path.left(zero) : path;
}

QString CFileOpen::getFilePath() const
{
    return m_controlPropertyMap.value(kCurrentFile).toString();
}

void CFileOpen::setFilePath(const QString &path)
{
    m_controlPropertyMap.insert(kCurrentFile, path);
}

bool CFileOpen::getAllowNavigation() const
{
    return m_controlPropertyMap.value(kNavigateEnabled).toBool();
}

void CFileOpen::setAllowNavigation(bool allow)
{
    m_controlPropertyMap.insert(kNavigateEnabled, allow);
}

bool CFileOpen::getAllowUp() const
{
    return m_controlPropertyMap.value(kUpEnabled).toBool();
}

void CFileOpen::setAllowUp(bool allow)
{
    m_controlPropertyMap.insert(kUpEnabled, allow);
}

void CFileOpen::setValidFileSelected(bool valid)
{
    m_validFile = valid;
    emit validFileSelectionChanged();
}

} // namespace HMI_Dialogs_IO
