#pragma once

#include <QObject>
#include <QString>

#include <cstddef>

namespace Parameters {
class ParameterAccessObject;
}

// Moves the radius tool data of the combination milling unit from the radius sets
// R1MM, R2MM and R3MM into the slots rA, rB and rC, and decides from the machine's
// programs which radius the machine uses.
//
// Cutter type in the programs and the QML property radiusProgramm: 0 = 2 mm,
// 1 = 3 mm, 2 = 1 mm. Internally the choice is 0 = 1 mm, 1 = 2 mm, 2 = 3 mm,
// 3 = ask the operator, 4 = none chosen.
struct ParamCopy;

class ParConverter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ParConverter)
    Q_PROPERTY(int radiusProgramm READ radiusProgramm WRITE setRadiusProgramm)

public:
    explicit ParConverter(QObject *parent = nullptr);
    ~ParConverter() override;

    // Sets the choice from a cutter type. 0, 1 and 2 emit radiusProgrammChanged and
    // give true; any other value means "ask the operator" and gives false.
    bool setRadiusProgramm(int cutterType);
    // The choice as a cutter type, -1 while none of the three is chosen.
    int radiusProgramm() const;
    // The internal choice (0 to 4).
    int choice() const { return m_radiusProgramm; }

    // Runs the chosen conversion, or asks the operator. Returns the conversion's
    // result; true after asking; false when nothing was chosen.
    Q_INVOKABLE bool copyPar();

    // Each returns true only when all parameters were copied and modules 64, 67
    // and 29 were saved. On failure the conversion flag 29/99 stays unchanged.
    bool copyR1MM();
    bool copyR2MM();
    bool copyR3MM();

    // Reads every "Prog*.csv" of the data folder; true when all programs agree on
    // one listed cutter type (or carry none). No program gives false and "ask".
    bool hasSameRadius();
    bool Read(const QString &filePath);
    void Parse(const QString &line);

    // Replaces the parameter access (for tests); the object is not owned.
    void setParameterAccess(const Parameters::ParameterAccessObject *access);

signals:
    void requestPopUp();
    void radiusProgrammChanged();
    void copyParStarted();

private:
    bool runConversion(const ParamCopy *table, std::size_t count, const char *doneMessage);

    int m_radiusProgramm = 4;
    int m_firstCutterType = -1;
    bool m_firstProgram = true;
    const Parameters::ParameterAccessObject *m_access = nullptr;
};
