#include "plans/MenuListDlg.h"

#include "controls/ActionMaker.h"
#include "controls/GradientToolbar.h"
#include "controls/HelpRouter.h"
#include "controls/MenuFilling.h"
#include "model/MenuList.h"
#include "plans/ListWindowParts.h"
#include "store/Data.h"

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
    return QString::fromUtf8(utf8);
}

} // namespace

void TMenuListDlg::createActions()
{
    using W = TMenuListDlg;
    const auto make = [this](const TActionLook &look, auto command) { return MakeListWindowAction(this, look, command); };
    const auto T = planText;
    SBCreate = make({"SBCreate", T("Automatisch erstellen.."), T("Einen Speiseplan aus Filtervorgaben zusammenstellen")},
                    &W::MItemPlnAutomatischErstellenClick);
    SBCreate->setIconText(T("Erstellen"));
    SBClear = make({"SBClear", T("Neu"), T("Einen neuen Speiseplan anlegen")}, &W::MItemPlnNeuClick);
    SBClear->setIconText(T("Neu"));
    // The menus offer a new plan also while the plan is empty, unlike the button.
    MItemPlnNeu = make({"MItemPlnNeu", T("Neu"), T("Einen neuen Speiseplan anlegen")}, &W::MItemPlnNeuClick);
    SBLoad = make({"SBLoad", T("Öffnen.."), T("Einen Speiseplan laden"), QKeySequence(Qt::CTRL | Qt::Key_O)},
                  &W::MItemPlnOeffnenClick);
    SBLoad->setIconText(T("Öffnen"));
    SBSave = make({"SBSave", T("Speichern.."), T("Den Speiseplan speichern"), QKeySequence(Qt::CTRL | Qt::Key_S)},
                  &W::MItemPlnSpeichernClick);
    SBSave->setIconText(T("Speichern"));
    SBSave->setEnabled(false);
    MItemPlnSpeichernAls =
        make({"MItemPlnSpeichernAls", T("Speichern als.."), T("Den Speiseplan unter einem neuen Namen speichern")},
             &W::MItemPlnSpeichernAlsClick);
    // Their commands come from the documents of the other folders (ConnectCommand).
    SBListPrint =
        MakeListWindowAction(this, {"SBListPrint", T("Drucken.."), T("Den Speiseplan drucken"), QKeySequence(Qt::CTRL | Qt::Key_D)});
    SBListPrint->setIconText(T("Drucken"));
    SBListExport = MakeListWindowAction(this, {"SBListExport", T("Exportieren.."), T("Den Speiseplan in eine Datei exportieren"),
                                         QKeySequence(Qt::CTRL | Qt::Key_E)});
    SBListExport->setIconText(T("Exportieren"));
    MItemPlnAktualisieren = make({"MItemPlnAktualisieren", T("Aktualisieren"), T("Den Speiseplan neu aufbauen")},
                                 &W::MItemPlnAktualisierenClick);
    MItemPlnAusTage = make({"MItemPlnAusTage", T("Alle Tage"), T("Alle Tage markieren")},
                           [this] { SelectNodes(TSelectKind::Days); });
    MItemPlnAusMenues = make({"MItemPlnAusMenues", T("Alle Menüs"), T("Alle Menüs markieren")},
                             [this] { SelectNodes(TSelectKind::Menus); });
    MItemPlnAusAlles = make({"MItemPlnAusAlles", T("Alles"), T("Alle Tage und Menüs markieren")},
                            [this] { SelectNodes(TSelectKind::All); });
    SBClose = make({"SBClose", T("Schließen"), T("Das Fenster schließen")}, &QWidget::close);
    SBClose->setIconText(T("Schließen"));

    SBAdd = make({"SBAdd", T("Neu.."), T("Ein Menü zum Speiseplan hinzufügen"), QKeySequence(Qt::Key_Insert)},
                 &W::MItemMenNeuClick);
    SBAdd->setIconText(T("Hinzufügen"));
    SBEdit = make({"SBEdit", T("Bearbeiten.."), T("Das markierte Menü oder das Datum des markierten Tages ändern")},
                  &W::MItemMenBearbeitenClick);
    SBEdit->setIconText(T("Bearbeiten"));
    SBDelete = make({"SBDelete", T("Löschen"), T("Die markierten Menüs aus dem Speiseplan löschen"),
                     QKeySequence(Qt::Key_Delete)},
                    &W::MItemMenLoeschenClick);
    SBDelete->setIconText(T("Löschen"));
    MItemMenRezeptAnzeigen =
        make({"MItemMenRezeptAnzeigen", T("Rezept anzeigen"), T("Das Rezept des Menüs in der Rezeptliste anzeigen")},
             &W::MItemMenRezeptAnzeigenClick);
    SBAddToShoppingList =
        MakeListWindowAction(this, {"SBAddToShoppingList", T("Zur Einkaufsliste hinzufügen"),
                              T("Die Zutaten der markierten Menüs zur Einkaufsliste hinzufügen"), QKeySequence(Qt::Key_F5)});
    SBAddToShoppingList->setIconText(T("Einkaufen"));
    MItemMenDrucken = MakeListWindowAction(this, {"MItemMenDrucken", T("Drucken.."), T("Die Rezepte der markierten Menüs drucken"),
                                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
    SBRecipeExport = MakeListWindowAction(this, {"SBRecipeExport", T("Exportieren.."),
                                           T("Die Rezepte der markierten Menüs exportieren"),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    SBRecipeExport->setIconText(T("Rezepte exportieren"));
    MItemBeaKopieren = MakeListWindowAction(this, {"MItemBeaKopieren", T("Kopieren"),
                                             T("Die Rezepte der markierten Menüs in die Zwischenablage kopieren"),
                                             QKeySequence(Qt::CTRL | Qt::Key_C)});
    MItemBeaAusschneiden = MakeListWindowAction(this, {"MItemBeaAusschneiden", T("Ausschneiden"),
                                                 T("Die Rezepte der markierten Menüs ausschneiden"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_X)});
    MItemBeaAusschneiden->setData(1);
    MItemBeaEinfuegen = MakeListWindowAction(this, {"MItemBeaEinfuegen", T("Einfügen"),
                                              T("Die Rezepte aus der Zwischenablage in den Speiseplan einfügen"),
                                              QKeySequence(Qt::CTRL | Qt::Key_V)});

    SBAnsRecipe = make({"SBAnsRecipe", T("Rezept als Text"), T("Das Rezept des markierten Menüs als Text anzeigen")},
                       [this] { MItemAnsRezeptClick(true); });
    SBAnsRecipe->setIconText(T("Rezept"));
    SBAnsRecipe->setCheckable(true);
    SBAnsShoppingList = make({"SBAnsShoppingList", T("Einkaufsliste.."), T("Die Einkaufsliste anzeigen")},
                             [this] { MItemAnsEinkaufslisteClick(true); });
    SBAnsShoppingList->setIconText(T("Einkaufsliste"));
    SBAnsShoppingList->setCheckable(true);
    const auto extraData = [this, &make](const TActionLook &look, TMenuShowItem item) {
        QAction *action = make(look, [this, item](bool shown) { SetExtraData(item, shown); });
        action->setCheckable(true);
        return action;
    };
    MItemAnsZusBeilagen =
        extraData({"MItemAnsZusBeilagen", T("Beilagen"), T("Die Beilagen der Rezepte anzeigen")}, TMenuShowItem::Supplements);
    MItemAnsZusPreis = extraData({"MItemAnsZusPreis", T("Preis"), T("Den Preis der Menüs anzeigen")}, TMenuShowItem::Cost);
    MItemAnsZusBrennwert = extraData({"MItemAnsZusBrennwert", T("Brennwert"), T("Den Brennwert einer Portion anzeigen")},
                                     TMenuShowItem::CaloricValue);
    MItemAnsZusKommentar = extraData({"MItemAnsZusKommentar", T("Kommentar"), T("Den Kommentar der Rezepte anzeigen")},
                                     TMenuShowItem::Comment);
    SBHelp = make({"SBHelp", T("Hilfe zum Speiseplan.."), T("Die Hilfe zum Speiseplan anzeigen"), QKeySequence(Qt::Key_F1)},
                  [] {
                      if (HelpAvailable())
                          HelpRouter().ShowTopic(QStringLiteral("Dlg_MenuList"));
                  });
    SBHelp->setIconText(T("Hilfe"));
}

void TMenuListDlg::createToolbar()
{
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *action : {SBCreate, SBClear, SBLoad, SBSave, SBListPrint, SBListExport})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action : {SBAdd, SBEdit, SBDelete, SBAddToShoppingList, SBRecipeExport})
        Toolbar->addAction(action);
    Toolbar->addSeparator();
    for (QAction *action : {SBAnsRecipe, SBAnsShoppingList, SBHelp, SBClose})
        Toolbar->addAction(action);
}

void TMenuListDlg::createMenus()
{
    const auto menu = [this](QMenu *parent, const char *name, const QString &title) {
        QMenu *created = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        created->setObjectName(QString::fromLatin1(name));
        return created;
    };
    MenuSpeiseplan = menu(nullptr, "menuSpeiseplan", QStringLiteral("&Speiseplan"));
    MenuSpeiseplan->addActions({SBCreate, MItemPlnNeu, SBLoad});
    MItemPlnNeuOeffnen = menu(MenuSpeiseplan, "mItemPlnNeuOeffnen", QStringLiteral("Erneut öffnen"));
    MenuSpeiseplan->addActions({SBSave, MItemPlnSpeichernAls});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addActions({SBListPrint, SBListExport});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(MItemPlnAktualisieren);
    menu(MenuSpeiseplan, "mItemPlnAuswahl", QStringLiteral("Auswahl"))
        ->addActions({MItemPlnAusTage, MItemPlnAusMenues, MItemPlnAusAlles});
    MenuSpeiseplan->addSeparator();
    MenuSpeiseplan->addAction(SBClose);
    connect(MenuSpeiseplan, &QMenu::aboutToShow, this, [this] {
        rebuildHistoryMenu();
        showCaptions({{SBListPrint, QStringLiteral("Drucken..")}, {SBListExport, QStringLiteral("Exportieren..")}});
    });

    MenuBearbeiten = menu(nullptr, "menuBearbeiten", QStringLiteral("&Bearbeiten"));
    MenuBearbeiten->addActions({MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen});

    MenuMenue = menu(nullptr, "menuMenue", QStringLiteral("&Menü"));
    // Its entries on a menu's rows hide on a day's row, unlike the toolbar's
    // buttons and the "Tag" menu's entries of the same commands.
    MItemMenueBearbeiten = menuTwin(*SBEdit, "MItemMenueBearbeiten", QStringLiteral("Bearbeiten.."));
    MItemMenueLoeschen = menuTwin(*SBDelete, "MItemMenueLoeschen", QStringLiteral("Löschen"));
    MItemMenueDrucken = menuTwin(*MItemMenDrucken, "MItemMenueDrucken", QStringLiteral("Drucken.."));
    MItemMenueExportieren = menuTwin(*SBRecipeExport, "MItemMenueExportieren", QStringLiteral("Exportieren.."));
    MenuMenue->addActions({SBAdd, MItemMenueBearbeiten, MItemMenueLoeschen});
    MenuMenue->addSeparator();
    MenuMenue->addActions({MItemMenRezeptAnzeigen, SBAddToShoppingList});
    MenuMenue->addSeparator();
    MenuMenue->addActions({MItemMenueDrucken, MItemMenueExportieren});
    connect(MenuMenue, &QMenu::aboutToShow, this, [this] {
        showCaptions({{SBAdd, QStringLiteral("Neu..")}});
        const QModelIndex focused = focusedNode();
        const bool onMenus = !focused.isValid() || IsEntryNode(focused);
        for (QAction *entry : {MItemMenueBearbeiten, MItemMenueLoeschen, MItemMenueDrucken, MItemMenueExportieren})
            entry->setVisible(onMenus);
    });

    MenuTag = menu(nullptr, "menuTag", QStringLiteral("&Tag"));
    MenuTag->addActions({SBEdit, SBDelete});
    connect(MenuTag, &QMenu::aboutToShow, this, [this] {
        showCaptions({{SBEdit, QStringLiteral("Datum ändern..")}, {SBDelete, QStringLiteral("Löschen")}});
    });

    MenuAnsicht = menu(nullptr, "menuAnsicht", QStringLiteral("&Ansicht"));
    MenuAnsicht->addActions({SBAnsRecipe, SBAnsShoppingList});
    MenuZusatzdaten = menu(MenuAnsicht, "mItemAnsZusatzdaten", QStringLiteral("Zusatzdaten"));
    MenuZusatzdaten->addActions({MItemAnsZusBeilagen, MItemAnsZusPreis, MItemAnsZusBrennwert, MItemAnsZusKommentar});
    connect(MenuAnsicht, &QMenu::aboutToShow, this,
            [this] { showCaptions({{SBAnsShoppingList, QStringLiteral("Einkaufsliste..")}}); });

    MenuHilfe = menu(nullptr, "menuHilfe", QStringLiteral("&Hilfe"));
    MenuHilfe->addAction(SBHelp);

    MenuListe = new QMenu(this);
    MenuListe->setObjectName(QStringLiteral("menuListe"));
    MenuListe->addActions({SBCreate, MItemPlnNeu, SBLoad, SBSave});
    MenuListe->addSeparator();
    MenuListe->addActions({SBAdd, SBEdit, SBDelete, MItemMenRezeptAnzeigen, SBAddToShoppingList});
    MenuListe->addSeparator();
    MenuListe->addActions({MItemBeaKopieren, MItemBeaAusschneiden, MItemBeaEinfuegen});
    MenuListe->addSeparator();
    PopupDrucken = menu(MenuListe, "popupDrucken", QStringLiteral("Drucken"));
    PopupDrucken->addActions({SBListPrint, MItemMenDrucken});
    PopupExportieren = menu(MenuListe, "popupExportieren", QStringLiteral("Exportieren"));
    PopupExportieren->addActions({SBListExport, SBRecipeExport});
    MenuListe->addSeparator();
    MenuListe->addAction(SBAnsShoppingList);
    menu(MenuListe, "popupAuswahl", QStringLiteral("Auswahl"))
        ->addActions({MItemPlnAusTage, MItemPlnAusMenues, MItemPlnAusAlles});
    connect(MenuListe, &QMenu::aboutToShow, this, &TMenuListDlg::popupAboutToShow);
}

QAction *TMenuListDlg::menuTwin(QAction &command, const char *name, const QString &caption)
{
    // The menu shows the command's shortcut, which stays the command's own.
    const QString shortcut = command.shortcut().toString(QKeySequence::NativeText);
    return MakeCaptionTwin(command, name, shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut,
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
    const bool day = !selected.empty() && IsDayNode(selected.front());
    const QString recipes = selected.size() < 2 ? QStringLiteral("Rezept..") : QStringLiteral("Rezepte..");
    showCaptions({{SBAdd, QStringLiteral("Menü hinzufügen..")},
                  {SBEdit, day ? QStringLiteral("Datum ändern") : QStringLiteral("Menü bearbeiten")},
                  {SBDelete, day ? QStringLiteral("Tag löschen") : QStringLiteral("Menü löschen")},
                  {SBListPrint, QStringLiteral("Speiseplan..")},
                  {SBListExport, QStringLiteral("Speiseplan..")},
                  {MItemMenDrucken, recipes},
                  {SBRecipeExport, recipes},
                  {SBAnsShoppingList, QStringLiteral("Einkaufsliste anzeigen")}});
}

void TMenuListDlg::rebuildHistoryMenu()
{
    ApplyMenuEntries(*MItemPlnNeuOeffnen, m_data.BuildFileHistoryMenu(m_fileHistory),
                     [this](QAction *item) { MItemPlnNeuOeffnenClick(item->statusTip()); });
}

void TMenuListDlg::ConnectCommand(QAction *action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    m_commands.insert(action);
    UpdateActions();
}

void TMenuListDlg::enableCommand(QAction *action, bool rule)
{
    action->setEnabled(rule && m_commands.contains(action));
}

void TMenuListDlg::UpdateActions()
{
    const std::vector<QModelIndex> selected = nodes(true);
    const QModelIndex focused = focusedNode();
    const bool oneSelected = selected.size() == 1;
    const bool planHasMenus = m_data.MenuList().Count() > 0;
    const bool entrySelected = std::any_of(selected.begin(), selected.end(), IsEntryNode);
    const TWindowSlots &slots = WindowSlots();

    MenuTag->menuAction()->setVisible(IsDayNode(focused) && oneSelected);
    SBCreate->setEnabled(bool(slots.Recipes.RunRecipeFilterDialog));
    SBClear->setEnabled(planHasMenus);
    MItemPlnNeu->setEnabled(SBCreate->isEnabled());
    SBEdit->setEnabled(oneSelected);
    SBDelete->setEnabled(!selected.empty());
    MItemPlnAktualisieren->setEnabled(planHasMenus);
    MItemMenRezeptAnzeigen->setEnabled(oneSelected && bool(slots.Main.FocusRecipe));
    enableCommand(SBAddToShoppingList, IsEntryNode(focused));
    enableCommand(SBListPrint, m_tree->rowCount() > 0);
    enableCommand(SBListExport, planHasMenus);
    const bool hasEntries = CountEntryNodes(false) > 0;
    enableCommand(SBRecipeExport, hasEntries);
    enableCommand(MItemMenDrucken, hasEntries);
    enableCommand(MItemBeaKopieren, entrySelected);
    enableCommand(MItemBeaAusschneiden, entrySelected);
    enableCommand(MItemBeaEinfuegen, m_canPaste);
    PopupDrucken->menuAction()->setVisible(SBListPrint->isEnabled() || MItemMenDrucken->isEnabled());
    PopupExportieren->menuAction()->setVisible(SBListExport->isEnabled() || SBRecipeExport->isEnabled());

    // The toggle stays usable while down, so that the viewer can always be closed.
    SBAnsRecipe->setEnabled(bool(slots.Recipes.ShowRecipeText) && (oneSelected || SBAnsRecipe->isChecked()));
    SBAnsShoppingList->setEnabled(bool(slots.Plans.ShowShoppingList));
    const auto *shopping = dynamic_cast<const QWidget *>(WindowServices().ShoppingList);
    SBAnsShoppingList->setChecked(shopping && shopping->isVisible());
    MItemAnsZusBeilagen->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Supplements));
    MItemAnsZusPreis->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Cost));
    MItemAnsZusBrennwert->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::CaloricValue));
    MItemAnsZusKommentar->setChecked(Settings.MenuShow.testFlag(TMenuShowItem::Comment));
    const bool help = HelpAvailable();
    SBHelp->setVisible(help);
    MenuHilfe->menuAction()->setVisible(help);
}
