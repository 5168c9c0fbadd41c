#pragma once

#include <QObject>
#include <QString>

namespace HMI {

// Static helpers of the shell: processes, backup and log export.
class CHelper : public QObject
{
    Q_OBJECT
public:
    CHelper() = delete;

    // Whether a process of that name runs ("pidof", waiting up to 30 s).
    static bool checkIfProcessIsRunning_ByName(const QString &name);
};

} // namespace HMI
