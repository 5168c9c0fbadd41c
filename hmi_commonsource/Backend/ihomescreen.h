#pragma once

#include <QObject>
#include <QQmlPropertyMap>

namespace ExternalStorage {
class IUsbManagement;
}
namespace HMI {
class CMessageBoxDialog;
class CMemoryUsage;
} // namespace HMI

// What the backend base and the shared screens need of a program's home screen.
class IHomeScreen : public QObject
{
    Q_OBJECT

public:
    explicit IHomeScreen(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~IHomeScreen() override = default;

    virtual HMI::CMessageBoxDialog *getMessageBoxDialogBackend() = 0;
    virtual ExternalStorage::IUsbManagement *getUsbManagementBackend() = 0;
    virtual HMI::CMemoryUsage *getMemoryUsageBackend() = 0;
    virtual QQmlPropertyMap *controlPropertyData() = 0;

public slots:
    virtual void onLanguageChanged() = 0;
};
