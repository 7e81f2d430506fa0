// The actions of the take-over, export, web, hand-off and maintenance items
// and their states by the selection, the windows that exist and the settings.
#include "foods/FoodListDlg.h"

#include "controls/HelpRouter.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "store/Data.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QAction>

namespace {

using A = TFoodListAction;

// True only when the services object is a widget and visible; a null or non-widget object gives
// false.
template <typename Services>
bool shownWindow(Services *services)
{
    const auto *window = dynamic_cast<const QWidget *>(services);
    return window && window->isVisible();
}

} // namespace

void TFoodListDlg::createHandOffActions()
{
    // make registers each action under its id with its look; the command may be a member pointer
    // or a lambda.
    const auto make = [this](A id, const TActionLook &look, auto command) { return makeAction(id, look, command); };
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    using W = TFoodListDlg;
    make(A::MItemLebRezept,
         {"MItemLebRezept", text("Zum Rezept hinzufügen"),
          text("Die ausgewählten Lebensmittel zum aktuellen Rezept hinzufügen"), Qt::Key_F6},
         &W::MItemLebRezeptClick);
    // From the menu the user is asked whether to show the shopping list afterwards.
    make(A::MItemLebEinkaufsliste,
         {"MItemLebEinkaufsliste", text("Zur Einkaufsliste hinzufügen"),
          text("Die ausgewählten Lebensmittel zur Einkaufsliste hinzufügen"), Qt::Key_F5},
         [this] { MItemLebEinkaufslisteClick(true); });
    make(A::MItemLebAlsFavorit, {"MItemLebAlsFavorit", text("Als Favorit speichern")}, &W::MItemLebAlsFavoritClick);
    make(A::MItemLebRezepte,
         {"MItemLebRezepte", text("Rezepte anzeigen"), text("Alle Rezepte auflisten, die dieses Lebensmittel enthalten"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)},
         &W::MItemLebRezepteClick);
    make(A::MItemLebNachschlagen, {"MItemLebNachschlagen", text("Im Lexikon nachschlagen"), {}, Qt::Key_F1},
         &W::MItemLebNachschlagenClick);
    make(A::MItemLebImportieren,
         {"MItemLebImportieren", text("Importieren.."), {}, QKeySequence(Qt::CTRL | Qt::Key_I)},
         &W::MItemLebImportierenClick);
    // The four site actions take consecutive ids starting at MItemLebOnlineNaehrwerte; the third
    // entry gets that id + 2 and calls OpenOnlineSite(2).
    const std::array<TActionLook, 4> sites{{
        {"MItemLebOnlineNaehrwerte", text("Nährwert-Datenbank"), text("Die Nährwert-Datenbank im Web-Browser öffnen")},
        {"MItemLebOnlineSupermarkt", text("Online-Supermarkt"), text("Den Online-Supermarkt im Web-Browser öffnen")},
        {"MItemLebOnlineFrischemarkt", text("Online-Frischemarkt"),
         text("Den Online-Frischemarkt im Web-Browser öffnen")},
        {"MItemLebOnlinePreisvergleich", text("Preisvergleich"),
         text("Die Preisvergleichs-Seite im Web-Browser öffnen")},
    }};
    // The site count of 4 must match the array's size and the consecutive ids.
    for (int site = 0; site < 4; ++site)
        make(A(int(A::MItemLebOnlineNaehrwerte) + site), sites[std::size_t(site)], [this, site] { OpenOnlineSite(site); });

    // With toggle set, an open shopping list is closed; UpdateActions then sets the check mark
    // from the window's visibility.
    make(A::MItemAnsEinkaufsliste,
         {"MItemAnsEinkaufsliste", text("Einkaufsliste.."), text("Die aktuelle Einkaufsliste anzeigen"),
          QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E)},
         [this] {
             MItemAnsEinkaufslisteClick(true);
             UpdateActions();
         })
        ->setCheckable(true);
    make(A::MItemAnsLeereVorraete,
         {"MItemAnsLeereVorraete", text("Leere Vorräte.."), {}, QKeySequence(Qt::ALT | Qt::Key_V)},
         &W::MItemAnsLeereVorraeteClick);
    // After the calendar command returns, UpdateActions sets the check mark from whether the
    // calendar window is shown.
    make(A::MItemAnsErnaehrungsKalender,
         {"MItemAnsErnaehrungsKalender", text("Ernährungs-Kalender.."),
          text("Den Ernährungs-Kalender einer ausgewählten Person anzeigen"), QKeySequence(Qt::ALT | Qt::Key_K)},
         [this] {
             MItemAnsErnaehrungsKalenderClick();
             UpdateActions();
         })
        ->setCheckable(true);
    // The calculator's item is checkable but is unchecked right after each click, so it never
    // stays checked.
    QAction *calculator = make(A::MItemAnsBrennwertRechner,
                               {"MItemAnsBrennwertRechner", text("Brennwert-Rechner.."),
                                text("Berechnung des Brennwerts einer Liste von Lebensmitteln")},
                               [this] {
                                   MItemAnsBrennwertRechnerClick();
                                   m_actions[A::MItemAnsBrennwertRechner]->setChecked(false);
                               });
    calculator->setCheckable(true);
    make(A::MItemAnsBrennwertUmrechner, {"MItemAnsBrennwertUmrechner", text("Brennwert-Umrechner..")},
         &W::MItemAnsBrennwertUmrechnerClick);
    // Joule passes tag 0 and Kalorien tag 1, the CaloricScale values that updateViewStates checks.
    make(A::MItemAnsBrnJoule, {"MItemAnsBrnJoule", text("Joule (kJ)")}, [this] { MItemAnsBrnJouleClick(0); })
        ->setCheckable(true);
    make(A::MItemAnsBrnKalorien, {"MItemAnsBrnKalorien", text("Kalorien (kCal)")}, [this] { MItemAnsBrnJouleClick(1); })
        ->setCheckable(true);
    make(A::MItemAnsEinheitenKuerzel, {"MItemAnsEinheitenKuerzel", text("Maßeinheiten-Kürzel")},
         &W::MItemAnsEinheitenKuerzelClick)
        ->setCheckable(true);
}

// The states come from the first selected row and from the window slots; an empty slot function
// disables its item.
void TFoodListDlg::updateHandOffStates()
{
    const TWindowSlots &slots = WindowSlots();
    const QModelIndexList rows = SelectedNodes();
    // Only the first row's kind counts, so a mixed selection that starts with a food enables the
    // food items.
    const bool firstIsFood = !rows.isEmpty() && m_tree->KindOf(rows.first()) == TFoodNodeKind::Food;
    m_actions[A::MItemLebRezept]->setEnabled(firstIsFood && slots.Recipes.AddFoodsToRecipeEditor);
    m_actions[A::MItemLebEinkaufsliste]->setEnabled(firstIsFood);
    // Only a food that some recipe uses can list recipes.
    m_actions[A::MItemLebRezepte]->setEnabled(firstIsFood && m_tree->Checked(rows.first()));
    // The favourite and the lexicon lookup need exactly one selected row, and it must be a food.
    const bool favourite = rows.size() == 1 && firstIsFood;
    m_actions[A::MItemLebAlsFavorit]->setEnabled(favourite && slots.Plans.ShowFavorites);
    m_actions[A::MItemLebNachschlagen]->setEnabled(favourite);
    m_actions[A::MItemTabGruppen]->setEnabled(bool(slots.Foods.EditFoodGroups));
    m_actions[A::MItemTabHaendler]->setEnabled(bool(slots.Foods.EditDealers));
    m_actions[A::MItemAnsEinkaufsliste]->setEnabled(bool(slots.Plans.ShowShoppingList));
    // The check mark follows whether the window is visible, not only whether it exists.
    m_actions[A::MItemAnsEinkaufsliste]->setChecked(shownWindow(WindowServices().ShoppingList));
    m_actions[A::MItemAnsErnaehrungsKalender]->setEnabled(bool(slots.Diet.ShowDietCalendar));
    m_actions[A::MItemAnsErnaehrungsKalender]->setChecked(shownWindow(WindowServices().DietCalendar));
    m_actions[A::MItemAnsBrennwertRechner]->setEnabled(bool(slots.Foods.ShowEnergyCalculator));
    m_actions[A::MItemAnsBrennwertUmrechner]->setEnabled(bool(slots.Main.ShowEnergyConverter));
    m_actions[A::MItemTabEigenschaften]->setEnabled(bool(slots.Main.ShowFoodFileInfo));
    // Empty stocks need a non-empty stock list and the chooser slot.
    m_actions[A::MItemAnsLeereVorraete]->setEnabled(m_data.StockList().Count() > 0 && slots.Foods.ChooseEmptyStockFoods);
    // Help is hidden rather than disabled when it is not available.
    m_actions[A::MItemHlfHilfe]->setVisible(HelpAvailable());
}

void TFoodListDlg::updateViewStates()
{
    // The empty-stocks item is hidden when stocks are not managed; its enabled state comes from
    // updateHandOffStates.
    m_actions[A::MItemAnsLeereVorraete]->setVisible(Settings.ManageFoodStocks);
    QAction *shortNames = m_actions[A::MItemAnsEinheitenKuerzel];
    // Short unit names need loaded scale units; without them the item is unchecked even if the
    // setting is on.
    shortNames->setEnabled(ScaleUnitsLoaded);
    shortNames->setChecked(ScaleUnitsLoaded && Settings.ShowShortUnitNames);
    m_actions[A::MItemAnsBrnJoule]->setChecked(Settings.CaloricScale == 0);
    m_actions[A::MItemAnsBrnKalorien]->setChecked(Settings.CaloricScale == 1);
}
