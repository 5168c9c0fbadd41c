#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace TestPeers {

// Builds a raw-folder installation stick in a folder: InstallNeu, UpdateMTyp and
// UpdateFD below "<class word>/KV/<version>", with the root entries ReleaseNotes,
// Dorvin and Pelmar. Classes are numbered 1 Vorla, 2 Saw, 3 Milling, 4 XJP.
class RawStickBuilder
{
public:
    struct Parts
    {
        bool application = true; // InstallNeu tree with the class program file
        bool programFile = true; // "<word>/<word>" inside the application tree
        bool dependencyFile = true; // InstallNeu/.../Update/software_dependencies.csv
        bool machineType = true; // UpdateMTyp tree of each type
        bool markers = true; // class 1 marker files in the machine-type tree
        bool config = true; // Par*.par and *.cfg in the type's configuration
        bool factoryData = true; // standard factory data
        bool factoryR1 = false; // cutter type R1 factory data
        bool factoryR3 = false; // cutter type R3 factory data
        bool parameterUpdate = true; // ParameterUpdate/<T>/ParxxIDxx.par
        bool rootEntries = true; // ReleaseNotes, Dorvin, Pelmar
    };

    // root: the stick's mount folder, ending with "/".
    RawStickBuilder(const QString &root, int machineClass, const QString &version);

    void build(const QList<int> &types, const Parts &parts);

    static QString classWord(int machineClass);
    static QString typePrefix(int machineClass);
    static QString classFolder(int machineClass);

    // Folders of the built stick (single "/" between the parts).
    QString applicationFolder() const;
    QString machineTypeFolder(int type) const;
    QString configFolder(int type) const;
    // variant: "" for the standard data, "R1" or "R3".
    QString factoryDataFolder(int type, const QString &variant = QString()) const;
    QString parameterUpdateFile(int type) const;

    // The contents the builder writes.
    static QByteArray parameterFile(int module);
    static QByteArray parameterUpdateLines();
    static QByteArray dependencyLines(int type);

    // Writes the bytes, creating missing folders.
    static bool writeFile(const QString &path, const QByteArray &bytes);

private:
    QString typeFolder(int type) const;

    QString m_root;
    int m_class;
    QString m_version;
};

} // namespace TestPeers
