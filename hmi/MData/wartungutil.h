#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVector>

namespace Program {
class WartungSoll;
class WartungIst;
class WartungBez;
class WartungHelp;
} // namespace Program

namespace MData {

// The values of one row of the maintenance list while the maintenance page builds it.
class WartungShow
{
public:
    quint32 getID() const { return m_ID; }
    void setID(quint32 value) { m_ID = value; }
    QString getBezeichnung1() const { return m_Bezeichnung1; }
    void setBezeichnung1(const QString &value) { m_Bezeichnung1 = value; }
    double getWertStunden() const { return m_WertStunden; }
    void setWertStunden(double value) { m_WertStunden = value; }
    double getWertLaufmeter() const { return m_WertLaufmeter; }
    void setWertLaufmeter(double value) { m_WertLaufmeter = value; }

private:
    quint32 m_ID = 0;
    QString m_Bezeichnung1;
    double m_WertStunden = 0;
    double m_WertLaufmeter = 0;
};

// The maintenance intervals counted down against their targets, and the due days of
// the weekly check and the daily maintenance prompt.
//
// The targets ("Wartung_Soll.txt" in the help folder) and the remaining amounts
// ("Wartung_Ist.log" in the data folder) are paired by position: entry i of one
// belongs to entry i of the other. Each block of operating hours the PLC reports is
// counted down from the remaining amounts (block value 1 the operating time in
// seconds, value 3 the running length in ten-thousandths of a metre), the file is
// rewritten, and a task below its alarm percentage raises the maintenance bit of
// "Alarm.M_Intern_W0B00" and the alarm page.
//
// All data is class-wide; the one object, which the home screen owns, receives the
// countdown connection.
class WartungUtil : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(WartungUtil)
public:
    explicit WartungUtil(QObject *parent = nullptr);
    ~WartungUtil() override;

    // Reads targets and remaining amounts, re-creates the remaining amounts when
    // their count does not match the targets (both files read whole), and connects the countdown to the
    // operating-hours reader.
    static void initialize();

    static void ReadWartungSoll();
    // Creates "Wartung_Ist.log" from the targets when missing, reloads it, then
    // reads both marks. A file that cannot be read whole leaves no remaining
    // amounts and is reported once; it is neither counted down nor rewritten until
    // a read succeeds.
    static void ReadWartungIst();
    // Whether the last read of "Wartung_Ist.log" failed.
    static bool istReadFailed();
    // Captions and instruction lines in the current language, else in "en_GB",
    // else in "de_DE".
    static void ReadWartungBez();
    static void ReadWartungHelp();
    // Writes a remaining-amounts file at full intervals for the current targets.
    static void CreateNewWartungIst(const QString &path);
    // Writes the remaining amounts to "Wartung_Ist.log"; nothing while there are
    // none. Returns whether the file was written (true when nothing was to write).
    static bool WriteProgramFile();
    // Counts one task down by the operating time and running length and compares
    // it with its alarm percentage. Returns the remaining-amounts record.
    static Program::WartungIst *UpdateWartungIst(Program::WartungSoll *soll, Program::WartungIst *ist,
                                                 unsigned int operatingTime, unsigned int runningLength);
    // One countdown pass over the last block (ardwData_Wartung).
    static void Data_EventNewData(bool newData);

    // The weekly mark: now + 7 days. False, with file and mark unchanged, when the
    // file cannot be replaced.
    static bool WriteLastWartungWeek();
    static void ReadLastWartungWeek();
    // Stores tomorrow as the due day of the daily maintenance prompt. False, with
    // file and mark unchanged, when the file cannot be replaced.
    static bool WriteLastWartungDay();
    static void ReadLastWartungDay();

    // Each list takes ownership of the record.
    static void AddItemWartungSoll(Program::WartungSoll *item);
    static void AddItemWartungIst(Program::WartungIst *item);
    static void AddItemWartungBez(Program::WartungBez *item);
    static void AddItemWartungHelp(Program::WartungHelp *item);

    // The full path of "Wartung_Ist.log".
    static QString wartungIstPath();

    static QString iLastLCID;
    static QString strMessage;
    static QVector<quint64> ardwData_Wartung;
    static QList<Program::WartungSoll *> m_listWartungSoll;
    static QList<Program::WartungIst *> m_listWartungIst;
    static QList<Program::WartungBez *> m_listWartungBez;
    static QList<Program::WartungHelp *> m_listWartungHelp;
    static bool bErrorWartung;
    static QDateTime dateLastWartungWeek;
    static QDate dateLastWartungDay;

private:
    static void fileAccessFailed(const QString &path, const QString &what);

    static WartungUtil *s_receiver;
    static QMetaObject::Connection s_countdown;
};

} // namespace MData
