#include "userscreens.h"

CMultiUserPermissions::CMultiUserPermissions(QObject *parent)
    : QObject(parent)
{
}

CMultiUserPermissions::~CMultiUserPermissions() = default;

COpenDirectoryScreen::COpenDirectoryScreen(QObject *parent)
    : QObject(parent)
{
}

COpenDirectoryScreen::~COpenDirectoryScreen() = default;

CBluetoothOptionsScreen::CBluetoothOptionsScreen(QObject *parent)
    : QObject(parent)
{
}

CBluetoothOptionsScreen::~CBluetoothOptionsScreen() = default;

namespace HMI_Dialogs_IO {

CFileOpen::CFileOpen(QObject *parent)
    : QObject(parent)
{
}

CFileOpen::~CFileOpen() = default;

} // namespace HMI_Dialogs_IO

CHelpViewer::CHelpViewer(QObject *parent)
    : QObject(parent)
{
}

CHelpViewer::~CHelpViewer() = default;
