#pragma once

#include "cmemoryusage.h"
#include "cmessageboxdialog.h"
#include "ihomescreen.h"
#include "usbmanagement.h"

#include <QQmlPropertyMap>

// The updater's home screen as far as the application frame needs it: the message
// box, the stick manager and the memory usage it owns, and its control data.
class CHomeScreen : public IHomeScreen
{
    Q_OBJECT

public:
    explicit CHomeScreen(QObject *parent = nullptr);
    ~CHomeScreen() override;

    HMI::CMessageBoxDialog *getMessageBoxDialogBackend() override { return &m_messageBoxDialog; }
    ExternalStorage::IUsbManagement *getUsbManagementBackend() override { return &m_usbManagement; }
    HMI::CMemoryUsage *getMemoryUsageBackend() override { return &m_memoryUsage; }
    QQmlPropertyMap *controlPropertyData() override { return &m_controlPropertyData; }
    // The radius program converter is not part of this screen yet.
    QObject *getParConverter() { return nullptr; }

    Q_INVOKABLE void shownumpadCalculation();
    Q_INVOKABLE void bsetLockControls(bool value);

signals:
    void startBusyindicator();
    void stopBusyindicator();

public slots:
    void onLanguageChanged() override;

private:
    HMI::CMessageBoxDialog m_messageBoxDialog;
    ExternalStorage::UsbManagement m_usbManagement;
    HMI::CMemoryUsage m_memoryUsage;
    QQmlPropertyMap m_controlPropertyData;
};
