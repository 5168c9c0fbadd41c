#pragma once

#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/filetransfertypes.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QTimer>

namespace FileTransfer {

// One appointment of an automatic upload: a copy of the target and a single-shot
// timer. The target is due one upload interval after its last upload (one interval
// after the start when it was never uploaded). The due time is kept as a date-time and
// reached in timer steps of at most maximumTimerStep() ms, so that intervals longer
// than one timer run are reported at the due time, not when the first run ends.
class DelayedFileTransferEntity : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DelayedFileTransferEntity)
public:
    DelayedFileTransferEntity(const FileTransferConfig &entity, QObject *parent = nullptr);
    ~DelayedFileTransferEntity() override;

    // Starts the timer for the time left until the target is due, counted from
    // currentTime, or reports once the event loop runs when it is due already.
    void startTimerByDate(const QDateTime &currentTime);
    bool isSameTypeOfEntity(const FileTransferConfig &other) const;

    // Stops the timer for good; the appointment reports nothing any more.
    void cancel();

    // What the appointment holds and does (for the container and for tests).
    const FileTransferConfig &entity() const { return m_entity; }
    bool isActive() const { return m_timer.isActive(); }
    int currentStep() const { return m_timer.interval(); }
    QDateTime dueTime() const { return m_dueTime; }
    bool isReporting() const { return m_reporting; }

    // The longest single timer run in ms (2147483647, the most a QTimer holds);
    // tests set a shorter one.
    static int maximumTimerStep();
    static void setMaximumTimerStep(int milliseconds);

signals:
    void entityTimedOut(const FileTransfer::FileTransferConfig &entity);

private slots:
    void onEntityTimeout();

private:
    void startStep(qint64 millisecondsLeft);
    void report();

    FileTransferConfig m_entity;
    QTimer m_timer;
    QDateTime m_dueTime;
    bool m_reporting = false;
    bool m_cancelled = false;
};

// The appointments of the automatic uploads: at most one per upload type. Every
// report of an appointment is passed on by entityTimedOut.
class DelayedFileTransferEntityContainer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DelayedFileTransferEntityContainer)
public:
    explicit DelayedFileTransferEntityContainer(QObject *parent = nullptr);
    ~DelayedFileTransferEntityContainer() override;

    // Schedules the target in place of the stored appointment of its upload type. An
    // interval that is not finite or outside one minute to 365 days, or a port outside
    // 1 to 65535, schedules nothing (one warning names the target) and removes the
    // stored appointment of that type. A target due already is reported once the
    // event loop runs, not inside this call.
    void addEntity(const FileTransferConfig &entity, const QDateTime &currentTime);
    // Why the target cannot be uploaded (its interval or port out of range, as
    // above); empty when it can. Upload now asks the same.
    static QString refusal(const FileTransferConfig &entity);
    // Removes every appointment of the upload type of entity.
    void abortEntity(FileTransferConfig entity);

    const QList<QSharedPointer<FileTransfer::DelayedFileTransferEntity>> &storedEntities() const
    {
        return m_storedEntities;
    }

    // The shortest upload interval scheduled, in seconds (the editors' minimum).
    static constexpr double minimumUploadIntervalSeconds = 60.0;
    // The longest (the editors' maximum, 365 days).
    static constexpr double maximumUploadIntervalSeconds = 365.0 * 24 * 3600;

signals:
    void entityTimedOut(FileTransfer::FileTransferConfig entity);

private:
    QList<QSharedPointer<FileTransfer::DelayedFileTransferEntity>> m_storedEntities;
};

} // namespace FileTransfer
