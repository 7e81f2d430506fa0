/*
 * Gives the nutrient-text parser a target whose setters all do nothing, so the parser can run for
 * its other outputs while every nutrient value it finds is dropped.
 */
#pragma once

#include "util/NutrientTextParser.h"

// Takes the values the nutrient-text parser finds and keeps none of them.
class IgnoredNutrientValues : public FoodValueSetters
{
public:
    void SetCarbohydrate(double) override {}
    void SetFat(double) override {}
    void SetProtein(double) override {}
    void SetRoughage(double) override {}
    void SetSugar(double) override {}
    void SetVitaminA(double) override {}
    void SetVitaminB1(double) override {}
    void SetVitaminB2(double) override {}
    void SetVitaminB6(double) override {}
    void SetVitaminB12(double) override {}
    void SetVitaminC(double) override {}
    void SetVitaminD3(double) override {}
    void SetVitaminE(double) override {}
    void SetSodium(double) override {}
};
