#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "controls/FileNameEdit.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "store/Data.h"
#include "util/ExchangeFormatDetection.h"
#include "util/IniList.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ImportDialogsTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("importdialogs"));

    void SetUp() override
    {
        SetData(&data);
        ScaleUnitsLoaded = true;
        // Both dialogs read their choices from there.
        QFile::remove(UserSettingsFile());
    }
    void TearDown() override
    {
        SetData(nullptr);
        QFile::remove(UserSettingsFile());
    }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString exchangeFile(const QString &name)
    {
        TRecipe *recipe = data.Recipes().Add();
        recipe->SetName(name);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".ref");
        EXPECT_EQ(data.SaveExchangeFile(path, *recipe), TFileResult::Success);
        data.Recipes().Clear();
        return path;
    }
    // The names of the checked rows, in tree order.
    static QStringList checkedNames(const TImportSelDlg &dialog)
    {
        QStringList names;
        for (QTreeWidgetItemIterator it(dialog.VTRecipes); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked)
                names << (*it)->text(0);
        return names;
    }
    QString lastMessage() const { return prompts.Asked().isEmpty() ? QString() : prompts.Asked().constLast().Text; }
};

} // namespace

TEST_F(ImportDialogsTest, SelectionCountsGroupRowsAndNeedsACheckForOK)
{
    TRecipeGroup *group = data.ImpRecipeGroups().Add();
    group->SetName(QStringLiteral("Suppen"));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        data.ImpRecipes().Add()->SetName(name), data.ImpRecipes().FindByName(name)->AddGroup(group);
    TImportSelDlg dialog(data);
    dialog.show();
    EXPECT_EQ(dialog.LblSelCount->text(), QStringLiteral("3 von 4 Datensätzen ausgewählt"));
    EXPECT_TRUE(dialog.BtnOK->isEnabled());
    EXPECT_EQ(dialog.GetFirstCheckedRecipe()->Name(), QStringLiteral("A"));
    dialog.SBCheckNone->click();
    EXPECT_EQ(dialog.LblSelCount->text(), QStringLiteral("0 von 4 Datensätzen ausgewählt"));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    EXPECT_EQ(dialog.GetFirstCheckedRecipe(), nullptr);
}

// Recipe rows sort by name as QString compares without case, umlauts and
// characters beyond Latin-1 included, at the top and within a group, after the
// groups; also with a name of characters beyond the 16-bit range.
TEST_F(ImportDialogsTest, RecipeRowsSortByNameWithoutRegardToCase)
{
    const QStringList plain{QStringLiteral("birne"), QStringLiteral("Apfel 2"), QStringLiteral("apfel"),
                            QStringLiteral("Äpfel"), QStringLiteral("APFEL"),   QStringLiteral("Apfelmus"),
                            QStringLiteral("Zwiebel"), QStringLiteral("ölig"),  QStringLiteral("Öl"),
                            QStringLiteral("Éclair"), QStringLiteral("eclair"), QStringLiteral("[Rest]"),
                            QStringLiteral("Łosoś"), QStringLiteral("apfel_"),  QStringLiteral("Birne")};
    const QStringList wide = plain + QStringList{QStringLiteral("\U0001D504pfel"), QStringLiteral("\U0001D51Epfel")};
    const auto sorted = [](QStringList names) {
        std::stable_sort(names.begin(), names.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return names;
    };
    const auto texts = [](const QTreeWidgetItem &parent) {
        QStringList shown;
        for (int i = 0; i < parent.childCount(); ++i)
            shown << parent.child(i)->text(0);
        return shown;
    };
    for (const QStringList &names : {plain, wide}) {
        data.ImpRecipes().Clear();
        data.ImpRecipeGroups().Clear();
        TRecipeGroup *group = data.ImpRecipeGroups().Add();
        group->SetName(QStringLiteral("Obst"));
        for (const QString &name : names) {
            data.ImpRecipes().Add()->SetName(name);
            data.ImpRecipes().Add()->SetName(name);
            data.ImpRecipes().Items(data.ImpRecipes().Count() - 1)->AddGroup(group);
        }
        TImportSelDlg dialog(data);
        dialog.FillList();
        const QTreeWidgetItem &top = *dialog.VTRecipes->invisibleRootItem();
        ASSERT_EQ(top.childCount(), names.size() + 1);
        EXPECT_EQ(top.child(0)->text(0), QStringLiteral("Obst"));
        EXPECT_EQ(texts(top).mid(1), sorted(names));
        EXPECT_EQ(texts(*top.child(0)), sorted(names));
    }
}

TEST_F(ImportDialogsTest, SourceFormatDecidesWhatCanStartAndWhichOptionsPass)
{
    const QString plain = writeFile(QStringLiteral("notiz.txt"), "Nur ein Text\nohne Marken\n");
    const QString mealMaster = TestEnvironment::corpusFile(QStringLiteral("mealmaster/krecipes-mmftest.txt"));
    TImportRecDlg dialog(data);
    dialog.show();
    dialog.FEFileName->SetFileName(plain);
    EXPECT_EQ(dialog.LblFileFormat->text(), QStringLiteral("Unbekannt"));
    EXPECT_FALSE(dialog.BtnStart->isEnabled());
    dialog.FEFileName->SetFileName(QLatin1Char('"') + mealMaster + QLatin1Char('"'));
    EXPECT_EQ(dialog.LblFileFormat->text(), QStringLiteral("Meal-Master"));
    EXPECT_TRUE(dialog.BtnStart->isEnabled());
    dialog.CBConvertUnits->setChecked(true);
    EXPECT_TRUE(dialog.ChosenOptions().testFlag(TImportOption::ConvertUSUnits));

    Settings.Current_FileName.clear();
    const QString database = folder + QStringLiteral("/rezepte.rez");
    ASSERT_EQ(data.SaveDatabase(database, data.Recipes(), false, false, false), TFileResult::Success);
    dialog.FEFileName->SetFileName(database);
    EXPECT_EQ(dialog.LblFileFormat->text(), QStringLiteral("Kulinaro"));
    EXPECT_FALSE(dialog.ChosenOptions().testFlag(TImportOption::ConvertUSUnits));

    Settings.Current_FileName = database;
    QString mainRecipe;
    EXPECT_EQ(dialog.LoadSource(mainRecipe),
              QStringLiteral("Die Datei \"%1\" ist bereits als Rezeptdatenbank geöffnet.").arg(database));
}

TEST_F(ImportDialogsTest, ExchangeModeLoadsTheFilesThereAndReportsTheMissingOne)
{
    const QString first = exchangeFile(QStringLiteral("Erstes"));
    const QString missing = folder + QStringLiteral("/fehlt.ref");
    const QString third = exchangeFile(QStringLiteral("Drittes"));
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({first, missing, third}, QStringLiteral("Es gibt 3 neue Rezepte im Austauschordner."));
    dialog.show();
    dialog.BtnStart->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"%1\" existiert nicht.").arg(missing));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Drittes")), nullptr);
}

TEST_F(ImportDialogsTest, TheFoodTableIsTakenFromBesideTheNewExchangeFile)
{
    const auto foodTable = [this](const QString &baseName, const QString &food) {
        TFoodList foods;
        foods.Add()->SetName(food);
        ASSERT_EQ(foods.SaveToFile(folder + QLatin1Char('/') + baseName + QStringLiteral(".leb")),
                  TFileResult::Success);
    };
    Settings.Import_FileName = exchangeFile(QStringLiteral("Altes"));
    foodTable(QStringLiteral("Altes"), QStringLiteral("Altes Mehl"));
    const QString fresh = exchangeFile(QStringLiteral("Neues"));
    foodTable(QStringLiteral("Neues"), QStringLiteral("Neues Mehl"));
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({fresh}, QString());
    dialog.CBImportFoods->setChecked(true);
    QString mainRecipe;
    ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    EXPECT_EQ(Settings.Import_FileName, fresh);
    EXPECT_NE(data.ImpFoods().FindByName(QStringLiteral("Neues Mehl")), nullptr);
    EXPECT_EQ(data.ImpFoods().FindByName(QStringLiteral("Altes Mehl")), nullptr);
}

TEST_F(ImportDialogsTest, EveryCorpusFileGoesThroughBothDialogsIntoTheDatabase)
{
    int imported = 0;
    for (const QString &kind : {QStringLiteral("mealmaster"), QStringLiteral("rezkonv"), QStringLiteral("cookml")}) {
        const QDir corpus(TestEnvironment::corpusFile(kind));
        for (const QString &name : corpus.entryList(QDir::Files)) {
            const QString path = corpus.filePath(name);
            SCOPED_TRACE(path.toStdString());
            TRecipeList direct;
            (void)data.ImportRecipesFromFile(path, DetectRecipeFileFormat(path), nullptr, {}, QString(), QString(),
                                             direct);
            data.Recipes().Clear();
            prompts.Clear();
            for (int i = 0; i < direct.Count(); ++i)
                prompts.Answer(TModalResult::mrAll);
            if (direct.Count() == 0)
                continue;
            TImportRecDlg dialog(data);
            dialog.FEFileName->SetFileName(path);
            dialog.show();
            ModalTesting::whenShown<TImportSelDlg>([](TImportSelDlg &selection) {
                selection.SBCheckAll->click();
                selection.BtnOK->click();
            });
            dialog.BtnStart->click();
            EXPECT_EQ(data.Recipes().Count(), direct.Count());
            imported += data.Recipes().Count();
        }
    }
    EXPECT_GT(imported, 20);
}

TEST_F(ImportDialogsTest, CheckCommandsFollowTheMarkedRowsAndInvert)
{
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        data.ImpRecipes().Add()->SetName(name);
    TImportSelDlg dialog(data);
    dialog.show();
    for (int row : {1, 2})
        dialog.VTRecipes->topLevelItem(row)->setSelected(true);
    dialog.SBCheckSelected->click();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(dialog.LblSelCount->text(), QStringLiteral("2 von 4 Datensätzen ausgewählt"));
    dialog.SBUncheckSelected->click();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    dialog.VTRecipes->topLevelItem(3)->setCheckState(0, Qt::Unchecked);
    QAction *invert = dialog.MenuList->actions().constLast();
    ASSERT_EQ(invert->text(), QStringLiteral("Auswahl umkehren"));
    invert->trigger();
    EXPECT_EQ(checkedNames(dialog), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(dialog.LblSelCount->text(), QStringLiteral("3 von 4 Datensätzen ausgewählt"));
}

TEST_F(ImportDialogsTest, BothDialogsKeepTheirChoicesInTheSettingsFile)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(UserSettingsFile()).path()));
    {
        TImportSelDlg selection(data);
        selection.RBNewDatasetsOInly->setChecked(true);
        selection.CBCompleteData->setChecked(false);
        selection.CBImportUnits->setChecked(true);
        selection.VTRecipes->setColumnWidth(0, 234);
        selection.done(QDialog::Rejected);
        TImportRecDlg source(data);
        source.RBRecUseGrp->setChecked(true);
        source.RBRecCreateGroup->setChecked(true);
        source.EditRecGroupName->setText(QStringLiteral("Neu importiert"));
        source.CBSetSource->setChecked(true);
        source.EditSource->setText(QStringLiteral("Omas Heft"));
        source.CBImportFoods->setChecked(true);
        source.done(QDialog::Rejected);
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("ImportSelDlg"), QStringLiteral("RBNewDatasetsOInly"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ImportRecDlg"), QStringLiteral("EditSource"), QString()),
              QStringLiteral("Omas Heft"));

    TImportSelDlg selection(data);
    EXPECT_FALSE(selection.RBOverwrite->isChecked());
    EXPECT_TRUE(selection.RBNewDatasetsOInly->isChecked());
    EXPECT_FALSE(selection.CBCompleteData->isChecked());
    EXPECT_TRUE(selection.CBImportUnits->isChecked());
    EXPECT_EQ(selection.VTRecipes->columnWidth(0), 234);
    TImportRecDlg source(data);
    EXPECT_TRUE(source.RBRecUseGrp->isChecked());
    EXPECT_FALSE(source.RBRecNoGrpImport->isChecked());
    EXPECT_TRUE(source.RBRecCreateGroup->isChecked());
    EXPECT_EQ(source.EditRecGroupName->text(), QStringLiteral("Neu importiert"));
    EXPECT_TRUE(source.CBSetSource->isChecked());
    EXPECT_EQ(source.EditSource->text(), QStringLiteral("Omas Heft"));
    EXPECT_TRUE(source.CBImportFoods->isChecked());
}

TEST_F(ImportDialogsTest, ASecondExchangeImportOffersOnlyItsOwnRecipes)
{
    const QString first = exchangeFile(QStringLiteral("Erstes"));
    const QString second = exchangeFile(QStringLiteral("Zweites"));
    QString mainRecipe;
    {
        TImportRecDlg dialog(data);
        dialog.SetExchangeMode({first}, QString());
        ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    }
    ASSERT_NE(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    TImportRecDlg dialog(data);
    dialog.SetExchangeMode({second}, QString());
    ASSERT_EQ(dialog.LoadSource(mainRecipe), QString());
    EXPECT_EQ(data.ImpRecipes().FindByName(QStringLiteral("Erstes")), nullptr);
    EXPECT_NE(data.ImpRecipes().FindByName(QStringLiteral("Zweites")), nullptr);
    EXPECT_EQ(data.ImpRecipes().Count(), 1);
}
