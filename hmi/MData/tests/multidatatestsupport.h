#pragma once

#include "hmi/shell/base/constants.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

// Shared helpers of the multi-data tests: telegrams, machine log entries and the
// corner-rounding help file.
namespace MultiDataTest {

// A telegram of 31 zeros with the kind and the given elements set.
inline QVector<int> telegram(int kind, std::initializer_list<std::pair<int, int>> elements = {})
{
    QVector<int> t(31, 0);
    t[0] = kind;
    for (const auto &element : elements)
        t[element.first] = element.second;
    return t;
}

// The entries (the text after date and time) of today's log file.
inline QStringList logEntries(HMI::CLogMessage::LogFile log)
{
    QFile file(Config::Constants::strTESTLAUF_DIR + HMI::CLogMessage::fileName(log, QDate::currentDate()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList entries;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) // the header first
        entries << lines.at(i).section(QLatin1Char(';'), 2);
    return entries;
}

inline QString helpFilePath()
{
    return Config::Constants::strHELP_DIR + QStringLiteral("Help_ER2M_DG.txt");
}

// One line of the help file: number k, target 1000 (so that an actual value k
// gives a deviation), OK band -3..3, band -10..10.
inline QByteArray helpLine(int k, int target = 1000, const QString &limits = QStringLiteral("-10;-3;3;10"))
{
    return QStringLiteral("%1;DG%1;;0;0;0;0;%2;%3;0;0;Bez%1;Bez2;0;0\n").arg(k).arg(target).arg(limits).toUtf8();
}

inline bool writeHelpFile(int lines)
{
    QDir().mkpath(Config::Constants::strHELP_DIR);
    QFile file(helpFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int k = 1; k <= lines; ++k)
        file.write(helpLine(k));
    return true;
}

} // namespace MultiDataTest
