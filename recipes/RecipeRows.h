#pragma once

#include "model/FoodTypes.h"
#include "model/Identifier.h"
#include "model/RecipeTypes.h"
#include "recipes/RecipeRowKind.h"

#include <QColor>
#include <QFont>
#include <QModelIndex>
#include <QModelIndexList>
#include <QPersistentModelIndex>
#include <QStringList>

#include <functional>

class TData;
class TFood;
class TFoodValues;
class TIngredient;
class TNodeTreeModel;
class TOperation;
class TRecipe;
class TScaleUnit;
struct TNodeData;

// The recipe editor's ingredient and step rows over its two trees. Ingredient
// rows, text elements and steps stand at the top level or below a section. A row's ExtraIndex is its ingredient type,
// its ID the ID its ingredient or step got at the last write-back.
class TRecipeRows {
public:
    // Ingredient columns; the others hold values only.
    enum TIngredientColumn { ColAmount = 0, ColUnit, ColName, ColForm, ColPrice, ColEnergy, ColSource = 9 };
    // Ingredient row values.
    enum TIngredientValue { ValAmount = 0, ValUnitText = 1, ValStockLeft = 3, ValPrice = 4, ValEnergy = 5,
                            ValIncluded = 6, ValLinkID = 7, ValStatus = 8 };
    // Row status bits; a calculation collects them in CalcStatus().
    enum TRowStatus { stAmountMissing = 1, stNoFood = 2, stNoWeight = 4, stNoPrice = 8, stNoEnergy = 16 };
    static const QColor SectionColor;
    static const QColor TextElementColor;
    // The amount cell's text: two decimals, more where those would show the
    // amount as none.
    [[nodiscard]] static QString AmountText(double amount);

    // The background of a row with these status bits while marks are shown:
    // a missing food wins, else the lowest set bit of 16, 8, 4, 1.
    [[nodiscard]] static QColor StatusColor(int status);
    // The legend beside the ingredients: each text on its status colour.
    struct TLegendLine {
        QString Text;
        QColor Color;
    };
    [[nodiscard]] static QList<TLegendLine> Legend();

    // How the step tree lays out column 0: its font, the text width of a
    // top-level row, the indentation of a row in a section and the height of a
    // one-line row. Without it step rows keep the view's height.
    struct TStepTextMetrics {
        QFont Font;
        int TextWidth = 0;
        int Indentation = 0;
        int RowHeight = 0;
    };

    // A side-dish line: its title and its recipe's identifier (NoID: none).
    struct TSupplementLine {
        QString Title;
        TItemID RecipeID = NoID;
    };

    // Asks amount, unit, consistency and form for a food or a recipe (the other
    // one none) into ingredient; false when the user cancels.
    using TIngredientAsker = std::function<bool(const TFood *food, const TRecipe *recipe, TIngredient &ingredient)>;

    TRecipeRows(TData &data, TNodeTreeModel &ingredients, TNodeTreeModel &steps);

    // The editor's working recipe: rows find their ingredients there by ID.
    void SetRecipe(TRecipe *recipe) { m_recipe = recipe; }
    void SetIngredientAsker(TIngredientAsker asker) { m_asker = std::move(asker); }
    // Every ingredient unit of the recipe is known: the unit cells get a fixed list.
    void SetUnitsKnown(bool known) { m_unitsKnown = known; }
    // Takes the step tree's layout and measures every step row by it again.
    void SetStepTextMetrics(const TStepTextMetrics &metrics);

    [[nodiscard]] TNodeTreeModel &Ingredients() const { return m_ingredients; }
    [[nodiscard]] TNodeTreeModel &Steps() const { return m_steps; }

    void FillIngredientTree(TRecipe &recipe);
    void StoreIngredients(TRecipe &recipe);
    // The new row has no identifier until the next store, so a row of a copy,
    // a paste or another recipe never finds a namesake of the recipe.
    QModelIndex AddIngredientRow(const QModelIndex &after, const TIngredient *ingredient, TRecipeRowKind kind,
                                 const QString &section);
    void RowToIngredient(TIngredient &ingredient, const QModelIndex &row) const;
    void FillStepTree(const TRecipe &recipe);
    void StoreSteps(TRecipe &recipe);
    QModelIndex AddStepRow(const TOperation *step, const QString &section, const QModelIndex &after);
    void RowToStep(TOperation &step, const QModelIndex &row) const;
    // A step row's new text, its height following the wrapped text.
    void SetStepText(const QModelIndex &row, const QString &text);
    void AddStepsFromRecipes(const QList<TRecipe *> &recipes);

    // Sections: the ingredient tree keeps their names in column 2, the step tree in column 0.
    QModelIndex FindSectionNode(const TNodeTreeModel &tree, const QString &name) const;
    QModelIndex AddSectionNode(TNodeTreeModel &tree, const QString &name);
    // Moves row into the named section (none: out of its section, before it); the row's new place.
    QModelIndex MoveToSection(TNodeTreeModel &tree, const QModelIndex &row, const QString &section);
    void UngroupChildren(TNodeTreeModel &tree, const QModelIndex &section);
    [[nodiscard]] QString GetSection(const TNodeTreeModel &tree, const QModelIndex &node) const;
    [[nodiscard]] QStringList GetSectionNames() const;
    // Every node in tree order: a section, then its rows.
    [[nodiscard]] static QModelIndexList TreeOrder(const TNodeTreeModel &tree);
    // Rows of the tree sorted into tree order.
    [[nodiscard]] static QModelIndexList InTreeOrder(const TNodeTreeModel &tree, QModelIndexList rows);
    [[nodiscard]] QModelIndex FindIngredientNode(TItemID id) const;
    [[nodiscard]] QModelIndex FindStepNode(TItemID id) const;
    [[nodiscard]] QModelIndex FindStepNodeByImage(TItemID pictureID) const;
    // The recipe's ingredient of the last row named so (any case).
    [[nodiscard]] TIngredient *FindIngredientByName(const QString &name) const;

    // The shown text of a cell: unit texts as the scale unit's display text.
    [[nodiscard]] QString GetNodeText(const TNodeTreeModel &tree, const QModelIndex &node, int column) const;

    [[nodiscard]] int CountIngredientRows(bool includedOnly) const;
    [[nodiscard]] bool AllRowsLinked() const;
    [[nodiscard]] bool AllRowUnitsKnown() const;

    [[nodiscard]] TFood *FindRowFood(const TNodeData &row, bool byName) const;
    // The row becomes a food row linked to the food, with its character and
    // source address; without one, a row of no type linked to nothing.
    static void SetRowFood(TNodeData &row, const TFood *food);
    void RefreshRowFood(const QModelIndex &row, bool recompute);
    [[nodiscard]] double RowGrams(const TNodeData &row, int &status);
    [[nodiscard]] double RowGramsForFood(const TNodeData &row, const TFood &food) const;
    [[nodiscard]] double IngredientGrams(const TIngredient &ingredient) const;
    [[nodiscard]] TFoodValues *RowFoodValues(const TNodeData &row) const;
    void UpdateRowValues(TNodeData &row) const;
    void UpdateRowStatus(TNodeData &row) const;

    // An included ingredient row as the calculations see it.
    struct TRowGrams {
        QModelIndex Node;
        double Grams = 0;
        int Status = 0;
    };
    // The included rows in tree order with their grams, each taking its status;
    // the visit ends after the first row without food entry.
    [[nodiscard]] QList<TRowGrams> IncludedRowGrams();
    // Adds status bits to a row and to CalcStatus().
    void MarkRow(TNodeData &row, int bits);
    // What a row's food or sub-recipe gives per kilogram, per 100 g and in percent; 0 none.
    [[nodiscard]] double RowPricePerKilogram(const TNodeData &row) const;
    [[nodiscard]] double RowEnergyPer100Grams(const TNodeData &row) const;
    [[nodiscard]] double RowAlcoholContent(const TNodeData &row) const;
    // The grams the row's nutrient block stands for: a sub-recipe's portion, else 100.
    [[nodiscard]] double RowValuesBasis(const TNodeData &row) const;

    // Weight per portion over the included rows; 0 when a row has no food entry.
    [[nodiscard]] double ComputeWeightPerPortion(bool showMessages, int portions);
    // Both add to flags or allergens; false when a row's food or recipe is missing.
    bool ComputeAllergenSet(std::uint16_t &allergens);
    bool ComputeFlagSet(TRecipeFlags &flags);
    [[nodiscard]] int CalcStatus() const { return m_calcStatus; }
    void ResetCalcStatus() { m_calcStatus = 0; }
    // After a calculation the rows show their status colours while any row had a fault.
    void ShowCalcMarks();
    [[nodiscard]] bool ShowMarks() const { return m_showMarks; }
    void SetShowMarks(bool shown);
    // The background of a row of either tree: item rows are striped by their
    // position and whether they lie in a section, ingredient rows take their
    // status colour while marks are shown, other rows their own colour.
    [[nodiscard]] QColor RowBackground(const QModelIndex &node) const;
    // The text colour of an ingredient cell; none for the window text.
    [[nodiscard]] QColor CellTextColor(const QModelIndex &cell) const;

    // Moves the dragged rows of one tree (in selection order) to the row they
    // were dropped on: after it, or into it when a section takes items; a
    // section dropped on an item goes after that item's section, else to the
    // end. Several rows inserted after one row stand there in reverse order.
    void DropRows(TNodeTreeModel &tree, const QModelIndexList &dragged, const QModelIndex &target);
    // Moves a row (a section with its rows) below parent to position, counted
    // among the rows there before the move; the row's new place.
    QModelIndex MoveNode(TNodeTreeModel &tree, const QModelIndex &row, const QModelIndex &parent, int position);

    // Asks each food in turn and adds its row; on return foods holds the added ones.
    // The last added row, or none.
    QModelIndex AddFoodsAsIngredients(QList<TFood *> &foods, const QModelIndex &target);
    QModelIndex AddRecipesAsIngredients(QList<TRecipe *> &recipes, bool expand, const QModelIndex &target);
    QModelIndex AddRecipeRow(const TRecipe &recipe, TIngredient &ingredient, const QModelIndex &after, bool expand,
                             const QString &section);
    // Renames linked foods after their rows and adds unknown ones to the food
    // table, for the selected rows or all; tells what it did. With exactly one
    // selected row the food to open in the food table, else none.
    TFood *UpdateFoodsFromIngredients(TRecipe &recipe, const QModelIndexList &selected, bool selectedOnly);

    void AddIngredientRowsToShoppingList(const QModelIndexList &selected, bool selectedOnly);
    // A linked side dish adds its recipe's ingredients unmerged; another one a line of its title.
    void AddSupplementsToShoppingList(const QList<TSupplementLine> &lines);
    // Writes the tree into the recipe and puts the rows on the program
    // clipboard; cut rows stay hidden until the next copy or cut, and while
    // hidden they are neither stored nor counted.
    void CopyIngredientRows(const QModelIndexList &selected, bool cut);
    void CopyStepRows(const QModelIndexList &selected, bool cut);
    [[nodiscard]] bool RowHidden(const QModelIndex &row) const;
    void ShowHiddenRows();
    // Cut rows the program clipboard no longer holds show again, so none is lost.
    void ShowRowsNoLongerHeld();
    // The held ingredients (steps) as new rows directly after the row in its
    // section, so several stand in reverse order; without a row appended in
    // order. A paste into the list the rows were cut from moves them: the
    // hidden originals go. The last new row, or none.
    QModelIndex PasteHeldIngredients(const QModelIndex &after, const QString &section);
    QModelIndex PasteHeldSteps(const QModelIndex &after, const QString &section);
    // Lines "amount unit name" as rows at the end of the section; true when a unit was unknown.
    bool AddIngredientLines(const QStringList &lines, const QString &section);
    // The text cut at every ". " into steps at the end of the section.
    void AddStepTexts(const QString &text, const QString &section);
    // The view follows hidden rows through this.
    // Tells whether the colour marks are shown, whenever that is set.
    std::function<void(bool shown)> OnShowMarks;
    std::function<void(const QModelIndex &row, bool hidden)> OnRowHidden;

private:
    [[nodiscard]] TIngredient *RowIngredient(const TNodeData &row) const;
    [[nodiscard]] TScaleUnit *RowScaleUnit(const TNodeData &row) const;
    [[nodiscard]] TRecipe *RowRecipe(const TNodeData &row) const;
    [[nodiscard]] double RecipeRowGrams(const TNodeData &row, const TRecipe &recipe) const;
    [[nodiscard]] QModelIndex SectionOf(const QModelIndex &target, QString &section) const;
    [[nodiscard]] QModelIndexList IngredientRows(const QModelIndexList &selected, bool selectedOnly) const;
    void Hide(const QModelIndex &row);
    void RemoveCutRows(TNodeTreeModel &tree);
    bool FailRow(TNodeData &row);
    [[nodiscard]] const TFood *RowFoodUnlessRecipe(const TNodeData &row) const;
    void RepaintIngredients();
    // A step row grows to its word-wrapped text.
    void UpdateStepRowHeight(const QModelIndex &row);
    // The shopping-list group of an item: that of the food of its name.
    [[nodiscard]] QString FoodGroupOf(const QString &name) const;

    TData &m_data;
    TNodeTreeModel &m_ingredients;
    TNodeTreeModel &m_steps;
    TRecipe *m_recipe = nullptr;
    TIngredientAsker m_asker;
    bool m_unitsKnown = false;
    int m_calcStatus = 0;
    bool m_showMarks = false;
    TStepTextMetrics m_stepMetrics;
    QList<QPersistentModelIndex> m_hidden;
};
