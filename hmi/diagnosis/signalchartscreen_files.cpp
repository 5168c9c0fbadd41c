// The file side of the signal-chart screen: variable-set and measurement files, the
// picture of a saved measurement, loading, the proposed name, and the workspace on
// the SD card or a USB stick.
#include "hmi/diagnosis/signalchartscreen.h"

#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/chartmanager.h"
#include "hmi/diagnosis/filemanager.h"
#include "hmi/diagnosis/plcvariablesampler.h"
#include "hmi/diagnosis/screenshotsequencehandler.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi/shell/base/usbmanagement.h"
#include "hmi/users/opendirectoryscreen.h"
#include "hmi_commonsource/CommonCore/Common/filenames.h"
#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

namespace Diagnosis {

namespace {

// Looks the key up in the context of the class itself, so the free helpers here share the screen's
// translations. A key without a translation comes back unchanged.
QString text(const char *key)
{
    return QCoreApplication::translate("Diagnosis::CSignalChartScreen", key);
}

// The signal-chart folder on the SD card, named without creating it.
QString sdFolder()
{
    // setWorkspace compares a path with this string for equality, so a different spelling of the
    // same folder is not shown as "SD".
    return Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU
        + QStringLiteral("/plcmonitoring");
}

QString creationFailed(const QString &name)
{
    return text("Erstellen der Datei <%1> fehlgeschlagen").arg(name);
}

} // namespace

bool CSignalChartScreen::workspaceOnSd() const
{
    // A test on the path text, so subfolders of the SD folder count as well. An empty workspace
    // lies neither here nor on USB.
    return m_workspace.contains(sdFolder());
}

bool CSignalChartScreen::workspaceOnUsb() const
{
    // Says where the workspace points, not whether a stick is present; isConnectedUSB answers
    // that.
    return m_workspace.contains(MyDirectories::GetUSBRootDirectory());
}

void CSignalChartScreen::syncWritten(const QString &path) const
{
    // The workspace decides, not the path passed in. Callers must sync before they unmount the
    // stick.
    if (workspaceOnSd() || workspaceOnUsb())
        syncFile(path);
}

// ---- saving --------------------------------------------------------------------------

QString CSignalChartScreen::onSaveBtnClicked(QString filename, bool override, bool saveTable, bool saveMeasurement)
{
    // The name becomes a file in the workspace: a plain name only.
    if (!Common::isPlainFileName(filename)) {
        // Refused before anything is mounted, so there is no stick to give back on this way out.
        ShowMessageBox(creationFailed(filename), text("Error"), HMI::OK, NoAction);
        return QString();
    }
    // Kept without extension, because saveMeasurement takes the name from this member and may run
    // only after the table's message has been answered.
    m_pendingFileName = filename;
    mountLatestUSB(true);
    // An SD workspace needs no stick. Any other must lie on the stick that is mounted at this
    // moment.
    if (!workspaceOnSd() && !isConnectedUSB()) {
        ShowMessageBox(text("USB not found"), text("Error"), HMI::OK, NoAction);
        dismountLatestUSB(true);
        return QString();
    }
    // Without a table the measurement is saved at once. With both, the table goes first and the
    // purpose of its message carries the measurement step.
    if (!saveTable) {
        if (saveMeasurement)
            this->saveMeasurement(override);
        else
            dismountLatestUSB(true);
        // The return value names a table only, so it is empty here even when a measurement was
        // written.
        return QString();
    }

    QString savedName;
    // Without override the file is opened as CreateNew, which keeps an existing table of that name
    // from being replaced. Without a table model the content is empty.
    const FileManager::ErrorCode result = FileManager::saveFile(
        m_workspace, filename, m_chartDataModel ? m_chartDataModel->saveModelAsCSVString() : QString(),
        override ? FileManager::CreateOrTruncate : FileManager::CreateNew, FileManager::PLC_VAR_SET_FILE_EXTENSTION,
        &savedName);
    // Carries the override choice over to the measurement, since the flag itself is gone once this
    // call returns.
    const MessageBoxPurposes next = override ? SaveMeasurementOverwrite : SaveMeasurementNew;
    MessageBoxPurposes purpose = NoAction;
    // An existing file or a general failure of the table does not stop the measurement from being
    // tried. Lack of space and a missing folder do end the sequence, because the measurement would
    // go to the same place.
    switch (result) {
    case FileManager::NoError:
        purpose = saveMeasurement ? next : NoAction;
        ShowMessageBox(text("<%1>Saved").arg(savedName), text("Message"), HMI::OK, purpose);
        setPropertyMapItem(Items::UnsavedTableChanges, false);
        setPropertyMapItem(Items::ActiveTabelItem, filename);
        // Has to come before the unmount at the end of this method, while the written file can
        // still be reached.
        syncWritten(m_workspace + QLatin1Char('/') + savedName);
        break;
    case FileManager::NotEnoughSpace:
        ShowMessageBox(text("NotEnoughSpace"), text("Error"), HMI::OK, NoAction);
        break;
    case FileManager::FileAlreadyExists:
        purpose = saveMeasurement ? next : NoAction;
        ShowMessageBox(creationFailed(savedName) + QLatin1Char('\n') + text("FileAlreadyExits"), text("Error"), HMI::OK,
                       purpose);
        break;
    case FileManager::DirNotFound:
        ShowMessageBox(text("DirNotFound"), text("Error"), HMI::OK, NoAction);
        break;
    default:
        purpose = saveMeasurement ? next : NoAction;
        ShowMessageBox(creationFailed(savedName), text("Error"), HMI::OK, purpose);
        break;
    }
    // No measurement follows: the stick is given back now.
    if (purpose == NoAction)
        dismountLatestUSB(true);
    return savedName;
}

// Writes the measurement under the pending name. Each failure gives the stick back, while success
// leaves it mounted for the picture, and finishScreenShot releases it later.
void CSignalChartScreen::saveMeasurement(bool override)
{
    // Does nothing new if the stick is still mounted from the table save. The check below is
    // repeated because the stick may have been pulled in the meantime.
    mountLatestUSB(true);
    if (!workspaceOnSd() && !isConnectedUSB()) {
        ShowMessageBox(text("USB not found"), text("Error"), HMI::OK, NoAction);
        dismountLatestUSB(true);
        return;
    }
    if (!m_chartManager) {
        ShowMessageBox(creationFailed(m_pendingFileName + FileManager::CHART_MEASURE_SET_FILE_EXTENSTION)
                           + QLatin1Char('\n') + text("NoData"),
                       text("Error"), HMI::OK, NoAction);
        dismountLatestUSB(true);
        return;
    }
    const QString measurement = m_pendingFileName + FileManager::CHART_MEASURE_SET_FILE_EXTENSTION;
    FileManager::ErrorCode detail = FileManager::NoError;
    // The result singles out lack of space; for the other failures the reason is read from detail.
    const FileManager::ErrorCode result =
        m_chartManager->saveChartAsCSV(m_pendingFileName, m_workspace, override, &detail);
    if (result == FileManager::NoError) {
        syncWritten(m_workspace + QLatin1Char('/') + measurement);
        ShowMessageBox(text("<%1>Saved").arg(measurement), text("Message"), HMI::OK, TakeScreenshot);
        // From here the member holds a full path without extension instead of a plain name:
        // workspace /a/b and name run1 give /a/b/run1. This must follow the save, which takes
        // folder and name separately.
        m_pendingFileName = m_workspace + QLatin1Char('/') + m_pendingFileName;
        setPropertyMapItem(Items::UnsavedMeasurement, false);
        return;
    }
    if (result == FileManager::NotEnoughSpace) {
        ShowMessageBox(text("NotEnoughSpace"), text("Error"), HMI::OK, NoAction);
    } else {
        QString message;
        // detail starts as NoError, so a failure that reports no reason lands in the default case
        // and shows only the general text.
        switch (detail) {
        case FileManager::FileAlreadyExists:
            message = creationFailed(measurement) + QLatin1Char('\n') + text("FileAlreadyExits");
            break;
        case FileManager::DirNotFound:
            message = text("DirNotFound");
            break;
        case FileManager::NoData:
            message = creationFailed(measurement) + QLatin1Char('\n') + text("NoData");
            break;
        default:
            message = creationFailed(measurement);
            break;
        }
        ShowMessageBox(message, text("Error"), HMI::OK, NoAction);
    }
    // No picture follows a failed save.
    dismountLatestUSB(true);
}

// ---- the picture ---------------------------------------------------------------------

void CSignalChartScreen::saveScreenShot(QObject *shader)
{
    mountLatestUSB(true);
    if (!shader)
        return;
    // The page answers true when it has started a grab whose picture it writes later
    // and reports through screenshotSaved; the sync and the unmount wait for that.
    QVariant started;
    // Functions written in QML take and return QVariant, hence the wrapped types; other argument
    // types would not match the method.
    QMetaObject::invokeMethod(shader, "save", Q_RETURN_ARG(QVariant, started),
                              Q_ARG(QVariant, getPorpertyMapItem(Items::ScreenShotFileName)));
    // If "save" is missing or returns nothing, the variant stays invalid and no picture is
    // awaited. The page must call screenshotSaved after "save" has returned, since this assignment
    // would overwrite an earlier reset.
    m_screenShotPending = started.type() == QVariant::Bool && started.toBool();
}

// The picture and the end of the sequence may arrive in either order, and whichever comes second
// finishes. If the picture is first, only the pending flag is cleared and screenshotCompleted does
// the rest.
void CSignalChartScreen::screenshotSaved()
{
    m_screenShotPending = false;
    if (m_finishAfterScreenShot)
        finishScreenShot();
}

void CSignalChartScreen::screenshotCompleted()
{
    if (m_screenShotPending) {
        // Leaves the finish to screenshotSaved. The timer limits how long the stick stays mounted
        // for it.
        m_finishAfterScreenShot = true;
        m_screenShotTimeout->start();
        return;
    }
    finishScreenShot();
}

void CSignalChartScreen::finishScreenShot()
{
    // Stopping the timer and clearing both flags makes this end final: a picture reported late
    // finds m_finishAfterScreenShot false and does not finish a second time.
    m_screenShotTimeout->stop();
    m_finishAfterScreenShot = false;
    m_screenShotPending = false;
    // The same property that was handed to "save", so the file synced is the one the page was told
    // to write.
    const QString picture = getPorpertyMapItem(Items::ScreenShotFileName).toString();
    if (!picture.isEmpty())
        syncWritten(picture);
    dismountLatestUSB(true);
}

// ---- loading -------------------------------------------------------------------------

void CSignalChartScreen::onLoadTable(QString filename)
{
    // This method does not mount anything. With a USB workspace it reads through the mount that
    // getVarFileList left behind, and its exits give that back, except while the discard question
    // is open.
    if (!Common::isPlainFileName(filename)) {
        ShowMessageBox(text("Loading <%1> failed").arg(filename), text("Error"), HMI::OK, NoAction);
        dismountLatestUSB(true);
        return;
    }
    if (itemFlag(Items::UnsavedTableChanges)) {
        // The name is parked for the LoadTable answer, and the stick stays mounted so that the
        // file can still be read then.
        m_pendingFileName = filename;
        showDiscardQuestion(LoadTable);
        return;
    }
    // The sampler's channels are replaced below; a recording ends first.
    if (measuring())
        stopMeasurement();
    QString content;
    // Read before anything is cleared, so a file that cannot be read leaves the present table and
    // the sampler's channels as they are.
    const FileManager::ErrorCode result =
        FileManager::readFile(m_workspace, filename, content, FileManager::PLC_VAR_SET_FILE_EXTENSTION);
    if (result == FileManager::NoError) {
        if (m_sampler)
            m_sampler->clear();
        if (m_chartDataModel) {
            // The old rows go first, so that the loaded set replaces the table instead of adding
            // to it.
            m_chartDataModel->removeAll();
            m_chartDataModel->loadModelAsCSVString(content);
        }
        // Keeps what stands before the first dot, so the extension does not show.
        setPropertyMapItem(Items::ActiveTabelItem, filename.section(QLatin1Char('.'), 0, 0));
    } else if (result == FileManager::DirNotFound) {
        // The file name fills the message where its translation names it.
        const QString message = text("DirNotFound");
        ShowMessageBox(message.contains(QLatin1String("%1")) ? message.arg(filename) : message, text("Error"), HMI::OK,
                       NoAction);
    } else {
        ShowMessageBox(text("Loading <%1> failed").arg(filename), text("Error"), HMI::OK, NoAction);
    }
    dismountLatestUSB(true);
}

void CSignalChartScreen::onLoadMeasurementClicked(QString filename)
{
    if (!Common::isPlainFileName(filename)) {
        ShowMessageBox(text("FileNotFound"), text("Error"), HMI::OK, NoAction);
        dismountLatestUSB(true);
        return;
    }
    // One load at a time; the stick stays mounted until it has ended.
    if (m_chartManager && m_chartManager->isLoading())
        return;
    // The name arrives with its extension, unlike in the save methods. The checks below each
    // refuse with a message and fall through to the unmount; only a load that has started leaves
    // early.
    const QString path = m_workspace + QLatin1Char('/') + filename;
    const QFileInfo info(path);
    // NOLINTBEGIN(bugprone-branch-clone): each refusal of the file is a case of its own, with its own message
    if (!FileManager::dirExists(m_workspace) || !filename.endsWith(FileManager::CHART_MEASURE_SET_FILE_EXTENSTION)) {
        ShowMessageBox(text("Error reading program file!"), text("Error"), HMI::OK, NoAction);
    } else if (!info.isFile()) {
        ShowMessageBox(text("FileNotFound"), text("Error"), HMI::OK, NoAction);
    } else if (info.size() > ChartManager::scratchLimitBytes()) {
        // What the chart holds of a file is bounded, but a file beyond what a
        // recording may write is no measurement of this panel.
        ShowMessageBox(text("MeasurementFileTooLarge"), text("Error"), HMI::OK, NoAction);
    } else if (!m_chartManager) {
        ShowMessageBox(text("Error reading program file!"), text("Error"), HMI::OK, NoAction);
    } else if (!m_chartManager->loadMeasurementFile(path)) {
        ShowMessageBox(text("FileNotFound"), text("Error"), HMI::OK, NoAction);
    } else {
        return; // onLoadFinished ends it
    }
    // NOLINTEND(bugprone-branch-clone)
    dismountLatestUSB(true);
}

void CSignalChartScreen::onLoadProgress(int percent)
{
    setPropertyMapItem(Items::LoadProgress, percent);
}

void CSignalChartScreen::onLoadFinished(bool ok)
{
    // -1 stands for no load running, and is set after success and failure alike.
    setPropertyMapItem(Items::LoadProgress, -1);
    if (!ok)
        ShowMessageBox(text("Error reading program file!"), text("Error"), HMI::OK, NoAction);
    dismountLatestUSB(true);
}

QStringList CSignalChartScreen::getVarFileList()
{
    // The stick stays mounted after listing, so that a file picked from the list can be loaded;
    // the load methods unmount it.
    mountLatestUSB(true);
    return FileManager::findAllFilesInDir(m_workspace, FileManager::PLC_VAR_SET_FILE_EXTENSTION, false);
}

QStringList CSignalChartScreen::getMeasureFileList()
{
    mountLatestUSB(true);
    return FileManager::findAllFilesInDir(m_workspace, FileManager::CHART_MEASURE_SET_FILE_EXTENSTION, false);
}

// Proposes the title with a fresh time stamp, replacing a stamp it already carries rather than
// adding a second one.
QString CSignalChartScreen::generateFilename(QString tableTitle)
{
    const QStringList parts = tableTitle.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    QString base;
    bool stamped = false;
    // A stamp takes four pieces: year, month, day and time. More than four are required so that
    // some title remains; a title that is nothing but a stamp is kept whole.
    if (parts.size() > 4) {
        bool ok = false;
        // With 6 pieces, index 2 is tested as the year and pieces 0 and 1 are kept as the title. A
        // year piece of 1999 or one that is not a number means no stamp, so the whole title stays.
        const int year = parts.at(parts.size() - 4).toInt(&ok, 10);
        stamped = ok && year >= 2000;
    }
    if (stamped) {
        for (int i = 0; i < parts.size() - 4; ++i)
            base += parts.at(i) + QLatin1Char('_');
    } else {
        base = tableTitle + QLatin1Char('_');
    }
    QString name = base + Platform::currentLocalDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm"));
    name.remove(QLatin1Char('*'));
    return name;
}

// ---- workspace -----------------------------------------------------------------------

void CSignalChartScreen::setWorkspace(const QString &path)
{
    m_workspace = path;
    if (path == sdFolder()) {
        setPropertyMapItem(Items::Workspace, QStringLiteral("SD"));
        return;
    }
    // The shown text leaves out the piece after "USB": /media/USB/stick/data has "USB" at index 2,
    // so copying starts at index 4 and gives USB/data. A path without a "USB" piece shows as empty
    // text.
    const QStringList parts = path.split(QLatin1Char('/'));
    const int usb = parts.indexOf(QStringLiteral("USB"));
    QStringList shown;
    if (usb >= 0) {
        shown << QStringLiteral("USB");
        for (int i = usb + 2; i < parts.size(); ++i)
            shown << parts.at(i);
    }
    setPropertyMapItem(Items::Workspace, shown.join(QLatin1Char('/')));
}

void CSignalChartScreen::changeToSD()
{
    setWorkspace(MyDirectories::GetSDDataDirectory());
}

bool CSignalChartScreen::enableStateUSBWorkspaceOption()
{
    // The QPointer turns null when the USB management is destroyed, which then counts as no stick.
    return m_usbManagement && !m_usbManagement->getUsbLabelList().isEmpty();
}

void CSignalChartScreen::setOpenDirectoryInstance(COpenDirectoryScreen *openDirectory)
{
    if (openDirectory == m_openDirectory)
        return;
    // The old chooser is a plain pointer and must still exist at this call. Without the disconnect
    // its answers would keep arriving here.
    if (m_openDirectory) {
        disconnect(m_openDirectory, &COpenDirectoryScreen::accepted, this, &CSignalChartScreen::openDirectoryAccepted);
        disconnect(m_openDirectory, &COpenDirectoryScreen::rejected, this, &CSignalChartScreen::openDirectoryRejected);
    }
    m_openDirectory = openDirectory;
    m_openDirectoryRequested = false;
    if (m_openDirectory) {
        connect(m_openDirectory, &COpenDirectoryScreen::accepted, this, &CSignalChartScreen::openDirectoryAccepted,
                Qt::UniqueConnection);
        connect(m_openDirectory, &COpenDirectoryScreen::rejected, this, &CSignalChartScreen::openDirectoryRejected,
                Qt::UniqueConnection);
    }
}

void CSignalChartScreen::openDirectoryDialog()
{
    if (!m_usbManagement || !m_openDirectory)
        return;
    // Mounted whatever the workspace is, because the user may be moving from the SD card to the
    // stick.
    QString path = mountLatestUSB(false);
    // Without a stick the chooser would offer the folder of its previous use.
    if (path.isEmpty())
        return;
    // A trailing slash would leave the name below empty: /a/b/ becomes /a/b, which gives b.
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    m_openDirectory->Intialize(path, name, name, true);
    // Set before the chooser is shown, because an answer that arrives without this flag is
    // ignored.
    m_openDirectoryRequested = true;
    m_window.showOpenDirectoryChooser();
}

void CSignalChartScreen::openDirectoryAccepted()
{
    if (!m_openDirectoryRequested)
        return; // another page's choice
    m_openDirectoryRequested = false;
    const QString dir = m_openDirectory ? m_openDirectory->getSelectedDirectory() : QString();
    // An empty choice keeps the previous workspace.
    if (!dir.isEmpty())
        setWorkspace(dir);
    // Released even if the new workspace is on the stick; the next file action mounts it again.
    dismountLatestUSB(false);
}

void CSignalChartScreen::openDirectoryRejected()
{
    if (!m_openDirectoryRequested)
        return;
    m_openDirectoryRequested = false;
    dismountLatestUSB(false);
}

// ---- sticks --------------------------------------------------------------------------

QString CSignalChartScreen::mountLatestUSB(bool checkWorkspace)
{
    // With checkWorkspace set, callers can ask for a mount without knowing the workspace; for one
    // that is not on USB the answer is an empty path.
    if (checkWorkspace && !workspaceOnUsb())
        return QString();
    if (!m_usbManagement)
        return QString();
    // Mounts are not counted: repeated calls share one mount, and a single dismountLatestUSB ends
    // it. A stick inserted later does not replace the mounted one.
    if (m_usbMounted)
        return m_mountedDevice.getMountPath();
    const int index = m_usbManagement->getIndexOfLastInsertUSB();
    if (index < 0)
        return QString();
    const ExternalStorage::usbStorageDevice device = m_usbManagement->getUsbStorageDeviceFromList(index);
    if (device.isEmpty() || !m_usbManagement->mount(device))
        return QString();
    // Recorded only after the mount has succeeded, so dismountLatestUSB never unmounts a stick
    // that this screen did not mount.
    m_usbMounted = true;
    m_mountedUsbLabel = device.getLabel();
    m_mountedDevice = device;
    return device.getMountPath();
}

void CSignalChartScreen::dismountLatestUSB(bool checkWorkspace)
{
    // The chooser passes false, since its stick is mounted before the workspace points there and
    // must be released whatever was chosen.
    if (checkWorkspace && !workspaceOnUsb())
        return;
    if (!m_usbManagement || !m_usbMounted)
        return;
    // Copied first, because the member is reset before the unmount. A call that comes back here
    // during the unmount then finds nothing mounted.
    const ExternalStorage::usbStorageDevice device = m_mountedDevice;
    m_usbMounted = false;
    m_mountedUsbLabel.clear();
    m_mountedDevice = ExternalStorage::usbStorageDevice();
    m_usbManagement->unmountUSB(device);
}

bool CSignalChartScreen::isConnectedUSB()
{
    // The flag alone is not enough: it stays true when a mounted stick is pulled, and only the
    // missing label shows that.
    if (!m_usbManagement || !m_usbMounted || !m_usbManagement->getUsbLabelList().contains(m_mountedUsbLabel))
        return false;
    // The workspace must lie on the stick that is mounted, not in the empty mount
    // folder of one that has gone.
    QString mountPath = m_mountedDevice.getMountPath();
    if (mountPath.endsWith(QLatin1Char('/')))
        mountPath.chop(1);
    // The added slash keeps a sibling folder from matching: with the mount path /m/USB/a,
    // /m/USB/a/x is accepted and /m/USB/ab is not.
    return m_workspace == mountPath || m_workspace.startsWith(mountPath + QLatin1Char('/'));
}

} // namespace Diagnosis
