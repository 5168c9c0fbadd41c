#pragma once

#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/Backend/cbackendbase.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "testing/support/stubtool.h"
#include "testing/support/testsupport.h"
#include "updater/Backend/Misc/clhomeutil.h"
#include "updater/Backend/chomescreen.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

// A panel home folder in the sandbox with the folder constants pointing at it, the
// machine log in its "Log/" folder and a stub "blkid" for the stick manager.
namespace HomeFixture {

inline QString homeDir()
{
    return TestSupport::sandboxPath(QStringLiteral("/home/quelto"));
}

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Starts every test from an empty home folder with the start values of the
// folder constants.
inline void resetPanel()
{
    QDir(homeDir()).removeRecursively();
    QVERIFY(QDir().mkpath(homeDir() + "/Log"));
    Config::Configuration::m_strDISK_APL = homeDir();
    Config::ConfigurationBase::m_strCONFIG_PATH = homeDir() + "/Configuration.ini";
    Config::ConfigurationBase::strTESTLAUF_DIR = homeDir() + "/Log/";
    Config::ConfigurationBase::strPARAM_CONFIG_DIR = homeDir() + "/Config/";
    Config::ConfigurationBase::strALARM_DIR = homeDir() + "/Alarms/";
    Config::Configuration::setValues({});
    Parameters::ParameterAccess::initialize();
    HMI::CLogMessage::setLogFolder([] { return Config::ConfigurationBase::strTESTLAUF_DIR; });
    CL_Home::Util::m_bBackupOK = false;
    CBackendBase::setImageVersionForTest(QStringLiteral("1.4"));
    TestSupport::StubTool::install(QStringLiteral("blkid"));
}

// The machine log lines of this year, without date and time.
inline QStringList machineLog()
{
    const QString path =
        Config::ConfigurationBase::strTESTLAUF_DIR + QStringLiteral("%1_Log.log").arg(QDate::currentDate().year());
    QStringList texts;
    const QStringList lines = TestSupport::readLines(path);
    for (int i = 1; i < lines.size(); ++i) // the first line is the header
        texts << lines.at(i).section(QLatin1Char(';'), 2);
    return texts;
}

inline QStringList strings(const QVariantList &list)
{
    QStringList out;
    for (const QVariant &v : list)
        out << v.toString();
    return out;
}

inline QVariant key(CHomeScreen &home, const char *name)
{
    return home.controlPropertyData()->value(QLatin1String(name));
}

} // namespace HomeFixture
