/*
 * Runs a dialog's exec() inside RunCommandWait or RunInPlaceWait and returns its result, or
 * Rejected if exec() never ran.
 */
#include "controls/CommandDialog.h"

#include "platform/CommandMessages.h"

#include <QDialog>

int ExecInCommand(QDialog &dialog)
{
    int result = QDialog::Rejected;
    RunCommandWait([&] { result = dialog.exec(); });
    return result;
}

int ExecInPlace(QDialog &dialog)
{
    int result = QDialog::Rejected;
    RunInPlaceWait([&] { result = dialog.exec(); });
    return result;
}
