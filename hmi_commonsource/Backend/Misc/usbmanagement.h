#pragma once

#include "hmi_commonsource/CommonCore/Common/stickmanager.h"

namespace ExternalStorage {

// The updater programs' stick manager: the common one reading "blkid" as UTF-8,
// taking bare device names only, logging the device count and every failure as a
// warning, following the sticks' labels as lastUsbName, and showing its translated
// "ProblemWithThisUSB" when a tool times out.
class UsbManagement final : public StickManager
{
    Q_OBJECT

public:
    explicit UsbManagement(QObject *parent = nullptr);
};

} // namespace ExternalStorage
