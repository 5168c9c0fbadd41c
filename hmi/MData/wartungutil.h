#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

namespace Program {
class WartungSoll;
class WartungIst;
class WartungBez;
class WartungHelp;
}

namespace MData {

// The maintenance intervals counted down against their targets, and the due day of
// the daily maintenance prompt.
class WartungUtil : public QObject
{
    Q_OBJECT
public:
    explicit WartungUtil(QObject *parent = nullptr);

    static void initialize();
    // Stores tomorrow as the due day of the daily maintenance prompt.
    static void WriteLastWartungDay();

    static QString iLastLCID;
    static QString strMessage;
    static QVector<quint64> ardwData_Wartung;
    static QList<Program::WartungSoll *> m_listWartungSoll;
    static QList<Program::WartungIst *> m_listWartungIst;
    static QList<Program::WartungBez *> m_listWartungBez;
    static QList<Program::WartungHelp *> m_listWartungHelp;
    static QDateTime dateLastWartungWeek;
    // The next day on which the daily maintenance prompt is due ("Log/WartungDay.log").
    static QDate dateLastWartungDay;
    // The file of the due day, in the project folder.
    static QString wartungDayFilePath();
};

} // namespace MData
