/*
 * Runs the picture commands of the recipe editor. CreatePictureCommands builds the actions and
 * places them in the main picture menu and in a popup on the image panel. It also adds copy and
 * paste submenus to the edit menu, wires the panel's tool buttons and a click on the image to the
 * same handlers, and hooks file drops. FImages and FImageIndex are the shared state, with -1
 * meaning no picture is shown. Each handler checks the index, changes the list, moves the display
 * with ShowImage, then runs VTOperationsChange and EditNameChange. Before a picture is deleted,
 * every step link that points at it is cleared.
 */
#include "recipes/RecEditDlg.h"

#include "controls/FileDrag.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "recipes/RecImageDlg.h"
#include "recipes/RecipePictureFiles.h"
#include "store/Data.h"
#include "util/NodeData.h"
#include "util/PromptService.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>

#include <functional>

namespace {

// A click with the left button on a watched widget runs the action.
class TClickFilter : public QObject {
public:
    // The watched widget becomes the filter's parent, so Qt deletes the filter with that widget
    // and nothing else has to own it.
    TClickFilter(QWidget *watched, std::function<void()> action)
        : QObject(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    // Only left-button presses and releases are consumed. Returning true keeps them from the
    // widget, and the action runs on the release alone, so one click runs it once. Every other
    // event, including other buttons, passes on unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if ((!press && event->type() != QEvent::MouseButtonRelease)
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // Taking the press makes the release come here too.
        event->accept();
        if (!press)
            m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

// A menu command mirrors its tool button: a hidden or disabled button makes the command
// unavailable.
bool Available(const QToolButton &button)
{
    return !button.isHidden() && button.isEnabled();
}

bool ClipboardHoldsPicture()
{
    // A missing mime data object counts as no picture, so callers never have to test for null.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

} // namespace

void TRecEditDlg::CreatePictureCommands()
{
    // Each action is parented to the dialog. Its object name is the given name with the first
    // letter lowered, so "MItemBildHinzufuegen" becomes "mItemBildHinzufuegen".
    const auto item = [this](const QString &name, const QString &text, const QString &tip,
                             void (TRecEditDlg::*handler)()) {
        auto *action = new QAction(text, this);
        action->setObjectName(name.left(1).toLower() + name.mid(1));
        action->setStatusTip(tip);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MItemBildHinzufuegen = item(QStringLiteral("MItemBildHinzufuegen"), QStringLiteral("Hinzufügen.."),
                                QStringLiteral("Ein Bild aus einer Datei zum Rezept hinzufügen"),
                                &TRecEditDlg::MItemBildHinzufuegenClick);
    MItemBildLoeschen = item(QStringLiteral("MItemBildLoeschen"), QStringLiteral("Löschen"),
                             QStringLiteral("Das angezeigte Bild löschen"), &TRecEditDlg::MItemBildLoeschenClick);
    MItemBildHauptbild = item(QStringLiteral("MItemBildHauptbild"), QStringLiteral("Als Hauptbild festlegen"),
                              QStringLiteral("Das angezeigte Bild zum Hauptbild des Rezepts machen"),
                              &TRecEditDlg::MItemBildHauptbildClick);
    // Checkable so the menu can show whether the shown picture is the main one; MItemBildClick
    // copies that state from SBImageMain.
    MItemBildHauptbild->setCheckable(true);
    MItemBildVerknuepfen = item(QStringLiteral("MItemBildVerknuepfen"),
                                QStringLiteral("Mit Arbeitsschritt verknüpfen"),
                                QStringLiteral("Das angezeigte Bild mit dem markierten Arbeitsschritt verknüpfen"),
                                &TRecEditDlg::MItemArbVerknuepfenClick);
    // Checked while the shown picture is linked to a step, again copied from SBImageLink when a
    // menu opens.
    MItemBildVerknuepfen->setCheckable(true);
    MItemBildExportieren = item(QStringLiteral("MItemBildExportieren"), QStringLiteral("Exportieren.."),
                                QStringLiteral("Das angezeigte Bild als JPEG-Datei speichern"),
                                &TRecEditDlg::MItemBildExportierenClick);
    MItemBildNachVorne = item(QStringLiteral("MItemBildNachVorne"), QStringLiteral("Nach vorne"),
                              QStringLiteral("Das Bild mit dem Bild davor tauschen"),
                              &TRecEditDlg::MItemBildNachVorneClick);
    MItemBildNachHinten = item(QStringLiteral("MItemBildNachHinten"), QStringLiteral("Nach hinten"),
                               QStringLiteral("Das Bild mit dem Bild danach tauschen"),
                               &TRecEditDlg::MItemBildNachHintenClick);
    MItemBildVorheriges = item(QStringLiteral("MItemBildVorheriges"), QStringLiteral("Vorheriges anzeigen"),
                               QStringLiteral("Das vorherige Bild anzeigen"), &TRecEditDlg::MItemBildVorherigesClick);
    MItemBildNaechstes = item(QStringLiteral("MItemBildNaechstes"), QStringLiteral("Nächstes anzeigen"),
                              QStringLiteral("Das nächste Bild anzeigen"), &TRecEditDlg::MItemBildNaechstesClick);
    MItemBildGross = item(QStringLiteral("MItemBildGross"), QStringLiteral("Groß anzeigen.."),
                          QStringLiteral("Das Bild in einem eigenen Fenster in voller Größe anzeigen"),
                          &TRecEditDlg::MItemBildGrossClick);
    MItemBildArbeitsschritt = item(QStringLiteral("MItemBildArbeitsschritt"), QStringLiteral("Arbeitsschritt anzeigen"),
                                   QStringLiteral("Den Arbeitsschritt markieren, der mit dem Bild verknüpft ist"),
                                   &TRecEditDlg::MItemBildArbeitsschrittClick);
    MItemBildAlleLoeschen = item(QStringLiteral("MItemBildAlleLoeschen"), QStringLiteral("Alle löschen"),
                                 QStringLiteral("Alle Bilder aus dem Rezept löschen"),
                                 &TRecEditDlg::MItemBildAlleLoeschenClick);
    // The edit menu items and the popup items run the same handlers, so they share these tips.
    const QString copyTip = QStringLiteral("Das angezeigte Bild in die Zwischenablage kopieren");
    const QString pasteTip = QStringLiteral("Das Bild aus der Zwischenablage zum Rezept hinzufügen");
    MItemBeaKopBild = item(QStringLiteral("MItemBeaKopBild"), QStringLiteral("Bild"), copyTip,
                           &TRecEditDlg::MItemBeaKopBildClick);
    MItemImgKopieren = item(QStringLiteral("MItemImgKopieren"), QStringLiteral("Kopieren"), copyTip,
                            &TRecEditDlg::MItemBeaKopBildClick);
    MItemBeaEinBild = item(QStringLiteral("MItemBeaEinBild"), QStringLiteral("Bild"), pasteTip,
                           &TRecEditDlg::MItemBeaEinBildClick);
    MItemImgEinfuegen = item(QStringLiteral("MItemImgEinfuegen"), QStringLiteral("Einfügen"), pasteTip,
                             &TRecEditDlg::MItemBeaEinBildClick);

    MenuImages = new QMenu(this);
    MenuImages->setObjectName(QStringLiteral("menuImages"));
    // The popup leaves out delete, which the panel's button gives.
    for (QMenu *menu : {MItemBild, MenuImages}) {
        menu->addAction(MItemBildHinzufuegen);
        if (menu == MItemBild)
            menu->addAction(MItemBildLoeschen);
        menu->addSeparator();
        menu->addActions({MItemBildHauptbild, MItemBildVerknuepfen, MItemBildExportieren});
        menu->addSeparator();
        menu->addActions({MItemBildNachVorne, MItemBildNachHinten});
        menu->addSeparator();
        menu->addActions({MItemBildVorheriges, MItemBildNaechstes, MItemBildGross, MItemBildArbeitsschritt});
        menu->addSeparator();
        menu->addAction(MItemBildAlleLoeschen);
        // Both menus refresh every item state from MItemBildClick just before they open, so the
        // states are never stale.
        connect(menu, &QMenu::aboutToShow, this, &TRecEditDlg::MItemBildClick);
    }
    // Copy and paste are added only to the panel popup, after the block the two menus share.
    MenuImages->addSeparator();
    MenuImages->addActions({MItemImgKopieren, MItemImgEinfuegen});
    PanelImage->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in panel coordinates; popup needs screen coordinates.
    connect(PanelImage, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { MenuImages->popup(PanelImage->mapToGlobal(point)); });

    MItemBeaKopieren = new QMenu(QStringLiteral("Kopieren"), this);
    MItemBeaKopieren->setObjectName(QStringLiteral("mItemBeaKopieren"));
    MItemBeaKopieren->addAction(MItemBeaKopBild);
    // Copying a picture only makes sense while one is shown.
    connect(MItemBeaKopieren, &QMenu::aboutToShow, this, [this] { MItemBeaKopBild->setEnabled(FImageIndex >= 0); });
    MItemBeaEinfuegen = new QMenu(QStringLiteral("Einfügen"), this);
    MItemBeaEinfuegen->setObjectName(QStringLiteral("mItemBeaEinfuegen"));
    MItemBeaEinfuegen->addAction(MItemBeaEinBild);
    connect(MItemBeaEinfuegen, &QMenu::aboutToShow, this,
            [this] { MItemBeaEinBild->setEnabled(ClipboardHoldsPicture()); });
    // The separator and both submenus go in before the second action of the edit menu, keeping
    // their order. With fewer than two actions, value(1) returns null, and the inserts then append
    // at the end.
    QAction *afterUndo = MItemBearbeiten->actions().value(1);
    MItemBearbeiten->insertSeparator(afterUndo);
    MItemBearbeiten->insertMenu(afterUndo, MItemBeaKopieren);
    MItemBearbeiten->insertMenu(afterUndo, MItemBeaEinfuegen);

    // The panel buttons call the same handlers as the menu items. SBImageLink and SBLinkOperation
    // both toggle the link between the shown picture and the current step.
    const std::pair<QToolButton *, void (TRecEditDlg::*)()> buttons[] = {
        {SBImageAdd, &TRecEditDlg::MItemBildHinzufuegenClick},
        {SBImageDelete, &TRecEditDlg::MItemBildLoeschenClick},
        {SBImageMain, &TRecEditDlg::MItemBildHauptbildClick},
        {SBImageLink, &TRecEditDlg::MItemArbVerknuepfenClick},
        {SBLinkOperation, &TRecEditDlg::MItemArbVerknuepfenClick},
        {SBImageMoveTop, &TRecEditDlg::MItemBildNachVorneClick},
        {SBImageMoveBottom, &TRecEditDlg::MItemBildNachHintenClick},
        {SBImagePrev, &TRecEditDlg::MItemBildVorherigesClick},
        {SBImageNext, &TRecEditDlg::MItemBildNaechstesClick},
        {SBImageClear, &TRecEditDlg::MItemBildAlleLoeschenClick},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    ImgImage->setCursor(Qt::PointingHandCursor);
    // A click on the picture opens the full-size view. The filter lives as a child of ImgImage.
    new TClickFilter(ImgImage, [this] { MItemBildGrossClick(); });

    FileDrag = new TFileDrag(this);
    // Dropped files arrive in FileDragDrop.
    connect(FileDrag, &TFileDrag::OnDrop, this, &TRecEditDlg::FileDragDrop);
}

void TRecEditDlg::MItemBildClick()
{
    // With no picture shown, the && chains below stop before Items is called with -1.
    const bool shown = FImageIndex >= 0;
    const int count = FImages->Count();
    MItemBildHinzufuegen->setEnabled(Available(*SBImageAdd));
    MItemBildLoeschen->setEnabled(Available(*SBImageDelete));
    MItemBildVorheriges->setEnabled(Available(*SBImagePrev));
    MItemBildNaechstes->setEnabled(Available(*SBImageNext));
    MItemBildAlleLoeschen->setEnabled(Available(*SBImageClear));
    // Enabled only while the shown picture is not yet the main one, so a checked item can't be
    // clicked to undo it.
    MItemBildHauptbild->setEnabled(Available(*SBImageMain) && !SBImageMain->isChecked());
    MItemBildHauptbild->setChecked(SBImageMain->isChecked());
    MItemBildVerknuepfen->setEnabled(Available(*SBImageLink));
    MItemBildVerknuepfen->setChecked(SBImageLink->isChecked());
    MItemBildExportieren->setEnabled(shown);
    MItemBildGross->setEnabled(shown);
    MItemBildNachVorne->setEnabled(shown && FImageIndex > 0);
    // With 3 pictures and FImageIndex 2, 2 < 2 fails, so "Nach hinten" is off while "Nach vorne"
    // stays on.
    MItemBildNachHinten->setEnabled(shown && FImageIndex < count - 1);
    MItemBildArbeitsschritt->setEnabled(shown
                                        && m_rows->FindStepNodeByImage(FImages->Items(FImageIndex)->ID()).isValid());
    MItemImgKopieren->setEnabled(shown);
    MItemImgEinfuegen->setEnabled(ClipboardHoldsPicture());
}

// The new picture is appended and shown at once as the last one, Count() - 1.
void TRecEditDlg::AddPicture(const QImage &picture)
{
    FImages->AddPicture(picture);
    ShowImage(FImages->Count() - 1);
    VTOperationsChange();
    EditNameChange();
}

// Walks every operation row of Kind 1 whose Values[3] holds a picture ID. With no ID given it
// clears every link; otherwise only the links to that picture.
void TRecEditDlg::UnlinkSteps(std::optional<TItemID> pictureID)
{
    for (const QModelIndex &node : TRecipeRows::TreeOrder(*m_operationModel)) {
        TNodeData &row = *NodeDataOf(node);
        if (row.Kind != 1 || row.Values[3] == NoID || (pictureID && !SameID(row.Values[3], *pictureID)))
            continue;
        row.Values[3] = NoID;
        m_operationModel->NodeChanged(node);
    }
}

void TRecEditDlg::MItemBildHinzufuegenClick()
{
    TFileDialogRequest &request = m_data.OpenPicDlg();
    // The file dialog starts in the folder of the last saved picture, when one is recorded.
    if (const QString saved = m_data.SavePicDlg().FileName; !saved.isEmpty())
        request.InitialDir = QFileInfo(saved).absolutePath();
    // Cancelling the dialog ends here without a change.
    if (!PromptService().OpenFileDialog(request))
        return;
    const QImage picture = ReadPictureFile(request.FileName);
    // Silence here would leave the user wondering why nothing was added.
    if (picture.isNull()) {
        PromptService().ShowError(UnreadablePictureText(request.FileName));
        return;
    }
    AddPicture(picture);
}

void TRecEditDlg::MItemBildLoeschenClick()
{
    if (FImageIndex < 0)
        return;
    // The undo point is taken before anything changes, so undo restores both the picture and its
    // step links.
    SaveUndo(QStringLiteral("Bild löschen"));
    // The ID is read while the picture still exists; links to it are cleared before it is deleted.
    UnlinkSteps(FImages->Items(FImageIndex)->ID());
    FImages->Delete(FImageIndex);
    // Stays at the same position, or falls back to the new last one. For example, deleting index 2
    // of 3 shows index 1, and deleting the only picture shows -1.
    ShowImage(std::min(FImageIndex, FImages->Count() - 1));
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBildHauptbildClick()
{
    if (FImageIndex < 0)
        return;
    TRecipeImage *picture = FImages->Items(FImageIndex);
    // SetMainImage always runs, but only an actual switch counts as an edit.
    const bool changed = !picture->IsMain();
    FImages->SetMainImage(picture);
    ShowImage(FImageIndex);
    if (changed)
        EditNameChange();
}

void TRecEditDlg::MItemArbVerknuepfenClick()
{
    // The link is stored on the row, so column 0 of the current index is used whatever cell is
    // focused.
    const QModelIndex focused = VTOperations->currentIndex().siblingAtColumn(0);
    TNodeData *row = NodeDataOf(focused);
    // Without a shown picture or a step row of Kind 1 there is nothing to toggle; only the step
    // view state is refreshed.
    if (FImageIndex < 0 || !row || row->Kind != 1) {
        VTOperationsChange();
        return;
    }
    const TItemID picture = FImages->Items(FImageIndex)->ID();
    // Toggles: a row already linked to this picture is unlinked, and any other row gets this
    // picture, replacing its previous link.
    row->Values[3] = SameID(row->Values[3], picture) ? NoID : picture;
    m_operationModel->NodeChanged(focused);
    VTOperationsChange();
    ShowImage(FImageIndex);
    EditNameChange();
}

void TRecEditDlg::MItemBildExportierenClick()
{
    if (FImageIndex < 0)
        return;
    // An empty result means nothing was saved, so the offer to open the file is skipped.
    const QString file = ExportRecipePicture(m_data, FImages->Items(FImageIndex)->Picture(), EditName->text());
    if (!file.isEmpty()
        && PromptService().Ask(QStringLiteral("Soll die Datei \"%1\" jetzt geöffnet werden?").arg(file))
               == TModalResult::mrYes)
        PromptService().OpenLink(file);
}

void TRecEditDlg::MItemBildNachVorneClick()
{
    // The upper bound is left to Move; when it returns false, the display and edit state stay as
    // they were.
    if (FImageIndex > 0 && FImages->Move(FImageIndex, FImageIndex - 1)) {
        ShowImage(FImageIndex - 1);
        EditNameChange();
    }
}

void TRecEditDlg::MItemBildNachHintenClick()
{
    // Moving past the end is refused by Move, and nothing else changes in that case.
    if (FImageIndex >= 0 && FImages->Move(FImageIndex, FImageIndex + 1)) {
        ShowImage(FImageIndex + 1);
        EditNameChange();
    }
}

void TRecEditDlg::MItemBildVorherigesClick()
{
    // No wrap-around: at the first picture nothing happens.
    if (FImageIndex > 0)
        ShowImage(FImageIndex - 1);
}

void TRecEditDlg::MItemBildNaechstesClick()
{
    // Stops at the last picture.
    if (FImageIndex >= 0 && FImageIndex < FImages->Count() - 1)
        ShowImage(FImageIndex + 1);
}

void TRecEditDlg::MItemBildGrossClick()
{
    if (FImageIndex < 0)
        return;
    // The full-size dialog reads from FRecipe, so the current picture list is copied into it
    // first.
    FRecipe->SetImages(*FImages);
    // The dialog names the step of each picture: the recipe gets the steps as they stand.
    m_rows->StoreSteps(*FRecipe);
    TRecImageDlg dialog(m_data, this);
    dialog.SetRecipe(FRecipe.get());
    dialog.SetCurrentIndex(FImageIndex);
    dialog.exec();
}

void TRecEditDlg::MItemBildArbeitsschrittClick()
{
    if (FImageIndex < 0)
        return;
    // Nothing happens when no step links to the shown picture.
    const QModelIndex step = m_rows->FindStepNodeByImage(FImages->Items(FImageIndex)->ID());
    if (!step.isValid())
        return;
    // Selects the whole row and makes it current, then scrolls it into view.
    VTOperations->selectionModel()->setCurrentIndex(
        step, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    VTOperations->scrollTo(step);
}

void TRecEditDlg::MItemBildAlleLoeschenClick()
{
    // Anything but Yes keeps all pictures.
    if (PromptService().Ask(QStringLiteral("Sollen wirklich alle Bilder aus dem Rezept gelöscht werden?"))
        != TModalResult::mrYes)
        return;
    UnlinkSteps(std::nullopt);
    FImages->Clear();
    ShowImage(-1);
    VTOperationsChange();
    EditNameChange();
}

void TRecEditDlg::MItemBeaKopBildClick()
{
    if (FImageIndex >= 0)
        QGuiApplication::clipboard()->setImage(FImages->Items(FImageIndex)->Picture());
}

void TRecEditDlg::MItemBeaEinBildClick()
{
    // The clipboard is checked again here because its content can change after the menu was shown.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    if (picture.isNull())
        return;
    // Converted to 24-bit RGB, which drops any alpha channel, and kept in FImageBitmap before it
    // is added.
    FImageBitmap = picture.convertToFormat(QImage::Format_RGB888);
    AddPicture(FImageBitmap);
}

void TRecEditDlg::FileDragDrop()
{
    if (FileDrag->FileCount() == 0)
        return;
    // Only the first dropped file is read; the others are ignored.
    const QString file = FileDrag->Files().constFirst();
    const QImage picture = ReadPictureFile(file);
    if (picture.isNull()) {
        PromptService().ShowError(UnreadablePictureText(file));
        return;
    }
    AddPicture(picture);
}
