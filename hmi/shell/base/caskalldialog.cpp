/*
 * Turns the operator's yes or no into a dialog code signal.
 */
#include "hmi/shell/base/caskalldialog.h"

CAskAllDialog::CAskAllDialog() = default;

void CAskAllDialog::buttonClicked(bool accept)
{
    emit closed(accept ? QDialog::Accepted : QDialog::Rejected);
}
