/*
 * Builds the viewer's context menu and connects every item. CreateActions adds the command items
 * and their handlers. BuildMenu adds the view, recipe-name and picture submenus. Every item is
 * made through AddAction, which stores it in m_actions under its TRecTextAction ID and also adds
 * it to the dialog so its shortcut works. View items toggle bits in Settings.RecipeView.Data,
 * which is a flags value indexed by element number, and redraw through UpdateView. The
 * "all/nothing" items go through SetElements instead.
 */
#include "recipes/RecTextDlg.h"

#include "controls/ActionMaker.h"
#include "model/Recipe.h"
#include "util/ConstantTables.h"
#include "util/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace {

// Links a view-menu action to one element bit. The bit is used both as the flag shift and as the
// index into RecipeViewElementNames.
struct TElementItem {
    TRecTextAction Id;
    // The flag is 1 << Bit, so Bit must stay below the flag type's width.
    int Bit;
    // Empty for the element's own name.
    const char *Caption;
};

// The description entries of the view menu.
constexpr TElementItem DescriptionItems[] = {
    {TRecTextAction::MItemAnsBesBewertung, 0, "Herkunft, Bewertung, Schwierigkeit"},
    {TRecTextAction::MItemAnsBesGewicht, 5, ""},
    {TRecTextAction::MItemAnsBesBrennwert, 6, ""},
    {TRecTextAction::MItemAnsBesAlkoholgehalt, 7, ""},
    {TRecTextAction::MItemAnsBesNaehrwerte, 8, ""},
    {TRecTextAction::MItemAnsBesAllergene, 9, ""},
    {TRecTextAction::MItemAnsBesPreis, 10, ""},
    {TRecTextAction::MItemAnsBesZuletztZubereitet, 12, ""},
    {TRecTextAction::MItemAnsBesLink, 13, ""},
    {TRecTextAction::MItemAnsBesEigenschaften, 14, ""},
};

// One of two radio items and the setting it stands for.
struct TChoiceItem {
    TRecTextAction Id;
    const char *Caption;
    // The value the setting takes when this item is chosen. It sets ShowKind for the name items
    // and one-image mode for the picture items.
    bool On;
};

// Builds the flags for bits first..last inclusive, leaving out except. For example,
// elementRange(5, 14, 11) gives bits 5–10 and 12–14, nine flags. The default of -1 matches no bit,
// so elementRange(0, 14) gives all fifteen.
TRecipeViewElements elementRange(int first, int last, int except = -1)
{
    TRecipeViewElements elements;
    for (int bit = first; bit <= last; ++bit) {
        if (bit != except)
            elements |= TRecipeViewElement(1 << bit);
    }
    return elements;
}

} // namespace

// m_actions.Make creates the action and files it under id. The action is returned so callers can
// add a shortcut or a submenu. A null menu registers the action without showing it anywhere.
QAction *TRecTextDlg::AddAction(QMenu *menu, TRecTextAction id, const QString &text, const QString &hint)
{
    QAction *action = m_actions.Make(this, id, {text, hint});
    // Shortcuts work while the menu is closed.
    addAction(action);
    if (menu)
        menu->addAction(action);
    return action;
}

void TRecTextDlg::CreateActions()
{
    // A command reads the portions shown: the door refuses a slip still in the box first.
    const auto on = [this](TRecTextAction id, void (TRecTextDlg::*handler)()) {
        // Routes an action's trigger to a member handler through ConnectActionCommand.
        ConnectActionCommand(Action(id), this, handler);
    };
    QMenu *menu = MenuTextView;

    // The side-dish and ingredient-recipe items get no handler: they only carry submenus, which
    // the dialog owns and which are filled with one entry per linked recipe.
    QAction *sideDishes = AddAction(menu, TRecTextAction::MItemBeilagenRezept, QStringLiteral("Beilagenrezept anzeigen"));
    m_sideDishMenu = new QMenu(this);
    sideDishes->setMenu(m_sideDishMenu);
    QAction *ingredientRecipes = AddAction(menu, TRecTextAction::MItemZutatenRezept, QStringLiteral("Zutatenrezept anzeigen"));
    m_ingredientRecipeMenu = new QMenu(this);
    ingredientRecipes->setMenu(m_ingredientRecipeMenu);
    AddAction(menu, TRecTextAction::MItemHauptrezept, QStringLiteral("Zurück zum Hauptrezept"));
    AddAction(menu, TRecTextAction::MItemLebensmittelAnzeigen, QStringLiteral("Lebensmittel anzeigen"));
    menu->addSeparator();
    AddAction(menu, TRecTextAction::MItemPortionen, QStringLiteral("Portionen umrechnen.."));
    AddAction(menu, TRecTextAction::MItemEinkaufsliste, QStringLiteral("Zur Einkaufsliste hinzufügen.."))
        ->setShortcut(Qt::Key_F5);
    AddAction(menu, TRecTextAction::MItemSpeiseplan, QStringLiteral("Zum Speiseplan hinzufügen.."))
        ->setShortcut(Qt::Key_F6);
    AddAction(menu, TRecTextAction::MItemLinkOeffnen, QStringLiteral("Link öffnen"));

    // Submenus made by addMenu are not in m_actions. Their own actions get object names so they
    // can still be told apart.
    QMenu *prepared = menu->addMenu(QStringLiteral("Zubereitet"));
    prepared->menuAction()->setObjectName(QStringLiteral("mItemZubereitet"));
    AddAction(prepared, TRecTextAction::MItemZubHeute, QStringLiteral("Heute"));
    AddAction(prepared, TRecTextAction::MItemZubHistorie, QStringLiteral("Historie.."));

    AddAction(menu, TRecTextAction::MItemBearbeiten, QStringLiteral("Bearbeiten.."))
        ->setShortcut(Qt::Key_F2);
    AddAction(menu, TRecTextAction::MItemDrucken, QStringLiteral("Drucken.."));
    QMenu *exports = menu->addMenu(QStringLiteral("Exportieren.."));
    exports->menuAction()->setObjectName(QStringLiteral("mItemSpeichern"));
    AddAction(exports, TRecTextAction::MItemSpeichernText, QStringLiteral("Als Textdatei.."));
    AddAction(exports, TRecTextAction::MItemSpeichernBild, QStringLiteral("Als Bilddatei.."));
    AddAction(exports, TRecTextAction::MItemSpeichernAndere, QStringLiteral("Andere.."));

    QMenu *copies = menu->addMenu(QStringLiteral("Kopieren"));
    copies->menuAction()->setObjectName(QStringLiteral("mItemKopieren"));
    AddAction(copies, TRecTextAction::MItemKopBild, QStringLiteral("Bild"));
    AddAction(copies, TRecTextAction::MItemKopZutaten, QStringLiteral("Zutaten"));
    AddAction(copies, TRecTextAction::MItemKopArbeitsschritte, QStringLiteral("Arbeitsschritte"));
    copies->addSeparator();
    AddAction(copies, TRecTextAction::MItemKopRTF, QStringLiteral("Rezept als Text (RTF)"));
    AddAction(copies, TRecTextAction::MItemKopRezKonv, QStringLiteral("Rezept als Text (RezKonv)"));
    AddAction(copies, TRecTextAction::MItemKopAlsBild, QStringLiteral("Rezept als Bild"));
    menu->addSeparator();

    on(TRecTextAction::MItemHauptrezept, &TRecTextDlg::MItemHauptrezeptClick);
    on(TRecTextAction::MItemLebensmittelAnzeigen, &TRecTextDlg::MItemLebensmittelAnzeigenClick);
    on(TRecTextAction::MItemPortionen, &TRecTextDlg::MItemPortionenClick);
    on(TRecTextAction::MItemEinkaufsliste, &TRecTextDlg::MItemEinkaufslisteClick);
    on(TRecTextAction::MItemSpeiseplan, &TRecTextDlg::MItemSpeiseplanClick);
    // Opens the link of the original recipe, not the display copy.
    ConnectActionCommand(Action(TRecTextAction::MItemLinkOeffnen), this, [this] {
        if (m_recipe)
            m_recipe->OpenLink();
    });
    on(TRecTextAction::MItemZubHeute, &TRecTextDlg::MItemZubHeuteClick);
    on(TRecTextAction::MItemZubHistorie, &TRecTextDlg::MItemZubHistorieClick);
    on(TRecTextAction::MItemBearbeiten, &TRecTextDlg::MItemBearbeitenClick);
    on(TRecTextAction::MItemDrucken, &TRecTextDlg::MItemDruckenClick);
    on(TRecTextAction::MItemSpeichernText, &TRecTextDlg::MItemSpeichernTextClick);
    on(TRecTextAction::MItemSpeichernBild, &TRecTextDlg::MItemSpeichernBildClick);
    on(TRecTextAction::MItemSpeichernAndere, &TRecTextDlg::MItemSpeichernAndereClick);
    on(TRecTextAction::MItemKopBild, &TRecTextDlg::MItemKopBildClick);
    on(TRecTextAction::MItemKopZutaten, &TRecTextDlg::MItemKopZutatenClick);
    on(TRecTextAction::MItemKopArbeitsschritte, &TRecTextDlg::MItemKopArbeitsschritteClick);
    on(TRecTextAction::MItemKopRTF, &TRecTextDlg::MItemKopRTFClick);
    on(TRecTextAction::MItemKopRezKonv, &TRecTextDlg::MItemKopRezKonvClick);
    on(TRecTextAction::MItemKopAlsBild, &TRecTextDlg::MItemKopAlsBildClick);
}

// Appends the view, name and picture submenus and the unit-name toggle to the context menu.
void TRecTextDlg::BuildMenu()
{
    QMenu *menu = MenuTextView;
    // An empty caption takes the element's own name from RecipeViewElementNames[bit]. The bit is
    // stored as the action's data. A click flips that single bit: if bit 3 is set it is cleared,
    // and if clear it is set. The view is then redrawn.
    const auto elementItem = [this](QMenu *target, TRecTextAction id, int bit,
                                    const QString &caption) {
        QAction *item =
            AddAction(target, id, caption.isEmpty() ? RecipeViewElementNames[std::size_t(bit)] : caption);
        item->setCheckable(true);
        item->setData(bit);
        ConnectActionCommand(item, this, [this, bit] {
            Settings.RecipeView.Data ^= TRecipeViewElement(1 << bit);
            UpdateView();
        });
    };

    QMenu *view = menu->addMenu(QStringLiteral("Ansicht"));
    view->menuAction()->setObjectName(QStringLiteral("mItemAnsicht"));
    // Bits 3 and 4 sit directly in the view menu; bit 4 uses its element name.
    elementItem(view, TRecTextAction::MItemAnsBild, 3, QStringLiteral("Bild(er)"));
    elementItem(view, TRecTextAction::MItemAnsBeilagen, 4, {});
    QMenu *description = view->addMenu(QStringLiteral("Beschreibung"));
    description->menuAction()->setObjectName(QStringLiteral("mItemAnsBeschreibung"));
    // One checkable item per DescriptionItems entry, in table order.
    for (const TElementItem &entry : DescriptionItems)
        elementItem(description, entry.Id, entry.Bit, QString::fromUtf8(entry.Caption));
    description->addSeparator();
    // Neither touches element 0 nor the persons; the divider stays off.
    ConnectActionCommand(AddAction(description, TRecTextAction::MItemAnsBesAlles, QStringLiteral("Alles")), this,
                         [this] { SetElements(elementRange(5, 14, 11), true); });
    ConnectActionCommand(AddAction(description, TRecTextAction::MItemAnsBesNichts, QStringLiteral("Nichts")), this,
                         [this] { SetElements(elementRange(5, 14, 11), false); });
    // Bits 2 and 11 also sit in the view menu, outside the description submenu, so the description
    // "all/nothing" range leaves them alone.
    elementItem(view, TRecTextAction::MItemAnsZeiten, 2, {});
    elementItem(view, TRecTextAction::MItemAnsPersonen, 11, {});
    view->addSeparator();
    QAction *load = AddAction(view, TRecTextAction::MItemAnsLaden, QStringLiteral("Laden"));
    // The load item only carries the submenu of saved views, whose entries call LoadViewClick with
    // their caption.
    m_viewsMenu = new QMenu(this);
    load->setMenu(m_viewsMenu);
    ConnectActionCommand(AddAction(view, TRecTextAction::MItemAnsSpeichern, QStringLiteral("Speichern.."),
                                   QStringLiteral("Die aktuelle Rezeptansicht speichern")),
                         this, &TRecTextDlg::MItemAnsSpeichernClick);
    ConnectActionCommand(AddAction(view, TRecTextAction::MItemAnsLoeschen, QStringLiteral("Löschen.."),
                                   QStringLiteral("Eine gespeicherte Rezeptansicht löschen")),
                         this, &TRecTextDlg::MItemAnsLoeschenClick);
    // The view-wide "all/nothing" covers bits 0–14, including those the description range skips.
    ConnectActionCommand(AddAction(view, TRecTextAction::MItemAnsAlles, QStringLiteral("Alles")), this,
                         [this] { SetElements(elementRange(0, 14), true); });
    ConnectActionCommand(AddAction(view, TRecTextAction::MItemAnsNichts, QStringLiteral("Nichts")), this,
                         [this] { SetElements(elementRange(0, 14), false); });

    QMenu *name = menu->addMenu(QStringLiteral("Rezeptname"));
    name->menuAction()->setObjectName(QStringLiteral("mItemName"));
    // The group makes the two name items exclusive. The chosen item's On value becomes ShowKind.
    auto *nameGroup = new QActionGroup(this);
    for (const TChoiceItem &choice :
         {TChoiceItem{TRecTextAction::MItemNamNurName, "Nur Name", false},
          TChoiceItem{TRecTextAction::MItemNamGattungundName, "Gattung und Name", true}}) {
        QAction *item = AddAction(name, choice.Id, QString::fromUtf8(choice.Caption));
        item->setCheckable(true);
        nameGroup->addAction(item);
        const bool showKind = choice.On;
        ConnectActionCommand(item, this, [this, showKind] {
            Settings.RecipeView.ShowKind = showKind;
            UpdateView();
        });
    }

    QMenu *picture = menu->addMenu(QStringLiteral("Bild"));
    // The picture submenu's own action is put into the table, so it can be enabled and disabled
    // like any other command.
    m_actions.Adopt(TRecTextAction::MItemBild, picture->menuAction());
    auto *modeGroup = new QActionGroup(this);
    for (const TChoiceItem &choice :
         {TChoiceItem{TRecTextAction::MItemBildNurEins, "Ein Bild", true},
          TChoiceItem{TRecTextAction::MItemBildAlle, "Alle Bilder", false}}) {
        QAction *item = AddAction(picture, choice.Id, QString::fromUtf8(choice.Caption));
        item->setCheckable(true);
        modeGroup->addAction(item);
        const bool oneImage = choice.On;
        // The menu sets the toolbar button and then runs the button's own handler, so both
        // controls share one path and stay in step.
        ConnectActionCommand(item, this, [this, oneImage] {
            SBShowMainImage->setChecked(oneImage);
            SBShowMainImageClick();
        });
    }
    picture->addSeparator();
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildHauptbild, QStringLiteral("Hauptbild")), this,
                         [this] { RenderView(m_mainImageIndex); });
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildVorheriges, QStringLiteral("Vorheriges Bild")),
                         this, [this] {
                             // At the first picture this does nothing; it does not wrap around.
                             if (m_imageIndex > 0)
                                 RenderView(m_imageIndex - 1);
                         });
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildNaechstes, QStringLiteral("Nächstes Bild")),
                         this, [this] {
                             // With 3 pictures and index 2 nothing happens. With no pictures,
                             // index -1 is not below -1, so nothing is rendered.
                             if (m_imageIndex < ImageCount() - 1 && ImageCount() > 1)
                                 RenderView(m_imageIndex + 1);
                         });
    picture->addSeparator();
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildGross, QStringLiteral("Groß anzeigen")), this,
                         &TRecTextDlg::MItemBildGrossClick);
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildExportieren, QStringLiteral("Exportieren..")),
                         this, &TRecTextDlg::MItemBildExportierenClick);
    // Copies the current picture with the same handler as the copy menu's picture item.
    ConnectActionCommand(AddAction(picture, TRecTextAction::MItemBildKopieren, QStringLiteral("Kopieren")), this,
                         &TRecTextDlg::MItemKopBildClick);

    QAction *shortNames = AddAction(menu, TRecTextAction::MItemMasseinheitenKuerzel, QStringLiteral("Maßeinheiten-Kürzel"));
    shortNames->setCheckable(true);
    ConnectActionCommand(shortNames, this, &TRecTextDlg::MItemMasseinheitenKuerzelClick);
}

void TRecTextDlg::SetElements(TRecipeViewElements elements, bool on)
{
    TRecipeViewElements &shown = Settings.RecipeView.Data;
    // Switching on ORs the elements into the setting; switching off masks them out and leaves
    // every other bit as it was.
    shown = on ? (shown | elements) : (shown & ~elements);
    // Only switching on clears Divider, so neither "all" item ever turns it on. "Nothing" leaves
    // Divider untouched.
    if (on)
        shown &= ~TRecipeViewElements(TRecipeViewElement::Divider);
    UpdateView();
}
