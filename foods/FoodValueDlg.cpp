/*
 * Shows and edits one recipe's per-portion nutrient values in a TFoodValueGrid bound to the
 * dialog's own m_values, with labels for the name, portion count and portion weight. Calculate,
 * copy, paste and clear are QActions on the grid's context menu that buttons also trigger; each
 * changes m_values and then refills the grid. The caller sets the name, portions, weight,
 * view-only mode and calculation offer before showing; showEvent then picks the visible buttons,
 * rebinds the grid and sets focus. done commits or drops the open cell's text and saves the row
 * units before the dialog closes.
 */
#include "foods/FoodValueDlg.h"

#include "controls/ActionMaker.h"
#include "controls/DialogButtons.h"
#include "controls/FoodFieldRanges.h"
#include "controls/PlainText.h"
#include "foods/FoodValueGrid.h"
#include "foods/FoodValuesText.h"
#include "util/AmountText.h"
#include "util/PromptService.h"
#include "util/slots/RecipeSlots.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPushButton *makeButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // With auto-default off, Enter in the grid does not press these buttons; showEvent chooses the
    // default button.
    button->setAutoDefault(false);
    return button;
}

QToolButton *makeSpeedButton(QAction *action, const QString &name, const QString &text, const QString &hint,
                             QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(PlainToolTip(hint));
    button->setStatusTip(hint);
    button->setAutoRaise(true);
    // Clicks trigger the action, so button and context menu run the same slot.
    QObject::connect(button, &QToolButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

QString PortionWeightText(double grams)
{
    // The negated test also catches zero, negative values and NaN, all shown as "unbekannt".
    if (!(grams > 0))
        return QStringLiteral("unbekannt");
    // nearbyint rounds half to even in the default rounding mode; below half
    // a gram the weight keeps the digits that show it.
    const double whole = std::nearbyint(grams);
    // Example: 2.5 rounds to 2 and 3.5 to 4; 0.3 rounds to 0, so the unrounded 0.3 is passed
    // instead.
    return AmountToStr(whole > 0 ? whole : grams, DecimalForm(0, true)) + QStringLiteral(" Gramm");
}

// Labels and buttons built with a null parent get one when createBody adds them to layouts.
// Abbruch and Schließen both run the cancel command; showEvent shows only one of them.
TFoodValueDlg::TFoodValueDlg(QWidget *opener)
    : TDialogFrame(QStringLiteral("FoodValues"), opener)
    , LblDescr(new TPlainLabel(QStringLiteral("Rezept:")))
    , LblDatasetName(new TPlainLabel)
    , LblNumPortions(new TPlainLabel)
    , LblWeightPerPortion(new TPlainLabel)
    , BtnCalculate(makeButton(QStringLiteral("Berechnen"), QStringLiteral("btnCalculate"), nullptr))
    , m_grid(new TFoodValueGrid)
    , m_btnClear(makeButton(QStringLiteral("Alles l\u00F6schen"), QStringLiteral("btnClear"), nullptr))
    , m_btnOK(Buttons()->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole))
    , m_btnCancel(Buttons()->addButton(QStringLiteral("&Abbruch"), QDialogButtonBox::RejectRole))
    , m_btnClose(Buttons()->addButton(QStringLiteral("S&chlie\u00DFen"), QDialogButtonBox::RejectRole))
{
    setObjectName(QStringLiteral("foodValueDlg"));
    SetPlacementSection(QStringLiteral("FoodValueDlg"));
    setWindowTitle(QStringLiteral("N\u00E4hrwerte"));
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    ConnectOkCommand(*m_btnOK, *this);
    ConnectCancelCommand(*m_btnCancel, *this);
    ConnectCancelCommand(*m_btnClose, *this);

    // The actions must exist before the speed buttons, which take the action pointers.
    CreateActions();
    using A = TFoodValueAction;
    m_sbCopy = makeSpeedButton(m_actions[A::ActCopy], QStringLiteral("sbCopy"), QStringLiteral("Kopieren"),
                               QStringLiteral("N\u00E4hrwerte in die Zwischenablage kopieren"), this);
    m_sbPaste = makeSpeedButton(m_actions[A::ActPaste], QStringLiteral("sbPaste"), QStringLiteral("Einf\u00FCgen"),
                                QStringLiteral("N\u00E4hrwerte aus der Zwischenablage einf\u00FCgen"), this);
    connect(m_btnClear, &QPushButton::clicked, m_actions[A::ActClear], &QAction::trigger);
    connect(BtnCalculate, &QPushButton::clicked, m_actions[A::ActCalculate], &QAction::trigger);
    // Calculate stays hidden until OfferCalculation shows it.
    BtnCalculate->hide();

    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(createBody());
    // A portion may hold more than 100 g of a nutrient.
    m_grid->Model().SetPerPortion(true);
    // The grid holds a pointer to m_values, which the dialog owns and keeps for its whole life.
    m_grid->SetValues(&m_values);
    // Initial labels show "-" and "unbekannt" until the caller sets real values.
    SetNumPortions(0);
    SetWeightPerPortion(0);
}

TFoodValueDlg::~TFoodValueDlg() = default;

QWidget *TFoodValueDlg::createBody()
{
    auto *body = new QWidget;
    LblDescr->setObjectName(QStringLiteral("lblDescr"));
    LblDatasetName->setObjectName(QStringLiteral("lblDatasetName"));
    QFont bold = LblDatasetName->font();
    bold.setBold(true);
    LblDatasetName->setFont(bold);
    LblNumPortions->setObjectName(QStringLiteral("lblNumPortions"));
    LblWeightPerPortion->setObjectName(QStringLiteral("lblWeightPerPortion"));

    auto *facts = new QGridLayout;
    facts->addWidget(LblDescr, 0, 0);
    facts->addWidget(LblDatasetName, 0, 1);
    facts->addWidget(new TPlainLabel(QStringLiteral("Anzahl Portionen:")), 1, 0);
    facts->addWidget(LblNumPortions, 1, 1);
    facts->addWidget(new TPlainLabel(QStringLiteral("Gewicht einer Portion:")), 2, 0);
    facts->addWidget(LblWeightPerPortion, 2, 1);
    // The value column takes all extra width, so the captions stay narrow.
    facts->setColumnStretch(1, 1);

    auto *commands = new QVBoxLayout;
    auto *clipboardButtons = new QHBoxLayout;
    clipboardButtons->addWidget(m_sbCopy);
    clipboardButtons->addWidget(m_sbPaste);
    commands->addLayout(clipboardButtons);
    commands->addWidget(m_btnClear);
    commands->addWidget(BtnCalculate);
    commands->addStretch(1);

    auto *gridRow = new QHBoxLayout;
    gridRow->addWidget(m_grid);
    gridRow->addLayout(commands);
    gridRow->addStretch(1);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(facts);
    layout->addSpacing(6);
    layout->addWidget(new TPlainLabel(QStringLiteral("N\u00E4hrwerte, Vitamine und Mineralstoffe pro Portion:")));
    layout->addLayout(gridRow, 1);
    return body;
}

void TFoodValueDlg::CreateActions()
{
    using W = TFoodValueDlg;
    using A = TFoodValueAction;
    m_actions.Make(this, A::ActCalculate, {QStringLiteral("Berechnen")}, &W::Calculate);
    m_actions.Make(this, A::ActCopy, {QStringLiteral("Werte kopieren")}, &W::CopyValues);
    m_actions.Make(this, A::ActPaste, {QStringLiteral("Werte einf\u00FCgen")}, &W::PasteValues);
    m_actions.Make(this, A::ActClear, {QStringLiteral("Alles l\u00F6schen")}, &W::ClearValues);
    // Adding the actions to the grid makes them its context menu once UpdateActions sets
    // ActionsContextMenu.
    for (const A id : {A::ActCalculate, A::ActCopy, A::ActPaste, A::ActClear})
        m_grid->addAction(m_actions[id]);
}

// The popup follows the buttons: the caller decides about Calculate, view-only
// mode about the rest.
void TFoodValueDlg::UpdateActions()
{
    QAction *calculate = m_actions[TFoodValueAction::ActCalculate];
    // isHidden reads the explicit hide state, which holds even while the dialog itself is not yet
    // shown.
    calculate->setVisible(!m_viewOnly && !BtnCalculate->isHidden());
    calculate->setEnabled(BtnCalculate->isEnabled());
    // View-only mode removes the context menu, so none of the commands can be reached from the
    // grid.
    m_grid->setContextMenuPolicy(m_viewOnly ? Qt::NoContextMenu : Qt::ActionsContextMenu);
}

void TFoodValueDlg::SetNumPortions(std::uint16_t count)
{
    m_numPortions = count;
    // Zero portions shows "-".
    LblNumPortions->setText(count == 0 ? QStringLiteral("-") : QString::number(count));
}

void TFoodValueDlg::SetWeightPerPortion(double grams)
{
    m_weightPerPortion = grams;
    LblWeightPerPortion->setText(PortionWeightText(grams));
}

void TFoodValueDlg::SetViewOnly(bool viewOnly)
{
    m_viewOnly = viewOnly;
    // The flag is kept here for showEvent, and the grid gets it too so its cells can follow.
    m_grid->SetViewOnly(viewOnly);
}

void TFoodValueDlg::SetDatasetName(const QString &name, const QColor &color)
{
    LblDatasetName->setText(name);
    // A group's colour is a pale tint: the name stands on it, as in the other
    // dialogs that name a recipe.
    QPalette palette = LblDatasetName->palette();
    // An invalid colour falls back to the dialog's window colour with autofill off, so the label
    // looks plain.
    palette.setColor(QPalette::Window, color.isValid() ? color : this->palette().color(QPalette::Window));
    LblDatasetName->setAutoFillBackground(color.isValid());
    LblDatasetName->setPalette(palette);
}

void TFoodValueDlg::SetDescription(const QString &caption)
{
    LblDescr->setText(caption);
}

void TFoodValueDlg::OfferCalculation(bool visible, bool enabled)
{
    // showEvent hides the button again in view-only mode whatever is set here.
    BtnCalculate->setVisible(visible);
    BtnCalculate->setEnabled(enabled);
}

int TFoodValueDlg::UnitRow() const
{
    return m_grid->UnitRow();
}

void TFoodValueDlg::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    const bool editing = !m_viewOnly;
    m_btnClear->setVisible(editing);
    m_sbCopy->setVisible(editing);
    m_sbPaste->setVisible(editing);
    m_btnOK->setVisible(editing);
    m_btnCancel->setVisible(editing);
    m_btnClose->setVisible(m_viewOnly);
    // The help button stays visible only when editing and when it was already visible.
    HelpButton()->setVisible(editing && HelpButton()->isVisible());
    if (m_viewOnly)
        BtnCalculate->hide();
    m_btnOK->setDefault(editing);
    m_btnClose->setDefault(m_viewOnly);
    // The grid is rebound on each show so it reflects m_values as the caller left them.
    m_grid->SetValues(&m_values);
    UpdateActions();
    // Focus goes to Close in view-only mode and to the grid when editing.
    if (m_viewOnly)
        m_btnClose->setFocus();
    else
        m_grid->setFocus();
}

void TFoodValueDlg::keyPressEvent(QKeyEvent *event)
{
    // No help in view-only mode.
    if (m_viewOnly && event->key() == Qt::Key_F1)
        return;
    TDialogFrame::keyPressEvent(event);
}

void TFoodValueDlg::Calculate()
{
    // With no recalculation slot set, Calculate does nothing.
    const auto &recalculate = RecipeSlots().RecalculateRecipeNutrients;
    if (!recalculate)
        return;
    recalculate(m_values);
    m_grid->FillValueGrid();
}

void TFoodValueDlg::CopyValues()
{
    // The open cell is committed first so the copied text includes what was typed; a refused text
    // stops the copy.
    if (!m_grid->CommitTypedValue())
        return;
    QGuiApplication::clipboard()->setText(FoodValuesToText(m_values));
}

void TFoodValueDlg::PasteValues()
{
    TFoodValues pasted;
    // pasted starts as a copy of the current values, so a failed read leaves m_values untouched.
    pasted.AssignFrom(m_values);
    if (!FoodValuesFromText(QGuiApplication::clipboard()->text(), pasted)) {
        PromptService().ShowError(QStringLiteral("Die Zwischenablage enth\u00E4lt keine N\u00E4hrwerte"));
        return;
    }
    // A number its row cannot hold per portion is not filled in.
    KeepWhatNutrientFieldsCannotHold(pasted, m_values, NumberRange::MilligramsPerPortion);
    // m_values is replaced only after the range check above.
    m_values.AssignFrom(pasted);
    m_grid->FillValueGrid();
}

void TFoodValueDlg::ClearValues()
{
    // Clearing needs no confirmation and is undone only by cancelling the dialog.
    m_values.Clear();
    m_grid->FillValueGrid();
}

// The row units are kept whatever the result.
void TFoodValueDlg::done(int result)
{
    // OK takes what was typed into the open cell, or stays for its mending.
    if (result == QDialog::Accepted && !m_grid->CommitTypedValue())
        return;
    // On any other result the typed text is dropped rather than committed.
    if (result != QDialog::Accepted)
        m_grid->DropTypedValue();
    // The units are saved before the base done closes the dialog, whether it was accepted or not.
    m_grid->SaveValueUnits();
    TDialogFrame::done(result);
}
