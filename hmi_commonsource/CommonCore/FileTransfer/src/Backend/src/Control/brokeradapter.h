#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Jobs/jobbundle.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QHash>
#include <QObject>
#include <QScopedPointer>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace FileTransfer {

class FileTransferBroker;
class FileTransferJobFactory;

// The folders and file-name filters of the uploaded contents (panel paths).
namespace FilePaths {
extern const QString protocolsPath;
extern const QString protocolsFilter;
extern const QString alarmsPath;
extern const QString alarmsFilter;
extern const QString maintenancePath;
extern const QString maintenanceFilter;
} // namespace FilePaths

// Turns an upload target into a job bundle (disconnect, connect, a copy and an upload
// per file, disconnect), hands it to the broker under a fresh identifier and reports
// the target with the bundle's result when the broker is through with it.
class BrokerAdapter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(BrokerAdapter)
public:
    // Takes ownership of factory and broker.
    BrokerAdapter(FileTransferJobFactory *jobFactory, FileTransferBroker *jobBroker, QObject *parent = nullptr);
    ~BrokerAdapter() override;

    FileTransferJobFactory *jobFactory() const { return m_jobFactory.data(); }

public slots:
    void assignEntity(FileTransfer::FileTransferConfig entity);

signals:
    void entityExecuted(FileTransfer::FileTransferConfig entity, FileTransfer::CommunicationError errorCode);

private slots:
    void onJobBundleFinished(FileTransfer::CommunicationError errorCode, QUuid uniqueID);

private:
    QSharedPointer<JobBundle> configurationToJobs(const FileTransferConfig &config);

    QScopedPointer<FileTransferJobFactory> m_jobFactory;
    QScopedPointer<FileTransferBroker> m_jobBroker;
    QHash<QUuid, FileTransferConfig> m_stashedEntities;
};

} // namespace FileTransfer
