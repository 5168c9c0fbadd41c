#pragma once

#include "hmi/home/util/electriccomponentbase.h"

#include <QAbstractListModel>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QTimer;

// One row of the version table: key and display name, value and display value.
class ModelData
{
public:
    ModelData(QPair<QString, QString> name, QPair<QString, QString> value);

    QString m_key;
    QString m_displayName;
    QString m_value;
    QString m_displayValue;
};

// The version table of the info dialog and the logs: machine type, program, machine
// number, the versions of HMI, library, PLC and panel image, then the software (and
// hardware) version of every built-in electronic component as the PLC reports it.
// GUI thread only.
class VersionInfoModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ComponentNameRole = Qt::UserRole + 1, ContentRole = Qt::UserRole + 2 };

    // Machine type text, program pair (value, display value), machine number, PLC
    // version text, parent, and whether the hardware rows are wanted.
    VersionInfoModel(const QString &machineType, const QPair<QString, QString> &program, const QString &machineNumber,
                     const QString &plcVersion, QObject *parent, bool withHardwareRows);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Asks the PLC for its version telegrams (bit 1024 of dwVorwahlVonVisu) and waits
    // up to the request time-out for them.
    Q_INVOKABLE void requestVersionInfoFromPLC();
    // Whether hardware and software versions have been applied since the last request.
    Q_INVOKABLE bool componentVersionsLoaded() const;
    // The table as text: one line per row, name, ";" and value, translated or not.
    Q_INVOKABLE QString exportAsCSV(bool translated) const;

    // Makes the rows' names again in the language now installed (the components' names
    // with them), and the program row's shown value from programDisplayValue.
    void retranslate(const QString &programDisplayValue);

    void addLibVersion(const QPair<QString, QString> &name, const QPair<QString, QString> &value);
    // Appends a row (index -1) or inserts it at the index.
    void addNewItem(const QPair<QString, QString> &name, const QPair<QString, QString> &value, int index = -1);
    // The component's software and hardware rows; whether any was found.
    bool findModelEntries(const Hardware::ElectronicComponent *component, ModelData *&software, ModelData *&hardware);
    void overrideEntry(const Hardware::ElectronicComponent *component, ModelData *software, ModelData *hardware);
    void updateVersionInfo(const Hardware::ElectronicComponent *component);
    // Removes every row that reports the version 0.0.0.0.
    void removeEmptyVersions();

    int requestTimeout() const { return m_requestTimeout; }
    void setRequestTimeout(int milliseconds) { m_requestTimeout = milliseconds; }

signals:
    // The current request has ended: versions applied or time-out.
    void versionsFromPLCReceived();

public slots:
    // Refreshes the component rows from the component model.
    void onOverideVersionInfo();
    void onPLCTimedOut();

private:
    void dropRequestTimer(bool later);
    // The shown name of a row this model names itself; a null text for other keys.
    static QString translatedName(const QString &key);

    QVector<QSharedPointer<ModelData>> m_rows;
    const QString m_softwareSuffix = QStringLiteral(" Software");
    const QString m_hardwareSuffix = QStringLiteral(" Hardware");
    qint32 m_fixedRowCount = 0;
    bool m_hardwareVersionsApplied = false;
    bool m_softwareVersionsApplied = false;
    QTimer *m_requestTimer = nullptr;
    qint32 m_requestTimeout = 5000;
};
