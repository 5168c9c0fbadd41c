#pragma once

#include <QObject>
#include <QString>

namespace FileTransfer {

// Reads and writes one job file.
class IJobParser : public QObject
{
    Q_OBJECT
public:
    explicit IJobParser(QObject *parent = nullptr);
    ~IJobParser() override;
};

// The JSON job file at one path.
class JsonJobFileParser : public IJobParser
{
    Q_OBJECT
public:
    explicit JsonJobFileParser(QString filePath);
    ~JsonJobFileParser() override;

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace FileTransfer
