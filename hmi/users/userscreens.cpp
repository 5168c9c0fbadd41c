#include "userscreens.h"

CMultiUserPermissions::CMultiUserPermissions(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CMultiUserPermissions::~CMultiUserPermissions() = default;

COpenDirectoryScreen::COpenDirectoryScreen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

COpenDirectoryScreen::~COpenDirectoryScreen() = default;

namespace HMI_Dialogs_IO {

CFileOpen::CFileOpen(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CFileOpen::~CFileOpen() = default;

} // namespace HMI_Dialogs_IO

CHelpViewer::CHelpViewer(HMI::IScreenHost *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

CHelpViewer::~CHelpViewer() = default;
