/*
 * Builds the recipe editor's "Ansicht" menu, its toolbar buttons and the portion button beside the
 * portion spin edit, and connects their actions to the click handlers below. CreateViewCommands
 * makes and connects the actions first. It then installs event hooks on the group combo box, the
 * user panel and the dialog itself, and ends by calling SetupItemPainting, which gives the
 * owner-drawn combo boxes and the person check list their item painters. The menu's aboutToShow
 * handler refreshes checks and enabled states from the widgets, the settings and the slot
 * registries each time the menu opens. The activation hook and AskUnknownUnits share
 * m_unitsQuestionPosted, m_askingUnits and m_deactivatedWhileAsking, so that at most one queued
 * question about unknown units is pending and the question's own windows post no second one.
 */
#include "recipes/RecEditDlg.h"

#include "controls/ActionMaker.h"

#include "controls/DropdownCheckList.h"
#include "controls/MenuFilling.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/FieldCodes.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "recipes/PortionCategories.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/PromptService.h"
#include "util/Settings.h"
#include "util/SlotToggle.h"
#include "util/slots/DietSlots.h"
#include "util/slots/FoodSlots.h"
#include "util/slots/PlanSlots.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using A = TRecEditAction;

namespace {

// Left inset in pixels of a person name that is drawn as plain text because no person of the
// database carries it.
constexpr int TextIndent = 20;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// Hands the events of one object to a function, which tells whether it took them.
class TViewEventHook : public QObject {
public:
    using THandler = std::function<bool(QEvent &event)>;
    // The hook becomes a child of the watched object and is deleted with it, so callers create it
    // with new and keep no pointer.
    TViewEventHook(QObject &watched, THandler handler)
        : QObject(&watched)
        , m_handler(std::move(handler))
    {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only events of the parent reach the handler. True stops the event here; false lets the
        // watched object handle it as usual.
        return watched == parent() && m_handler(*event);
    }

private:
    THandler m_handler;
};

// Paints the entry's background in the highlight colour when odSelected is set and in the base
// colour otherwise, and sets the matching text pen, which the caller's later drawText uses.
void FillEntry(QPainter &painter, const QRect &rect, TOwnerDrawState state, const QPalette &palette)
{
    const bool selected = state.testFlag(TOwnerDrawStateFlag::odSelected);
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
}

} // namespace

// Each action must exist before it is connected, added to a menu or used for a toolbar button, so
// the steps keep this order. The food table and shopping list items also get the shortcuts Alt+T
// and Alt+E.
void TRecEditDlg::CreateViewCommands()
{
    m_actions.Make(this, A::MItemAnsLegende, {QStringLiteral("Zutaten-Farblegende"),
                                                QStringLiteral("Die Farblegende der Zutaten ein- oder ausblenden")});
    // The checks of the checkable items are not stored; MItemAnsichtClick sets them from the
    // widgets and settings each time the menu opens.
    Action(A::MItemAnsLegende)->setCheckable(true);
    m_actions.Make(this, A::MItemAnsHinweise, {QStringLiteral("Hinweise zu den Zutaten"),
                                                 QStringLiteral("Die Hinweise zu den Zutaten ein- oder ausblenden")});
    Action(A::MItemAnsHinweise)->setCheckable(true);
    m_actions.Make(this, A::MItemAnsMarkierungAufheben, {QStringLiteral("Farbmarkierung aufheben"),
                      QStringLiteral("Die Farbmarkierung der Zutaten aufheben")});
    m_actions.Make(this, A::MItemAnsMasseinheitenKuerzel, {QStringLiteral("Maßeinheiten-Kürzel"),
                      QStringLiteral("Die Maßeinheiten abgekürzt anzeigen")});
    Action(A::MItemAnsMasseinheitenKuerzel)->setCheckable(true);
    m_actions.Make(this, A::MItemAnsLebensmitteltabelle, {QStringLiteral("Lebensmitteltabelle"),
         QStringLiteral("Die Lebensmitteltabelle anzeigen oder schließen"), QKeySequence(Qt::ALT | Qt::Key_T)});
    Action(A::MItemAnsLebensmitteltabelle)->setCheckable(true);
    m_actions.Make(this, A::MItemAnsEinkaufsliste, {QStringLiteral("Einkaufsliste"),
                      QStringLiteral("Die Einkaufsliste anzeigen oder schließen"), QKeySequence(Qt::ALT | Qt::Key_E)});
    Action(A::MItemAnsEinkaufsliste)->setCheckable(true);
    m_actions.Make(this, A::MItemAnsLaender, {QStringLiteral("Länder/Regionen.."), QStringLiteral("Die Länder und Regionen bearbeiten")});
    m_actions.Make(this, A::MItemAnsPersonen, {QStringLiteral("Personen.."), QStringLiteral("Die Personen bearbeiten")});

    ConnectActionCommand(Action(A::MItemAnsLegende), this, &TRecEditDlg::MItemAnsLegendeClick);
    ConnectActionCommand(Action(A::MItemAnsHinweise), this, &TRecEditDlg::MItemAnsHinweiseClick);
    ConnectActionCommand(Action(A::MItemAnsMarkierungAufheben), this,
            &TRecEditDlg::MItemAnsMarkierungAufhebenClick);
    ConnectActionCommand(Action(A::MItemAnsMasseinheitenKuerzel), this,
            &TRecEditDlg::MItemAnsMasseinheitenKuerzelClick);
    ConnectActionCommand(Action(A::MItemAnsLebensmitteltabelle), this,
            &TRecEditDlg::MItemAnsLebensmitteltabelleClick);
    ConnectActionCommand(Action(A::MItemAnsEinkaufsliste), this, &TRecEditDlg::MItemAnsEinkaufslisteClick);
    ConnectActionCommand(Action(A::MItemAnsLaender), this, &TRecEditDlg::MItemAnsLaenderClick);
    ConnectActionCommand(Action(A::MItemAnsPersonen), this, &TRecEditDlg::MItemAnsPersonenClick);

    MItemAnsicht->addActions(
        {Action(A::MItemAnsLegende), Action(A::MItemAnsHinweise), Action(A::MItemAnsMarkierungAufheben)});
    MItemAnsicht->addSeparator();
    MItemAnsicht->addAction(Action(A::MItemAnsMasseinheitenKuerzel));
    MItemAnsicht->addSeparator();
    MItemAnsicht->addActions({Action(A::MItemAnsLebensmitteltabelle), Action(A::MItemAnsEinkaufsliste)});
    MItemAnsicht->addSeparator();
    MItemAnsicht->addActions({Action(A::MItemAnsLaender), Action(A::MItemAnsPersonen)});
    // Runs before every showing of the menu, so the checks and enabled states match the current
    // state of the panels, settings and slots.
    connect(MItemAnsicht, &QMenu::aboutToShow, this, &TRecEditDlg::MItemAnsichtClick);
    // The window toggles follow the windows they show also while the menu is closed.
    FollowSlotToggle(*Action(A::MItemAnsLebensmitteltabelle), FoodSlots().FoodTableToggle);
    FollowSlotToggle(*Action(A::MItemAnsEinkaufsliste), PlanSlots().ShoppingListToggle);

    // The toolbar buttons share the menu's action objects, so enabling or checking an action
    // changes the menu item and the button together.
    AddToolbarButtons({
        {Action(A::MItemAnsLebensmitteltabelle), "sbAnsFoodtable", QStringLiteral("Lebensmittel")},
        {Action(A::MItemAnsEinkaufsliste), "sbShowShoppingList", QStringLiteral("Einkaufsliste")},
        {Action(A::MItemAnsLaender), "sbEditOrigins", QStringLiteral("Länder")},
    });

    // The portions' drop-down button beside the spin edit.
    SBCalcNumPortions = new QToolButton(SENumPortions->parentWidget());
    SBCalcNumPortions->setObjectName(QStringLiteral("sbCalcNumPortions"));
    SBCalcNumPortions->setText(QStringLiteral("="));
    SBCalcNumPortions->setStatusTip(QStringLiteral("Mengen oder Portionen berechnen"));
    SBCalcNumPortions->setAutoRaise(true);
    SBCalcNumPortions->setPopupMode(QToolButton::InstantPopup);
    // The button is placed directly after the spin edit only when the spin edit's parent has a
    // horizontal layout; otherwise it stays a child without a place in any layout.
    if (auto *line = qobject_cast<QHBoxLayout *>(SENumPortions->parentWidget()->layout()))
        line->insertWidget(line->indexOf(SENumPortions) + 1, SBCalcNumPortions);
    MenuMenuPart = new QMenu(this);
    MenuMenuPart->setObjectName(QStringLiteral("menuMenuPart"));
    // Make with a handler connects the action to MItemRezBerMengenClick directly, so this item
    // needs no ConnectActionCommand.
    m_actions.Make(this, A::MItemPortMengen, {QStringLiteral("Mengen für n Portionen")},
                                               &TRecEditDlg::MItemRezBerMengenClick);
    MenuMenuPart->addAction(Action(A::MItemPortMengen));
    // The submenu starts empty; MenuMenuPartPopup fills it each time the portion menu opens.
    MItemPortAusGewicht = MenuMenuPart->addMenu(QStringLiteral("Portionen aus Gewicht.."));
    MItemPortAusGewicht->setObjectName(QStringLiteral("mItemPortAusGewicht"));
    connect(MenuMenuPart, &QMenu::aboutToShow, this, &TRecEditDlg::MenuMenuPartPopup);
    // With InstantPopup set above, a click on the button opens this menu at once instead of
    // triggering an action.
    SBCalcNumPortions->setMenu(MenuMenuPart);

    // Enter saves and Escape discards while the group box has the focus.
    new TViewEventHook(*ComboGroup, [this](QEvent &event) {
        if (event.type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent &>(event).key();
        // Return and Enter act only while SBOk is enabled and Escape only while SBCancel is; in
        // every other case the handler returns false and the key reaches the combo box.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Action(A::SBOk)->isEnabled()) {
            MItemRezSpeichernClick();
            return true;
        }
        if (key == Qt::Key_Escape && Action(A::SBCancel)->isEnabled()) {
            MItemRezVerwerfenClick();
            return true;
        }
        return false;
    });
    new TViewEventHook(*PanelRecUser, [this](QEvent &event) {
        // Keeps the left part at half the panel's width by integer division, for example 150 for a
        // width of 301. It returns false, so the panel still handles its own resize.
        if (event.type() == QEvent::Resize)
            PanelRecUserLeft->setFixedWidth(PanelRecUser->width() / 2);
        return false;
    });
    new TViewEventHook(*this, [this](QEvent &event) {
        if (event.type() != QEvent::ActivationChange)
            return false;
        if (!isActiveWindow()) {
            // The question's own box and the dialog it opens take the activation away.
            if (m_askingUnits)
                m_deactivatedWhileAsking = true;
            return false;
        }
        // The first activation after the question has finished only clears the flag, so returning
        // from the question's windows does not post the question again.
        if (m_deactivatedWhileAsking && !m_askingUnits) {
            m_deactivatedWhileAsking = false;
            return false;
        }
        // The question is posted only once the dialog has been shown, only while units are
        // unknown, and only when none is pending or open.
        if (m_shown && !FUnitsKnown && !m_unitsQuestionPosted && !m_askingUnits) {
            m_unitsQuestionPosted = true;
            // The queued call runs after the activation event is done, so the question box does
            // not open from inside the event filter.
            QMetaObject::invokeMethod(this, &TRecEditDlg::AskUnknownUnits, Qt::QueuedConnection);
        }
        return false;
    });
    SetupItemPainting();
}

// Each painter takes effect only when the combo box is a TOwnerDrawComboBox; other combo boxes
// keep their default painting.
void TRecEditDlg::SetupItemPainting()
{
    const TRecipeGroupList &groups = m_data.RecipeGroups();
    // Maps an item's data, an index into the recipe group list, to that group. Invalid data or an
    // index out of range gives null; for example, data 5 with 3 groups gives null.
    const auto groupAt = [&groups](const QVariant &position) -> const TRecipeGroup * {
        const int index = position.isValid() ? position.toInt() : -1;
        return index >= 0 && index < groups.Count() ? groups.Items(index) : nullptr;
    };
    for (QComboBox *combo : {ComboGroup, ComboKindGroup}) {
        if (auto *painted = qobject_cast<TOwnerDrawComboBox *>(combo))
            painted->SetDrawItem([painted, groupAt](QPainter &painter, const QRect &rect, int index,
                                                    TOwnerDrawState state) {
                DrawRecipeGroupItem(painter, rect, state, painted->itemText(index),
                                    groupAt(painted->itemData(index)));
            });
    }
    // Painters for the rating and skill boxes: the background comes first, then the bar for the
    // entry's index, drawn over the whole entry.
    const auto bars = [](QComboBox *combo, void (*draw)(QPainter &, const QRect &, int, int)) {
        if (auto *painted = qobject_cast<TOwnerDrawComboBox *>(combo))
            painted->SetDrawItem([painted, draw](QPainter &painter, const QRect &rect, int index,
                                                 TOwnerDrawState state) {
                FillEntry(painter, rect, state, painted->palette());
                draw(painter, rect, index, 0);
            });
    };
    bars(ComboRating, DrawRating);
    bars(ComboSkill, DrawSkill);
    if (auto *origins = qobject_cast<TOwnerDrawComboBox *>(ComboOrigin))
        origins->SetDrawItem([this, origins](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
            FillEntry(painter, rect, state, origins->palette());
            const QString name = origins->itemText(index);
            const QList<QImage> &flags = m_data.ILOrigins();
            // Entry 0 is the "Kein" entry that MItemAnsLaenderClick adds first, and it gets no
            // flag. Other entries find their flag by the origin's position in m_data.Origins(), so
            // ILOrigins must keep that list's order.
            const int flag = index > 0 ? m_data.Origins().IndexOfName(name) : -1;
            // An unknown name or a missing image leaves the entry as text only.
            if (flag >= 0 && flag < flags.size())
                painter.drawImage(rect.left() + 2, rect.top() + 1, flags.at(flag));
            // The text starts at 22 pixels, clear of the flag drawn at 2, or at 2 pixels for entry
            // 0.
            painter.drawText(rect.adjusted(index > 0 ? 22 : 2, 0, 0, 0), TextFlags, name);
        });
    CLPersons->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    connect(CLPersons, &TDropdownCheckList::OnDrawItem, this,
            [this](QPainter &painter, int index, const QRect &rect, TOwnerDrawState state) {
                // value() gives an empty name for an index outside the items instead of failing.
                const QString name = CLPersons->Items().value(index);
                if (const TPerson *person = m_data.PersonList().FindByName(name)) {
                    DrawPersonItem(painter, rect, state, person);
                    return;
                }
                // A name no person of the database carries still shows.
                FillEntry(painter, rect, state, CLPersons->palette());
                painter.drawText(rect.adjusted(TextIndent, 0, 0, 0), TextFlags, name);
            });
}

// The menu "Ansicht"

void TRecEditDlg::MItemAnsichtClick()
{
    // Visibility is read from the widgets because the legend and hint panels can be shown or
    // hidden elsewhere, not only through these items.
    Action(A::MItemAnsLegende)->setChecked(!LBIngrLegend->isHidden());
    Action(A::MItemAnsHinweise)->setChecked(!PanelIngrHints->isHidden());
    // The unmark item appears only while rows show colour marks.
    Action(A::MItemAnsMarkierungAufheben)->setVisible(m_rows->ShowMarks());
    // Short unit names cannot be switched while the recipe has unknown units.
    Action(A::MItemAnsMasseinheitenKuerzel)->setEnabled(FUnitsKnown);
    Action(A::MItemAnsMasseinheitenKuerzel)->setChecked(Settings.ShowShortUnitNames);
    // An unset slot disables its item, so the editor works without the food table, the shopping
    // list or the origin and person editors.
    Action(A::MItemAnsLebensmitteltabelle)->setEnabled(bool(FoodSlots().FoodTableToggle));
    Action(A::MItemAnsEinkaufsliste)->setEnabled(bool(PlanSlots().ShowShoppingList));
    Action(A::MItemAnsLaender)->setEnabled(bool(FoodSlots().EditOrigins));
    Action(A::MItemAnsPersonen)->setEnabled(bool(DietSlots().EditPersons));
}

// Flips the legend's visibility, then activates the layout at once so the ingredient panel
// rearranges before the next paint.
void TRecEditDlg::MItemAnsLegendeClick()
{
    LBIngrLegend->setVisible(LBIngrLegend->isHidden());
    PanelRecIngredients->layout()->activate();
}

void TRecEditDlg::MItemAnsHinweiseClick()
{
    PanelIngrHints->setVisible(PanelIngrHints->isHidden());
    PanelRecIngredients->layout()->activate();
}

void TRecEditDlg::MItemAnsMasseinheitenKuerzelClick()
{
    // The rows are stored into the scratch recipe first, because the tree is refilled from it
    // below; edits still only in the rows would otherwise be lost.
    m_rows->StoreIngredients(*FScratchRecipe);
    m_data.SetShortUnitNames(!Settings.ShowShortUnitNames);
    m_pickLists->SetShortUnitNames(Settings.ShowShortUnitNames);
    // Only the view changes, not the recipe.
    const bool eventsOn = FEventsOn;
    // With events off, the refill is not taken for user edits; VTIngredientsChange then runs once
    // after the tree is complete.
    FEventsOn = false;
    m_rows->FillIngredientTree(*FScratchRecipe);
    FEventsOn = eventsOn;
    VTIngredientsChange();
}

void TRecEditDlg::MItemAnsLebensmitteltabelleClick()
{
    // The item's check follows the window through FollowSlotToggle, so the handler only triggers
    // the toggle.
    TriggerSlotToggle(FoodSlots().FoodTableToggle);
}

void TRecEditDlg::MItemAnsEinkaufslisteClick()
{
    TriggerSlotToggle(PlanSlots().ShoppingListToggle);
}

void TRecEditDlg::MItemAnsLaenderClick()
{
    if (!FoodSlots().EditOrigins)
        return;
    const QString chosen = ComboOrigin->currentIndex() > 0 ? ComboOrigin->currentText() : QString();
    // A true result from the origin editor marks the database as changed. The combo box is rebuilt
    // either way.
    if (FoodSlots().EditOrigins())
        m_changedDatabase = true;
    ComboOrigin->clear();
    ComboOrigin->addItem(QStringLiteral("Kein"));
    const TOriginList &origins = m_data.Origins();
    for (int i = 0; i < origins.Count(); ++i)
        ComboOrigin->addItem(origins.Items(i)->Name());
    // The former choice is found again by exact name. A deleted or renamed origin, or a former
    // choice of "Kein", gives index 0, "Kein".
    const int index = chosen.isEmpty() ? -1 : ComboOrigin->findText(chosen, Qt::MatchExactly);
    ComboOrigin->setCurrentIndex(std::max(index, 0));
}

void TRecEditDlg::MItemAnsPersonenClick()
{
    if (!DietSlots().EditPersons)
        return;
    const QString checked = CLPersons->GetCheckedText();
    if (DietSlots().EditPersons(this))
        m_changedDatabase = true;
    TNameList persons;
    // The item list is rebuilt from the distinct person values of all recipes, and the former
    // checks are restored by their text.
    m_data.Recipes().DistinctValues(FieldCode::Persons, persons);
    QStringList names;
    for (const TNameEntry &person : persons)
        names << person.Name;
    CLPersons->SetItems(names);
    CLPersons->SetCheckedText(checked);
    CLPersons->Loaded();
}

// The portion button's menu

void TRecEditDlg::MenuMenuPartPopup()
{
    // The box's text may have changed since its number last did.
    UpdateCalcButtons();
    // The submenu is disabled while Settings.PortionWeight is 0, whatever the portion mask allows.
    // Choosing an entry emits PortionCategoryChosen with the number stored in its data.
    TMenuEntries entries = PortionMenuEntries(PortionMask());
    entries.Enabled = entries.Enabled && Settings.PortionWeight != 0;
    ApplyMenuEntries(*MItemPortAusGewicht, entries,
                     [this](QAction *item) { Q_EMIT PortionCategoryChosen(item->data().toInt()); });
}

// The question about unknown units

void TRecEditDlg::AskUnknownUnits()
{
    // Cleared first, so a later activation can post the question again even when this call returns
    // early.
    m_unitsQuestionPosted = false;
    // Never over one of the editor's own dialogs.
    const QWidget *modal = QApplication::activeModalWidget();
    // Returns without asking if the units became known meanwhile, if the dialog is hidden, or if
    // another modal widget is active.
    if (FUnitsKnown || !isVisible() || (modal && modal != this))
        return;
    // The flag stays set through the question and the correction dialog, so the activation changes
    // they cause post nothing.
    m_askingUnits = true;
    if (PromptService().Ask(QStringLiteral("Die Zutatenliste des Rezepts enthält unbekannte Einheiten. Möchten Sie die "
                                           "Einheiten der Zutatenliste jetzt prüfen und korrigieren?"))
        == TModalResult::mrYes)
        MItemRezEinheitenKorrigierenClick(false);
    m_askingUnits = false;
}
