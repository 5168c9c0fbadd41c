#pragma once

#include <QObject>
#include <QString>

namespace HMI {

// One row of the diagnosis table of the two-motor corner rounding. Each setter
// stores and signals only when the value differs.
class CER2MListViewData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CER2MListViewData)
    Q_PROPERTY(int dG_Nr READ dG_Nr WRITE setDG_Nr NOTIFY dG_NrChanged)
    Q_PROPERTY(QString bezKurz READ bezKurz WRITE setBezKurz NOTIFY bezKurzChanged)
    Q_PROPERTY(QString status1 READ status1 WRITE setStatus1 NOTIFY status1Changed)
    Q_PROPERTY(double abweichungInProz READ abweichungInProz WRITE setAbweichungInProz NOTIFY abweichungInProzChanged)
    Q_PROPERTY(int prioritaet READ prioritaet WRITE setPrioritaet NOTIFY prioritaetChanged)
    Q_PROPERTY(int control READ control WRITE setControl NOTIFY controlChanged)

public:
    explicit CER2MListViewData(QObject *parent = nullptr);
    ~CER2MListViewData() override;

    int dG_Nr() const { return m_dG_Nr; }
    QString bezKurz() const { return m_bezKurz; }
    QString status1() const { return m_status1; }
    double abweichungInProz() const { return m_abweichungInProz; }
    int prioritaet() const { return m_prioritaet; }
    int control() const { return m_control; }

    void setDG_Nr(int value);
    void setBezKurz(const QString &value);
    void setStatus1(const QString &value);
    void setAbweichungInProz(double value);
    void setPrioritaet(int value);
    void setControl(int value);

signals:
    void dG_NrChanged();
    void bezKurzChanged();
    void status1Changed();
    void abweichungInProzChanged();
    void prioritaetChanged();
    void controlChanged();

private:
    int m_dG_Nr = 0;
    QString m_bezKurz;
    QString m_status1;
    double m_abweichungInProz = 0;
    int m_prioritaet = 0;
    int m_control = 0;
};

// One line of help text: a hint of the corner-rounding diagnosis or a line of a
// station's help file.
class CER2MListViewDetailData : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CER2MListViewDetailData)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)

public:
    explicit CER2MListViewDetailData(QObject *parent = nullptr);
    ~CER2MListViewDetailData() override;

    QString message() const { return m_message; }
    void setMessage(const QString &value);

signals:
    void messageChanged();

private:
    QString m_message;
};

// One row of the table of adjusted path measurements. A row is filled before it
// enters the table and the table is taken again as a whole, so the setters store
// without a signal.
class CAdjustedPathMeasurement_TableRow : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(CAdjustedPathMeasurement_TableRow)
    Q_PROPERTY(QString workpieceNumber READ getWorkpieceNumber WRITE setWorkpieceNumber NOTIFY workpieceNumberChanged)
    Q_PROPERTY(QString correctionFrontSide READ getCorrectionFrontSide WRITE setCorrectionFrontSide NOTIFY
                   correctionFrontSideChanged)
    Q_PROPERTY(QString correctionBackSide READ getCorrectionBackSide WRITE setCorrectionBackSide NOTIFY
                   correctionBackSideChanged)

public:
    explicit CAdjustedPathMeasurement_TableRow(QObject *parent);
    ~CAdjustedPathMeasurement_TableRow() override;

    QString getWorkpieceNumber() const { return m_workpieceNumber; }
    QString getCorrectionFrontSide() const { return m_correctionFrontSide; }
    QString getCorrectionBackSide() const { return m_correctionBackSide; }
    void setWorkpieceNumber(const QString &value);
    void setCorrectionFrontSide(const QString &value);
    void setCorrectionBackSide(const QString &value);

signals:
    void workpieceNumberChanged();
    void correctionFrontSideChanged();
    void correctionBackSideChanged();

private:
    QString m_workpieceNumber;
    QString m_correctionFrontSide;
    QString m_correctionBackSide;
};

} // namespace HMI
