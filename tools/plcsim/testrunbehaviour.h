#pragma once

#include "tools/plcsim/simulator.h"

#include <QMutex>
#include <QString>
#include <QVector>

namespace PlcSim {

// "testrun=FILE": the PLC program's side of the test-run step handshake. The script
// holds one step a line: the step number and the ten diagnosis values, separated by
// ";" (missing values are 0; empty lines and lines beginning with "#" are skipped).
//
// When the test-run preselection bVorwahlTestlauf turns true, the first step is
// posted: first the diagnosis array arDiagnoseData, then, after the post delay (more
// than one update cycle of the link, 400 ms unless changed), the step word
// wSchritt, so that the HMI has the array when the step word changes. Once
// wSchritt_Rx equals the current step, the next one is posted the same way, with 0
// in the step word between two equal step numbers. When the preselection turns
// false the run stops and the step word becomes 0. Every acknowledgement is
// recorded in order.
class TestrunBehaviour : public Behaviour
{
public:
    struct Step
    {
        quint16 number = 0;
        QVector<qint32> values; // ten
    };

    static const char *preselection();
    static const char *stepWord();
    static const char *acknowledgeWord();
    static QString diagnosisElement(int index);

    // Reads a script; false with the reason for a line that is not a step.
    static bool parseScript(const QByteArray &text, QVector<Step> *steps, QString *error);
    // The behaviour of a script file; null (and the reason on standard error) when
    // the file cannot be read or holds a bad line.
    static std::unique_ptr<Behaviour> fromFile(const QString &path);

    explicit TestrunBehaviour(QVector<Step> steps);

    void setPostDelay(int milliseconds);
    // Posts a step's diagnosis array and its step word in one change (so that one
    // report of the link carries both), instead of the array first.
    void setPostTogether(bool together);
    // Replaces the script; a run in progress posts no further step, the next start
    // of a run plays the new one.
    void setSteps(QVector<Step> steps);
    void onWrite(Simulator &sim, const WriteRecord &write) override;

    // The acknowledged step numbers, in order.
    QVector<quint16> acknowledgements() const;
    // Steps posted so far in this run (the step word set).
    int postedCount() const;
    bool running() const;

private:
    void post(Simulator &sim, int index, bool zeroFirst);

    mutable QMutex m_mutex;
    QVector<Step> m_steps;
    QVector<quint16> m_acks;
    int m_postDelayMs = 400;
    bool m_postTogether = false;
    int m_current = -1; // index of the step posted last, -1 before the first
    bool m_running = false;
    bool m_stepPending = false; // array posted, step word not yet
    int m_posted = 0;
    quint64 m_generation = 0; // a stop or restart voids posts still waiting
};

} // namespace PlcSim
