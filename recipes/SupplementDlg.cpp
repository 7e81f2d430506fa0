/*
 * Builds the side-dish dialog. It has a name edit and a recipe pick list, each paired with a radio
 * button, and shows the owning recipe's name at the top. The event filter and the textEdited
 * connection tick the radio button of whichever control the user touches, so NameChosen tells the
 * caller whether to read EnteredName or the selected recipe. The pick list is filled in the
 * constructor, so ShowSideDish and SelectRecipe can preselect an entry before the dialog is shown.
 */
#include "recipes/SupplementDlg.h"

#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/QZLabel.h"
#include "controls/TypedTextLimit.h"
#include "model/RecipePart.h"
#include "recipes/DialogParts.h"
#include "recipes/RecipePickList.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TSupplementDlg::TSupplementDlg(const TRecipeList &recipes, QWidget *opener)
    : TDialogFrame(QStringLiteral("Supplement"), opener)
    , LblRecipeName(NameLabel(Body(), QStringLiteral("lblRecipeName")))
    , RBName(new QRadioButton(QStringLiteral("Nicht gespeicherte Beilage, Namen eingeben:"), Body()))
    , EditName(new QLineEdit(Body()))
    , RBRecipe(new QRadioButton(QStringLiteral("Gespeichertes Rezept als Beilage:"), Body()))
    , LBRecipes(new TRecipePickList(recipes, Body()))
    , BtnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , BtnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
{
    setWindowTitle(QStringLiteral("Beilage bearbeiten"));
    RBName->setObjectName(QStringLiteral("rbName"));
    // A new side dish starts as a typed name, which is also why showEvent then puts the focus into
    // the name edit.
    RBName->setChecked(true);
    EditName->setObjectName(QStringLiteral("editName"));
    // Typing stops at TRecipePart::TitleWidth characters, so a typed side dish fits a recipe
    // part's title.
    LimitTypedText(*EditName, TRecipePart::TitleWidth);
    RBRecipe->setObjectName(QStringLiteral("rbRecipe"));
    LBRecipes->setObjectName(QStringLiteral("lbRecipes"));
    BtnOK->setObjectName(QStringLiteral("btnOK"));
    BtnOK->setDefault(true);
    BtnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout(Body());
    grid->addWidget(new TPlainLabel(QStringLiteral("Rezept:"), Body()), 0, 0);
    grid->addWidget(LblRecipeName, 0, 1);
    grid->addWidget(RBName, 1, 0, 1, 2);
    grid->addWidget(EditName, 2, 0, 1, 2);
    grid->addWidget(RBRecipe, 3, 0, 1, 2);
    grid->addWidget(LBRecipes, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The recipe list in row 4 takes all spare height, and column 1 (the recipe name) takes all
    // spare width.
    grid->setRowStretch(4, 1);
    resize(420, 420);

    // Typing a name or touching the list says which kind of side dish is meant.
    EditName->installEventFilter(this);
    LBRecipes->installEventFilter(this);
    // Mouse presses on list rows arrive at the viewport and key presses at the list itself, so
    // both are watched for the event filter to tick RBRecipe either way.
    LBRecipes->viewport()->installEventFilter(this);
    // textEdited is emitted only for user typing, not for setText, so ShowSideDish can load a
    // saved recipe's name without flipping the choice back to RBName.
    connect(EditName, &QLineEdit::textEdited, RBName, [this] { RBName->setChecked(true); });
    ConnectOkCommand(*BtnOK, *this);
    ConnectCancelCommand(*BtnCancel, *this);
    // Filling here rather than on show lets SelectRecipe find the entry when it is called before
    // the dialog opens.
    LBRecipes->FillRecipeList();
}

void TSupplementDlg::SelectRecipe(TItemID id)
{
    LBRecipes->SelectRecipe(id);
}

TRecipe *TSupplementDlg::SelectedRecipe() const
{
    return LBRecipes->SelectedRecipe();
}

int TSupplementDlg::SelectedIndex() const
{
    return LBRecipes->SelectedIndex();
}

void TSupplementDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Focus follows the chosen radio button, so a side dish loaded as a saved recipe opens with
    // the list focused.
    if (RBName->isChecked())
        EditName->setFocus();
    else
        LBRecipes->setFocus();
}

bool TSupplementDlg::eventFilter(QObject *watched, QEvent *event)
{
    // The event is never consumed: after the radio button is ticked, the base filter passes it on
    // so the click or key still reaches the control.
    const bool clicked = event->type() == QEvent::MouseButtonPress;
    if (clicked && watched == EditName)
        RBName->setChecked(true);
    else if ((clicked || event->type() == QEvent::KeyPress) && (watched == LBRecipes || watched == LBRecipes->viewport()))
        RBRecipe->setChecked(true);
    return TDialogFrame::eventFilter(watched, event);
}

void TSupplementDlg::ShowRecipeName(const QString &name, const QColor &color)
{
    ShowName(*LblRecipeName, name, color);
}

void TSupplementDlg::ShowSideDish(const QString &name, TItemID recipeID)
{
    // Only an identifier above zero selects a recipe. The name is written in either case, so
    // switching a saved side dish to a typed one starts from its title.
    if (recipeID > 0) {
        RBRecipe->setChecked(true);
        SelectRecipe(recipeID);
    }
    EditName->setText(name);
}

bool TSupplementDlg::NameChosen() const
{
    return RBName->isChecked();
}

QString TSupplementDlg::EnteredName() const
{
    return EditName->text();
}
