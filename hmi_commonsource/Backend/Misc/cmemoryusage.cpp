/*
 * Measures RAM and disk space by running "free" and "df", splitting their lines into fields and
 * storing the figures as texts in GlobalVariablesBase. updateMemoryUsage makes the full pass: it
 * clears the USB values, mounts the stick, reads "df", stores the rows found, unmounts and ends
 * with checkRAM. getUSBFreeSpaceInMB runs that same pass and reads its result back from the global
 * values. The parse functions work on their arguments alone and need no tool or stick.
 */
#include "hmi_commonsource/Backend/Misc/cmemoryusage.h"

#include "hmi_commonsource/Backend/Misc/globalvariablesbase.h"
#include "hmi_commonsource/CommonCore/Common/iusbmanagement.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"

namespace HMI {

namespace {

// Applies to one tool run and is shared by all objects. updateMemoryUsage starts two tools one
// after the other, so they may take up to twice this time.
int g_toolTimeoutMs = 30000;

// Runs the tool in the C locale, so that labels and numbers are not translated.
QString runTool(const QString &program, const QStringList &arguments)
{
    const Platform::ProcessResult result =
        Platform::runProcess(program, arguments, Platform::ProcessOptions::withTimeout(g_toolTimeoutMs, true));
    // A tool that did not start or ran too long gives an empty text, in which the parsers find no
    // line. The exit code is not consulted.
    if (!result.started || result.timedOut)
        return {};
    return QString::fromUtf8(result.standardOutput);
}

QStringList fieldsOf(const QString &line)
{
    // The tools pad their columns with several spaces; keeping the empty parts would shift the
    // field numbers.
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Needs at least five fields, which parseDf checks first. Field 0 is the device: "/dev/sda1 14G
// 5.1G 8.2G 39% /" gives 14G, 5.1G, 8.2G and 39%.
CMemoryUsage::Figures columns(const QStringList &fields)
{
    return {fields.at(1), fields.at(2), fields.at(3), fields.at(4)};
}

} // namespace

CMemoryUsage::CMemoryUsage(QObject *parent)
    : QObject(parent)
{ }

CMemoryUsage::~CMemoryUsage() = default;

void CMemoryUsage::setUsbManagement(ExternalStorage::IUsbManagement *usbManagement)
{
    m_usbManagement = usbManagement;
}

void CMemoryUsage::setToolTimeout(int ms)
{
    g_toolTimeoutMs = ms;
}

bool CMemoryUsage::parseFree(const QString &output, Figures *figures)
{
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = fieldsOf(line);
        // Skips the heading, the "Swap:" line and short lines. When no line fits, figures keeps
        // its old content.
        if (fields.size() <= 4 || fields.first() != QLatin1String("Mem:"))
            continue;
        const double total = fields.at(1).toDouble();
        const double used = fields.at(2).toDouble();
        // "Mem: 4000 1000 2500" followed by further columns gives 1000 * 100 / 4000, shown as
        // "25.0%". The test for a positive total prevents a division by zero.
        const double share = (total > 0 && used > 0) ? used * 100.0 / total : 0.0;
        figures->total = fields.at(1) + QLatin1Char('M');
        figures->used = fields.at(2) + QLatin1Char('M');
        figures->free = fields.at(3) + QLatin1Char('M');
        figures->percentage = QString::number(share, 'f', 1) + QLatin1Char('%');
        return true;
    }
    return false;
}

CMemoryUsage::DiskUsage CMemoryUsage::parseDf(const QString &output, const QString &usbDevicePath)
{
    DiskUsage usage;
    const QStringList lines = output.trimmed().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = fieldsOf(line);
        // columns() reads up to field 4, so shorter lines are dropped. The heading has enough
        // fields but matches none of the tests below.
        if (fields.isEmpty() || fields.size() <= 4)
            continue;
        // The mount points as the tool prints them on the panel.
        if (fields.last() == QLatin1String("/")) {
            usage.hasOs = true;
            usage.os = columns(fields);
        }
        if (fields.last() == QLatin1String("/home/quelto")) {
            usage.hasData = true;
            usage.data = columns(fields);
        }
        // The three tests are independent, so one line may fill several entries, and a later match
        // replaces an earlier one. Fields are never empty, so an empty device path matches no
        // line.
        if (fields.first() == usbDevicePath) {
            usage.hasUsb = true;
            usage.usb = columns(fields);
        }
    }
    return usage;
}

double CMemoryUsage::toMegabytes(const QString &size)
{
    if (size.isEmpty())
        return 0.0;
    const QChar unit = size.at(size.size() - 1);
    // The last character is the unit and the rest the number: "14.2G" gives 14.2 * 1024 = 14540.8.
    // "512K" ends as 0, so space given in kilobytes counts as none.
    const double number = size.left(size.size() - 1).trimmed().toDouble();
    if (unit == QLatin1Char('G'))
        return number * 1024.0;
    if (unit == QLatin1Char('M'))
        return number;
    if (unit == QLatin1Char('T'))
        return number * 1048576.0;
    return 0.0;
}

void CMemoryUsage::checkRAM()
{
    Figures ram;
    // When "free" gives no usable line, the previous RAM values stay in place.
    if (!parseFree(runTool(QStringLiteral("free"), {QStringLiteral("-m")}), &ram))
        return;
    GlobalVariablesBase::setRam_TotalSize(ram.total);
    GlobalVariablesBase::setRam_UsedSize(ram.used);
    GlobalVariablesBase::setRam_FreeSize(ram.free);
    GlobalVariablesBase::setRam_UsedPercentage(ram.percentage);
}

void CMemoryUsage::updateMemoryUsage()
{
    // Cleared before measuring, so that a stick that has been pulled out leaves no old figures.
    // The SD-card values are not cleared and keep their last state if their row is missing.
    GlobalVariablesBase::setUsb_TotalSize(QString());
    GlobalVariablesBase::setUsb_UsedSize(QString());
    GlobalVariablesBase::setUsb_FreeSize(QString());
    GlobalVariablesBase::setUsb_UsedPercentage(QString());
    GlobalVariablesBase::setUsb_Connected(false);

    ExternalStorage::usbStorageDevice stick;
    if (m_usbManagement)
        stick = m_usbManagement->getUsbStorageDeviceFromList(m_usbManagement->getIndexOfLastInsertUSB());
    // "df" lists mounted file systems, so the stick has to be mounted before it runs. The result
    // is kept to decide on the unmount at the end.
    const bool mounted = m_usbManagement && !stick.isEmpty() && m_usbManagement->mount(stick);

    // Runs without a stick as well, because the SD-card rows come from the same output.
    const DiskUsage usage = parseDf(runTool(QStringLiteral("df"), {QStringLiteral("-h")}), stick.getDevPath());
    if (usage.hasOs) {
        GlobalVariablesBase::setsdCardPart_OS_TotalSize(usage.os.total);
        GlobalVariablesBase::setsdCardPart_OS_UsedSize(usage.os.used);
        GlobalVariablesBase::setsdCardPart_OS_FreeSize(usage.os.free);
        GlobalVariablesBase::setsdCardPart_OS_UsedPercentage(usage.os.percentage);
    }
    if (usage.hasData) {
        GlobalVariablesBase::setsdCardPart_Data_TotalSize(usage.data.total);
        GlobalVariablesBase::setsdCardPart_Data_UsedSize(usage.data.used);
        GlobalVariablesBase::setsdCardPart_Data_FreeSize(usage.data.free);
        GlobalVariablesBase::setsdCardPart_Data_UsedPercentage(usage.data.percentage);
    }
    // The stick counts as connected when its device has a row in the output, whatever mount()
    // returned.
    if (usage.hasUsb) {
        GlobalVariablesBase::setUsb_TotalSize(usage.usb.total);
        GlobalVariablesBase::setUsb_UsedSize(usage.usb.used);
        GlobalVariablesBase::setUsb_FreeSize(usage.usb.free);
        GlobalVariablesBase::setUsb_UsedPercentage(usage.usb.percentage);
        GlobalVariablesBase::setUsb_Connected(true);
    }
    // Unmounts after "df" has finished, and not when mount() failed.
    if (mounted)
        (void)m_usbManagement->unmountUSB(stick);
    checkRAM();
}

double CMemoryUsage::getUSBFreeSpaceInMB()
{
    // Renews all the global figures and waits for both tools. Without a row for the stick the free
    // size is still the cleared text, which converts to 0.
    updateMemoryUsage();
    return toMegabytes(GlobalVariablesBase::getUsb_FreeSize());
}

} // namespace HMI
