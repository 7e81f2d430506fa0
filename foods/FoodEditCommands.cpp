// The food editor's commands: program clipboard, pictures, stock, dealers and calculator.

#include "foods/FoodEditDlg.h"

#include "controls/CalculatorDlg.h"
#include "controls/CheckListBox.h"
#include "controls/CommandDialog.h"
#include "controls/EnhancedEdit.h"
#include "controls/FoodFieldRanges.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodValueGrid.h"
#include "foods/FoodValuesText.h"
#include "foods/PictureFiles.h"
#include "foods/StockAmountEdit.h"
#include "foods/StockDlg.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/PictureRoutines.h"
#include "platform/PictureClipboard.h"
#include "store/ClipboardList.h"
#include "store/Data.h"
#include "store/FileDialogPresets.h"
#include "util/NutrientTextParser.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"
#include "util/slots/FoodSlots.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace {

const QString ValuesPasted =
    QStringLiteral("Nährwerte für das Lebensmittel wurden aus der Zwischenablage eingefügt.");
const QString NothingToPaste = QStringLiteral("Die Zwischenablage enthält kein Lebensmittel und keine Nährwerte");

// Checks the system clipboard, not the program clipboard; this decides whether the paste-picture
// action is enabled.
bool clipboardHasPicture()
{
    return MimeDataHasPicture(QGuiApplication::clipboard()->mimeData());
}

} // namespace

// Program clipboard

void TFoodEditDlg::CopyFood()
{
    // If the grid refuses the value still being typed, nothing is copied and the paste button is
    // left as it was.
    if (!GridValues->CommitTypedValue())
        return;
    TFood temp;
    // false keeps the group and kind out of the copy; the temporary food takes every other field
    // as the dialog now shows it.
    StoreFood(temp, false);
    m_data.ProgramClipboard().SetFood(&temp);
    BtnPaste->setEnabled(true);
}

void TFoodEditDlg::CopyValues()
{
    if (!GridValues->CommitTypedValue())
        return;
    // Only the working copy's nutrient values go to the program clipboard; name, price and the
    // other fields are not copied.
    m_data.ProgramClipboard().SetFoodValues(&m_workFood->FoodValues());
    BtnPaste->setEnabled(true);
}

void TFoodEditDlg::ClearValues()
{
    m_workFood->ClearValues();
    // The grid is refilled so it shows the cleared values.
    GridValues->FillValueGrid();
}

// Tries the sources in a fixed order: a held food copy, food entries that point into the food
// list, held nutrient values, then text on the system clipboard. The first source that yields
// something is used and reported.
void TFoodEditDlg::PasteFood()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    TFood held;
    if (clipboard.GetFood(held)) {
        // The pasted food takes the name typed in the dialog, so pasting does not rename the food
        // being edited. With false its group and kind are not shown.
        held.SetName(ComboName->currentText());
        showFood(held, false);
        PromptService().ShowInformation(QStringLiteral("Das Lebensmittel aus der Zwischenablage wurde eingefügt."));
        return;
    }
    std::vector<const TClipboardItem *> entries;
    if (clipboard.GetItemsOfKind(entries, TClipboardKind::Food) > 0) {
        // With one entry it is pasted at once. With several, the first is pasted only if the user
        // answers OK; Cancel pastes nothing.
        if (entries.size() > 1
            && PromptService().Ask(QStringLiteral("In der Zwischenablage befinden sich mehrere Lebensmittel, in "
                                                  "dieser Ansicht kann aber nur ein Lebensmittel eingefügt werden."
                                                  "\n\nSoll nur das erste Lebensmittel aus der Zwischenablage "
                                                  "eingefügt werden?"),
                                   TMsgButton::OK | TMsgButton::Cancel)
                   != TModalResult::mrOk)
            return;
        // An entry whose food has gone since inserts nothing and says so.
        const TFood *food = m_data.Foods().FindByID(entries.front()->OwnerID);
        if (!food) {
            PromptService().ShowError(NothingToPaste);
            return;
        }
        showFood(*food, false);
        PromptService().ShowInformation(QStringLiteral("Das Lebensmittel wurde aus der Zwischenablage eingefügt."));
        return;
    }
    TFoodValues values;
    if (clipboard.GetFoodValues(values)) {
        // Only the nutrient values change; every other field of the dialog keeps its contents.
        m_workFood->FoodValues().AssignFrom(values);
        GridValues->FillValueGrid();
        PromptService().ShowInformation(ValuesPasted);
        return;
    }
    if (!pasteWebText())
        PromptService().ShowError(NothingToPaste);
}

bool TFoodEditDlg::pasteWebText()
{
    // The parser starts from copies of the current values, flags, energy and comment, and the
    // dialog changes only after a successful parse. Energy goes in as stored kilojoules and is
    // turned back into the shown scale below.
    const QStringList lines = ClipboardTextLines(QGuiApplication::clipboard()->text());
    TFoodValues values;
    values.AssignFrom(m_workFood->FoodValues());
    auto flags = std::uint8_t(CLFlags->CheckedBits());
    double energy = storedEnergy(EditCaloricValue->Value());
    QString comment = EditComment->text();
    double portionWeight = 0;
    // On empty text or a failed parse nothing is changed and false is returned, so PasteFood
    // reports that there is nothing to paste.
    if (lines.isEmpty() || !ParseNutrientText(lines, values, energy, comment, portionWeight, flags))
        return false;
    CLFlags->SetCheckedBits(flags);
    // A number its field cannot hold is not filled in.
    KeepWhatNutrientFieldsCannotHold(values, m_workFood->FoodValues(), FoodFieldRange::Nutrient);
    m_workFood->FoodValues().AssignFrom(values);
    GridValues->FillValueGrid();
    // A parsed portion weight fills only an empty weight per unit the edit can hold: a weight of 0
    // with 30 parsed becomes 30, while a weight of 50 stays 50.
    if (EditWeightPerUnit->Value() == 0 && portionWeight != 0 && EditWeightPerUnit->Holds(portionWeight))
        EditWeightPerUnit->SetValue(portionWeight);
    // An energy the edit cannot hold leaves the shown energy unchanged.
    if (EditCaloricValue->Holds(shownEnergy(energy)))
        EditCaloricValue->SetValue(shownEnergy(energy));
    EditComment->setText(comment);
    PromptService().ShowInformation(ValuesPasted);
    return true;
}

void TFoodEditDlg::updatePasteEnabled()
{
    const TClipboardList &clipboard = m_data.ProgramClipboard();
    TFood food;
    TFoodValues values;
    // Enabled when any source PasteFood tries might yield something; any non-empty system
    // clipboard text counts, even text that will not parse.
    BtnPaste->setEnabled(clipboard.CountOfKind(TClipboardKind::Food) > 0 || clipboard.GetFood(food)
                         || clipboard.GetFoodValues(values) || !QGuiApplication::clipboard()->text().isEmpty());
}

// Pictures

bool TFoodEditDlg::HasPicture() const
{
    // Depends only on whether the picture label is visible; DeletePicture hides it and leaves the
    // buffer as it is.
    return !ImgImage->isHidden();
}

void TFoodEditDlg::ShowPicture(const QImage &picture)
{
    // Marks the picture to be written to the food when it is stored.
    m_pictureReplaced = true;
    displayPicture(picture);
}

void TFoodEditDlg::displayPicture(const QImage &picture)
{
    ImgImage->show();
    // A null picture empties the buffer and the label but leaves the label visible, so HasPicture
    // stays true while the buffer is null; export and copy therefore also check the buffer.
    if (picture.isNull()) {
        m_pictureBuffer = QImage();
        ImgImage->clear();
        return;
    }
    // A picture as large as the current buffer is only converted to RGB32; any other size is
    // fitted into a new PictureWidth by PictureHeight buffer.
    if (picture.size() == m_pictureBuffer.size()) {
        m_pictureBuffer = picture.convertToFormat(QImage::Format_RGB32);
    } else {
        QImage fitted(TFood::PictureWidth, TFood::PictureHeight, QImage::Format_RGB32);
        CopyPictureFitted(picture, fitted);
        m_pictureBuffer = fitted;
    }
    // The label gets a copy fitted to its own current size; the buffer keeps the stored size.
    QImage shown(ImgImage->size(), QImage::Format_RGB32);
    CopyPictureFitted(m_pictureBuffer, shown);
    ImgImage->setPixmap(QPixmap::fromImage(shown));
}

void TFoodEditDlg::ImportPicture()
{
    TFileDialogRequest &request = m_data.OpenPicDlg();
    // The open dialog starts from the picture save dialog's file name.
    StartPictureOpenIn(request, m_data.SavePicDlg().FileName);
    QImage picture;
    if (OpenPictureFile(request, picture, QSize(TFood::PictureWidth, TFood::PictureHeight)))
        ShowPicture(picture);
}

bool TFoodEditDlg::LoadPictureFile(const QString &fileName)
{
    const TPictureRead read = ReadPictureFile(fileName, QSize(TFood::PictureWidth, TFood::PictureHeight));
    // A null picture means the file was refused; the message names the file and the reason.
    if (read.Picture.isNull()) {
        PromptService().ShowError(PictureFileRefusalText(fileName, read.Refusal));
        return false;
    }
    ShowPicture(read.Picture);
    return true;
}

void TFoodEditDlg::ExportPicture()
{
    // The typed food name is passed along with the buffer to the save routine.
    if (HasPicture() && !m_pictureBuffer.isNull())
        SaveBitmapFile(m_data, m_pictureBuffer, ComboName->currentText());
}

void TFoodEditDlg::CopyPicture()
{
    if (HasPicture() && !m_pictureBuffer.isNull())
        CopyPictureToClipboard(m_pictureBuffer);
}

void TFoodEditDlg::PastePicture()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!MimeDataHasPicture(data))
        return;
    const TPictureRead read = PictureFromMimeData(data, QSize(TFood::PictureWidth, TFood::PictureHeight));
    if (read.Picture.isNull()) {
        PromptService().ShowError(ClipboardPictureErrorText(read.Refusal));
        return;
    }
    ShowPicture(read.Picture);
    GridValues->FillValueGrid();
}

void TFoodEditDlg::DeletePicture()
{
    m_pictureReplaced = true;
    // The buffer is kept; with the picture hidden and marked replaced, fillEdited clears the
    // food's picture.
    ImgImage->hide();
}

void TFoodEditDlg::updatePictureActions()
{
    const bool shown = HasPicture();
    using A = TFoodEditAction;
    // Delete needs only the visible label; export and copy also need a non-null buffer. Paste
    // depends on the system clipboard alone.
    m_actions[A::ActDeletePicture]->setEnabled(shown);
    for (A id : {A::ActExportPicture, A::ActCopyPicture})
        m_actions[id]->setEnabled(shown && !m_pictureBuffer.isNull());
    m_actions[A::ActPastePicture]->setEnabled(clipboardHasPicture());
}

// Stock

void TFoodEditDlg::EditStock()
{
    TStockDlg dialog(this);
    dialog.ShowFoodName(ComboName->currentText());
    dialog.SetWeightPerUnit(EditWeightPerUnit->Value());
    dialog.SetStock(Stock->ButtonUnit(), Stock->Amount());
    // A negative minimum stock or shop quantity is shown as 0, and fractions are cut off: 2.7
    // becomes 2.
    dialog.SetMinStock(int(std::max(0.0, m_workFood->MinStock())));
    dialog.SetShopQuantity(int(std::max(0.0, m_workFood->ShopQuantity())));
    if (ExecInCommand(dialog) != QDialog::Accepted)
        return;
    Stock->SetStock(dialog.StockUnit(), dialog.Amount());
    // The minimum stock was typed in the unit the stock dialog showed.
    m_workFood->SetStockUnit(dialog.StockUnit());
    m_workFood->SetMinStock(dialog.MinStock());
    m_workFood->SetShopQuantity(dialog.ShopQuantity());
}

// Dealers

void TFoodEditDlg::EditDealer()
{
    const int entry = ComboDealer->currentIndex();
    // Entry 0 stands for no dealer; the other entries carry an index into the dealer list as item
    // data.
    const int index = entry > 0 ? ComboDealer->itemData(entry).toInt() : -1;
    TDealer *dealer = index >= 0 ? m_data.Dealers().Items(index) : nullptr;
    // Nothing changes when no dealer is chosen, when no edit-dealer slot is set, or when the slot
    // returns false.
    if (!dealer || !FoodSlots().EditDealer || !FoodSlots().EditDealer(*dealer, this))
        return;
    // The list is refilled and the same dealer object is chosen again, because the edit may have
    // changed its entry text.
    fillDealers();
    selectDealer(dealer);
}

void TFoodEditDlg::EditDealers()
{
    const QString current = ComboDealer->currentText();
    if (FoodSlots().EditDealers)
        FoodSlots().EditDealers(this);
    fillDealers();
    // The dealer is chosen again by its old text; if it was renamed or removed, findText gives -1
    // and no entry is selected.
    ComboDealer->setCurrentIndex(ComboDealer->findText(current));
}

// Calculator

namespace {

// The calculator starts from the edit's value. A cancelled run or a negative result leaves the
// edit as it was.
void calculateInto(TEnhancedEdit &edit, QWidget *opener)
{
    TCalculatorDlg calculator(edit.Value(), opener);
    calculator.setWindowTitle(QStringLiteral("Preis berechnen"));
    if (ExecInCommand(calculator) != QDialog::Accepted || calculator.Value() < 0)
        return;
    edit.SetValue(calculator.Value());
}

} // namespace

void TFoodEditDlg::CalcCost()
{
    calculateInto(*EditCost, this);
}

void TFoodEditDlg::CalcWeight()
{
    // The weight per unit uses the same helper, so its calculator also carries the title "Preis
    // berechnen".
    calculateInto(*EditWeightPerUnit, this);
}
