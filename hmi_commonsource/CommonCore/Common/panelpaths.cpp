/*
 * Maps absolute panel paths below an optional root folder and checks paths against it. Roots are
 * normalised first, and an empty root means no redirection, which is also what "/" becomes.
 */
#include "hmi_commonsource/CommonCore/Common/panelpaths.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

namespace {

QString normalisedRoot(const QString &root)
{
    if (root.isEmpty())
        return {};
    QString clean = QDir::cleanPath(root);
    if (clean == QLatin1String("/"))
        return {};
    return clean;
}

bool isBelow(const QString &root, const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    // The added slash keeps siblings out: with root "/desk", "/desk/tmp" matches but "/desktop"
    // does not.
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString panelRoot()
{
    // The static is initialised once, so a later change of the variable has no effect.
    static const QString root = normalisedRoot(QString::fromLocal8Bit(qgetenv("PANEL_ROOT")));
    return root;
}

bool isSandboxed()
{
    return !panelRoot().isEmpty();
}

QString panelPathFor(const QString &root, const QString &absolutePath)
{
    const QString cleanRoot = normalisedRoot(root);
    if (cleanRoot.isEmpty() || !absolutePath.startsWith(QLatin1Char('/')))
        return absolutePath;
    // Makes the mapping repeatable: "/tmp/x" becomes "/desk/tmp/x", and mapping that again changes
    // nothing.
    if (isBelow(cleanRoot, absolutePath))
        return absolutePath;
    return cleanRoot + absolutePath;
}

QString panelPath(const QString &absolutePath)
{
    return panelPathFor(panelRoot(), absolutePath);
}

bool isInsidePanelRoot(const QString &path)
{
    const QString root = panelRoot();
    if (root.isEmpty())
        return true;
    return isBelow(root, QFileInfo(path).absoluteFilePath());
}

QString acceptConfiguredPath(const QString &configured, const QString &builtIn)
{
    if (configured.isEmpty() || QDir::isRelativePath(configured))
        return builtIn;
    if (!isInsidePanelRoot(configured))
        return builtIn;
    return configured;
}

} // namespace Platform
