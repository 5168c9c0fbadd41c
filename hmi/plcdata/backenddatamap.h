#pragma once

#include <QQmlPropertyMap>
#include <QSet>
#include <QString>

// "backendData": the HMI-side values under their names. QML may write it, except the
// logged-on user's level, which the rights of the backend read: only the user
// management sets it, through the data service. A QML write of it keeps the value
// and writes one trace warning.
class BackendDataMap final : public QQmlPropertyMap
{
    Q_OBJECT
public:
    explicit BackendDataMap(QObject *parent = nullptr);

    // The key of the logged-on level.
    static const QString &userLevelKey();

protected:
    QVariant updateValue(const QString &key, const QVariant &input) override;
};
