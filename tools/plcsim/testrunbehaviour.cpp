/*
 * Plays a script of numbered steps against the simulator's variables, driven by what the client
 * writes. onWrite starts or stops a run on the preselection and moves on when an acknowledgement
 * matches the current step; post sets the diagnosis array and then the step word, directly or
 * through a timed callback. Setters and getters may run on another thread than these callbacks, so
 * m_mutex guards the state, and it is released before a call into the simulator. A generation
 * counter lets a timed callback notice that its run has ended.
 */
#include "tools/plcsim/testrunbehaviour.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QVariant>

#include <cstdio>

namespace PlcSim {

const char *TestrunBehaviour::preselection()
{
    return "Application.GV_Visu.V_Maschine.Ma000_Ma.Cmd.bVorwahlTestlauf";
}

const char *TestrunBehaviour::stepWord()
{
    return "Application.GV_Visu.V_Maschine.Testlauf.wSchritt";
}

const char *TestrunBehaviour::acknowledgeWord()
{
    return "Application.GV_Visu.V_Maschine.Testlauf.wSchritt_Rx";
}

QString TestrunBehaviour::diagnosisElement(int index)
{
    return QStringLiteral("Application.GV_Visu.arDiagnoseData[%1]").arg(index);
}

bool TestrunBehaviour::parseScript(const QByteArray &text, QVector<Step> *steps, QString *error)
{
    steps->clear();
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QByteArray line = lines.at(n).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.split(';');
        bool ok = false;
        const uint number = fields.at(0).trimmed().toUInt(&ok);
        // Eleven fields are the step number and ten values, so "1;1;2;3;4;5;6;7;8;9;10;11" is
        // refused, and so is 70000, which does not fit the 16-bit step word.
        if (!ok || number > 0xFFFF || fields.size() > 11) {
            *error = QStringLiteral("line %1: not a step: %2").arg(n + 1).arg(QString::fromUtf8(line));
            return false;
        }
        Step step;
        step.number = quint16(number);
        step.values.fill(0, 10);
        // Field i lands in values[i - 1]: "3001;12345" gives 12345 followed by nine zeros. An
        // empty field between two separators is no number and fails the whole script.
        for (int i = 1; i < fields.size(); ++i) {
            const qint32 value = fields.at(i).trimmed().toInt(&ok);
            if (!ok) {
                *error = QStringLiteral("line %1: value %2 is no number").arg(n + 1).arg(i);
                return false;
            }
            step.values[i - 1] = value;
        }
        steps->append(step);
    }
    return true;
}

std::unique_ptr<Behaviour> TestrunBehaviour::fromFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "plcsim: testrun: cannot read the script \"%s\"\n", qPrintable(path));
        return nullptr;
    }
    QVector<Step> steps;
    QString error;
    if (!parseScript(file.readAll(), &steps, &error)) {
        std::fprintf(stderr, "plcsim: testrun: %s\n", qPrintable(error));
        return nullptr;
    }
    return std::make_unique<TestrunBehaviour>(steps);
}

TestrunBehaviour::TestrunBehaviour(QVector<Step> steps)
    : m_steps(std::move(steps))
{ }

void TestrunBehaviour::setPostDelay(int milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_postDelayMs = qMax(0, milliseconds);
}

void TestrunBehaviour::setPostTogether(bool together)
{
    QMutexLocker lock(&m_mutex);
    m_postTogether = together;
}

void TestrunBehaviour::setSteps(QVector<Step> steps)
{
    QMutexLocker lock(&m_mutex);
    m_steps = std::move(steps);
    // A run in progress posts nothing more.
    ++m_generation;
    // Without a current step, acknowledgements are recorded but post nothing. m_running stays as
    // it is, so a run that was on must be switched off before it can start again.
    m_current = -1;
    m_stepPending = false;
}

QVector<quint16> TestrunBehaviour::acknowledgements() const
{
    QMutexLocker lock(&m_mutex);
    return m_acks;
}

int TestrunBehaviour::postedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_posted;
}

bool TestrunBehaviour::running() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

void TestrunBehaviour::onWrite(Simulator &sim, const WriteRecord &write)
{
    if (write.name == QLatin1String(preselection())) {
        const bool on = write.value.toBool();
        QMutexLocker lock(&m_mutex);
        // Writing true again during a run does not restart it.
        if (on == m_running)
            return;
        ++m_generation;
        m_running = on;
        m_current = -1;
        m_stepPending = false;
        m_posted = 0;
        if (!on) {
            lock.unlock();
            sim.setValue(QLatin1String(stepWord()), 0);
            return;
        }
        if (m_steps.isEmpty())
            return;
        lock.unlock();
        post(sim, 0, false);
        return;
    }
    if (write.name == QLatin1String(acknowledgeWord())) {
        const quint16 ack = quint16(write.value.toUInt());
        QMutexLocker lock(&m_mutex);
        m_acks.append(ack);
        // While the step word is still waiting, a match is ignored: with 3001 twice in a row, a
        // repeated acknowledgement of the first would otherwise skip the second. The test for -1
        // stands before at(), which needs a valid index.
        if (!m_running || m_stepPending || m_current < 0 || ack != m_steps.at(m_current).number)
            return;
        const int next = m_current + 1;
        // After the last step the run stays on and the step word keeps its number.
        if (next >= m_steps.size())
            return;
        const bool zeroFirst = m_steps.at(next).number == m_steps.at(m_current).number;
        lock.unlock();
        post(sim, next, zeroFirst);
    }
}

void TestrunBehaviour::post(Simulator &sim, int index, bool zeroFirst)
{
    QMutexLocker lock(&m_mutex);
    const Step step = m_steps.at(index);
    const quint64 generation = m_generation;
    const int delay = m_postDelayMs;
    const bool together = m_postTogether;
    m_current = index;
    m_stepPending = !together;
    if (together)
        ++m_posted;
    lock.unlock();

    if (zeroFirst)
        sim.setValue(QLatin1String(stepWord()), 0);
    QList<QPair<QString, QVariant>> values;
    for (int i = 0; i < step.values.size(); ++i)
        values.append({diagnosisElement(i), step.values.at(i)});
    if (together) {
        values.append({QLatin1String(stepWord()), step.number});
        sim.setValues(values);
        return;
    }
    sim.setValues(values);
    // The callback uses this object and the simulator, so both must still exist when the delay
    // ends.
    sim.after(delay, [this, &sim, generation, step] {
        QMutexLocker later(&m_mutex);
        // A stop followed by a quick restart leaves m_running true; the changed generation is what
        // voids the old callback then.
        if (generation != m_generation || !m_running)
            return;
        m_stepPending = false;
        ++m_posted;
        later.unlock();
        sim.setValue(QLatin1String(stepWord()), step.number);
    });
}

} // namespace PlcSim
