#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace Installation {

// "copyOnceMapping.map" of a package's base component: the files that an update
// must not replace, per machine type. Every line that is not a comment ("#...")
// holds the machine-type number, ";" and a path relative to the home folder
// beginning with "/"; further fields are ignored. The generating operations build
// the file from a tree of machine-type folders named prefix + type number.
class CopyOnceMappingReader
{
public:
    CopyOnceMappingReader(const QString &path, QHash<int, QString> typeFolderPrefixes);

    // Reads the file; true when at least one machine type has an entry.
    bool read();
    // Whether the path contains one of the protected paths of the type
    // (case-sensitive substring).
    bool contains(const QString &path, int machineType);
    // Writes the header and the mapping to the file.
    bool createFile();
    // Adds every file below the folder that lies in a machine-type folder.
    bool addDirectoryContentRecursively(const QString &folder);

    QHash<int, QStringList> mapping() const { return m_mapping; }

private:
    void interpretLine(const QString &line, QHash<int, QStringList> &mapping);
    void findFilesToMap(const QString &folder, QStringList &files);
    int findMachineTypeFromPath(const QString &path);
    void getRelativePathFromMachineType(QString &path);
    QString prefixInPath(const QString &path) const;

    QFile m_file;
    QHash<int, QStringList> m_mapping;
    QHash<int, QString> m_typeFolderPrefixes;
    const QString m_header;
};

} // namespace Installation
