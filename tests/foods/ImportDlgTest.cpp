/*
 * Checks the take-over dialog for each TImportKind. The file proposed from the remembered import
 * file is tested as a pure function. The dialog tests cover caption, option panel, file dialog
 * title, picture and height for each kind, plus help topic and overwrite default. They also cover
 * how browsing, OK and Cancel treat Settings.Import_FileName, that the open database is refused
 * however it is written, and that the dialog is reached through FoodSlots().AskTakeOverFile. Most
 * tests run in RecipeGroupTest, with a scripted prompt service and an open database named
 * Offen.rez in a temporary folder.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "controls/HelpRouter.h"
#include "foods/FoodWindows.h"
#include "foods/ImportDlg.h"
#include "util/WindowSlots.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using ImportDlgTest = RecipeGroupTest;

// Opening for writing creates an empty file, enough for the link and path checks that need the
// file to exist.
void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// The proposal swaps the remembered file's extension for the one the kind reads: .leb for
// food-table kinds, .dlf for presets, unchanged for recipe kinds.
TEST(ImportDlgProposal, ProposedFileByKind)
{
    struct Case {
        TImportKind Kind;
        QString Remembered;
        QString Current;
        QString Proposed;
    };
    const QString open = QStringLiteral("/d/Offen.rez");
    const QList<Case> cases{
        {TImportKind::FoodGroups, QStringLiteral("/d/Rezepte.rez"), open, QStringLiteral("/d/Rezepte.leb")},
        {TImportKind::Foods, QStringLiteral("/d/Rezepte.rez"), open, QStringLiteral("/d/Rezepte.leb")},
        {TImportKind::Presets, QStringLiteral("/d/Rezepte.rez"), open, QStringLiteral("/d/Rezepte.dlf")},
        {TImportKind::Origins, QStringLiteral("/d/Rezepte.rez"), open, QStringLiteral("/d/Rezepte.rez")},
        {TImportKind::RecipeGroups, QStringLiteral("/d.x/Rezepte"), open, QStringLiteral("/d.x/Rezepte")},
        {TImportKind::Dealers, QStringLiteral("/d.x/Rezepte"), open, QStringLiteral("/d.x/Rezepte.leb")},
        // The open database itself, also written another way, is never proposed.
        {TImportKind::FoodGroups, open, open, QString()},
        {TImportKind::Persons, QStringLiteral("/d/./x/../Offen.rez"), open, QString()},
        // No remembered file: the food and diet kinds show the bare extension.
        {TImportKind::RecipeGroups, QString(), open, QString()},
        {TImportKind::FoodGroups, QString(), open, QStringLiteral(".leb")},
        {TImportKind::Presets, QString(), open, QStringLiteral(".dlf")},
        {TImportKind::Foods, QString(), QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProposedImportFile(c.Kind, c.Remembered, c.Current), c.Proposed) << c.Remembered.toStdString();
}

TEST_F(ImportDlgTest, EachKindShowsItsCaptionOptionsAndFileType)
{
    struct Case {
        TImportKind Kind;
        const char *Caption;
        const char *Panel;
        const char *Title;
        const char *Picture;
    };
    // Each kind maps to one caption, one visible option panel, one file dialog title and one
    // picture; Dealers reads a food table but has its own panel.
    const QList<Case> cases{
        {TImportKind::Foods, "Lebensmittel übernehmen", "panelFoods", "Lebensmitteltabelle auswählen", "imgFood"},
        {TImportKind::FoodGroups, "Lebensmittelgruppen übernehmen", "panelGroups", "Lebensmitteltabelle auswählen",
         "imgFood"},
        {TImportKind::RecipeGroups, "Rezeptgruppen übernehmen", "panelGroups", "Rezeptdatei auswählen", "imgRecipe"},
        {TImportKind::Dealers, "Händlerdaten übernehmen", "panelDealers", "Lebensmitteltabelle auswählen", "imgFood"},
        {TImportKind::Origins, "Länder/Regionen übernehmen", "panelOrigins", "Rezeptdatei auswählen", "imgRecipe"},
        {TImportKind::Persons, "Personen übernehmen", "panelPersons", "Rezeptdatei auswählen", "imgRecipe"},
        {TImportKind::Presets, "Verbrauchsvorgaben übernehmen", "panelPresets", "Ernährungsdatei auswählen",
         "imgPresets"},
    };
    const QStringList panels{QStringLiteral("panelFoods"),   QStringLiteral("panelGroups"),
                             QStringLiteral("panelDealers"), QStringLiteral("panelOrigins"),
                             QStringLiteral("panelPersons"), QStringLiteral("panelPresets")};
    const QStringList pictures{QStringLiteral("imgFood"), QStringLiteral("imgRecipe"), QStringLiteral("imgPresets")};
    int foodHeight = 0;
    int groupHeight = 0;
    for (const Case &c : cases) {
        TImportDlg box(c.Kind, &opener);
        box.show();
        EXPECT_EQ(box.windowTitle(), QString::fromUtf8(c.Caption));
        for (const QString &panel : panels)
            EXPECT_EQ(box.findChild<QWidget *>(panel)->isVisible(), panel == QLatin1String(c.Panel))
                << c.Caption << " " << panel.toStdString();
        EXPECT_EQ(ControlNamed<TFileNameEdit>(box, "feFileName").DialogTitle(), QString::fromUtf8(c.Title));
        // One 32 x 32 picture of the kind lies within the left strip.
        const QWidget *strip = box.findChild<QWidget *>(QStringLiteral("gradVerlauf"));
        for (const QString &name : pictures) {
            const auto *picture = box.findChild<QLabel *>(name);
            ASSERT_NE(picture, nullptr) << name.toStdString();
            EXPECT_EQ(picture->isVisible(), name == QLatin1String(c.Picture)) << c.Caption << " " << name.toStdString();
            EXPECT_EQ(picture->pixmap().size(), QSize(32, 32)) << name.toStdString();
            EXPECT_EQ(picture->parentWidget(), strip);
            EXPECT_TRUE(strip->rect().contains(picture->geometry())) << name.toStdString();
        }
        if (c.Kind == TImportKind::Foods)
            foodHeight = box.height();
        if (c.Kind == TImportKind::RecipeGroups)
            groupHeight = box.height();
    }
    // The box takes the height its options need.
    EXPECT_GT(foodHeight, groupHeight);
}

TEST_F(ImportDlgTest, HelpTopicAndOverwriteOptionFollowTheKind)
{
    // A router that reports help as available and ignores requests is installed and reset to empty
    // at the end, so no help is shown and the next test starts clean.
    HelpRouter() = {[] { return true; }, [](const QString &) {}};
    const QList<std::pair<TImportKind, QString>> topics{
        {TImportKind::Foods, QStringLiteral("Dlg_ImportFoods")},
        {TImportKind::FoodGroups, QStringLiteral("Dlg_ImportFoodGroups")},
        {TImportKind::RecipeGroups, QStringLiteral("Dlg_ImportRecipeGroups")},
        {TImportKind::Dealers, QStringLiteral("Dlg_ImportDealers")},
        {TImportKind::Origins, QStringLiteral("Dlg_ImportOrigins")},
        {TImportKind::Persons, QStringLiteral("Dlg_ImportPersons")},
        {TImportKind::Presets, QStringLiteral("Dlg_ImportPresets")},
    };
    for (const auto &[kind, topic] : topics) {
        TImportDlg box(kind, &opener);
        EXPECT_EQ(box.HelpTopic(), topic);
        // Overwrite starts on for every kind except Foods.
        EXPECT_EQ(box.Overwrite(), kind != TImportKind::Foods);
    }
    TImportDlg box(TImportKind::Origins, &opener);
    // Overwrite reads only the visible kind's checkbox: ticking the groups box has no effect on an
    // Origins dialog.
    ControlNamed<TEnhancedCheckBox>(box, "cbOriginsOverwrite").SetChecked(false);
    ControlNamed<TEnhancedCheckBox>(box, "cbGroupsOverwrite").SetChecked(true);
    EXPECT_FALSE(box.Overwrite());
    HelpRouter() = {};
}

TEST_F(ImportDlgTest, BrowsingStartsInTheOpenDatabasesFolderWhenNothingIsProposed)
{
    // Remembering the open database makes the proposal empty, so browsing has to fall back to the
    // open database's folder.
    Settings.Import_FileName = Settings.Current_FileName;
    TImportDlg box(TImportKind::FoodGroups, &opener);
    EXPECT_TRUE(ControlNamed<TFileNameEdit>(box, "feFileName").Text().isEmpty());
    prompts.AnswerFile(folder + QStringLiteral("/Tabelle.leb"));
    ControlNamed<TFileNameEdit>(box, "feFileName").Browse();
    ASSERT_EQ(prompts.Asked().size(), 1);
    const TFileDialogRequest &asked = prompts.Asked().constFirst().File;
    EXPECT_EQ(asked.InitialDir, folder);
    EXPECT_EQ(asked.Title, QStringLiteral("Lebensmitteltabelle auswählen"));
    // The filter uses pipe-separated pairs of description and pattern.
    EXPECT_EQ(asked.Filter, QStringLiteral("Lebensmitteltabellen (*.leb)|*.leb|Alle Dateien (*.*)|*.*"));
    // The browsed file lands in the edit and becomes the dialog's FileName at once, before OK.
    EXPECT_EQ(box.FileName(), folder + QStringLiteral("/Tabelle.leb"));
}

TEST_F(ImportDlgTest, TheOpenDatabaseIsRefusedAndTheBoxStaysOpen)
{
    // The open database must exist on disk so a symbolic link to it can be made and resolved.
    touch(Settings.Current_FileName);
    const QString link = folder + QStringLiteral("/Verweis.rez");
    ASSERT_TRUE(QFile::link(Settings.Current_FileName, link));
    const QString relative = QDir::current().relativeFilePath(Settings.Current_FileName);
    // The same file is tried as a plain path, as a quoted symbolic link and as a path relative to
    // the working directory; each must be recognised as the open database.
    for (const QString &chosen : {Settings.Current_FileName, QStringLiteral("\"%1\"").arg(link), relative}) {
        prompts.Clear();
        TImportDlg box(TImportKind::RecipeGroups, &opener);
        box.show();
        ControlNamed<TFileNameEdit>(box, "feFileName").SetText(chosen);
        // OK on a refused file shows one message and neither closes the dialog nor sets a result.
        ControlNamed<QPushButton>(box, "btnOK").click();
        EXPECT_TRUE(box.isVisible()) << chosen.toStdString();
        EXPECT_EQ(box.result(), QDialog::Rejected);
        EXPECT_EQ(messages(), QStringList{OpenDatabaseRefusedText()});
        // A refused choice is not remembered; the setting stays as SetUp cleared it.
        EXPECT_TRUE(Settings.Import_FileName.isEmpty());
    }
}

TEST_F(ImportDlgTest, OkRemembersTheChosenFileEvenAnEmptyOne)
{
    // An empty choice is accepted as well and overwrites the previously remembered file.
    for (const QString &chosen : {folder + QStringLiteral("/Andere.rez"), QString()}) {
        Settings.Import_FileName = QStringLiteral("/vorher.rez");
        TImportDlg box(TImportKind::RecipeGroups, &opener);
        box.show();
        ControlNamed<TFileNameEdit>(box, "feFileName").SetText(chosen);
        ControlNamed<QPushButton>(box, "btnOK").click();
        EXPECT_EQ(box.result(), QDialog::Accepted);
        EXPECT_EQ(Settings.Import_FileName, chosen);
    }
    // Neither choice raised a message, so an empty file name is not refused on OK.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ImportDlgTest, CancelKeepsTheRememberedFile)
{
    Settings.Import_FileName = QStringLiteral("/d/Rezepte.rez");
    TImportDlg box(TImportKind::FoodGroups, &opener);
    box.show();
    // The proposal comes from the remembered .rez with the food-table extension.
    EXPECT_EQ(box.FileName(), QStringLiteral("/d/Rezepte.leb"));
    ControlNamed<TFileNameEdit>(box, "feFileName").SetText(QStringLiteral("/d/Neu.leb"));
    ControlNamed<QPushButton>(box, "btnCancel").click();
    // Cancel discards the typed name and keeps the remembered file.
    EXPECT_EQ(Settings.Import_FileName, QStringLiteral("/d/Rezepte.rez"));
}

TEST_F(ImportDlgTest, TheOtherFoldersReachTheBoxThroughTheirSlot)
{
    // The food windows must be registered here, since the fixture does not do it, or
    // AskTakeOverFile would find no dialog.
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    const QString chosen = folder + QStringLiteral("/Anderer.dlf");
    QString fileName;
    bool overwrite = true;
    ModalTesting::whenShown<TImportDlg>([chosen](TImportDlg &box) {
        EXPECT_EQ(box.Kind(), TImportKind::Presets);
        // The name is typed in quotes, and the file name handed back to the caller has them
        // removed.
        ControlNamed<TFileNameEdit>(box, "feFileName").SetText(QStringLiteral("\"%1\"").arg(chosen));
        ControlNamed<TEnhancedCheckBox>(box, "cbPresetsOverwrite").SetChecked(false);
        ControlNamed<QPushButton>(box, "btnOK").click();
    });
    // TTakeOverKind::Presets opens the dialog as TImportKind::Presets, and the caller's fileName
    // and overwrite receive the dialog's final choices.
    EXPECT_TRUE(FoodSlots().AskTakeOverFile(TTakeOverKind::Presets, fileName, overwrite, &opener));
    EXPECT_EQ(fileName, chosen);
    EXPECT_FALSE(overwrite);

    ModalTesting::whenShown<TImportDlg>([](TImportDlg &box) {
        EXPECT_EQ(box.Kind(), TImportKind::Persons);
        ControlNamed<QPushButton>(box, "btnCancel").click();
    });
    // Cancelling makes AskTakeOverFile return false, here for the Persons kind.
    EXPECT_FALSE(FoodSlots().AskTakeOverFile(TTakeOverKind::Persons, fileName, overwrite, &opener));
}
