// The lists of an update package: the enciphered integrity list ("Credentials.cred",
// read as deciphered from the input or enciphered from it first) and the copy-once
// mapping ("copyOnceMapping.map") with a look-up of a path from the input.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/Backend/Misc/credentialsmanager.h"
#include "updater/Backend/Misc/copyoncemappingreader.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    // The keys are set once, before any list is enciphered or read; being fixed, they let a saved
    // input give the same list again.
    if (!Encryption::setKeyMaterial(QByteArrayLiteral("K3yForFuzzing-01"), QByteArrayLiteral("IvForFuzzing--02")))
        Fuzz::fail("test keys refused");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const uint8_t mode = in.byte();
    const QString folder = Fuzz::scratchFolder() + QStringLiteral("/package");
    // Empties the folder, so that files of an earlier input cannot affect this one.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    // Odd modes take the mapping, even ones the integrity list, where bit 1 decides the
    // enciphering: 4 stores the bytes as they are, 6 enciphers them first.
    if (mode % 2) {
        const QString path = folder + QStringLiteral("/copyOnceMapping.map");
        const int type = in.byte();
        const QString probe = QString::fromUtf8(in.take(in.byte() % 64));
        Fuzz::writeFile(path, in.rest());
        // The one type the reader is given is also the one asked for below; neither answer counts
        // as an error.
        Installation::CopyOnceMappingReader reader(path, {{type, QStringLiteral("Type")}});
        reader.read();
        reader.contains(probe, type);
        return 0;
    }

    const QString list = folder + QStringLiteral("/Credentials.cred");
    const QByteArray bytes = in.rest();
    if (mode & 2) {
        const QString plain = folder + QStringLiteral("/plain.txt");
        Fuzz::writeFile(plain, bytes);
        if (!Encryption::encryptFileAndRemove(plain, list, Encryption::XOR))
            Fuzz::fail("list not enciphered");
    } else {
        Fuzz::writeFile(list, bytes);
    }
    Fuzz::writeFile(folder + QStringLiteral("/f.bin"), QByteArrayLiteral("content"));
    Installation::CredentialsManager manager;
    manager.readCredentials(list);
    manager.getVersion();
    manager.verifyFile(folder + QStringLiteral("/f.bin"));
    // Holds in one direction only: an invalid list must give the fixed text, while the version of
    // a valid one is not checked.
    if (!manager.isVaild() && manager.getVersion() != QStringLiteral("INVALID CREDENTIALS"))
        Fuzz::fail("a list that is not genuine names a version");
    return 0;
}
