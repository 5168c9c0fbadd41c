/*
 * Runs the panel's touch calibration program once the display is confirmed as 10 inches.
 * calibrate() asks CHomeScreen for the size and hands over to calibrate10InchDisplay(), which
 * turns the result of the process into true, or into false and an error text that the home screen
 * fetches for its status line.
 */
#include "display/Backend/calibratedisplay.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "display/Backend/chomescreen.h"
#include "hmi_commonsource/Backend/Misc/frontendhooks.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/systemseam.h"

#include <QDebug>

namespace HMI {

namespace {

void logCalibration(QString text)
{
    CLogMessage::LogEichung(text);
}

// Text up to the first NUL byte, as UTF-8.
QString textOf(QByteArray bytes)
{
    const int nul = bytes.indexOf('\0');
    // Without a NUL byte indexOf() gives -1 and the whole text is kept.
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

} // namespace

CalibrateDisplay::CalibrateDisplay(QObject *parent)
    : QObject(parent)
{ }

CalibrateDisplay::~CalibrateDisplay() = default;

bool CalibrateDisplay::calibrate()
{
    logCalibration(QStringLiteral("bool HMI::CalibrateDisplay::calibrate()"));
    // getDisplaySize() returns Unknown when the parameter and the Linux display mode disagree,
    // after showing a message of its own, so that case ends in the refusal below as well.
    if (CHomeScreen::getDisplaySize() == CHomeScreen::Inch10)
        return calibrate10InchDisplay();

    const QString message = tr("CalibrationOnlyFor %1 Display").arg(QStringLiteral("10\""));
    FrontendHooks::showMessage(message);
    logCalibration(message);
    return false;
}

bool CalibrateDisplay::calibrate10InchDisplay()
{
    logCalibration(QStringLiteral("bool HMI::CalibrateDisplay::calibrate10InchDisplay()"));
    qCInfo(lcDisplay) << "Starting kv-calibrate";
    const Platform::ProcessResult result = Platform::System::runTool(QStringLiteral("kv-calibrate"), {});
    qCInfo(lcDisplay) << "kv-calibrate ended, exit code" << result.exitCode;
    if (result.succeeded())
        return true;

    // A program that could not start or crashed has no error output of its own:
    // the reason why stands in for it.
    if (!result.started || result.crashed || result.timedOut)
        m_errorMessage =
            result.errorText.isEmpty() ? QStringLiteral("kv-calibrate could not be run") : result.errorText;
    else
        m_errorMessage = textOf(result.standardError);
    logCalibration(m_errorMessage);
    qCDebug(lcDisplay) << result.standardError;
    return false;
}

} // namespace HMI
