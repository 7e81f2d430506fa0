/*
 * Test fixture for the food list dialog. SetUp fills a data table with the groups "Obst" and
 * "Gemüse", and each test adds its foods with addFood or addSampleFoods. Only then does makeWindow
 * or showWindow build the dialog and attach a model tester to its tree. The other helpers look up
 * named actions and menus, find tree nodes, set the tree selection, and turn selected rows, shown
 * rows, menu captions and asked prompts into string lists that tests can compare.
 */
#pragma once

#include "FoodDialogFixture.h"
#include "StoreTestSupport.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"

#include <QAbstractItemModelTester>
#include "ControlLookup.h"

#include <QAction>
#include <QMenu>

#include <memory>

// The food table window on a small table with the groups "Obst" and
// "Gemüse", shown; the foods come from each case.
struct FoodTableFixture : FoodDialogFixture {
    SettingsGuard guard;
    TData data;
    TFoodGroup *obst = nullptr;
    TFoodGroup *gemuese = nullptr;
    std::unique_ptr<TFoodListDlg> window;
    std::unique_ptr<QAbstractItemModelTester> tester;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        SetData(&data);
        obst = data.FoodGroups().Add();
        obst->SetName(QStringLiteral("Obst"));
        gemuese = data.FoodGroups().Add();
        gemuese->SetName(QStringLiteral("Gemüse"));
    }
    void TearDown() override
    {
        // The tester holds a pointer to the window's tree model, so it is destroyed first;
        // resetting the window first would leave that pointer dangling.
        tester.reset();
        window.reset();
        // The data set in SetUp is cleared only after the window that reads it is gone.
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }

    // After the foods are added.
    void makeWindow()
    {
        window = std::make_unique<TFoodListDlg>(data);
        // Fatal mode ends the test at the first consistency failure the tester finds in the tree
        // model.
        tester = std::make_unique<QAbstractItemModelTester>(&window->Tree(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    void showWindow()
    {
        makeWindow();
        window->show();
    }
    TFood *addFood(const char *name, TFoodGroup *group = nullptr, const char *kind = "")
    {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        food->SetGroup(group);
        food->SetKind(QString::fromUtf8(kind));
        return food;
    }
    // Birne and Äpfel (Obst, kind Kernobst), Karotte (Gemüse), Zitrone (no group).
    void addSampleFoods()
    {
        addFood("Birne", obst, "Kernobst");
        addFood("\u00C4pfel", obst, "Kernobst");
        addFood("Karotte", gemuese);
        addFood("Zitrone");
    }
    // FindByName's result is returned unchecked; node dereferences it, so names passed there must
    // exist.
    TFood *food(const char *name) const { return data.Foods().FindByName(QString::fromUtf8(name)); }
    QAction *action(const char *name) const { return &ControlNamed<QAction>(*window, name); }
    QMenu *menu(const char *name) const { return &ControlNamed<QMenu>(*window, name); }
    // The popup on the tree, opened and closed as the user does.
    void openPopup() const { window->PopupMenu()->popup(QPoint()); }
    void closePopup() const { window->PopupMenu()->hide(); }
    // The dynamic item of a sub-menu by its caption.
    QAction *item(const char *menuName, const char *caption) const
    {
        // Returns the first entry whose text matches exactly, or nullptr if there is none.
        for (QAction *entry : menu(menuName)->actions()) {
            if (entry->text() == QString::fromUtf8(caption))
                return entry;
        }
        return nullptr;
    }
    QModelIndex node(const char *name) const { return window->Tree().FindFoodNode(*food(name)); }
    // The lookup is made with an empty first argument, so only the kind name is given.
    QModelIndex kindNode(const char *name) const { return window->Tree().FindKindNode({}, QString::fromUtf8(name)); }
    QModelIndex groupNode(TFoodGroup *group) const { return window->Tree().FindGroupNode(*group); }
    void select(const QList<QModelIndex> &nodes)
    {
        // Clearing first makes the list the whole selection, and an empty list leaves nothing
        // selected; the Rows flag selects full rows.
        ControlNamed<TFoodTreeView>(*window, "vtFoods").selectionModel()->clearSelection();
        for (const QModelIndex &node : nodes)
            ControlNamed<TFoodTreeView>(*window, "vtFoods")
                .selectionModel()
                ->select(node, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The names of the selected food rows, in tree order.
    QStringList selectedNames() const
    {
        QStringList names;
        for (const QModelIndex &row : window->SelectedNodes()) {
            // Selected group or kind rows give no food and are skipped, so only food names remain.
            if (const TFood *food = window->Tree().FoodOf(row))
                names << food->Name();
        }
        return names;
    }
    // The names of every food row, in tree order.
    QStringList shownNames() const
    {
        QStringList names;
        window->Tree().ForEachFoodNode([&names](const QModelIndex &, TFood *food) {
            // Nodes that yield a null food are left out of the list.
            if (food)
                names << food->Name();
        });
        return names;
    }
    static QStringList captions(const QMenu &menu)
    {
        QStringList texts;
        for (const QAction *item : menu.actions())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
        return texts;
    }
    QStringList asked() const
    {
        QStringList texts;
        // Each prompt recorded by the base fixture contributes its text, in the order Asked()
        // returns them.
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
};
