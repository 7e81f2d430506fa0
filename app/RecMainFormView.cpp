// The main window's view and help menus: the other windows shown, toggled or
// refreshed, the modal tools and the help pages.
#include "app/RecMainForm.h"

#include "app/RecipeListView.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "store/HelpPages.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

namespace {

// Runs a slot only when one is bound. Commands whose window never registered its slot then do
// nothing, instead of throwing std::bad_function_call.
void callIfSet(const std::function<void()> &slot)
{
    if (slot)
        slot();
}

} // namespace

// Appends the view commands after a separator and puts three help-topic commands above the info
// item. It then ties the window buttons to those windows' slot toggles. m_menus and
// m_actions[MItemHlfInfo] must already exist, because both are dereferenced without a check.
void TRecMainForm::CreateViewCommands()
{
    QMenu *view = m_menus[TMainMenu::Ans];
    view->addSeparator();
    using A = TMainAction;
    // The lambda reads the slot each time it runs, not when the menu is built, so a slot that is
    // bound later still takes effect.
    addCommand(A::MItemAnsTippsTricks,
               {QStringLiteral("T&ipps && Tricks.."),
                QStringLiteral("Tipps und Tricks zum Kochen anzeigen"), QKeySequence(Qt::ALT | Qt::Key_I)},
               view, [] { callIfSet(MainWindowSlots().ShowTipsAndTricks); });
    addCommand(A::MItemAnsLogbuch,
               {QStringLiteral("Rezept-&Logbuch.."),
                QStringLiteral("Das Logbuch der zubereiteten Rezepte anzeigen"), QKeySequence(Qt::ALT | Qt::Key_L)},
               view, [this] { MItemAnsLogbuchClick(); });
    addWindowToggle(A::MItemAnsBrennwertRechner,
                    {QStringLiteral("&Brennwert-Rechner.."),
                     QStringLiteral("Den Brennwert einer Liste von Lebensmitteln berechnen")},
                    view, FoodSlots().ShowEnergyCalculator);
    addCommand(A::MItemAnsBrennwertUmrechner,
               {QStringLiteral("Brennwert-&Umrechner.."),
                QStringLiteral("Brennwerte zwischen kJ und kcal umrechnen")},
               view, [this] {
                   // The converter is passed this window, unlike the tips slot, which takes no
                   // argument; the check keeps an unbound slot from being called.
                   if (MainWindowSlots().ShowEnergyConverter)
                       MainWindowSlots().ShowEnergyConverter(this);
               });
    addCommand(A::MItemAnsEinheitentabelle,
               {QStringLiteral("Einheiten&tabelle.."),
                QStringLiteral("Die Tabelle der Maßeinheiten bearbeiten")},
               view, [this] { MItemAnsEinheitentabelleClick(); });

    QMenu *help = m_menus[TMainMenu::Hilfe];
    QAction *info = m_actions[A::MItemHlfInfo];
    // addCommand gets no menu here. The action it returns is inserted before the info item, so
    // every help topic lands above it in the order added. The topic string is captured by value,
    // so each lambda keeps its own copy.
    const auto helpTopic = [this, help, info](A id, const TActionLook &look, const QString &topic) {
        help->insertAction(info, addCommand(id, look, nullptr, [topic] { ShowHelpTopic(topic); }));
    };
    helpTopic(A::MItemHlfHilfe,
              {QStringLiteral("&Hilfe zum Hauptfenster.."),
               QStringLiteral("Hilfe zum Hauptfenster anzeigen"), QKeySequence(Qt::Key_F1)},
              QStringLiteral("MainForm"));
    helpTopic(
        A::MItemHlfInhalt,
        {QStringLiteral("&Inhalt.."), QStringLiteral("Das Inhaltsverzeichnis der Hilfe anzeigen")},
        QStringLiteral("index"));
    helpTopic(A::MItemHlfEinfuehrung,
              {QStringLiteral("&Einführung.."),
               QStringLiteral("Eine Einführung in das Programm anzeigen")},
              QStringLiteral("Einfuehrung"));
    // Placed after the topics, this separator ends up between the last topic and the info item.
    help->insertSeparator(info);

    // The buttons for the windows beside this one follow those windows' own toggles.
    for (const auto &[id, slot] : {std::pair(A::MItemAnsLebensmitteltabelle, FoodSlots().FoodTableToggle),
                                   std::pair(A::MItemAnsErnaehrungsKalender, DietSlots().DietCalendarToggle),
                                   std::pair(A::MItemAnsEinkaufsliste, PlanSlots().ShoppingListToggle),
                                   std::pair(A::MItemAnsSpeiseplan, PlanSlots().MealPlanToggle),
                                   std::pair(A::MItemAnsRezept, RecipeSlots().RecipeTextToggle)})
        FollowSlotToggle(*m_actions[id], slot);
    // The viewer's setting goes with its toggle, so the next start shows the
    // first recipe chosen as text.
    if (QAction *viewer = SlotToggle(RecipeSlots().RecipeTextToggle))
        connect(viewer, &QAction::toggled, this, [](bool down) { Settings.ShowRecipeText = down; });
}

// Recomputes enabled and visible states from the current state on each call. Cut and the text
// copies follow the enabled state of MItemBeaKopRezept, so that action has to be up to date before
// this runs.
void TRecMainForm::UpdateEditViewActions()
{
    using A = TMainAction;
    const auto action = [this](A id) { return m_actions[id]; };
    const bool copy = action(A::MItemBeaKopRezept)->isEnabled();
    action(A::MItemBeaAusschneiden)->setEnabled(copy);
    // RTF copy needs a copyable recipe and a bound RTF slot; if either is missing the item is
    // disabled.
    action(A::MItemBeaKopTextRTF)->setEnabled(copy && bool(RecipeSlots().CopyRecipeAsRtf));
    action(A::MItemBeaKopTextRezKonv)->setEnabled(copy);
    // Copying as a picture depends on the viewer being shown, not on the copy action, because the
    // picture comes from the viewer.
    action(A::MItemBeaKopRezeptAlsBild)
        ->setEnabled(RecipeViewerShown() && bool(RecipeSlots().CopyRecipeAsPicture));
    // mimeData() can return null when the clipboard is empty, so the null check comes before
    // hasText().
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const bool text = clipboard && clipboard->hasText();
    action(A::MItemBeaEinWindows)->setEnabled(text);
    // The paste submenu may be absent. When present, it is enabled if either the program's own
    // paste is available or the system clipboard holds text.
    if (QMenu *paste = m_menus[TMainMenu::BeaEinfuegen])
        paste->menuAction()->setEnabled(action(A::MItemBeaEinProgramm)->isEnabled() || text);

    // Search and replace need the search slot and at least one recipe; an empty recipe list
    // disables both.
    const bool searchable = bool(RecipeSlots().AskSearch) && m_data.Recipes().Count() > 0;
    action(A::MItemBeaSuchen)->setEnabled(searchable);
    action(A::MItemBeaErsetzen)->setEnabled(searchable);

    // The recipe-text item is enabled by the ShowRecipeText slot, not by the toggle slot it
    // follows.
    action(A::MItemAnsRezept)->setEnabled(bool(RecipeSlots().ShowRecipeText));
    action(A::MItemAnsLebensmitteltabelle)->setEnabled(bool(FoodSlots().FoodTableToggle));
    action(A::MItemAnsEinkaufsliste)->setEnabled(bool(PlanSlots().ShowShoppingList));
    action(A::MItemAnsSpeiseplan)->setEnabled(bool(PlanSlots().OpenMealPlan));
    action(A::MItemAnsErnaehrungsKalender)->setEnabled(bool(DietSlots().DietCalendarToggle));
    action(A::MItemAnsTippsTricks)->setEnabled(bool(MainWindowSlots().ShowTipsAndTricks));
    QAction *log = action(A::MItemAnsLogbuch);
    // When logging is off, the logbook is hidden. When it is shown, it is enabled only if there is
    // a slot, a current file name, and a .log file derived from that name that exists on disk.
    log->setVisible(Settings.LogRecipes);
    log->setEnabled(bool(RecipeSlots().ShowRecipeLog) && !Settings.Current_FileName.isEmpty()
                    && QFileInfo::exists(DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".log"))));
    action(A::MItemAnsBrennwertRechner)->setEnabled(bool(FoodSlots().ShowEnergyCalculator));
    action(A::MItemAnsBrennwertUmrechner)->setEnabled(bool(MainWindowSlots().ShowEnergyConverter));
    action(A::MItemAnsEinheitentabelle)->setEnabled(bool(FoodSlots().ShowUnitTable));
    // When no help exists, the help topics are hidden rather than disabled.
    const bool help = HelpExists();
    for (const A id : {A::MItemHlfHilfe, A::MItemHlfInhalt, A::MItemHlfEinfuehrung})
        action(id)->setVisible(help);
}

// With toggle true the toggle is pressed first, and its resulting checked state decides what
// happens next.
void TRecMainForm::MItemAnsRezeptClick(bool toggle)
{
    // The user's click closes a shown viewer, or presses the toggle for the
    // recipe chosen now or next.
    if (toggle)
        TriggerSlotToggle(RecipeSlots().RecipeTextToggle);
    const bool viewerShown = RecipeViewerShown();
    // An unchecked toggle means no viewer is wanted, so a viewer still shown is closed.
    if (!SlotToggleChecked(RecipeSlots().RecipeTextToggle)) {
        if (viewerShown)
            callIfSet(RecipeSlots().CloseRecipeText);
        return;
    }
    // For example, if the viewer shows recipe A and A is focused, nothing changes; if B is
    // focused, B is shown. With no focused recipe, nothing is shown.
    TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    const bool shown = viewerShown && RecipeSlots().ShownRecipeText && RecipeSlots().ShownRecipeText() == recipe;
    if (!recipe || shown || !RecipeSlots().ShowRecipeText)
        return;
    RecipeSlots().ShowRecipeText(recipe);
}

void TRecMainForm::MItemAnsLebensmitteltabelleClick()
{
    TriggerSlotToggle(FoodSlots().FoodTableToggle);
}

void TRecMainForm::MItemAnsEinkaufslisteClick(bool toggle)
{
    // toggle true presses the window's toggle; otherwise the list is shown without touching the
    // toggle.
    if (toggle)
        TriggerSlotToggle(PlanSlots().ShoppingListToggle);
    else
        callIfSet(PlanSlots().ShowShoppingList);
}

void TRecMainForm::MItemAnsSpeiseplanClick(bool toggle)
{
    // Without toggle, the meal plan is opened with an empty file name.
    if (toggle)
        TriggerSlotToggle(PlanSlots().MealPlanToggle);
    else if (PlanSlots().OpenMealPlan)
        PlanSlots().OpenMealPlan(QString());
}

void TRecMainForm::MItemAnsErnaehrungsKalenderClick(bool toggle)
{
    // Without toggle, the calendar is shown only while its toggle is unchecked, so an already
    // toggled calendar is left as is.
    if (toggle)
        TriggerSlotToggle(DietSlots().DietCalendarToggle);
    else if (!SlotToggleChecked(DietSlots().DietCalendarToggle))
        callIfSet(DietSlots().ShowDietCalendar);
}

void TRecMainForm::MItemAnsLogbuchClick()
{
    if (!RecipeSlots().ShowRecipeLog)
        return;
    QAction *save = m_actions[TMainAction::MItemDatSpeichern];
    // An enabled save action is taken to mean there are unsaved changes.
    if (save->isEnabled()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Die Rezeptdatei wurde noch nicht gespeichert, das Logbuch ist deshalb möglicherweise "
                           "nicht auf dem aktuellen Stand. Soll die Rezeptdatei nun zuerst gespeichert werden?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        // Cancel aborts. No shows the log unsaved, and Yes saves first.
        if (answer == TModalResult::mrCancel)
            return;
        if (answer == TModalResult::mrYes) {
            MItemDatSpeichernClick();
            // If saving left the save action enabled, the save is taken to have failed, so the log
            // is not shown.
            if (save->isEnabled())
                return;
        }
    }
    RecipeSlots().ShowRecipeLog();
}

void TRecMainForm::MItemAnsEinheitentabelleClick()
{
    if (!FoodSlots().ShowUnitTable)
        return;
    // Both flags are read into locals and handed to the unit table. Whatever the locals hold
    // afterwards is written back.
    bool europe = Settings.UnitOrigin.testFlag(TUnitOrigin::Europe);
    bool usa = Settings.UnitOrigin.testFlag(TUnitOrigin::USA);
    FoodSlots().ShowUnitTable(europe, usa);
    // The new set is built from empty, so any UnitOrigin flag other than Europe and USA is cleared
    // on write-back.
    TUnitOrigins origin;
    origin.setFlag(TUnitOrigin::Europe, europe);
    origin.setFlag(TUnitOrigin::USA, usa);
    Settings.UnitOrigin = origin;
}
