/*
 * Turns Qt messages into time-stamped lines, appends them to the debug log and passes them on to
 * the handler saved at start-up. The constructor settles the file name, moves older logs aside and
 * then installs customMessageOutput, which gives its line to saveToLogFile. Qt takes a plain
 * function as handler, so the path, the debug switch and the pending lines are static, and one
 * mutex serialises the handler.
 */
#include "hmi_commonsource/Backend/Misc/cmessagehandler.h"

#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QQueue>
#include <QTextStream>
#include <QTime>

Q_LOGGING_CATEGORY(LogMessageHandler, "msgHandler")

namespace Logging {

namespace {

// Joins category, rule suffix and line break, as in "qt.quick.focus.debug=false\n". The
// binding-removal category is also in the list, so it gets a debug rule here and an info rule as
// the last line, without a trailing break.
QString buildQtCategoryRules()
{
    const QStringList categories = {
        CAT_QTFONTDB,       CAT_QTFONTMATCH,   CAT_QTCACHE,       CAT_QTFILE,       CAT_QTOPENGLDC,
        CAT_QTXKBCOMP,      CAT_QTQPAGL,       CAT_QTQPAXDND,     CAT_QTQPAEVENTS,  CAT_QTQPAEVENTREAD,
        CAT_QTQPAINEVENTS,  CAT_QTASM,         CAT_QTGUIICC,      CAT_QTSCMAP,      CAT_QTFOCUS,
        CAT_QTMOUSE,        CAT_QTMOUSETARGET, CAT_QTPTREVENT,    CAT_QTPTRGRAB,    CAT_QTIMAGE,
        CAT_QTCTRLSTYLE,    CAT_QTCTRLTUMB,    CAT_QTCTRLTUMBV,   CAT_QTHOVER,      CAT_QTDIRTY,
        CAT_QTITEMVIEW_DR,  CAT_QTITEMVIEW_LC, CAT_QTDIALOGS,     CAT_QTSG_GENERAL, CAT_QTSG_RENDERLOOP,
        CAT_QTSG_TRENDERER, CAT_QTSG_TLOOP,    CAT_QTSG_TTEXTURE, CAT_QTSG_TGLYPH,  CAT_QTSG_TCOMP,
        CAT_QTDISKCACHE,    CAT_QTBINDINGREM};
    QString rules;
    for (const QString &category : categories)
        rules += category + CMD_DEBUG_DISABLED + SEPARATOR;
    return rules + CAT_QTBINDINGREM + CMD_INFO_DISABLED;
}

// Serialises the handler between threads. A message raised while the handler runs
// on the same thread never reaches it again (Qt prints it to stderr itself).
QMutex &handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

QString programFileName()
{
    // applicationFilePath() needs the application object. Before that exists, the name comes from
    // the target of the Linux link to the running executable.
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

} // namespace

// The texts joined here are inline constants of an included header, so they are initialised before
// this one.
const QString CMD_QT_DEFAULT_CAT_DISABLE = buildQtCategoryRules();
// Installing nullptr restores Qt's default handler and returns the one in force until then, hence
// the call during static initialisation, ahead of the constructor below.
const QtMessageHandler QT_DEFAULT_MESSAGE_HANDLER = qInstallMessageHandler(nullptr);

bool CMessageHandler::m_logDebug = true;
QString CMessageHandler::debugFilePath;

CMessageHandler::CMessageHandler(QString logFolder)
{
    qCDebug(LogMessageHandler) << "--- Message handler ---";
    // The name has to be known before the rotation renames by it, and the rotation has to precede
    // the installation, so that the first handled line starts a fresh file.
    setDefaultDebugFileName(logFolder);
    backupOldLogs();
    qInstallMessageHandler(&CMessageHandler::customMessageOutput);
}

CMessageHandler::~CMessageHandler() = default;

void CMessageHandler::setDefaultDebugFileName(QString logFolder)
{
    static const QString appName = programFileName();
    const QString folder = logFolder.isEmpty() ? Config::ConfigurationBase::strTESTLAUF_DIR : logFolder;
    {
        // The lock ends with this block. The log calls below may enter the handler, which takes
        // the same non-recursive mutex and would block for good.
        QMutexLocker lock(&handlerMutex());
        debugFilePath = folder + appName + QStringLiteral("_HMIDebugOutput.log");
    }
    const QString dir = QFileInfo(debugFilePath).absolutePath();
    if (!QDir(dir).exists()) {
        if (QDir().mkpath(dir))
            qCDebug(LogMessageHandler) << "Created directory:" << dir;
        else
            qCCritical(LogMessageHandler) << "Couldn't create output log file at:" << dir;
    }
}

void CMessageHandler::backupOldLogs()
{
    if (debugFilePath.isEmpty()) {
        qCWarning(LogMessageHandler) << "debugFilePath is empty or NULL, set default file name again";
        setDefaultDebugFileName(QString());
    }
    QString base = debugFilePath;
    base.remove(QStringLiteral(".log"), Qt::CaseSensitive);
    // Counts down so that each target is free before the rename, as QFile::rename does not
    // overwrite: #3 is deleted, #2 becomes #3, #1 becomes #2 and the current log becomes #1.
    for (int generation = 3; generation >= 1; --generation) {
        const QString target = base + QStringLiteral("#%1.log").arg(generation);
        if (generation == 3 && QFileInfo::exists(target))
            QFile::remove(target);
        const QString source =
            generation == 1 ? base + QStringLiteral(".log") : base + QStringLiteral("#%1.log").arg(generation - 1);
        if (QFileInfo::exists(source) && !QFile::rename(source, target))
            qCWarning(LogMessageHandler) << "Couldn't rename" << source << "to" << target;
    }
}

void CMessageHandler::customMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QMutexLocker lock(&handlerMutex());
    // Qt leaves function and line unset in release builds unless the message context is compiled
    // in.
    const QString function = context.function ? QString::fromUtf8(context.function) : QString();
    const QString category = context.category ? QString::fromUtf8(context.category) : QString();
    const QString lineNumber = context.line != 0 ? QString::number(context.line) : QString();

    QString line = QStringLiteral("%1 ").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    switch (type) {
    case QtDebugMsg:
        // A suppressed debug message reaches neither the file nor the console.
        if (!m_logDebug)
            return;
        line += QStringLiteral("DEBUG: %1").arg(message);
        break;
    case QtInfoMsg:
        line += QStringLiteral("INFO: %1").arg(message);
        break;
    case QtWarningMsg:
        line += QStringLiteral("WARNING: %1").arg(message);
        break;
    case QtCriticalMsg:
        line += QStringLiteral("CRITICAL: %1").arg(message);
        break;
    case QtFatalMsg:
        line += QStringLiteral("FATAL: %1").arg(message);
        break;
    default:
        line += QStringLiteral("%1: %2").arg(category, message);
        break;
    }
    if (context.function || context.line != 0)
        line += QStringLiteral("  |  FUNC: %1 - LINE: %2").arg(function, lineNumber);

    saveToLogFile(line);
    QT_DEFAULT_MESSAGE_HANDLER(type, context, line);
}

void CMessageHandler::saveToLogFile(QString line)
{
    // The queue has no lock of its own; customMessageOutput calls this with the handler mutex
    // held.
    static QQueue<QString> unsavedMessages;
    QFile file(debugFilePath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        QTextStream out(&file);
        out.setCodec("UTF-8");
        while (!unsavedMessages.isEmpty())
            out << unsavedMessages.dequeue() << '\n';
        out << line << '\n';
        out.flush();
        file.close();
        return;
    }
    unsavedMessages.enqueue(line);
    qCWarning(LogMessageHandler).nospace()
        << "Couldn't open debug output file, stashed message in buffer. (" << unsavedMessages.size() << ")";
    // At most ten lines stay pending: the eleventh makes the size 11, and the oldest line is
    // dropped.
    if (unsavedMessages.size() > 10) {
        qCCritical(LogMessageHandler) << "Popping from debug output buffer!";
        unsavedMessages.dequeue();
    }
}

bool CMessageHandler::logDebug() const
{
    return m_logDebug;
}

void CMessageHandler::setLogDebug(bool logDebug)
{
    // The signal is emitted on a real change alone. The switch is static, so it applies to all
    // instances, but just the object called emits.
    if (m_logDebug == logDebug)
        return;
    m_logDebug = logDebug;
    emit logDebugChanged();
}

} // namespace Logging
