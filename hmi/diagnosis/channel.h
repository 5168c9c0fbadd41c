#pragma once

#include <QObject>
#include <QString>

namespace Diagnosis {

// One channel of a recording: which PLC variable is sampled and how its raw value
// becomes the recorded value.
class Channel : public QObject
{
    Q_OBJECT
public:
    Channel(const QString &name, double multiplier, double offset, int mask, const QString &plcVariableName);

    // offset + x * multiplier
    double apply(double x) const;

    QString name;
    double multiplier = 1.0;
    double offset = 0.0;
    int mask = 0; // 0: no mask
    QString plcVariableName;
};

} // namespace Diagnosis
