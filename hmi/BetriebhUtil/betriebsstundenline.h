#pragma once

#include <QObject>
#include <QString>

namespace BetriebhUtil {

// One line of the operating-hours protocol "Protokoll.log".
class BetriebsstundenLine : public QObject
{
    Q_OBJECT
public:
    explicit BetriebsstundenLine(QObject *parent = nullptr);
    ~BetriebsstundenLine() override;

    virtual QString ToString();
};

} // namespace BetriebhUtil
