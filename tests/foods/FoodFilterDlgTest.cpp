/*
 * Tests the food filter dialog: showing a filter and storing it again, the dealer and consistency
 * lists, the range boxes, the stock and active boxes, the coloured nutrient list, the tick
 * buttons, reset, filter files, and refusal of limits no food can reach. open() fills a filter
 * through a lambda, starting from the flag styles the food table uses, copies it into the dialog
 * and shows it. criteria() turns every criterion into text, so two filters compare as a whole.
 * ticks() turns a check list into a pattern of x and -. messages() counts only message prompts, so
 * file prompts do not appear in it.
 */
#include "ControlLookup.h"
#include "ResourceLimit.h"
#include "FoodDialogFixture.h"
#include "RangeTyping.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodFilterDlg.h"
#include "model/Dealer.h"
#include "model/FoodFilter.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Every criterion in one text, so two filters compare as a whole.
QStringList criteria(const TFoodFilter &f)
{
    QStringList texts{QStringLiteral("Active=%1").arg(f.Active()),
                      QStringLiteral("Name=") + f.Name(),
                      QStringLiteral("Dealer=") + f.Dealer(),
                      QStringLiteral("Character=%1").arg(int(f.Character())),
                      QStringLiteral("Manufacturer=") + f.Manufacturer(),
                      QStringLiteral("Trademark=") + f.Trademark(),
                      QStringLiteral("Group=") + f.Group(),
                      QStringLiteral("Cost=%1..%2").arg(f.MinCost()).arg(f.MaxCost()),
                      QStringLiteral("FoodValue=%1..%2 of %3")
                          .arg(f.MinFoodValue())
                          .arg(f.MaxFoodValue())
                          .arg(f.FoodValueIndex()),
                      QStringLiteral("Alcohol=%1..%2").arg(f.MinAlcoholContent()).arg(f.MaxAlcoholContent()),
                      QStringLiteral("StockOnly=%1").arg(f.StockOnly()),
                      QStringLiteral("EmptyStockOnly=%1").arg(f.EmptyStockOnly()),
                      QStringLiteral("Flags=%1 %2").arg(int(f.FlagStyle())).arg(int(f.Flags().bits())),
                      QStringLiteral("Allergens=%1 %2").arg(int(f.AllergenOption())).arg(int(f.Allergens().bits())),
                      QStringLiteral("FoodValueOption=%1").arg(int(f.FoodValueOption()))};
    QString marks;
    // Codes 12 to 37 give 26 marks, one for each row of the nutrient list. A value above 0 marks
    // the code as chosen.
    for (int code = 12; code <= 37; ++code)
        marks += f.GetFoodValue(code) > 0 ? QLatin1Char('x') : QLatin1Char('-');
    texts << QStringLiteral("Marks=") + marks;
    return texts;
}

// One character per row, in row order, so a pattern such as "-x--" can be compared directly.
QString ticks(const TCheckListBox &list)
{
    QString pattern;
    for (int row = 0; row < list.count(); ++row)
        pattern += list.Checked(row) ? QLatin1Char('x') : QLatin1Char('-');
    return pattern;
}

struct FoodFilterDlgTest : FoodDialogFixture {
    // The settings guard is a member, so it spans each test together with the changes made in
    // SetUp.
    SettingsGuard guard;
    TData data;
    QString folder;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        SetData(&data);
        // Stock keeping is on so the stock box is shown; WithoutStockKeepingTheStockCriterionIsOff
        // turns it off. The filter file name starts empty so the load test can see that a failed
        // load leaves it unset.
        Settings.ManageFoodStocks = true;
        Settings.Filter_FileName.clear();
        // Two dealers, so the dealer list holds "[Alle]" and these two, three rows in all.
        data.Dealers().AddNamed(QStringLiteral("X-Markt"));
        data.Dealers().AddNamed(QStringLiteral("Y"));
        // Filter files are written to and read from this temporary folder.
        folder = TestEnvironment::makeTempFolder(QStringLiteral("food-filter-dialog"));
    }
    void TearDown() override
    {
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }

    std::unique_ptr<TFoodFilterDlg> open(const std::function<void(TFoodFilter &)> &set = {})
    {
        auto dialog = std::make_unique<TFoodFilterDlg>(data, &opener);
        // As the food table hands its filter over.
        TFoodFilter source;
        // Both styles start at fsTrue, the state the food table hands over. Cases that test
        // another style overwrite them in the lambda.
        source.SetFlagStyle(TFilterFlagStyle::fsTrue);
        source.SetAllergenOption(TFilterFlagStyle::fsTrue);
        if (set)
            set(source);
        // The filter is copied into the dialog, so the local source going out of scope does not
        // matter.
        dialog->Filter().AssignFrom(source);
        dialog->show();
        return dialog;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked()) {
            if (record.What == TPromptKind::Message)
                texts << record.Text;
        }
        return texts;
    }
};

} // namespace

// Each case sets one kind of criterion. Showing it and then storing it must change none of the
// criteria. The last case covers group and empty-stock-only, which the dialog has no controls for,
// and the inactive case keeps its name.
TEST_F(FoodFilterDlgTest, ShowingAndStoringKeepsEveryCriterion)
{
    struct Case {
        const char *what;
        std::function<void(TFoodFilter &)> set;
    };
    const Case cases[] = {
        {"active, nothing else", [](TFoodFilter &f) { f.SetActive(true); }},
        {"inactive", [](TFoodFilter &f) { f.SetName(QStringLiteral("Reis")); }},
        {"name", [](TFoodFilter &f) { f.SetActive(true); f.SetName(QStringLiteral("Vollkorn Reis")); }},
        {"known dealer", [](TFoodFilter &f) { f.SetActive(true); f.SetDealer(QStringLiteral("Y")); }},
        {"consistency", [](TFoodFilter &f) { f.SetActive(true); f.SetCharacter(TSubstanceCharacter(3)); }},
        {"manufacturer and trademark", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetManufacturer(QStringLiteral("Mühle Abt"));
             f.SetTrademark(QStringLiteral("Gut & Günstig"));
         }},
        {"price", [](TFoodFilter &f) { f.SetActive(true); f.SetMinCost(1.5); f.SetMaxCost(12); }},
        {"energy", [](TFoodFilter &f) { f.SetActive(true); f.SetMinFoodValue(100); f.SetMaxFoodValue(1800); }},
        {"alcohol from 0", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetMinAlcoholContent(0);
             f.SetMaxAlcoholContent(12.5);
         }},
        {"upper bounds only", [](TFoodFilter &f) { f.SetActive(true); f.SetMaxCost(3); f.SetMaxAlcoholContent(0); }},
        {"stock only", [](TFoodFilter &f) { f.SetActive(true); f.SetStockOnly(true); }},
        {"properties not met", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetFlagStyle(TFilterFlagStyle::fsFalse);
             f.SetFlags(TFoodFlags{TFoodFlag(1), TFoodFlag(3)});
         }},
        {"nutrients not contained", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetFoodValueOption(TFilterFlagStyle::fsFalse);
             f.SetFoodValue(12, 1);
             f.SetFoodValue(37, 1);
         }},
        {"allergens", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetAllergenOption(TFilterFlagStyle::fsFalse);
             f.SetAllergens(TAllergens{TAllergen(0), TAllergen(15)});
         }},
        {"criteria the dialog does not show", [](TFoodFilter &f) {
             f.SetActive(true);
             f.SetGroup(QStringLiteral("Obst"));
             f.SetEmptyStockOnly(true);
         }},
    };
    for (const Case &c : cases) {
        auto dialog = open(c.set);
        const QStringList shown = criteria(dialog->Filter());
        dialog->StoreFilter();
        EXPECT_EQ(criteria(dialog->Filter()), shown) << c.what;
    }
}

// The dealer list puts "[Alle]" in row 0 ahead of the dealers. Choosing row 0 and pressing OK
// clears the dealer. A dealer not in the data shows row 0. F1 opens the dialog's help topic.
TEST_F(FoodFilterDlgTest, DealerRowsAndUnknownDealers)
{
    auto dialog = open([](TFoodFilter &f) { f.SetDealer(QStringLiteral("Y")); });
    ASSERT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").count(), 3);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").itemText(0), QStringLiteral("[Alle]"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").currentText(), QStringLiteral("Y"));
    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").setCurrentIndex(0);
    QTest::mouseClick(&ControlNamed<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Filter().Dealer(), QString());

    dialog = open([](TFoodFilter &f) { f.SetDealer(QStringLiteral("Z-Laden")); });
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").currentIndex(), 0);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").itemText(0), QStringLiteral("[Alle]"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").count(), 4);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter für die Lebensmitteltabelle"));
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_FoodFilter")});
}

// A fresh filter leaves all six range boxes unticked. Unticking the minimum cost box keeps the
// edit's text, but the stored minimum becomes -1 (no limit) while the maximum of 5 stays.
TEST_F(FoodFilterDlgTest, RangeBoxesDecideTheLimits)
{
    auto fresh = open();
    for (const char *box :
         {"cbMinCost", "cbMaxCost", "cbMinCalValue", "cbMaxCalValue", "cbMinAlcContent", "cbMaxAlcContent"})
        EXPECT_FALSE(child<QCheckBox>(*fresh, box)->isChecked()) << box;

    auto dialog = open([](TFoodFilter &f) { f.SetMinCost(2); f.SetMaxCost(5); });
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbMinCost").isChecked());
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").Value(), 2);
    // Unticking keeps the edit's text, and the limit goes all the same.
    QTest::mouseClick(&ControlNamed<QCheckBox>(*dialog, "cbMinCost"), Qt::LeftButton);
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbMinCost").isChecked());
    ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").setText(QStringLiteral("7"));
    dialog->StoreFilter();
    EXPECT_EQ(dialog->Filter().MinCost(), -1);
    EXPECT_EQ(dialog->Filter().MaxCost(), 5);

    // Ticking again shows the filter's limit: none now, so the edit empties.
    QTest::mouseClick(&ControlNamed<QCheckBox>(*dialog, "cbMinCost"), Qt::LeftButton);
    EXPECT_TRUE(ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").text().isEmpty());
    ControlNamed<TEnhancedEdit>(*dialog, "editMinCost").setText(QStringLiteral("0"));
    dialog->StoreFilter();
    EXPECT_EQ(dialog->Filter().MinCost(), 0);
}

TEST_F(FoodFilterDlgTest, WithoutStockKeepingTheStockCriterionIsOff)
{
    Settings.ManageFoodStocks = false;
    // Without stock keeping the stock box is hidden and unticked. Even ticking it in code stores
    // false.
    auto dialog = open([](TFoodFilter &f) { f.SetStockOnly(true); });
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbStockOnly").isVisible());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbStockOnly").isChecked());
    ControlNamed<QCheckBox>(*dialog, "cbStockOnly").setChecked(true);
    dialog->StoreFilter();
    EXPECT_FALSE(dialog->Filter().StockOnly());
}

TEST_F(FoodFilterDlgTest, AnUntickedActiveBoxLeavesTheFilterOffAfterOk)
{
    // The active box is unticked before OK. The filter is then stored inactive but keeps its name,
    // so it can be switched on again later.
    auto dialog = open([](TFoodFilter &f) { f.SetActive(true); f.SetName(QStringLiteral("Reis")); });
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbFilterActive").isChecked());
    ControlNamed<QCheckBox>(*dialog, "cbFilterActive").setChecked(false);
    QTest::mouseClick(&ControlNamed<QPushButton>(*dialog, "btnOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog->Filter().Active());
    EXPECT_EQ(dialog->Filter().Name(), QStringLiteral("Reis"));
}

TEST_F(FoodFilterDlgTest, NutrientRowsInThreeColourBands)
{
    auto dialog = open();
    TCheckListBox &list = ControlNamed<TCheckListBox>(*dialog, "clFoodValues");
    // The 26 rows carry the nutrient codes 12 to 37 as item objects, so a row is its code minus
    // 12.
    ASSERT_EQ(list.count(), 26);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Kohlenhydrate"));
    EXPECT_EQ(list.ItemObject(0), 12);
    EXPECT_EQ(list.ItemObject(25), 37);
    // The selection is cleared so no highlight hides the row colour.
    list.clearSelection();
    const struct {
        int code;
        QColor colour;
    } bands[] = {{12, QColor(0xDA, 0xE9, 0xFF)}, {16, QColor(0xDA, 0xE9, 0xFF)}, {17, QColor(0xC0, 0xFC, 0xC0)},
                 {24, QColor(0xC0, 0xFC, 0xC0)}, {25, QColor(0xFF, 0xFF, 0xAA)}, {37, QColor(0xFF, 0xFF, 0xAA)}};
    for (const auto &band : bands) {
        QListWidgetItem *item = list.item(band.code - 12);
        list.scrollToItem(item);
        const QImage picture = list.viewport()->grab().toImage();
        const QRect row = list.visualItemRect(item);
        const qreal ratio = picture.devicePixelRatio();
        // The sample is taken 4 pixels inside the row's right edge. It is scaled by the grab's
        // pixel ratio so it hits the same spot on high-density screens.
        const QPoint spot(int((row.right() - 4) * ratio), int(row.center().y() * ratio));
        EXPECT_EQ(picture.pixelColor(spot), band.colour) << band.code;
    }
}

TEST_F(FoodFilterDlgTest, TickButtonsActOnTheirOwnList)
{
    // Nutrient 13 is set, so the nutrient list's pattern is not blank before the allergen buttons
    // are tried.
    auto dialog = open([](TFoodFilter &f) { f.SetFoodValue(13, 1); });
    TCheckListBox &allergens = ControlNamed<TCheckListBox>(*dialog, "clAllergens");
    const QString values = ticks(ControlNamed<TCheckListBox>(*dialog, "clFoodValues"));
    const QString flags = ticks(ControlNamed<TCheckListBox>(*dialog, "clFlags"));
    struct Case {
        QToolButton *button;
        QString before;
        QString after;
    };
    // Rows 0 and 2 are selected in every case.
    const Case cases[] = {
        {&ControlNamed<QToolButton>(*dialog, "sbCheckAllAllergens"), QStringLiteral("----------------"),
         QStringLiteral("xxxxxxxxxxxxxxxx")},
        {&ControlNamed<QToolButton>(*dialog, "sbCheckSelectedAllergens"), QStringLiteral("-x--------------"),
         QStringLiteral("x-x-------------")},
        {&ControlNamed<QToolButton>(*dialog, "sbUncheckSelectedAllergens"), QStringLiteral("xxx-x-----------"),
         QStringLiteral("-x--x-----------")},
        {&ControlNamed<QToolButton>(*dialog, "sbUncheckAllAllergens"), QStringLiteral("xxxxxxxxxxxxxxxx"),
         QStringLiteral("----------------")},
    };
    for (const Case &c : cases) {
        for (int row = 0; row < allergens.count(); ++row) {
            allergens.SetChecked(row, c.before.at(row) == QLatin1Char('x'));
            allergens.item(row)->setSelected(row == 0 || row == 2);
        }
        // A nutrient row is selected as well, to show that the allergen buttons ignore the
        // selection of the other lists.
        ControlNamed<TCheckListBox>(*dialog, "clFoodValues").item(0)->setSelected(true);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(ticks(allergens), c.after) << c.button->objectName().toStdString();
        EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clFoodValues")), values);
        EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clFlags")), flags);
    }
    // The same rule in the nutrient list: with row 0 selected, checking the selected rows leaves
    // only row 0 ticked, and row 1, ticked from nutrient 13, loses its tick.
    ControlNamed<TCheckListBox>(*dialog, "clFoodValues").item(0)->setSelected(true);
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbCheckSelectedValues"), Qt::LeftButton);
    EXPECT_EQ(ticks(ControlNamed<TCheckListBox>(*dialog, "clFoodValues")),
              QStringLiteral("x") + QString(25, QLatin1Char('-')));
}

TEST_F(FoodFilterDlgTest, ResetClearsEveryControl)
{
    auto dialog = open([](TFoodFilter &f) {
        f.SetActive(true);
        f.SetName(QStringLiteral("Reis"));
        f.SetMaxCost(4);
        f.SetFoodValue(20, 1);
    });
    // Reset empties the name, unticks the range and active boxes and clears every nutrient tick.
    QTest::mouseClick(&ControlNamed<QToolButton>(*dialog, "sbReset"), Qt::LeftButton);
    EXPECT_TRUE(ControlNamed<QLineEdit>(*dialog, "editName").text().isEmpty());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbMaxCost").isChecked());
    EXPECT_FALSE(ControlNamed<QCheckBox>(*dialog, "cbFilterActive").isChecked());
    EXPECT_EQ(ControlNamed<TCheckListBox>(*dialog, "clFoodValues").CheckedCount(), 0);
}

TEST_F(FoodFilterDlgTest, FilterFilesRoundTripAndReportFailures)
{
    const QString file = folder + QStringLiteral("/obst.flt");
    // This filter has a criterion in most groups, so a round trip through a file tests more than
    // one kind of field.
    const auto set = [](TFoodFilter &f) {
        f.SetActive(true);
        f.SetName(QStringLiteral("Apfel"));
        f.SetDealer(QStringLiteral("X-Markt"));
        f.SetManufacturer(QStringLiteral("Hof"));
        f.SetMinCost(1);
        f.SetMaxAlcoholContent(0);
        f.SetFlags(TFoodFlags{TFoodFlag(2)});
        f.SetFoodValue(30, 1);
        f.SetAllergens(TAllergens{TAllergen(4)});
    };
    auto saving = open(set);
    // The queued file name answers the save dialog. The dialog's title is checked from the last
    // prompt.
    prompts.AnswerFile(file);
    QTest::mouseClick(&ControlNamed<QToolButton>(*saving, "sbSave"), Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(prompts.Asked().last().File.Title, QStringLiteral("Filtereinstellungen speichern"));

    auto loading = open();
    prompts.AnswerFile(file);
    QTest::mouseClick(&ControlNamed<QToolButton>(*loading, "sbLoad"), Qt::LeftButton);
    EXPECT_EQ(ControlNamed<QLineEdit>(*loading, "editName").text(), QStringLiteral("Apfel"));
    // The loaded filter equals the saved one both right after loading and after StoreFilter, so
    // loading fills the controls and the filter in agreement.
    EXPECT_EQ(criteria(loading->Filter()), criteria(saving->Filter()));
    loading->StoreFilter();
    EXPECT_EQ(criteria(loading->Filter()), criteria(saving->Filter()));

    // A missing file is reported and the controls keep what they showed.
    ControlNamed<QLineEdit>(*loading, "editName").setText(QStringLiteral("Birne"));
    const QString missing = folder + QStringLiteral("/fehlt.flt");
    prompts.AnswerFile(missing);
    QTest::mouseClick(&ControlNamed<QToolButton>(*loading, "sbLoad"), Qt::LeftButton);
    // The read error names the missing file. The name typed before stays, the nutrient row from
    // the loaded file stays ticked, and the filter file name setting stays empty.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(missing)});
    EXPECT_EQ(ControlNamed<QLineEdit>(*loading, "editName").text(), QStringLiteral("Birne"));
    EXPECT_TRUE(ControlNamed<TCheckListBox>(*loading, "clFoodValues").Checked(30 - 12));
    EXPECT_EQ(Settings.Filter_FileName, QString());
}

TEST_F(FoodFilterDlgTest, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    // The old file has a known content, read back so it can be compared after the failed save.
    const QString file = folder + QStringLiteral("/alt.flt");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[Food_Filter_Settings]\r\nName=alt\r\n");
    }
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();

    auto dialog = open([](TFoodFilter &f) { f.SetName(QStringLiteral("neu")); });
    const QString expected = QStringLiteral("Fehler beim Speichern der Datei \"%1\".").arg(file);
    // On a full disk, in a child process that saves into its own copy of the folder.
    const int reported = RunWithResourceLimits({.fileBytes = before.size()}, [&] {
                             prompts.AnswerFile(file);
                             ControlNamed<QToolButton>(*dialog, "sbSave").click();
                             if (messages() != QStringList{expected})
                                 return 1;
                             return old.open(QIODevice::ReadOnly) && old.readAll() == before ? 0 : 2;
                         }).ExitCode;
    EXPECT_EQ(reported, 0) << "2: the old file changed";
}

// A limit beyond what a food can have is refused on OK with the range, as typed.
TEST_F(FoodFilterDlgTest, LimitsBeyondWhatAFoodCanHaveAreRefused)
{
    // Each case ticks a range box and types a number beyond what a food can have. The message
    // gives that field's range, written with German thousands separators.
    const struct {
        const char *box;
        const char *field;
        const char *typed;
        const char *message;
    } cases[] = {
        {"cbMaxCost", "editMaxCost", "99999999999", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"cbMaxCalValue", "editMaxCalValue", "1E+30", "Bitte eine Zahl zwischen 0 und 4.000 eingeben."},
        {"cbMinAlcContent", "editMinAlcContent", "150", "Bitte eine Zahl zwischen 0 und 100 eingeben."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        auto dialog = open();
        ShowActive(*dialog);
        // Ticking the box enables the edit, so the typed number counts when OK is pressed.
        QTest::mouseClick(&ControlNamed<QCheckBox>(*dialog, c.box), Qt::LeftButton);
        ExpectTypedNumberRefused(prompts, *dialog, ControlNamed<TEnhancedEdit>(*dialog, c.field),
                                 QString::fromLatin1(c.typed), QString::fromUtf8(c.message),
                                 ControlNamed<QPushButton>(*dialog, "btnOK"));
    }
}

// "Speichern.." and "Laden.." run the check OK runs before they ask for a file:
// a slip in a limit is told, stays for mending, and no filter file is asked
// for, written or read over it.
TEST_F(FoodFilterDlgTest, ASlipInALimitStopsSavingLoadingAndTakingTheFilter)
{
    // The same slip is tried before each of the three buttons that take the filter.
    for (const char *button : {"sbSave", "sbLoad", "btnOK"}) {
        SCOPED_TRACE(button);
        auto dialog = open();
        // The criteria are recorded before any typing, so the check below covers the typed name
        // too.
        const QStringList before = criteria(dialog->Filter());
        ShowActive(*dialog);
        // A name typed beside the slip is not taken either.
        QTest::keyClicks(&ControlNamed<QLineEdit>(*dialog, "editName"), QStringLiteral("Reis"));
        QTest::mouseClick(&ControlNamed<QCheckBox>(*dialog, "cbMinCost"), Qt::LeftButton);
        auto &field = ControlNamed<TEnhancedEdit>(*dialog, "editMinCost");
        ExpectTypedNumberRefused(prompts, *dialog, field, QStringLiteral("2-3"),
                                 NumberRefusal(std::nan(""), field.Range(), field.WholeNumbers()),
                                 ControlNamed<QAbstractButton>(*dialog, button));
        // The refused text stays in the edit, so it can be corrected there.
        EXPECT_EQ(field.text(), QStringLiteral("2-3"));
        // The open dialog's filter still is the one it was given.
        EXPECT_EQ(criteria(dialog->Filter()), before);
    }
}
