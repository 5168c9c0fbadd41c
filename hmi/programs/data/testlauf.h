#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QObject>
#include <QString>

namespace Program {

// One line of a test-run program: a step or notice text with up to seven values,
// nine texts separated by ";" ("TimeLog;Bezeichnung;A;B;C;D;E;F;G"), neither quoted
// nor trimmed.
//
// The texts come from the operator: every setter puts a blank in place of a line
// break and ";", so that a text can neither end the line nor shift the fields after
// it. Parse stores through the same setters. A line that does not split into nine
// fields gives a record of empty texts, which keeps its place in the list; written
// back, it replaces the original line.
class Testlauf : public QObject, public Common::IParsable<Testlauf>
{
    Q_OBJECT
    Q_DISABLE_COPY(Testlauf)
public:
    explicit Testlauf(QObject *parent = nullptr);
    ~Testlauf() override;

    virtual QString ToString();
    // A new record without parent; this record is not changed.
    Testlauf *Parse(QString line) override;

    QString getTimeLog() const { return m_TimeLog; }
    void setTimeLog(QString value);
    QString getBezeichnung() const { return m_Bezeichnung; }
    void setBezeichnung(QString value);
    QString getA() const { return m_A; }
    void setA(QString value);
    QString getB() const { return m_B; }
    void setB(QString value);
    QString getC() const { return m_C; }
    void setC(QString value);
    QString getD() const { return m_D; }
    void setD(QString value);
    QString getE() const { return m_E; }
    void setE(QString value);
    QString getF() const { return m_F; }
    void setF(QString value);
    QString getG() const { return m_G; }
    void setG(QString value);

private:
    QString m_TimeLog;
    QString m_Bezeichnung;
    QString m_A;
    QString m_B;
    QString m_C;
    QString m_D;
    QString m_E;
    QString m_F;
    QString m_G;
};

} // namespace Program
