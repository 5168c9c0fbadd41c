#pragma once

#include <QString>
#include <QStringList>

namespace Program {

// Operator text made safe for one line of a table file: a blank in place of a
// carriage return, a line feed and each character of separators (the file's own
// separators, such as "|=" or ";"). A text passed through it neither ends its line
// nor adds a field or pair to it.
QString lineSafeText(QString text, const QString &separators);

// The fields of a line of a table with fields separated by ";", empty fields
// kept. An empty line gives no field.
QStringList recordFields(const QString &line);

} // namespace Program
