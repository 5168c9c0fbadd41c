#include "cfilebrowserscreen.h"

CFileBrowserScreen::CFileBrowserScreen(QObject *parent)
    : QObject(parent)
{
}

CFileBrowserScreen::~CFileBrowserScreen() = default;
