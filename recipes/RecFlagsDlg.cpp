/*
 * Runs the recipe properties dialog on TRecipeSetDlg's check list. In Change mode it lists every
 * recipe flag and shows the action group. In Determine mode it lists only the first FoodFlagRows
 * flags with a hint, and OK works only while one is ticked. SetMode clears the list, so SetFlags
 * must come after it. In display-only mode showEvent hides the editing controls and snapshots the
 * ticks, and clickCheck puts a clicked row back from that snapshot.
 */
#include "recipes/RecFlagsDlg.h"

#include "controls/CheckListBox.h"
#include "controls/DialogButtons.h"
#include "controls/PlainText.h"
#include "controls/RadioGroup.h"
#include "controls/TickButton.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The properties foods carry too, which the ingredients can pass on.
constexpr int FoodFlagRows = 4;

} // namespace

// CLFlags is the base dialog's CheckList under another name. The tick buttons and the two pop-up
// actions both call checkAll. The constructor ends in Change mode with the list filled.
TRecFlagsDlg::TRecFlagsDlg(QWidget *opener)
    : TRecipeSetDlg(QStringLiteral("RecipeFlags"), QStringLiteral("Rezepteigenschaften:"),
                    QStringLiteral(" Diese Eigenschaften.. "), opener)
    , CLFlags(CheckList)
    , SBCheckSelectedGroups(MakeTickButton(TCheckListGlyph::CheckAll, QStringLiteral("sbCheckSelectedGroups"),
                                           QStringLiteral("Alle Eintr\u00E4ge in der Liste aktivieren")))
    , SBUncheckSelectedGroups(MakeTickButton(TCheckListGlyph::UncheckAll, QStringLiteral("sbUncheckSelectedGroups"),
                                             QStringLiteral("Alle Eintr\u00E4ge in der Liste deaktivieren")))
    , LblHint(new TPlainLabel(QStringLiteral("Markieren Sie alle Rezept-Eigenschaften, die automatisch aus den "
                                             "Eigenschaften der Rezeptzutaten ermittelt werden sollen."),
                              Body()))
    , BtnClose(Buttons()->addButton(QStringLiteral("S&chlie\u00DFen"), QDialogButtonBox::RejectRole))
{
    setObjectName(QStringLiteral("recFlagsDlg"));
    SetPlacementSection(QStringLiteral("RecFlagsDlg"));
    CLFlags->setObjectName(QStringLiteral("clFlags"));
    CLFlags->setToolTip(QStringLiteral("Rezepteigenschaften ausw\u00E4hlen"));
    CLFlags->setStatusTip(CLFlags->toolTip());
    m_actions.Make(this, TRecFlagsAction::MItemFlgAlles, {QStringLiteral("Alles markieren")}, [this] { checkAll(true); });
    m_actions.Make(this, TRecFlagsAction::MItemFlgNichts, {QStringLiteral("Nichts markieren")}, [this] { checkAll(false); });
    CLFlags->addActions({m_actions[TRecFlagsAction::MItemFlgAlles], m_actions[TRecFlagsAction::MItemFlgNichts]});
    LblHint->setObjectName(QStringLiteral("lblHint"));
    LblHint->setWordWrap(true);
    BtnClose->setObjectName(QStringLiteral("btnClose"));
    // Hidden here; showEvent shows it only in display-only mode, where it is the one way to close.
    BtnClose->hide();
    ConnectCancelCommand(*BtnClose, *this);

    auto *ticks = new QVBoxLayout;
    ticks->addWidget(SBCheckSelectedGroups);
    ticks->addWidget(SBUncheckSelectedGroups);
    ticks->addStretch(1);
    Grid()->addLayout(ticks, 1, 1);
    Grid()->addWidget(LblHint, 3, 0, 1, 2);

    // Every tick click goes through clickCheck, which either reverts it or updates OK.
    connect(CLFlags, &TCheckListBox::OnClickCheck, this, &TRecFlagsDlg::clickCheck);
    ConnectCheckedCommand(*SBCheckSelectedGroups, *this, [this] { checkAll(true); });
    ConnectCheckedCommand(*SBUncheckSelectedGroups, *this, [this] { checkAll(false); });
    SetMode(TRecFlagsMode::Change);
}

TRecFlagsDlg::~TRecFlagsDlg() = default;

// Ends with enableOK because the refilled list has no ticks: in Determine mode that leaves OK
// disabled, with 4 rows and 0 ticked.
void TRecFlagsDlg::SetMode(TRecFlagsMode mode)
{
    m_mode = mode;
    CLFlags->clear();
    const bool change = mode == TRecFlagsMode::Change;
    RGAction->setVisible(change);
    LblHint->setVisible(!change);
    setWindowTitle(change ? QStringLiteral("Eigenschaften \u00E4ndern") : QStringLiteral("Eigenschaften ermitteln"));
    const int rows = change ? RecipeFlagCount : FoodFlagRows;
    for (int i = 0; i < rows; ++i)
        CLFlags->AddItem(RecipeFlagName(TRecipeFlag(i)), i);
    enableOK();
}

// CheckedBits is narrowed to the 8 bits that TRecipeFlags holds.
TRecipeFlags TRecFlagsDlg::GetFlags() const
{
    return TRecipeFlags::fromBits(std::uint8_t(CLFlags->CheckedBits()));
}

void TRecFlagsDlg::SetFlags(TRecipeFlags flags)
{
    CLFlags->SetCheckedBits(flags.bits());
    enableOK();
}

QString TRecFlagsDlg::HelpTopic() const
{
    return m_mode == TRecFlagsMode::Determine ? QStringLiteral("Dlg_SetRecipeFlags")
                                              : QStringLiteral("Dlg_RecipeFlags");
}

void TRecFlagsDlg::showEvent(QShowEvent *event)
{
    // The base runs first; the visibility set below then overrides what it chose.
    TRecipeSetDlg::showEvent(event);
    const bool editing = !m_displayOnly;
    // Help stays hidden once hidden and is hidden while display-only.
    HelpButton()->setVisible(HelpButton()->isVisible() && editing);
    BtnClose->setVisible(m_displayOnly);
    BtnOK->setVisible(editing);
    BtnCancel->setVisible(editing);
    SBCheckSelectedGroups->setVisible(editing);
    SBUncheckSelectedGroups->setVisible(editing);
    RGAction->setVisible(editing && m_mode == TRecFlagsMode::Change);
    // Without the context menu, the two mark-all actions cannot be used in display-only mode.
    CLFlags->setContextMenuPolicy(editing ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    if (m_displayOnly) {
        setWindowTitle(QStringLiteral("Eigenschaften"));
        // The snapshot is retaken at each show, after the caller has set the flags.
        m_savedChecks.clear();
        for (int row = 0; row < CLFlags->count(); ++row)
            m_savedChecks.append(CLFlags->Checked(row));
    }
}

void TRecFlagsDlg::keyPressEvent(QKeyEvent *event)
{
    // F1 opens help only while its button is offered.
    if (event->key() == Qt::Key_F1 && HelpButton()->isHidden()) {
        // Accepting swallows the key, so the base handler never opens help.
        event->accept();
        return;
    }
    TRecipeSetDlg::keyPressEvent(event);
}

void TRecFlagsDlg::clickCheck(int row)
{
    // The row is reverted from the snapshot; a row past the snapshot keeps the click.
    if (m_displayOnly) {
        if (row < m_savedChecks.size())
            CLFlags->SetChecked(row, m_savedChecks.at(row));
        return;
    }
    enableOK();
}

void TRecFlagsDlg::checkAll(bool checked)
{
    CLFlags->SetAllChecked(checked);
    enableOK();
}

void TRecFlagsDlg::enableOK()
{
    // Change mode always allows OK; Determine with 0 ticked disables it.
    BtnOK->setEnabled(m_mode != TRecFlagsMode::Determine || CLFlags->CheckedCount() > 0);
}
