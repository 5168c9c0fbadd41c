/*
 * Removes old data from the panel (application folders, the configuration file, the alarms and the
 * operating hour totals) and compares the parameter files with the factory defaults. The click
 * handlers check access, call a worker that returns a bool, and turn that result into a closing
 * report. Workers report their own steps too, so one action leaves several lines. Successes go to
 * the log and the information list, failures to the error list. Only the removal of the old
 * application asks the operator first, so its work starts in the answer slot.
 */
#include "hmi_commonsource/Backend/Misc/commonconstants.h"
#include "hmi_commonsource/Backend/Misc/configuration.h"
#include "hmi_commonsource/Backend/Misc/cparametercompare.h"
#include "hmi_commonsource/Backend/Misc/hmiutil.h"
#include "hmi_commonsource/Backend/Misc/machineclasspaths.h"
#include "hmi_commonsource/Backend/Misc/parameteraccess.h"
#include "hmi_commonsource/CommonCore/Common/atomicfile.h"
#include "hmi_commonsource/CommonCore/Common/inputdrop.h"
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"
#include "updater/Backend/chomescreen.h"

#include <QDateTime>
#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Program folder and machine-class folder of each class whose old installation
// can be removed, in the order they are looked for.
const MachineType::MachineClass kApplicationClasses[] = {MachineType::Vorla, MachineType::Saw, MachineType::Milling};

} // namespace

// ---------------------------------------------------------------------------
// Old application

void CHomeScreen::deleteOldAppl_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    // The key names the property that enables the button, so a call from QML is refused while the
    // button is disabled.
    if (!accessGranted("m_ibDeleteOldAppl.enabled"))
        return;
    askQuestion(tr("DeleteOldApplication") + Language::question, m_deleteOldApplQuestion,
                &CHomeScreen::onAccepted_DeleteOldAppl);
}

void CHomeScreen::onAccepted_DeleteOldAppl(int answer)
{
    // Checks the button's key again together with the answer, since it may have changed after the
    // question was shown.
    if (!takeAnswer(m_deleteOldApplQuestion, answer, "m_ibDeleteOldAppl.enabled"))
        return;

    // Puts the logged-in user in front of the removal lines, so the log shows who started it.
    report(QStringLiteral("Username") + Language::colonSpace + m_strUser,
           tr("Username") + Language::colonSpace + m_strUser, true, true, false);
    report(QStringLiteral("DeleteOldApplication"), tr("DeleteOldApplication"), true, true, false);
    if (DeleteOldApplikation()) {
        report(QStringLiteral("DeleteOldApplication") + Language::colonSpace + QStringLiteral("Finished"),
               tr("DeleteOldApplication") + Language::colonSpace + tr("Finished"), true, true, false);
    } else {
        report(QStringLiteral("DeleteOldApplication") + Language::colonSpace + QStringLiteral("Error"),
               tr("DeleteOldApplication") + Language::colonSpace + tr("Error"), true, false, true);
    }
}

// Removes the installation of the first class whose program folder exists, then stops. If the
// folders of Saw and Milling are both present, Saw comes first in the list and Milling stays until
// another run. The result is true only if both the program folder and the class folder were
// removed.
bool CHomeScreen::DeleteOldApplikation()
{
    const QString home = Config::Configuration::m_strDISK_APL;
    for (const MachineType::MachineClass machineClass : kApplicationClasses) {
        const QString program = home + QLatin1Char('/') + MachineClassPaths::name(machineClass);
        // The program folder alone decides whether a class counts as installed; a class folder
        // without it is passed over.
        if (!QFileInfo(program).isDir())
            continue;
        report(QStringLiteral("RemovingFilesFromDirectory: ") + program,
               tr("RemovingFilesFromDirectory") + Language::colonSpace + program, true, true, false);
        // Both results are stored before they are combined. Joining the two calls directly with &&
        // would skip the class folder whenever the program folder could not be removed.
        const bool programRemoved = DeleteDirectoriesAndFiles(program);
        // No separator is put between home and folderPath(), unlike the program path above, so the
        // slash has to come from one of those two strings.
        const QString classFolder = home + MachineClassPaths::folderPath(machineClass) + QLatin1Char('/');
        report(QStringLiteral("RemovingFilesFromDirectory: ") + classFolder,
               tr("RemovingFilesFromDirectory") + Language::colonSpace + classFolder, true, true, false);
        const bool classRemoved = DeleteDirectoriesAndFiles(classFolder);
        return programRemoved && classRemoved;
    }
    // No program folder of any listed class was found. The caller shows this as an error, not as a
    // finished removal.
    return false;
}

bool CHomeScreen::DeleteDirectoriesAndFiles(QString path)
{
    QDir dir(path);
    report(QStringLiteral("RemovingFilesFromDirectory") + Language::colonSpace + dir.absolutePath(),
           tr("RemovingFilesFromDirectory") + Language::colonSpace + dir.absolutePath(), true, true, false);
    // The QDir only carries the path from here on; the deletion itself is left to removeTree().
    return removeRecursivelyDirection(dir);
}

bool CHomeScreen::removeRecursivelyDirection(QDir &dir)
{
    report(QStringLiteral("RemovingFilesFromDirectory") + Language::colonSpace + dir.absolutePath(),
           tr("RemovingFilesFromDirectory") + Language::colonSpace + dir.absolutePath(), true, true, false);
    return HMI::HmiUtil::removeTree(dir.absolutePath());
}

// ---------------------------------------------------------------------------
// Configuration file

void CHomeScreen::m_ibDeleteConfig_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted("m_ibDeleteConfig.enabled"))
        return;
    report(QStringLiteral("Username: ") + m_strUser, tr("Username") + Language::colonSpace + m_strUser, true, true,
           false);
    report(QStringLiteral("DeleteConfig"), tr("DeleteConfig"), true, true, false);
    if (DeleteOldConfig()) {
        report(QStringLiteral("DeleteConfig: Success"), tr("DeleteConfig") + Language::colonSpace + tr("Success"), true,
               true, false);
    } else {
        report(QStringLiteral("DeleteConfig: Error"), tr("DeleteConfig") + Language::colonSpace + tr("Error"), true,
               false, true);
    }
}

// Goes through DeleteFile(), so the configured path has to name a file or a link; a folder there
// is refused.
bool CHomeScreen::DeleteOldConfig()
{
    const QString path = Config::ConfigurationBase::m_strCONFIG_PATH;
    report(QStringLiteral("RemovingFilesFromDirectory: ") + path,
           tr("RemovingFilesFromDirectory") + Language::colonSpace + path, true, true, false);
    return DeleteFile(path);
}

bool CHomeScreen::DeleteFile(QString path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a link whose target is gone. The second test lets
    // such a link through, so that it can still be removed.
    if (!info.exists() && !info.isSymLink()) {
        report(QStringLiteral("DeletetionNotPossible. DirectoryNotFound: ") + path,
               tr("DeletetionNotPossible") + Language::dotSpace + tr("DirectoryNotFound") + Language::colonSpace + path,
               true, false, true);
        return false;
    }
    // Only files are removed here, never a folder.
    if ((info.isDir() && !info.isSymLink()) || !HMI::HmiUtil::removeTree(path)) {
        // Covers two cases with one text: the path is a real folder, or removeTree() failed. A
        // link to a folder is not taken for a folder and goes to removeTree().
        report(QStringLiteral("DeletetionNotPossible. FileNotFound: ") + path,
               tr("DeletetionNotPossible") + Language::dotSpace + tr("FileNotFound") + Language::colonSpace + path,
               true, false, true);
        return false;
    }
    report(QStringLiteral("RemovedFile: ") + path, tr("RemovedFile") + Language::colonSpace + path, true, true, false);
    return true;
}

// ---------------------------------------------------------------------------
// Alarms

void CHomeScreen::m_ibDeleteAlarm_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted("m_ibDeleteAlarm.enabled"))
        return;
    HMI::HmiUtil util;
    // Forwards the helper's own messages into the lists while deleteAlarms() runs. The direct
    // connection calls the slot at once, within the emit, so no message waits for the event loop.
    const QMetaObject::Connection connection =
        connect(&util, &HMI::HmiUtil::logProcess, this, &CHomeScreen::onLoggingRequested, Qt::DirectConnection);
    if (util.deleteAlarms()) {
        report(QStringLiteral("DeletedMachineAlarms"), tr("DeletedMachineAlarms"), true, true, false);
    } else {
        // Unlike the other failures here, this one goes to the error list only and is not logged
        // by this call.
        report(QStringLiteral("CouldNotDeleteMachineAlarms"), tr("CouldNotDeleteMachineAlarms"), false, false, true);
    }
    QObject::disconnect(connection);
}

// ---------------------------------------------------------------------------
// Total operating hours

bool CHomeScreen::BetriebsstundenLoeschen()
{
    const QString folder = Config::ConfigurationBase::strTESTLAUF_DIR;
    const QString totals = folder + QStringLiteral("/BS_Protokoll_") + QStringLiteral("Gesamt.log");
    // Without a totals file there is nothing to archive, and this counts as success.
    if (!QFileInfo::exists(totals))
        return true;
    // The name is exact to the minute: a run at 09:05 ends in _0905.log. If new totals appear and
    // a second run follows in that same minute, it meets the existing archive and fails instead of
    // replacing it.
    const QString archive = folder + QStringLiteral("/BS_Protokoll_") + QStringLiteral("Gesamt")
        + QStringLiteral("Bis_%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hhmm")))
        + QStringLiteral(".log");
    // Both paths are filled in by one arg() call, so a percent sign followed by a digit in the
    // first path is not taken for a placeholder.
    const QString copyText = QStringLiteral("CopyingFilesFrom%1To%2").arg(totals, archive);
    const QString copyTranslated = tr("CopyingFilesFrom%1To%2").arg(totals, archive);

    // The totals go only once the archive holds them: an archive that exists
    // already is never replaced, and a failed copy keeps the totals.
    bool copied = false;
    // The link test catches a link with a missing target, for which exists() is false; the name
    // counts as taken then too.
    if (!QFileInfo::exists(archive) && !QFileInfo(archive).isSymLink()) {
        QFile source(totals);
        if (source.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = source.readAll();
            // readAll() returns whatever it got even when reading breaks off. The error is
            // therefore checked first, and a partial read never reaches the archive.
            copied = source.error() == QFileDevice::NoError && Platform::writeFileAtomic(archive, bytes);
        }
    }
    if (!copied) {
        report(QStringLiteral("Error: ") + copyText, tr("Error") + Language::colonSpace + copyTranslated, true, false,
               true);
        // Leaves before the removal below, so the totals file has not been touched.
        return false;
    }
    report(copyText, copyTranslated, true, true, false);
    QFile totalsFile(totals);
    if (!totalsFile.remove()) {
        // The totals stay and still count; the archive keeps their copy.
        const QString reason = totalsFile.errorString();
        report(QStringLiteral("Error: RemovingFile: ") + totals + Language::colonSpace + reason,
               tr("Error") + Language::colonSpace + tr("RemovingFile") + Language::colonSpace + totals
                   + Language::colonSpace + reason,
               true, false, true);
        return false;
    }
    report(QStringLiteral("RemovingFile") + Language::colonSpace + totals,
           tr("RemovingFile") + Language::colonSpace + totals, true, true, false);
    return true;
}

// ---------------------------------------------------------------------------
// Parameter check

void CHomeScreen::m_ibCheckParam_Click()
{
    // A press made while this ran must not reach what it shows afterwards.
    const Frame::HeldBackInputDrop inputDrop;
    if (!accessGranted())
        return;
    // Has to come before Get(0, 0) below, whose value selects the factory folder, so that the
    // choice rests on freshly loaded parameters.
    Parameters::ParameterAccess::ReloadAll();

    const QString configFolder = Config::ConfigurationBase::strPARAM_CONFIG_DIR;
    // The class is taken from the text in the property map, not from an enum value. The text
    // "Lintu" stands for MachineType::Saw here.
    const QString machineClass = m_controlPropertyData.value(QStringLiteral("Maschinentyp")).toString();
    QString prefix;
    if (machineClass == QLatin1String("Vorla"))
        prefix = MachineClassPaths::typeFolderPrefix(MachineType::Vorla) + QStringLiteral("%1");
    else if (machineClass == QLatin1String("Lintu"))
        prefix = MachineClassPaths::typeFolderPrefix(MachineType::Saw) + QStringLiteral("%1");
    else if (machineClass == QLatin1String("Milling"))
        prefix = MachineClassPaths::typeFolderPrefix(MachineType::Milling) + QStringLiteral("%1");
    // The value of Get(0, 0) replaces %1, so a value of 12 gives the class prefix followed by 12
    // and a slash. A class text matching none of the three leaves the prefix empty, and the
    // comparison then runs against "/".
    const QString factoryFolder = prefix.isEmpty()
        ? QStringLiteral("/")
        : configFolder + prefix.arg(Parameters::ParameterAccess::Get(0, 0)) + QStringLiteral("/");

    // "Config" becomes "LogConfig" in the panel path only, never in the root prefix.
    const QString root = Platform::panelRoot();
    // With the root /tmp/Config and the folder /tmp/Config/data/Config, only /data/Config is
    // rewritten and the result is /tmp/Config/data/LogConfig. Replacing in the whole string would
    // change the root as well and lead to a folder outside it.
    QString logConfigFolder = configFolder;
    if (!root.isEmpty() && configFolder.startsWith(root + QLatin1Char('/')))
        logConfigFolder =
            root + configFolder.mid(root.size()).replace(QStringLiteral("Config"), QStringLiteral("LogConfig"));
    else
        logConfigFolder.replace(QStringLiteral("Config"), QStringLiteral("LogConfig"));

    report(QStringLiteral("CheckParameters ( Config / Factory settings )"),
           tr("CheckParameters") + QStringLiteral(" ( Config / ") + tr("Factory settings") + QStringLiteral(" )"), true,
           true, false);
    // A failure here is reported but does not stop the run, so the LogConfig folder is compared in
    // either case.
    if (!checkParameterFiles(configFolder, factoryFolder))
        report(QStringLiteral("CheckParametersFailed(Config)"),
               tr("CheckParametersFailed") + QStringLiteral("(Config)"), true, false, true);
    report(QStringLiteral("CheckParameters ( LogConfig / Factory settings)"),
           tr("CheckParameters") + QStringLiteral(" ( LogConfig / ") + tr("Factory settings") + QStringLiteral(" )"),
           true, true, false);
    if (!checkParameterFiles(logConfigFolder, factoryFolder))
        report(QStringLiteral("CheckParametersFailed(LogConfig)"),
               tr("CheckParametersFailed") + QStringLiteral("(LogConfig)"), true, false, true);
    // Shown whatever both comparisons returned. Differing values are listed for the operator to
    // judge, and nothing is corrected here.
    report(QStringLiteral("CheckParametersFinished. CheckDifferencesManually!"),
           tr("CheckParametersFinished") + Language::dotSpace + tr("CheckDifferencesManually") + Language::exclamation,
           true, true, false);
}

// Compares the two folders and reports each difference. The result says whether every row could be
// compared, not whether the values agree: differing values still give true. For example, one null
// row, one nameless row, one equal pair and two differing pairs give a count of 2 and the result
// false.
bool CHomeScreen::checkParameterFiles(QString machineFolder, QString factoryFolder)
{
    const ParameterUtil::CompareRows rows =
        ParameterUtil::CParameterCompare::CompareParameters(machineFolder, factoryFolder, false);
    bool result = true;
    int mismatches = 0;
    for (const ParameterUtil::CompareRow &row : rows) {
        // A null row has nothing to print, so it only turns the result false; the remaining rows
        // are still gone through.
        if (!row) {
            result = false;
            continue;
        }
        // A row without a parameter name carries a message in its description instead of a pair of
        // values. It is shown as it stands, untranslated, and is not counted as a mismatch.
        if (row->getParamName().isEmpty()) {
            report(row->getDescription(), row->getDescription(), true, true, false);
            result = false;
            continue;
        }
        if (row->getLeftValue() == row->getRightValue())
            continue;
        // Counts only named rows whose two values differ; the left value is the machine's, the
        // right one the default.
        ++mismatches;
        const QString head = QStringLiteral("%1 ID%2 (%3) | ")
                                 .arg(row->getParamFileName())
                                 .arg(row->getParamId())
                                 .arg(row->getParamName());
        report(head
                   + QStringLiteral("On machine: %1 | Default on USB: %2")
                         .arg(row->getLeftValue())
                         .arg(row->getRightValue()),
               head + tr("On machine") + QStringLiteral(": %1 | ").arg(row->getLeftValue()) + tr("Default on USB")
                   + QStringLiteral(": %1").arg(row->getRightValue()),
               true, true, false);
    }
    // Reported even when the count is 0, so a run without differences also leaves a line.
    report(QStringLiteral("ParameterMismatchesFound: %1").arg(mismatches),
           tr("ParameterMismatchesFound") + Language::colonSpace + QString::number(mismatches), true, true, false);
    return result;
}
