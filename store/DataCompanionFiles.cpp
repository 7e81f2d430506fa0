#include "Data.h"

#include "model/Dealer.h"
#include "model/FileHeader.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/ScaleUnitList.h"
#include "model/WholeRead.h"
#include "platform/BinaryReader.h"
#include "platform/PictureBudget.h"
#include "platform/WholeFileCaps.h"
#include "platform/BinaryWriter.h"
#include "store/BusyCursor.h"
#include "store/DatabaseFileNames.h"
#include "store/DietCalendarFile.h"
#include "util/FileReadState.h"
#include "util/FileRoutines.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <new>

namespace {

const QString &scaleUnitsFile()
{
    static const QString name = QStringLiteral("kulinaro.unt");
    return name;
}

// One document file of the user's choice: the meal plan or the shopping list.
struct TDocumentFile {
    QString Title;
    QString Filter;
    QString Extension;
    QString &LastFileName;
};

// Saves under the current name, or under one the user chooses when asked to or
// while the document is unnamed; a failed write is reported under the name as
// chosen. The current name is written over only once the user agreed where
// another program changed its file. The name written, empty when nothing was.
QString saveDocument(const TData &data, const TDocumentFile &document, const QString &currentName, bool askName,
                     const std::function<TFileResult(const QString &)> &save)
{
    if (!askName && !currentName.isEmpty()) {
        switch (data.AskBeforeWritingOver({currentName})) {
        case TOverwriteChoice::Overwrite: break;
        case TOverwriteChoice::OtherName: askName = true; break;
        case TOverwriteChoice::Cancel: return {};
        }
    }
    QString chosen = currentName;
    if (askName || currentName.isEmpty()) {
        TFileDialogRequest request;
        request.Title = document.Title;
        // A document never saved goes beside the open database, not where the
        // last one of its kind (the sample's, say) was.
        const QString startFile = !currentName.isEmpty()                  ? currentName
                                  : !Settings.Current_FileName.isEmpty() ? QString()
                                                                          : document.LastFileName;
        request.FileName = startFile;
        request.InitialDir = !startFile.isEmpty() ? QFileInfo(startFile).path()
                             : Settings.Current_FileName.isEmpty() ? QString()
                                                                   : QFileInfo(Settings.Current_FileName).path();
        request.Filter = document.Filter;
        if (!PromptService().SaveFileDialog(request))
            return {};
        chosen = request.FileName;
    }
    const QString fileName = ReplaceFileExtension(chosen, document.Extension);
    document.LastFileName = fileName;
    if (save(fileName) != TFileResult::Success) {
        PromptService().ShowError(WriteErrorText(chosen));
        return {};
    }
    return fileName;
}

}

bool TData::LoadScaleUnits()
{
    const QString fileName = FindBesideProgram(scaleUnitsFile());
    bool outOfMemory = false;
    const TFileResult result = m_scaleUnits->LoadFromFile(fileName, &outOfMemory);
    // Only a unit table that is there as a file can be written over.
    if (result == TFileResult::Success || result == TFileResult::Missing || !QFileInfo(fileName).isFile()) {
        m_unreadScaleUnits.clear();
        return result == TFileResult::Success;
    }
    // What was read of it is not taken: the units come from the database, and
    // the file is kept as it is. Emptied so, the units are no change to save.
    m_scaleUnits->Clear();
    m_scaleUnits->SetModifiedSilently(false);
    RecipesModified();
    m_unreadScaleUnits = fileName;
    PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
    return false;
}

bool TData::SaveScaleUnits()
{
    const QString folder = UserDataFolder();
    const QString fileName = folder + scaleUnitsFile();
    if (!m_unreadScaleUnits.isEmpty() && SameFilePath(fileName, m_unreadScaleUnits)) {
        PromptService().ShowError(
            UnreadFileText(fileName, QStringLiteral("Die Ma\u00DFeinheiten werden nicht in diese Datei gespeichert")));
        return false;
    }
    QDir().mkpath(folder);
    return m_scaleUnits->SaveToFile(fileName) == TFileResult::Success;
}

TFileResult TData::LoadFoodTable(const QString &fileName, TFoodList &foods, bool refresh, bool *outOfMemory)
{
    bool stopped = false;
    const TFileResult result = readFoodTable(fileName, foods, stopped);
    if (outOfMemory)
        *outOfMemory = stopped;
    if (refresh)
        showFoodsRead(foods, result);
    return result;
}

TFileResult TData::readFoodTable(const QString &fileName, TFoodList &foods, bool &outOfMemory)
{
    // Taken before the read: a file another program writes meanwhile then differs from it.
    std::optional<FileStamp> stamp;
    bool listStopped = false;
    bool readStopped = false;
    const TFileResult result = ReadWhole(
        [&] {
            if (!QFileInfo::exists(fileName))
                return TFileResult::Missing;
            const TBusyCursor busy;
            stamp = FileStampOf(fileName);
            // Pictures left out for the file's bound make the table one read in part.
            const TPictureBudget pictures(QFileInfo(fileName).size());
            const TFileResult read = foods.LoadFromFile(fileName, &listStopped);
            return read == TFileResult::Success && pictures.Exceeded() ? TFileResult::SectionUnreadable : read;
        },
        &readStopped);
    outOfMemory = listStopped || readStopped;
    // A stop before the list's own read leaves no earlier table's foods either.
    if (readStopped)
        foods.ClearWithGroupsAndDealers();
    if (result != TFileResult::Missing) {
        if (&foods == m_foods.get()) {
            m_unreadFoodTable = result == TFileResult::Success ? QString() : fileName;
            m_documentStamps.Note(fileName, stamp);
        }
        if (result == TFileResult::Success && &foods == m_foods.get())
            SetFoodsModified(false);
    }
    return result;
}

void TData::showFoodsRead(TFoodList &foods, TFileResult result)
{
    if (result == TFileResult::Success && foods.Dealers())
        foods.Dealers()->FillImageList(m_ilDealers, true);
    if (Settings.ManageFoodStocks)
        BuildStockList(foods);
    ShowFoodTableAnew();
}

void TData::openDatabaseFoodTable(const QString &fileName)
{
    bool outOfMemory = false;
    const TFileResult result = readFoodTable(fileName, *m_foods, outOfMemory);
    // A database without a table of its own keeps the foods as they are.
    if (result == TFileResult::Missing)
        return;
    showFoodsRead(*m_foods, result);
    if (result != TFileResult::Success)
        PromptService().ShowError(ReadStoppedText(ReadErrorText(fileName), outOfMemory));
}

void TData::ShowFoodTableAnew()
{
    if (TFoodTableServices *foodTable = WindowServices().FoodTable) {
        foodTable->BuildDynamicMenus();
        foodTable->FillGroupCombo(*m_foods, true);
        foodTable->UpdateCaption();
        foodTable->ComboGroupsChange();
        foodTable->UpdateModifiedState();
    }
}

TFileResult TData::SaveFoodTable(const QString &fileName, TFoodList &foods, bool keepModified, bool backup)
{
    if (FoodTableKept(fileName, foods)) {
        const QString notSaved = QStringLiteral("Die Lebensmitteltabelle wird nicht gespeichert");
        PromptService().ShowError(UnreadFileText(fileName, notSaved));
        return TFileResult::CannotCreate;
    }
    const bool wasModified = foods.Modified();
    TFileResult result = TFileResult::WriteError;
    // Out of memory nothing reaches the disk: the old table stays whole and the
    // foods unsaved. Nothing may escape either, as this follows a database's commit.
    try {
        if (backup && QFileInfo::exists(fileName)) {
            // Without its copy the previous table would be lost, so nothing is written.
            const std::optional<QByteArray> previous = BinaryReader::readFile(fileName, WholeFileCaps::FoodTable);
            if (!previous || !BinaryWriter::saveFile(fileName + QStringLiteral(".old"), *previous))
                return TFileResult::CannotCreate;
        }
        result = foods.SaveToFile(fileName);
    } catch (const std::bad_alloc &) {
        foods.SetModified(wasModified);
    }
    if (result != TFileResult::Success)
        return result;
    if (&foods == m_foods.get())
        m_documentStamps.Note(fileName);
    if (keepModified)
        foods.SetModified(wasModified);
    else if (&foods == m_foods.get())
        SetFoodsModified(false);
    return result;
}

bool TData::FoodTableKept(const QString &fileName, const TFoodList &foods) const
{
    return &foods == m_foods.get() && !m_unreadFoodTable.isEmpty() && SameFilePath(fileName, m_unreadFoodTable);
}

TFileResult TData::LoadDietFile(const QString &fileName, TDietList &entries, TPresetList *presets,
                               bool *outOfMemory)
{
    return ReadWhole(
        [&] {
            if (!QFileInfo::exists(fileName))
                return TFileResult::Missing;
            const std::optional<QByteArray> bytes = ReadFileBytes(fileName, WholeFileCaps::DietCalendar);
            if (!bytes)
                return TFileResult::ReadError;
            return ReadDietCalendar(*bytes, entries, presets);
        },
        outOfMemory);
}

TFileResult TData::SaveDietFile(const QString &fileName, const TDietList &entries, const TPresetList &presets)
{
    // Out of memory the calendar stays unsaved and the old file as it was.
    try {
        return SaveDataFile(fileName, DietCalendarBytes(entries, presets));
    } catch (const std::bad_alloc &) {
        return TFileResult::WriteError;
    }
}

bool TData::SaveMenuPlan(bool askName)
{
    const TDocumentFile document{QStringLiteral("Speiseplan speichern"),
                                 QStringLiteral("Speiseplandateien (*.men)|*.men|Alle Dateien (*.*)|*.*"),
                                 QStringLiteral(".men"), Settings.Menulist_FileName};
    const QString saved = saveDocument(*this, document, m_menuListFileName, askName,
                                       [this](const QString &fileName) { return m_menuList->SaveToFile(fileName); });
    if (saved.isEmpty())
        return false;
    SetMenuListFileName(saved);
    return true;
}

bool TData::SaveShoppingList(bool askName)
{
    const TDocumentFile document{QStringLiteral("Einkaufsliste speichern"),
                                 QStringLiteral("Einkaufslistendateien (*.shp)|*.shp|Alle Dateien (*.*)|*.*"),
                                 QStringLiteral(".shp"), Settings.Shoppinglist_FileName};
    const QString saved = saveDocument(*this, document, m_shoppingListFileName, askName,
                                       [this](const QString &fileName) { return m_shoppingList->SaveToFile(fileName); });
    if (saved.isEmpty())
        return false;
    SetShoppingListFileName(saved);
    return true;
}

TFileResult TData::OpenMenuPlanFile(const QString &fileName, bool *outOfMemory)
{
    TMenuList loaded;
    const TFileResult result = loaded.LoadFromFile(fileName, outOfMemory);
    if (result != TFileResult::Success)
        return result;
    TMenuList &plan = *m_menuList;
    try {
        plan.Clear();
        for (int i = 0; i < loaded.Count(); ++i)
            plan.AddCopy(*loaded.Items(i));
    } catch (const std::bad_alloc &) {
        // Taken in part the plan would be saved so: it is left empty and unnamed.
        plan.Clear();
        plan.SetModified(false);
        SetMenuListFileName(QString());
        if (outOfMemory)
            *outOfMemory = true;
        return TFileResult::ReadError;
    }
    plan.SetModified(false);
    SetMenuListFileName(fileName);
    return TFileResult::Success;
}

TFileResult TData::OpenShoppingListFile(const QString &fileName, bool *outOfMemory)
{
    TIngredientList loaded;
    loaded.SetFoodList(m_foods.get());
    const TFileResult result = loaded.LoadFromFile(fileName, outOfMemory);
    if (result != TFileResult::Success)
        return result;
    if (const TFileResult taken = m_shoppingList->LoadFromFile(fileName, outOfMemory); taken != TFileResult::Success) {
        // Taken in part the list would be saved so: it is left empty and unnamed.
        m_shoppingList->Clear();
        m_shoppingList->SetModified(false);
        SetShoppingListFileName(QString());
        return taken;
    }
    m_shoppingList->SetModified(false);
    SetShoppingListFileName(fileName.left(255));
    return TFileResult::Success;
}
