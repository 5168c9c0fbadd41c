#pragma once

#include <QObject>
#include <QString>

namespace Program {
class Programm_kDrive;
}

// One entry of the program list that the programs page shows. The entry borrows
// its program record; the home screen owns both.
class ProgramData : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int number READ number WRITE setNumber NOTIFY numberChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString description2 READ description2 WRITE setDescription2 NOTIFY description2Changed)

public:
    explicit ProgramData(QObject *parent = nullptr);
    ProgramData(int number, const QString &description, const QString &description2, Program::Programm_kDrive *program,
                QObject *parent = nullptr);

    int number() const { return m_number; }
    QString description() const { return m_description; }
    QString description2() const { return m_description2; }
    Program::Programm_kDrive *program() const { return m_program; }

    // Each setter stores and signals only a changed value.
    void setNumber(int number);
    void setDescription(const QString &description);
    void setDescription2(const QString &description2);
    void setProgram(Program::Programm_kDrive *program) { m_program = program; }

signals:
    void numberChanged();
    void descriptionChanged();
    void description2Changed();

private:
    int m_number = 0;
    QString m_description = QStringLiteral("description1");
    QString m_description2 = QStringLiteral("description2");
    Program::Programm_kDrive *m_program = nullptr;
};
