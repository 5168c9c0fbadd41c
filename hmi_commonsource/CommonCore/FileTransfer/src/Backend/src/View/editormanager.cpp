/*
 * Holds the editable upload targets for machine data and backup and moves them between stored
 * entities and the page. writeEntityToEditor() fills an editor and remembers the entity in
 * m_storedEntities; editorToEntity() goes the other way when the user saves. A save emits
 * saveClicked() and looks at m_saveError straight afterwards, so a failure must come in through
 * reportSaveFailed() before that emit returns. Restore and upload requests carry the stored
 * entity, not the edits still pending on the page.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>
#include <QMetaEnum>
#include <QQmlEngine>

#include <cmath>

namespace FileTransfer {

namespace {

QString typeName(UploadType type)
{
    // valueToKey() returns null for a number without an enumerator; the log then shows the plain
    // number.
    const char *key = QMetaEnum::fromType<UploadType>().valueToKey(int(type));
    return key ? QString::fromLatin1(key) : QString::number(int(type));
}

} // namespace

IFileTransferEditor::IFileTransferEditor(QObject *parent)
    : DesignPatterns::AbstractEditor(parent)
{ }

IFileTransferEditor::~IFileTransferEditor() = default;

// Without an AM/PM mark "hh" counts 00 to 23, and "MM" is the month while "mm" is the minute: 5
// March 2024, 2:07 pm reads "2024.03.05, 14:07".
const QString SSHFileTransferEditor::lastUploadFormat = QStringLiteral("yyyy.MM.dd, hh:mm");

SSHFileTransferEditor::SSHFileTransferEditor(QObject *parent)
    : IFileTransferEditor(parent)
{
    // The page reads the interval object; it stays ours, not the QML collector's.
    QQmlEngine::setObjectOwnership(&m_intervalFrontend, QQmlEngine::CppOwnership);
}

SSHFileTransferEditor::~SSHFileTransferEditor() = default;

bool SSHFileTransferEditor::automaticUploadActive() const
{
    return m_automaticUploadActive;
}

QString SSHFileTransferEditor::description() const
{
    return m_description;
}

QString SSHFileTransferEditor::serverURL() const
{
    return m_serverURL;
}

QString SSHFileTransferEditor::remoteDirectory() const
{
    return m_remoteDirectory;
}

QString SSHFileTransferEditor::userName() const
{
    return m_userName;
}

QString SSHFileTransferEditor::password() const
{
    return m_password.getPassword();
}

Units::RangedTime *SSHFileTransferEditor::interval()
{
    // Points at a member, so it is valid only as long as the editor lives and must not be deleted
    // by the caller.
    return &m_intervalFrontend;
}

int SSHFileTransferEditor::intervalUnit() const
{
    return int(m_intervalUnit);
}

QString SSHFileTransferEditor::lastUpload() const
{
    // No upload date has been set yet; the page gets an empty text.
    if (m_lastUpload.isNull())
        return QString();
    return m_lastUpload.toString(lastUploadFormat);
}

QDateTime SSHFileTransferEditor::lastUploadDate() const
{
    return m_lastUpload;
}

bool SSHFileTransferEditor::isUploading() const
{
    return m_isUploading;
}

void SSHFileTransferEditor::commitContent()
{
    // Each edited value goes into its committed twin. The last upload date and the uploading state
    // have no twin, as they are status and not edits.
    m_automaticUploadActiveComitted = m_automaticUploadActive;
    m_descriptionComitted = m_description;
    m_serverURLComitted = m_serverURL;
    m_remoteDirectoryComitted = m_remoteDirectory;
    m_userNameComitted = m_userName;
    m_passwordComitted = m_password;
    m_intervalComitted = m_interval;
    m_intervalUnitComitted = m_intervalUnit;
    checkForChanges();
}

void SSHFileTransferEditor::revertContent()
{
    // Going through the setters makes each restored value announce itself to the page. Every
    // setter that changes something also checks again, so with two edited fields the flag stays up
    // after the first and falls with the second.
    setAutomaticUploadActive(m_automaticUploadActiveComitted);
    setDescription(m_descriptionComitted);
    setServerURL(m_serverURLComitted);
    setRemoteDirectory(m_remoteDirectoryComitted);
    setUserName(m_userNameComitted);
    setPassword(m_passwordComitted.getPassword());
    setInterval(&m_intervalComitted);
    setIntervalUnit(int(m_intervalUnitComitted));
    checkForChanges();
}

bool SSHFileTransferEditor::hasChangesInEditor() const
{
    // A new editable field needs a term here and a line in both commitContent() and
    // revertContent(); otherwise its edits go unnoticed or cannot be undone.
    return m_automaticUploadActive != m_automaticUploadActiveComitted || m_description != m_descriptionComitted
        || m_serverURL != m_serverURLComitted || m_remoteDirectory != m_remoteDirectoryComitted
        || m_userName != m_userNameComitted || m_password != m_passwordComitted || !(m_interval == m_intervalComitted)
        || m_intervalUnit != m_intervalUnitComitted;
}

void SSHFileTransferEditor::setAutomaticUploadActive(bool automaticUploadActive)
{
    // The setters share this pattern: an equal value returns early, which keeps a page binding
    // that writes back the same value from looping. The flag is updated before the signal goes
    // out, so slots already see the right has-changes state.
    if (automaticUploadActive == m_automaticUploadActive)
        return;
    m_automaticUploadActive = automaticUploadActive;
    checkForChanges();
    emit automaticUploadActiveChanged(m_automaticUploadActive);
}

void SSHFileTransferEditor::setDescription(QString description)
{
    if (description == m_description)
        return;
    m_description = description;
    checkForChanges();
    emit descriptionChanged(m_description);
}

void SSHFileTransferEditor::setServerURL(QString serverURL)
{
    if (serverURL == m_serverURL)
        return;
    m_serverURL = serverURL;
    checkForChanges();
    emit serverURLChanged(m_serverURL);
}

void SSHFileTransferEditor::setRemoteDirectory(QString remoteDirectory)
{
    if (remoteDirectory == m_remoteDirectory)
        return;
    m_remoteDirectory = remoteDirectory;
    checkForChanges();
    emit remoteDirectoryChanged(m_remoteDirectory);
}

void SSHFileTransferEditor::setUserName(QString userName)
{
    if (userName == m_userName)
        return;
    m_userName = userName;
    checkForChanges();
    emit userNameChanged(m_userName);
}

void SSHFileTransferEditor::setPassword(QString password)
{
    // The held value is an EncryptedPassword, so the text is tested through passwordValid()
    // instead of a string comparison.
    if (m_password.passwordValid(password))
        return;
    m_password.setPassword(password);
    checkForChanges();
    emit passwordChanged(m_password);
}

void SSHFileTransferEditor::setPassword(const Encryption::EncryptedPassword &password)
{
    // Takes the password in the form an entity carries, so writeEntityToEditor() need not turn it
    // into text first.
    if (password == m_password)
        return;
    m_password = password;
    checkForChanges();
    emit passwordChanged(m_password);
}

void SSHFileTransferEditor::setInterval(const Units::Time *interval)
{
    // An empty unit field writes NaN; stored, it would never equal its committed
    // copy and the page would show changes for ever.
    if (!interval || !std::isfinite(interval->baseValue()))
        return;
    if (*interval == m_interval)
        return;
    // Copied first, so that the frontend and the signal get the address of the member and not of
    // the caller's object, which may be short-lived.
    m_interval = *interval;
    m_intervalFrontend.setValue(&m_interval);
    checkForChanges();
    emit intervalChanged(&m_interval);
}

void SSHFileTransferEditor::setIntervalUnit(int intervalUnit)
{
    if (intervalUnit == int(m_intervalUnit))
        return;
    // The number is the one intervalUnit() returns. The unit is kept beside the interval, so
    // choosing another one leaves m_interval as it is.
    m_intervalUnit = Units::TimeUnit(intervalUnit);
    checkForChanges();
    emit intervalUnitChanged(m_intervalUnit);
}

void SSHFileTransferEditor::setLastUploadDate(QDateTime lastUpload)
{
    if (lastUpload == m_lastUpload)
        return;
    // No checkForChanges() here: hasChangesInEditor() does not look at the date, so a finished
    // upload never marks the target as edited.
    m_lastUpload = lastUpload;
    emit lastUploadChanged(m_lastUpload);
}

void SSHFileTransferEditor::setIsUploading(bool isUploading)
{
    if (isUploading == m_isUploading)
        return;
    m_isUploading = isUploading;
    emit isUploadingChanged(m_isUploading);
}

void SSHFileTransferEditor::setIntervalLowerLimit(const Units::Time *lowerLimit)
{
    // The limits live in the frontend object; setInterval() itself tests only for null and
    // non-finite values.
    m_intervalFrontend.setMinimum(lowerLimit);
}

void SSHFileTransferEditor::setIntervalUpperLimit(const Units::Time *upperLimit)
{
    m_intervalFrontend.setMaximum(upperLimit);
}

EditorManager::EditorManager(IFileTransferEditor *machineDataFileTransferEditor,
                             IFileTransferEditor *backupFileTransferEditor, QObject *parent)
    : DesignPatterns::AbstractEditorManager(parent)
    , m_machineDataFileTransferEditor(machineDataFileTransferEditor)
    , m_backupFileTransferEditor(backupFileTransferEditor)
    , m_minimumUploadInterval(1.0, Units::TimeUnit::Minutes)
    , m_maximumUploadInterval(365.0, Units::TimeUnit::Days)
{
    // Both limits are members of this manager, so the QML engine must never delete them.
    QQmlEngine::setObjectOwnership(&m_minimumUploadInterval, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_maximumUploadInterval, QQmlEngine::CppOwnership);
    // With either editor missing, neither is connected or given limits, and the getters can return
    // null.
    if (!m_machineDataFileTransferEditor || !m_backupFileTransferEditor) {
        qCCritical(lcFileTransfer) << "Initialization failed";
        return;
    }
    for (IFileTransferEditor *editor : {m_machineDataFileTransferEditor.data(), m_backupFileTransferEditor.data()}) {
        QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
        // The unique connection keeps a second identical one from being made if both pointers name
        // the same editor.
        connect(editor, &DesignPatterns::AbstractEditor::hasChangesChanged, this,
                &DesignPatterns::AbstractEditorManager::onHasChangesChanged, Qt::UniqueConnection);
    }
    for (IFileTransferEditor *editor : {m_machineDataFileTransferEditor.data(), m_backupFileTransferEditor.data()}) {
        editor->setIntervalLowerLimit(&m_minimumUploadInterval);
        editor->setIntervalUpperLimit(&m_maximumUploadInterval);
    }
}

EditorManager::~EditorManager() = default;

QList<DesignPatterns::AbstractEditor *> EditorManager::getEditors() const
{
    // Either entry can be null; the loops of the base class skip those.
    return {m_machineDataFileTransferEditor.data(), m_backupFileTransferEditor.data()};
}

IFileTransferEditor *EditorManager::getMachineDataFileTransferEditor() const
{
    return m_machineDataFileTransferEditor.data();
}

IFileTransferEditor *EditorManager::getBackupFileTransferEditor() const
{
    return m_backupFileTransferEditor.data();
}

IFileTransferEditor *EditorManager::getEditorByType(UploadType type) const
{
    switch (type) {
    case UploadType::MachineData:
        return m_machineDataFileTransferEditor.data();
    case UploadType::Backup:
        return m_backupFileTransferEditor.data();
    default:
        // An undefined type ends here as well. Callers have to test for null, and those in this
        // class then return without doing anything.
        qCCritical(lcFileTransfer).noquote() << "Invalid upload type:" << typeName(type);
        return nullptr;
    }
}

UploadType EditorManager::getTypeForEditor(IFileTransferEditor *editor) const
{
    // Both editors are required: if one is gone, the other is reported as Undefined too.
    if (!editor || !m_machineDataFileTransferEditor || !m_backupFileTransferEditor)
        return UploadType::Undefined;
    if (editor == m_machineDataFileTransferEditor.data())
        return UploadType::MachineData;
    if (editor == m_backupFileTransferEditor.data())
        return UploadType::Backup;
    return UploadType::Undefined;
}

void EditorManager::writeEntityToEditor(const FileTransferConfig &entity, bool commitChangesForEditor)
{
    IFileTransferEditor *editor = getEditorByType(entity.uploadType);
    if (!editor)
        return;
    // The entity's last upload date is not passed on here; updateLastUpload() sets it.
    editor->setAutomaticUploadActive(entity.automaticUpload);
    editor->setDescription(entity.userComment);
    editor->setServerURL(entity.remoteUrl);
    editor->setRemoteDirectory(entity.remotePath);
    editor->setUserName(entity.userName);
    editor->setPassword(entity.password);
    editor->setInterval(&entity.uploadInterval);
    editor->setIntervalUnit(int(entity.shownUnit));
    // Without the commit, values that differ from the committed ones count as pending edits, which
    // a revert would undo.
    if (commitChangesForEditor)
        editor->commitChanges();
    // Remembered with or without the commit, so a later restore or upload request carries this
    // entity.
    m_storedEntities.insert(entity.uploadType, entity);
}

void EditorManager::updateLastUpload(const FileTransferConfig &entity, const QDateTime &lastUploaded)
{
    IFileTransferEditor *editor = getEditorByType(entity.uploadType);
    if (!editor)
        return;
    // Only the type of the entity is used. The new date stays in the editor and reaches
    // m_storedEntities with the next save, through editorToEntity().
    editor->setLastUploadDate(lastUploaded);
    // A reported upload date also ends the uploading state, so no separate updateIsUploading()
    // call is needed.
    editor->setIsUploading(false);
}

void EditorManager::updateIsUploading(const FileTransferConfig &entity, bool isUploading)
{
    IFileTransferEditor *editor = getEditorByType(entity.uploadType);
    if (!editor)
        return;
    editor->setIsUploading(isUploading);
}

FileTransferConfig EditorManager::editorToEntity(IFileTransferEditor *editor) const
{
    FileTransferConfig entity;
    if (editor) {
        entity.lastUploaded = editor->lastUploadDate();
        entity.uploadType = getTypeForEditor(editor);
        entity.automaticUpload = editor->automaticUploadActive();
        entity.userComment = editor->description();
        entity.remoteUrl = editor->serverURL();
        entity.remotePath = editor->remoteDirectory();
        entity.userName = editor->userName();
        entity.password = Encryption::EncryptedPassword(editor->password());
        // The interval comes from the frontend object; if an editor returns null, the entity keeps
        // its initial interval.
        if (const Units::RangedTime *interval = editor->interval())
            entity.uploadInterval.setValue(interval);
        entity.shownUnit = Units::TimeUnit(editor->intervalUnit());
    }
    // What is uploaded cannot be edited; it follows from the type alone. Any other type leaves the
    // list as it was constructed.
    switch (entity.uploadType) {
    case UploadType::MachineData:
        entity.uploadData = {UploadContent::Protocols, UploadContent::Alarms, UploadContent::Maintenance};
        break;
    case UploadType::Backup:
        entity.uploadData = {UploadContent::CompleteBackup};
        break;
    default:
        break;
    }
    return entity;
}

void EditorManager::saveFileTransferEditorsClicked()
{
    // Kept for a failed save. QHash shares its data until one side is written, so the copy costs
    // little.
    const QHash<FileTransfer::UploadType, FileTransfer::FileTransferConfig> before = m_storedEntities;
    m_savedWithEdits.clear();
    for (IFileTransferEditor *editor : {m_machineDataFileTransferEditor.data(), m_backupFileTransferEditor.data()}) {
        if (!editor)
            continue;
        const FileTransferConfig entity = editorToEntity(editor);
        // Both targets are stored and sent, edited or not, so receivers get the complete set.
        m_storedEntities.insert(entity.uploadType, entity);
        // Must be noted before the signal below, because reportSaveFailed() uses this list to
        // decide whether an error counts.
        if (editor->hasChanges())
            m_savedWithEdits.append(entity.uploadType);
    }
    m_saveError.clear();
    // The receivers have to run within this call: a queued slot would report its error after the
    // test below. QHash gives no fixed order, so a receiver should go by uploadType and not by
    // position.
    emit saveClicked(m_storedEntities.values());
    if (!m_saveError.isEmpty()) {
        // Nothing claims success: the edits stay pending, the stored targets as they were.
        m_storedEntities = before;
        const QString text = m_saveError;
        // Emptied before the signal, so a slot that starts another save finds no old error.
        m_saveError.clear();
        emit saveFailed(text);
        return;
    }
    // Reached only without an error; each editor takes its values as committed and the flags fall.
    commitChanges();
}

void EditorManager::reportSaveFailed(UploadType uploadType, const QString &text)
{
    // An error counts only for a target the user edited. If only MachineData has edits and Backup
    // fails, the failure is logged and the save still goes through.
    if (!m_savedWithEdits.contains(uploadType)) {
        qCWarning(lcFileTransfer).noquote() << "Target without edits not stored:" << typeName(uploadType) << text;
        return;
    }
    // The first error wins, so when both targets fail the user sees one message.
    if (m_saveError.isEmpty())
        m_saveError = text;
}

void EditorManager::reloadFileTransferEditorsClicked()
{
    // Goes back to the committed copies inside the editors, not to m_storedEntities.
    revertChanges();
}

void EditorManager::restoreMachineFileTransferEditorClicked()
{
    restoreEditor(UploadType::MachineData);
}

void EditorManager::restoreBackupFileTransferEditorClicked()
{
    restoreEditor(UploadType::Backup);
}

void EditorManager::uploadNowMachineFileTransferEditorClicked()
{
    uploadEditor(UploadType::MachineData);
}

void EditorManager::uploadNowBackupFileTransferEditorClicked()
{
    uploadEditor(UploadType::Backup);
}

void EditorManager::restoreEditor(UploadType uploadType)
{
    if (!m_storedEntities.contains(uploadType)) {
        qCCritical(lcFileTransfer).noquote()
            << "Can't restore factory settings: no entity was stored for type" << typeName(uploadType);
        return;
    }
    // The editor is not changed here; new values arrive only when writeEntityToEditor() is called.
    emit restoreFactoryDataClicked(m_storedEntities.value(uploadType));
}

void EditorManager::uploadEditor(UploadType uploadType)
{
    if (!m_storedEntities.contains(uploadType)) {
        qCCritical(lcFileTransfer).noquote()
            << "Can't upload data: no entity was stored for type" << typeName(uploadType);
        return;
    }
    // The uploading state is not set here either; it changes through updateIsUploading().
    emit uploadNowClicked(m_storedEntities.value(uploadType));
}

} // namespace FileTransfer
