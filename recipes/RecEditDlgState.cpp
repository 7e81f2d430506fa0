/*
 * Keeps the editor's window state. The modified mark is the OK action's enabled state, and
 * FUndoRecipe holds a single undo snapshot. The file also covers the picture pane, the description
 * and splitter layout, settings in the user's ini file, and the dialog's life from its first show
 * to its close. FormShow runs once, at the first show, and fills lists, settings and the recipe
 * with FEventsOn false, so the filling doesn't count as a change. Every close passes through done.
 * It asks about unsaved changes, writes settings, hands an accepted recipe to m_takeOver, and only
 * then closes.
 */
#include "recipes/RecEditDlg.h"

#include "controls/ColumnFit.h"
#include "controls/DialogButtons.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "controls/FormFill.h"
#include "controls/HelpRouter.h"
#include "controls/OutOfMemoryGuard.h"
#include "controls/PropertyEditLink.h"
#include "controls/QZGradient.h"
#include "controls/WindowPlacement.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/MachineFaults.h"
#include "recipes/PortionCategories.h"
#include "util/IniList.h"
#include "util/NodeData.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

using A = TRecEditAction;

namespace {

// The ini section every setting of this dialog is read from and written to.
const QString Section = QStringLiteral("RecEditDlg");
// Least heights in pixels that SBShowRecDescriptionClick keeps for the steps pane and the
// ingredients pane.
constexpr int MinimumStepsHeight = 100;
constexpr int MinimumIngredientsHeight = 100;
constexpr int DescriptionMargin = 6;

} // namespace

// The modified state

void TRecEditDlg::EditNameChange()
{
    // Changes made while FEventsOn is false, as during filling, leave the recipe unmarked.
    if (!FEventsOn)
        return;
    m_cellTyping->Changed();
    // The enabled OK action is the modified mark that Modified() reads and that done asks about.
    Action(A::SBOk)->setEnabled(true);
    UpdateActions();
}

bool TRecEditDlg::Modified() const
{
    return Action(A::SBOk)->isEnabled();
}

// Undo

void TRecEditDlg::UpdateUndoActions(bool enabled, const QString &caption)
{
    Action(A::MItemBeaRueckgaengig)->setEnabled(enabled);
    Action(A::MItemBeaRueckgaengig)
        ->setText(enabled ? QStringLiteral("Rückgängig: ") + caption : QStringLiteral("Rückgängig"));
    Action(A::SBUndo)->setEnabled(enabled);
}

// A non-empty caption copies the form into FUndoRecipe and offers undo under that caption. An
// empty caption only switches undo off and leaves the snapshot as it is. There is one snapshot,
// and each new one replaces the last.
void TRecEditDlg::SaveUndo(const QString &caption)
{
    if (!caption.isEmpty())
        FormToRecipe(FUndoRecipe.get());
    UpdateUndoActions(!caption.isEmpty(), caption);
}

void TRecEditDlg::MItemBeaRueckgaengigClick()
{
    if (!Action(A::MItemBeaRueckgaengig)->isEnabled())
        return;
    // Undo stays enabled afterwards, so using it again restores the same snapshot once more.
    RecipeToForm(FUndoRecipe.get());
}

// Pictures

void TRecEditDlg::ShowImage(int index)
{
    // An index outside 0..count-1 hides the picture and its buttons and sets FImageIndex to -1.
    // Example: index 1 of 3 shows "Bild 2/3" and enables previous, move-to-top, next and
    // move-to-bottom, because 1 > 0 and 1 < 2. Marking a main picture needs more than one picture.
    const int count = FImages->Count();
    const bool shown = index >= 0 && index < count;
    FImageIndex = shown ? index : -1;
    ImgImage->setVisible(shown);
    LblImgNumber->setVisible(shown);
    if (shown) {
        // The picture is converted to RGB888 and fitted into an image the size of the label, so
        // the label never scales it.
        FImageBitmap = FImages->Items(index)->Picture().convertToFormat(QImage::Format_RGB888);
        QImage fitted(ImgImage->size(), QImage::Format_RGB888);
        CopyPictureFitted(FImageBitmap, fitted);
        ImgImage->setPixmap(QPixmap::fromImage(fitted));
        LblImgNumber->setText(QStringLiteral("Bild %1/%2").arg(FImageIndex + 1).arg(count));
    } else {
        FImageBitmap = QImage();
        ImgImage->clear();
    }
    SBImageDelete->setVisible(FImageIndex >= 0);
    for (QToolButton *button :
         {SBImageMain, SBImageMoveTop, SBImageMoveBottom, SBImageLink, SBImageClear, SBImagePrev, SBImageNext})
        button->setVisible(shown);
    SBImageMain->setEnabled(count > 1);
    SBImageMain->setChecked(shown && FImages->Items(FImageIndex)->IsMain());
    SBImageMoveTop->setEnabled(FImageIndex > 0);
    SBImagePrev->setEnabled(FImageIndex > 0);
    SBImageMoveBottom->setEnabled(shown && FImageIndex < count - 1);
    SBImageNext->setEnabled(shown && FImageIndex < count - 1);
    SBImageClear->setEnabled(shown);
    // Linking a picture with a step needs a selected step row.
    const bool stepSelected = VTOperations->selectionModel() && VTOperations->selectionModel()->hasSelection();
    m_pictureLink.PictureSide = count > 1 && stepSelected;
    // Down while the first selected step is linked with the shown picture.
    const QModelIndexList steps = TRecipeRows::InTreeOrder(*m_operationModel, SelectedRows(*VTOperations));
    m_pictureLink.Linked = shown && !steps.isEmpty()
                           && SameID(NodeDataOf(steps.first())->Values[3], FImages->Items(FImageIndex)->ID());
    // The link button and the actions are refreshed after the link state is set, so they see the
    // new values.
    ShowPictureLink();
    UpdateActions();
}

// Portion sizes

std::uint16_t TRecEditDlg::PortionMask() const
{
    // Sets bit i for each checked type. Example: types 0 and 2 checked give 0b101, which is 5.
    std::uint8_t types = 0;
    for (int i = 0; i < RecipeTypeCount; ++i)
        types |= std::uint8_t(CLTypes->GetChecked(i) ? 1u << i : 0u);
    return PortionCategoryMask(TRecipeTypes::fromBits(types));
}

// The layout of the description

void TRecEditDlg::SBShowRecDescriptionClick()
{
    // Shows or hides every direct child row of the description except the name label and name
    // edit, together with the picture pane; the ID label stays hidden either way. When the
    // description is shown, the steps pane's height is stored. When it is hidden, that height
    // comes back if it is at least MinimumStepsHeight.
    const bool down = Action(A::SBShowRecDescription)->isChecked();
    QList<int> sizes = SplitterMain->sizes();
    if (down && sizes.size() > 2)
        FStepsPanelHeight = sizes[2];
    for (QWidget *row : PanelRecDescription->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (row != PanelNameL && row != static_cast<QWidget *>(EditName))
            row->setVisible(down);
    }
    PanelImage->setVisible(down);
    LblID->hide();
    // The description ends 6 pixels below its last shown field.
    QLayout *description = PanelRecDescription->layout();
    description->setContentsMargins(0, 0, 0, DescriptionMargin);
    PanelRecDescription->setFixedHeight(description->sizeHint().height());
    // The ingredients keep their least height; the steps get what remains, at least their own.
    PanelRecIngredients->setMinimumHeight(MinimumIngredientsHeight);
    if (sizes.size() < 3)
        return;
    if (!down && FStepsPanelHeight >= MinimumStepsHeight)
        sizes[2] = FStepsPanelHeight;
    const int total = sizes[0] + sizes[1] + sizes[2];
    if (total <= 0)
        return;
    // The upper pane's layout takes the shown and hidden fields first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    sizes[0] = SplitterMain->widget(0)->sizeHint().height();
    // Example: a total of 600, a top pane of 250 and steps of 300 gives 250+300+100 > 600. The
    // steps then become max(100, 600-250-100) = 250, and the ingredients get 600-250-250 = 100.
    if (sizes[0] + sizes[2] + MinimumIngredientsHeight > total)
        sizes[2] = std::max(MinimumStepsHeight, total - sizes[0] - MinimumIngredientsHeight);
    sizes[1] = std::max(0, total - sizes[0] - sizes[2]);
    SplitterMain->setSizes(sizes);
}

// Settings

void TRecEditDlg::LoadEditorSettings()
{
    // A missing or unreadable file leaves everything as built. Each read's last argument is its
    // default, and -1 stands for a width or height never stored, which is ignored.
    TIniList ini;
    const QString fileName = UserSettingsFile();
    if (!QFileInfo(fileName).isFile() || !ini.LoadFromFile(fileName))
        return;
    const int nameWidth = int(ini.ReadInteger(Section, QStringLiteral("PanelNameL_Width"), -1));
    if (nameWidth > 0)
        PanelNameL->setFixedWidth(nameWidth);
    CBByPortion->setChecked(ini.ReadBool(Section, QStringLiteral("CBByPortion_Checked"), true));
    Action(A::MItemBeaSchnelleBearbeitung)
        ->setChecked(ini.ReadBool(Section, QStringLiteral("MItemBeaSchnelleBearbeitung_Checked"), true));
    Action(A::SBShowRecDescription)
        ->setChecked(ini.ReadBool(Section, QStringLiteral("SBShowRecDescription_Down"), true));
    LBIngrLegend->setVisible(ini.ReadBool(Section, QStringLiteral("LBIngrLegend_Visible"), false));
    PanelIngrHints->setVisible(ini.ReadBool(Section, QStringLiteral("PanelIngrHints_Visible"), true));
    QList<int> sizes = SplitterMain->sizes();
    const int stepsHeight = int(ini.ReadInteger(Section, QStringLiteral("PanelRecOperations_Height"), -1));
    if (stepsHeight > 0 && sizes.size() > 2) {
        sizes[2] = stepsHeight;
        SplitterMain->setSizes(sizes);
    }
    ReadUserColumnWidths(*VTIngredients, ini, Section, QStringLiteral("IngredientListColumnWidth"));
    ReadUserColumnWidths(*VTOperations, ini, Section, QStringLiteral("OperationListColumnWidth"));
    RestoreWindowPlacement(*this, ini, Section);
}

// Loads the existing file first so that other sections in it survive. If an existing file fails to
// load, nothing is written, so that file is not overwritten.
void TRecEditDlg::SaveEditorSettings()
{
    SaveFaults::Check(SaveFaults::TStep::WindowSettings);
    TIniList ini;
    const QString fileName = UserSettingsFile();
    if (QFileInfo(fileName).isFile() && !ini.LoadFromFile(fileName))
        return;
    ini.WriteInteger(Section, QStringLiteral("PanelNameL_Width"), PanelNameL->width());
    ini.WriteBool(Section, QStringLiteral("CBByPortion_Checked"), CBByPortion->isChecked());
    ini.WriteBool(Section, QStringLiteral("MItemBeaSchnelleBearbeitung_Checked"),
                  Action(A::MItemBeaSchnelleBearbeitung)->isChecked());
    ini.WriteBool(Section, QStringLiteral("SBShowRecDescription_Down"), Action(A::SBShowRecDescription)->isChecked());
    ini.WriteBool(Section, QStringLiteral("LBIngrLegend_Visible"), !LBIngrLegend->isHidden());
    ini.WriteBool(Section, QStringLiteral("PanelIngrHints_Visible"), !PanelIngrHints->isHidden());
    const QList<int> sizes = SplitterMain->sizes();
    ini.WriteInteger(Section, QStringLiteral("PanelRecOperations_Height"),
                     sizes.size() > 2 ? sizes[2] : PanelRecOperations->height());
    WriteUserColumnWidths(*VTIngredients, ini, Section, QStringLiteral("IngredientListColumnWidth"));
    WriteUserColumnWidths(*VTOperations, ini, Section, QStringLiteral("OperationListColumnWidth"));
    SaveWindowPlacement(*this, ini, Section);
    // Creates the settings folder when it doesn't exist yet, then writes the file as UTF-8.
    QDir().mkpath(QFileInfo(fileName).path());
    ini.SetUtf8(true);
    ini.SaveToFile(fileName);
}

// Life cycle

void TRecEditDlg::showEvent(QShowEvent *event)
{
    // FormShow runs only at the first show, even though the dialog can be shown again.
    if (!m_shown) {
        m_shown = true;
        (void)FillFormAsShown(*this, [this] { FormShow(); });
    }
    QDialog::showEvent(event);
}

void TRecEditDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape and the platform's other cancel keys go to CancelThroughTheDoor instead of QDialog's
    // own handling.
    if (event->matches(QKeySequence::Cancel)) {
        CancelThroughTheDoor(*this);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRecEditDlg::closeEvent(QCloseEvent *event)
{
    // The close event goes wholly to CloseThroughTheDoor; QDialog's own handler is not called.
    CloseThroughTheDoor(*this, *event);
}

bool TRecEditDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps GradToolbar covering the whole toolbar after each resize. The event is still passed on
    // afterwards.
    if (watched == Toolbar && event->type() == QEvent::Resize)
        GradToolbar->setGeometry(Toolbar->rect());
    return QDialog::eventFilter(watched, event);
}

void TRecEditDlg::FormShow()
{
    // Filling the choice lists is no change of the recipe.
    FEventsOn = false;
    const bool help = HelpAvailable();
    Action(A::SBHelp)->setVisible(help);
    MItemHilfe->menuAction()->setVisible(help);
    const QList<int> sizes = SplitterMain->sizes();
    // Taken before LoadEditorSettings can change the splitter, so a stored height replaces it only
    // through that call.
    FStepsPanelHeight = sizes.size() > 2 ? sizes[2] : 0;
    FillChoiceLists();
    LoadEditorSettings();
    SetupUserFields();
    // This BeginUpdate is matched by the EndUpdate in SaveForm.
    FRecipe->BeginUpdate();
    FSavedPortions = FRecipe->Portions();
    RecipeToForm(FRecipe.get());
    // Switched off once more after RecipeToForm, so the preset kind, the portions and the layout
    // calls below don't mark a change either.
    FEventsOn = false;
    if (!FPresetKind.isEmpty()) {
        ShowKind(FPresetKind);
        ComboKindChange();
    }
    LblUnknownUnits->setVisible(!FUnitsKnown);
    SENumPortionsChange();
    SBShowRecDescriptionClick();
    // The toolbar's buttons show the other windows' state and which are missing.
    MItemAnsichtClick();
    UpdateRecipeButtons();
    FEventsOn = true;
}

bool TRecEditDlg::SaveForm()
{
    // A name made only of spaces counts as empty. Focus moves to the name field so it can be typed
    // at once.
    if (EditName->text().trimmed().isEmpty()) {
        PromptService().ShowError(QStringLiteral("Bitte einen Namen für das Rezept eingeben."));
        EditName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Also reached by Enter in the group box, past the commands' door.
    if (!EndOpenCellEdits(*this))
        return false;
    // Whatever the query's answer, the form is saved.
    if (SENumPortions->value() != FSavedPortions && (EditCost->Value() > 0 || EditCaloricValue->Value() > 0))
        MItemRezBerAuswahlClick(false);
    // The update bracket opened in FormShow ends before the form is copied into FRecipe.
    FRecipe->EndUpdate();
    SaveFaults::Check(SaveFaults::TStep::ReadForm);
    FormToRecipe(FRecipe.get());
    // Only changes reach a save, also those of rows or steps alone, which no setter stamps.
    FRecipe->StampAndChange();
    // The change mark stays until the window closed with the recipe taken over.
    return true;
}

void TRecEditDlg::MItemRezSpeichernClick()
{
    // SaveForm only writes the recipe; done(Accepted) then hands it over and closes.
    if (SaveForm())
        done(Accepted);
}

void TRecEditDlg::MItemRezVerwerfenClick()
{
    // Still goes through done, which asks about unsaved changes before discarding.
    done(Rejected);
}

// Every way of closing ends here, the discard command too: with unsaved
// changes the user decides whether they are taken over, dropped, or the window
// stays open.
void TRecEditDlg::done(int result)
{
    // The title bar, Escape and the commands close through here: what a cell
    // holds counts, and a slip there is told before the question. Saving stops
    // at it; only a discard goes on.
    const bool taken = EndOpenCellEdits(*this);
    if (result == Accepted && !taken)
        return;
    // With changes marked and no save requested, Yes saves and turns the close into Accepted. No
    // closes without saving, and Cancel keeps the window open. A Yes fails when a cell edit failed
    // or SaveForm refuses.
    if (result != Accepted && Action(A::SBOk)->isEnabled()) {
        const TModalResult answer = PromptService().Message(
            TMsgKind::Question,
            QStringLiteral("Die Änderungen am Rezept wurden noch nicht gespeichert. Jetzt speichern?"),
            TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        if (answer == TModalResult::mrYes) {
            if (!taken || !SaveForm())
                return;
            result = Accepted;
        } else if (answer != TModalResult::mrNo) {
            return;
        }
    }
    // Settings are written on every path that gets this far, whether the close saves or discards.
    WriteSettingsOnClose(*this, [this] { SaveEditorSettings(); });
    // A take-over that fails leaves the window open with its changes marked.
    if (result == Accepted && m_takeOver)
        m_takeOver(*FRecipe);
    SaveFaults::Check(SaveFaults::TStep::Close);
    QDialog::done(result);
    if (result == Accepted)
        Action(A::SBOk)->setEnabled(false);
}
