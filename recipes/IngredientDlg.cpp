/*
 * Edits one ingredient's amount, unit, consistency and form, and in some modes also offers a food
 * or recipe to choose. The constructor builds and connects the controls. Each show runs FormShow,
 * which applies the mode chosen earlier by SetMode: it sets the title, decides which rows are
 * visible and refills the pick lists from the data module. Changes cascade in one direction: a
 * food choice sets the consistency (ComboFoodChange), the consistency rebuilds the units
 * (ComboCharacterChange), and every change re-evaluates OK (EditAmountChange). The pick lists map
 * combo rows to data-list positions through TNameListModel, so drawing, selection and
 * StoreIngredient all reach items by position.
 */
#include "recipes/IngredientDlg.h"

#include "controls/ColorRoutines.h"
#include "controls/DialogButtons.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/PlainText.h"
#include "controls/QZLabel.h"
#include "controls/TypedTextLimit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodRoutines.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "recipes/DialogParts.h"
#include "recipes/NameListModel.h"
#include "store/Data.h"
#include "store/ListItemPainters.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>

namespace {

// Unit item 0, carrying data -1. StoreIngredient turns it into an empty unit name.
const QString NoUnitItem = QStringLiteral("[keine]");
// How many rows the open food list shows before it scrolls.
constexpr int FoodListLines = 12;
// Long lists measure their width from this many characters, not from every entry.
constexpr int ListWidthChars = 32;
// Pixels left free for the consistency icon before the item text.
constexpr int TextIndent = 20;

// Both pick combos take their width from ListWidthChars characters instead of their longest entry.
// Uniform item sizes let the list view skip measuring each row.
TOwnerDrawComboBox *itemCombo(QWidget *parent, const QString &name, TNameListModel *model)
{
    auto *combo = new TOwnerDrawComboBox(parent);
    combo->setObjectName(name);
    combo->setModel(model);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(ListWidthChars);
    if (auto *view = qobject_cast<QListView *>(combo->view()))
        view->setUniformItemSizes(true);
    return combo;
}

} // namespace

TIngredientDlg::TIngredientDlg(TData &data, QWidget *opener)
    : TDialogFrame(QStringLiteral("Ingredient"), opener)
    , LblRecipeName(NameLabel(Body(), QStringLiteral("lblRecipeName")))
    , LblIngrName(NameLabel(Body(), QStringLiteral("lblIngrName")))
    , EditAmount(new TEnhancedEdit(Body()))
    , ComboUnit(new QComboBox(Body()))
    , LblCharacter(new TPlainLabel(QStringLiteral("Konsistenz:"), Body()))
    , ComboCharacter(new TOwnerDrawComboBox(Body()))
    , LblForm(new TPlainLabel(QStringLiteral("Form:"), Body()))
    , EditForm(new QLineEdit(Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_data(data)
    , m_foodNames(new TNameListModel(this))
    , m_recipeNames(new TNameListModel(this))
    , m_lblIngredient(new TPlainLabel(QStringLiteral("Zutat:"), Body()))
{
    setWindowTitle(QStringLiteral("Zutat hinzufügen"));
    ComboFood = itemCombo(Body(), QStringLiteral("comboFood"), m_foodNames);
    ComboFood->setMaxVisibleItems(FoodListLines);
    // Rows are mapped through ListIndex to the food at that data-list position, because the shown
    // names are sorted.
    ComboFood->SetDrawItem([this](QPainter &painter, const QRect &rect, int row, TOwnerDrawState state) {
        DrawFoodItem(painter, rect, state, false, m_data.Foods().Items(m_foodNames->ListIndex(row)),
                     ComboFood->itemText(row), ComboFood->hasFocus());
    });
    ComboRecipe = itemCombo(Body(), QStringLiteral("comboRecipe"), m_recipeNames);
    // Same row-to-position mapping for recipes.
    ComboRecipe->SetDrawItem([this](QPainter &painter, const QRect &rect, int row, TOwnerDrawState state) {
        DrawRecipeItem(painter, rect, state, m_data.Recipes().Items(m_recipeNames->ListIndex(row)),
                       ComboRecipe->itemText(row), ComboRecipe->hasFocus());
    });
    EditAmount->setObjectName(QStringLiteral("editAmount"));
    EditAmount->SetInputFormat(TInputFormat::ifNumber);
    EditAmount->SetAlignment(TAlignment::taRightJustify);
    // Starting from 0 keeps OK disabled until a positive amount is typed.
    EditAmount->SetRange(NumberRange::Amount);
    EditAmount->SetValue(0);
    // Enter accepts even while OK is disabled, but done still refuses an amount that fails its
    // check.
    CloseOnEnterAndEscape(*this, *EditAmount);
    ComboUnit->setObjectName(QStringLiteral("comboUnit"));
    LblCharacter->setObjectName(QStringLiteral("lblCharacter"));
    ComboCharacter->setObjectName(QStringLiteral("comboCharacter"));
    LblCharacter->setBuddy(ComboCharacter);
    // Item index equals the enum value. The initial -1 leaves no consistency chosen, which keeps
    // OK off in every mode except calculator editing.
    for (int character = 0; character < SubstanceCharacterCount; ++character)
        ComboCharacter->addItem(SubstanceCharacterName(TSubstanceCharacter(character)));
    ComboCharacter->setCurrentIndex(-1);
    ComboCharacter->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, TOwnerDrawState state) {
        drawCharacterItem(painter, rect, index, state.testFlag(TOwnerDrawStateFlag::odSelected));
    });
    LblForm->setObjectName(QStringLiteral("lblForm"));
    LblForm->setBuddy(EditForm);
    EditForm->setObjectName(QStringLiteral("editForm"));
    LimitTypedText(*EditForm, TIngredient::TextWidth);
    EditForm->setStatusTip(QStringLiteral("Die Form der Zutat (optional)"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *item = new QHBoxLayout;
    item->setContentsMargins(0, 0, 0, 0);
    item->addWidget(LblIngrName, 1);
    item->addWidget(ComboFood, 1);
    item->addWidget(ComboRecipe, 1);
    auto *amount = new QHBoxLayout;
    amount->setContentsMargins(0, 0, 0, 0);
    amount->addWidget(EditAmount);
    amount->addWidget(ComboUnit, 1);
    auto *grid = new QGridLayout(Body());
    grid->addWidget(new TPlainLabel(QStringLiteral("Rezept:"), Body()), 0, 0);
    grid->addWidget(LblRecipeName, 0, 1);
    grid->addWidget(m_lblIngredient, 1, 0);
    grid->addLayout(item, 1, 1);
    auto *lblAmount = new TPlainLabel(QStringLiteral("&Menge:"), Body());
    lblAmount->setBuddy(EditAmount);
    grid->addWidget(lblAmount, 2, 0);
    grid->addLayout(amount, 2, 1);
    grid->addWidget(LblCharacter, 3, 0);
    grid->addWidget(ComboCharacter, 3, 1);
    grid->addWidget(LblForm, 4, 0);
    grid->addWidget(EditForm, 4, 1);
    grid->setColumnStretch(1, 1);
    // An empty stretching row below the grid keeps the rows together at the top.
    grid->setRowStretch(5, 1);

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    connect(ComboFood, &QComboBox::currentIndexChanged, this, &TIngredientDlg::ComboFoodChange);
    connect(ComboCharacter, &QComboBox::currentIndexChanged, this, &TIngredientDlg::ComboCharacterChange);
    // Recipe, unit and amount changes only re-evaluate OK; they rebuild nothing.
    connect(ComboRecipe, &QComboBox::currentIndexChanged, this, &TIngredientDlg::EditAmountChange);
    connect(ComboUnit, &QComboBox::currentIndexChanged, this, &TIngredientDlg::EditAmountChange);
    connect(EditAmount, &TEnhancedEdit::OnChange, this, &TIngredientDlg::EditAmountChange);
    // The calculator chooses a unit before the dialog shows.
    ComboCharacterChange();
}

QString TIngredientDlg::HelpTopic() const
{
    // Food and Recipe mode have help topics of their own. GivenItem and both calculator modes
    // share the general one.
    switch (FMode) {
    case TIngredientDlgMode::Food:
        return QStringLiteral("Dlg_IngredientFood");
    case TIngredientDlgMode::Recipe:
        return QStringLiteral("Dlg_IngredientRecipe");
    default:
        return QStringLiteral("Dlg_Ingredient");
    }
}

void TIngredientDlg::showEvent(QShowEvent *event)
{
    // Runs before the base handler, so on every show the lists are re-read from the data module
    // and the visibility follows the current mode.
    FormShow();
    TDialogFrame::showEvent(event);
}

void TIngredientDlg::ShowItemName(const QString &name, const QColor &color)
{
    ShowName(*LblIngrName, name, color);
}

void TIngredientDlg::SetCharacter(TSubstanceCharacter character)
{
    ComboCharacter->setCurrentIndex(int(character));
}

void TIngredientDlg::SetAmount(double amount)
{
    EditAmount->SetValue(amount);
}

void TIngredientDlg::ShowRecipeName(const QString &name, const QColor &color)
{
    ShowName(*LblRecipeName, name, color);
}

void TIngredientDlg::FormShow()
{
    using enum TIngredientDlgMode;
    // givenItem shows the caller's name label, chooseFood shows the food combo, and withCharacter
    // shows the consistency and form rows, which both calculator modes hide.
    const bool givenItem = FMode == GivenItem || FMode == CalculatorEdit;
    const bool chooseFood = FMode == Food || FMode == CalculatorAdd;
    const bool withCharacter = FMode == GivenItem || FMode == Food || FMode == Recipe;
    switch (FMode) {
    case Food:
        setWindowTitle(QStringLiteral("Lebensmittel als Zutat hinzufügen"));
        break;
    case CalculatorAdd:
        setWindowTitle(QStringLiteral("Lebensmittel hinzufügen"));
        break;
    case CalculatorEdit:
        setWindowTitle(QStringLiteral("Lebensmittel bearbeiten"));
        break;
    case Recipe:
        setWindowTitle(QStringLiteral("Rezept als Zutat hinzufügen"));
        break;
    case GivenItem:
        break;
    }
    LblIngrName->setVisible(givenItem);
    ComboFood->setVisible(chooseFood);
    ComboRecipe->setVisible(FMode == Recipe);
    for (QWidget *widget : {static_cast<QWidget *>(LblCharacter), static_cast<QWidget *>(ComboCharacter),
                            static_cast<QWidget *>(LblForm), static_cast<QWidget *>(EditForm)})
        widget->setVisible(withCharacter);
    // In Food mode the consistency comes from the chosen food and cannot be changed by hand.
    ComboCharacter->setEnabled(FMode != Food);

    if (chooseFood) {
        TNameList names;
        m_data.Foods().GetNames(names, QString(), false);
        m_foodNames->SetNames(std::move(names));
        // The blocker stops setCurrentIndex(-1) from firing ComboFoodChange. The explicit call
        // that follows runs it exactly once, clearing the consistency and rebuilding the units.
        const QSignalBlocker blocker(ComboFood);
        ComboFood->setCurrentIndex(-1);
        ComboFoodChange();
    } else if (FMode == Recipe) {
        TNameList names;
        m_data.Recipes().GetNames(names, QString(), false);
        m_recipeNames->SetNames(std::move(names));
        // The recipe list starts with no choice, and OK stays disabled until a recipe is picked.
        const QSignalBlocker blocker(ComboRecipe);
        ComboRecipe->setCurrentIndex(-1);
    }
    // Calculator editing skips this, so a unit chosen with SelectUnit before showing survives.
    // GivenItem and Recipe rebuild their units here from the consistency set by SetCharacter,
    // which selects "[keine]" again.
    if (!chooseFood && FMode != CalculatorEdit)
        ComboCharacterChange();
    EditAmountChange();
}

void TIngredientDlg::ComboFoodChange()
{
    const TFood *food = SelectedFood();
    {
        // The blocker prevents a second rebuild through the signal. With no food chosen the
        // consistency becomes -1.
        const QSignalBlocker blocker(ComboCharacter);
        ComboCharacter->setCurrentIndex(food ? int(food->Character()) : -1);
    }
    ComboCharacterChange();
}

void TIngredientDlg::ComboCharacterChange()
{
    const int character = ComboCharacter->currentIndex();
    TUnitSelection selection;
    selection.Origins = std::uint8_t(Settings.UnitOrigin.toInt());
    // Index 0 (the empty consistency) and -1 leave Characters unset. Any other index, such as 2
    // for fluid, restricts the offered units to that consistency.
    if (character > 0)
        selection.Characters = TSubstanceCharacters{TSubstanceCharacter(character)};
    TNameList units;
    m_data.ScaleUnits().GetNames(units, Settings.ShowShortUnitNames, selection);
    // Blocked so that clearing and refilling fire no per-item change. Each item's data is the
    // unit's position in the unit list, which SelectUnit and StoreIngredient look up.
    const QSignalBlocker blocker(ComboUnit);
    ComboUnit->clear();
    ComboUnit->addItem(NoUnitItem, -1);
    for (const TNameEntry &unit : units)
        ComboUnit->addItem(unit.Name, unit.Index);
    ComboUnit->setCurrentIndex(0);
    EditAmountChange();
}

void TIngredientDlg::EditAmountChange()
{
    using enum TIngredientDlgMode;
    // "[keine]" at index 0 counts as a chosen unit. Only -1, left by SelectUnit for a unit that is
    // not offered, fails here. An amount of 0 also fails.
    const bool amountAndUnit = EditAmount->Value() > 0 && ComboUnit->currentIndex() >= 0;
    const bool character = ComboCharacter->currentIndex() >= 0;
    bool enabled = false;
    switch (FMode) {
    case Food:
        enabled = SelectedFood() && character && amountAndUnit;
        break;
    case Recipe:
        enabled = SelectedRecipe() && character && amountAndUnit;
        break;
    // The consistency row is hidden while the calculator edits, so only amount and unit count.
    case CalculatorEdit:
        enabled = amountAndUnit;
        break;
    case GivenItem:
    case CalculatorAdd:
        enabled = character && amountAndUnit;
        break;
    }
    BtnOK->setEnabled(enabled);
}

void TIngredientDlg::done(int result)
{
    // Accepting with a typed amount that fails CheckTypedValue returns without closing, including
    // via Enter from the key filter. Rejecting always closes.
    if (result == QDialog::Accepted && !EditAmount->CheckTypedValue())
        return;
    TDialogFrame::done(result);
}

int TIngredientDlg::SelectedFoodIndex() const
{
    // A row of -1 (no choice) maps to -1 through ListIndex.
    return m_foodNames->ListIndex(ComboFood->currentIndex());
}

int TIngredientDlg::SelectedRecipeIndex() const
{
    return m_recipeNames->ListIndex(ComboRecipe->currentIndex());
}

TFood *TIngredientDlg::SelectedFood() const
{
    return m_data.Foods().Items(SelectedFoodIndex());
}

TRecipe *TIngredientDlg::SelectedRecipe() const
{
    return m_data.Recipes().Items(SelectedRecipeIndex());
}

void TIngredientDlg::SelectUnit(const QString &unitName)
{
    // An empty name selects "[keine]".
    if (unitName.isEmpty()) {
        ComboUnit->setCurrentIndex(0);
        return;
    }
    const int unit = m_data.ScaleUnits().IndexOfName(unitName);
    // An unknown name gives -1. So does a known unit that the current consistency does not offer,
    // because findData finds no item for it. In either case no unit is chosen, which disables OK.
    ComboUnit->setCurrentIndex(unit >= 0 ? ComboUnit->findData(unit) : -1);
}

void TIngredientDlg::StoreIngredient(TIngredient &ingredient) const
{
    // The chosen item is linked by its identifier, so a second food or recipe
    // of the same name is not linked in its place.
    if (FMode == TIngredientDlgMode::Recipe) {
        if (const TRecipe *recipe = SelectedRecipe())
            ingredient.SetRecipe(*recipe);
    } else if (FMode == TIngredientDlgMode::Food || FMode == TIngredientDlgMode::CalculatorAdd) {
        if (const TFood *food = SelectedFood())
            ingredient.SetFood(*food);
    }
    // A consistency of -1 (none chosen) is stored as 0, the empty consistency.
    ingredient.SetCharacter(TSubstanceCharacter(std::max(ComboCharacter->currentIndex(), 0)));
    // The amount stays 0 when no unit item is chosen. "[keine]" keeps the amount but stores an
    // empty unit name.
    ingredient.SetAmount(0);
    const int unitItem = ComboUnit->currentIndex();
    if (unitItem >= 0) {
        ingredient.SetAmount(EditAmount->Value());
        const TScaleUnit *unit = m_data.ScaleUnits().Items(ComboUnit->itemData(unitItem).toInt());
        ingredient.SetUnit(unitItem > 0 && unit ? unit->Name() : QString());
    }
    // The form text is stored even in modes that hide its row.
    ingredient.SetForm(EditForm->text());
}

void TIngredientDlg::drawCharacterItem(QPainter &painter, const QRect &rect, int index, bool selected) const
{
    // Background and pen follow the palette, and the highlight colours are used for the selected
    // row.
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect inner = rect.adjusted(2, 0, -2, 0);
    const QList<QImage> &icons = m_data.ILCharacter();
    // An icon is drawn only when the data module's image list has one for this index. The text
    // always starts TextIndent pixels in.
    if (index >= 0 && index < icons.size())
        painter.drawImage(inner.left(), inner.top() + 1, icons.at(index));
    painter.drawText(inner.adjusted(TextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ComboCharacter->itemText(index));
}
