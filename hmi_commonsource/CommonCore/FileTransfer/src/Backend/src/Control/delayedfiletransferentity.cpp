#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Control/delayedfiletransferentity.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/CommonCore/Common/localclock.h"

#include <QDebug>
#include <QMetaEnum>

#include <climits>
#include <cmath>

namespace FileTransfer {

namespace {

int g_maximumTimerStep = INT_MAX;

// Deletes an appointment that its container let go of. One that is still emitting
// its own report is deleted once the event loop runs again, after the report has
// returned; until then it reports nothing more.
void releaseAppointment(DelayedFileTransferEntity *appointment)
{
    appointment->cancel();
    if (appointment->isReporting())
        appointment->deleteLater();
    else
        delete appointment;
}

} // namespace

DelayedFileTransferEntity::DelayedFileTransferEntity(const FileTransferConfig &entity, QObject *parent)
    : QObject(parent)
    , m_entity(entity)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayedFileTransferEntity::onEntityTimeout, Qt::UniqueConnection);
}

DelayedFileTransferEntity::~DelayedFileTransferEntity() = default;

int DelayedFileTransferEntity::maximumTimerStep()
{
    return g_maximumTimerStep;
}

void DelayedFileTransferEntity::setMaximumTimerStep(int milliseconds)
{
    g_maximumTimerStep = milliseconds > 0 ? milliseconds : INT_MAX;
}

bool DelayedFileTransferEntity::isSameTypeOfEntity(const FileTransferConfig &other) const
{
    return other.uploadType == m_entity.uploadType;
}

void DelayedFileTransferEntity::cancel()
{
    m_cancelled = true;
    m_timer.stop();
}

void DelayedFileTransferEntity::startTimerByDate(const QDateTime &currentTime)
{
    if (m_timer.isActive())
        qCWarning(lcFileTransfer) << "Not intended to restart the timer";
    if (m_cancelled)
        return;

    const Units::Time sinceLastUpload(static_cast<double>(currentTime.secsTo(m_entity.lastUploaded)),
                                      Units::TimeUnit::Seconds);
    const Units::Time timeLeft = sinceLastUpload + m_entity.uploadInterval;
    const double millisecondsLeft = timeLeft.getValue(Units::TimeUnit::Milliseconds);
    if (millisecondsLeft > 0 && std::isfinite(millisecondsLeft)) {
        const qint64 left = std::llround(std::min(millisecondsLeft, 1.0e15));
        m_dueTime = currentTime.addMSecs(left);
        startStep(left);
        return;
    }
    // Due already: reported once the event loop runs, never inside the call that
    // scheduled it (a receiver that uploads and schedules again would nest without end).
    m_dueTime = QDateTime();
    m_timer.start(0);
}

void DelayedFileTransferEntity::startStep(qint64 millisecondsLeft)
{
    const qint64 step = qBound<qint64>(0, millisecondsLeft, maximumTimerStep());
    m_timer.start(static_cast<int>(step));
}

void DelayedFileTransferEntity::onEntityTimeout()
{
    if (m_cancelled)
        return;
    // A step that ends before the due time is followed by the next one.
    if (m_dueTime.isValid()) {
        const qint64 left = Platform::currentLocalDateTime().msecsTo(m_dueTime);
        if (left > 0) {
            startStep(left);
            return;
        }
    }
    report();
}

void DelayedFileTransferEntity::report()
{
    m_reporting = true;
    emit entityTimedOut(m_entity);
    m_reporting = false;
}

// ---------------------------------------------------------------------------------------

DelayedFileTransferEntityContainer::DelayedFileTransferEntityContainer(QObject *parent)
    : QObject(parent)
{ }

DelayedFileTransferEntityContainer::~DelayedFileTransferEntityContainer()
{
    m_storedEntities.clear();
}

QString DelayedFileTransferEntityContainer::refusal(const FileTransferConfig &entity)
{
    const QString type = QString::fromLatin1(QMetaEnum::fromType<UploadType>().valueToKey(int(entity.uploadType)));
    const double intervalSeconds = entity.uploadInterval.getValue(Units::TimeUnit::Seconds);
    if (!std::isfinite(intervalSeconds) || intervalSeconds < minimumUploadIntervalSeconds
        || intervalSeconds > maximumUploadIntervalSeconds)
        return QStringLiteral("%1 interval of %2 s outside 1 minute to 365 days").arg(type).arg(intervalSeconds);
    if (entity.port < 1 || entity.port > 65535)
        return QStringLiteral("%1 port %2 outside 1 to 65535").arg(type).arg(entity.port);
    return QString();
}

void DelayedFileTransferEntityContainer::addEntity(const FileTransferConfig &entity, const QDateTime &currentTime)
{
    const QString refused = refusal(entity);
    if (!refused.isEmpty()) {
        qCWarning(lcFileTransfer).noquote() << "Upload target not scheduled:" << refused;
        abortEntity(entity);
        return;
    }

    const QSharedPointer<DelayedFileTransferEntity> appointment(new DelayedFileTransferEntity(entity, nullptr),
                                                                releaseAppointment);
    connect(appointment.data(), &DelayedFileTransferEntity::entityTimedOut, this,
            &DelayedFileTransferEntityContainer::entityTimedOut, Qt::UniqueConnection);
    abortEntity(entity);
    m_storedEntities.append(appointment);
    // A target due already is reported once the event loop runs; a receiver may
    // schedule it again, which replaces this appointment.
    appointment->startTimerByDate(currentTime);
}

void DelayedFileTransferEntityContainer::abortEntity(FileTransferConfig entity)
{
    // Taken out of the list first and let go of afterwards, so the list is whole
    // whatever happens when an appointment goes.
    QList<QSharedPointer<DelayedFileTransferEntity>> removed;
    for (auto it = m_storedEntities.begin(); it != m_storedEntities.end();) {
        if (*it && (*it)->isSameTypeOfEntity(entity)) {
            removed.append(*it);
            it = m_storedEntities.erase(it);
        } else {
            ++it;
        }
    }
    for (const QSharedPointer<DelayedFileTransferEntity> &appointment : qAsConst(removed)) {
        appointment->cancel();
        disconnect(appointment.data(), nullptr, this, nullptr);
    }
}

} // namespace FileTransfer
