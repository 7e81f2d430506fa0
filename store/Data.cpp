/*
 * Keeps the program's single data module behind Data() and SetData, and builds that module. The
 * constructor creates every list, links each one to the lists it uses and binds the change
 * handlers last. The open lists and the import copies are linked among themselves, with two
 * exceptions: the import recipes share the open scale units, and the import menu list uses the
 * open recipes. The destructor marks the teardown before it frees the lists that the constructor
 * body made. The shopping-list and menu-list setters note their files in the document stamps that
 * AskBeforeWritingOver checks.
 */
#include "Data.h"

#include "model/Dealer.h"
#include "model/DietList.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Origin.h"
#include "model/PersonList.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "model/ScaleUnitList.h"
#include "store/ClipboardList.h"
#include "store/DefaultOrigins.h"
#include "store/FileDialogPresets.h"
#include "store/Html.h"
#include "store/ResultList.h"
#include "store/SharedImages.h"
#include "store/ZipArchive.h"

namespace {

// The pointer starts null and is returned by reference, so SetData can replace it; Data() asserts
// that it was set.
TData *&dataInstance()
{
    static TData *instance = nullptr;
    return instance;
}

// The documents' file-name fields hold at most 255 characters.
QString shortFileName(const QString &fileName)
{
    // A name of 300 characters keeps its first 255; shorter names pass unchanged.
    return fileName.left(255);
}

}

TData &Data()
{
    Q_ASSERT(dataInstance());
    return *dataInstance();
}

void SetData(TData *data)
{
    dataInstance() = data;
}

TData::TData(QObject *parent)
    : QObject(parent)
    , m_recipeGroups(std::make_unique<TRecipeGroupList>())
    , m_foodGroups(std::make_unique<TFoodGroupList>())
    , m_scaleUnits(std::make_unique<TScaleUnitList>())
    , m_origins(std::make_unique<TOriginList>())
    , m_dealers(std::make_unique<TDealerList>())
    , m_foods(std::make_unique<TFoodList>())
    , m_recipes(std::make_unique<TRecipeList>())
    , m_menuList(std::make_unique<TMenuList>())
    , m_impFoodGroups(std::make_unique<TFoodGroupList>())
    , m_impOrigins(std::make_unique<TOriginList>())
    , m_impRecipeGroups(std::make_unique<TRecipeGroupList>())
    , m_impDealers(std::make_unique<TDealerList>())
    , m_impFoods(std::make_unique<TFoodList>())
    , m_impRecipes(std::make_unique<TRecipeList>())
    , m_impMenuList(std::make_unique<TMenuList>())
    , m_zipMaster(std::make_unique<TZipArchive>())
    , m_dietList(std::make_unique<TDietList>())
    , m_impDietList(std::make_unique<TDietList>())
    , m_stockList(std::make_unique<TFoodList>())
    , m_openDlg(OpenDialogPreset())
    , m_saveDlg(SaveDialogPreset())
    , m_openPicDlg(OpenPictureDialogPreset())
    , m_savePicDlg(SavePictureDialogPreset())
    , m_ilDefault(DefaultNodeImages())
    , m_ilCheckboxes(CheckboxImages())
    , m_ilDefOrigins(DefaultOriginFlags())
    , m_strDefOrigins(DefaultOriginNames())
    , m_ilStatusBar(StatusBarImages())
    , m_ilSkill(SkillImages())
    , m_ilRating(RatingImages())
    , m_ilCharacter(CharacterImages())
    , m_ilRecipeFlags(RecipeFlagImages())
{
    // Every list here gets link notification except the import food groups.
    m_recipeGroups->SetLinkNotification(true);
    m_foodGroups->SetLinkNotification(true);
    m_scaleUnits->SetLinkNotification(true);
    m_origins->SetLinkNotification(true);
    m_dealers->SetLinkNotification(true);
    m_impFoodGroups->SetLinkNotification(false);
    m_impOrigins->SetLinkNotification(true);
    m_impRecipeGroups->SetLinkNotification(true);
    m_impDealers->SetLinkNotification(true);

    m_recipes->SetFoodList(m_foods.get());
    m_recipes->SetGroups(m_recipeGroups.get());
    m_recipes->SetOrigins(m_origins.get());
    m_recipes->SetScaleUnits(m_scaleUnits.get());
    m_recipes->SetCaloricScale(TCaloricScale::csJoule);
    m_recipes->SetFoldsKeysAfterUpdate(true);
    m_foods->SetDealers(m_dealers.get());
    m_foods->SetGroups(m_foodGroups.get());
    m_foods->SetCaloricScale(TCaloricScale::csJoule);
    m_menuList->SetRecipes(m_recipes.get());

    m_impFoods->SetDealers(m_impDealers.get());
    m_impFoods->SetGroups(m_impFoodGroups.get());
    m_impRecipes->SetGroups(m_impRecipeGroups.get());
    m_impRecipes->SetOrigins(m_impOrigins.get());
    m_impRecipes->SetScaleUnits(m_scaleUnits.get());
    m_impMenuList->SetRecipes(m_recipes.get());

    // The person list must exist before SetPersons links it to the recipes. The shopping list is
    // linked to the open foods and scale units.
    m_resultList = std::make_unique<TResultList>();
    m_personList = std::make_unique<TPersonList>();
    m_recipes->SetPersons(m_personList.get());
    m_impPersonList = std::make_unique<TPersonList>();
    m_programClipboard = std::make_unique<TClipboardList>();
    m_shoppingList = std::make_unique<TIngredientList>();
    m_shoppingList->SetFoodList(m_foods.get());
    m_shoppingList->SetScaleUnits(m_scaleUnits.get());

    // THTML receives the whole module, so it is made after every list.
    m_html = std::make_unique<THTML>(*this);

    m_searchResult.ItemIndex = -1;
    m_foodTableModified = false;
    m_recipeDBModified = false;
    // Handlers are bound only after every list and link is set up.
    bindEvents();
}

TData::~TData()
{
    // The flag is set first, so handlers fired while the lists below are freed see the teardown.
    // These five are freed in the order written, before the remaining members are destroyed.
    m_destroying = true;
    m_resultList.reset();
    m_programClipboard.reset();
    m_shoppingList.reset();
    m_personList.reset();
    m_impPersonList.reset();
}

void TData::SetShoppingListFileName(const QString &fileName)
{
    // The stamp is noted under the shortened name, which is the same name later saves check.
    m_shoppingListFileName = shortFileName(fileName);
    m_documentStamps.Note(m_shoppingListFileName);
}

void TData::SetMenuListFileName(const QString &fileName)
{
    m_menuListFileName = shortFileName(fileName);
    m_documentStamps.Note(m_menuListFileName);
}

// Only the first file changed on disk is asked about, and that answer decides for all files.
// Example: with three files where the second changed and the user answers No, the result is
// OtherName and the third is not checked. No changed file, or an empty list, gives Overwrite; any
// answer other than Yes or No gives Cancel.
TOverwriteChoice TData::AskBeforeWritingOver(const QStringList &fileNames) const
{
    for (const QString &fileName : fileNames) {
        if (!m_documentStamps.ChangedOnDisk(fileName))
            continue;
        switch (PromptService().Ask(ChangedOnDiskQuestion(fileName),
                                    TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel)) {
        case TModalResult::mrYes:
            // One question a save: the user's answer holds for the rest of its files.
            return TOverwriteChoice::Overwrite;
        case TModalResult::mrNo:
            return TOverwriteChoice::OtherName;
        default:
            return TOverwriteChoice::Cancel;
        }
    }
    return TOverwriteChoice::Overwrite;
}

void TData::SetTippsFileName(const QString &fileName)
{
    // Unlike the shopping-list and menu-list names, this name is not noted in the document stamps.
    m_tippsFileName = shortFileName(fileName);
}
