#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// Makes enciphered machine packages as the package makers do, for tests: each
// component tree is zipped and XOR-enciphered into "<name>.bin", plain files may
// lie beside the components, "Credentials.cred" lists all of these, and an
// enciphered "extractionMapping.bin" may be added unlisted. The result is one zip
// "<machineClass>_<version>.zip" or the same files loose in a folder. The cipher
// keys must have been set (Encryption::setKeyMaterial) before.
namespace TestSupport {

struct PackageComponent
{
    QString name; // "Base" or a machine-type number: the file "<name>.bin"
    QString sourceTree; // the folder whose content the component's zip holds
    QByteArray copyOnceMapping; // when not empty, "copyOnceMapping.map" at the top of the zip
};

struct PackageSpec
{
    QString machineClass; // "Vorla"
    QString version; // "V4.6.1", also the version of the integrity list
    QList<PackageComponent> components;
    QMap<QString, QString> plainFiles; // name beside the components -> source file
    QByteArray extractionMapping; // when not empty, the plain text of "extractionMapping.bin"
    bool zipped = true; // one zip, or the files loose in the output folder
};

class PackageBuilder
{
public:
    // The zip's path, or the output folder when loose; empty on failure, with the
    // reason in error.
    static QString build(const PackageSpec &spec, const QString &outputFolder, QString *error = nullptr);
};

} // namespace TestSupport
