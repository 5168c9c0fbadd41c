// The I/O monitor's list folder: the tab-order file "iotabmapping.csv" and one list
// file read into a tree of rows, with a parameter module for the rows' conditions.
// Every tab must name a list file inside the folder, and the tree may hold header
// rows only at the top level, each with rows below it.
#include "fuzz/fuzzsupport.h"
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/programs/data/parameteraccess.h"
#include "testing/support/recordingsession.h"

#include <QDir>

// Points the reader at the scratch folder and reads its state.
class IoMonitorTestAccess
{
public:
    static void setListDirectory(InputOutputReader &r, const QString &folder) { r.m_listDirectory = folder; }
    static const InputOutputElement *root(const InputOutputReader &r) { return r.m_rootItem; }
    static QStringList tabFiles(const InputOutputReader &r) { return r.m_tabFiles; }
};

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    const QString folder = Fuzz::scratchFolder() + QStringLiteral("/lists/");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const uint8_t flags = in.byte();
    Fuzz::writeFile(folder + QStringLiteral("Par01.par"), in.take(in.byte()));
    Fuzz::writeFile(folder + QStringLiteral("iotabmapping.csv"), in.take(in.byte()));
    Fuzz::writeFile(folder + QStringLiteral("a.inOutList"), in.rest());

    Parameters::ParameterAccess::setParameterFilesRootPath(folder);
    std::function<bool()> erOnly;
    if (flags & 1)
        erOnly = [flags]() { return (flags & 2) != 0; };
    RecordingSession session;
    InputOutputReader reader(session, nullptr, erOnly);
    IoMonitorTestAccess::setListDirectory(reader, folder);
    reader.setAxisSource([]() {
        return InputOutputReader::AxisList {{QStringLiteral("K1"), true}, {QStringLiteral("K23"), false}};
    });
    reader.initialize();
    for (const QString &name : IoMonitorTestAccess::tabFiles(reader)) {
        if (name.contains(QLatin1Char('/')) || !QFileInfo::exists(folder + name))
            Fuzz::fail("a tab names a file outside the list folder or none");
        reader.readTabName(folder + name);
    }
    reader.readFile(folder + QStringLiteral("a.inOutList"));
    const InputOutputElement *root = IoMonitorTestAccess::root(reader);
    for (int i = 0; root && i < root->childCount(); ++i) {
        const InputOutputElement *top = root->child(i);
        if (top->getType() == InputOutputElement::Type::Header && top->childCount() == 0)
            Fuzz::fail("an empty header row is left");
        for (int j = 0; j < top->childCount(); ++j) {
            if (top->child(j)->childCount() || top->child(j)->getType() == InputOutputElement::Type::Header)
                Fuzz::fail("a row below the top level has rows or is a header");
        }
    }
    Parameters::ParameterAccess::finalize();
    return 0;
}
