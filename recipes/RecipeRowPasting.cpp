/*
 * Pastes the program clipboard and typed text into the ingredient and step trees, and settles the
 * rows hidden by a cut. ShowRowsNoLongerHeld shows hidden rows again once the clipboard no longer
 * holds their entry. RemoveCutRows deletes one tree's hidden rows when a paste completes a cut.
 * The paste methods call it, so the cut rows disappear only when their copies are inserted.
 * AddIngredientLines parses each line into amount, unit and name, and AddStepTexts splits a text
 * into sentence-long steps.
 */
#include "recipes/RecipeRows.h"

#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "util/AmountText.h"
#include "util/LeadingAmount.h"
#include "util/NodeData.h"
#include "util/TextRoutines.h"

#include <vector>

namespace {

// Steps hold at most this many characters.
constexpr int StepTextLimit = 255;

// The next word of text, up to the first blank; the rest stays in text without leading blanks.
QString CutWord(QString &text)
{
    QString word = CutToken(text, QLatin1Char(' '));
    text = text.trimmed();
    return word;
}

// One decimal, none for a whole number, more for an amount one would show as 0.
QString PastedAmountText(double amount)
{
    return AmountToStr(amount, DecimalForm(1));
}

}

void TRecipeRows::ShowRowsNoLongerHeld()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    // Without a recipe, the owner is NoID.
    const TItemID owner = m_recipe ? m_recipe->ID() : NoID;
    const auto held = [&clipboard, owner](TClipboardKind kind, TItemID item) {
        for (int i = 0; i < clipboard.Count(); ++i) {
            const TClipboardItem *entry = clipboard.GetItem(i);
            if (entry->Kind == kind && entry->OwnerID == owner && entry->ItemID == item)
                return true;
        }
        return false;
    };
    // Walks backwards so that removeAt does not shift entries that are still to be visited.
    for (qsizetype i = m_hidden.size() - 1; i >= 0; --i) {
        const QPersistentModelIndex row = m_hidden.at(i);
        // A row that has been deleted from its tree is dropped without a callback.
        if (row.isValid()) {
            // The tree a row belongs to decides which clipboard kind it must match.
            const TClipboardKind kind = row.model() == &m_ingredients ? TClipboardKind::Ingredient
                                                                      : TClipboardKind::Operation;
            if (held(kind, NodeDataOf(row)->ID))
                continue;
        }
        m_hidden.removeAt(i);
        if (row.isValid() && OnRowHidden)
            OnRowHidden(row, false);
    }
}

void TRecipeRows::RemoveCutRows(TNodeTreeModel &tree)
{
    // Hidden rows of the other tree are kept, and invalid entries are discarded whatever their
    // tree. Persistent indexes stay correct as each removal shifts rows.
    for (qsizetype i = m_hidden.size() - 1; i >= 0; --i) {
        const QPersistentModelIndex row = m_hidden.at(i);
        if (row.isValid() && row.model() != &tree)
            continue;
        m_hidden.removeAt(i);
        if (row.isValid())
            tree.removeRows(row.row(), 1, row.parent());
    }
}

QModelIndex TRecipeRows::PasteHeldIngredients(const QModelIndex &after, const QString &section)
{
    std::vector<TIngredient *> held;
    // With nothing held, nothing is pasted and the cut rows are not removed.
    if (m_data.ProgramClipboard().GetIngredients(held) == 0)
        return {};
    // Persistent because RemoveCutRows may shift the anchor row or delete it.
    const QPersistentModelIndex anchor(after);
    RemoveCutRows(m_ingredients);
    // If the anchor was itself a cut row, it is now gone, and the paste is abandoned.
    if (after.isValid() && !anchor.isValid())
        return {};
    QModelIndex last;
    for (const TIngredient *ingredient : held)
        last = AddIngredientRow(anchor, ingredient, TRecipeRowKind::Item, section);
    return last;
}

QModelIndex TRecipeRows::PasteHeldSteps(const QModelIndex &after, const QString &section)
{
    std::vector<TOperation *> held;
    if (m_data.ProgramClipboard().GetOperations(held) == 0)
        return {};
    const QPersistentModelIndex anchor(after);
    RemoveCutRows(m_steps);
    if (after.isValid() && !anchor.isValid())
        return {};
    QModelIndex last;
    for (const TOperation *step : held)
        last = AddStepRow(step, section, anchor);
    return last;
}

// Returns true when any line carried a unit not found among the scale units.
bool TRecipeRows::AddIngredientLines(const QStringList &lines, const QString &section)
{
    bool unknownUnit = false;
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QModelIndex node = AddIngredientRow(QModelIndex(), nullptr, TRecipeRowKind::Item, section);
        TNodeData &row = *NodeDataOf(node);
        // Read as the text import reads a line: "1 1/2" is one amount, "2-3" none.
        const std::optional<TAmountLine> amount = CutLeadingAmount(trimmed);
        // Example: "200 g Mehl" gives amount 200, unit "g" and name "Mehl". "2 Eier" leaves
        // nothing after the unit word, so its amount is not read, and the whole line becomes the
        // name.
        QString rest = amount ? amount->Rest.trimmed() : QString();
        const QString unit = CutWord(rest);
        if (amount && !rest.isEmpty()) {
            row.Values[ValAmount] = amount->Amount;
            row.Texts[ColAmount] = PastedAmountText(amount->Amount);
            row.Texts[ColUnit] = unit;
            if (const TScaleUnit *scaleUnit = m_data.ScaleUnits().FindUnit(unit)) {
                // A known unit is stored under its scale-unit name. ValUnitText is cleared because
                // CellTextColor colours the unit cell maroon while it is non-zero.
                row.Texts[ColUnit] = scaleUnit->Name();
                row.Values[ValUnitText] = 0.0;
            } else {
                // An unknown unit is still kept as the unit cell's text.
                unknownUnit = true;
            }
            row.Texts[ColName] = rest;
        } else {
            row.Texts[ColName] = trimmed;
        }
        // The food is looked up by name only after the cells hold the parsed name.
        RefreshRowFood(node, true);
        UpdateRowStatus(row);
    }
    return unknownUnit;
}

void TRecipeRows::AddStepTexts(const QString &text, const QString &section)
{
    QStringList parts;
    SplitList(text, parts, QStringLiteral(". "));
    for (const QString &part : parts) {
        QString stepText = part.trimmed();
        // Example: "Mehl sieben. Eier rühren" becomes two steps, each ending in a full stop.
        if (!stepText.isEmpty() && !stepText.endsWith(QLatin1Char('.')))
            stepText += QLatin1Char('.');
        const QModelIndex row = AddStepRow(nullptr, section, QModelIndex());
        // The text is cut after the full stop is added, so a step longer than the limit loses its
        // full stop.
        SetStepText(row, stepText.left(StepTextLimit));
    }
}
