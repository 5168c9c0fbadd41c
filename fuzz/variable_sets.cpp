// The diagnosis variable sets: the signal chart's channel file and the PLC variable
// editor's files, as a stick or an older panel may bring them. What is read back,
// written and read again is the same set; a mask read back is the mask written.
#include "fuzz/fuzzsupport.h"
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi/diagnosis/plcvariableeditor.h"
#include "testing/support/recordingsession.h"

namespace {

void chartChannels(Fuzz::Input &in)
{
    const QString text = QString::fromUtf8(in.rest());
    Diagnosis::ChartDataModel first;
    first.loadModelAsCSVString(text);
    const QString written = first.saveModelAsCSVString();
    Diagnosis::ChartDataModel second;
    second.loadModelAsCSVString(written);
    if (second.rowCount() != first.rowCount() || second.saveModelAsCSVString() != written)
        Fuzz::fail("the channel file read back differs from the one written");
    for (int row = 0; row < first.rowCount(); ++row) {
        const int mask = first.at(row)->getMask();
        bool ok = false;
        if (Diagnosis::readChartMask(Diagnosis::writeChartMask(mask), &ok) != mask || !ok)
            Fuzz::fail("a mask does not read back");
    }
}

void editorFile(Fuzz::Input &in, const QString &folder)
{
    RecordingSession session;
    CPlcVariableEditor editor(session);
    editor.setProjectDirPath(folder);
    Fuzz::writeFile(folder + QStringLiteral("/plcmonitoring/set.plcVarSet"), in.rest());
    editor.onSelectedFileChanged(QStringLiteral("set.plcVarSet"));
    const QVariantList rows = editor.getCurrentFileData();
    for (const QVariant &row : rows) {
        const int state = row.toMap().value(QStringLiteral("State"), -2).toInt();
        if (state < -1 || state > 1)
            Fuzz::fail("a row has no valid state");
    }
    editor.saveData(QStringLiteral("again.plcVarSet"));
    CPlcVariableEditor reader(session);
    reader.setProjectDirPath(folder);
    reader.onSelectedFileChanged(QStringLiteral("again.plcVarSet"));
    if (reader.getCurrentFileData() != rows)
        Fuzz::fail("the variable set read back differs from the one written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::Input in(data, size);
    if (in.byte() % 2)
        editorFile(in, Fuzz::scratchFolder());
    else
        chartChannels(in);
    return 0;
}
