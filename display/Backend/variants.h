#pragma once

#include <QString>
#include <QStringList>

// The display tool's forms of shared classes, set through their injection points.
namespace Dorvin {

// Table index of the tool's extra set 2 (OK without the exit button), which no
// enumerator names.
constexpr int kOkWithoutExit = 8;

// The message box's button sets and numbers, the rule for names of copies and the
// time by which the crash handler orders its files. Safe to call more than once.
void installSharedClassVariants();

// A name the list does not hold: the name, else name + " - Copy", else
// name + " - Copy(n)" for the first free n from 1.
QString uniqueName(const QString &name, const QStringList &existing);

} // namespace Dorvin
