/*
 * A dialog that ticks allergens in a check list, where item i stands for bit i of TAllergens.
 * SetMode refills the list and picks the hint, title and symbol, so it must come before
 * SetAllergens. showEvent reads the view-only flag and records the ticks shown, so SetViewOnly and
 * SetAllergens belong before showing. While view-only, every click puts the recorded ticks back,
 * and OK, Cancel, the tick buttons and the action group are hidden. In Determine mode, OK is tied
 * to having at least one tick.
 */
#include "foods/AllergensDlg.h"

#include "controls/ActionMaker.h"
#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"
#include "foods/DialogSymbols.h"
#include "model/FoodRoutines.h"
#include "store/SharedImages.h"

#include <QAction>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These index into DefaultNodeImages for the recipe and food symbol labels.
constexpr int RecipeSymbol = 3;
constexpr int FoodSymbol = 6;

} // namespace

TAllergensDlg::TAllergensDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("Allergens"), opener)
    , CLAllergens(new TCheckListBox)
    , RGAction(new TRadioGroup(QStringLiteral(" Diese Eigenschaften.. "),
                               {QStringLiteral("Hi&nzuf\u00FCgen"), QStringLiteral("&Entfernen"),
                                QStringLiteral("Er&setzen")}))
    , LblHint(new TPlainLabel(QStringLiteral("Markieren Sie alle Allergene, die automatisch aus den Rezeptzutaten "
                                             "ermittelt werden sollen.")))
    , SBCheckSelectedGroups(MakeTickButton(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckSelectedGroups"),
                                           QStringLiteral("Alles markieren")))
    , SBUncheckSelectedGroups(MakeTickButton(TCheckListGlyph::UncheckAll, QStringLiteral("sbUncheckSelectedGroups"),
                                             QStringLiteral("Nichts markieren")))
    , ImgRecipe(MakeSymbolLabel(DefaultNodeImages().value(RecipeSymbol), QStringLiteral("imgRecipe")))
    , ImgFood(MakeSymbolLabel(DefaultNodeImages().value(FoodSymbol), QStringLiteral("imgFood")))
    , BtnOK(AddOkButton(*this))
    , BtnCancel(AddCancelButton(*this))
    , BtnClose(AddCloseButton(*this, QDialog::Rejected))
{
    // Both tick buttons and the list's pop-up run these two actions, so each tick command exists
    // in only one place.
    m_actions.Make(this, TAllergensAction::ActCheckAll, {QStringLiteral("Alles markieren")}, [this] { SetAllChecked(true); });
    m_actions.Make(this, TAllergensAction::ActUncheckAll, {QStringLiteral("Nichts markieren")}, [this] { SetAllChecked(false); });
    setObjectName(QStringLiteral("allergensDlg"));
    SetPlacementSection(QStringLiteral("AllergensDlg"));
    CLAllergens->setObjectName(QStringLiteral("clAllergens"));
    RGAction->setObjectName(QStringLiteral("rgAction"));
    // The first action item is the starting choice.
    RGAction->SetItemIndex(0);
    LblHint->setObjectName(QStringLiteral("lblHint"));
    LblHint->setWordWrap(true);
    // The close button belongs to the view-only layout only; showEvent decides its visibility on
    // every show.
    BtnClose->hide();

    // clicked passes a bool and trigger accepts one, so the signal connects straight through
    // without a lambda.
    connect(SBCheckSelectedGroups, &QToolButton::clicked, m_actions[TAllergensAction::ActCheckAll], &QAction::trigger);
    connect(SBUncheckSelectedGroups, &QToolButton::clicked, m_actions[TAllergensAction::ActUncheckAll], &QAction::trigger);
    CLAllergens->addActions({m_actions[TAllergensAction::ActCheckAll], m_actions[TAllergensAction::ActUncheckAll]});
    // ActionsContextMenu shows the actions added above as the list's pop-up; showEvent switches
    // this off when view-only.
    CLAllergens->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(CLAllergens, &TCheckListBox::OnClickCheck, this, &TAllergensDlg::ClickCheck);

    auto *tickButtons = new QVBoxLayout;
    tickButtons->addWidget(SBCheckSelectedGroups);
    tickButtons->addWidget(SBUncheckSelectedGroups);
    tickButtons->addStretch(1);
    auto *symbols = new QVBoxLayout;
    symbols->addWidget(ImgRecipe);
    symbols->addWidget(ImgFood);
    symbols->addStretch(1);

    // The hint spans all three columns of row 0. The list and the tick buttons span rows 1 and 2.
    // The symbols sit in row 1 and the action group at the bottom of row 2. Only row 1 and the
    // list column stretch.
    auto *layout = new QGridLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(LblHint, 0, 0, 1, 3);
    layout->addWidget(CLAllergens, 1, 0, 2, 1);
    layout->addLayout(tickButtons, 1, 1, 2, 1);
    layout->addLayout(symbols, 1, 2);
    layout->addWidget(RGAction, 2, 2, Qt::AlignBottom);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(0, 1);
    resize(420, 400);
    // Runs SetMode once so the list is filled even when a caller never sets a mode.
    SetMode(TAllergensMode::Recipes);
}

TAllergensDlg::~TAllergensDlg() = default;

void TAllergensDlg::SetMode(TAllergensMode mode)
{
    m_mode = mode;
    // The hint only shows when allergens are derived, which is the Determine mode.
    LblHint->setVisible(mode == TAllergensMode::Determine);
    setWindowTitle(mode == TAllergensMode::Determine ? QStringLiteral("Allergene ermitteln")
                                                     : QStringLiteral("Allergene bearbeiten"));
    // Determine counts as a recipe mode here: it shows the recipe symbol and the recipe texts.
    const bool foods = mode == TAllergensMode::Foods;
    ImgFood->setVisible(foods);
    ImgRecipe->setVisible(!foods);
    const QString actionHint =
        foods ? QStringLiteral("Die gew\u00E4hlten Allergene zu den Lebensmitteln hinzuf\u00FCgen, daraus entfernen "
                               "oder darin ersetzen")
              : QStringLiteral("Die gew\u00E4hlten Allergene zu den Rezepten hinzuf\u00FCgen, daraus entfernen oder "
                               "darin ersetzen");
    const QString listHint = foods ? QStringLiteral("In den Lebensmitteln enthaltene Allergene ausw\u00E4hlen")
                                   : QStringLiteral("Im Gericht enthaltene Allergene ausw\u00E4hlen");
    RGAction->setToolTip(PlainToolTip(actionHint));
    RGAction->setStatusTip(actionHint);
    CLAllergens->setToolTip(PlainToolTip(listHint));
    CLAllergens->setStatusTip(listHint);
    // Refilling unticks every item, so ticks set earlier are lost. Each item's data is its index,
    // which is also its bit.
    CLAllergens->clear();
    for (int i = 0; i < AllergenCount; ++i)
        CLAllergens->AddItem(AllergenName(TAllergen(i)), i);
}

void TAllergensDlg::SetAllergens(TAllergens allergens)
{
    // Bit i ticks item i, because SetMode added the items in bit order.
    CLAllergens->SetCheckedBits(allergens.bits());
}

TAllergens TAllergensDlg::GetAllergens() const
{
    // The checked bits are cut to 16 bits, one per allergen.
    return TAllergens::fromBits(std::uint16_t(CLAllergens->CheckedBits()));
}

TSetAction TAllergensDlg::Action() const
{
    // The radio index is cast straight to TSetAction, so the order of the items must match the
    // enum's values.
    return TSetAction(RGAction->ItemIndex());
}

void TAllergensDlg::SetAction(TSetAction action)
{
    RGAction->SetItemIndex(int(action));
}

QString TAllergensDlg::HelpTopic() const
{
    // Recipes has its own help topic; Foods and Determine share the other one.
    return m_mode == TAllergensMode::Recipes ? QStringLiteral("Dlg_Allergens") : QStringLiteral("Dlg_SetAllergens");
}

void TAllergensDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Visibility is worked out on each show from m_viewOnly, so SetViewOnly only takes effect at
    // the next show.
    const bool editing = !m_viewOnly;
    BtnOK->setVisible(editing);
    BtnCancel->setVisible(editing);
    SBCheckSelectedGroups->setVisible(editing);
    SBUncheckSelectedGroups->setVisible(editing);
    RGAction->setVisible(editing);
    BtnClose->setVisible(m_viewOnly);
    BtnOK->setDefault(editing);
    BtnClose->setDefault(m_viewOnly);
    // OK starts enabled on each show; only UpdateOkButton, after a tick change, can disable it
    // again.
    BtnOK->setEnabled(true);
    if (m_viewOnly) {
        setWindowTitle(QStringLiteral("Allergene"));
        CLAllergens->setContextMenuPolicy(Qt::NoContextMenu);
        // The ticks present at showing are what ClickCheck restores, so SetAllergens must come
        // before the dialog shows.
        m_initialChecks = GetAllergens();
    }
}

void TAllergensDlg::SetAllChecked(bool checked)
{
    // Used by both tick actions; in Determine mode, unticking everything also disables OK.
    CLAllergens->SetAllChecked(checked);
    UpdateOkButton();
}

void TAllergensDlg::ClickCheck()
{
    // View-only, any click is undone by writing the recorded ticks back.
    if (m_viewOnly)
        SetAllergens(m_initialChecks);
    else
        UpdateOkButton();
}

// Deriving allergens needs at least one to derive.
void TAllergensDlg::UpdateOkButton()
{
    // Other modes never change OK's enabled state here.
    if (m_mode == TAllergensMode::Determine)
        BtnOK->setEnabled(CLAllergens->CheckedCount() > 0);
}
