import QtQuick 2.15

// Left broken on purpose: the QML syntax check must fail on it.
Item {
    width:
}
