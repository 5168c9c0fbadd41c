#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Program {
class Kleberliste;
class KleberlisteDEF;
class KleberlisteBEZ;
}

namespace CL_Home {

// The home screen's helpers: aggregate selection, machine type and option queries,
// glue programs and the last-value lists.
class Util : public QObject
{
    Q_OBJECT
public:
    explicit Util(QObject *parent = nullptr);
    ~Util() override;

    // The number of the glue program used last ("LastKleberlisteID").
    static int GetLastUsedKleberlisteNr();
    // Stores the number of the glue program used last and writes the configuration.
    static void SetLastUsedKleberlisteNr(int number);

    // Whether the machine carries the option that adds the corner-rounding unit's
    // I/Os; the I/O monitor's option test.
    static bool onlyER_044_Option();

    static QString iLastLCID;
    static QString strMaschinentypBezInstalliert;
    static QString strMaschinennummer;
    static QString strMessage;
    static QStringList sMsplit;
    static QList<Program::Kleberliste *> m_kleberliste;
    static QList<Program::KleberlisteDEF *> m_kleberlisteDEF;
    static QList<Program::KleberlisteBEZ *> m_kleberlisteBEZ;
    static QDateTime datelog180;
    static QDateTime datelog;
    static QDateTime strcreationdate;
    static QDateTime datelogWarnung1;
    static QDateTime datelogWarnung2;

signals:
    void updateControls();
    void progHasUnsavedChanges(bool unsavedChanges);
};

} // namespace CL_Home
