#pragma once

#include <QObject>
#include <QString>

namespace HMI {

// One row of the glue program list "m_listStatus": the program's number and its
// two descriptions. Rows are created without a parent and owned by the setup
// popup, never by the QML engine. A setter stores and signals only a change.
class CListViewData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CListViewData)
    Q_PROPERTY(int nummer READ nummer WRITE setNummer NOTIFY nummerChanged)
    Q_PROPERTY(QString bezeichnung1 READ bezeichnung1 WRITE setBezeichnung1 NOTIFY bezeichnung1Changed)
    Q_PROPERTY(QString bezeichnung2 READ bezeichnung2 WRITE setBezeichnung2 NOTIFY bezeichnung2Changed)

public:
    explicit CListViewData(QObject *parent = nullptr);
    ~CListViewData() override;

    int nummer() const { return m_nummer; }
    void setNummer(int value);
    QString bezeichnung1() const { return m_bezeichnung1; }
    void setBezeichnung1(const QString &value);
    QString bezeichnung2() const { return m_bezeichnung2; }
    void setBezeichnung2(const QString &value);

signals:
    void nummerChanged();
    void bezeichnung1Changed();
    void bezeichnung2Changed();

private:
    int m_nummer = 0;
    QString m_bezeichnung1;
    QString m_bezeichnung2;
};

// One row of the glue program detail list "m_listViewDetail": the field's
// position in the definition list, its value as shown and its caption.
class CListViewDetailsData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CListViewDetailsData)
    Q_PROPERTY(int subIndex READ subIndex WRITE setSubIndex NOTIFY subIndexChanged)
    Q_PROPERTY(QString kleberlisteValue READ kleberlisteValue WRITE setKleberlisteValue NOTIFY kleberlisteValueChanged)
    Q_PROPERTY(QString bezeichnung1 READ bezeichnung1 WRITE setBezeichnung1 NOTIFY bezeichnung1Changed)

public:
    explicit CListViewDetailsData(QObject *parent = nullptr);
    ~CListViewDetailsData() override;

    int subIndex() const { return m_subIndex; }
    void setSubIndex(int value);
    QString kleberlisteValue() const { return m_kleberlisteValue; }
    void setKleberlisteValue(const QString &value);
    QString bezeichnung1() const { return m_bezeichnung1; }
    void setBezeichnung1(const QString &value);

signals:
    void subIndexChanged();
    void kleberlisteValueChanged();
    void bezeichnung1Changed();

private:
    int m_subIndex = 0;
    QString m_kleberlisteValue;
    QString m_bezeichnung1;
};

} // namespace HMI
