#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace Parameters {

// What a record of a machine parameter file holds besides its value: the id, the
// state, the description from the names file and the module (file) number. Each
// program's record adds the value as it keeps it.
class ParameterRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint8 id READ getId WRITE setId)
    Q_PROPERTY(quint8 state READ getState WRITE setState)
    Q_PROPERTY(QString description READ getDescription WRITE setDescription)
    Q_PROPERTY(quint8 modul READ getModul WRITE setModul)

public:
    explicit ParameterRecord(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ParameterRecord(quint8 id, quint8 state, quint8 modul, QObject *parent = nullptr)
        : QObject(parent)
        , m_id(id)
        , m_state(state)
        , m_modul(modul)
    { }

    quint8 getId() const { return m_id; }
    void setId(quint8 id) { m_id = id; }
    quint8 getState() const { return m_state; }
    void setState(quint8 state)
    {
        m_state = state;
        stateSet();
    }
    QString getDescription() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    quint8 getModul() const { return m_modul; }
    void setModul(quint8 modul) { m_modul = modul; }

protected:
    // Called after every setState.
    virtual void stateSet() { }

    quint8 m_id = 0;
    quint8 m_state = 0;
    QString m_description;
    quint8 m_modul = 0;
};

// A line of a parameter names file: id, file name without extension, description.
class ParameterDescriptionRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint8 id READ getId8 WRITE setId8)
    Q_PROPERTY(QString fileNameWithoutExt READ getFileNameWithoutExt WRITE setFileNameWithoutExt)
    Q_PROPERTY(QString description READ getDescription WRITE setDescription)

public:
    ParameterDescriptionRecord() = default;
    ParameterDescriptionRecord(qint32 id, QString fileNameWithoutExt, QString description)
        : m_id(id)
        , m_fileNameWithoutExt(std::move(fileNameWithoutExt))
        , m_description(std::move(description))
    { }

    qint32 getId() const { return m_id; }
    quint8 getId8() const { return quint8(m_id); }
    void setId8(quint8 id) { m_id = id; }
    QString getFileNameWithoutExt() const { return m_fileNameWithoutExt; }
    void setFileNameWithoutExt(const QString &name) { m_fileNameWithoutExt = name; }
    QString getDescription() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }

protected:
    qint32 m_id = 0;
    QString m_fileNameWithoutExt;
    QString m_description;
};

// The parameter files a parser holds, owned by it: each file's records are
// cleared before the file is deleted.
template<typename File> class ParameterFileSet
{
public:
    ParameterFileSet() = default;
    ParameterFileSet(const ParameterFileSet &) = delete;
    ParameterFileSet &operator=(const ParameterFileSet &) = delete;
    ~ParameterFileSet() { deleteFiles(); }

    // The held file of that path; nullptr when none.
    File *fileOf(const QString &path) const
    {
        for (File *file : m_listFiles) {
            if (file->getFilePath() == path)
                return file;
        }
        return nullptr;
    }

protected:
    void deleteFiles()
    {
        for (File *file : qAsConst(m_listFiles)) {
            file->clearMachineParams();
            delete file;
        }
        m_listFiles.clear();
    }

    QList<File *> m_listFiles;
};

} // namespace Parameters
