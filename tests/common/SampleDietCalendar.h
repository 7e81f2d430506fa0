#pragma once

#include "model/Activity.h"
#include "model/ConsumptionPreset.h"
#include "model/DietList.h"

// A small diet calendar as a user keeps it: a meal and a walk of one person and
// an office-day preset with one activity.
inline void FillSampleDietCalendar(TDietList &entries, TPresetList &presets)
{
    TDietEntry *meal = entries.Add();
    meal->SetKind(TDietEntryKind::Recipe);
    meal->SetDate(45000);
    meal->SetPersonName(QStringLiteral("Anna"));
    meal->SetDescription(QStringLiteral("Linsensuppe"));
    meal->SetEnergy(1800);
    meal->SetAmount(2);
    TDietEntry *walk = entries.Add();
    walk->SetDate(45001);
    walk->SetPersonName(QStringLiteral("Anna"));
    walk->SetDescription(QStringLiteral("Spaziergang"));
    walk->SetEnergy(-600);
    TConsumptionPreset *preset = presets.Add();
    preset->SetName(QStringLiteral("Bürotag"));
    TActivity *sitting = preset->ActivityList().Add();
    sitting->SetName(QStringLiteral("Sitzen"));
    sitting->SetDuration(480);
    sitting->SetEnergy(6.3);
}
