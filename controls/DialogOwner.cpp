#include "controls/DialogOwner.h"

#include "util/WindowServices.h"

#include <QApplication>
#include <QWidget>

#include <initializer_list>

QWidget *DialogOwner(QWidget *opener)
{
    if (opener)
        return opener;
    return dynamic_cast<QWidget *>(WindowServices().MainWindow);
}

QWidget *PromptOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    const TWindowServices &windows = WindowServices();
    QWidget *const active = QApplication::activeWindow();
    for (QWidget *beside : std::initializer_list<QWidget *>{
             dynamic_cast<QWidget *>(windows.RecipeViewer), dynamic_cast<QWidget *>(windows.FoodTable),
             dynamic_cast<QWidget *>(windows.MealPlan), dynamic_cast<QWidget *>(windows.ShoppingList),
             dynamic_cast<QWidget *>(windows.DietCalendar)})
        if (beside && beside == active && beside->isVisible())
            return beside;
    return DialogOwner();
}
