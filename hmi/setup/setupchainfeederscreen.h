#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The setup page of the chain feeder.
class SetupChainFeederScreen : public QObject
{
    Q_OBJECT
public:
    explicit SetupChainFeederScreen(QObject *parent = nullptr);
    ~SetupChainFeederScreen() override;
};
