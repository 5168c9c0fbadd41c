/*
 * Ties the stored upload targets to the editors, the scheduler and the broker, and turns their
 * signals into uploads. An automatic target moves in a circle: the container reports it due,
 * onEntityTimedOut() assigns it to the broker adapter, and onEntityFinished() records the result
 * and schedules it again. A save or an immediate upload first takes the target out of that circle.
 * Targets loaded at start-up wait in m_startUpEntities until the event loop turns, and are matched
 * there by upload type alone.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransfercontroller.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/localclock.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/delayedfiletransferentity.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransferbroker.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/editormanager.h"

#include <QDebug>
#include <QTimer>

// The resource file of a static library is not registered by itself; the macro
// has to be used outside any namespace.
static void initFileTransferControlsResources()
{
    Q_INIT_RESOURCE(filetransfercontrols);
}

namespace FileTransfer {

FileTransferController::FileTransferController(IFileTransferEditor *machineDataFileTransferEditor,
                                               IFileTransferEditor *backupFileTransferEditor,
                                               IJobParser *userDataParser, const IJobParser *factoryDataParser,
                                               FileTransferJobFactory *jobFactory, QObject *parent)
    : QObject(parent)
    , m_userDataFileParser(userDataParser)
    , m_factoryFileParser(factoryDataParser)
    , m_editorManager(new EditorManager(machineDataFileTransferEditor, backupFileTransferEditor))
    , m_brokerAdapter(new BrokerAdapter(jobFactory, new FileTransferBroker()))
    , m_delayedEntityContainer(new DelayedFileTransferEntityContainer())
{
    registerCommunicationErrorType();
    // The page's controls ("FileTransferControls") are served from this library.
    initFileTransferControlsResources();
    // With a direct connection the slot runs inside the emit, so onEntityFinished() has done its
    // work before the broker adapter goes on. The cast is needed because or-ing the two
    // enumerators gives an int.
    const auto unique = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(m_brokerAdapter.data(), &BrokerAdapter::entityExecuted, this, &FileTransferController::onEntityFinished,
            unique);
    connect(m_delayedEntityContainer.data(), &DelayedFileTransferEntityContainer::entityTimedOut, this,
            &FileTransferController::onEntityTimedOut, unique);
    connect(m_editorManager.data(), &EditorManager::restoreFactoryDataClicked, this,
            &FileTransferController::onRestoreFactorySettings, unique);
    connect(m_editorManager.data(), &EditorManager::saveClicked, this, &FileTransferController::onSaveEntities, unique);
    connect(m_editorManager.data(), &EditorManager::uploadNowClicked, this, &FileTransferController::onUploadEntityNow,
            unique);

    // Has to run before the check below: it fills m_startUpEntities, and an early return in it
    // leaves the list empty, so that no call is queued.
    onStartUp();
    // The controller is the context: the call never runs after it is gone.
    if (!m_startUpEntities.isEmpty())
        QTimer::singleShot(0, this, [this]() { scheduleStartUpEntities(); });
}

FileTransferController::~FileTransferController()
{
    // The sources of work go first: without the container no appointment can start an upload while
    // the broker is torn down. An upload that reports its end during the next reset finds
    // m_delayedEntityContainer null in onEntityFinished() and is dropped there.
    m_delayedEntityContainer.reset();
    m_brokerAdapter.reset();
    m_editorManager.reset();
    m_factoryFileParser.reset();
    m_userDataFileParser.reset();
}

const DelayedFileTransferEntityContainer *FileTransferController::delayedEntityContainer() const
{
    return m_delayedEntityContainer.data();
}

// The manager stays owned by the controller; the pointer is valid only as long as the controller
// lives.
EditorManager *FileTransferController::getEditorManager()
{
    return m_editorManager.data();
}

void FileTransferController::onStartUp()
{
    if (!m_editorManager || !m_delayedEntityContainer) {
        qCCritical(lcFileTransfer) << "Error on file transfer controller startup.";
        return;
    }
    if (!m_userDataFileParser) {
        qCCritical(lcFileTransfer) << "User data parser is nullptr.";
        return;
    }

    bool ok = false;
    QList<FileTransferConfig> entities = m_userDataFileParser->parse(&ok);
    // The factory settings stand in for the user's as a whole: nothing is merged, and nothing is
    // written to the user file here.
    if (!ok) {
        qCWarning(lcFileTransfer) << "No user configuration found, loading factory settings.";
        if (!m_factoryFileParser) {
            qCCritical(lcFileTransfer) << "Factory data parser is nullptr.";
            return;
        }
        entities = m_factoryFileParser->parse(&ok);
        if (!ok) {
            qCCritical(lcFileTransfer) << "Cannot read entites from parser";
            return;
        }
    }

    // Taken once, so that all targets are counted from the same moment, however late the event
    // loop gets to schedule them.
    m_startUpTime = Platform::currentLocalDateTime();
    for (const FileTransferConfig &entity : qAsConst(entities)) {
        m_editorManager->updateLastUpload(entity, entity.lastUploaded);
        m_editorManager->writeEntityToEditor(entity, true);
        if (entity.automaticUpload)
            m_startUpEntities.append(entity);
    }
}

void FileTransferController::scheduleStartUpEntities()
{
    if (!m_delayedEntityContainer)
        return;
    // Taken out first: a save or upload before the event loop runs may drop one.
    const QList<FileTransferConfig> entities = m_startUpEntities;
    // The loop runs over the local copy, so it stays valid even if a slot reached from addEntity()
    // erases from the member through dropStartUpEntity().
    m_startUpEntities.clear();
    for (const FileTransferConfig &entity : entities)
        m_delayedEntityContainer->addEntity(entity, m_startUpTime);
}

void FileTransferController::dropStartUpEntity(UploadType uploadType)
{
    // A save or an upload before the first turn of the event loop has scheduled the
    // target itself; its start-up values are out of date.
    for (auto it = m_startUpEntities.begin(); it != m_startUpEntities.end();) {
        // Only the type counts, so an entry goes even if the saved target has another server.
        // erase() returns the following entry: with two entries and a match on the first, the
        // second is tested next.
        if (it->uploadType == uploadType)
            it = m_startUpEntities.erase(it);
        else
            ++it;
    }
}

void FileTransferController::onSaveEntities(const QList<FileTransferConfig> &entities)
{
    if (!m_delayedEntityContainer) {
        qCCritical(lcFileTransfer) << "Couldn't save file transfer entity.";
        return;
    }
    const QDateTime now = Platform::currentLocalDateTime();
    // Each target stands for itself: if the first of two cannot be written, it is reported and
    // skipped, and the second is still stored and rescheduled.
    for (const FileTransferConfig &entity : entities) {
        // A target that was not stored keeps its old appointment; the page says so.
        if (m_userDataFileParser && !m_userDataFileParser->write(entity)) {
            if (m_editorManager)
                m_editorManager->reportSaveFailed(entity.uploadType,
                                                  QStringLiteral("Write_error: ") + m_userDataFileParser->filePath());
            continue;
        }
        dropStartUpEntity(entity.uploadType);
        // Done for manual targets too: switching automatic upload off has to end the pending
        // appointment, and then no new one follows.
        m_delayedEntityContainer->abortEntity(entity);
        if (entity.automaticUpload)
            m_delayedEntityContainer->addEntity(entity, now);
    }
}

void FileTransferController::onUploadEntityNow(const FileTransferConfig &entity)
{
    if (!m_delayedEntityContainer || !m_brokerAdapter) {
        qCCritical(lcFileTransfer) << "Couldn't upload file transfer entity.";
        return;
    }
    // The same ranges as the scheduler's: a port beyond 16 bits would reach another port.
    const QString refused = DelayedFileTransferEntityContainer::refusal(entity);
    // Port 65558, for instance, would become 22 when cut to 16 bits (65558 - 65536). A refused
    // target returns before anything is changed: its appointment stays and it is never marked as
    // uploading.
    if (!refused.isEmpty()) {
        qCWarning(lcFileTransfer).noquote() << "Upload target not uploaded:" << refused;
        emit fileTransferFinished(CommunicationError::ConfigurationError);
        return;
    }
    dropStartUpEntity(entity.uploadType);
    // The appointment is not lost for an automatic target: onEntityFinished() makes a new one,
    // counted from the end of this upload.
    m_delayedEntityContainer->abortEntity(entity);
    if (m_editorManager)
        m_editorManager->updateIsUploading(entity, true);
    // Has to come after the uploading mark is set. The broker can run the whole bundle inside this
    // call, and onEntityFinished() then clears the mark before it returns; setting it afterwards
    // would leave it on.
    m_brokerAdapter->assignEntity(entity);
}

// Starts the upload of a due target, with the same order of mark and assignment as
// onUploadEntityNow(). The next appointment is not made here but in onEntityFinished().
void FileTransferController::onEntityTimedOut(const FileTransferConfig &entity)
{
    if (!m_brokerAdapter) {
        qCCritical(lcFileTransfer) << "Couldn't assign file transfer entity after timeout.";
        return;
    }
    if (m_editorManager)
        m_editorManager->updateIsUploading(entity, true);
    m_brokerAdapter->assignEntity(entity);
}

void FileTransferController::onEntityFinished(const FileTransferConfig &uploadedEntity, CommunicationError errorCode)
{
    if (!m_userDataFileParser || !m_editorManager || !m_delayedEntityContainer) {
        qCCritical(lcFileTransfer) << "Couldn't update after entity was uploaded.";
        return;
    }
    m_editorManager->updateIsUploading(uploadedEntity, false);

    FileTransferConfig entity = uploadedEntity;
    const QDateTime finished = Platform::currentLocalDateTime();
    // Set for a failed upload as well, but only in this copy, which goes back to the scheduler.
    // The stored and the displayed time change on success only.
    entity.lastUploaded = finished;
    if (errorCode == CommunicationError::NoError) {
        // A failed write is only logged: the upload itself succeeded, so the editor still gets the
        // new time.
        if (!m_userDataFileParser->write(entity))
            qCCritical(lcFileTransfer) << "Can't update lastUpload of entity. Cannot write to parser";
        m_editorManager->updateLastUpload(entity, finished);
    }
    // Directly connected receivers run here, before the target is scheduled again. That happens
    // whatever the error code, so a failed automatic upload stays in the circle.
    emit fileTransferFinished(errorCode);
    if (entity.automaticUpload)
        m_delayedEntityContainer->addEntity(entity, finished);
}

// Of the given entity only the upload type is used. The factory values go to the editor alone:
// neither the user file nor the schedule changes until a save arrives.
void FileTransferController::onRestoreFactorySettings(const FileTransferConfig &entity)
{
    if (!m_factoryFileParser || !m_editorManager) {
        qCCritical(lcFileTransfer) << "Couldn't restore file transfer factory settings.";
        return;
    }
    bool ok = false;
    const QList<FileTransferConfig> entities = m_factoryFileParser->parse(&ok);
    if (!ok) {
        qCCritical(lcFileTransfer) << "Cannot read entites from parser";
        return;
    }
    for (const FileTransferConfig &factoryEntity : entities) {
        // The first match ends the search; without a match the editor keeps its values.
        if (factoryEntity.uploadType == entity.uploadType) {
            m_editorManager->writeEntityToEditor(factoryEntity, false);
            return;
        }
    }
}

} // namespace FileTransfer
