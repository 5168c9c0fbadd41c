#include "xpdfitem.h"

bool XpdfItem::s_initialized = false;

XpdfItem::XpdfItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

XpdfItem::~XpdfItem() = default;

void XpdfItem::init(const QString &configFile)
{
    Q_UNUSED(configFile)
    s_initialized = true;
}

bool XpdfItem::isInitialized()
{
    return s_initialized;
}
