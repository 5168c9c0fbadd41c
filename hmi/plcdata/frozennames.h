#pragma once

#include <QJSValue>

class QJSEngine;

namespace HMI {

// One name of a constants table as QML reads it: the property and its text.
struct NamedText
{
    const char *property;
    const char *text;
};

// A frozen object with one string property per row: pages read the names, never change them.
QJSValue frozenNames(QJSEngine *engine, const NamedText *begin, const NamedText *end);

} // namespace HMI
