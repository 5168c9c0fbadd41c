#pragma once

#include <QObject>
#include <QString>
#include <QVector>

namespace BetriebhUtil {

// One line of the operating-hours protocol "Protokoll.log".
class BetriebsstundenLine : public QObject
{
    Q_OBJECT
public:
    explicit BetriebsstundenLine(QObject *parent = nullptr);
    ~BetriebsstundenLine() override;

    virtual QString ToString();

    // The operating-hours counters of the PLC, one per counted value.
    static QVector<quint64> ardwData_BS;
    static QString strMessage;
};

} // namespace BetriebhUtil
