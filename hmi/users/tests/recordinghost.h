#pragma once

#include "hmi/shell/base/iscreenhost.h"

#include <QStringList>

// A screen host that records the error dialogs asked for.
class RecordingHost : public HMI::IScreenHost
{
public:
    QStringList errors;

    void showErrorMessage(const QString &text) override { errors << text; }
    void showMessageBox() override {}
    ExternalStorage::usbManagement *usbManagement() override { return nullptr; }
    void compareParameterFiles() override {}
    QString currentLanguageCode() override { return QString(); }
};
