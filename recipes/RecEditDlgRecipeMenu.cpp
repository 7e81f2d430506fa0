/*
 * Builds and runs the recipe menu commands of the editor. CreateRecipeCommands creates each action
 * through m_actions, connects it and three panel buttons to the handlers, fills MItemRezept and
 * adds toolbar buttons. UpdateRecipeButtons and UpdateRecipeActions enable the commands from the
 * ingredient rows, the form fields and whether the FoodSlots and DocumentSlots functions are set.
 * Handlers that open another window pass it a copy and write back only a real change. The
 * ingredient handlers edit rows of m_ingredientModel in place, refresh their values and status,
 * and end with SENumPortionsChange. FScratchRecipe is refilled from the form before printing,
 * exporting and replacing units.
 */
#include "recipes/RecEditDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "controls/DialogButtons.h"

#include "controls/QZDateEdit.h"
#include "controls/ShoppingListOffer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "recipes/UnitsReplaceDlg.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/FoodSlots.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using A = TRecEditAction;

namespace {

using Rows = TRecipeRows;

// An entry whose new unit is this text removes the unit from the matching rows.
const QString NoUnit = QStringLiteral("[keine]");

// Collects only ingredient item rows, in tree order, skipping every other row kind.
QModelIndexList IngredientRowsOf(const TNodeTreeModel &tree)
{
    QModelIndexList rows;
    for (const QModelIndex &node : Rows::TreeOrder(tree)) {
        if (RowKind(*NodeDataOf(node)) == TRecipeRowKind::Item)
            rows << node;
    }
    return rows;
}

} // namespace

void TRecEditDlg::CreateRecipeCommands()
{
    m_actions.Make(this, A::MItemRezGruppen, {QStringLiteral("Gruppen.."), QStringLiteral("Das Rezept mehreren Gruppen zuordnen")});
    m_actions.Make(this, A::MItemRezNaehrwerte, {QStringLiteral("Nährwerte.."),
                      QStringLiteral("Die Nährwerte des Rezepts anzeigen und bearbeiten")});
    m_actions.Make(this, A::MItemRezHistorie, {QStringLiteral("Historie.."),
                      QStringLiteral("Die Tage anzeigen, an denen das Rezept zubereitet wurde")});
    m_actions.Make(this, A::MItemRezZutatenVerknuepfen, {QStringLiteral("Zutaten verknüpfen"),
                      QStringLiteral("Die Zutaten über ihren Namen mit der Lebensmitteltabelle verknüpfen")});
    m_actions.Make(this, A::MItemRezZutatenErsetzen, {QStringLiteral("Zutaten ersetzen.."),
                      QStringLiteral("Zutaten, die nicht in der Lebensmitteltabelle stehen, ersetzen")});
    // A second replace command with its own texts. The menu variant replaces names only, while
    // this toolbar variant offers both names and units.
    m_actions.Make(this, A::SBReplaceIngredients, {QStringLiteral("Zutaten ersetzen"),
                                                     QStringLiteral("Unbekannte Zutaten und Maßeinheiten ersetzen")});
    m_actions.Make(this, A::MItemRezEinheitenKorrigieren, {QStringLiteral("Einheiten korrigieren.."),
                      QStringLiteral("Die Maßeinheiten der Zutaten prüfen und korrigieren")});
    m_actions.Make(this, A::MItemRezLinkOeffnen, {QStringLiteral("Link öffnen"), QStringLiteral("Den Link des Rezepts öffnen")});
    m_actions.Make(this, A::MItemRezEinkaufsliste, {QStringLiteral("Zur Einkaufsliste hinzufügen"),
                      QStringLiteral("Alle Zutaten des Rezepts zur Einkaufsliste hinzufügen")});
    m_actions.Make(this, A::MItemRezDrucken, {QStringLiteral("Drucken.."), QStringLiteral("Das Rezept drucken")});
    m_actions.Make(this, A::MItemRezExportieren, {QStringLiteral("Exportieren.."),
                                                    QStringLiteral("Das Rezept in eine Datei exportieren")});

    ConnectActionCommand(Action(A::MItemRezGruppen), this, &TRecEditDlg::MItemRezGruppenClick);
    // The panel buttons run the same handlers as the menu items.
    ConnectCheckedCommand(*SBEditGroups, *this, [this] { MItemRezGruppenClick(); });
    ConnectActionCommand(Action(A::MItemRezNaehrwerte), this, &TRecEditDlg::MItemRezNaehrwerteClick);
    ConnectActionCommand(Action(A::MItemRezHistorie), this, &TRecEditDlg::MItemRezHistorieClick);
    ConnectCheckedCommand(*SBHistory, *this, [this] { MItemRezHistorieClick(); });
    ConnectActionCommand(Action(A::MItemRezZutatenVerknuepfen), this,
            &TRecEditDlg::MItemRezZutatenVerknuepfenClick);
    ConnectActionCommand(Action(A::MItemRezZutatenErsetzen), this,
            [this] { MItemRezZutatenErsetzenClick(true); });
    ConnectActionCommand(Action(A::SBReplaceIngredients), this,
            [this] { MItemRezZutatenErsetzenClick(false); });
    ConnectActionCommand(Action(A::MItemRezEinheitenKorrigieren), this,
            [this] { MItemRezEinheitenKorrigierenClick(true); });
    ConnectActionCommand(Action(A::MItemRezLinkOeffnen), this, &TRecEditDlg::MItemRezLinkOeffnenClick);
    ConnectCheckedCommand(*SBOpenLink, *this, [this] { MItemRezLinkOeffnenClick(); });
    ConnectActionCommand(Action(A::MItemRezEinkaufsliste), this, &TRecEditDlg::MItemRezEinkaufslisteClick);
    ConnectActionCommand(Action(A::MItemRezDrucken), this, &TRecEditDlg::MItemRezDruckenClick);
    ConnectActionCommand(Action(A::MItemRezExportieren), this, &TRecEditDlg::MItemRezExportierenClick);

    MItemRezept->addSeparator();
    MItemRezept->addActions({Action(A::MItemRezGruppen), Action(A::MItemRezNaehrwerte), Action(A::MItemRezHistorie)});
    MItemRezept->addSeparator();
    MItemRezept->addActions({Action(A::MItemRezZutatenVerknuepfen), Action(A::MItemRezZutatenErsetzen),
                             Action(A::MItemRezEinheitenKorrigieren)});
    MItemRezept->addSeparator();
    MItemRezept->addActions({Action(A::MItemRezLinkOeffnen), Action(A::MItemRezEinkaufsliste)});
    MItemRezept->addSeparator();
    MItemRezept->addActions({Action(A::MItemRezDrucken), Action(A::MItemRezExportieren)});

    // The toolbar reuses the menu's actions, each with an object name and a shorter label.
    AddToolbarButtons({
        {Action(A::MItemRezNaehrwerte), "sbFoodValues", QStringLiteral("Nährwerte")},
        {Action(A::MItemRezZutatenVerknuepfen), "sbLinkIngredients", QStringLiteral("Verknüpfen")},
        {Action(A::SBReplaceIngredients), "sbReplaceIngredients", QStringLiteral("Ersetzen")},
        {Action(A::MItemRezEinheitenKorrigieren), "sbFixUnits", QStringLiteral("Einheiten")},
        {Action(A::MItemRezEinkaufsliste), "sbAddToShoppingList", QStringLiteral("Einkaufen")},
        {Action(A::MItemRezDrucken), "sbPrint", QStringLiteral("Drucken")},
        {Action(A::MItemRezExportieren), "sbListExport", QStringLiteral("Export")},
    });
    // Sets the first enabled states once all actions exist.
    UpdateRecipeButtons();
}

void TRecEditDlg::UpdateRecipeButtons()
{
    // Changes of the form while it is built come before the commands.
    if (!Action(A::MItemRezZutatenVerknuepfen))
        return;
    // Linking stays on while any row is unlinked. Fixing units needs the scale units loaded and at
    // least one unknown unit.
    Action(A::MItemRezZutatenVerknuepfen)->setEnabled(!m_rows->AllRowsLinked());
    Action(A::MItemRezEinheitenKorrigieren)->setEnabled(ScaleUnitsLoaded && !m_rows->AllRowUnitsKnown());
    // Commands that go through a slot are off whenever that slot is not set.
    Action(A::MItemRezNaehrwerte)->setEnabled(bool(FoodSlots().ShowFoodValues));
    Action(A::MItemRezDrucken)->setEnabled(bool(DocumentSlots().ShowRecipeDocument));
    Action(A::MItemRezExportieren)->setEnabled(bool(DocumentSlots().ExportRecipes));
}

void TRecEditDlg::UpdateRecipeActions()
{
    UpdateRecipeButtons();
    // Combo index 0 stands for no group, since the handler maps index i to group position i - 1.
    const bool groups = ComboGroup->currentIndex() > 0 && bool(FoodSlots().PickRecipeGroups);
    // A date of 0 means no cooking day is set.
    const bool history = DELastUsed->Date() > 0;
    const bool link = !EditLink->text().isEmpty();
    SBEditGroups->setEnabled(groups);
    SBHistory->setEnabled(history);
    SBOpenLink->setEnabled(link);
    Action(A::MItemRezGruppen)->setEnabled(groups);
    Action(A::MItemRezHistorie)->setEnabled(history);
    Action(A::MItemRezLinkOeffnen)->setEnabled(link);
}

// Groups, nutrients and cooking days

void TRecEditDlg::MItemRezGruppenClick()
{
    // The pick works on positions in RecipeGroups. With groups A, B and C, main group B at combo
    // index 2 and C already in FGroupIDs, Checked starts as {1, 2}.
    const auto &pickGroups = FoodSlots().PickRecipeGroups;
    const TRecipeGroup *mainGroup = SelectedGroup();
    if (!pickGroups || !mainGroup)
        return;
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    TRecipeGroupPick pick;
    pick.DatasetName = EditName->text();
    pick.MainGroup = ComboGroup->currentIndex() - 1;
    for (int i = 0; i < groups.Count(); ++i) {
        if (FGroupIDs.IndexOf(groups.Items(i)->ID()) >= 0 || i == pick.MainGroup)
            pick.Checked.push_back(i);
    }
    // Offered is ascending because the loop runs in order. Sorting the result makes the same set
    // in a new order compare equal.
    const std::vector<int> offered = pick.Checked;
    if (!pickGroups(pick, this))
        return;
    std::sort(pick.Checked.begin(), pick.Checked.end());
    // The groups confirmed as they were offered are no change, in their order neither.
    if (pick.Checked == offered)
        return;
    // Rebuilt with the main group first. The main group is added even if the user unchecked it,
    // and positions outside the list are dropped.
    FGroupIDs.Clear();
    FGroupIDs.Add(mainGroup->ID());
    for (const int position : pick.Checked) {
        if (position != pick.MainGroup && position >= 0 && position < groups.Count())
            FGroupIDs.Add(groups.Items(position)->ID());
    }
    ComboGroupChange();
}

void TRecEditDlg::MItemRezNaehrwerteClick()
{
    if (!FoodSlots().ShowFoodValues)
        return;
    TFoodValues values;
    // The dialog edits a copy, so cancelling leaves the recipe untouched.
    values.AssignFrom(FRecipe->Values());
    TFoodValuesRequest request;
    request.Values = &values;
    request.Description = QStringLiteral("Rezept:");
    request.DatasetName = EditName->text();
    if (const TRecipeGroup *group = SelectedGroup())
        request.DatasetColor = group->Color();
    // The portion divisor is narrowed to 16 bits for the request.
    request.NumPortions = std::uint16_t(PortionDivisor());
    request.WeightPerPortion = m_rows->ComputeWeightPerPortion(false, PortionDivisor());
    request.CalculateVisible = true;
    request.CalculateEnabled = FUnitsKnown;
    // Its "Berechnen" runs this editor's calculation through RecalculateRecipeNutrients.
    // Values confirmed as they were shown are no change.
    if (!FoodSlots().ShowFoodValues(request, this) || values.SameValues(FRecipe->Values()))
        return;
    FRecipe->Values().AssignFrom(values);
    EditNameChange();
}

void TRecEditDlg::MItemRezHistorieClick()
{
    // The stored cooking days come first.
    TUsageDates dates;
    m_data.GetRecipeUsageDates(dates, FRecipe->ID());
    QStringList days;
    for (const TUsageDate &date : dates)
        days << date.Text;
    // The last-used date on the form is added when it isn't listed yet, so the count includes it.
    if (DELastUsed->Date() > 0) {
        const QString lastUsed = GermanFormat::date(DateTimeValue::toDate(DELastUsed->Date()));
        if (!days.contains(lastUsed))
            days << lastUsed;
    }
    QString title = EditName->text();
    // With the kind shown in settings, the title reads as kind, " - ", name.
    if (Settings.RecipeView.ShowKind && !ComboKind->currentText().isEmpty())
        title = ComboKind->currentText() + QStringLiteral(" - ") + title;
    const QStringList lines = QStringList{QStringLiteral("Das Rezept \"%1\"").arg(title),
                                          QStringLiteral("wurde an folgenden Tagen zubereitet"),
                                          QStringLiteral("(Insgesamt %1 mal):").arg(days.size()), QString()}
                              + days;
    PromptService().ShowInformation(lines.join(QLatin1Char('\n')));
}

// Linking and replacing ingredients

void TRecEditDlg::MItemRezZutatenVerknuepfenClick()
{
    // The rows are written into FRecipe first so that FindByID finds each row's current
    // ingredient.
    m_rows->StoreIngredients(*FRecipe);
    for (const QModelIndex &node : IngredientRowsOf(*m_ingredientModel)) {
        TNodeData &row = *NodeDataOf(node);
        TIngredient *ingredient = FRecipe->Ingredients().FindByID(row.ID);
        // A sub-recipe keeps its recipe: linking it to a food would lose it.
        if (!ingredient || ingredient->Type() == TIngredientType::Recipe)
            continue;
        // Matching is by exact food name. A row whose name matches no food is unlinked and loses
        // its source, so running this again also drops stale links.
        if (const TFood *food = m_data.Foods().FindByName(ingredient->Name())) {
            ingredient->SetFood(*food);
            row.ExtraIndex = int(TIngredientType::Food);
            row.Values[Rows::ValLinkID] = food->ID();
            row.Texts[Rows::ColSource] = food->SourceURL();
        } else {
            ingredient->SetLinkID(NoID);
            row.Values[Rows::ValLinkID] = NoID;
            row.Texts[Rows::ColSource].clear();
        }
        m_rows->UpdateRowValues(row);
        m_rows->UpdateRowStatus(row);
        m_ingredientModel->NodeChanged(node);
    }
    SENumPortionsChange();
    VTIngredients->viewport()->update();
}

void TRecEditDlg::MItemRezZutatenErsetzenClick(bool fromMenu)
{
    // The menu passes true and offers names only; the toolbar command offers names and units.
    RunUnitsReplace(fromMenu ? TUnitsReplaceDlg::Names : TUnitsReplaceDlg::NamesAndUnits, true);
}

void TRecEditDlg::MItemRezEinheitenKorrigierenClick(bool withMessages)
{
    RunUnitsReplace(TUnitsReplaceDlg::Units, withMessages);
}

void TRecEditDlg::RunUnitsReplace(int mode, bool withMessages)
{
    const TScaleUnitList &units = m_data.ScaleUnits();
    TUnitsReplaceDlg dialog(this);
    dialog.SetMode(mode);
    dialog.SetRecipeText(EditName->text());
    const QModelIndexList rows = IngredientRowsOf(*m_ingredientModel);
    // Each row yields at most one entry. An unknown unit is offered first, and only rows without
    // such an entry may be offered for their unknown name.
    for (const QModelIndex &node : rows) {
        const TNodeData &row = *NodeDataOf(node);
        const QString &name = row.Texts[Rows::ColName];
        const QString &unit = row.Texts[Rows::ColUnit];
        const double amount = row.Values[Rows::ValAmount];
        bool unitOffered = false;
        if (mode != TUnitsReplaceDlg::Names && !unit.isEmpty()) {
            // Known as the recipe counts it: a scale unit's name, plural or abbreviation.
            if (!units.FindKnownUnit(unit)) {
                // Suggests the closest unit that FindUnit returns for the unknown text.
                dialog.AddEntry(name, unit, TReplaceKind::Unit, units.FindUnit(unit), amount);
                unitOffered = true;
            }
        }
        if (mode != TUnitsReplaceDlg::Units && !unitOffered && !name.isEmpty() && !m_data.Foods().FindByName(name))
            dialog.AddEntry(name, unit, TReplaceKind::Name, units.FindKnownUnit(unit), amount);
    }
    // Nothing to offer. The message appears only when asked for, so silent callers can run this as
    // a check.
    if (dialog.RowCount() == 0) {
        if (withMessages)
            PromptService().ShowInformation(QStringLiteral("Die Maßeinheiten aller Zutaten des Rezepts entsprechen dem "
                                                           "Standard, es ist keine Korrektur notwendig."));
        return;
    }
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;

    // Rows are matched to ingredients through FScratchRecipe, filled here from the rows as they
    // stand.
    m_rows->StoreIngredients(*FScratchRecipe);
    bool changed = false;
    for (int i = 0; i < dialog.RowCount(); ++i) {
        const TReplaceEntry entry = dialog.Entry(i);
        if (!entry.Checked)
            continue;
        const bool noUnit = entry.NewUnit == NoUnit;
        const TScaleUnit *newUnit = noUnit ? nullptr : units.FindByName(entry.NewUnit);
        // A name row without a unit keeps its unit text as it is.
        const bool keepUnit = entry.Kind == TReplaceKind::Name && entry.NewUnit.isEmpty();
        // An entry is skipped unless its new unit is NoUnit, a scale unit, or empty on a name row.
        if (!noUnit && !newUnit && !keepUnit)
            continue;
        // Each checked entry is applied to every row with the same old name and unit, so repeated
        // ingredients change together.
        for (const QModelIndex &node : rows) {
            TNodeData &row = *NodeDataOf(node);
            const TIngredient *ingredient = FScratchRecipe->Ingredients().FindByID(row.ID);
            if (!ingredient || ingredient->Unit() != entry.OldUnit || ingredient->Name() != entry.OldName)
                continue;
            row.Values[Rows::ValAmount] = entry.NewAmount;
            row.Texts[Rows::ColAmount] = Rows::AmountText(entry.NewAmount);
            if (!keepUnit) {
                const QString unitText = noUnit ? QString() : entry.NewUnit;
                // With units known, a scale unit is written under its own name; otherwise the text
                // from the entry stays as typed.
                row.Texts[Rows::ColUnit] = FUnitsKnown && newUnit ? newUnit->Name() : unitText;
                // 0 marks a scale unit, 1 a free unit text.
                row.Values[Rows::ValUnitText] = newUnit ? 0.0 : 1.0;
            }
            // Names change only in modes that offer names, and only when the new name differs.
            if (mode != TUnitsReplaceDlg::Units && row.Texts[Rows::ColName] == entry.OldName
                && entry.NewName != entry.OldName) {
                row.Texts[Rows::ColName] = entry.NewName;
                // A recipe replaced by a food is that food, no longer the recipe.
                Rows::SetRowFood(row, m_data.Foods().FindByName(entry.NewName));
            }
            m_rows->UpdateRowValues(row);
            m_rows->UpdateRowStatus(row);
            m_ingredientModel->NodeChanged(node);
            changed = true;
        }
    }
    // No row changed, so the editor state stays as it was.
    if (!changed)
        return;
    // After a replacement the units count as known, so the warning label is hidden.
    FUnitsKnown = true;
    m_rows->SetUnitsKnown(true);
    LblUnknownUnits->hide();
    // An open recipe viewer is refreshed so it shows the new units.
    if (TRecipeViewerServices *viewer = WindowServices().RecipeViewer; viewer && viewer->IsVisible())
        viewer->UpdateView();
    SENumPortionsChange();
}

// Outside the editor

void TRecEditDlg::MItemRezLinkOeffnenClick()
{
    // Surrounding blanks are trimmed; an empty link opens nothing.
    const QString link = EditLink->text().trimmed();
    if (!link.isEmpty())
        PromptService().OpenLink(link);
}

void TRecEditDlg::MItemRezEinkaufslisteClick()
{
    // With no ingredient rows nothing is added and nothing is asked.
    if (m_ingredientModel->rowCount() == 0)
        return;
    // Every row is passed with an empty selection and false; the offer follows.
    m_rows->AddIngredientRowsToShoppingList({}, false);
    OfferShoppingList(TShoppingListQuestion::AskWhileHidden,
                      QStringLiteral("Alle Zutaten des Rezepts wurden zur Einkaufsliste hinzugefügt. Soll die "
                                     "Einkaufsliste jetzt angezeigt werden?"));
}

void TRecEditDlg::MItemRezDruckenClick()
{
    const auto &showDocument = DocumentSlots().ShowRecipeDocument;
    if (!showDocument)
        return;
    // The form is written into FScratchRecipe, so printing shows unsaved edits.
    FormToRecipe(FScratchRecipe.get());
    showDocument(FScratchRecipe.get(), SelectedGroup(), this);
}

void TRecEditDlg::MItemRezExportierenClick()
{
    const auto &exportRecipes = DocumentSlots().ExportRecipes;
    if (!exportRecipes)
        return;
    // Same as printing: the export sees the form as it stands.
    FormToRecipe(FScratchRecipe.get());
    TRecipeExportRequest request;
    request.Recipe = FScratchRecipe.get();
    request.Group = SelectedGroup();
    // A single recipe, counted as both the total and the marked one.
    request.Total = 1;
    request.Marked = 1;
    exportRecipes(request, this);
}
