#pragma once

#include <QDialog>
#include <QObject>

// The answer of the OK/Cancel question that the main window opens with three texts
// (CBackend::showAskAllDialog).
class CAskAllDialog : public QObject
{
    Q_OBJECT
public:
    CAskAllDialog();

    // The operator answered: true for OK, false for Cancel.
    Q_INVOKABLE void buttonClicked(bool accept);

signals:
    void closed(QDialog::DialogCode code);
};
