#include "controls/FormFill.h"

#include "controls/OutOfMemoryGuard.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

void EndUnfilledDialog(QDialog &dialog)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [unfilled = QPointer<QDialog>(&dialog)] {
        // Its own done would ask about or keep what the form holds.
        if (unfilled)
            unfilled->QDialog::done(QDialog::Rejected);
        ReportCommandOutOfMemory();
    });
}
