/*
 * Lets the operator walk directories and choose one, each shown by a shortened path. Intialize()
 * has to run first, because its root name and hidden part shape the rows and the up state.
 * navigate() takes a row's displayed name or a full path, refills the rows and resets the
 * selection. Double click and the navigate button meet in openRow(), which sends ".." to
 * navigateUp() and other names to navigate(). The selection lives in the property map, from which
 * getSelectedDirectory() works out the result.
 */
#include "hmi/users/opendirectoryscreen.h"

#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kHeaderTitle = QStringLiteral("m_listDirectories.headerTitle");
const QString kSelectedIndex = QStringLiteral("m_listDirectories.SelectedIndex");
const QString kNavigateEnabled = QStringLiteral("m_ibNavigate.Enabled");
const QString kUpEnabled = QStringLiteral("m_ibUp.Enabled");
const QString kCurrentFile = QStringLiteral("m_labelCurrFile.Text");
const QString kCurrentDir = QStringLiteral("m_labelCurrDir.Text");

// A directory that exists; an empty text is none (it would name the working folder).
bool directoryExists(const QString &path)
{
    return !path.isEmpty() && QDir(path).exists();
}

// The size check keeps a lone "/" as it is, so that the root directory does not turn into an empty
// path.
QString withoutFinalSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString lastComponent(const QString &path)
{
    return withoutFinalSlashes(path).section(QLatin1Char('/'), -1);
}

} // namespace

// ---- one row ------------------------------------------------------------------

CListOpenDirectoryViewData::CListOpenDirectoryViewData(const QString &fullPath, const QString &hiddenPart,
                                                       bool hideFlag, QObject *parent)
    : QObject(parent)
    , m_fullPath(fullPath)
    , m_hiddenPart(hiddenPart)
    , m_hideFlag(hideFlag)
{ }

QString CListOpenDirectoryViewData::directoryName() const
{
    return hidePartOfDirectory(m_hiddenPart, m_fullPath, m_hideFlag);
}

void CListOpenDirectoryViewData::setDirectoryName(const QString &fullPath)
{
    m_fullPath = fullPath;
}

// With hiddenPart "data", "/mnt/data/prog" splits into "", "mnt", "data" and "prog"; joining from
// index 2 gives "data/prog", and with hideFlag "/prog". Whole components are compared, so "data2"
// does not match "data".
QString CListOpenDirectoryViewData::hidePartOfDirectory(const QString &hiddenPart, const QString &path, bool hideFlag)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    const int start = parts.indexOf(hiddenPart);
    if (start < 0)
        return QString();
    QString result;
    for (int i = start; i < parts.size(); ++i)
        result += parts.at(i) + QLatin1Char('/');
    result.chop(1);
    if (hideFlag) {
        const int slash = result.indexOf(QLatin1Char('/'));
        result = slash < 0 ? QString() : result.mid(slash);
    }
    return result;
}

// ---- dialog -------------------------------------------------------------------

COpenDirectoryScreen::COpenDirectoryScreen(HMI::IMainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{ }

COpenDirectoryScreen::~COpenDirectoryScreen()
{
    m_rows.releaseAll();
}

QString COpenDirectoryScreen::displayed(const QString &path) const
{
    return CListOpenDirectoryViewData::hidePartOfDirectory(m_hiddenPart, path, m_hideFlag);
}

void COpenDirectoryScreen::Intialize(QString path, const QString &rootName, const QString &hiddenPart, bool hideFlag)
{
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    m_hideFlag = hideFlag;
    const int lastSlash = path.lastIndexOf(QLatin1Char('/'));
    // The base path is what m_listDirectories_SelectedIndexChanged() puts before a displayed name
    // to get a full path again. For path "/mnt/data" and hidden part "data" it is "/mnt" when rows
    // read "data/prog", and "/mnt/data" when they read "/prog". This relies on the hidden part
    // being the last component of path.
    m_basePath = hideFlag ? path : (lastSlash >= 0 ? path.left(lastSlash) : QString());
    m_currentDirectory = path;
    m_rootName = rootName;
    m_hiddenPart = hiddenPart;
    if (!directoryExists(path))
        return;
    m_controlPropertyMap.insert(kNavigateEnabled, true);
    m_controlPropertyMap.insert(kUpEnabled, false);
    m_controlPropertyMap.insert(kHeaderTitle, displayed(path));
    m_controlPropertyMap.insert(kSelectedIndex, -1);
    navigate(path);
}

QList<QObject *> COpenDirectoryScreen::getProgramDirectoriesList() const
{
    return m_rows.fetch();
}

void COpenDirectoryScreen::navigate(QString strDirectory)
{
    QString target = strDirectory;
    QString header;
    bool fromRow = false;
    // A displayed name is not a usable path, so the row showing it supplies the full one. Text
    // that matches no row is taken as a path itself. Both results are copies, as the rows are
    // cleared below.
    for (const CListOpenDirectoryViewData *row : m_rows.rowsAs<CListOpenDirectoryViewData>()) {
        if (row->directoryName() == strDirectory) {
            target = row->getFullPath();
            header = strDirectory;
            fromRow = true;
            break;
        }
    }
    if (!fromRow)
        header = displayed(strDirectory);

    // Checked before any state changes: after the error message the dialog still shows the
    // previous directory.
    if (!directoryExists(target)) {
        m_window.showErrorMessage(tr("DirNotFound"));
        return;
    }

    m_controlPropertyMap.insert(kHeaderTitle, header);
    m_currentDirectory = target;
    m_rows.clear();
    m_controlPropertyMap.insert(kSelectedIndex, -1);

    const QString folder = withoutFinalSlashes(target);
    // The root already ends in "/"; adding another would give rows such as "//mnt".
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    // NoDot drops "." but keeps "..", so even a directory without subdirectories gets a row.
    // openRow() and getSelectedDirectory() count on that row.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        m_rows.append(new CListOpenDirectoryViewData(prefix + name, m_hiddenPart, m_hideFlag, this));

    // Only the last component is compared, so the root name has to be a plain directory name, not
    // a path.
    m_controlPropertyMap.insert(kUpEnabled, lastComponent(target) != m_rootName);
}

void COpenDirectoryScreen::navigateUp()
{
    if (!directoryExists(m_currentDirectory))
        return;
    // cleanPath() removes doubled and final slashes first; with a final slash left, absolutePath()
    // would return the same directory instead of its parent.
    navigate(QFileInfo(QDir::cleanPath(m_currentDirectory)).absolutePath());
}

void COpenDirectoryScreen::m_listDirectories_SelectedIndexChanged(int index)
{
    if (index == -1) {
        m_controlPropertyMap.insert(kNavigateEnabled, false);
        m_controlPropertyMap.insert(kCurrentDir, m_currentDirectory);
        return;
    }
    if (index < 0 || index >= m_rows.size())
        return;
    const QString name = m_rows.rowAt<CListOpenDirectoryViewData>(index)->directoryName();
    m_controlPropertyMap.insert(kNavigateEnabled, true);
    m_controlPropertyMap.insert(kCurrentFile, name);
    // For the ".." row this removes the ending, so the current directory stays the listed one:
    // "data/prog/.." gives "/mnt/data/prog" with base "/mnt". Left in place, cleanPath() in
    // navigateUp() would resolve it and go up two levels.
    m_currentDirectory = m_basePath + QLatin1Char('/') + QString(name).remove(QStringLiteral("/.."));
}

void COpenDirectoryScreen::openRow(int index)
{
    if (index < 0 || index >= m_rows.size())
        return;
    const QString name = m_rows.rowAt<CListOpenDirectoryViewData>(index)->directoryName();
    if (name.endsWith(QLatin1String(".."))) {
        // The ".." row is still listed at the root directory, where navigate() has cleared this
        // flag, and opening it then does nothing.
        if (m_controlPropertyMap.value(kUpEnabled).toBool())
            navigateUp();
        return;
    }
    if (m_controlPropertyMap.value(kNavigateEnabled).toBool())
        navigate(name);
}

void COpenDirectoryScreen::m_listDirectories_DoubleClick(int index)
{
    openRow(index);
}

void COpenDirectoryScreen::m_ibNavigate_Click()
{
    const QVariant selected = m_controlPropertyMap.value(kSelectedIndex);
    // Without a stored index -1 is passed, which openRow() ignores.
    openRow(selected.isValid() ? selected.toInt() : -1);
}

void COpenDirectoryScreen::m_ibUp_Click()
{
    navigateUp();
}

void COpenDirectoryScreen::m_ibOk_Click()
{
    emit accepted();
}

void COpenDirectoryScreen::close()
{
    emit rejected();
}

QString COpenDirectoryScreen::getSelectedDirectory() const
{
    const QVariant selected = m_controlPropertyMap.value(kSelectedIndex);
    // Row 0 is ordinarily "..", so index 0 counts as no choice. For the others the name stored at
    // selection is looked up among the rows to get the full path.
    if (selected.isValid() && selected.toInt() > 0) {
        const QString chosen = m_controlPropertyMap.value(kCurrentFile).toString();
        for (const CListOpenDirectoryViewData *row : m_rows.rowsAs<CListOpenDirectoryViewData>()) {
            if (row->directoryName() == chosen)
                return row->getFullPath();
        }
    }
    if (m_rows.isEmpty())
        return QString();
    // Every row is the listed directory plus one name, so cutting the last component off the first
    // row gives that directory: "/mnt/data/.." becomes "/mnt/data".
    const QString first = m_rows.rowAt<CListOpenDirectoryViewData>(0)->getFullPath();
    return first.left(first.lastIndexOf(QLatin1Char('/')));
}

QString COpenDirectoryScreen::GetDirectoryRoot(QString path)
{
    if (path.isEmpty())
        return QString();
    QDir dir(path);
    if (!dir.exists())
        return QString();
    dir.setPath(dir.absolutePath());
    // cdUp() returns false at the root, which ends the loop: "/mnt/data", "/mnt", "/".
    while (dir.cdUp()) { }
    return dir.dirName();
}
