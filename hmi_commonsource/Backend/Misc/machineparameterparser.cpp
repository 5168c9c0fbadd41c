/*
 * Holds the parameter files of a folder as a list of MachineParameterFile objects, each of which
 * reads itself when it is created. ReadAll replaces the whole list, while Read adds or refreshes a
 * single entry; both can then match the records against the description file. Writing goes back
 * through the held objects, so a file has to be read before it can be written. The last folder
 * used is static and thus shared by all parsers.
 */
#include "hmi_commonsource/Backend/Misc/machineparameterparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi_commonsource/Backend/Misc/errorbox.h"
#include "hmi_commonsource/Backend/Misc/updaterrecordfile.h"
#include "hmi_commonsource/CommonCore/Common/parameterfileformat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace Parameters {

QString MachineParameterParser::m_strLastDir;

MachineParameterParser::MachineParameterParser(QObject *parent)
    : QObject(parent)
{ }

MachineParameterParser::~MachineParameterParser() = default;

QStringList MachineParameterParser::GetAllMachineParameterFilesInDirectory(QString folder)
{
    // Hidden and system entries count here.
    return ParameterFileFormat::parameterFileNames(folder, QDir::Files | QDir::Hidden | QDir::System);
}

qint8 MachineParameterParser::getNumberOfParameterFilesInDirectory(QString folder)
{
    return qint8(GetAllMachineParameterFilesInDirectory(folder).size());
}

void MachineParameterParser::ReadAll(QString folder, bool mapDescriptions)
{
    m_strLastDir = folder;
    // The old file objects go before the new ones are read, so pointers taken earlier from
    // getParameterFiles() must not be used after this call.
    deleteFiles();
    const QDir dir(folder);
    const QStringList names = GetAllMachineParameterFilesInDirectory(folder);
    for (const QString &name : names)
        m_listFiles.append(new MachineParameterFile(dir.absoluteFilePath(name)));
    if (mapDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
}

bool MachineParameterParser::Read(QString filePath, bool mapDescriptions)
{
    if (!QFileInfo::exists(filePath))
        return false;
    auto *file = new MachineParameterFile(filePath);
    bool replaced = false;
    for (int i = 0; i < m_listFiles.size(); ++i) {
        // Paths are compared as text. ReadAll stores absolute paths, so the same absolute form is
        // needed here to refresh an entry instead of appending one. A refreshed entry keeps its
        // place in the list.
        if (m_listFiles.at(i)->getFilePath() == filePath) {
            delete m_listFiles.at(i);
            m_listFiles[i] = file;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_listFiles.append(file);
    if (mapDescriptions)
        ReadAndMapParameterDescriptions(MachineParamDescription::m_strCONFIG_PATH);
    return true;
}

// Each file goes to the path it stores; the folder given here is only remembered as the last one.
void MachineParameterParser::WriteAll(QString folder)
{
    m_strLastDir = folder;
    for (MachineParameterFile *file : qAsConst(m_listFiles))
        (void)file->Write();
}

// The result tells whether a held file matched the path, not whether writing it succeeded.
bool MachineParameterParser::Write(QString filePath)
{
    MachineParameterFile *file = fileOf(filePath);
    if (!file)
        return false;
    (void)file->Write();
    return true;
}

MachineParameterParser *MachineParameterParser::GetInstance(QString folder)
{
    auto *parser = new MachineParameterParser(QCoreApplication::instance());
    parser->ReadAll(folder, true);
    return parser;
}

QString MachineParameterParser::getLastDir()
{
    return m_strLastDir;
}

QList<MachineParameterFile *> MachineParameterParser::getParameterFiles() const
{
    return m_listFiles;
}

void MachineParameterParser::ReadAndMapParameterDescriptions(QString descriptionFilePath)
{
    ReadAndMapParameterDescriptions(descriptionFilePath, m_listFiles);
}

// Matches by record id and file base name, not by position: id 12 in "Par07.par" takes the
// description with id 12 and file name "Par07". If several descriptions match, the last one wins,
// as the inner loop runs to its end.
void MachineParameterParser::ReadAndMapParameterDescriptions(QString descriptionFilePath,
                                                             QList<MachineParameterFile *> files)
{
    // Only a missing file is created with default texts, so descriptions edited in an existing one
    // survive.
    if (!QFileInfo::exists(descriptionFilePath)) {
        try {
            MachineParamDescription::CreateDefaultDummyDescriptionFile(descriptionFilePath);
        } catch (const std::exception &e) {
            qCCritical(lcUpdater) << "Exception:" << e.what();
            HMI::ErrorBox::show(
                QCoreApplication::translate("Parameters::MachineParameterParser", "CreationOfFileFailed %1")
                    .arg(descriptionFilePath));
        }
    }
    const QList<MachineParamDescription *> descriptions =
        Common::UpdaterParser<MachineParamDescription>::Read(descriptionFilePath);
    for (MachineParameterFile *file : qAsConst(files)) {
        const QString baseName = QFileInfo(file->getFilePath()).baseName();
        // The list is a copy, but its shared pointers lead to the file's own records, so the
        // property set below reaches them.
        const auto params = file->getListParams();
        for (const auto &param : params) {
            for (MachineParamDescription *description : descriptions) {
                if (description->getId8() == param->getId() && description->getFileNameWithoutExt() == baseName)
                    param->setProperty("description", description->getDescription());
            }
        }
    }
    qDeleteAll(descriptions);
}

} // namespace Parameters
