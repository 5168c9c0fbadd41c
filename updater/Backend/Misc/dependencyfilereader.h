#pragma once

#include "updater/Backend/MachineType/machineclass.h"

#include <QHash>
#include <QString>

namespace Version {

// The dependency file of a machine package ("software_dependencies.csv"): per
// machine type the last software version that may be installed on it, and per
// software version the lowest panel image version it needs. Two sections, opened
// by a line holding "MachineType" or "Imageversion", each with rows "key;version".
class DependencyFileReader
{
public:
    DependencyFileReader() = default;

    // Reads the file, then removes it when asked. False when it cannot be opened;
    // the tables are empty then.
    bool read(const QString &path, bool removeFile);

    // True when the panel's image is not below the minimum the file names for the
    // software version (no row: true). Otherwise false, with "V" and the minimum in
    // requiredVersion. An empty software version is never valid.
    bool hasVaildImage(const QString &imageVersion, const QString &softwareVersion,
                       QString *requiredVersion = nullptr) const;

    // True when the software version is not above the last version the file names
    // for the machine type (no row: true). Otherwise false, with "V" and that
    // version in lastValidVersion. An empty software version is never valid.
    bool hasVaildMachineType(MachineType::MachineTypeNumber machineType, const QString &softwareVersion,
                             QString *lastValidVersion = nullptr) const;

private:
    void readMachineTypeSection(const QStringList &lines);
    void readImageSection(const QStringList &lines);

    QHash<qint32, QString> m_machineTypeVersions;
    QHash<QString, QString> m_imageVersions;
};

} // namespace Version
