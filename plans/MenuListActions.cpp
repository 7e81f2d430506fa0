/*
 * Creates the meal-plan window's actions, toolbar and menus, and keeps their enabled, visible and
 * caption states current. The actions live in m_actions, keyed by TMenuListAction. Most get a
 * member function or lambda as their command here. The list and recipe print and export, the
 * shopping-list addition and the clipboard actions get none: they stay disabled until
 * ConnectCommand supplies a handler and records the action in m_commands. One QAction often
 * appears in several menus, so each menu rewrites the shared captions just before it shows.
 * UpdateActions derives all states from the selection, the plan and which program slots are
 * filled.
 */
#include "plans/MenuListDlg.h"

#include "controls/ActionMaker.h"
#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "controls/PropertyEditLink.h"
#include "model/MenuList.h"
#include "plans/ListWindowParts.h"
#include "store/Data.h"
#include "util/WindowServices.h"
#include "util/slots/MainSlots.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

// The window's commands as actions, its menus and toolbar, and the rules that
// enable them.

namespace {

QString planText(const char *utf8)
{
    // The texts contain umlauts and are written as UTF-8 literals.
    return QString::fromUtf8(utf8);
}

} // namespace

void TMenuListDlg::createActions()
{
    using W = TMenuListDlg;
    // The command may be a member function pointer or a lambda, and either is passed on unchanged
    // to the action table.
    const auto make = [this](Id id, const TActionLook &look, auto command) {
        return MakeListWindowAction(m_actions, this, id, look, command);
    };
    const auto T = planText;
    make(Id::SBCreate, {T("Automatisch erstellen.."), T("Einen Speiseplan aus Filtervorgaben zusammenstellen")},
             &W::MItemPlnAutomatischErstellenClick);
    // The toolbar shows text only, so iconText gives each button a shorter caption than its menu
    // entry.
    m_actions[Id::SBCreate]->setIconText(T("Erstellen"));
    make(Id::SBClear, {T("Neu"), T("Einen neuen Speiseplan anlegen")}, &W::MItemPlnNeuClick);
    m_actions[Id::SBClear]->setIconText(T("Neu"));
    // The menus offer a new plan also while the plan is empty, unlike the button.
    make(Id::MItemPlnNeu, {T("Neu"), T("Einen neuen Speiseplan anlegen")}, &W::MItemPlnNeuClick);
    make(Id::SBLoad, {T("Öffnen.."), T("Einen Speiseplan laden"), QKeySequence(Qt::CTRL | Qt::Key_O)},
             &W::MItemPlnOeffnenClick);
    m_actions[Id::SBLoad]->setIconText(T("Öffnen"));
    make(Id::SBSave, {T("Speichern.."), T("Den Speiseplan speichern"), QKeySequence(Qt::CTRL | Qt::Key_S)},
             &W::MItemPlnSpeichernClick);
    m_actions[Id::SBSave]->setIconText(T("Speichern"));
    // Save starts disabled, and UpdateActions does not change it.
    m_actions[Id::SBSave]->setEnabled(false);
    make(Id::MItemPlnSpeichernAls, {T("Speichern als.."), T("Den Speiseplan unter einem neuen Namen speichern")},
             &W::MItemPlnSpeichernAlsClick);
    // Their commands come from the documents of the other folders (ConnectCommand).
    MakeListWindowAction(m_actions, this, Id::SBListPrint, {T("Drucken.."), T("Den Speiseplan drucken"), QKeySequence(Qt::CTRL | Qt::Key_D)});
    m_actions[Id::SBListPrint]->setIconText(T("Drucken"));
    MakeListWindowAction(m_actions, this, Id::SBListExport, {T("Exportieren.."), T("Den Speiseplan in eine Datei exportieren"),
                              QKeySequence(Qt::CTRL | Qt::Key_E)});
    m_actions[Id::SBListExport]->setIconText(T("Exportieren"));
    make(Id::MItemPlnAktualisieren, {T("Aktualisieren"), T("Den Speiseplan neu aufbauen")},
             &W::MItemPlnAktualisierenClick);
    // These three select rows by kind through SelectNodes.
    make(Id::MItemPlnAusTage, {T("Alle Tage"), T("Alle Tage markieren")}, [this] { SelectNodes(TSelectKind::Days); });
    make(Id::MItemPlnAusMenues, {T("Alle Menüs"), T("Alle Menüs markieren")},
                                            [this] { SelectNodes(TSelectKind::Menus); });
    make(Id::MItemPlnAusAlles, {T("Alles"), T("Alle Tage und Menüs markieren")},
                                           [this] { SelectNodes(TSelectKind::All); });
    // Uses QWidget::close, so the window's own close handling runs as it does for the close box.
    make(Id::SBClose, {T("Schließen"), T("Das Fenster schließen")}, &QWidget::close);
    // A slip in the portions goes with the window, as its close box drops it.
    LeaveCellEditsToTheClose(*m_actions[Id::SBClose]);
    m_actions[Id::SBClose]->setIconText(T("Schließen"));

    make(Id::SBAdd, {T("Neu.."), T("Ein Menü zum Speiseplan hinzufügen"), QKeySequence(Qt::Key_Insert)},
             &W::MItemMenNeuClick);
    m_actions[Id::SBAdd]->setIconText(T("Hinzufügen"));
    make(Id::SBEdit, {T("Bearbeiten.."), T("Das markierte Menü oder das Datum des markierten Tages ändern")},
             &W::MItemMenBearbeitenClick);
    m_actions[Id::SBEdit]->setIconText(T("Bearbeiten"));
    make(Id::SBDelete, {T("Löschen"), T("Die markierten Menüs aus dem Speiseplan löschen"), QKeySequence(Qt::Key_Delete)},
        &W::MItemMenLoeschenClick);
    m_actions[Id::SBDelete]->setIconText(T("Löschen"));
    make(Id::MItemMenRezeptAnzeigen, {T("Rezept anzeigen"), T("Das Rezept des Menüs in der Rezeptliste anzeigen")},
             &W::MItemMenRezeptAnzeigenClick);
    // Made without a command, so enableCommand keeps it disabled until ConnectCommand supplies
    // one; the same holds for the clipboard and recipe print and export actions below.
    MakeListWindowAction(m_actions, this, Id::SBAddToShoppingList, {T("Zur Einkaufsliste hinzufügen"),
         T("Die Zutaten der markierten Menüs zur Einkaufsliste hinzufügen"), QKeySequence(Qt::Key_F5)});
    m_actions[Id::SBAddToShoppingList]->setIconText(T("Einkaufen"));
    MakeListWindowAction(m_actions, this, Id::MItemMenDrucken, {T("Drucken.."), T("Die Rezepte der markierten Menüs drucken"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
    MakeListWindowAction(m_actions, this, Id::SBRecipeExport, {T("Exportieren.."), T("Die Rezepte der markierten Menüs exportieren"),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    m_actions[Id::SBRecipeExport]->setIconText(T("Rezepte exportieren"));
    MakeListWindowAction(m_actions, this, Id::MItemBeaKopieren, {T("Kopieren"), T("Die Rezepte der markierten Menüs in die Zwischenablage kopieren"),
         QKeySequence(Qt::CTRL | Qt::Key_C)});
    MakeListWindowAction(m_actions, this, Id::MItemBeaAusschneiden, {T("Ausschneiden"),
                              T("Die Rezepte der markierten Menüs ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X)});
    m_actions[Id::MItemBeaAusschneiden]->setData(1);
    MakeListWindowAction(m_actions, this, Id::MItemBeaEinfuegen, {T("Einfügen"), T("Die Rezepte aus der Zwischenablage in den Speiseplan einfügen"),
         QKeySequence(Qt::CTRL | Qt::Key_V)});

    make(Id::SBAnsRecipe, {T("Rezept als Text"), T("Das Rezept des markierten Menüs als Text anzeigen")},
             [this] { MItemAnsRezeptClick(true); });
    m_actions[Id::SBAnsRecipe]->setIconText(T("Rezept"));
    // Checkable, so its button stays down while the text view is shown.
    m_actions[Id::SBAnsRecipe]->setCheckable(true);
    make(Id::SBAnsShoppingList, {T("Einkaufsliste.."), T("Die Einkaufsliste anzeigen")},
             [this] { MItemAnsEinkaufslisteClick(true); });
    m_actions[Id::SBAnsShoppingList]->setIconText(T("Einkaufsliste"));
    m_actions[Id::SBAnsShoppingList]->setCheckable(true);
    // Each extra-data action is checkable and passes its check state to SetExtraData for its item.
    // UpdateActions resets the check marks from Settings.MenuShow.
    const auto extraData = [this, &make](Id id, const TActionLook &look, TMenuShowItem item) {
        QAction *action = make(id, look, [this, item](bool shown) { SetExtraData(item, shown); });
        action->setCheckable(true);
        return action;
    };
    extraData(Id::MItemAnsZusBeilagen, {T("Beilagen"), T("Die Beilagen der Rezepte anzeigen")}, TMenuShowItem::Supplements);
    extraData(Id::MItemAnsZusPreis, {T("Preis"), T("Den Preis der Menüs anzeigen")}, TMenuShowItem::Cost);
    extraData(Id::MItemAnsZusBrennwert, {T("Brennwert"), T("Den Brennwert einer Portion anzeigen")},
                  TMenuShowItem::CaloricValue);
    extraData(Id::MItemAnsZusKommentar, {T("Kommentar"), T("Den Kommentar der Rezepte anzeigen")}, TMenuShowItem::Comment);
    // Shows help only when it exists; UpdateActions hides the action otherwise.
    make(Id::SBHelp, {T("Hilfe zum Speiseplan.."), T("Die Hilfe zum Speiseplan anzeigen"), QKeySequence(Qt::Key_F1)}, [] {
            if (HelpAvailable())
                HelpRouter().ShowTopic(QStringLiteral("Dlg_MenuList"));
        });
    m_actions[Id::SBHelp]->setIconText(T("Hilfe"));
}

void TMenuListDlg::createToolbar()
{
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Three groups separated by separators: plan file commands, entry commands, then views, help
    // and close.
    for (QAction *action : {m_actions[Id::SBCreate], m_actions[Id::SBClear], m_actions[Id::SBLoad],
                            m_actions[Id::SBSave], m_actions[Id::SBListPrint], m_actions[Id::SBListExport]})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action : {m_actions[Id::SBAdd], m_actions[Id::SBEdit], m_actions[Id::SBDelete],
                            m_actions[Id::SBAddToShoppingList], m_actions[Id::SBRecipeExport]})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action :
         {m_actions[Id::SBAnsRecipe], m_actions[Id::SBAnsShoppingList], m_actions[Id::SBHelp], m_actions[Id::SBClose]})
        Toolbar->addAction(action);
}

void TMenuListDlg::createMenus()
{
    const auto menu = [this](QMenu *parent, const char *name, const QString &title) {
        // A null parent puts the menu into the menu bar; any other parent makes it a submenu.
        QMenu *created = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    MenuSpeiseplan = menu(nullptr, "menuSpeiseplan", QStringLiteral("&Speiseplan"));
    MenuSpeiseplan->addActions({m_actions[Id::SBCreate], m_actions[Id::MItemPlnNeu], m_actions[Id::SBLoad]});
    // Refilled from the file history each time the plan menu opens.
    MItemPlnNeuOeffnen = menu(MenuSpeiseplan, "mItemPlnNeuOeffnen", QStringLiteral("Erneut öffnen"));
    MenuSpeiseplan->addActions({m_actions[Id::SBSave], m_actions[Id::MItemPlnSpeichernAls]});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addActions({m_actions[Id::SBListPrint], m_actions[Id::SBListExport]});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(m_actions[Id::MItemPlnAktualisieren]);
    menu(MenuSpeiseplan, "mItemPlnAuswahl", QStringLiteral("Auswahl"))
        ->addActions(
            {m_actions[Id::MItemPlnAusTage], m_actions[Id::MItemPlnAusMenues], m_actions[Id::MItemPlnAusAlles]});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(m_actions[Id::SBClose]);
    // The context menu renames the print and export actions, so this menu restores their captions
    // before it shows.
    connect(MenuSpeiseplan, &QMenu::aboutToShow, this, [this] {
        rebuildHistoryMenu();
        showCaptions({{m_actions[Id::SBListPrint], QStringLiteral("Drucken..")},
                      {m_actions[Id::SBListExport], QStringLiteral("Exportieren..")}});
    });

    MenuBearbeiten = menu(nullptr, "menuBearbeiten", QStringLiteral("&Bearbeiten"));
    MenuBearbeiten->addActions(
        {m_actions[Id::MItemBeaKopieren], m_actions[Id::MItemBeaAusschneiden], m_actions[Id::MItemBeaEinfuegen]});

    MenuMenue = menu(nullptr, "menuMenue", QStringLiteral("&Menü"));
    // Its entries on a menu's rows hide on a day's row, unlike the toolbar's
    // buttons and the "Tag" menu's entries of the same commands.
    menuTwin(Id::MItemMenueBearbeiten, *m_actions[Id::SBEdit], QStringLiteral("Bearbeiten.."));
    menuTwin(Id::MItemMenueLoeschen, *m_actions[Id::SBDelete], QStringLiteral("Löschen"));
    menuTwin(Id::MItemMenueDrucken, *m_actions[Id::MItemMenDrucken], QStringLiteral("Drucken.."));
    menuTwin(Id::MItemMenueExportieren, *m_actions[Id::SBRecipeExport], QStringLiteral("Exportieren.."));
    MenuMenue->addActions(
        {m_actions[Id::SBAdd], m_actions[Id::MItemMenueBearbeiten], m_actions[Id::MItemMenueLoeschen]});
    MenuMenue->addSeparator();
    MenuMenue->addActions({m_actions[Id::MItemMenRezeptAnzeigen], m_actions[Id::SBAddToShoppingList]});
    MenuMenue->addSeparator();
    MenuMenue->addActions({m_actions[Id::MItemMenueDrucken], m_actions[Id::MItemMenueExportieren]});
    connect(MenuMenue, &QMenu::aboutToShow, this, [this] {
        showCaptions({{m_actions[Id::SBAdd], QStringLiteral("Neu..")}});
        const QModelIndex focused = focusedNode();
        // With no focused row, or with an entry row focused, the entry commands show. On a day row
        // they hide, and the Tag menu offers edit and delete instead.
        const bool onMenus = !focused.isValid() || IsEntryNode(focused);
        for (const Id entry : {Id::MItemMenueBearbeiten, Id::MItemMenueLoeschen, Id::MItemMenueDrucken,
                               Id::MItemMenueExportieren})
            m_actions[entry]->setVisible(onMenus);
    });

    MenuTag = menu(nullptr, "menuTag", QStringLiteral("&Tag"));
    // Shares SBEdit and SBDelete with the toolbar, renaming them for days while it shows.
    // UpdateActions shows the menu only for a single selected, focused day row.
    MenuTag->addActions({m_actions[Id::SBEdit], m_actions[Id::SBDelete]});
    connect(MenuTag, &QMenu::aboutToShow, this, [this] {
        showCaptions({{m_actions[Id::SBEdit], QStringLiteral("Datum ändern..")},
                      {m_actions[Id::SBDelete], QStringLiteral("Löschen")}});
    });

    MenuAnsicht = menu(nullptr, "menuAnsicht", QStringLiteral("&Ansicht"));
    MenuAnsicht->addActions({m_actions[Id::SBAnsRecipe], m_actions[Id::SBAnsShoppingList]});
    MenuZusatzdaten = menu(MenuAnsicht, "mItemAnsZusatzdaten", QStringLiteral("Zusatzdaten"));
    MenuZusatzdaten->addActions({m_actions[Id::MItemAnsZusBeilagen], m_actions[Id::MItemAnsZusPreis],
                                 m_actions[Id::MItemAnsZusBrennwert], m_actions[Id::MItemAnsZusKommentar]});
    connect(MenuAnsicht, &QMenu::aboutToShow, this, [this] {
        showCaptions({{m_actions[Id::SBAnsShoppingList], QStringLiteral("Einkaufsliste..")}});
    });

    MenuHilfe = menu(nullptr, "menuHilfe", QStringLiteral("&Hilfe"));
    MenuHilfe->addAction(m_actions[Id::SBHelp]);

    // Context menu of the tree, parented to the window and outside the menu bar. Its captions
    // follow the selection through popupAboutToShow.
    MenuListe = new QMenu(this);
    MenuListe->setObjectName(QStringLiteral("menuListe"));
    MenuListe->addActions(
        {m_actions[Id::SBCreate], m_actions[Id::MItemPlnNeu], m_actions[Id::SBLoad], m_actions[Id::SBSave]});
    MenuListe->addSeparator();
    MenuListe->addActions({m_actions[Id::SBAdd], m_actions[Id::SBEdit], m_actions[Id::SBDelete],
                           m_actions[Id::MItemMenRezeptAnzeigen], m_actions[Id::SBAddToShoppingList]});
    MenuListe->addSeparator();
    MenuListe->addActions(
        {m_actions[Id::MItemBeaKopieren], m_actions[Id::MItemBeaAusschneiden], m_actions[Id::MItemBeaEinfuegen]});
    MenuListe->addSeparator();
    PopupDrucken = menu(MenuListe, "popupDrucken", QStringLiteral("Drucken"));
    PopupDrucken->addActions({m_actions[Id::SBListPrint], m_actions[Id::MItemMenDrucken]});
    PopupExportieren = menu(MenuListe, "popupExportieren", QStringLiteral("Exportieren"));
    PopupExportieren->addActions({m_actions[Id::SBListExport], m_actions[Id::SBRecipeExport]});
    MenuListe->addSeparator();
    MenuListe->addAction(m_actions[Id::SBAnsShoppingList]);
    menu(MenuListe, "popupAuswahl", QStringLiteral("Auswahl"))
        ->addActions(
            {m_actions[Id::MItemPlnAusTage], m_actions[Id::MItemPlnAusMenues], m_actions[Id::MItemPlnAusAlles]});
    connect(MenuListe, &QMenu::aboutToShow, this, &TMenuListDlg::popupAboutToShow);
}

QAction *TMenuListDlg::menuTwin(TMenuListAction id, QAction &command, const QString &caption)
{
    // The menu shows the command's shortcut, which stays the command's own.
    const QString shortcut = command.shortcut().toString(QKeySequence::NativeText);
    // A tab in a menu text puts what follows into the shortcut column, so the twin displays the
    // key without binding it. The twin follows the command's enabled state.
    return m_actions.MakeTwin(id, command, shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut,
                              TTwinFollows::Enabled);
}

void TMenuListDlg::showCaptions(const TCaptions &captions)
{
    for (const auto &[action, caption] : captions)
        action->setText(caption);
}

void TMenuListDlg::popupAboutToShow()
{
    const std::vector<QModelIndex> selected = nodes(true);
    // The first selected row decides between day and menu wording.
    const bool day = !selected.empty() && IsDayNode(selected.front());
    // None or one selected row gives the singular "Rezept..", and two or more give "Rezepte..".
    const QString recipes = selected.size() < 2 ? QStringLiteral("Rezept..") : QStringLiteral("Rezepte..");
    showCaptions({{m_actions[Id::SBAdd], QStringLiteral("Menü hinzufügen..")},
                  {m_actions[Id::SBEdit], day ? QStringLiteral("Datum ändern") : QStringLiteral("Menü bearbeiten")},
                  {m_actions[Id::SBDelete], day ? QStringLiteral("Tag löschen") : QStringLiteral("Menü löschen")},
                  {m_actions[Id::SBListPrint], QStringLiteral("Speiseplan..")},
                  {m_actions[Id::SBListExport], QStringLiteral("Speiseplan..")},
                  {m_actions[Id::MItemMenDrucken], recipes},
                  {m_actions[Id::SBRecipeExport], recipes},
                  {m_actions[Id::SBAnsShoppingList], QStringLiteral("Einkaufsliste anzeigen")}});
}

void TMenuListDlg::rebuildHistoryMenu()
{
    // The clicked item's status tip is what the reopen handler receives.
    ApplyMenuEntries(*MItemPlnNeuOeffnen, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemPlnNeuOeffnenClick(item->statusTip()); });
}

void TMenuListDlg::ConnectCommand(TMenuListAction id, std::function<void()> handler)
{
    QAction *action = m_actions[id];
    // The handler is moved into the connection. Recording the action and updating then enables it
    // at once if its rule already holds.
    ConnectActionCommand(action, this, [handler = std::move(handler)] { handler(); });
    m_commands.insert(action);
    UpdateActions();
}

void TMenuListDlg::enableCommand(QAction *action, bool rule)
{
    // An action without a connected command stays disabled whatever its rule says.
    action->setEnabled(rule && m_commands.contains(action));
}

void TMenuListDlg::UpdateActions()
{
    const std::vector<QModelIndex> selected = nodes(true);
    const QModelIndex focused = focusedNode();
    const bool oneSelected = selected.size() == 1;
    const bool planHasMenus = m_data.MenuList().Count() > 0;
    const bool entrySelected = std::any_of(selected.begin(), selected.end(), IsEntryNode);

    // The Tag menu appears only when exactly one row is selected and the focused row is a day.
    MenuTag->menuAction()->setVisible(IsDayNode(focused) && oneSelected);
    m_actions[Id::SBCreate]->setEnabled(bool(RecipeSlots().RunRecipeFilterDialog));
    m_actions[Id::SBClear]->setEnabled(planHasMenus);
    // The menu's Neu follows Create's state, which depends on the filter dialog slot, rather than
    // on whether the plan has menus, as SBClear does.
    m_actions[Id::MItemPlnNeu]->setEnabled(m_actions[Id::SBCreate]->isEnabled());
    m_actions[Id::SBEdit]->setEnabled(oneSelected);
    m_actions[Id::SBDelete]->setEnabled(!selected.empty());
    m_actions[Id::MItemPlnAktualisieren]->setEnabled(planHasMenus);
    m_actions[Id::MItemMenRezeptAnzeigen]->setEnabled(oneSelected && bool(MainWindowSlots().FocusRecipe));
    enableCommand(m_actions[Id::SBAddToShoppingList], IsEntryNode(focused));
    // Printing the list needs rows in the tree, while exporting it needs entries in the plan.
    enableCommand(m_actions[Id::SBListPrint], m_tree->rowCount() > 0);
    enableCommand(m_actions[Id::SBListExport], planHasMenus);
    const bool hasEntries = CountEntryNodes(false) > 0;
    // Recipe print and export need at least one entry row.
    enableCommand(m_actions[Id::SBRecipeExport], hasEntries);
    enableCommand(m_actions[Id::MItemMenDrucken], hasEntries);
    enableCommand(m_actions[Id::MItemBeaKopieren], entrySelected);
    enableCommand(m_actions[Id::MItemBeaAusschneiden], entrySelected);
    enableCommand(m_actions[Id::MItemBeaEinfuegen], m_canPaste);
    // A context submenu shows only while at least one of its two actions is enabled.
    PopupDrucken->menuAction()->setVisible(m_actions[Id::SBListPrint]->isEnabled()
                                           || m_actions[Id::MItemMenDrucken]->isEnabled());
    PopupExportieren->menuAction()->setVisible(m_actions[Id::SBListExport]->isEnabled()
                                               || m_actions[Id::SBRecipeExport]->isEnabled());

    // The toggle stays usable while down, so that the viewer can always be closed.
    m_actions[Id::SBAnsRecipe]->setEnabled(bool(RecipeSlots().ShowRecipeText)
                                           && (oneSelected || m_actions[Id::SBAnsRecipe]->isChecked()));
    // Enabled only while the shopping-list slot is filled.
    m_actions[Id::SBAnsShoppingList]->setEnabled(bool(PlanSlots().ShowShoppingList));
    // Check marks are set from the settings on each update, so they follow changes made elsewhere.
    m_actions[Id::MItemAnsZusBeilagen]->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Supplements));
    m_actions[Id::MItemAnsZusPreis]->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Cost));
    m_actions[Id::MItemAnsZusBrennwert]->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::CaloricValue));
    m_actions[Id::MItemAnsZusKommentar]->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Comment));
    const bool help = HelpAvailable();
    // Without help, both the help action and the whole Hilfe menu are hidden.
    m_actions[Id::SBHelp]->setVisible(help);
    MenuHilfe->menuAction()->setVisible(help);
}
