/*
 * Implements the row objects that the setup tables show through Qt properties. The diagnosis and
 * help rows compare, store and then signal, in that order, so a handler that reads the property
 * back gets the new value, and a handler that writes the same value again starts no loop. The path
 * measurement rows only store, so a change to a row already on display is not announced by the row
 * itself.
 */
#include "hmi/setup/setuplistrows.h"

namespace HMI {

CER2MListViewData::CER2MListViewData(QObject *parent)
    : QObject(parent)
{ }

CER2MListViewData::~CER2MListViewData() = default;

void CER2MListViewData::setDG_Nr(int value)
{
    if (m_dG_Nr == value)
        return;
    m_dG_Nr = value;
    emit dG_NrChanged();
}

void CER2MListViewData::setBezKurz(const QString &value)
{
    if (m_bezKurz == value)
        return;
    m_bezKurz = value;
    emit bezKurzChanged();
}

void CER2MListViewData::setStatus1(const QString &value)
{
    if (m_status1 == value)
        return;
    m_status1 = value;
    emit status1Changed();
}

void CER2MListViewData::setAbweichungInProz(double value)
{
    // An exact comparison without tolerance: the smallest difference signals, and NaN does so each
    // time because it never equals itself.
    if (m_abweichungInProz == value)
        return;
    m_abweichungInProz = value;
    emit abweichungInProzChanged();
}

void CER2MListViewData::setPrioritaet(int value)
{
    if (m_prioritaet == value)
        return;
    m_prioritaet = value;
    emit prioritaetChanged();
}

void CER2MListViewData::setControl(int value)
{
    if (m_control == value)
        return;
    m_control = value;
    emit controlChanged();
}

CER2MListViewDetailData::CER2MListViewDetailData(QObject *parent)
    : QObject(parent)
{ }

CER2MListViewDetailData::~CER2MListViewDetailData() = default;

void CER2MListViewDetailData::setMessage(const QString &value)
{
    if (m_message == value)
        return;
    m_message = value;
    emit messageChanged();
}

CAdjustedPathMeasurement_TableRow::CAdjustedPathMeasurement_TableRow(QObject *parent)
    : QObject(parent)
{
    // The texts start as null strings, for which isEmpty() is also true.
    setWorkpieceNumber(QString());
    setCorrectionFrontSide(QString());
    setCorrectionBackSide(QString());
}

CAdjustedPathMeasurement_TableRow::~CAdjustedPathMeasurement_TableRow() = default;

void CAdjustedPathMeasurement_TableRow::setWorkpieceNumber(const QString &value)
{
    m_workpieceNumber = value;
}

void CAdjustedPathMeasurement_TableRow::setCorrectionFrontSide(const QString &value)
{
    m_correctionFrontSide = value;
}

void CAdjustedPathMeasurement_TableRow::setCorrectionBackSide(const QString &value)
{
    m_correctionBackSide = value;
}

} // namespace HMI
