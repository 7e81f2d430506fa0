#pragma once

#include "model/ComputeResult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class TData;
class TRecMainForm;
class TRecipe;
class TRecipeCommands;
class TRecipeListView;

// The main window's commands that derive stored recipe values from the
// ingredients and the food table for all marked recipes: properties,
// allergens, nutrients, cost, energy and alcohol; showing and clearing
// nutrients, the ingredients' foods, relinking and checking units. Recipes a
// command changed become the list's search result.
class TRecipeValueCommands : public QObject {
public:
    TRecipeValueCommands(TRecMainForm &window, TData &data, TRecipeCommands &commands);

    void MItemRezEigAutomatischClick();
    void MItemRezAllAutomatischClick();
    void MItemRezNaehrAnzeigenClick();
    // The clicked item's tag: -1 for all nutrients, else the nutrient's field code.
    void MItemRezNaehrBerechnenClick(QAction *item);
    void MItemRezNaehrLoeschenClick(QAction *item);
    void MItemRezZutatenAnzeigenClick();
    void MItemRezZutatenVerknuepfenClick();
    void MItemRezEinheitenPruefenClick();
    void MItemRezKostenBerechnenClick();
    void MItemRezBrennwertBerechnenClick();
    void MItemRezAlkoholBerechnenClick();

    // Enabled states from the list's selection; the window calls it with its own.
    void UpdateStates();

private:
    // Texts of one value computation; %1 is the quoted recipe name or the count.
    struct TValueTexts {
        QString UnclearAmount;
        // Empty where the computation never lacks a value.
        QString MissingValue;
        // Empty where no stored value is compared.
        QString StoredValue;
        QString Stored;
        QString NothingStored;
    };
    // One value computation: computes for the recipe (a result code), tells
    // whether the recipe holds a value already and whether the computed one
    // differs from it, and stores it.
    struct TValueStep {
        std::function<TComputeResult(TRecipe &)> Compute;
        std::function<bool(const TRecipe &)> HasStoredValue;
        std::function<bool(const TRecipe &)> Differs;
        std::function<void(TRecipe &)> Store;
    };

    void createActions();
    // The one loop of the value computations: questions, storing and the report.
    void computeValues(const TValueTexts &texts, const TValueStep &step);
    // A value compared with the one the recipe holds, read and written by the two members.
    void computeStoredValue(const TValueTexts &texts,
                            const std::function<TComputeResult(const TRecipe &, double &)> &compute,
                            double (TRecipe::*stored)() const, void (TRecipe::*store)(double));
    // Flags or allergens: each recipe whose set the computation changed is counted.
    void deriveSets(const std::function<TComputeResult(TRecipe &)> &compute, const QString &unchanged,
                    const QString &corrected);

    TRecMainForm &m_window;
    TData &m_data;
    TRecipeCommands &m_commands;
    TRecipeListView &m_list;
    QMenu *m_nutrientMenu = nullptr;
    QMenu *m_computeMenu = nullptr;
    QMenu *m_clearMenu = nullptr;
};
