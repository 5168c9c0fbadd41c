/*
 * Builds the surroundings a backend needs in a test, starts it against a simulated PLC and lets
 * the test question its QML home page and trace log. prepare() comes first: it writes the folders
 * and files, edits the symbol list and starts the simulator, whose address start() then hands to
 * the new backend. The static helpers keep no state: they look up the main window anew and
 * evaluate QML in it, or read the log file from disk.
 */
#include "tools/vorlafixture/backendfixture.h"

#include "hmi/home/homescreen.h"
#include "hmi/home/util/versioninfomodel.h"
#include "hmi/shell/app/cbackend.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "testing/support/stubtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

namespace VorlaFixture {

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() returns the number of bytes taken or -1, so a short write counts as a failure too.
    return file.write(content) == content.size();
}

} // namespace

BackendFixture::BackendFixture() = default;

BackendFixture::~BackendFixture()
{
    // The backend goes first, so that its shutdown still finds the PLC it is connected to.
    stop();
    m_simulator.stop();
}

QString BackendFixture::prepare(const QString &extraSymbols, const QStringList &symbolsFirst)
{
    if (!QDir().mkpath(Config::Configuration::m_strPROJECT_DIR)
        || !QDir().mkpath(QFileInfo(HMI::CExceptionLog::m_strPath).absolutePath())
        || !QDir().mkpath(Config::Constants::strDATA_DIR))
        return QStringLiteral("cannot create the machine folders");
    if (!writeFile(Config::Configuration::m_strDISK_APL + QStringLiteral("/plcapi.ini"), "WriteThroughReadCache=1\n"))
        return QStringLiteral("cannot write plcapi.ini");
    // The USB manager scans the sticks while the home screen is built.
    TestSupport::StubTool::install(QStringLiteral("blkid"));
    QFile machine(QStringLiteral(PLCSIM_FIXTURE_DIR "/machine.sym"));
    if (!machine.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the machine's symbols");
    QString machineSymbols = QString::fromUtf8(machine.readAll());
    // A fixture line begins with the symbol's name, up to the first semicolon. Each replacement
    // must match at least one line, so a mistyped name fails here instead of leaving the symbol
    // unchanged. This runs before the reordering, which therefore searches the replaced lines.
    if (!m_replacedSymbols.isEmpty()) {
        QStringList lines = machineSymbols.split(QLatin1Char('\n'));
        for (const auto &replacement : qAsConst(m_replacedSymbols)) {
            bool found = false;
            for (QString &line : lines) {
                if (line.section(QLatin1Char(';'), 0, 0).trimmed() == replacement.first) {
                    line = replacement.second;
                    found = true;
                }
            }
            if (!found)
                return QStringLiteral("no machine symbol ") + replacement.first;
        }
        machineSymbols = lines.join(QLatin1Char('\n'));
    }
    if (!symbolsFirst.isEmpty()) {
        QStringList lines = machineSymbols.split(QLatin1Char('\n'));
        QStringList front;
        // Takes the first match of each name out of the list: lines A, B, C, D with symbolsFirst
        // {C, A} become C, A, B, D. A line already taken is no longer found, so a name given twice
        // is an error unless the fixture lists it twice.
        for (const QString &name : symbolsFirst) {
            int found = -1;
            for (int i = 0; i < lines.size() && found < 0; ++i)
                if (lines.at(i).section(QLatin1Char(';'), 0, 0).trimmed() == name)
                    found = i;
            if (found < 0)
                return QStringLiteral("no machine symbol ") + name;
            front << lines.takeAt(found);
        }
        machineSymbols = (front + lines).join(QLatin1Char('\n'));
    }
    // The added line break keeps the first extra symbol off the fixture's last line.
    const QString symbols = machineSymbols + QLatin1Char('\n') + extraSymbols;
    const QString error = m_simulator.loadFixtureText(symbols, QStringLiteral("machine.sym"));
    if (!error.isEmpty())
        return error;
    if (!m_simulator.start())
        return m_simulator.errorString();
    return QString();
}

CBackend *BackendFixture::start()
{
    return start(plcAddress());
}

CBackend *BackendFixture::start(const QString &plcAddress)
{
    const QByteArray address = plcAddress.toLocal8Bit();
    // reset() deletes the old backend only after the new one is constructed, so call stop() before
    // starting a second time.
    m_backend.reset(new CBackend(address.constData(), nullptr));
    // The tests' home page records its calls for the tests that read them
    // (homePageCalls); a test that asks for none finds none, the start-up's included.
    if (!m_recordHomeCalls) {
        // Recording ends before the list is emptied, so no call can be added after the clearing.
        evaluate(QStringLiteral("homeScreen.recordingCalls = false"));
        clearHomePageCalls();
    }
    // The simulator answers the start-up's version request only where a test attaches
    // the behaviour for it. Unanswered, the request's time-out warning would fall at a
    // random point of a test on a busy machine, in the middle of a QML load check; the
    // request stays open for the test's life instead.
    if (CHomeScreen *home = m_backend->getHomeScreenObject()) {
        if (VersionInfoModel *versions = home->getVersionInfoModel(false)) {
            // One day, 86,400,000 ms, which fits an int. A timer that is already running keeps the
            // interval it was started with, so the active ones are started again below.
            versions->setRequestTimeout(24 * 3600 * 1000);
            const auto timers = versions->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
            for (QTimer *timer : timers)
                if (timer->isActive())
                    timer->start(versions->requestTimeout());
        }
    }
    return m_backend.get();
}

void BackendFixture::stop()
{
    m_backend.reset();
}

QObject *BackendFixture::mainWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    // The first Quick window with a QML context wins. A window made in C++ alone has no such
    // context and could not serve evaluate() as a scope.
    for (QWindow *window : windows)
        if (qobject_cast<QQuickWindow *>(window) && qmlContext(window))
            return window;
    return nullptr;
}

QVariant BackendFixture::evaluate(const QString &expression)
{
    QObject *root = mainWindow();
    // Without a window the result is an invalid QVariant, which callers turn into an empty list;
    // homePageCalls() thus cannot tell "no backend" from "no calls".
    if (!root)
        return QVariant();
    QQmlExpression e(qmlContext(root), root, expression);
    return e.evaluate();
}

QStringList BackendFixture::homePageCalls()
{
    QStringList calls;
    const QVariantList list = evaluate(QStringLiteral("homeScreen.calls")).toList();
    for (const QVariant &entry : list) {
        // An entry with the name "show" and the args 1 and "a" becomes "show(1, a)".
        const QVariantMap call = entry.toMap();
        QStringList args;
        for (const QVariant &arg : call.value(QStringLiteral("args")).toList())
            args << arg.toString();
        calls << call.value(QStringLiteral("name")).toString() + QLatin1Char('(') + args.join(QStringLiteral(", "))
                + QLatin1Char(')');
    }
    return calls;
}

QStringList BackendFixture::homePageCallArguments(const QString &name)
{
    QStringList arguments;
    const QVariantList list = evaluate(QStringLiteral("homeScreen.calls")).toList();
    for (const QVariant &entry : list) {
        const QVariantMap call = entry.toMap();
        if (call.value(QStringLiteral("name")).toString() == name)
            arguments << call.value(QStringLiteral("args")).toList().value(0).toString();
    }
    return arguments;
}

void BackendFixture::clearHomePageCalls()
{
    evaluate(QStringLiteral("homeScreen.calls = []"));
}

QStringList BackendFixture::traceLines()
{
    QFile file(HMI::CExceptionLog::m_strPath);
    // A log that cannot be opened gives an empty list, just as an empty one does.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

QStringList BackendFixture::traceTexts()
{
    QStringList texts;
    for (const QString &line : traceLines())
        texts << line.section(QLatin1Char(';'), 4);
    return texts;
}

} // namespace VorlaFixture
