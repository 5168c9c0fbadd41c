// The zip library's file cipher: deciphering a container (AES or XOR) of the input's
// bytes, which must leave no target behind when it fails, and enciphering the input
// and deciphering it again, which must give the input back. Test keys only.
#include "fuzz/fuzzsupport.h"
#include "updater/ZipLib/ZipLibLibary/encryption.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    if (!Encryption::setKeyMaterial(QByteArrayLiteral("K3yForFuzzing-01"), QByteArrayLiteral("IvForFuzzing--02")))
        Fuzz::fail("test keys refused");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const uint8_t mode = in.byte();
    const auto type = (mode & 1) ? Encryption::AES : Encryption::XOR;
    const QByteArray bytes = in.rest();
    const QString folder = Fuzz::scratchFolder();
    const QString source = folder + QStringLiteral("/source.bin");
    const QString target = folder + QStringLiteral("/target.bin");
    const QString back = folder + QStringLiteral("/back.bin");
    QFile::remove(target);
    QFile::remove(back);
    Fuzz::writeFile(source, bytes);

    if (mode & 2) {
        QString encryptionVersion, libraryVersion;
        const bool ok = Encryption::decryptFile(source, target, type, &encryptionVersion, &libraryVersion);
        if (!ok && QFile::exists(target))
            Fuzz::fail("a failed deciphering left its target");
        if (libraryVersion.isEmpty() || encryptionVersion.isEmpty())
            Fuzz::fail("versions not set after deciphering");
        return 0;
    }
    if (!Encryption::encryptFile(source, target, type))
        Fuzz::fail("enciphering failed");
    if (!Encryption::decryptFile(target, back, type))
        Fuzz::fail("an enciphered file does not decipher");
    QFile f(back);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        Fuzz::fail("an enciphered file deciphers to other bytes");
    return 0;
}
