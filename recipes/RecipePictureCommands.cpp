/*
 * Wires up the recipe editor's picture commands. It makes the actions through the editor and puts
 * them into the "Bild" menu and the picture panel's popup. It ties the panel's tool buttons and a
 * click on the picture to the same handlers, and it takes pictures from the file dialog, the
 * clipboard and dropped files. Every handler works on the editor's working picture list and its
 * shown index, where -1 means no picture is shown, and most handlers leave early in that case.
 * Enabled and checked states are set only when UpdateActions runs.
 */
#include "recipes/RecipePictureCommands.h"

#include "controls/ActionMaker.h"
#include "controls/CommandDialog.h"
#include "recipes/RecEditDlg.h"

#include "controls/DialogButtons.h"
#include "controls/FileDrag.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/PictureClipboard.h"
#include "recipes/RecImageDlg.h"
#include "recipes/RecipePictureFiles.h"
#include "store/Data.h"
#include "store/RecipePictureExport.h"
#include "store/FileDialogPresets.h"
#include "util/NodeData.h"
#include "util/PromptService.h"

#include <QAction>
#include <QItemSelectionModel>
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

// A picture file is read no larger than the recipe keeps it.
constexpr QSize RecipePictureBox(TRecipeImageList::PictureSize, TRecipeImageList::PictureSize);

} // namespace

using A = TRecEditAction;

namespace {

// A click with the left button on a watched widget runs the action.
class TClickFilter : public QObject {
public:
    // The filter is parented to the watched widget, so it is deleted with that widget and callers
    // need not keep the pointer.
    TClickFilter(QWidget *watched, std::function<void()> action)
        : QObject(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress;
        if ((!press && event->type() != QEvent::MouseButtonRelease)
            || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        // Taking the press makes the release come here too.
        event->accept();
        // Returning true swallows both the press and the release; the action runs once, on the
        // release.
        if (!press)
            m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

bool ClipboardHoldsPicture()
{
    // This is read each time the item states are set, so it reflects the clipboard only at that
    // moment.
    return MimeDataHasPicture(QGuiApplication::clipboard()->mimeData());
}

} // namespace

QAction *TRecipePictureCommands::Action(TRecEditAction id) const
{
    return m_editor.Action(id);
}

TRecipePictureCommands::TRecipePictureCommands(TRecEditDlg &editor, TData &data)
    : QObject(&editor)
    , m_editor(editor)
    , m_data(data)
{
    // BuildMenus fetches the actions by id, so CreateActions must run first.
    CreateActions();
    BuildMenus();
    ConnectButtons();
    // Drops are taken over the whole editor; FileDragDrop reads only the first dropped file.
    FileDrag = new TFileDrag(&m_editor);
    FileDrag->setObjectName(QStringLiteral("fileDrag"));
    connect(FileDrag, &TFileDrag::OnDrop, this, &TRecipePictureCommands::FileDragDrop);
}

void TRecipePictureCommands::CreateActions()
{
    // Each item is made by the editor under its id and triggers the given member function of this
    // object, so every menu that shows that id runs the same handler.
    const auto item = [this](TRecEditAction id, const TActionLook &look, void (TRecipePictureCommands::*command)()) {
        QAction *action = m_editor.MakeCommand(id, look);
        ConnectActionCommand(action, this, [this, command] { (this->*command)(); });
        return action;
    };
    using C = TRecipePictureCommands;
    item(A::MItemBildHinzufuegen,
         {QStringLiteral("Hinzufügen.."),
          QStringLiteral("Ein Bild aus einer Datei zum Rezept hinzufügen")},
         &C::MItemBildHinzufuegenClick);
    item(A::MItemBildLoeschen,
         {QStringLiteral("Löschen"), QStringLiteral("Das angezeigte Bild löschen")},
         &C::MItemBildLoeschenClick);
    item(A::MItemBildHauptbild,
         {QStringLiteral("Als Hauptbild festlegen"),
          QStringLiteral("Das angezeigte Bild zum Hauptbild des Rezepts machen")},
         &C::MItemBildHauptbildClick);
    // Checkable, so the item can show whether the shown picture is the main one; UpdateActions
    // sets the mark.
    Action(A::MItemBildHauptbild)->setCheckable(true);
    item(A::MItemBildVerknuepfen,
         {QStringLiteral("Mit Arbeitsschritt verknüpfen"),
          QStringLiteral("Das angezeigte Bild mit dem markierten Arbeitsschritt verknüpfen")},
         &C::ToggleStepLink);
    // The check mark shows whether the focused step is linked; it is also set by UpdateActions.
    Action(A::MItemBildVerknuepfen)->setCheckable(true);
    item(A::MItemBildExportieren,
         {QStringLiteral("Exportieren.."),
          QStringLiteral("Das angezeigte Bild als JPEG-Datei speichern")},
         &C::MItemBildExportierenClick);
    item(A::MItemBildNachVorne,
         {QStringLiteral("Nach vorne"), QStringLiteral("Das Bild mit dem Bild davor tauschen")},
         &C::MItemBildNachVorneClick);
    item(
        A::MItemBildNachHinten,
        {QStringLiteral("Nach hinten"), QStringLiteral("Das Bild mit dem Bild danach tauschen")},
        &C::MItemBildNachHintenClick);
    item(A::MItemBildVorheriges,
         {QStringLiteral("Vorheriges anzeigen"), QStringLiteral("Das vorherige Bild anzeigen")},
         &C::MItemBildVorherigesClick);
    item(A::MItemBildNaechstes,
         {QStringLiteral("Nächstes anzeigen"), QStringLiteral("Das nächste Bild anzeigen")},
         &C::MItemBildNaechstesClick);
    item(A::MItemBildGross,
         {QStringLiteral("Groß anzeigen.."),
          QStringLiteral("Das Bild in einem eigenen Fenster in voller Größe anzeigen")},
         &C::MItemBildGrossClick);
    item(A::MItemBildArbeitsschritt,
         {QStringLiteral("Arbeitsschritt anzeigen"),
          QStringLiteral("Den Arbeitsschritt markieren, der mit dem Bild verknüpft ist")},
         &C::MItemBildArbeitsschrittClick);
    item(
        A::MItemBildAlleLoeschen,
        {QStringLiteral("Alle löschen"), QStringLiteral("Alle Bilder aus dem Rezept löschen")},
        &C::MItemBildAlleLoeschenClick);
    const QString copyTip = QStringLiteral("Das angezeigte Bild in die Zwischenablage kopieren");
    const QString pasteTip = QStringLiteral("Das Bild aus der Zwischenablage zum Rezept hinzufügen");
    // Copy and paste each get two items with different labels; each pair shares one tip and one
    // handler.
    item(A::MItemBeaKopBild, {QStringLiteral("Bild"), copyTip}, &C::MItemBeaKopBildClick);
    item(A::MItemImgKopieren, {QStringLiteral("Kopieren"), copyTip}, &C::MItemBeaKopBildClick);
    item(A::MItemBeaEinBild, {QStringLiteral("Bild"), pasteTip}, &C::MItemBeaEinBildClick);
    item(A::MItemImgEinfuegen, {QStringLiteral("Einfügen"), pasteTip}, &C::MItemBeaEinBildClick);
}

void TRecipePictureCommands::BuildMenus()
{
    MenuImages = new QMenu(&m_editor);
    MenuImages->setObjectName(QStringLiteral("menuImages"));
    // The popup leaves out delete, which the panel's button gives.
    for (QMenu *menu : {m_editor.MItemBild, MenuImages}) {
        menu->addAction(Action(A::MItemBildHinzufuegen));
        if (menu == m_editor.MItemBild)
            menu->addAction(Action(A::MItemBildLoeschen));
        menu->addSeparator();
        menu->addActions(
            {Action(A::MItemBildHauptbild), Action(A::MItemBildVerknuepfen), Action(A::MItemBildExportieren)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemBildNachVorne), Action(A::MItemBildNachHinten)});
        menu->addSeparator();
        menu->addActions({Action(A::MItemBildVorheriges), Action(A::MItemBildNaechstes), Action(A::MItemBildGross),
                          Action(A::MItemBildArbeitsschritt)});
        menu->addSeparator();
        menu->addAction(Action(A::MItemBildAlleLoeschen));
    }
    // Of the copy and paste items, only the Img pair is placed here, at the end of the popup.
    MenuImages->addSeparator();
    MenuImages->addActions({Action(A::MItemImgKopieren), Action(A::MItemImgEinfuegen)});
    QWidget *panel = m_editor.PanelImage;
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel, &QWidget::customContextMenuRequested, this,
            [this, panel](const QPoint &point) { MenuImages->popup(panel->mapToGlobal(point)); });
}

void TRecipePictureCommands::ConnectButtons()
{
    const std::pair<QToolButton *, void (TRecipePictureCommands::*)()> buttons[] = {
        {m_editor.SBImageAdd, &TRecipePictureCommands::MItemBildHinzufuegenClick},
        {m_editor.SBImageDelete, &TRecipePictureCommands::MItemBildLoeschenClick},
        {m_editor.SBImageMain, &TRecipePictureCommands::MItemBildHauptbildClick},
        {m_editor.SBImageLink, &TRecipePictureCommands::ToggleStepLink},
        {m_editor.SBLinkOperation, &TRecipePictureCommands::ToggleStepLink},
        {m_editor.SBImageMoveTop, &TRecipePictureCommands::MItemBildNachVorneClick},
        {m_editor.SBImageMoveBottom, &TRecipePictureCommands::MItemBildNachHintenClick},
        {m_editor.SBImagePrev, &TRecipePictureCommands::MItemBildVorherigesClick},
        {m_editor.SBImageNext, &TRecipePictureCommands::MItemBildNaechstesClick},
        {m_editor.SBImageClear, &TRecipePictureCommands::MItemBildAlleLoeschenClick},
    };
    for (const auto &[button, handler] : buttons)
        ConnectCheckedCommand(*button, m_editor, [this, handler = handler] { (this->*handler)(); });
    m_editor.ImgImage->setCursor(Qt::PointingHandCursor);
    // A left click on the picture itself opens the large view.
    new TClickFilter(m_editor.ImgImage, [this] { MItemBildGrossClick(); });
}

void TRecipePictureCommands::UpdateActions()
{
    const int index = m_editor.ImageIndex();
    const TRecipeImageList &pictures = m_editor.Images();
    const bool shown = index >= 0;
    const int count = pictures.Count();
    // Evaluated only when a picture is shown, so Items is never asked for index -1.
    const bool main = shown && pictures.Items(index)->IsMain();
    const TPictureLink link = m_editor.PictureLink();
    Action(A::MItemBildLoeschen)->setEnabled(shown);
    Action(A::MItemBildVorheriges)->setEnabled(shown && index > 0);
    // With three pictures, index 2 disables Next and "Nach hinten", and index 0 disables Previous
    // and "Nach vorne".
    Action(A::MItemBildNaechstes)->setEnabled(shown && index < count - 1);
    Action(A::MItemBildAlleLoeschen)->setEnabled(shown);
    // Disabled for a single picture or one that is already main; the check mark follows IsMain
    // either way.
    Action(A::MItemBildHauptbild)->setEnabled(shown && count > 1 && !main);
    Action(A::MItemBildHauptbild)->setChecked(main);
    Action(A::MItemBildVerknuepfen)->setEnabled(shown && link.PictureSide);
    Action(A::MItemBildVerknuepfen)->setChecked(link.Linked);
    Action(A::MItemBildExportieren)->setEnabled(shown);
    Action(A::MItemBildGross)->setEnabled(shown);
    Action(A::MItemBildNachVorne)->setEnabled(shown && index > 0);
    Action(A::MItemBildNachHinten)->setEnabled(shown && index < count - 1);
    Action(A::MItemBildArbeitsschritt)
        ->setEnabled(shown && m_editor.Rows().FindStepNodeByImage(pictures.Items(index)->ID()).isValid());
    Action(A::MItemImgKopieren)->setEnabled(shown);
    Action(A::MItemBeaKopBild)->setEnabled(shown);
    const bool picture = ClipboardHoldsPicture();
    Action(A::MItemImgEinfuegen)->setEnabled(picture);
    Action(A::MItemBeaEinBild)->setEnabled(picture);
}

void TRecipePictureCommands::PicturesChanged()
{
    m_editor.VTOperationsChange();
    m_editor.EditNameChange();
}

void TRecipePictureCommands::AddPicture(const QImage &picture)
{
    // A recipe file keeps no more; one added beyond would be lost when it is read again.
    if (m_editor.Images().Count() >= TRecipeImageList::MaxPictures) {
        PromptService().ShowError(QStringLiteral("Ein Rezept kann höchstens %1 Bilder haben.")
                                      .arg(TRecipeImageList::MaxPictures));
        return;
    }
    m_editor.Images().AddPicture(picture);
    // New pictures are appended, so the added one sits at Count() - 1.
    m_editor.ShowImage(m_editor.Images().Count() - 1);
    PicturesChanged();
}

void TRecipePictureCommands::UnlinkSteps(std::optional<TItemID> pictureID)
{
    // Walks every node in tree order; an item row's picture link sits in Values[3], and NoID means
    // unlinked.
    for (const QModelIndex &node : TRecipeRows::TreeOrder(m_editor.StepModel())) {
        TNodeData &row = *NodeDataOf(node);
        // Rows stay as they are if they are not item rows or are unlinked, and also, when an
        // identifier is given, if they link to another picture. With nullopt every link goes.
        if (RowKind(row) != TRecipeRowKind::Item || row.Values[3] == NoID
            || (pictureID && !SameID(row.Values[3], *pictureID)))
            continue;
        row.Values[3] = NoID;
        // Each changed node is announced so the view redraws that row.
        m_editor.StepModel().NodeChanged(node);
    }
}

void TRecipePictureCommands::MItemBildHinzufuegenClick()
{
    TFileDialogRequest &request = m_data.OpenPicDlg();
    // The open dialog is prepared with the picture-save dialog's last file before it is shown, and
    // again with the chosen file after a choice.
    StartPictureOpenIn(request, m_data.SavePicDlg().FileName);
    if (!PromptService().OpenFileDialog(request))
        return;
    StartPictureOpenIn(request, request.FileName);
    // The file is read scaled to fit RecipePictureBox; a null picture comes with its reason in
    // Refusal.
    const TPictureRead read = ReadPictureFile(request.FileName, RecipePictureBox);
    // Silence here would leave the user wondering why nothing was added.
    if (read.Picture.isNull()) {
        PromptService().ShowError(PictureFileRefusalText(request.FileName, read.Refusal));
        return;
    }
    AddPicture(read.Picture);
}

void TRecipePictureCommands::MItemBildLoeschenClick()
{
    if (m_editor.ImageIndex() < 0)
        return;
    // The undo state is saved before the links and the picture are removed.
    m_editor.SaveUndo(QStringLiteral("Bild löschen"));
    // Links are dropped first, while the picture and its identifier are still in the list.
    UnlinkSteps(m_editor.Images().Items(m_editor.ImageIndex())->ID());
    m_editor.Images().Delete(m_editor.ImageIndex());
    // Showing index 2 of three pictures, the two left give min(2, 1) = 1; deleting the only
    // picture gives min(0, -1) = -1, so no picture is shown.
    m_editor.ShowImage(std::min(m_editor.ImageIndex(), m_editor.Images().Count() - 1));
    PicturesChanged();
}

void TRecipePictureCommands::MItemBildHauptbildClick()
{
    if (m_editor.ImageIndex() < 0)
        return;
    TRecipeImage *picture = m_editor.Images().Items(m_editor.ImageIndex());
    // Read before SetMainImage makes the picture main; only a real change marks the recipe
    // modified.
    const bool changed = !picture->IsMain();
    m_editor.Images().SetMainImage(picture);
    m_editor.ShowImage(m_editor.ImageIndex());
    if (changed)
        m_editor.EditNameChange();
}

void TRecipePictureCommands::ToggleStepLink()
{
    // The step is taken from column 0 of the current index, whichever column has focus.
    const QModelIndex focused = m_editor.VTOperations->currentIndex().siblingAtColumn(0);
    TNodeData *row = NodeDataOf(focused);
    // Without a shown picture, or on a non-item row, no link changes, but the step list is still
    // refreshed.
    if (m_editor.ImageIndex() < 0 || !row || RowKind(*row) != TRecipeRowKind::Item) {
        m_editor.VTOperationsChange();
        return;
    }
    const TItemID picture = m_editor.Images().Items(m_editor.ImageIndex())->ID();
    // A step linked to this picture becomes unlinked; an unlinked step, or one linked to another
    // picture, now links to this one and loses the old link.
    row->Values[3] = SameID(row->Values[3], picture) ? NoID : picture;
    m_editor.StepModel().NodeChanged(focused);
    m_editor.VTOperationsChange();
    m_editor.ShowImage(m_editor.ImageIndex());
    m_editor.EditNameChange();
}

void TRecipePictureCommands::MItemBildExportierenClick()
{
    if (m_editor.ImageIndex() < 0)
        return;
    TPictureRefusal whyNot = TPictureRefusal::None;
    const QByteArray jpeg =
        m_editor.Images().Items(m_editor.ImageIndex())->JpegFileImage(RecipePictureFileQuality, &whyNot);
    const QString file = ExportRecipePicture(m_data, jpeg, whyNot, m_editor.EditName->text());
    // An empty file name means nothing was written, because of cancel or error, so the question is
    // not asked.
    if (!file.isEmpty()
        && PromptService().Ask(QStringLiteral("Soll die Datei \"%1\" jetzt geöffnet werden?").arg(file))
               == TModalResult::mrYes)
        PromptService().OpenLink(file);
}

void TRecipePictureCommands::MItemBildNachVorneClick()
{
    // Index 0 has nothing before it; the display and the modified mark follow only if Move
    // succeeds.
    if (m_editor.ImageIndex() > 0 && m_editor.Images().Move(m_editor.ImageIndex(), m_editor.ImageIndex() - 1)) {
        m_editor.ShowImage(m_editor.ImageIndex() - 1);
        m_editor.EditNameChange();
    }
}

void TRecipePictureCommands::MItemBildNachHintenClick()
{
    // The upper end is not checked here; the display and the modified mark follow only when Move
    // reports success.
    if (m_editor.ImageIndex() >= 0 && m_editor.Images().Move(m_editor.ImageIndex(), m_editor.ImageIndex() + 1)) {
        m_editor.ShowImage(m_editor.ImageIndex() + 1);
        m_editor.EditNameChange();
    }
}

void TRecipePictureCommands::MItemBildVorherigesClick()
{
    // Browsing changes only the shown index and does not mark the recipe modified.
    if (m_editor.ImageIndex() > 0)
        m_editor.ShowImage(m_editor.ImageIndex() - 1);
}

void TRecipePictureCommands::MItemBildNaechstesClick()
{
    if (m_editor.ImageIndex() >= 0 && m_editor.ImageIndex() < m_editor.Images().Count() - 1)
        m_editor.ShowImage(m_editor.ImageIndex() + 1);
}

void TRecipePictureCommands::MItemBildGrossClick()
{
    if (m_editor.ImageIndex() < 0)
        return;
    // The recipe object gets the working pictures first, so the dialog shows the current set,
    // including pictures not yet saved.
    m_editor.Recipe().SetImages(m_editor.Images());
    // The dialog names the step of each picture: the recipe gets the steps as they stand.
    m_editor.Rows().StoreSteps(m_editor.Recipe());
    TRecImageDlg dialog(m_data, &m_editor);
    dialog.SetRecipe(&m_editor.Recipe());
    dialog.SetCurrentIndex(m_editor.ImageIndex());
    ExecInPlace(dialog);
}

void TRecipePictureCommands::MItemBildArbeitsschrittClick()
{
    if (m_editor.ImageIndex() < 0)
        return;
    const QModelIndex step = m_editor.Rows().FindStepNodeByImage(m_editor.Images().Items(m_editor.ImageIndex())->ID());
    if (!step.isValid())
        return;
    // Selects the whole row and makes it current, then scrolls it into view.
    m_editor.VTOperations->selectionModel()->setCurrentIndex(
        step, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_editor.VTOperations->scrollTo(step);
}

void TRecipePictureCommands::MItemBildAlleLoeschenClick()
{
    // Only an explicit yes clears the pictures; any other answer leaves them.
    if (PromptService().Ask(QStringLiteral("Sollen wirklich alle Bilder aus dem Rezept gelöscht werden?"))
        != TModalResult::mrYes)
        return;
    // All step links go first, then the pictures; -1 shows no picture.
    UnlinkSteps(std::nullopt);
    m_editor.Images().Clear();
    m_editor.ShowImage(-1);
    PicturesChanged();
}

void TRecipePictureCommands::MItemBeaKopBildClick()
{
    if (m_editor.ImageIndex() >= 0)
        CopyPictureToClipboard(m_editor.Images().Items(m_editor.ImageIndex())->Picture());
}

void TRecipePictureCommands::MItemBeaEinBildClick()
{
    // The same mime data is used for the check and the read.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!MimeDataHasPicture(data))
        return;
    const TPictureRead read = PictureFromMimeData(data, RecipePictureBox);
    if (read.Picture.isNull()) {
        PromptService().ShowError(ClipboardPictureErrorText(read.Refusal));
        return;
    }
    // Clipboard pictures are converted to 24-bit RGB, which drops any alpha channel; pictures from
    // files are added as read.
    AddPicture(read.Picture.convertToFormat(QImage::Format_RGB888));
}

void TRecipePictureCommands::FileDragDrop()
{
    if (FileDrag->FileCount() == 0)
        return;
    // Only the first dropped file is read; any others are ignored.
    const QString file = FileDrag->Files().constFirst();
    const TPictureRead read = ReadPictureFile(file, RecipePictureBox);
    if (read.Picture.isNull()) {
        PromptService().ShowError(PictureFileRefusalText(file, read.Refusal));
        return;
    }
    AddPicture(read.Picture);
}
