#pragma once

#include <QString>

#include <functional>

// Folder trees on the panel: where a path really lies, removing a tree, and copying
// one. The one rule for links that every program follows: a removal never follows a
// link (it removes the link itself); a copy follows folder links but never enters a
// folder it is already copying, nor copies into its own source.
namespace Platform {

// The canonical form of a path that may not exist yet: the nearest existing ancestor
// made canonical, with the missing names joined back on.
QString canonicalPathOf(const QString &path);
// True when inner is outer or lies below it (both canonical).
bool isSameOrInside(const QString &inner, const QString &outer);

// Removes one file, link or empty folder.
bool removeEntry(const QString &path);
using RemoveEntry = std::function<bool(const QString &path)>;
// Removes a path with all it holds, depth first, never following a link (a link is
// removed, its target stays); goes on after a failure and returns whether everything
// went. Missing counts as removed. Each entry goes through removeOne (removeEntry
// when empty).
bool removeTree(const QString &path, const RemoveEntry &removeOne = {});

// Copies the files directly in one folder into another (which exists); false when one
// failed.
using CopyFiles = std::function<bool(const QString &sourceFolder, const QString &targetFolder)>;
// Copies the tree of the source folder into target (created when missing): the files
// of each folder through copyFiles, then its visible sub-folders, following folder
// links. A target inside the source, and a folder link leading back into a folder
// being copied, are not copied: one warning each and the result false. True when
// everything was copied.
bool copyFolderTree(const QString &source, const QString &target, const CopyFiles &copyFiles);

// Copies one regular file (the target's folder exists).
using CopyFile = std::function<bool(const QString &sourceFile, const QString &targetFile)>;
// Copies a tree that comes from a stick or a backup: like copyFolderTree (visible
// entries, folders created), but a link met anywhere, the source folder itself
// included, is neither followed nor copied: one warning naming it, and the result
// false. A folder that cannot be listed (vanished, unreadable) fails the copy too.
bool copyFolderTreeWithoutLinks(const QString &source, const QString &target, const CopyFile &copyFile);
// Whether the path is a link (lstat), whatever it points to.
bool isLink(const QString &path);

} // namespace Platform
