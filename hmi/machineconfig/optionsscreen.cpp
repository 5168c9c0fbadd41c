#include "optionsscreen.h"

COptionsScreen::COptionsScreen(QObject *parent)
    : QObject(parent)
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
