/*
 * Runs the shopping list's file commands against the data module and keeps the window's save flag,
 * caption and recent-file history in step with it. Each command that replaces the list first goes
 * through askToSaveList, which may save and can cancel the replacement. LoadShoppingFile then
 * reads the file and rebuilds the tree. The save commands enter the file into the history of
 * FileHistoryCount entries.
 */
#include "plans/ShoppingListDlg.h"

#include "model/IngredientList.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/RecentFiles.h"
#include "util/Settings.h"

#include <QFileInfo>

// The list commands: new, open, reopen, save and save as.

bool TShoppingListDlg::askToSaveList()
{
    // Goes ahead without asking when nothing is unsaved, and also when the answer is anything but
    // yes. After a save, a save flag that is still enabled means the save did not take, and the
    // replacement stops.
    if (!SaveEnabled()
        || PromptService().Ask(
               QStringLiteral("Möchten Sie die Änderungen an der aktuellen Einkaufsliste zuerst speichern?"))
               != TModalResult::mrYes)
        return true;
    MItemLstSpeichernClick();
    return !SaveEnabled();
}

void TShoppingListDlg::MItemLstNeuClick()
{
    if (!askToSaveList())
        return;
    m_data.ShoppingList().Clear();
    // An emptied list keeps its mark through Clear; a new list starts unmodified all the same.
    m_data.ShoppingList().SetModified(false);
    m_data.SetShoppingListFileName(QString());
    FillList(m_data.ShoppingList());
    SetSaveEnabled(false);
    UpdateCaption();
}

void TShoppingListDlg::MItemLstOeffnenClick()
{
    TFileDialogRequest &request = m_data.OpenDlg();
    request = TFileDialogRequest();
    request.Title = QStringLiteral("Einkaufsliste laden");
    request.FileName = Settings.Shoppinglist_FileName;
    if (!Settings.Shoppinglist_FileName.isEmpty())
        request.InitialDir = QFileInfo(Settings.Shoppinglist_FileName).absolutePath();
    request.Filter = QStringLiteral("Einkaufslistendateien (*.shp)|*.shp|Alle Dateien (*.*)|*.*");
    // The file is chosen before the save question, so a cancelled dialog leaves the list and its
    // changes untouched.
    if (!PromptService().OpenFileDialog(request))
        return;
    const QString fileName = request.FileName;
    if (!askToSaveList())
        return;
    // The chosen name is kept as the next dialog's starting file even when the read then fails.
    Settings.Shoppinglist_FileName = fileName;
    LoadShoppingFile(fileName);
}

void TShoppingListDlg::MItemLstNeuOeffnenClick(const QString &fileName)
{
    // A reopen entry whose file no longer exists is ignored without any prompt.
    if (QFileInfo(fileName).isFile() && askToSaveList())
        LoadShoppingFile(fileName);
}

void TShoppingListDlg::LoadShoppingFile(const QString &fileName)
{
    // A file that is no shopping list leaves the current one as it was.
    bool outOfMemory = false;
    if (m_data.OpenShoppingListFile(fileName, &outOfMemory) != TFileResult::Success) {
        // The tree and caption are rebuilt from whatever list the data module now holds before the
        // error is shown.
        FillList(m_data.ShoppingList());
        UpdateCaption();
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
        return;
    }
    // Only a successful read enters the history, at its front.
    AddToMRUList(fileName, m_fileHistory, FileHistoryCount, true);
    SetSaveEnabled(false);
    FillList(m_data.ShoppingList());
    UpdateCaption();
}

void TShoppingListDlg::MItemLstSpeichernClick()
{
    const QString before = m_data.ShoppingListFileName();
    // A plain save enters the history only when the file name changed during the save.
    if (m_data.SaveShoppingList(false) && m_data.ShoppingListFileName() != before)
        AddToMRUList(m_data.ShoppingListFileName(), m_fileHistory, FileHistoryCount, true);
    // The save flag follows the list's modified mark, so a save that did not take keeps the flag
    // on; askToSaveList relies on this.
    SetSaveEnabled(m_data.ShoppingList().Modified());
    UpdateCaption();
}

void TShoppingListDlg::MItemLstSpeichernAlsClick()
{
    // Save as enters the history on every success, even when the name stays the same.
    if (m_data.SaveShoppingList(true))
        AddToMRUList(m_data.ShoppingListFileName(), m_fileHistory, FileHistoryCount, true);
    SetSaveEnabled(m_data.ShoppingList().Modified());
    UpdateCaption();
}
