#pragma once

#include <QStringList>

namespace Home {

// The keys of the home screen's control data, declared before its page is loaded.
const QStringList &controlDataKeys();

} // namespace Home
