/*
 * Sets up the common stick manager for this program through the options it passes to the base
 * class.
 */
#include "hmi/shell/base/usbmanagement.h"

#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"

namespace ExternalStorage {

namespace {

StickManager::Options vorlaOptions()
{
    StickManager::Options options;
    options.blkid.encoding = HMI::ToolOutputEncoding::Latin1;
    options.blkid.traceLines = true;
    options.labelFolder = Config::Configuration::DISK_LABEL_PATH;
    // A function instead of a copy, so the root is read at the time of the call; the label folder
    // above is fixed at construction.
    options.usbRoot = [] { return Config::Configuration::m_strDISK_USB; };
    // The message box translates the key itself.
    options.showProblem = [] { HMI::CMessageBoxDialog::Show(QStringLiteral("ProblemWithThisUSB"), false); };
    options.publishIndexAtStart = true;
    return options;
}

} // namespace

usbManagement::usbManagement(QObject *parent)
    : StickManager(vorlaOptions(), parent)
{ }

} // namespace ExternalStorage
