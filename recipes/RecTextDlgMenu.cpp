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

struct TElementItem {
    const char *Name;
    int Bit;
    // Empty for the element's own name.
    const char *Caption;
};

// The description entries of the view menu.
constexpr TElementItem DescriptionItems[] = {
    {"mItemAnsBesBewertung", 0, "Herkunft, Bewertung, Schwierigkeit"},
    {"mItemAnsBesGewicht", 5, ""},
    {"mItemAnsBesBrennwert", 6, ""},
    {"mItemAnsBesAlkoholgehalt", 7, ""},
    {"mItemAnsBesNaehrwerte", 8, ""},
    {"mItemAnsBesAllergene", 9, ""},
    {"mItemAnsBesPreis", 10, ""},
    {"mItemAnsBesZuletztZubereitet", 12, ""},
    {"mItemAnsBesLink", 13, ""},
    {"mItemAnsBesEigenschaften", 14, ""},
};

// One of two radio items and the setting it stands for.
struct TChoiceItem {
    const char *Name;
    const char *Caption;
    bool On;
};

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

QAction *TRecTextDlg::AddAction(QMenu *menu, const char *name, const QString &text, const QString &hint)
{
    QAction *action = MakeAction(this, {name, text, hint});
    m_actions[action->objectName()] = action;
    // Shortcuts work while the menu is closed.
    addAction(action);
    if (menu)
        menu->addAction(action);
    return action;
}

void TRecTextDlg::CreateActions()
{
    const auto on = [this](const char *name, void (TRecTextDlg::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    QMenu *menu = MenuTextView;

    QAction *sideDishes = AddAction(menu, "mItemBeilagenRezept", QStringLiteral("Beilagenrezept anzeigen"));
    m_sideDishMenu = new QMenu(this);
    sideDishes->setMenu(m_sideDishMenu);
    QAction *ingredientRecipes = AddAction(menu, "mItemZutatenRezept", QStringLiteral("Zutatenrezept anzeigen"));
    m_ingredientRecipeMenu = new QMenu(this);
    ingredientRecipes->setMenu(m_ingredientRecipeMenu);
    AddAction(menu, "mItemHauptrezept", QStringLiteral("Zurück zum Hauptrezept"));
    AddAction(menu, "mItemLebensmittelAnzeigen", QStringLiteral("Lebensmittel anzeigen"));
    menu->addSeparator();
    AddAction(menu, "mItemPortionen", QStringLiteral("Portionen umrechnen.."));
    AddAction(menu, "mItemEinkaufsliste", QStringLiteral("Zur Einkaufsliste hinzufügen.."))
        ->setShortcut(Qt::Key_F5);
    AddAction(menu, "mItemSpeiseplan", QStringLiteral("Zum Speiseplan hinzufügen.."))->setShortcut(Qt::Key_F6);
    AddAction(menu, "mItemLinkOeffnen", QStringLiteral("Link öffnen"));

    QMenu *prepared = menu->addMenu(QStringLiteral("Zubereitet"));
    prepared->menuAction()->setObjectName(QStringLiteral("mItemZubereitet"));
    AddAction(prepared, "mItemZubHeute", QStringLiteral("Heute"));
    AddAction(prepared, "mItemZubHistorie", QStringLiteral("Historie.."));

    AddAction(menu, "mItemBearbeiten", QStringLiteral("Bearbeiten.."))->setShortcut(Qt::Key_F2);
    AddAction(menu, "mItemDrucken", QStringLiteral("Drucken.."));
    QMenu *exports = menu->addMenu(QStringLiteral("Exportieren.."));
    exports->menuAction()->setObjectName(QStringLiteral("mItemSpeichern"));
    AddAction(exports, "mItemSpeichernText", QStringLiteral("Als Textdatei.."));
    AddAction(exports, "mItemSpeichernBild", QStringLiteral("Als Bilddatei.."));
    AddAction(exports, "mItemSpeichernAndere", QStringLiteral("Andere.."));

    QMenu *copies = menu->addMenu(QStringLiteral("Kopieren"));
    copies->menuAction()->setObjectName(QStringLiteral("mItemKopieren"));
    AddAction(copies, "mItemKopBild", QStringLiteral("Bild"));
    AddAction(copies, "mItemKopZutaten", QStringLiteral("Zutaten"));
    AddAction(copies, "mItemKopArbeitsschritte", QStringLiteral("Arbeitsschritte"));
    copies->addSeparator();
    AddAction(copies, "mItemKopRTF", QStringLiteral("Rezept als Text (RTF)"));
    AddAction(copies, "mItemKopRezKonv", QStringLiteral("Rezept als Text (RezKonv)"));
    AddAction(copies, "mItemKopAlsBild", QStringLiteral("Rezept als Bild"));
    menu->addSeparator();

    on("mItemHauptrezept", &TRecTextDlg::MItemHauptrezeptClick);
    on("mItemLebensmittelAnzeigen", &TRecTextDlg::MItemLebensmittelAnzeigenClick);
    on("mItemPortionen", &TRecTextDlg::MItemPortionenClick);
    on("mItemEinkaufsliste", &TRecTextDlg::MItemEinkaufslisteClick);
    on("mItemSpeiseplan", &TRecTextDlg::MItemSpeiseplanClick);
    connect(Action(QStringLiteral("mItemLinkOeffnen")), &QAction::triggered, this, [this] {
        if (m_recipe)
            m_recipe->OpenLink();
    });
    on("mItemZubHeute", &TRecTextDlg::MItemZubHeuteClick);
    on("mItemZubHistorie", &TRecTextDlg::MItemZubHistorieClick);
    on("mItemBearbeiten", &TRecTextDlg::MItemBearbeitenClick);
    on("mItemDrucken", &TRecTextDlg::MItemDruckenClick);
    on("mItemSpeichernText", &TRecTextDlg::MItemSpeichernTextClick);
    on("mItemSpeichernBild", &TRecTextDlg::MItemSpeichernBildClick);
    on("mItemSpeichernAndere", &TRecTextDlg::MItemSpeichernAndereClick);
    on("mItemKopBild", &TRecTextDlg::MItemKopBildClick);
    on("mItemKopZutaten", &TRecTextDlg::MItemKopZutatenClick);
    on("mItemKopArbeitsschritte", &TRecTextDlg::MItemKopArbeitsschritteClick);
    on("mItemKopRTF", &TRecTextDlg::MItemKopRTFClick);
    on("mItemKopRezKonv", &TRecTextDlg::MItemKopRezKonvClick);
    on("mItemKopAlsBild", &TRecTextDlg::MItemKopAlsBildClick);
}

void TRecTextDlg::BuildMenu()
{
    QMenu *menu = MenuTextView;
    const auto elementItem = [this](QMenu *target, const char *name, int bit, const QString &caption) {
        QAction *item = AddAction(target, name, caption.isEmpty() ? RecipeViewElementNames[std::size_t(bit)] : caption);
        item->setCheckable(true);
        item->setData(bit);
        connect(item, &QAction::triggered, this, [this, bit] {
            Settings.RecipeView.Data ^= TRecipeViewElement(1 << bit);
            UpdateView();
        });
    };

    QMenu *view = menu->addMenu(QStringLiteral("Ansicht"));
    view->menuAction()->setObjectName(QStringLiteral("mItemAnsicht"));
    elementItem(view, "mItemAnsBild", 3, QStringLiteral("Bild(er)"));
    elementItem(view, "mItemAnsBeilagen", 4, {});
    QMenu *description = view->addMenu(QStringLiteral("Beschreibung"));
    description->menuAction()->setObjectName(QStringLiteral("mItemAnsBeschreibung"));
    for (const TElementItem &entry : DescriptionItems)
        elementItem(description, entry.Name, entry.Bit, QString::fromUtf8(entry.Caption));
    description->addSeparator();
    // Neither touches element 0 nor the persons; the divider stays off.
    connect(AddAction(description, "mItemAnsBesAlles", QStringLiteral("Alles")), &QAction::triggered, this,
            [this] { SetElements(elementRange(5, 14, 11), true); });
    connect(AddAction(description, "mItemAnsBesNichts", QStringLiteral("Nichts")), &QAction::triggered, this,
            [this] { SetElements(elementRange(5, 14, 11), false); });
    elementItem(view, "mItemAnsZeiten", 2, {});
    elementItem(view, "mItemAnsPersonen", 11, {});
    view->addSeparator();
    QAction *load = AddAction(view, "mItemAnsLaden", QStringLiteral("Laden"));
    m_viewsMenu = new QMenu(this);
    load->setMenu(m_viewsMenu);
    connect(AddAction(view, "mItemAnsSpeichern", QStringLiteral("Speichern.."),
                      QStringLiteral("Die aktuelle Rezeptansicht speichern")),
            &QAction::triggered, this, &TRecTextDlg::MItemAnsSpeichernClick);
    connect(AddAction(view, "mItemAnsLoeschen", QStringLiteral("Löschen.."),
                      QStringLiteral("Eine gespeicherte Rezeptansicht löschen")),
            &QAction::triggered, this, &TRecTextDlg::MItemAnsLoeschenClick);
    connect(AddAction(view, "mItemAnsAlles", QStringLiteral("Alles")), &QAction::triggered, this,
            [this] { SetElements(elementRange(0, 14), true); });
    connect(AddAction(view, "mItemAnsNichts", QStringLiteral("Nichts")), &QAction::triggered, this,
            [this] { SetElements(elementRange(0, 14), false); });

    QMenu *name = menu->addMenu(QStringLiteral("Rezeptname"));
    name->menuAction()->setObjectName(QStringLiteral("mItemName"));
    auto *nameGroup = new QActionGroup(this);
    for (const TChoiceItem &choice : {TChoiceItem{"mItemNamNurName", "Nur Name", false},
                                      TChoiceItem{"mItemNamGattungundName", "Gattung und Name", true}}) {
        QAction *item = AddAction(name, choice.Name, QString::fromUtf8(choice.Caption));
        item->setCheckable(true);
        nameGroup->addAction(item);
        const bool showKind = choice.On;
        connect(item, &QAction::triggered, this, [this, showKind] {
            Settings.RecipeView.ShowKind = showKind;
            UpdateView();
        });
    }

    QMenu *picture = menu->addMenu(QStringLiteral("Bild"));
    picture->menuAction()->setObjectName(QStringLiteral("mItemBild"));
    m_actions[QStringLiteral("mItemBild")] = picture->menuAction();
    auto *modeGroup = new QActionGroup(this);
    for (const TChoiceItem &choice :
         {TChoiceItem{"mItemBildNurEins", "Ein Bild", true}, TChoiceItem{"mItemBildAlle", "Alle Bilder", false}}) {
        QAction *item = AddAction(picture, choice.Name, QString::fromUtf8(choice.Caption));
        item->setCheckable(true);
        modeGroup->addAction(item);
        const bool oneImage = choice.On;
        connect(item, &QAction::triggered, this, [this, oneImage] {
            SBShowMainImage->setChecked(oneImage);
            SBShowMainImageClick();
        });
    }
    picture->addSeparator();
    connect(AddAction(picture, "mItemBildHauptbild", QStringLiteral("Hauptbild")), &QAction::triggered, this,
            [this] { RenderView(m_mainImageIndex); });
    connect(AddAction(picture, "mItemBildVorheriges", QStringLiteral("Vorheriges Bild")), &QAction::triggered, this,
            [this] {
                if (m_imageIndex > 0)
                    RenderView(m_imageIndex - 1);
            });
    connect(AddAction(picture, "mItemBildNaechstes", QStringLiteral("Nächstes Bild")), &QAction::triggered, this,
            [this] {
                if (m_imageIndex < ImageCount() - 1 && ImageCount() > 1)
                    RenderView(m_imageIndex + 1);
            });
    picture->addSeparator();
    connect(AddAction(picture, "mItemBildGross", QStringLiteral("Groß anzeigen")), &QAction::triggered, this,
            &TRecTextDlg::MItemBildGrossClick);
    connect(AddAction(picture, "mItemBildExportieren", QStringLiteral("Exportieren..")), &QAction::triggered, this,
            &TRecTextDlg::MItemBildExportierenClick);
    connect(AddAction(picture, "mItemBildKopieren", QStringLiteral("Kopieren")), &QAction::triggered, this,
            &TRecTextDlg::MItemKopBildClick);

    QAction *shortNames = AddAction(menu, "mItemMasseinheitenKuerzel", QStringLiteral("Maßeinheiten-Kürzel"));
    shortNames->setCheckable(true);
    connect(shortNames, &QAction::triggered, this, &TRecTextDlg::MItemMasseinheitenKuerzelClick);
}

void TRecTextDlg::SetElements(TRecipeViewElements elements, bool on)
{
    TRecipeViewElements &shown = Settings.RecipeView.Data;
    shown = on ? (shown | elements) : (shown & ~elements);
    if (on)
        shown &= ~TRecipeViewElements(TRecipeViewElement::Divider);
    UpdateView();
}
