#pragma once

#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "tests/store/RecordingWindows.h"
#include "util/WindowServices.h"

#include <QAction>
#include <QMenu>

// A shown food table window on groups "Obst" and "Gemüse" with the foods
// Birne and Äpfel (Obst, kind Kernobst), Karotte (Gemüse) and Zitrone (no
// group). The window slots and services are the test's own and restored after it.
struct FoodTableHandOffFixture : FoodDialogFixture {
    SettingsGuard guard;
    TWindowSlots savedSlots = WindowSlots();
    RecordingWindows windows;
    TData data;
    TFoodGroup *obst = nullptr;
    TFoodGroup *gemuese = nullptr;
    std::unique_ptr<TFoodListDlg> window;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        WindowSlots() = TWindowSlots{};
        SetData(&data);
        resetTable();
    }
    void resetTable()
    {
        data.Foods().Clear();
        data.FoodGroups().Clear();
        data.Dealers().Clear();
        obst = data.FoodGroups().Add();
        obst->SetName(QStringLiteral("Obst"));
        gemuese = data.FoodGroups().Add();
        gemuese->SetName(QStringLiteral("Gemüse"));
        addFood("Birne", obst, "Kernobst");
        addFood("\u00C4pfel", obst, "Kernobst");
        addFood("Karotte", gemuese, "");
        addFood("Zitrone", nullptr, "");
    }
    void TearDown() override
    {
        window.reset();
        SetData(nullptr);
        WindowSlots() = savedSlots;
        FoodDialogFixture::TearDown();
    }

    // Made once the case has put its slots and data in place.
    void open()
    {
        window = std::make_unique<TFoodListDlg>(data);
        window->resize(900, 600);
        window->show();
        window->VTFoods->expandAll();
    }
    TFood *addFood(const char *name, TFoodGroup *group, const char *kind)
    {
        TFood *food = data.Foods().Add();
        food->SetName(QString::fromUtf8(name));
        if (group)
            food->SetGroup(group);
        food->SetKind(QString::fromUtf8(kind));
        return food;
    }
    TFood *food(const char *name) const { return data.Foods().FindByName(QString::fromUtf8(name)); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QString::fromLatin1(name)); }
    QMenu *menu(const char *name) const { return window->findChild<QMenu *>(QString::fromLatin1(name)); }
    QModelIndex node(const char *name) const { return window->Tree().FindFoodNode(*food(name)); }
    QModelIndex kindNode(const char *name) const { return window->Tree().FindKindNode({}, QString::fromUtf8(name)); }
    QModelIndex groupNode(TFoodGroup *group) const { return window->Tree().FindGroupNode(*group); }
    void select(const QList<QModelIndex> &nodes)
    {
        window->VTFoods->selectionModel()->clearSelection();
        for (const QModelIndex &row : nodes)
            window->VTFoods->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList asked() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
    // The names of the foods of the tree's food rows, in tree order.
    QStringList shownNames() const
    {
        QStringList names;
        window->Tree().ForEachFoodNode([&names](const QModelIndex &, TFood *shown) {
            if (shown)
                names << shown->Name();
        });
        return names;
    }
};
