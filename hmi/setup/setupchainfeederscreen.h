#pragma once

#include <QObject>
#include <QQmlPropertyMap>
#include <QString>

// The setup page of the chain feeder.
class SetupChainFeederScreen : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SetupChainFeederScreen)
public:
    SetupChainFeederScreen(QObject *parent = nullptr);
    ~SetupChainFeederScreen() override;

    // Switches the belt pretensioner's preselection (bit 17 of dwVorwahlVonVisu2).
    Q_INVOKABLE void beltPretensionerClicked();

private:
};
