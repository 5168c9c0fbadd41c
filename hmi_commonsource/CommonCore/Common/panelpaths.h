#pragma once

#include <QString>

// Every absolute path of the panel ("/home/quelto", "/tmp/quelto", "/dev/...",
// "/etc/init.d/S90codesys", "/proc/...") is resolved here. With the environment
// variable PANEL_ROOT set, the paths lie below that folder (a desk or a test
// sandbox); unset, they are the panel's real paths.
namespace Platform {

// The root prefix, read once from PANEL_ROOT on first use (before any static path
// constant that calls panelPath is built). Empty when the paths are the real ones.
QString panelRoot();

// True while the panel paths are redirected below a root prefix.
bool isSandboxed();

// Resolves an absolute panel path below the root prefix. Relative paths and paths
// already below the root come back unchanged.
QString panelPath(const QString &absolutePath);

// The same rule with an explicit root (empty root: the path itself).
QString panelPathFor(const QString &root, const QString &absolutePath);

// True when the path lies inside the root prefix (always true without one).
bool isInsidePanelRoot(const QString &path);

// Takes a folder or file path read from a configuration file. A relative path is
// refused; while a root prefix is set, a path outside it is refused too. A refused
// path gives the built-in path back.
QString acceptConfiguredPath(const QString &configured, const QString &builtIn);

} // namespace Platform
