#include "controls/DialogOwner.h"

#include "util/WindowServices.h"

#include <QWidget>

QWidget *DialogOwner(QWidget *opener)
{
    if (opener)
        return opener;
    return dynamic_cast<QWidget *>(WindowServices().MainWindow);
}
