#include "optionsscreen.h"

COptionsScreen::COptionsScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

COptionsScreen::~COptionsScreen() = default;

void COptionsScreen::setDateTime(QString date, QString time)
{
    Q_UNUSED(date)
    Q_UNUSED(time)
}

void COptionsScreen::dateTimeIn1_ChangedByEditing(QString date, QString time)
{
    Q_UNUSED(date)
    Q_UNUSED(time)
}
