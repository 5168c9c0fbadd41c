#include "wartungutil.h"

#include "atomicfile.h"
#include "configuration.h"
#include "localclock.h"

#include <QDebug>
#include <QFile>

namespace MData {

QString WartungUtil::iLastLCID = QStringLiteral("en_GB");
QString WartungUtil::strMessage;
// One counter per operating-hours value of the PLC.
QVector<quint64> WartungUtil::ardwData_Wartung(27, 0);
QList<Program::WartungSoll *> WartungUtil::m_listWartungSoll;
QList<Program::WartungIst *> WartungUtil::m_listWartungIst;
QList<Program::WartungBez *> WartungUtil::m_listWartungBez;
QList<Program::WartungHelp *> WartungUtil::m_listWartungHelp;
QDateTime WartungUtil::dateLastWartungWeek;
QDate WartungUtil::dateLastWartungDay;

namespace {
const char kDayFormat[] = "dd.MM.yyyy";
} // namespace

QString WartungUtil::wartungDayFilePath()
{
    return Config::Configuration::m_strPROJECT_DIR + QStringLiteral("Log/WartungDay.log");
}

WartungUtil::WartungUtil(QObject *parent)
    : QObject(parent)
{
}

void WartungUtil::initialize()
{
    // The due day of the daily prompt; a missing file starts with tomorrow.
    QFile file(wartungDayFilePath());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QDate day = QDate::fromString(QString::fromUtf8(file.readLine()).trimmed(), QLatin1String(kDayFormat));
        dateLastWartungDay = day.isValid() ? day : Platform::currentLocalDateTime().date();
    } else if (!file.exists()) {
        WriteLastWartungDay();
    }
}

void WartungUtil::WriteLastWartungDay()
{
    const QDate tomorrow = Platform::currentLocalDateTime().date().addDays(1);
    if (!Platform::writeTextFileAtomic(wartungDayFilePath(), tomorrow.toString(QLatin1String(kDayFormat)) + QLatin1Char('\n'))) {
        qWarning().noquote() << QStringLiteral("Zugriff auf die Datei <%1> fehlgeschlagen").arg(wartungDayFilePath());
        return;
    }
    dateLastWartungDay = tomorrow;
}

} // namespace MData
