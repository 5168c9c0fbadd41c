// The JSON job files of the SFTP upload ("sftp_push_data.json") with the stored
// passwords in them. An entity that was read and is valid is written back and reads
// as the same entity.
#include "fuzz/fuzzsupport.h"
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/Storage/ijobparser.h"

#include <sanitizer/lsan_interface.h>

#include <vector>

// Qt 5.15's JSON parser leaks the earlier value of a repeated key when that value is
// an object or an array (inside QJsonDocument::fromJson, in functions without names
// that no suppression can match). Leak detection is off for this target, per input
// and at exit; the parser of the job file allocates nothing by hand.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static std::vector<char *> arguments(*argv, *argv + *argc);
    static char noLeaks[] = "-detect_leaks=0";
    arguments.push_back(noLeaks);
    arguments.push_back(nullptr);
    *argc = int(arguments.size()) - 1;
    *argv = arguments.data();
    __lsan_disable();
    Fuzz::quietStart();
    Encryption::EncryptedPassword::setPhrases(QStringLiteral("Oka plesi tromb gavilo"),
                                              QStringLiteral("bemitol sorke flintaven"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/sftp_push_data.json");
    const QString copy = Fuzz::scratchFolder() + QStringLiteral("/sftp_push_copy.json");
    Fuzz::writeFile(path, QByteArray(reinterpret_cast<const char *>(data), int(size)));
    QFile::remove(copy);

    FileTransfer::JsonJobFileParser parser(path);
    bool ok = false;
    const QList<FileTransfer::FileTransferConfig> entities = parser.parse(&ok);
    if (ok != (entities.size() == 2))
        Fuzz::fail("ok does not match the entities read");
    FileTransfer::JsonJobFileParser writer(copy);
    for (const FileTransfer::FileTransferConfig &entity : entities) {
        const QString password = entity.password.getPassword();
        if (!writer.write(entity))
            continue; // invalid entities are refused
        bool copyOk = false;
        const QList<FileTransfer::FileTransferConfig> back = writer.parse(&copyOk);
        if (!copyOk || back.size() != 2)
            Fuzz::fail("a written job file does not read back");
        const FileTransfer::FileTransferConfig &again =
            back.at(entity.uploadType == FileTransfer::UploadType::MachineData ? 0 : 1);
        if (again.password != entity.password || again.password.getPassword() != password
            || again.remoteUrl != entity.remoteUrl || again.userName != entity.userName
            || again.uploadData.size() != entity.uploadData.size() || again.automaticUpload != entity.automaticUpload)
            Fuzz::fail("an entity changed on its way through the file");
    }
    return 0;
}
