#pragma once

#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/ConsumptionPreset.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <gtest/gtest.h>

// The dialogs of the consumption presets on a data module of their own, in kJ,
// with scripted prompts.
struct ConsumptionDialogTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;

    void SetUp() override
    {
        SetData(&data);
        data.SetEnergyUnit(TCaloricScale::csJoule);
    }
    void TearDown() override
    {
        data.SetEnergyUnit(TCaloricScale::csJoule);
        SetData(nullptr);
    }
    // Four activities of the table: Sport with Gehen, Laufen (3 kcal), Schwimmen; Ruhe with Schlafen (0,95 kcal).
    static QString table() { return TestEnvironment::dataFile(QStringLiteral("diet/consumption-table.cvf")); }

    static TActivity *addActivity(TConsumptionPreset &preset, const QString &category, const QString &name,
                                  int minutes, double energy)
    {
        TActivity *activity = preset.ActivityList().Add();
        activity->SetCategory(category);
        activity->SetName(name);
        activity->SetDuration(std::uint16_t(minutes));
        activity->SetEnergy(energy);
        return activity;
    }
};
