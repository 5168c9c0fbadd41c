#pragma once

#include <QDateTime>
#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

namespace HMI {
class IMainWindow;
class IStickAndMessages;
} // namespace HMI

namespace Logging {

// The capture of the panel's USB bus 1 into a packet-capture file in the log
// folder, started when the PLC raises its emergency-log flag and saved onto a
// stick by a backup when the operator stops it.
class CUsbTelegramMonitoring : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CUsbTelegramMonitoring)
public:
    CUsbTelegramMonitoring(HMI::IMainWindow &window, HMI::IStickAndMessages &home, QObject *parent = nullptr);
    ~CUsbTelegramMonitoring() override;

    // "UsbTelegramMonitoring_<yyyy_MM_dd><hh_mm>.pcap" for a capture started then.
    static QString captureFileName(const QDateTime &started);

    Q_INVOKABLE void startUsbTelegramMonitoring(bool const &start);
    Q_INVOKABLE void stopUsbTelegramMonitoring();

    // Makes the backup that ends a capture.
    void usbInsertForUsbMonitoring();

    bool monitoringActive() const { return m_monitoringActive; }

private slots:
    void startProcessInBackground();

private:
    bool m_monitoringActive = false;
    QMetaObject::Connection m_stickConnection;
    HMI::IMainWindow &m_window;
    HMI::IStickAndMessages &m_home;
};

} // namespace Logging
