#pragma once

#include "hmi_commonsource/CommonCore/Common/stickmanager.h"

namespace ExternalStorage {

// The machine HMI's stick manager: the common one reading "blkid" as Latin-1,
// tracing every stick line, the tools' output and each index change, and showing
// "ProblemWithThisUSB" through the program's message box when a tool times out.
class usbManagement final : public StickManager
{
    Q_OBJECT

public:
    explicit usbManagement(QObject *parent = nullptr);
};

} // namespace ExternalStorage
