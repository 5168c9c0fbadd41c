/*
 * Runs "free" and "df", splits their tables into columns and publishes the figures as backend
 * values. A full refresh clears the stick's values, mounts the stick, reads the df table, unmounts
 * the stick again and ends with the RAM figures. The free space of the stick is then worked out
 * from the published text, so that query triggers a full refresh as well.
 */
#include "hmi/shell/base/cmemoryusage.h"

#include "hmi/shell/base/backendvalues.h"
#include "hmi_commonsource/CommonCore/Common/processrunner.h"

#include <QStringList>

namespace HMI {

namespace {

// Shared by all callers, because checkRAM runs without an object.
int g_toolTimeoutMs = 30000;

// The tool's output up to the first NUL byte; empty when it did not finish in time.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    // The parsers need the C locale's labels and number format.
    const Platform::ProcessResult result =
        Platform::runProcess(program, arguments, Platform::ProcessOptions::withTimeout(g_toolTimeoutMs, true));
    // The exit code is not tested: df can end with an error for one file system and still have
    // printed usable lines for the others.
    if (!result.started || result.timedOut)
        return QString();
    QByteArray bytes = result.standardOutput;
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

QStringList fieldsOf(const QString &line)
{
    // The tools pad their columns with several blanks; without skipping the empty parts the column
    // indexes would shift from line to line.
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void setText(const QString &key, const QString &value)
{
    HMI::BackendValues::set(key, QVariant(value));
}

// Needs at least five fields, which the caller checks. In df's table these are the device, size,
// used, available and the percentage.
void setFour(const QString &group, const QStringList &fields)
{
    setText(group + QStringLiteral(".TotalSize"), fields.at(1));
    setText(group + QStringLiteral(".UsedSize"), fields.at(2));
    setText(group + QStringLiteral(".FreeSize"), fields.at(3));
    setText(group + QStringLiteral(".UsedPercentage"), fields.at(4));
}

} // namespace

CMemoryUsage::CMemoryUsage(QObject *parent)
    : QObject(parent)
{ }

void CMemoryUsage::setToolTimeout(int ms)
{
    g_toolTimeoutMs = ms;
}

void CMemoryUsage::setUsbStickAccess(UsbStickAccess access)
{
    // A callback may be left unset, since updateMemoryUsage tests each one before calling it.
    m_usb = std::move(access);
}

void CMemoryUsage::checkRAM()
{
    const QStringList lines =
        toolOutput(QStringLiteral("free"), {QStringLiteral("-m")}).trimmed().split(QLatin1Char('\n'));
    QStringList mem;
    for (const QString &line : lines) {
        const QStringList fields = fieldsOf(line);
        if (fields.size() > 4 && fields.first() == QLatin1String("Mem:")) {
            mem = fields;
            break;
        }
    }
    // Without a usable "Mem:" line the earlier RAM figures stay as they are.
    if (mem.isEmpty())
        return;
    setText(QStringLiteral("Ram.TotalSize"), mem.at(1) + QLatin1Char('M'));
    setText(QStringLiteral("Ram.UsedSize"), mem.at(2) + QLatin1Char('M'));
    setText(QStringLiteral("Ram.FreeSize"), mem.at(3) + QLatin1Char('M'));
    const double total = mem.at(1).toDouble();
    const double used = mem.at(2).toDouble();
    // The test of the total avoids a division by zero. With 4000 MB in total and 1000 MB used the
    // text becomes "25.0%".
    const double percentage = (total > 0 && used > 0) ? used * 100.0 / total : 0.0;
    setText(QStringLiteral("Ram.UsedPercentage"), QString::number(percentage, 'f', 1) + QLatin1Char('%'));
}

void CMemoryUsage::updateMemoryUsage()
{
    const QString usb = QStringLiteral("Usb");
    // Cleared first, so that a stick that was pulled out does not leave its old figures behind.
    for (const char *key : {"Usb.TotalSize", "Usb.UsedSize", "Usb.FreeSize", "Usb.UsedPercentage"})
        setText(QString::fromLatin1(key), QString(QLatin1String("")));
    HMI::BackendValues::set(QStringLiteral("Usb.Connected"), QVariant(false));

    ExternalStorage::usbStorageDevice stick;
    if (m_usb.lastInserted)
        stick = m_usb.lastInserted();
    bool mounted = false;
    // df lists mounted file systems, so the stick has to be mounted before df runs and may be
    // released only afterwards.
    if (!stick.isEmpty() && m_usb.mount)
        mounted = m_usb.mount(stick);
    const QString device = stick.getDevPath();

    const QStringList lines =
        toolOutput(QStringLiteral("df"), {QStringLiteral("-h")}).trimmed().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList fields = fieldsOf(line);
        if (fields.size() < 5)
            continue;
        if (fields.last() == QLatin1String("/"))
            setFour(QStringLiteral("sdCardPart_OS"), fields);
        // A mount point name in df's output, not a file of this program.
        if (fields.last() == QLatin1String("/home/quelto"))
            setFour(QStringLiteral("sdCardPart_Data"), fields);
        if (fields.first() == device) {
            setFour(usb, fields);
            HMI::BackendValues::set(QStringLiteral("Usb.Connected"), QVariant(true));
        }
    }

    if (mounted && m_usb.unmountUSB)
        m_usb.unmountUSB(stick);
    checkRAM();
}

double CMemoryUsage::getUSBFreeSpaceInMB()
{
    updateMemoryUsage();
    const QString free = HMI::BackendValues::get(QStringLiteral("Usb.FreeSize")).toString();
    if (free.isEmpty())
        return 0.0;
    // df -h ends its sizes with a unit letter: "1.5G" gives 1.5 × 1024 = 1536 MB. Sizes in K or
    // without a unit count as 0.
    const QChar unit = free.at(free.size() - 1);
    const double number = free.left(free.size() - 1).trimmed().toDouble();
    if (unit == QLatin1Char('T'))
        return number * 1048576.0;
    if (unit == QLatin1Char('G'))
        return number * 1024.0;
    if (unit == QLatin1Char('M'))
        return number;
    return 0.0;
}

} // namespace HMI
