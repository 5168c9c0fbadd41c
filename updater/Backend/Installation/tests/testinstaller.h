/*
 * Gives the installer tests a concrete installer whose operations do nothing, and turns recorded
 * status signals into values that can be compared. The spy handed to the helpers has to watch a
 * signal that carries the message first and three flags after it. statusTexts() goes through
 * statusLines(), so the order of the signal's arguments is known in one place only.
 */
#pragma once

#include "updater/Backend/Installation/iinstallusb.h"

#include <QList>
#include <QSignalSpy>

// The installer base with empty operations, its members open to the test.
class TestInstaller : public Installation::IInstallUSB
{
    Q_OBJECT

public:
    using IInstallUSB::IInstallUSB;

    ErrorCode initalize(MachineType::MachineClass) override { return Successful; }
    ErrorCode install(MachineType::MachineTypeNumber) override { return Successful; }
    ErrorCode update(MachineType::MachineTypeNumber) override { return Successful; }
    ErrorCode restoreToFactorySetting(MachineType::MachineTypeNumber, RestorationType) override { return Successful; }
    QString copyDependencyFileToTmp(bool &copied) override
    {
        // Set explicitly, since the caller reads the flag through the reference.
        copied = false;
        return {};
    }

    using IInstallUSB::m_activeMachine;
    using IInstallUSB::m_copiedFileCount;
    using IInstallUSB::m_failedFileCount;
    using IInstallUSB::m_machines;
};

// One status line as sent: the two texts and the three flags.
struct StatusLine
{
    QString source;
    QString translated;
    bool logToFile;
    bool showInList;
    bool showInAlarmLine;
};

inline QList<StatusLine> statusLines(const QSignalSpy &spy)
{
    QList<StatusLine> lines;
    for (const QList<QVariant> &args : spy) {
        // value() gives a default-constructed message, not an error, when the argument holds
        // another type.
        const auto message = args.at(0).value<TranslationObject>();
        lines.append({message.sourceText(), message.translatedText(), args.at(1).toBool(), args.at(2).toBool(),
                      args.at(3).toBool()});
    }
    return lines;
}

inline QStringList statusTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const StatusLine &line : statusLines(spy))
        texts << line.source;
    return texts;
}
