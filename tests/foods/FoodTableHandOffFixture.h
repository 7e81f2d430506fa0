#pragma once

#include "ControlLookup.h"
#include "FoodTableFixture.h"
#include "ModalTesting.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "tests/store/RecordingWindows.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QMenu>

// A shown food table window on groups "Obst" and "Gemüse" with the foods
// Birne and Äpfel (Obst, kind Kernobst), Karotte (Gemüse) and Zitrone (no
// group). The window slots and services are the test's own and restored after it.
struct FoodTableHandOffFixture : FoodTableFixture {
    TWindowSlots savedSlots = WindowSlots();
    RecordingWindows windows;

    void SetUp() override
    {
        FoodTableFixture::SetUp();
        addSampleFoods();
    }
    void TearDown() override
    {
        FoodTableFixture::TearDown();
        WindowSlots() = savedSlots;
    }

    // The window goes; the table starts again as the set-up made it.
    void resetTable()
    {
        tester.reset();
        window.reset();
        data.Foods().Clear();
        data.FoodGroups().Clear();
        data.Dealers().Clear();
        obst = data.FoodGroups().Add();
        obst->SetName(QStringLiteral("Obst"));
        gemuese = data.FoodGroups().Add();
        gemuese->SetName(QStringLiteral("Gemüse"));
        addSampleFoods();
    }
    // Made once the case has put its slots and data in place.
    void open()
    {
        showWindow();
        window->resize(900, 600);
        ControlNamed<TFoodTreeView>(*window, "vtFoods").expandAll();
    }
};
