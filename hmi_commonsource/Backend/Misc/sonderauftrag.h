#pragma once

#include <QString>
#include <QStringList>

namespace Parameters {

// Parameters locked on a special-order machine, read from "Sonderauftrag.par":
// one lock per line, "types;module;parameter", the types a bit mask.
class Sonderauftrag
{
public:
    Sonderauftrag() = delete;

    static QString getPathFileSonderauftrag();
    static void setPathFileSonderauftrag(QString path);

    // Appends the file's non-blank lines to the list.
    static void ReadSonderauftrag();
    // Reads the file while the list is empty.
    static void AssureSonderauftragInCache();
    // True when a line of the machine's special-order type locks the parameter.
    static bool CheckParameterGesperrt(qint8 module, qint8 parameter);

    static QString m_strPathFileSonderauftrag;
    static QStringList al_ParSonderauftrag;
    static quint32 iTypSonderauftrag;
};

} // namespace Parameters
