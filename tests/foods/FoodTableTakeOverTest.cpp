/*
 * Tests for three things the food table window does with other sources: taking over another food
 * table file, exporting foods as CSV, and taking foods from dropped web pages or opening look-up
 * addresses. OtherTable builds a second table with the model's own list types and writes it to a
 * temporary folder. Each take-over case opens the window, drives the import box through a modal
 * hook, and then checks the recorded prompts, the counts of foods, groups and dealers, and the
 * rows shown. Export cases queue their dialog answers before the menu command runs and read the
 * written bytes back. Web cases point the settings at a local HTTPS server.
 */
#include "ControlLookup.h"
#include "FoodTableHandOffFixture.h"
#include "NetTestSupport.h"
#include "ResourceLimit.h"
#include "TestEnvironment.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "foods/FoodEditDlg.h"
#include "foods/ImportDlg.h"
#include "model/Dealer.h"
#include "store/ResultList.h"
#include "util/Settings.h"
#include "util/WindowServices.h"

#include <QToolButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// Another food table file, written by the model's own writer.
struct OtherTable {
    // These lists hold the groups and dealers that this table's foods refer to, so a saved file
    // names its own groups and dealers apart from the window's data.
    TFoodGroupList groups;
    TDealerList dealers;
    TFoodList foods;

    // Links the food list to this table's group and dealer lists, so add() and SaveToFile work
    // against this table alone.
    OtherTable()
    {
        foods.SetGroups(&groups);
        foods.SetDealers(&dealers);
    }
    // Adds a food with the given name. A group or dealer name is looked up first and created only
    // when missing, so two foods naming "Kernobst" share one group. A null name leaves the food
    // without a group or dealer. The ID number grows with the list's count.
    TFood *add(const char *name, const char *group = nullptr, const char *dealer = nullptr)
    {
        TFood *food = foods.Add();
        // Far from the identifiers of the window's table.
        food->SetID(NewID(100 + foods.Count()));
        food->SetName(QString::fromUtf8(name));
        if (group) {
            TFoodGroup *owner = groups.FindByName(QString::fromUtf8(group));
            if (!owner) {
                owner = groups.Add();
                owner->SetName(QString::fromUtf8(group));
            }
            food->SetGroup(owner);
        }
        if (dealer) {
            TDealer *owner = dealers.FindByName(QString::fromUtf8(dealer));
            // AddNamed creates the dealer when FindByName found none, so each dealer name appears
            // once in the file.
            food->SetDealer(owner ? owner : dealers.AddNamed(QString::fromUtf8(dealer)));
        }
        return food;
    }
    // Writes the table into a fresh temporary folder under the given file name. A failed save is
    // recorded by EXPECT_EQ, but the path is still returned, so the case carries on and fails
    // later on what it reads.
    QString save(const QString &name)
    {
        const QString path = TestEnvironment::makeTempFolder(QStringLiteral("take-over")) + QLatin1Char('/') + name;
        EXPECT_EQ(foods.SaveToFile(path), TFileResult::Success);
        return path;
    }
};

// Fixture that adds take-over through the import box, plus a listing of the data's group names to
// check the order in which groups are appended.
struct FoodTableTakeOverTest : FoodTableHandOffFixture {
    // Runs the take-over of the file with the box's options as the case sets them.
    void takeOver(const QString &path, std::function<void(TImportDlg &)> options = {})
    {
        // The hook has to be registered before the menu command opens the modal box; otherwise
        // nothing would fill in the box or close it. Inside the hook, the file name is set first,
        // then the case's options, and OK is clicked last.
        ModalTesting::whenShown<TImportDlg>([path, options](TImportDlg &box) {
            ControlNamed<TFileNameEdit>(box, "feFileName").SetText(path);
            // An empty function leaves every option box as the box sets it by default.
            if (options)
                options(box);
            ControlNamed<QPushButton>(box, "btnOK").click();
        });
        window->MItemLebImportierenClick();
    }
    // Lists the names of data's groups in list order, so a case can see that new groups are
    // appended after the existing ones.
    QStringList groupNames() const
    {
        QStringList names;
        for (int i = 0; i < data.FoodGroups().Count(); ++i)
            names << data.FoodGroups().Items(i)->Name();
        return names;
    }
};

// Both foods, with their groups, already exist in the fixture's four-food table. The take-over
// reports that nothing changed, stays out of search mode and leaves the shown rows as they were.
TEST_F(FoodTableTakeOverTest, FoodsThatAllExistCompleteChangeNothing)
{
    OtherTable other;
    other.add("Birne", "Obst");
    other.add("Karotte", "Gemüse");
    const QString path = other.save(QStringLiteral("same.leb"));
    open();
    // Taken after open() and before the take-over, so the comparison below covers the take-over
    // alone.
    const QStringList before = shownNames();

    takeOver(path);

    EXPECT_EQ(asked(), QStringList{QStringLiteral("Es wurden keine Daten in den Lebensmitteln geändert oder ergänzt.")});
    EXPECT_FALSE(window->SearchMode());
    EXPECT_EQ(shownNames(), before);
    EXPECT_EQ(data.Foods().Count(), 4);
}

// The foods match existing ones, but their groups are new. The message counts 0 foods and 2 groups
// and ends after the group sentence with a trailing space; the sentence about showing only new
// records is left out because no food was added or completed.
TEST_F(FoodTableTakeOverTest, OnlyTwoAddedGroupsAreCountedWithoutTheClosingSentence)
{
    OtherTable other;
    other.add("Birne", "Kernobst");
    other.add("Karotte", "Wurzeln");
    const QString path = other.save(QStringLiteral("groups.leb"));
    open();

    takeOver(path);

    EXPECT_EQ(asked(), QStringList{QStringLiteral("0 Lebensmittel-Datensätze wurden hinzugefügt oder ergänzt. "
                                                  "2 Lebensmittelgruppen wurden hinzugefügt. ")});
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("Obst"), QStringLiteral("Gemüse"), QStringLiteral("Kernobst"),
                                         QStringLiteral("Wurzeln")}));
    // The group assignments follow the other file.
    EXPECT_EQ(food("Birne")->GroupName(), QStringLiteral("Kernobst"));
    EXPECT_FALSE(window->SearchMode());
}

// The lower-case "birne" matches the table's Birne, so it completes that food's manufacturer
// instead of adding a food. Mango is added together with its new group and dealer. The message
// therefore counts 2 foods, 1 group and 1 dealer, and the tree switches to the search result.
TEST_F(FoodTableTakeOverTest, NewFoodsAreCompletedOrAddedAndShownAsSearchResult)
{
    OtherTable other;
    other.add("birne")->SetManufacturer(QStringLiteral("Hof Sonnental"));
    other.add("Mango", "Exoten", "Markt");
    const QString path = other.save(QStringLiteral("new.leb"));
    open();

    takeOver(path);

    EXPECT_EQ(asked(), QStringList{QStringLiteral(
                           "2 Lebensmittel-Datensätze wurden hinzugefügt oder ergänzt. 1 Lebensmittelgruppen wurden "
                           "hinzugefügt. 1 Händler wurden hinzugefügt. In der Lebensmitteltabelle werden nur neue oder "
                           "geänderte Datensätze angezeigt.")});
    EXPECT_EQ(food("Birne")->Manufacturer(), QStringLiteral("Hof Sonnental"));
    ASSERT_TRUE(food("Mango"));
    EXPECT_EQ(food("Mango")->GroupName(), QStringLiteral("Exoten"));
    EXPECT_EQ(food("Mango")->DealerName(), QStringLiteral("Markt"));
    // Search mode shows only the foods taken over, so the tree holds these two rows instead of the
    // table's four.
    EXPECT_TRUE(window->SearchMode());
    // Grouped: Exoten before Obst.
    EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("Mango"), QStringLiteral("Birne")}));

    // A second take-over while the result shows fills the tree with the new result.
    OtherTable more;
    more.add("Papaya");
    const QString second = more.save(QStringLiteral("more.leb"));
    // Drops the first take-over's prompts, so the second one starts from an empty record.
    prompts.Clear();
    takeOver(second);
    EXPECT_TRUE(window->SearchMode());
    // Only Papaya is shown: the new result replaces the earlier one instead of adding to it.
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Papaya")});
}

// Each case unticks one of the four import options and checks the counts and Birne's fields.
// Counts start from the reset table's 4 foods, 2 groups and no dealer. For example, "no new foods"
// keeps 4 foods because Mango is not added, but Kernobst and Markt still arrive, which gives 3
// groups and 1 dealer.
TEST_F(FoodTableTakeOverTest, OptionsDecideWhatIsTakenOver)
{
    // Option box states for one case, followed by the counts and Birne's manufacturer, group and
    // dealer expected afterwards.
    struct Case {
        const char *What;
        bool NewDatasets, NewData, NewGroups, GroupAssignments;
        int Foods, Groups, Dealers;
        const char *BirneManufacturer, *BirneGroup, *BirneDealer;
    };
    const Case cases[] = {
        // Without new groups no group or dealer is added and no food's group or dealer changes.
        {"no new groups", true, true, false, true, 5, 2, 0, "Hof", "Obst", ""},
        {"no new foods", false, true, true, true, 4, 3, 1, "Hof", "Kernobst", "Markt"},
        // Not completed, but the dealer and the group still follow the other file.
        {"no new data", true, false, true, true, 5, 3, 1, "", "Kernobst", "Markt"},
        {"no group assignments", true, true, true, false, 5, 3, 1, "Hof", "Obst", "Markt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the fixture's table again, so the groups, dealers and foods taken
        // over by one case do not change the counts of the next.
        resetTable();
        OtherTable other;
        other.add("Birne", "Kernobst", "Markt")->SetManufacturer(QStringLiteral("Hof"));
        other.add("Mango");
        const QString path = other.save(QStringLiteral("options.leb"));
        open();
        // The capture by reference holds because takeOver returns only after the modal box has
        // closed, while c is still alive.
        takeOver(path, [&c](TImportDlg &box) {
            ControlNamed<TEnhancedCheckBox>(box, "cbNewDatasets").SetChecked(c.NewDatasets);
            ControlNamed<TEnhancedCheckBox>(box, "cbNewData").SetChecked(c.NewData);
            ControlNamed<TEnhancedCheckBox>(box, "cbNewGroups").SetChecked(c.NewGroups);
            ControlNamed<TEnhancedCheckBox>(box, "cbGroupAssignments").SetChecked(c.GroupAssignments);
        });
        EXPECT_EQ(data.Foods().Count(), c.Foods);
        EXPECT_EQ(data.FoodGroups().Count(), c.Groups);
        EXPECT_EQ(data.Dealers().Count(), c.Dealers);
        EXPECT_EQ(food("Birne")->Manufacturer(), QString::fromUtf8(c.BirneManufacturer));
        EXPECT_EQ(food("Birne")->GroupName(), QString::fromUtf8(c.BirneGroup));
        EXPECT_EQ(food("Birne")->DealerName(), QString::fromUtf8(c.BirneDealer));
    }
}

// Fills the group list up to 64 entries. The take-over still adds Mango, but its group Exoten is
// neither added nor counted, so the message starts with the food count and has no group sentence.
TEST_F(FoodTableTakeOverTest, AFullGroupListTakesAndCountsNoGroup)
{
    // Each new name uses the count before the add; after the fixture's two groups this gives
    // "Gruppe 2" up to "Gruppe 63".
    while (data.FoodGroups().Count() < 64)
        data.FoodGroups().Add()->SetName(QStringLiteral("Gruppe %1").arg(data.FoodGroups().Count()));
    OtherTable other;
    other.add("Mango", "Exoten");
    const QString path = other.save(QStringLiteral("full.leb"));
    open();

    takeOver(path);

    EXPECT_EQ(data.FoodGroups().Count(), 64);
    EXPECT_FALSE(data.FoodGroups().FindByName(QStringLiteral("Exoten")));
    ASSERT_EQ(asked().size(), 1);
    EXPECT_FALSE(asked().first().contains(QStringLiteral("Lebensmittelgruppen"))) << asked().first().toStdString();
    EXPECT_TRUE(asked().first().startsWith(QStringLiteral("1 Lebensmittel-Datensätze")));
}

// The file is cut off after a few bytes. The take-over records exactly one error prompt that names
// the path, and the fixture's 4 foods and 2 groups stay as they were.
TEST_F(FoodTableTakeOverTest, AnUnreadableFileGivesTheReadErrorAndChangesNothing)
{
    const QString path = TestEnvironment::makeTempFolder(QStringLiteral("take-over-bad")) + QStringLiteral("/bad.leb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Lebensm");
    file.close();
    open();

    takeOver(path);

    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
    EXPECT_EQ(asked().first(), QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(path));
    EXPECT_EQ(data.Foods().Count(), 4);
    EXPECT_EQ(data.FoodGroups().Count(), 2);
}

// The take-over reads the file as the food table is read: pictures the program
// wrote cost the bytes they take in the file, not the 120 KB each of them
// holds decoded, so a table of many plain pictures stays within its bound.
TEST_F(FoodTableTakeOverTest, ATableOfManyPicturesIsTakenOverWithinTheFilesBound)
{
    // One thousand foods, each with a picture of the food's picture size. The PNG format is chosen
    // on the list before saving.
    constexpr int Foods = 1000;
    OtherTable other;
    other.foods.SetUsePNGImageFormat(true);
    for (int i = 0; i < Foods; ++i) {
        QImage picture(TFood::PictureWidth, TFood::PictureHeight, QImage::Format_RGB32);
        // The hue steps through i modulo 360, so the pictures differ and food 7 can be checked by
        // its colour later.
        picture.fill(QColor::fromHsv(i % 360, 200, 200));
        other.add(QStringLiteral("Bild %1").arg(i).toUtf8().constData())->SetPicture(picture);
    }
    const QString path = other.save(QStringLiteral("bilder.leb"));
    // The allowed growth is eight times the file size plus 64 MiB (67,108,864 bytes). For example,
    // a 3 MB file allows 24 MB plus 64 MiB.
    const long long bound = 8LL * QFileInfo(path).size() + (64LL << 20);
    open();

    // Measured after open(), so the window's own memory does not count against the bound.
    const long long before = ResidentBytes();
    takeOver(path);
    // What the foods keep stays resident after the command.
    EXPECT_LT(ResidentBytes() - before, bound);
    int pictures = 0;
    for (int i = 0; i < data.Foods().Count(); ++i)
        pictures += data.Foods().Items(i)->HasPicture() ? 1 : 0;
    EXPECT_EQ(pictures, Foods);
    // PNG keeps pixels exactly, so the pixel read back from Bild 7 equals the RGB value of hue 7
    // that was filled in.
    EXPECT_EQ(data.Foods().FindByName(QStringLiteral("Bild 7"))->Picture().pixel(5, 5),
              QColor::fromHsv(7, 200, 200).rgb());
}

// Cancelling the import box records no prompt and leaves the four foods.
TEST_F(FoodTableTakeOverTest, CancelledBoxTakesNothing)
{
    open();
    ModalTesting::whenShown<TImportDlg>([](TImportDlg &box) { ControlNamed<QPushButton>(box, "btnCancel").click(); });
    window->MItemLebImportierenClick();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(data.Foods().Count(), 4);
}

// CSV export

struct FoodTableExportTest : FoodTableHandOffFixture {
    // Temporary folder that receives every exported file of a case.
    QString folder;

    // Sets the separator to ';', which nameOf and the expected header rows rely on.
    void SetUp() override
    {
        FoodTableHandOffFixture::SetUp();
        Settings.CSVSeparator = QLatin1Char(';');
        folder = TestEnvironment::makeTempFolder(QStringLiteral("food-csv"));
    }
    // Exports by the item's tag into the file and answers the closing question.
    QByteArray exported(int tag, const QString &name = QStringLiteral("foods.csv"), TModalResult open = TModalResult::mrNo)
    {
        const QString path = folder + QLatin1Char('/') + name;
        // Both answers are queued before the command runs: first the file dialog's path, then the
        // answer to the question whether to open the file. The default of No leaves no link
        // opened.
        prompts.AnswerFile(path);
        prompts.Answer(open);
        window->MItemLstExpAlleClick(tag);
        return FileBytes(path);
    }
    // Splits on '\n' alone, so each row keeps its '\r'. The empty piece after the final line break
    // is dropped; for example, "a\r\nb\r\n" gives the two rows "a\r" and "b\r".
    static QList<QByteArray> lines(const QByteArray &bytes)
    {
        QList<QByteArray> split = bytes.split('\n');
        if (!split.isEmpty() && split.last().isEmpty())
            split.removeLast();
        return split;
    }
    // The text of a row before its first separator, which is the name column for the rows these
    // cases write.
    static QByteArray nameOf(const QByteArray &line) { return line.left(line.indexOf(';')); }
};

// A name holding the separator is written in quotes, and "Äpfel" is written as the single
// Windows-1252 byte 0xC4. The header plus two rows give three CR LF pairs. The case also checks
// the remembered CSV file name, the title and default extension of the file dialog, and the
// closing question.
TEST_F(FoodTableExportTest, HeaderAndLinesAreWindows1252WithCrLf)
{
    // Empties the table, so the export holds only the two foods added here, after the header.
    data.Foods().Clear();
    addFood("Kaffee; schwarz", nullptr, "");
    addFood("Äpfel", obst, "");
    open();

    const QByteArray bytes = exported(0);

    const QList<QByteArray> rows = lines(bytes);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("Name;Eigenschaften;Brennwert;")) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith("\xC4nderungsdatum\r")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith("\"Kaffee; schwarz\";")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith("\xC4pfel;"));
    for (const QByteArray &row : rows.mid(1))
        EXPECT_TRUE(row.endsWith(";\r")) << row.toStdString();
    // Every line ends with CR LF, the header too.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_EQ(Settings.CSV_FileName, folder + QStringLiteral("/foods.csv"));
    const TFileDialogRequest &dialog = prompts.Asked().first().File;
    EXPECT_EQ(dialog.Title, QStringLiteral("Lebensmittel exportieren"));
    EXPECT_EQ(dialog.DefaultExt, QStringLiteral("csv"));
    EXPECT_EQ(asked().last(), QStringLiteral("Die Lebensmittel wurden erfolgreich exportiert. Soll die CSV-Datei jetzt "
                                             "geöffnet werden?"));
    EXPECT_TRUE(prompts.OpenedLinks().isEmpty());
}

// Tag 1 exports the shown foods and tag 2 the selected ones. With every group collapsed, Obst and
// Karotte are selected.
TEST_F(FoodTableExportTest, ShownAndSelectedFoodsInTreeOrder)
{
    open();
    window->MItemLstDatAlleClick(2); // every group collapsed
    select({groupNode(obst), node("Karotte")});

    const QList<QByteArray> shown = lines(exported(1, QStringLiteral("shown.csv")));
    const QList<QByteArray> selected = lines(exported(2, QStringLiteral("selected.csv")));

    QStringList written;
    // Skips the header. Reading the names as Latin-1 matches the shown names because Latin-1 and
    // Windows-1252 share the byte for "Ä".
    for (const QByteArray &row : shown.mid(1))
        written << QString::fromLatin1(nameOf(row));
    EXPECT_EQ(written, shownNames());
    EXPECT_EQ(written.size(), 4);
    // The group row adds none of its foods.
    ASSERT_EQ(selected.size(), 2);
    EXPECT_EQ(nameOf(selected[1]), "Karotte");
    // The export leaves its foods in the result list.
    EXPECT_EQ(data.ResultList().Count(), 1);
}

// Answering Yes passes the written file to the link opener, which records exactly one address
// ending in the file's name.
TEST_F(FoodTableExportTest, YesOpensTheFileThroughTheLinkCheck)
{
    open();
    exported(0, QStringLiteral("open.csv"), TModalResult::mrYes);
    EXPECT_EQ(prompts.OpenedLinks().size(), 1);
    EXPECT_TRUE(prompts.OpenedLinks().first().endsWith(QStringLiteral("open.csv")));
}

// The folder is read-only only within the block, so the export fails while the earlier "alt" file
// is left in place.
TEST_F(FoodTableExportTest, AFailedWriteKeepsTheOldFile)
{
    open();
    const QString path = folder + QStringLiteral("/old.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    {
        ReadOnlyFolder locked(folder);
        prompts.AnswerFile(path);
        window->MItemLstExpAlleClick(0);
    }
    // The error message is the export header, two line breaks, and then the shared write-error
    // text for the path.
    EXPECT_EQ(asked().last(), QStringLiteral("Fehler beim Export der Lebensmittel!\n\n") + WriteErrorText(path));
    EXPECT_EQ(prompts.Asked().last().Kind, TMsgKind::Error);
    EXPECT_EQ(FileBytes(path), "alt");
    // The remembered file changes all the same.
    EXPECT_EQ(Settings.CSV_FileName, path);
}

// An empty answer stands for a cancelled file dialog. The only prompt is the dialog itself, which
// starts at the remembered file and its folder, and no file is written.
TEST_F(FoodTableExportTest, CancelledDialogWritesNothing)
{
    open();
    Settings.CSV_FileName = folder + QStringLiteral("/last.csv");
    prompts.AnswerFile(QString());
    window->MItemLstExpAlleClick(0);
    EXPECT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().File.FileName, folder + QStringLiteral("/last.csv"));
    EXPECT_EQ(prompts.Asked().first().File.InitialDir, folder);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/last.csv")));
}

// Web data

struct FoodTableWebTest : FoodTableHandOffFixture {
    // Host and port of the local HTTPS test server, without a scheme.
    QString site;

    // Resets the web site settings, so the nutrition database is the local server and every other
    // site keeps the value that a default TWebSites gives it.
    void SetUp() override
    {
        FoodTableHandOffFixture::SetUp();
        Settings.WebSites = TWebSites{};
        Settings.CaloricScale = 0;
        data.HTTPSClient().connection = testConnection();
        site = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
        Settings.WebSites.NutritionDatabase = site;
    }
    // Address of the test nutrition page on the local site.
    QString page() const { return QStringLiteral("https://%1/db/de/nutrition-site.html").arg(site); }
    // Every page is read in the progress box; nothing else was shown.
    bool nothingButProgressShown() const
    {
        // all_of is also true when no prompt was recorded at all.
        return std::all_of(prompts.Asked().begin(), prompts.Asked().end(),
                           [](const TPromptRecord &record) { return record.What == TPromptKind::Progress; });
    }
    // The centre of a row in the window's coordinates.
    QPoint pointOf(const QModelIndex &row) const
    {
        // visualRect is in viewport coordinates; mapping its centre through the viewport gives the
        // point in the window's coordinates, where these drops are sent.
        return ControlNamed<TFoodTreeView>(*window, "vtFoods")
            .viewport()
            ->mapTo(window.get(), ControlNamed<TFoodTreeView>(*window, "vtFoods").visualRect(row).center());
    }
};

// Dropping the page on Birne's row adds a food with Birne's group and kind, the page's caloric
// value 1653 and an ID. The new food is focused under Birne's kind row, and only progress boxes
// are shown.
TEST_F(FoodTableWebTest, ADropOnAFoodRowTakesItsGroupAndKind)
{
    open();
    QCoreApplication::processEvents();
    const QModelIndex target = node("Birne");
    QMimeData drag;
    drag.setUrls({QUrl(page())});
    // The tree leaves web addresses to the window.
    QDragEnterEvent enter(QPoint(ControlNamed<TFoodTreeView>(*window, "vtFoods").visualRect(target).center()),
                          Qt::CopyAction | Qt::LinkAction, &drag, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ControlNamed<TFoodTreeView>(*window, "vtFoods").viewport(), &enter);
    QDragEnterEvent windowEnter(pointOf(target), Qt::LinkAction, &drag, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &windowEnter);
    EXPECT_TRUE(windowEnter.isAccepted());
    EXPECT_EQ(windowEnter.dropAction(), Qt::LinkAction);
    QDropEvent drop(QPointF(pointOf(target)), Qt::CopyAction | Qt::LinkAction, &drag, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);

    TFood *added = food("Bio-Müsli & Haferflocken");
    // On failure the data's network error text is printed, which tells why no food was added.
    ASSERT_TRUE(added) << data.NetErrorText().toStdString();
    EXPECT_EQ(data.Foods().Count(), 5);
    EXPECT_EQ(added->Group(), obst);
    EXPECT_EQ(added->Kind(), QStringLiteral("Kernobst"));
    EXPECT_EQ(added->CaloricValue(), 1653);
    EXPECT_NE(added->ID(), NoID);
    EXPECT_EQ(window->GetFocusedFood(), added);
    EXPECT_EQ(window->Tree().FindFoodNode(*added).parent(), node("Birne").parent());
    EXPECT_TRUE(nothingButProgressShown());
}

// In the flat view, a point 5 pixels right of and 5 pixels above the viewport's bottom-left corner
// lies below the four rows. A drop there adds the page's food with no group and no kind.
TEST_F(FoodTableWebTest, ADropOnEmptySpaceInTheFlatViewTakesThePageOnly)
{
    open();
    ControlNamed<QCheckBox>(*window, "cbGroupedList").setChecked(false);
    window->CBGroupedListClick();
    const QPoint below =
        ControlNamed<TFoodTreeView>(*window, "vtFoods")
            .viewport()
            ->mapTo(window.get(),
                    ControlNamed<TFoodTreeView>(*window, "vtFoods").viewport()->rect().bottomLeft() - QPoint(-5, 5));
    // The scheme in capitals matches too.
    QString address = page();
    // Replaces the first five characters, "https", with capitals.
    address.replace(0, 5, QStringLiteral("HTTPS"));
    ASSERT_TRUE(window->DropURLTargetDrop(address, below)) << data.NetErrorText().toStdString();
    TFood *added = food("Bio-Müsli & Haferflocken");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Group(), nullptr);
    EXPECT_TRUE(added->Kind().isEmpty());
}

// A shop page whose numbers no field holds (1e308 g a piece, a price beyond any
// food) makes a food without them, which its editor takes as it is.
TEST_F(FoodTableWebTest, APagesNumberNoFieldHoldsIsNotTaken)
{
    // The shop site also points at the local server, so the shop page is accepted.
    Settings.WebSites.Shop = site;
    open();
    const QString beyond = QStringLiteral("https://%1/web/shop-json-beyond.html").arg(site);
    ASSERT_TRUE(window->DropURLTargetDrop(beyond, pointOf(node("Birne")))) << data.NetErrorText().toStdString();
    const TFood *added = window->GetFocusedFood();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Manufacturer(), QStringLiteral("Hofmolkerei Süd"));
    EXPECT_EQ(added->WeightPerUnit(), 0);
    EXPECT_EQ(added->CostPerUnit(), 0);
    EXPECT_EQ(added->FoodValues().Fat(), 0);
    EXPECT_GT(added->FoodValues().Protein(), 0);

    bool accepted = false;
    prompts.Clear();
    prompts.Answer(TModalResult::mrNo); // no consistency given
    ModalTesting::whenShown<TFoodEditDlg>([&accepted](TFoodEditDlg &editor) {
        ControlNamed<QPushButton>(editor, "btnOK").click();
        accepted = editor.result() == QDialog::Accepted;
        // Rejecting closes the editor when OK did not accept it, so the modal hook never leaves
        // the box open.
        if (!accepted)
            editor.reject();
    });
    window->MItemLebBearbeitenClick();
    EXPECT_TRUE(accepted);
}

// A different host, a missing page, a path outside the database's folder and an ftp scheme. Each
// drop returns false and leaves the four foods.
TEST_F(FoodTableWebTest, UnknownSitesAndFailedPagesChangeNothing)
{
    open();
    const QString cases[] = {
        QStringLiteral("https://127.0.0.2:%1/db/de/nutrition-site.html").arg(LocalServers::httpsPort()),
        QStringLiteral("https://%1/db/de/missing.html").arg(site),
        QStringLiteral("https://%1/other/nutrition-site.html").arg(site),
        QStringLiteral("ftp://%1/db/de/nutrition-site.html").arg(site),
    };
    for (const QString &address : cases) {
        EXPECT_FALSE(window->DropURLTargetDrop(address, pointOf(node("Birne")))) << address.toStdString();
        EXPECT_EQ(data.Foods().Count(), 4);
    }
    EXPECT_TRUE(nothingButProgressShown());
}

// Look-up opens a search address built from the food's name, with spaces turned into underscores.
// Group and kind rows open nothing. The four site actions open the local nutrition site and the
// other three sites from the default settings.
TEST_F(FoodTableWebTest, LookUpAndSiteButtonsOpenTheirAddresses)
{
    addFood("Rote Bete", gemuese, "");
    addFood("Möhre & Co", gemuese, "");
    open();
    select({node("Rote Bete")});
    action("mItemLebNachschlagen")->trigger();
    select({node("Möhre & Co")});
    action("mItemLebNachschlagen")->trigger();
    // A group row and a kind row look nothing up.
    select({groupNode(obst)});
    window->MItemLebNachschlagenClick();
    select({kindNode("Kernobst")});
    window->MItemLebNachschlagenClick();
    for (const char *name : {"mItemLebOnlineNaehrwerte", "mItemLebOnlineSupermarkt", "mItemLebOnlineFrischemarkt",
                             "mItemLebOnlinePreisvergleich"})
        action(name)->trigger();

    const QStringList expected{
        QStringLiteral("https://de.wikipedia.org/wiki/Spezial:Suche/Rote_Bete"),
        QStringLiteral("https://de.wikipedia.org/wiki/Spezial:Suche/M%C3%B6hre_%26_Co"),
        QStringLiteral("https://%1").arg(site),
        QStringLiteral("https://supermarkt.example"),
        QStringLiteral("https://frischemarkt.example"),
        QStringLiteral("https://preisvergleich.example"),
    };
    // The opened links are put into fully encoded form, so "Möhre & Co" compares as its UTF-8
    // percent escapes with "&" as %26.
    QStringList opened;
    for (const QString &link : prompts.OpenedLinks())
        opened << QUrl(link).toString(QUrl::FullyEncoded);
    EXPECT_EQ(opened, expected) << opened.join(QLatin1Char(' ')).toStdString();
}

} // namespace
