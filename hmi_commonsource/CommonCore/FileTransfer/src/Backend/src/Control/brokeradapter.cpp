/*
 * Sits between upload targets and the job broker: one target becomes one bundle of jobs, and the
 * bundle's result becomes one signal that carries the target again. The broker sees only a QUuid,
 * so the target waits in a hash under that identifier until the result arrives. Files are looked
 * up while the bundle is built, by folder and name filter. Names that a QString cannot carry are
 * found by a second, byte-level scan and end up as jobs that report them.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/brokeradapter.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "hmi_commonsource/CommonCore/Common/vorlafolder.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/filetransferbroker.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/filetransferjobfactory.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <dirent.h>
#include <fnmatch.h>

namespace FileTransfer {

namespace {

// The names in folder that match the filter but do not read in the file-name
// encoding (a Latin-1 name on a UTF-8 panel): Qt's folder listing leaves them out,
// and no QString path reaches them. Shown with their other bytes as "\xHH".
QStringList unreadableNames(const QString &folder, const QString &filter)
{
    QStringList names;
    // A folder that cannot be opened gives an empty list, the same as a folder without such names.
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    const QByteArray pattern = QFile::encodeName(filter);
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (entry->d_type == DT_DIR)
            continue;
        if (::fnmatch(pattern.constData(), name.constData(), 0) != 0)
            continue;
        // A name that survives decoding and encoding unchanged can be carried by a QString; it is
        // left to QDirIterator, so that no file is handled twice.
        if (QFile::encodeName(QFile::decodeName(name)) == name)
            continue;
        QString shown;
        // Byte 0xFC becomes "\xFC". Bytes from 0x80 up have two hex digits, so no padding is
        // needed; the uchar cast keeps a signed char from turning negative.
        for (const char c : name) {
            if (uchar(c) < 0x80)
                shown += QLatin1Char(c);
            else
                shown += QStringLiteral("\\x") + QString::number(uint(uchar(c)), 16).toUpper();
        }
        names << shown;
    }
    ::closedir(dir);
    // readdir() returns names in no fixed order; sorting makes log and job order repeatable.
    names.sort();
    return names;
}

} // namespace

namespace FilePaths {
const QString protocolsPath = Platform::vorlaFolderPath("/Log/");
const QString protocolsFilter = QStringLiteral("BS_Protokoll_*.log");
const QString alarmsPath = Platform::vorlaFolderPath("/Alarms/");
const QString alarmsFilter = QStringLiteral("*-*.log");
const QString maintenancePath = Platform::vorlaFolderPath("/Data/");
const QString maintenanceFilter = QStringLiteral("Wartung_Ist.log");
} // namespace FilePaths

BrokerAdapter::BrokerAdapter(FileTransferJobFactory *jobFactory, FileTransferBroker *jobBroker, QObject *parent)
    : QObject(parent)
    , m_jobFactory(jobFactory)
    , m_jobBroker(jobBroker)
{
    registerCommunicationErrorType();
    if (m_jobBroker)
        connect(m_jobBroker.data(), &FileTransferBroker::jobBundleFinished, this, &BrokerAdapter::onJobBundleFinished,
                Qt::UniqueConnection);
}

BrokerAdapter::~BrokerAdapter()
{
    m_stashedEntities.clear();
    // The broker goes before the factory; its destructor waits for a job thread that still runs.
    m_jobBroker.reset();
    m_jobFactory.reset();
}

void BrokerAdapter::assignEntity(FileTransferConfig entity)
{
    if (!m_jobFactory || !m_jobBroker) {
        qCCritical(lcFileTransfer) << "Invalid dependencies:" << !m_jobFactory.isNull() << !m_jobBroker.isNull();
        return;
    }
    const QSharedPointer<JobBundle> bundle = configurationToJobs(entity);
    // The connect and disconnect jobs are appended whatever the folders hold, so a target without
    // matching files still gets a bundle and a result.
    if (!bundle || bundle->isEmpty())
        return;
    const QUuid uniqueID = QUuid::createUuid();
    // Stored before the hand-over: main-thread jobs can reach the end of the bundle inside
    // assignJobBundles(), and onJobBundleFinished() then already looks the target up.
    m_stashedEntities.insert(uniqueID, entity);
    m_jobBroker->assignJobBundles(bundle, uniqueID);
}

QSharedPointer<JobBundle> BrokerAdapter::configurationToJobs(const FileTransferConfig &config)
{
    QString remotePath = config.remotePath;
    if (!remotePath.endsWith(QLatin1Char('/')))
        remotePath += QLatin1Char('/');

    QSharedPointer<JobBundle> bundle(new JobBundle());
    // When the broker aborts a bundle it skips the remaining jobs, the closing disconnect
    // included; this leading one still runs ahead of the next connect.
    bundle->append(m_jobFactory->createDisconnectJob());
    bundle->append(
        m_jobFactory->createConnectJob(config.remoteUrl, config.port, config.userName, config.password.getPassword()));

    QStringList unsendable;
    for (const UploadContent content : config.uploadData) {
        QString folder;
        QString filter;
        switch (content) {
        case UploadContent::Protocols:
            folder = FilePaths::protocolsPath;
            filter = FilePaths::protocolsFilter;
            break;
        case UploadContent::Alarms:
            folder = FilePaths::alarmsPath;
            filter = FilePaths::alarmsFilter;
            break;
        case UploadContent::Maintenance:
            folder = FilePaths::maintenancePath;
            filter = FilePaths::maintenanceFilter;
            break;
        case UploadContent::CompleteBackup:
            qCDebug(lcFileTransfer) << "Implementation needed (future feature)";
            continue;
        default:
            qCCritical(lcFileTransfer) << "Unknown type:" << content;
            continue;
        }
        QDirIterator files(folder, QStringList {filter}, QDir::Files | QDir::NoDotAndDotDot);
        while (files.hasNext()) {
            const QFileInfo file(files.next());
            QSharedPointer<QTemporaryFile> temporary(new QTemporaryFile());
            // Copy and upload share one temporary file, so the copy must come first.
            // "BS_Protokoll_a.b.log" goes up as "BS_Protokoll_a.b.txt"; cut at the first dot, it
            // would collide with "BS_Protokoll_a.c.log".
            bundle->append(m_jobFactory->createCopyJob(file.absoluteFilePath(), temporary));
            // The name up to its last ".": protocol files carry user names with dots,
            // which must not end up under one remote name.
            bundle->append(
                m_jobFactory->createUploadJob(remotePath, file.completeBaseName() + QStringLiteral(".txt"), temporary));
        }
        for (const QString &name : unreadableNames(folder, filter))
            unsendable << folder + name;
    }

    bundle->append(m_jobFactory->createDisconnectJob());
    // A file that cannot be named is not sent under another name; after the others
    // are up, the bundle ends with a local read error that names it.
    for (const QString &path : qAsConst(unsendable)) {
        const QString message = QStringLiteral("File name not in the panel's encoding, not uploaded: ") + path;
        qCCritical(lcFileTransfer).noquote() << message;
        bundle->append(m_jobFactory->createUnsendableFileJob(message));
    }
    return bundle;
}

void BrokerAdapter::onJobBundleFinished(CommunicationError errorCode, QUuid uniqueID)
{
    if (uniqueID.isNull()) {
        qCCritical(lcFileTransfer) << "Invalid identifier received from file transfer broker.";
        return;
    }
    // take() also removes the entry, so finished targets do not pile up; an identifier the hash
    // does not hold yields a default-constructed target.
    const FileTransferConfig entity = m_stashedEntities.take(uniqueID);
    emit entityExecuted(entity, errorCode);
}

} // namespace FileTransfer
