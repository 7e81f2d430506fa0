/*
 * These are the batch commands on the foods marked in the food list window: group, kind,
 * manufacturer, trademark, dealer, price, consistency, energy, nutrients, flags, allergens and
 * stock. The constructor makes each action once. AddEntries adds them to a menu for each of two
 * places, keeping that place's group, dealer and nutrient-delete submenus, which are filled from
 * the current data and can be rebuilt. Most commands collect the marked foods from the window,
 * change them inside a TUpdateBracket on the food list, then refresh the tree or the list and the
 * modified state. UpdateStates enables the entries and sets their check marks from the focused and
 * marked foods.
 */
#include "foods/FoodBatchCommands.h"

#include "controls/CommandDialog.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodMenuItems.h"

#include "controls/EnhancedEdit.h"
#include "controls/RadioGroup.h"
#include "foods/AllergensDlg.h"
#include "foods/DealerDlg.h"
#include "foods/RecordEditing.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodFlagsDlg.h"
#include "foods/FoodStockDlg.h"
#include "foods/FoodTreeView.h"
#include "foods/FoodValueDlg.h"
#include "model/Dealer.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "model/SetAction.h"
#include "store/Data.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"
#include "util/slots/MainSlots.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Entered kind, manufacturer and trademark texts are cut to this many characters.
constexpr int MaxTextLength = 255;
// Kilojoules per kilocalorie.
constexpr double JoulePerCalorie = 4.1868;

// Energy is stored in kilojoules. With CaloricScale 1 it is shown and entered in kilocalories,
// converted by JoulePerCalorie.
bool kiloCalories()
{
    return Settings.CaloricScale == 1;
}

// Ticks the item whose tag is the index and clears the others.
void tickItem(QMenu &menu, int index)
{
    // Only checkable items take part. When no item's tag equals the index, every item ends up
    // unticked.
    for (QAction *item : menu.actions()) {
        if (item->isCheckable())
            item->setChecked(item->data().toInt() == index);
    }
}

// The entries as (name, list index), in the shared name order.
template <typename List>
QList<std::pair<QString, int>> sortedNames(const List &list)
{
    // Each name keeps its list index, so after sorting a menu item can still carry the food
    // group's or dealer's position in the data list.
    QList<std::pair<QString, int>> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.append({list.Items(i)->Name(), i});
    SortByName(entries, [](const auto &entry) { return entry.first; });
    return entries;
}

QString assignHint(const char *what, const QString &caption)
{
    // The part given in what is inserted as it stands, for example "den Händler" together with the
    // caption "Keiner".
    return QStringLiteral("Allen ausgewählten Lebensmitteln %1 \"%2\" zuweisen").arg(QString::fromUtf8(what), caption);
}

} // namespace

TFoodBatchCommands::TFoodBatchCommands(TFoodListDlg &window, TData &data)
    : QObject(&window), m_window(window), m_data(data), m_tree(window.Tree())
{
    using C = TFoodBatchCommands;
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    // m_actions.Make registers each action under its Id, so the menus and UpdateStates look it up
    // later through m_actions[id].
    const auto make = [this](Id id, const TActionLook &look, auto command) {
        return m_actions.Make(&m_window, id, look, this, command);
    };
    make(Id::MItemLebGattung, {T("Gattung..")}, &C::MItemLebGattungClick);
    make(Id::MItemLebHersteller, {T("Hersteller..")}, &C::MItemLebHerstellerClick);
    make(Id::MItemLebMarke, {T("Handelsmarke..")}, &C::MItemLebMarkeClick);
    make(Id::MItemLebHaendlerBearbeiten, {T("Händler bearbeiten..")},
         &C::MItemLebHaendlerBearbeitenClick);
    make(Id::MItemLebPreis, {T("Preis anpassen..")}, &C::MItemLebPreisClick);
    const std::array<std::pair<Id, TActionLook>, 4> characters{{
        {Id::MItemLebKonUnbekannt, {T("unbekannt")}},
        {Id::MItemLebKonGasfoermig, {T("gasförmig")}},
        {Id::MItemLebKonFluessig, {T("flüssig")}},
        {Id::MItemLebKonFest, {T("fest")}},
    }};
    // The position in the array is the value passed to TSubstanceCharacter and stored as the
    // item's data. All four items share one handler, and UpdateStates compares this data with the
    // focused food's character.
    for (int character = 0; character < 4; ++character) {
        const auto &[id, look] = characters[std::size_t(character)];
        QAction *item = make(id, look, [this, character] { MItemLebKonUnbekanntClick(character); });
        item->setCheckable(true);
        item->setData(character);
    }
    make(Id::MItemLebBrennwertBearbeiten, {T("bearbeiten..")},
         &C::MItemLebBrennwertBearbeitenClick);
    // The item is checkable. Its state after the click tells MItemLebBrennwertVorhandenClick
    // whether energy values are given or removed.
    make(Id::MItemLebBrennwertVorhanden, {T("Brenn- und Nährwerte angeben")},
         &C::MItemLebBrennwertVorhandenClick)
        ->setCheckable(true);
    make(Id::MItemLebNaehrAnzeigen, {T("Anzeigen..")}, &C::MItemLebNaehrAnzeigenClick);
    make(Id::MItemLebEigenschaften, {T("Eigenschaften..")}, &C::MItemLebEigenschaftenClick);
    make(Id::MItemLebAllergene, {T("Allergene..")}, &C::MItemLebAllergeneClick);
    // The item is checkable. Its state after the click tells MItemLebVorVerwaltenClick whether
    // stock is kept.
    make(Id::MItemLebVorVerwalten, {T("Verwalten")}, &C::MItemLebVorVerwaltenClick)
        ->setCheckable(true);
    make(Id::MItemLebVorMenge, {T("Menge..")}, &C::MItemLebVorMengeClick);
}

void TFoodBatchCommands::AddEntries(QMenu &menu, Place place, const char *prefix)
{
    // place selects the slot in each per-place array. prefix starts the submenus' object names, so
    // a prefix "X" gives "XGroup", "XDealer" and so on.
    const auto which = std::size_t(place);
    const auto subMenu = [&menu, prefix](const QString &title, const char *part) {
        QMenu *created = menu.addMenu(title);
        created->setObjectName(QString::fromLatin1(prefix) + QString::fromLatin1(part));
        return created;
    };
    const auto T = [](const char *utf8) { return QString::fromUtf8(utf8); };
    QMenu *groups = m_groupMenus[which] = subMenu(T("Gruppe"), "Group");
    // The group menu is rebuilt each time it opens, because its items carry list positions. The
    // dealer menu only has its tick updated when it opens.
    connect(groups, &QMenu::aboutToShow, this, [this, groups] { MItemLebGruppeClick(*groups); });
    menu.addActions({m_actions[Id::MItemLebGattung], m_actions[Id::MItemLebHersteller], m_actions[Id::MItemLebMarke]});
    QMenu *dealers = m_dealerMenus[which] = subMenu(T("Händler"), "Dealer");
    connect(dealers, &QMenu::aboutToShow, this, [this, dealers] { MItemLebHaendlerClick(*dealers); });
    menu.addActions({m_actions[Id::MItemLebHaendlerBearbeiten], m_actions[Id::MItemLebPreis]});
    QMenu *character = subMenu(T("Konsistenz"), "Character");
    // The action group is owned by the consistency submenu and makes its four items exclusive.
    auto *characters = new QActionGroup(character);
    for (Id id : {Id::MItemLebKonUnbekannt, Id::MItemLebKonGasfoermig, Id::MItemLebKonFluessig, Id::MItemLebKonFest})
        character->addAction(characters->addAction(m_actions[id]));
    QMenu *energy = subMenu(T("Brennwert"), "Energy");
    energy->addActions({m_actions[Id::MItemLebBrennwertBearbeiten], m_actions[Id::MItemLebBrennwertVorhanden]});
    QMenu *nutrients = subMenu(T("Nährwerte"), "Nutrients");
    nutrients->addAction(m_actions[Id::MItemLebNaehrAnzeigen]);
    // The delete submenu is kept for each place so that BuildDynamicMenus can fill it.
    m_nutrientDeleteMenus[which] = nutrients->addMenu(T("Löschen"));
    m_nutrientDeleteMenus[which]->setObjectName(QString::fromLatin1(prefix) + QStringLiteral("NutrientsDelete"));
    menu.addActions({m_actions[Id::MItemLebEigenschaften], m_actions[Id::MItemLebAllergene]});
    QMenu *stock = subMenu(T("Vorrat"), "Stock");
    stock->addActions({m_actions[Id::MItemLebVorVerwalten], m_actions[Id::MItemLebVorMenge]});
    // UpdateStates enables or disables these four submenus together.
    m_subMenus[which] = {character, energy, nutrients, stock};
}

void TFoodBatchCommands::BuildDynamicMenus()
{
    // Both places are dereferenced, so AddEntries must have run for each of them first.
    for (std::size_t which = 0; which < 2; ++which) {
        buildDealerMenu(*m_dealerMenus[which]);
        buildGroupMenu(*m_groupMenus[which]);
        buildNutrientDeleteMenu(*m_nutrientDeleteMenus[which]);
    }
}

void TFoodBatchCommands::RebuildGroupMenus()
{
    // Only the group menus are rebuilt, for both places. The dealer and nutrient menus stay as
    // they are.
    for (QMenu *menu : m_groupMenus)
        buildGroupMenu(*menu);
}

void TFoodBatchCommands::buildDealerMenu(QMenu &menu)
{
    ClearFoodMenu(menu);
    auto *radio = new QActionGroup(&menu);
    const QString none = QStringLiteral("Keiner");
    // The "Keiner" item carries the tag -1, which MItemHaendlerClick receives as the dealer index.
    radio->addAction(AddFoodMenuItem(menu, none, -1, assignHint("den Händler", none)))->setCheckable(true);
    const QList<QImage> &logos = m_data.ILDealers();
    for (const auto &[name, index] : sortedNames(m_data.Dealers())) {
        QAction *item = AddFoodMenuItem(menu, name, index, assignHint("den Händler", name));
        item->setCheckable(true);
        // Logos are looked up by the dealer's list index. A dealer beyond the logo list gets no
        // icon.
        if (index < logos.size())
            item->setIcon(QIcon(QPixmap::fromImage(logos.at(index))));
        radio->addAction(item);
    }
    // Handlers are connected after all items exist. Each one captures its own item's tag, which is
    // a list index or -1.
    for (QAction *item : menu.actions())
        ConnectActionCommand(item, this, [this, tag = item->data().toInt()] { MItemHaendlerClick(tag); });
}

void TFoodBatchCommands::buildGroupMenu(QMenu &menu)
{
    ClearFoodMenu(menu);
    auto *radio = new QActionGroup(&menu);
    const QString none = QStringLiteral("Keine");
    radio->addAction(AddFoodMenuItem(menu, none, -1, assignHint("die Gruppe", none)))->setCheckable(true);
    const int defaults = int(m_data.ILDefault().size());
    const QList<QImage> &images = m_window.ListImages();
    for (const auto &[name, index] : sortedNames(m_data.FoodGroups())) {
        QAction *item = AddFoodMenuItem(menu, name, index, assignHint("die Gruppe", name));
        item->setCheckable(true);
        // Group images follow the default images in the window's list. With 5 default images, the
        // group at index 2 uses image 7.
        if (defaults + index < images.size())
            item->setIcon(QIcon(QPixmap::fromImage(images.at(defaults + index))));
        radio->addAction(item);
    }
    for (QAction *item : menu.actions())
        ConnectActionCommand(item, this, [this, tag = item->data().toInt()] { MItemGruppeClick(tag); });
}

void TFoodBatchCommands::buildNutrientDeleteMenu(QMenu &menu)
{
    ClearFoodMenu(menu);
    // "Alle" carries -1. In MItemLebNaehrLoeschenClick any tag below FieldCode::FirstNutrient
    // clears all nutrient values.
    AddFoodMenuItem(menu, QStringLiteral("Alle"), -1,
                    QStringLiteral("Die Nährwerte in allen ausgewählten Lebensmitteln löschen"));
    menu.addSeparator();
    for (int code = FirstNutrientMenuCode; code <= LastNutrientMenuCode; ++code) {
        const QString caption = NutrientMenuCaption(code);
        AddFoodMenuItem(menu, caption, code,
                        QStringLiteral("Den Anteil von %1 in allen ausgewählten Lebensmitteln löschen").arg(caption));
    }
    // Separators are skipped. Each handler gets its tag, plus the caption for the confirmation
    // question.
    for (QAction *item : menu.actions()) {
        if (!item->isSeparator())
            ConnectActionCommand(item, this, [this, tag = item->data().toInt(), caption = item->text()] {
                MItemLebNaehrLoeschenClick(tag, caption);
            });
    }
}

void TFoodBatchCommands::UpdateStates(bool enabled)
{
    for (const auto &menus : {m_groupMenus, m_dealerMenus}) {
        for (QMenu *menu : menus)
            menu->setEnabled(enabled);
    }
    for (const auto &menus : m_subMenus) {
        for (QMenu *menu : menus)
            menu->setEnabled(enabled);
    }
    for (Id id : {Id::MItemLebGattung, Id::MItemLebHersteller, Id::MItemLebMarke, Id::MItemLebPreis,
                  Id::MItemLebEigenschaften, Id::MItemLebAllergene})
        m_actions[id]->setEnabled(enabled);
    // Showing nutrients needs exactly one selected node, whatever enabled says.
    m_actions[Id::MItemLebNaehrAnzeigen]->setEnabled(m_window.SelectedNodes().size() == 1);
    const TFood *focused = m_window.GetFocusedFood();
    // Editing the dealer is only visible when a food has the focus and has a dealer.
    m_actions[Id::MItemLebHaendlerBearbeiten]->setVisible(focused && focused->Dealer());

    // Without a focused food, the consistency items keep their last check marks.
    if (focused) {
        for (Id id : {Id::MItemLebKonUnbekannt, Id::MItemLebKonGasfoermig, Id::MItemLebKonFluessig, Id::MItemLebKonFest})
            m_actions[id]->setChecked(m_actions[id]->data().toInt() == int(focused->Character()));
    }
    std::vector<TFood *> foods;
    m_window.CollectFoods(foods);
    // With no marked foods, all_of is true, so the energy item is checked. The stock item is only
    // updated when foods are marked.
    m_actions[Id::MItemLebBrennwertVorhanden]->setChecked(
        std::all_of(foods.begin(), foods.end(), [](const TFood *food) { return food->CaloricValue() >= 0; }));
    if (!foods.empty())
        m_actions[Id::MItemLebVorVerwalten]->setChecked(
            std::all_of(foods.begin(), foods.end(), [](const TFood *food) { return food->Stock() >= 0; }));
}

void TFoodBatchCommands::MItemLebGruppeClick(QMenu &menu)
{
    // Deleted or added groups move the others' list positions, which the items carry.
    buildGroupMenu(menu);
    const TFood *food = m_window.GetFocusedFood();
    const TFoodGroup *group = food ? food->Group() : nullptr;
    // The menu has just been rebuilt, so without a focused food or group no item is ticked, not
    // even "Keine".
    if (group)
        tickItem(menu, m_data.FoodGroups().IndexOfID(group->ID()));
}

void TFoodBatchCommands::MItemLebHaendlerClick(QMenu &menu)
{
    const TFood *food = m_window.GetFocusedFood();
    const TDealer *dealer = food ? food->Dealer() : nullptr;
    // This menu is not rebuilt here. Without a focused food or dealer, the ticks stay as they were
    // last time.
    if (dealer)
        tickItem(menu, m_data.Dealers().IndexOf(dealer));
}

void TFoodBatchCommands::MItemGruppeClick(int groupIndex)
{
    std::vector<TFood *> foods;
    m_window.CollectFoods(foods);
    // groupIndex is the item's tag, either a list position or -1 for "Keine". Every marked food
    // gets the same group.
    const TFoodGroup *group = m_data.FoodGroups().Items(groupIndex);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetGroup(group);
    }
    // The whole list is refilled instead of only telling the tree that nodes changed.
    m_window.FillFoodList(true);
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemHaendlerClick(int dealerIndex)
{
    std::vector<TFood *> foods;
    m_window.CollectFoods(foods);
    const TDealer *dealer = m_data.Dealers().Items(dealerIndex);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetDealer(dealer);
    }
    m_window.FillFoodList(true);
    UpdateMainModifiedState();
}

void TFoodBatchCommands::askTextOfMarkedFoods(int fieldCode, const QString &title, const QString &label)
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    TNameList values;
    // The values already present in the food list become the combo choices. Only kind values are
    // sorted by the shared name order.
    m_data.Foods().DistinctValues(fieldCode, values);
    if (fieldCode == FieldCode::Kind)
        SortByName(values, [](const TNameEntry &entry) { return entry.Name; });
    QStringList choices;
    for (const TNameEntry &entry : values)
        choices << entry.Name;
    QString text;
    // The first marked food with a non-empty value fills the entry. Otherwise the last food's
    // empty text stays.
    for (const TFood *food : foods) {
        text = food->GetFieldText(fieldCode);
        if (!text.isEmpty())
            break;
    }
    if (PromptService().InputCombo(title, label, text, true, choices) != TModalResult::mrOk)
        return;
    // The accepted text replaces the field in every marked food, even when it is empty. Longer
    // text is cut to 255 characters.
    text.truncate(MaxTextLength);
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            // Any field code other than kind and manufacturer sets the trademark.
            switch (fieldCode) {
            case FieldCode::Kind: food->SetKind(text); break;
            case FieldCode::Manufacturer: food->SetManufacturer(text); break;
            default: food->SetTrademark(text); break;
            }
        }
    }
    // A kind change refills the list and the group combo. Manufacturer and trademark only notify
    // the tree.
    if (fieldCode == FieldCode::Kind) {
        m_window.FillFoodList(true);
        m_window.FillGroupCombo(m_data.Foods(), true);
    } else {
        m_tree.NodesChanged();
    }
}

void TFoodBatchCommands::MItemLebGattungClick()
{
    askTextOfMarkedFoods(FieldCode::Kind, QStringLiteral("Gattung ändern"), QStringLiteral("Gattung:"));
}

void TFoodBatchCommands::MItemLebHerstellerClick()
{
    askTextOfMarkedFoods(FieldCode::Manufacturer, QStringLiteral("Hersteller ändern"), QStringLiteral("Hersteller:"));
}

void TFoodBatchCommands::MItemLebMarkeClick()
{
    askTextOfMarkedFoods(FieldCode::Trademark, QStringLiteral("Handelsmarke ändern"), QStringLiteral("Handelsmarke:"));
}

void TFoodBatchCommands::MItemLebKonUnbekanntClick(int character)
{
    // Unlike the other commands, this one takes the foods of the selected food nodes. An empty
    // selection only triggers the refresh.
    const std::vector<TFood *> foods = m_window.FoodsOfSelectedFoodNodes();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCharacter(TSubstanceCharacter(character));
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebPreisClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    TFoodCostDlg dialog(&m_window);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    // Each marked food's cost per unit is multiplied by this factor. A factor of 1.1 turns 2.00
    // into 2.20.
    const double factor = dialog.Factor();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCostPerUnit(food->CostPerUnit() * factor);
    }
    m_tree.NodesChanged();
    m_window.UpdateSelectionState();
}

void TFoodBatchCommands::MItemLebBrennwertBearbeitenClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    double energy = 0;
    // The first marked food with energy above zero fills the entry. When no food has any, the
    // entry starts at 0.
    for (const TFood *food : foods) {
        if (food->CaloricValue() > 0) {
            energy = food->CaloricValue();
            break;
        }
    }
    // The stored kilojoules are shown in kilocalories. For example, 418.68 shows as 100.
    if (kiloCalories())
        energy /= JoulePerCalorie;
    // Whole numbers without thousands points, so that the entry reads back.
    QString text = QString::number(std::nearbyint(energy), 'f', 0);
    // The upper limit is converted the same way, to the kilojoule maximum divided by 4.1868 in
    // kilocalorie mode.
    const TNumberRange range{0, NumberRange::EnergyPer100g.Max / (kiloCalories() ? JoulePerCalorie : 1.0)};
    double entered = 0;
    // A number beyond what food can hold is asked for again, as typed.
    do {
        if (PromptService().InputText(QStringLiteral("Brennwert bearbeiten"),
                                      QStringLiteral("Brennwert der markierten Lebensmittel (in %1):")
                                          .arg(EnergyUnitText),
                                      text, false)
            != TModalResult::mrOk)
            return;
        // A blank entry changes nothing; a text that is no number is refused
        // as one out of range is, and asked for again.
        if (text.trimmed().isEmpty())
            return;
        entered = ReadTypedNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
    } while (!TypedNumberInRange(entered, range));
    // Entered kilocalories are stored as kilojoules, so 100 becomes 418.68. The same value goes to
    // every marked food.
    if (kiloCalories())
        entered *= JoulePerCalorie;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetCaloricValue(entered);
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebBrennwertVorhandenClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    // The check has already flipped when this runs. Unchecked sets -1 on every marked food, while
    // checked turns only the negative values into 0 and keeps existing energies.
    const bool given = m_actions[Id::MItemLebBrennwertVorhanden]->isChecked();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (!given)
                food->SetCaloricValue(-1);
            else if (food->CaloricValue() < 0)
                food->SetCaloricValue(0);
        }
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebNaehrAnzeigenClick()
{
    const QModelIndexList rows = m_window.SelectedNodes();
    // Only the first selected row counts. A row that is not a food node gets the error message.
    if (rows.isEmpty())
        return;
    if (m_tree.KindOf(rows.first()) != TFoodNodeKind::Food) {
        PromptService().ShowError(QStringLiteral("Für dieses Lebensmittel ist keine Menge angegeben."));
        return;
    }
    const TFood *food = m_tree.FoodOf(rows.first());
    if (!food)
        return;
    // The dialog shows the food's values as one portion of 100 g, view only, so nothing is written
    // back.
    TFoodValueDlg dialog(&m_window);
    dialog.Values().AssignFrom(food->FoodValues());
    dialog.SetNumPortions(1);
    dialog.SetWeightPerPortion(100);
    dialog.SetDescription(QStringLiteral("Lebensmittel:"));
    const TFoodGroup *group = food->Group();
    dialog.SetDatasetName(food->Name(), group ? group->Color() : QColor());
    dialog.SetViewOnly(true);
    ExecInPlace(dialog);
}

void TFoodBatchCommands::MItemLebNaehrLoeschenClick(int fieldCode, const QString &caption)
{
    // A tag of -1 from "Alle" is below FirstNutrient and clears all values. Any other tag clears
    // only that one value.
    const bool all = fieldCode < FieldCode::FirstNutrient;
    const QString question =
        all ? QStringLiteral("Sollen wirklich alle Nährwerte der markierten Lebensmittel gelöscht werden?")
            : QStringLiteral("Soll wirklich der Anteil von %1 in allen markierten Lebensmitteln gelöscht werden?")
                  .arg(caption);
    // The question comes before the foods are collected, so it is also asked when nothing is
    // marked.
    if (PromptService().Ask(question) != TModalResult::mrYes)
        return;
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (all)
                food->ClearValues();
            else
                food->ClearValue(fieldCode);
        }
    }
    m_tree.NodesChanged();
    // Unlike the other commands, this refresh goes through the window's UpdateModifiedState.
    m_window.UpdateModifiedState();
}

void TFoodBatchCommands::MItemLebEigenschaftenClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    TFoodFlagsDlg dialog(&m_window);
    // The dialog shows the flags of the last marked food.
    for (const TFood *food : foods)
        dialog.SetFlags(food->Flags());
    // The dialog starts with Replace. ApplySetAction then combines each food's own flags with the
    // chosen ones by the action left set in the dialog.
    dialog.SetAction(TSetAction::Replace);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    const TFoodFlags chosen = dialog.GetFlags();
    const TSetAction how = dialog.Action();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetFlags(ApplySetAction(food->Flags(), chosen, how));
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebAllergeneClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    TAllergensDlg dialog(&m_window);
    dialog.SetMode(TAllergensMode::Foods);
    // As with the flags, the last marked food's allergens are the ones shown.
    for (const TFood *food : foods)
        dialog.SetAllergens(food->Allergens());
    // Allergens start with Remove rather than Replace.
    dialog.SetAction(TSetAction::Remove);
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    const TAllergens chosen = dialog.GetAllergens();
    const TSetAction how = dialog.Action();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods)
            food->SetAllergens(ApplySetAction(food->Allergens(), chosen, how));
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebVorVerwaltenClick()
{
    QAction *item = m_actions[Id::MItemLebVorVerwalten];
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0) {
        // Without marked foods the click changes nothing, its check mark neither.
        item->setChecked(!item->isChecked());
        return;
    }
    // Checked gives a stock of 0 to foods whose stock is negative. Unchecked sets -1 on foods that
    // had a stock. Amounts already kept stay unchanged.
    const bool kept = item->isChecked();
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        for (TFood *food : foods) {
            if (kept && food->Stock() < 0)
                food->SetStock(0);
            else if (!kept && food->Stock() >= 0)
                food->SetStock(-1);
        }
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebVorMengeClick()
{
    std::vector<TFood *> foods;
    if (m_window.CollectFoods(foods) == 0)
        return;
    TFoodStockDlg dialog(&m_window);
    // The first marked food fills the dialog, with a negative stock shown as 0.
    dialog.SetAmount(std::max(0.0, foods.front()->Stock()));
    dialog.SetStockUnit(foods.front()->StockUnit());
    // Values are read back from the dialog after setting, so the later comparison uses exactly
    // what it showed.
    const double shownAmount = dialog.Amount();
    const TStockUnit shownUnit = dialog.StockUnit();
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    const TStockUnit unit = dialog.StockUnit();
    const double amount = dialog.Amount();
    // Confirmed unchanged, the dialog leaves every marked food's stock as it was.
    if (amount == shownAmount && unit == shownUnit)
        return;
    {
        TUpdateBracket<TFoodList> bracket(m_data.Foods());
        // The unit first, so that the amount counts in the unit the user chose.
        for (TFood *food : foods) {
            food->SetStockUnit(unit);
            food->SetStock(amount);
        }
    }
    m_tree.NodesChanged();
    UpdateMainModifiedState();
}

void TFoodBatchCommands::MItemLebHaendlerBearbeitenClick()
{
    const QModelIndexList rows = m_window.SelectedNodes();
    // Nothing happens for no selection or a group row. The first selected row decides which food
    // is used.
    if (rows.isEmpty() || m_tree.KindOf(rows.first()) == TFoodNodeKind::Group)
        return;
    const TFood *food = m_tree.FoodOf(rows.first());
    TDealer *dealer = food ? food->Dealer() : nullptr;
    if (!dealer)
        return;
    // When the editor is cancelled, nothing is refreshed and the modified state stays as it was.
    if (!EditRecord<TDealerDlg>(m_data, *dealer, &m_window))
        return;
    m_tree.NodesChanged();
    m_window.UpdateSelectionState();
    UpdateMainModifiedState();
}
