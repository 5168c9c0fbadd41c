#pragma once

#include "hmi_commonsource/CommonCore/Common/iparsable.h"
#include "hmi_commonsource/CommonCore/Common/parameterrecords.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

namespace Parameters {

// One line "id;value;state" of a machine parameter file. The value stays the text
// read until an integer is set; id and state keep their low 8 bits.
class MachineParam : public ParameterRecord, public Common::IParsable<MachineParam>
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ getValue WRITE setValue)

public:
    explicit MachineParam(QObject *parent = nullptr);
    MachineParam(quint8 id, QVariant value, quint8 state, quint8 modul, QObject *parent = nullptr);
    ~MachineParam() override = default;

    void SetCurrentParam(quint8 id, QVariant value, quint8 state, quint8 modul);

    virtual QString ToString();
    // Never null; a line that is not three fields gives the default record 0;n;0.
    MachineParam *Parse(QString line) override;

    QVariant getValue() const { return m_value; }
    void setValue(const QVariant &value);

private:
    QVariant m_value = QStringLiteral("n");
};

// One line "id;file name without extension;description" of the description file.
class MachineParamDescription : public ParameterDescriptionRecord, public Common::IParsable<MachineParamDescription>
{
    Q_OBJECT

public:
    using ParameterDescriptionRecord::ParameterDescriptionRecord;
    MachineParamDescription() = default;
    ~MachineParamDescription() override = default;

    MachineParamDescription *Parse(QString line) override;
    virtual QString ToString();

    // Writes a description file naming every parameter of the files in the
    // parameter root folder ("j;Par<ii>;Parameter <ii>.<jj>").
    static void CreateDefaultDummyDescriptionFile(QString filePath);

    // Path of the description file; empty unless a caller assigns it.
    static QString m_strCONFIG_PATH;
};

// One parameter file with its records in line order.
class MachineParameterFile
{
public:
    MachineParameterFile() = default;
    explicit MachineParameterFile(QString filePath);
    virtual ~MachineParameterFile() = default;

    QString getFilePath() const { return m_strFilePath; }
    void setFilePath(QString filePath) { m_strFilePath = std::move(filePath); }
    QList<QSharedPointer<MachineParam>> getListParams() const { return m_listParams; }
    void clearMachineParams() { m_listParams.clear(); }

    // Replaces the records by the file's content; the stored path stays.
    void Read(QString filePath);
    void Read();
    // Returns whether the file was written; on failure the old file stays.
    bool Write(QString filePath);
    bool Write();

    // False when the last Read found the file missing, could not open it or could not
    // read it to its end.
    bool wasReadFromFile() const { return m_bReadFromFile; }

    // "Par07.par" gives 7, "Par300.par" 44, a name without number 0.
    static quint8 GetModuleFromFileName(QString fileName);

private:
    QString m_strFilePath;
    QList<QSharedPointer<MachineParam>> m_listParams;
    bool m_bReadFromFile = false;
};

} // namespace Parameters
