/*
 * Builds and runs the dialog for one meal-plan entry: a date, a meal type, a course and a recipe.
 * Each time the meal changes, the course list is rebuilt from that meal's bit mask in
 * Settings.Courses, and the preferred course is selected again. Every change of date, course or
 * recipe re-checks whether OK may be pressed. The recipe box stores identifiers rather than
 * pointers and looks them up in the recipe list when it is read or painted.
 */
#include "plans/MenuEditDlg.h"

#include "controls/DialogButtons.h"
#include "controls/QZDateEdit.h"
#include "model/MenuListItem.h"
#include "model/RecipeList.h"
#include "plans/DateEditDlg.h"
#include "platform/Clock.h"
#include "store/ListItemPainters.h"
#include "store/RecipeItemDelegate.h"
#include "util/NameOrder.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <cmath>

namespace {

// "Abendessen" is proposed.
constexpr int DefaultMealItem = 3;

// The chosen recipe is drawn in the closed box like the rows of its list.
class TRecipeComboBox : public QComboBox {
public:
    TRecipeComboBox(const TRecipeList &recipes, QWidget *parent)
        : QComboBox(parent)
        , m_recipes(recipes)
    {
        // The drop-down rows are drawn by TRecipeItemDelegate and keyed by identifier, like the
        // items' data.
        setItemDelegate(new TRecipeItemDelegate(recipes, this, TRecipeItemDelegate::TRowKey::Identifier));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // With the text cleared, the style draws only the frame and the arrow; the recipe is then
        // painted into the edit field by DrawRecipeItem.
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // With no selection the field stays blank.
        if (currentIndex() < 0)
            return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        DrawRecipeItem(painter, field, TOwnerDrawState(), m_recipes.FindByID(currentData().toDouble()), currentText(),
                       hasFocus());
    }

private:
    const TRecipeList &m_recipes;
};

} // namespace

TMenuEditDlg::TMenuEditDlg(const TRecipeList &recipes, QWidget *opener)
    : TDialogFrame(QStringLiteral("MenuEdit"), opener)
    , DEDate(new TQZDateEdit(Body()))
    , ComboType(new QComboBox(Body()))
    , ComboCourse(new QComboBox(Body()))
    , ComboRecipe(new TRecipeComboBox(recipes, Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_recipes(recipes)
{
    // Its recipe list is the database's, which the main window can empty or
    // change meanwhile.
    BlockAllWindows();
    setWindowTitle(QStringLiteral("Zum Speiseplan hinzufügen"));
    DEDate->setObjectName(QStringLiteral("deDate"));
    DEDate->setStatusTip(QStringLiteral("Das Menü an diesem Tag zum Speiseplan hinzufügen"));
    ComboType->setObjectName(QStringLiteral("comboType"));
    ComboType->setStatusTip(QStringLiteral("Der Menütyp"));
    ComboCourse->setObjectName(QStringLiteral("comboCourse"));
    ComboCourse->setStatusTip(QStringLiteral("Der Menügang"));
    ComboRecipe->setObjectName(QStringLiteral("comboRecipe"));
    ComboRecipe->setStatusTip(QStringLiteral("Das Rezept für das Menü"));
    ComboRecipe->setMinimumWidth(260);
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnOK->setStatusTip(QStringLiteral("Änderungen übernehmen und Dialogfenster schließen"));
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));
    BtnCancel->setStatusTip(QStringLiteral("Änderungen nicht übernehmen und Dialogfenster schließen"));
    HelpButton()->setStatusTip(QStringLiteral("Die Hilfeseite zu diesem Dialogfenster aufrufen"));

    auto *form = new QFormLayout(Body());
    form->addRow(QStringLiteral("Datum:"), DEDate);
    form->addRow(QStringLiteral("Typ:"), ComboType);
    form->addRow(QStringLiteral("Gang:"), ComboCourse);
    form->addRow(QStringLiteral("Rezept:"), ComboRecipe);

    // The date starts at Clock::now(); the meal-plan windows replace it through SetDay.
    DEDate->SetDate(Clock::now());
    for (int meal = int(TMeal::Breakfast); meal <= int(TMeal::LateSupper); ++meal)
        ComboType->addItem(MealName(meal));
    ComboType->setCurrentIndex(DefaultMealItem);
    fillRecipes();
    // Run before the connections are made, so filling the boxes triggers no slot.
    ComboTypeChange();

    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    connect(ComboType, &QComboBox::currentIndexChanged, this, &TMenuEditDlg::ComboTypeChange);
    connect(DEDate, &TQZDateEdit::OnChange, this, &TMenuEditDlg::DEDateChange);
    connect(ComboRecipe, &QComboBox::currentIndexChanged, this, &TMenuEditDlg::DEDateChange);
    connect(ComboCourse, &QComboBox::currentIndexChanged, this, &TMenuEditDlg::DEDateChange);
    // The recipe box was just left without a selection, so OK starts disabled.
    DEDateChange();
}

void TMenuEditDlg::fillRecipes()
{
    TNameList names;
    // Each item keeps its recipe's ID, taken from the list through the name entry's index, so
    // sorting by name does not lose the link.
    m_recipes.GetNames(names, QString(), Settings.RecipeView.ShowKind);
    SortByName(names, [](const TNameEntry &entry) { return entry.Name; });
    for (const TNameEntry &entry : names)
        ComboRecipe->addItem(entry.Name, m_recipes.Items(entry.Index)->ID());
    // No recipe is preselected, which keeps OK disabled until one is chosen.
    ComboRecipe->setCurrentIndex(-1);
}

void TMenuEditDlg::showEvent(QShowEvent *event)
{
    // SetPreferredCourse only stores the course, so the course list is rebuilt on show to select
    // it. The OK state is evaluated again as well.
    DEDateChange();
    ComboTypeChange();
    TDialogFrame::showEvent(event);
}

void TMenuEditDlg::SetRecipe(const TRecipe *recipe)
{
    // Items are matched by recipe ID. With a null recipe the loop does not run and the selection
    // is cleared.
    for (int item = 0; recipe && item < ComboRecipe->count(); ++item) {
        if (ComboRecipe->itemData(item).toDouble() == recipe->ID()) {
            ComboRecipe->setCurrentIndex(item);
            return;
        }
    }
    ComboRecipe->setCurrentIndex(-1);
}

void TMenuEditDlg::SelectRecipeIndex(int index)
{
    // An index outside the list clears the selection, just as a null recipe does.
    SetRecipe(index >= 0 && index < m_recipes.Count() ? m_recipes.Items(index) : nullptr);
}

TRecipe *TMenuEditDlg::GetRecipe() const
{
    const int item = ComboRecipe->currentIndex();
    return item >= 0 ? m_recipes.FindByID(ComboRecipe->itemData(item).toDouble()) : nullptr;
}

void TMenuEditDlg::SetCourse(TRecipeType course)
{
    m_preferredCourse = course;
    const int item = ComboCourse->findData(int(course));
    // Falls back to the first offered course, or to no selection when the meal's mask offers none.
    // m_preferredCourse keeps the requested course either way, so a later change of meal can
    // select it again.
    ComboCourse->setCurrentIndex(item >= 0 ? item : (ComboCourse->count() > 0 ? 0 : -1));
    DEDateChange();
}

TRecipeType TMenuEditDlg::GetCourse()
{
    const int item = ComboCourse->currentIndex();
    m_preferredCourse = item >= 0 ? TRecipeType(ComboCourse->itemData(item).toInt()) : TRecipeType::rtMainCourse;
    return m_preferredCourse;
}

void TMenuEditDlg::ComboTypeChange()
{
    // Signals stay blocked while the list is cleared and refilled, so DEDateChange does not run
    // for each intermediate index. SetCourse calls it once at the end.
    const QSignalBlocker blocker(ComboCourse);
    ComboCourse->clear();
    // Item index i is meal i + 1, so the default item 3 is meal 4. Index -1 gives meal 0, which
    // fails the range check and yields mask 0, so no course is offered.
    const int meal = ComboType->currentIndex() + 1;
    const std::int32_t mask =
        meal >= 1 && meal <= MenuTypeCount ? Settings.Courses[std::size_t(meal - 1)] : 0;
    // Bit c of the mask offers course c; for example, mask 0b101 offers courses 0 and 2. Each item
    // stores its course number, which findData in SetCourse looks for.
    for (int course = 0; course < RecipeTypeCount; ++course) {
        if (mask & (1 << course))
            ComboCourse->addItem(RecipeTypeName(TRecipeType(course)), course);
    }
    SetCourse(m_preferredCourse);
}

void TMenuEditDlg::DEDateChange()
{
    BtnOK->setEnabled(HoldsRealDate(*DEDate) && ComboRecipe->currentIndex() >= 0 && ComboType->currentIndex() >= 0 &&
                      ComboCourse->currentIndex() >= 0);
}

void TMenuEditDlg::SetDay(double day)
{
    DEDate->SetDate(day);
}

std::int32_t TMenuEditDlg::Day() const
{
    // trunc drops any time fraction, so day value 45000.75 becomes day 45000.
    return std::int32_t(std::trunc(DEDate->Date()));
}

void TMenuEditDlg::SetMeal(TMeal meal)
{
    // Meal 1 selects item 0, which is the inverse of Meal().
    ComboType->setCurrentIndex(int(meal) - 1);
}

TMeal TMenuEditDlg::Meal() const
{
    return TMeal(ComboType->currentIndex() + 1);
}

void TMenuEditDlg::LockRecipe()
{
    // The box is disabled rather than hidden, so the given recipe stays visible and is still
    // painted.
    ComboRecipe->setEnabled(false);
}
