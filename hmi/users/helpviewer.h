#pragma once

#include <QObject>
#include <QString>

// What the help page needs of the backend: the manual shown by default, the password
// of the protected service manuals (handed in by the home screen, never shown, logged
// or published), and two small file questions.
class CHelpViewer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CHelpViewer)
    Q_PROPERTY(QString defaultFile READ getDefaultFile WRITE setDefaultFile NOTIFY defaultFileChanged)
public:
    CHelpViewer(QObject *parent = nullptr);
    ~CHelpViewer() override;

    QString getDefaultFile() const { return m_defaultFile; }
    void setDefaultFile(const QString &file);
    void setPdfFilePassword(const QString &password);

    Q_INVOKABLE QString getPdfFilePassword() const { return m_pdfFilePassword; }
    Q_INVOKABLE QString getFileName(QString filePath) const;
    Q_INVOKABLE bool fileExists(QString filePath) const;

signals:
    void defaultFileChanged();

private:
    QString m_pdfFilePassword;
    QString m_defaultFile;
};
