#pragma once

#include "hmi/programs/data/programm_kdrive.h"
#include "hmi_commonsource/CommonCore/Common/iparsable.h"

#include <QObject>
#include <QString>

// The selected program of each of the four program lists and the list used last,
// kept under the configuration key "LastProgramID" as "%1:%2:%3:%4:%5".
class SelectedProgramIndices : public QObject, public Common::IParsable<SelectedProgramIndices>
{
    Q_OBJECT
    Q_DISABLE_COPY(SelectedProgramIndices)
public:
    explicit SelectedProgramIndices(QObject *parent = nullptr);
    ~SelectedProgramIndices() override;

    // The number of a type (0 to 3); other types change nothing.
    void SetIndex(Program::ProgrammTyp type, int number);
    // The number of a type (0 to 3); any other type gives 1.
    int GetIndex(Program::ProgrammTyp type) const;

    int lastProgramType() const { return m_lastType; }
    void setLastProgramType(int type) { m_lastType = type; }

    // "%1:%2:%3:%4:%5": the four numbers, then the type used last.
    virtual QString ToString();
    // A new object (without parent) from the text. An empty text, or one that
    // does not have exactly five ":"-parts, gives 1, 1, 1, 1 and type 0; a part
    // that is not a number reads 0.
    SelectedProgramIndices *Parse(QString text) override;

private:
    int m_numbers[4] = {1, 1, 1, 1};
    int m_lastType = 0;
};
