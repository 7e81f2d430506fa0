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

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>

namespace {

// The window behind a service, which every window class also is.
template<typename Services>
QWidget *windowOf(Services *services)
{
    return dynamic_cast<QWidget *>(services);
}

bool windowVisible(QWidget *window)
{
    return window && window->isVisible();
}

void closeOrRefresh(QWidget *window, bool toggle, const std::function<void()> &show)
{
    if (window && toggle) {
        window->close();
        return;
    }
    if (show)
        show();
    if (window) {
        window->raise();
        window->activateWindow();
    }
}

void callIfSet(const std::function<void()> &slot)
{
    if (slot)
        slot();
}

} // namespace

void TRecMainForm::CreateViewCommands()
{
    TWindowSlots &slots = WindowSlots();
    QMenu *view = menuBar()->findChild<QMenu *>(QStringLiteral("mItemAns"));
    view->addSeparator();
    addCommand("MItemAnsTippsTricks", QStringLiteral("T&ipps && Tricks.."),
               QStringLiteral("Tipps und Tricks zum Kochen anzeigen"), view,
               [] { callIfSet(WindowSlots().Main.ShowTipsAndTricks); })
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_I));
    addCommand("MItemAnsLogbuch", QStringLiteral("Rezept-&Logbuch.."),
               QStringLiteral("Das Logbuch der zubereiteten Rezepte anzeigen"), view, [this] { MItemAnsLogbuchClick(); })
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_L));
    addWindowToggle("MItemAnsBrennwertRechner", QStringLiteral("&Brennwert-Rechner.."),
                    QStringLiteral("Den Brennwert einer Liste von Lebensmitteln berechnen"), view,
                    slots.Foods.ShowEnergyCalculator);
    addCommand("MItemAnsBrennwertUmrechner", QStringLiteral("Brennwert-&Umrechner.."),
               QStringLiteral("Brennwerte zwischen kJ und kcal umrechnen"), view, [this] {
                   if (WindowSlots().Main.ShowEnergyConverter)
                       WindowSlots().Main.ShowEnergyConverter(this);
               });
    addCommand("MItemAnsEinheitentabelle", QStringLiteral("Einheiten&tabelle.."),
               QStringLiteral("Die Tabelle der Maßeinheiten bearbeiten"), view,
               [this] { MItemAnsEinheitentabelleClick(); });

    QMenu *help = menuBar()->findChild<QMenu *>(QStringLiteral("mItemHilfe"));
    QAction *info = m_actions.at(QStringLiteral("mItemHlfInfo"));
    help->insertAction(info, addCommand("MItemHlfHilfe", QStringLiteral("&Hilfe zum Hauptfenster.."),
                                        QStringLiteral("Hilfe zum Hauptfenster anzeigen"), nullptr,
                                        [] { ShowHelpTopic(QStringLiteral("MainForm")); }));
    m_actions.at(QStringLiteral("mItemHlfHilfe"))->setShortcut(QKeySequence(Qt::Key_F1));
    help->insertAction(info, addCommand("MItemHlfInhalt", QStringLiteral("&Inhalt.."),
                                        QStringLiteral("Das Inhaltsverzeichnis der Hilfe anzeigen"), nullptr,
                                        [] { ShowHelpTopic(QStringLiteral("index")); }));
    help->insertAction(info, addCommand("MItemHlfEinfuehrung", QStringLiteral("&Einführung.."),
                                        QStringLiteral("Eine Einführung in das Programm anzeigen"), nullptr,
                                        [] { ShowHelpTopic(QStringLiteral("Einfuehrung")); }));
    help->insertSeparator(info);

    // The tools join the window buttons on the toolbar, around the diet calendar's.
    QAction *calendar = m_actions.at(QStringLiteral("mItemAnsErnaehrungsKalender"));
    const QList<QAction *> bar = Toolbar->actions();
    QAction *afterCalendar = bar.value(bar.indexOf(calendar) + 1);
    const std::pair<const char *, QAction *> buttons[] = {
        {"sbAnsTippsTricks", calendar}, {"sbAnsLog", calendar}, {"sbAnsBrennwertRechner", afterCalendar}};
    const char *actions[] = {"mItemAnsTippsTricks", "mItemAnsLogbuch", "mItemAnsBrennwertRechner"};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        QAction *action = m_actions.at(QString::fromLatin1(actions[i]));
        Toolbar->insertAction(buttons[i].second, action);
        Toolbar->widgetForAction(action)->setObjectName(QString::fromLatin1(buttons[i].first));
    }
}

void TRecMainForm::UpdateEditViewActions()
{
    const TWindowSlots &slots = WindowSlots();
    const TWindowServices &windows = WindowServices();
    const auto action = [this](const char *name) { return m_actions.at(QString::fromLatin1(name)); };
    const bool copy = action("mItemBeaKopRezept")->isEnabled();
    action("mItemBeaAusschneiden")->setEnabled(copy);
    action("mItemBeaKopTextRTF")->setEnabled(copy && bool(slots.Recipes.CopyRecipeAsRtf));
    action("mItemBeaKopTextRezKonv")->setEnabled(copy);
    action("mItemBeaKopRezeptAlsBild")
        ->setEnabled(windows.RecipeViewer && windows.RecipeViewer->IsVisible()
                     && bool(slots.Recipes.CopyRecipeAsPicture));
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData();
    const bool text = clipboard && clipboard->hasText();
    action("mItemBeaEinWindows")->setEnabled(text);
    if (QMenu *paste = menuBar()->findChild<QMenu *>(QStringLiteral("mItemBeaEinfuegen")))
        paste->menuAction()->setEnabled(action("mItemBeaEinProgramm")->isEnabled() || text);

    const bool searchable = bool(slots.Recipes.AskSearch) && m_data.Recipes().Count() > 0;
    action("mItemBeaSuchen")->setEnabled(searchable);
    action("mItemBeaErsetzen")->setEnabled(searchable);

    QAction *viewer = action("mItemAnsRezept");
    viewer->setEnabled(bool(slots.Recipes.ShowRecipeText));
    // The button stays down while the viewer is closed by program.
    viewer->setChecked(Settings.ShowRecipeText);
    const std::pair<const char *, QWidget *> documents[] = {
        {"mItemAnsLebensmitteltabelle", windowOf(windows.FoodTable)},
        {"mItemAnsEinkaufsliste", windowOf(windows.ShoppingList)},
        {"mItemAnsSpeiseplan", windowOf(windows.MealPlan)},
        {"mItemAnsErnaehrungsKalender", windowOf(windows.DietCalendar)},
    };
    for (const auto &[name, window] : documents)
        action(name)->setChecked(windowVisible(window));
    action("mItemAnsLebensmitteltabelle")->setEnabled(bool(slots.Foods.ShowFoodTable));
    action("mItemAnsEinkaufsliste")->setEnabled(bool(slots.Plans.ShowShoppingList));
    action("mItemAnsSpeiseplan")->setEnabled(bool(slots.Plans.OpenMealPlan));
    action("mItemAnsErnaehrungsKalender")->setEnabled(bool(slots.Diet.ShowDietCalendar));
    action("mItemAnsTippsTricks")->setEnabled(bool(slots.Main.ShowTipsAndTricks));
    QAction *log = action("mItemAnsLogbuch");
    log->setVisible(Settings.LogRecipes);
    log->setEnabled(bool(slots.Recipes.ShowRecipeLog) && !Settings.Current_FileName.isEmpty()
                    && QFileInfo::exists(DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".log"))));
    action("mItemAnsBrennwertRechner")->setEnabled(bool(slots.Foods.ShowEnergyCalculator));
    action("mItemAnsBrennwertUmrechner")->setEnabled(bool(slots.Main.ShowEnergyConverter));
    action("mItemAnsEinheitentabelle")->setEnabled(bool(slots.Foods.ShowUnitTable));
    const bool help = HelpExists();
    for (const char *name : {"mItemHlfHilfe", "mItemHlfInhalt", "mItemHlfEinfuehrung"})
        action(name)->setVisible(help);
}

void TRecMainForm::SetViewButton(TMainViewButton button, bool down)
{
    static const std::map<TMainViewButton, const char *> actions = {
        {TMainViewButton::Recipe, "mItemAnsRezept"},
        {TMainViewButton::FoodTable, "mItemAnsLebensmitteltabelle"},
        {TMainViewButton::MealPlan, "mItemAnsSpeiseplan"},
        {TMainViewButton::ShoppingList, "mItemAnsEinkaufsliste"},
        {TMainViewButton::DietCalendar, "mItemAnsErnaehrungsKalender"},
    };
    if (button == TMainViewButton::Recipe)
        Settings.ShowRecipeText = down;
    m_actions.at(QString::fromLatin1(actions.at(button)))->setChecked(down);
}

void TRecMainForm::MItemAnsRezeptClick(bool toggle)
{
    TRecipeViewerServices *viewer = WindowServices().RecipeViewer;
    if (toggle)
        Settings.ShowRecipeText = m_actions.at(QStringLiteral("mItemAnsRezept"))->isChecked();
    if (!Settings.ShowRecipeText) {
        if (viewer && (toggle || viewer->IsVisible()))
            callIfSet(WindowSlots().Recipes.CloseRecipeText);
        return;
    }
    TRecipe *recipe = VTRecipes->GetFocusedRecipe();
    const bool shown = viewer && viewer->IsVisible() && viewer->ShownRecipe() == recipe;
    if (!recipe || shown || !WindowSlots().Recipes.ShowRecipeText)
        return;
    WindowSlots().Recipes.ShowRecipeText(recipe);
}

void TRecMainForm::MItemAnsLebensmitteltabelleClick()
{
    QWidget *window = windowOf(WindowServices().FoodTable);
    if (windowVisible(window))
        window->close();
    else
        callIfSet(WindowSlots().Foods.ShowFoodTable);
}

void TRecMainForm::MItemAnsEinkaufslisteClick(bool toggle)
{
    closeOrRefresh(windowOf(WindowServices().ShoppingList), toggle, WindowSlots().Plans.ShowShoppingList);
}

void TRecMainForm::MItemAnsSpeiseplanClick(bool toggle)
{
    closeOrRefresh(windowOf(WindowServices().MealPlan), toggle, [] {
        if (WindowSlots().Plans.OpenMealPlan)
            WindowSlots().Plans.OpenMealPlan(QString());
    });
}

void TRecMainForm::MItemAnsErnaehrungsKalenderClick(bool toggle)
{
    QWidget *window = windowOf(WindowServices().DietCalendar);
    if (!window)
        callIfSet(WindowSlots().Diet.ShowDietCalendar);
    else if (toggle)
        window->close();
}

void TRecMainForm::MItemAnsLogbuchClick()
{
    if (!WindowSlots().Recipes.ShowRecipeLog)
        return;
    QAction *save = m_actions.at(QStringLiteral("mItemDatSpeichern"));
    if (save->isEnabled()) {
        const TModalResult answer = PromptService().Ask(
            QStringLiteral("Die Rezeptdatei wurde noch nicht gespeichert, das Logbuch ist deshalb möglicherweise "
                           "nicht auf dem aktuellen Stand. Soll die Rezeptdatei nun zuerst gespeichert werden?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrCancel)
            return;
        if (answer == TModalResult::mrYes) {
            MItemDatSpeichernClick();
            if (save->isEnabled())
                return;
        }
    }
    WindowSlots().Recipes.ShowRecipeLog();
}

void TRecMainForm::MItemAnsEinheitentabelleClick()
{
    if (!WindowSlots().Foods.ShowUnitTable)
        return;
    bool europe = Settings.UnitOrigin.testFlag(TUnitOrigin::Europe);
    bool usa = Settings.UnitOrigin.testFlag(TUnitOrigin::USA);
    WindowSlots().Foods.ShowUnitTable(europe, usa);
    TUnitOrigins origin;
    origin.setFlag(TUnitOrigin::Europe, europe);
    origin.setFlag(TUnitOrigin::USA, usa);
    Settings.UnitOrigin = origin;
}
