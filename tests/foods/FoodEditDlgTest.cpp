/*
 * Exercises the food editor dialog: filling it from a food, storing it back, the checks made on
 * OK, the stock panel, pictures, the calculators, pasting, the dealer list, and the slots that
 * open the editor from other windows. The fixture builds two food groups, two dealers and three
 * foods in shared data and registers the food windows. It empties the system clipboard before and
 * after each test so no content leaks between tests. shownEditor shows the dialog without exec, so
 * tests drive its controls directly and read results from the dialog or from a food passed to
 * StoreFood.
 */
#include "ControlLookup.h"
#include "PictureFixtures.h"
#include "RangeTyping.h"
#include "RecipeGroupTesting.h"

#include "TestSlots.h"
#include "tests/store/RecordingWindows.h"

#include "controls/CalculatorDlg.h"
#include "controls/CheckListBox.h"
#include "controls/EnhancedEdit.h"
#include "controls/FileDrag.h"
#include "controls/OwnerDrawComboBox.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodValueGrid.h"
#include "foods/FoodWindows.h"
#include "foods/StockAmountEdit.h"
#include "foods/StockDlg.h"
#include "model/Dealer.h"
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/PersonEnergy.h"
#include "platform/BinaryWriter.h"
#include "platform/PictureClipboard.h"
#include "store/ClipboardList.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

struct FoodEditDlgTest : RecipeGroupTest {
    TFoodGroup *fruit = nullptr;
    TFoodGroup *dairy = nullptr;
    TDealer *market = nullptr;
    TFood *apple = nullptr;
    TFood *pear = nullptr;
    TWindowSlotScope registered;

    void SetUp() override
    {
        RecipeGroupTest::SetUp();
        // Scale 0 shows energy in kJ, as the paste test's energy check shows. Stock management on
        // makes the stock panel present.
        Settings.CaloricScale = 0;
        Settings.ManageFoodStocks = true;
        SetData(&data);
        registered = RegisterFoodWindows(WindowSlots());
        fruit = addFoodGroup(QStringLiteral("Obst"));
        dairy = addFoodGroup(QStringLiteral("Milchprodukte"));
        // Bauer comes before Markt, so the dealer combo holds more than Markt alone.
        data.Dealers().AddNamed(QStringLiteral("Bauer"));
        market = data.Dealers().AddNamed(QStringLiteral("Markt"));
        // Apple and pear share a group and a kind, while Joghurt gives the dairy group a kind of
        // its own, so the kind list differs by group.
        apple = addFood(QStringLiteral("Apfel"), fruit, QStringLiteral("Kernobst"));
        pear = addFood(QStringLiteral("Birne"), fruit, QStringLiteral("Kernobst"));
        addFood(QStringLiteral("Joghurt"), dairy, QStringLiteral("Sauermilch"));
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        RecipeGroupTest::TearDown();
        // SetData is reset only after the base fixture has torn down.
        SetData(nullptr);
    }

    TFoodGroup *addFoodGroup(const QString &name)
    {
        TFoodGroup *group = data.FoodGroups().Add();
        group->SetName(name);
        return group;
    }
    TFood *addFood(const QString &name, const TFoodGroup *group, const QString &kind)
    {
        TFood *food = data.Foods().Add();
        food->SetName(name);
        food->SetGroup(group);
        food->SetKind(kind);
        return food;
    }
    // The dialog shown on the opener, as exec would show it, filled from the food.
    std::unique_ptr<TFoodEditDlg> shownEditor(const TFood *food)
    {
        // Heap-owned so the test decides when the dialog is destroyed. A null food leaves the
        // dialog unfilled.
        auto dialog = std::make_unique<TFoodEditDlg>(data, &opener);
        if (food)
            dialog->ShowFood(*food, true);
        dialog->show();
        return dialog;
    }
    QStringList kindList(const TFoodEditDlg &dialog) const
    {
        QStringList kinds;
        for (int i = 0; i < ControlNamed<QComboBox>(dialog, "comboKind").count(); ++i)
            kinds << ControlNamed<QComboBox>(dialog, "comboKind").itemText(i);
        return kinds;
    }
};

// A solid colour, so a pixel of the stored picture can be checked after scaling.
QImage testPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    return picture;
}

} // namespace

TEST_F(FoodEditDlgTest, ShowThenStoreCopiesEveryFieldButTheIdentifier)
{
    TFood &f = *apple;
    f.SetManufacturer(QStringLiteral("Hof Sonnental"));
    f.SetTrademark(QStringLiteral("Sonnenapfel"));
    f.SetDealer(market);
    f.SetCostPerUnit(2.49);
    f.SetWeightPerUnit(180.5);
    f.SetCharacter(TSubstanceCharacter::chSolid);
    f.SetCaloricValue(218);
    f.SetAlcoholContent(0.5);
    f.SetEAN(QStringLiteral("4012345678901"));
    f.SetFlags(TFoodFlags::fromBits(0b0110));
    f.SetAllergens(TAllergens::fromBits(0b1000000000100001));
    f.SetComment(QStringLiteral("lagerfähig"));
    f.SetSourceURL(QStringLiteral("https://werte.example/apfel"));
    // A 200 by 150 picture, the size the other picture tests expect after fitting.
    f.SetPicture(testPicture(QSize(200, 150)));
    // Rows 12 and 22 of the value grid, which the field list checks as carbohydrate and vitamin C.
    f.FoodValues().SetValue(12, 11400);
    f.FoodValues().SetValue(22, 12);
    f.SetWeightPerUnit(180.5);
    f.SetStockUnit(TStockUnit::Kilogram);
    f.SetStock(2.5);
    f.SetMinStock(1);
    f.SetShopQuantity(3);

    auto dialog = shownEditor(&f);
    TFood *g = data.Foods().Add();
    // g is a fresh food whose own ID must survive StoreFood.
    const TItemID ownID = g->ID();
    dialog->StoreFood(*g, true);

    using Field = std::pair<const char *, std::function<QVariant(const TFood &)>>;
    // Each getter is applied to both foods and compared as a QVariant, and the label names the
    // field on failure.
    const std::vector<Field> fields{
        {"name", [](const TFood &x) { return x.Name(); }},
        {"group", [](const TFood &x) { return x.GroupName(); }},
        {"kind", [](const TFood &x) { return x.Kind(); }},
        {"manufacturer", [](const TFood &x) { return x.Manufacturer(); }},
        {"trademark", [](const TFood &x) { return x.Trademark(); }},
        {"dealer", [](const TFood &x) { return x.DealerName(); }},
        {"price", [](const TFood &x) { return x.CostPerUnit(); }},
        {"weight per piece", [](const TFood &x) { return x.WeightPerUnit(); }},
        {"consistency", [](const TFood &x) { return int(x.Character()); }},
        {"energy", [](const TFood &x) { return x.CaloricValue(); }},
        {"alcohol", [](const TFood &x) { return x.AlcoholContent(); }},
        {"EAN", [](const TFood &x) { return x.EAN(); }},
        {"flags", [](const TFood &x) { return int(x.Flags().bits()); }},
        {"allergens", [](const TFood &x) { return int(x.Allergens().bits()); }},
        {"comment", [](const TFood &x) { return x.Comment(); }},
        {"source address", [](const TFood &x) { return x.SourceURL(); }},
        {"carbohydrate", [](const TFood &x) { return x.FoodValues().GetValue(12); }},
        {"vitamin C", [](const TFood &x) { return x.FoodValues().GetValue(22); }},
        {"stock", [](const TFood &x) { return x.Stock(); }},
        {"stock unit", [](const TFood &x) { return int(x.StockUnit()); }},
        {"minimum stock", [](const TFood &x) { return x.MinStock(); }},
        {"shopping quantity", [](const TFood &x) { return x.ShopQuantity(); }},
        {"has picture", [](const TFood &x) { return x.HasPicture(); }},
        {"picture", [](const TFood &x) { return x.Picture().convertToFormat(QImage::Format_RGB32); }},
    };
    for (const auto &[what, value] : fields)
        EXPECT_EQ(value(*g), value(f)) << what;
    EXPECT_EQ(g->ID(), ownID);

    // Without group and kind the target keeps its own.
    TFood *h = addFood(QStringLiteral("Quark"), dairy, QStringLiteral("Frischkäse"));
    // Storing with false copies the name but leaves h's group and kind as they were.
    dialog->StoreFood(*h, false);
    EXPECT_EQ(h->Name(), QStringLiteral("Apfel"));
    EXPECT_EQ(h->GroupName(), QStringLiteral("Milchprodukte"));
    EXPECT_EQ(h->Kind(), QStringLiteral("Frischkäse"));
}

TEST_F(FoodEditDlgTest, OkChecksPriceConsistencyAndName)
{
    struct Case {
        const char *what;
        double price;
        bool values;
        double energy;
        int character;
        QString name;
        bool allowExisting;
        QList<TModalResult> answers;
        bool accepted;
        QStringList asked;
        // Member pointer to the fixture food the dialog should assign to, read through this at
        // check time, or null for none.
        TFood *FoodEditDlgTest::*assigned;
    };
    const QString consistency = QStringLiteral(
        "Preis und Brennwert von Rezepten können nur berechnet werden, wenn für die Lebensmittel auch eine Konsistenz "
        "angegeben ist. Soll die Konsistenz des Lebensmittels jetzt noch eingegeben werden?");
    const QString question = QStringLiteral("Ein Lebensmittel mit dem Namen \"BIRNE\" existiert bereits. Sollen die "
                                            "geänderten Daten diesem Lebensmittel zugewiesen werden?");
    const QString refusal =
        QStringLiteral("Ein Lebensmittel mit dem Namen \"BIRNE\" existiert bereits. Bitte einen anderen Namen wählen.");
    // A price, or energy with food values chosen, without a consistency brings the consistency
    // question: No goes on, Yes keeps the dialog open for the entry. Another food's name in any
    // case asks about assigning when that is allowed and is refused otherwise. The food's own name
    // passes in any case.
    const std::vector<Case> cases{
        {"free name, nothing to ask", 0, false, 0, 0, QStringLiteral("Quitte"), true, {}, true, {}, nullptr},
        {"price without consistency, No", 1.5, false, 0, 0, QStringLiteral("Quitte"), true, {TModalResult::mrNo}, true,
         {consistency}, nullptr},
        {"energy without consistency, Yes", 0, true, 200, 0, QStringLiteral("Quitte"), true, {TModalResult::mrYes},
         false, {consistency}, nullptr},
        {"no values: energy does not count", 0, false, 200, 0, QStringLiteral("Quitte"), true, {}, true, {}, nullptr},
        {"with consistency", 1.5, true, 200, 3, QStringLiteral("Quitte"), true, {}, true, {}, nullptr},
        {"own name", 0, false, 0, 0, QStringLiteral("Apfel"), false, {}, true, {}, nullptr},
        {"own name in other case", 0, false, 0, 0, QStringLiteral("APFEL"), false, {}, true, {}, nullptr},
        {"other food's name, OK", 0, false, 0, 0, QStringLiteral("BIRNE"), true, {TModalResult::mrOk}, true,
         {question}, &FoodEditDlgTest::pear},
        {"other food's name, Cancel", 0, false, 0, 0, QStringLiteral("BIRNE"), true, {TModalResult::mrCancel}, false,
         {question}, nullptr},
        {"other food's name, not allowed", 0, false, 0, 0, QStringLiteral("BIRNE"), false, {}, false, {refusal},
         nullptr},
        {"No to consistency still asks for the name", 2, false, 0, 0, QStringLiteral("BIRNE"), true,
         {TModalResult::mrNo, TModalResult::mrOk}, true, {consistency, question}, &FoodEditDlgTest::pear},
    };
    // Each case uses a new dialog on the apple and queues the answers in the order the questions
    // come.
    for (const Case &c : cases) {
        prompts.Clear();
        auto dialog = shownEditor(apple);
        dialog->SetAllowExistingName(c.allowExisting);
        ControlNamed<TEnhancedEdit>(*dialog, "editCost").SetValue(c.price);
        (c.values ? &ControlNamed<QRadioButton>(*dialog, "rbFoodValues")
                  : &ControlNamed<QRadioButton>(*dialog, "rbNoFoodValues"))
            ->setChecked(true);
        ControlNamed<TEnhancedEdit>(*dialog, "editCaloricValue").SetValue(c.energy);
        ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").setCurrentIndex(c.character);
        ControlNamed<QComboBox>(*dialog, "comboName").setEditText(c.name);
        for (const TModalResult answer : c.answers)
            prompts.Answer(answer);
        ControlNamed<QPushButton>(*dialog, "btnOK").click();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.what;
        // An accepted dialog hides and a refused one stays shown.
        EXPECT_EQ(dialog->isVisible(), !c.accepted) << c.what;
        QStringList asked;
        for (const TPromptRecord &record : prompts.Asked())
            asked << record.Text;
        EXPECT_EQ(asked, c.asked) << c.what;
        // AssignToExisting gives the other food that should receive the data, here the pear, or
        // null.
        EXPECT_EQ(dialog->AssignToExisting(), c.assigned ? this->*c.assigned : nullptr) << c.what;
    }
}

// Other windows stay usable while the question about the other food waits:
// a food deleted meanwhile is given nothing.
TEST_F(FoodEditDlgTest, AFoodGoneWhileTheQuestionWaitsTakesNoData)
{
    // Runs Meanwhile while the question is up, before the queued answer is returned.
    struct TDeletingPrompts : TScriptedPromptService {
        std::function<void()> Meanwhile;
        TModalResult Message(TMsgKind kind, const QString &text, TMsgButtons buttons) override
        {
            Meanwhile();
            return TScriptedPromptService::Message(kind, text, buttons);
        }
    } deleting;
    // Deletes the pear through its index by ID, as another window could while the question waits.
    deleting.Meanwhile = [this] { data.Foods().Delete(data.Foods().IndexOfID(pear->ID())); };
    const TScopedPromptService scope{deleting};
    auto dialog = shownEditor(apple);
    ControlNamed<QComboBox>(*dialog, "comboName").setEditText(QStringLiteral("BIRNE"));
    deleting.Answer(TModalResult::mrOk);
    ControlNamed<QPushButton>(*dialog, "btnOK").click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // Still accepted, but there is no food to assign to, since the pear is gone.
    EXPECT_EQ(dialog->AssignToExisting(), nullptr);
}

TEST_F(FoodEditDlgTest, StockPanelConvertsByItsUnitButtons)
{
    // 1500 in grams. The Kilogram button shows it as 1.5.
    apple->SetStock(1500);
    auto dialog = shownEditor(apple);
    TStockAmountEdit &stock = ControlNamed<TStockAmountEdit>(*dialog, "stockAmount");
    EXPECT_TRUE(ControlNamed<QWidget>(*dialog, "panelStock").isVisible());
    EXPECT_TRUE(ControlNamed<QCheckBox>(*dialog, "cbManageStock").isChecked());
    // Pieces stays off while no weight per piece is set. With 250 g per piece it turns on, and
    // 1500 g becomes 6 pieces, shown without decimals.
    EXPECT_FALSE(ControlNamed<QToolButton>(stock, "sbStockPieces").isEnabled());
    ControlNamed<QToolButton>(stock, "sbStockKilogram").click();
    EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(stock, "seStock").value(), 1.5);
    ControlNamed<TEnhancedEdit>(*dialog, "editWeightPerUnit").SetValue(250);
    EXPECT_TRUE(ControlNamed<QToolButton>(stock, "sbStockPieces").isEnabled());
    ControlNamed<QToolButton>(stock, "sbStockPieces").click();
    EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(stock, "seStock").value(), 6);
    EXPECT_EQ(ControlNamed<QDoubleSpinBox>(stock, "seStock").text(), QStringLiteral("6"));

    // The stock dialog takes the pieces, switches to kg/l and hands that back.
    ControlNamed<QToolButton>(stock, "sbStockGram").click();
    // Back in grams, the stock dialog receives 1500. It switches to kg, and that unit comes back,
    // so the panel shows 1.5.
    ModalTesting::whenShown<TStockDlg>([](TStockDlg &details) {
        EXPECT_EQ(ControlNamed<QLabel>(details, "lblFoodName").text(), QStringLiteral("Apfel"));
        EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(details, "seStock").value(), 1500);
        ControlNamed<QToolButton>(details, "sbStockKilogram").click();
        ControlNamed<QSpinBox>(details, "seMinStock").setValue(2);
        ControlNamed<QSpinBox>(details, "seShopQuantity").setValue(4);
        ControlNamed<QPushButton>(details, "btnOK").click();
    });
    ControlNamed<QToolButton>(*dialog, "sbEditStock").click();
    EXPECT_TRUE(ControlNamed<QToolButton>(stock, "sbStockKilogram").isChecked());
    EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(stock, "seStock").value(), 1.5);
    ControlNamed<QToolButton>(stock, "sbStockGram").click();
    EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(stock, "seStock").value(), 1500);

    ControlNamed<QToolButton>(stock, "sbStockKilogram").click();
    // 5 kg, together with the minimum 2 and the shopping quantity 4 from the stock dialog, is all
    // stored.
    ControlNamed<QDoubleSpinBox>(stock, "seStock").setValue(5);
    TFood *stored = data.Foods().Add();
    dialog->StoreFood(*stored, true);
    EXPECT_EQ(stored->StockUnit(), TStockUnit::Kilogram);
    EXPECT_DOUBLE_EQ(stored->Stock(), 5);
    EXPECT_DOUBLE_EQ(stored->MinStock(), 2);
    EXPECT_DOUBLE_EQ(stored->ShopQuantity(), 4);

    // Unticking stock management disables the panel and stores the stock as -1.
    ControlNamed<QCheckBox>(*dialog, "cbManageStock").setChecked(false);
    EXPECT_FALSE(stock.isEnabled());
    dialog->StoreFood(*stored, true);
    EXPECT_DOUBLE_EQ(stored->Stock(), -1);

    // Milligrams have no button: they show as grams, stay as they were while
    // the amount is left as shown, and a typed amount stores as grams.
    pear->SetStockUnit(TStockUnit::Milligram);
    // 500 mg shows as 0.5 g. Stored untouched it stays 500 mg, while a typed 0.7 stores as 0.7 g.
    pear->SetStock(500);
    auto other = shownEditor(pear);
    EXPECT_TRUE(ControlNamed<QToolButton>(*other, "sbStockGram").isChecked());
    EXPECT_DOUBLE_EQ(ControlNamed<QDoubleSpinBox>(*other, "seStock").value(), 0.5);
    other->StoreFood(*stored, true);
    EXPECT_EQ(stored->StockUnit(), TStockUnit::Milligram);
    EXPECT_DOUBLE_EQ(stored->Stock(), 500);
    ControlNamed<QDoubleSpinBox>(*other, "seStock").setValue(0.7);
    other->StoreFood(*stored, true);
    EXPECT_EQ(stored->StockUnit(), TStockUnit::Gram);
    EXPECT_DOUBLE_EQ(stored->Stock(), 0.7);
}

TEST_F(FoodEditDlgTest, GroupNoneListsAllKindsAndStoresWithoutGroup)
{
    TFood *loose = addFood(QStringLiteral("Salz"), nullptr, QStringLiteral("Gewürz"));
    auto dialog = shownEditor(loose);
    // No group selects index -1, although item 0, "[Keine]", stands for none. The kinds of all
    // foods are then listed once each, Kernobst only once.
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboGroup").currentIndex(), -1);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboGroup").itemText(0), QStringLiteral("[Keine]"));
    EXPECT_EQ(kindList(*dialog), (QStringList{QStringLiteral("Gewürz"), QStringLiteral("Kernobst"),
                                              QStringLiteral("Sauermilch")}));
    TFood *stored = data.Foods().Add();
    dialog->StoreFood(*stored, true);
    EXPECT_EQ(stored->Group(), nullptr);
    EXPECT_EQ(stored->Kind(), QStringLiteral("Gewürz"));

    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboGroup")
        .setCurrentIndex(
            ControlNamed<TOwnerDrawComboBox>(*dialog, "comboGroup").findText(QStringLiteral("Milchprodukte")));
    // Choosing dairy narrows the kinds to that group's. Index 0 lists all three again and stores
    // no group.
    dialog->ComboGroupChange();
    EXPECT_EQ(kindList(*dialog), QStringList{QStringLiteral("Sauermilch")});
    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboGroup").setCurrentIndex(0);
    dialog->ComboGroupChange();
    EXPECT_EQ(kindList(*dialog).size(), 3);
    dialog->StoreFood(*stored, true);
    EXPECT_EQ(stored->Group(), nullptr);
}

TEST_F(FoodEditDlgTest, PicturesImportShowStoreAndDelete)
{
    const QString png = folder + QStringLiteral("/Apfel.png");
    ASSERT_TRUE(testPicture(QSize(400, 300)).save(png));
    const QString broken = folder + QStringLiteral("/kaputt.png");
    // A file named .png whose content is not a picture.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG kein Bild");
    file.close();

    auto dialog = shownEditor(apple);
    EXPECT_FALSE(ControlNamed<QLabel>(*dialog, "imgImage").isVisible());
    prompts.AnswerFile(png);
    // The file is asked for through prompts. The 400 by 300 picture is fitted into 200 by 150 in
    // the buffer.
    dialog->ImportPicture();
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "imgImage").isVisible());
    EXPECT_EQ(dialog->PictureBuffer().size(), QSize(200, 150));
    TFood *stored = data.Foods().Add();
    dialog->StoreFood(*stored, true);
    ASSERT_TRUE(stored->HasPicture());
    EXPECT_EQ(stored->Picture().pixelColor(100, 75), QColor(200, 40, 40));

    prompts.Clear();
    prompts.AnswerFile(broken);
    // A failed load gives the file request plus an error message, and the picture loaded before
    // stays shown.
    dialog->ImportPicture();
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die Grafik aus der Datei \"%1\" konnte nicht geladen werden. Eventuell wird das "
                             "Dateiformat nicht unterstützt.")
                  .arg(broken));
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "imgImage").isVisible());

    // A dropped file is loaded like an imported one.
    dialog->DeletePicture();
    // ApplyDrop returns true once the dropped local file is loaded.
    QMimeData drop;
    drop.setUrls({QUrl::fromLocalFile(png)});
    EXPECT_TRUE(dialog->FileDrag().ApplyDrop(&drop, QPoint(5, 5)));
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "imgImage").isVisible());

    // Copy and paste over the system clipboard; the popup follows what can be done.
    dialog->CopyPicture();
    // aboutToShow is emitted by hand, so the actions update as they would when the menu opens.
    // Copy and export need a picture, paste needs clipboard content.
    dialog->DeletePicture();
    ControlNamed<QMenu>(*dialog, "pictureMenu").aboutToShow();
    EXPECT_FALSE(ControlNamed<QAction>(*dialog, "actCopyPicture").isEnabled());
    EXPECT_FALSE(ControlNamed<QAction>(*dialog, "actExportPicture").isEnabled());
    EXPECT_TRUE(ControlNamed<QAction>(*dialog, "actPastePicture").isEnabled());
    ControlNamed<QAction>(*dialog, "actPastePicture").trigger();
    EXPECT_TRUE(ControlNamed<QLabel>(*dialog, "imgImage").isVisible());
    ControlNamed<QMenu>(*dialog, "pictureMenu").aboutToShow();
    EXPECT_TRUE(ControlNamed<QAction>(*dialog, "actDeletePicture").isEnabled());

    // Export proposes the food's name as a bitmap file.
    prompts.Clear();
    // An earlier file name is set, so the proposal of the food's name in that folder is visible.
    data.SavePicDlg().FileName = folder + QStringLiteral("/alt.bmp");
    const QString bitmap = folder + QStringLiteral("/Export.bmp");
    prompts.AnswerFile(bitmap);
    ControlNamed<QAction>(*dialog, "actExportPicture").trigger();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().File.FileName, folder + QStringLiteral("/Apfel.bmp"));
    QImageReader written(bitmap);
    // The written file is a bitmap of the buffer's size.
    EXPECT_EQ(written.format(), QByteArray("bmp"));
    EXPECT_EQ(written.size(), QSize(200, 150));

    dialog->DeletePicture();
    dialog->StoreFood(*stored, true);
    EXPECT_FALSE(stored->HasPicture());
}

// A pasted picture is taken only as the bytes of a kind the picture door
// reads, fitted into the food's box; other data leaves paste disabled.
TEST_F(FoodEditDlgTest, PastedPicturesComeThroughThePictureDoor)
{
    // A PNG whose header declares 100000 by 100000.
    const QByteArray declaredHuge = PictureFixtures::pngDeclaring(100000, 100000);
    // SVG is not offered, so paste stays disabled. The oversized PNG is offered but refused as too
    // large. A real 800 by 600 PNG is taken and fitted into 200 by 150.
    const struct {
        const char *what;
        QString type;
        QByteArray bytes;
        bool offered;
        QStringList messages;
    } cases[] = {
        {"an SVG picture", QStringLiteral("image/svg+xml"), "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", false, {}},
        {"a PNG declaring 100,000 x 100,000", QStringLiteral("image/png"), declaredHuge, true,
         {ClipboardPictureErrorText(TPictureRefusal::TooLarge)}},
        {"a large PNG", QStringLiteral("image/png"), PictureFixtures::encoded(testPicture(QSize(800, 600)), "PNG"), true,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        auto dialog = shownEditor(apple);
        // The clipboard takes ownership of the QMimeData given to setMimeData, so it is made with
        // new and never deleted here.
        auto *offered = new QMimeData;
        offered->setData(c.type, c.bytes);
        QGuiApplication::clipboard()->setMimeData(offered);
        ControlNamed<QMenu>(*dialog, "pictureMenu").aboutToShow();
        QAction &paste = ControlNamed<QAction>(*dialog, "actPastePicture");
        EXPECT_EQ(paste.isEnabled(), c.offered);
        paste.trigger();
        QStringList messages;
        for (const auto &asked : prompts.Asked())
            messages.append(asked.Text);
        EXPECT_EQ(messages, c.messages);
        // A picture shows only when paste was offered and no message came.
        const bool taken = c.offered && c.messages.isEmpty();
        EXPECT_EQ(ControlNamed<QLabel>(*dialog, "imgImage").isVisible(), taken);
        if (taken) {
            EXPECT_EQ(dialog->PictureBuffer().size(), QSize(200, 150));
        }
    }
}

TEST_F(FoodEditDlgTest, CalculatorWritesPositiveResultsBack)
{
    auto dialog = shownEditor(apple);
    // Each call queues the calculator keys, a leading C and an expression, followed by OK.
    const auto calculate = [](const char *keys) {
        ModalTesting::whenShown<TCalculatorDlg>([keys](TCalculatorDlg &calculator) {
            EXPECT_EQ(calculator.windowTitle(), QStringLiteral("Preis berechnen"));
            QTest::keyClicks(&calculator, QString::fromLatin1(keys));
            ControlNamed<QPushButton>(calculator, "btnOK").click();
        });
    };
    // 12*3 gives 36. 5-9 gives -4, which is not written back, so the cost stays 36. 125 goes into
    // the weight per piece.
    calculate("C12*3");
    ControlNamed<QToolButton>(*dialog, "sbCalcCost").click();
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editCost").Value(), 36);
    calculate("C5-9");
    ControlNamed<QToolButton>(*dialog, "sbCalcCost").click();
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editCost").Value(), 36);
    calculate("C125");
    ControlNamed<QToolButton>(*dialog, "sbCalcWeight").click();
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editWeightPerUnit").Value(), 125);
    // With a weight per piece set, pieces is enabled once stock is managed.
    ControlNamed<QCheckBox>(*dialog, "cbManageStock").setChecked(true);
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbStockPieces").isEnabled());
}

TEST_F(FoodEditDlgTest, ASlipInAFieldStopsTheCalculatorsAndTheCopy)
{
    struct Case {
        const char *field;
        const char *button;
    };
    // "2-3" in the field, then the button, must bring the refusal built from that field's range
    // and whole-number setting. Neither the calculator nor the copy may happen.
    for (const Case c : {Case{"editCost", "sbCalcCost"}, Case{"editWeightPerUnit", "sbCalcWeight"},
                         Case{"editCost", "btnCopy"}}) {
        SCOPED_TRACE(c.button);
        // Emptied first, so a failing GetFood shows no copy was made.
        data.ProgramClipboard().SetFood(nullptr);
        auto dialog = shownEditor(apple);
        ShowActive(*dialog);
        bool calculatorShown = false;
        ModalTesting::whenShown<TCalculatorDlg>([&](TCalculatorDlg &calculator) {
            calculatorShown = true;
            calculator.reject();
        });
        auto &field = ControlNamed<TEnhancedEdit>(*dialog, c.field);
        ExpectTypedNumberRefused(prompts, *dialog, field, QStringLiteral("2-3"),
                                 NumberRefusal(std::nan(""), field.Range(), field.WholeNumbers()),
                                 ControlNamed<QAbstractButton>(*dialog, c.button));
        EXPECT_FALSE(calculatorShown);
        TFood copied;
        EXPECT_FALSE(data.ProgramClipboard().GetFood(copied));
    }
}

TEST_F(FoodEditDlgTest, PasteTakesTheFirstUsableClipboardContent)
{
    // 1000 kJ and 12 g carbohydrate per 100 g. The cases expect 12 g to arrive as 12000 in row 12.
    const QString web = QStringLiteral("Nährwerte für 100 g\nBrennwert\n1000 kJ\nKohlenhydrate\n12 g\n");
    struct Case {
        const char *what;
        std::function<void(TData &, TFood &apple, TFood &pear)> fill;
        QString systemText;
        int kcal;
        QList<TModalResult> answers;
        QString name;
        double carbohydrate;
        QStringList asked;
    };
    const QString heldFood = QStringLiteral("Das Lebensmittel aus der Zwischenablage wurde eingefügt.");
    const QString entryFood = QStringLiteral("Das Lebensmittel wurde aus der Zwischenablage eingefügt.");
    const QString valuesPasted = QStringLiteral("Nährwerte für das Lebensmittel wurden aus der Zwischenablage eingefügt.");
    const QString several =
        QStringLiteral("In der Zwischenablage befinden sich mehrere Lebensmittel, in dieser Ansicht kann aber nur ein "
                       "Lebensmittel eingefügt werden.\n\nSoll nur das erste Lebensmittel aus der Zwischenablage "
                       "eingefügt werden?");
    const QString nothing = QStringLiteral("Die Zwischenablage enthält kein Lebensmittel und keine Nährwerte");
    // A held food keeps the typed name, while a single entry brings its own. Several entries ask
    // first, and an entry whose food was deleted gives nothing. Held values win over the web text
    // on the system clipboard, as the 9000 case shows. Both energy scales give 12000, and a
    // carbohydrate of 250 g is reported as pasted yet leaves 0.
    const std::vector<Case> cases{
        {"held food keeps the typed name",
         [](TData &d, TFood &, TFood &p) {
             p.FoodValues().SetValue(12, 15000);
             d.ProgramClipboard().SetFood(&p);
         },
         QString(), 0, {}, QStringLiteral("Getippt"), 15000, {heldFood}},
        {"one food entry takes its name",
         [](TData &d, TFood &, TFood &p) {
             p.FoodValues().SetValue(12, 15000);
             d.ProgramClipboard().AddFood(p);
         },
         QString(), 0, {}, QStringLiteral("Birne"), 15000, {entryFood}},
        {"two entries ask first",
         [](TData &d, TFood &a, TFood &p) {
             p.FoodValues().SetValue(12, 15000);
             d.ProgramClipboard().AddFood(p);
             d.ProgramClipboard().AddFood(a);
         },
         QString(), 0, {TModalResult::mrOk}, QStringLiteral("Birne"), 15000, {several, entryFood}},
        {"two entries, Cancel",
         [](TData &d, TFood &a, TFood &p) {
             d.ProgramClipboard().AddFood(p);
             d.ProgramClipboard().AddFood(a);
         },
         QString(), 0, {TModalResult::mrCancel}, QStringLiteral("Getippt"), 0, {several}},
        {"entry of a food gone since inserts nothing",
         [](TData &d, TFood &, TFood &) {
             TFood *gone = d.Foods().Add();
             d.ProgramClipboard().AddFood(*gone);
             gone->Delete();
         },
         QString(), 0, {}, QStringLiteral("Getippt"), 0, {nothing}},
        {"held values fill the grid",
         [](TData &d, TFood &, TFood &p) {
             p.FoodValues().SetValue(12, 9000);
             d.ProgramClipboard().SetFoodValues(&p.FoodValues());
         },
         web, 0, {}, QStringLiteral("Getippt"), 9000, {valuesPasted}},
        {"web text in kJ", [](TData &, TFood &, TFood &) {}, web, 0, {}, QStringLiteral("Getippt"), 12000,
         {valuesPasted}},
        {"web text in kcal", [](TData &, TFood &, TFood &) {}, web, 1, {}, QStringLiteral("Getippt"), 12000,
         {valuesPasted}},
        {"web text beyond the grid's rows", [](TData &, TFood &, TFood &) {},
         QStringLiteral("Nährwerte für 100 g\nKohlenhydrate\n250 g\n"), 0, {}, QStringLiteral("Getippt"), 0,
         {valuesPasted}},
        {"nothing usable", [](TData &, TFood &, TFood &) {}, QStringLiteral("Hallo"), 0, {}, QStringLiteral("Getippt"),
         0, {nothing}},
    };
    // Each case resets both clipboards and the pear's values and sets the energy scale. It then
    // pastes into a dialog on a fresh food whose name field reads "Getippt".
    for (const Case &c : cases) {
        prompts.Clear();
        data.ClearClipboard();
        data.ProgramClipboard().SetFood(nullptr);
        data.ProgramClipboard().SetFoodValues(nullptr);
        pear->FoodValues().Clear();
        Settings.CaloricScale = std::uint8_t(c.kcal);
        c.fill(data, *apple, *pear);
        QGuiApplication::clipboard()->setText(c.systemText);
        TFood fresh;
        auto dialog = shownEditor(&fresh);
        ControlNamed<QComboBox>(*dialog, "comboName").setEditText(QStringLiteral("Getippt"));
        for (const TModalResult answer : c.answers)
            prompts.Answer(answer);
        ASSERT_TRUE(ControlNamed<QPushButton>(*dialog, "btnPaste").isEnabled()) << c.what;
        ControlNamed<QPushButton>(*dialog, "btnPaste").click();
        EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboName").currentText(), c.name) << c.what;
        EXPECT_DOUBLE_EQ(dialog->WorkFood().FoodValues().GetValue(12), c.carbohydrate) << c.what;
        QStringList asked;
        for (const TPromptRecord &record : prompts.Asked())
            asked << record.Text;
        EXPECT_EQ(asked, c.asked) << c.what;
        // For the web cases with 12000, the energy field shows 1000 on scale 0 and the rounded
        // kcal conversion on scale 1.
        if (c.systemText == web && c.carbohydrate == 12000) {
            const double shown = c.kcal ? KJToKCal(1000) : 1000;
            EXPECT_EQ(ControlNamed<TEnhancedEdit>(*dialog, "editCaloricValue").text(), QString::number(qRound(shown)))
                << c.what;
        }
    }
}

TEST_F(FoodEditDlgTest, DealerListKeepsNoneFirstAndTheChosenEntry)
{
    apple->SetDealer(market);
    auto dialog = shownEditor(apple);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").currentText(), QStringLiteral("Markt"));
    EXPECT_TRUE(ControlNamed<QToolButton>(*dialog, "sbEditDealer").isEnabled());
    // EditDealers is swapped for a handler that adds Aldente and returns false. The combo is still
    // refilled, Aldente sorts after "[keiner]", and Markt stays chosen.
    TestSlots().Fill(FoodSlots().EditDealers, [this](QWidget *) {
        data.Dealers().AddNamed(QStringLiteral("Aldente"));
        return false;
    });
    ControlNamed<QToolButton>(*dialog, "sbEditDealers").click();
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").itemText(0), QStringLiteral("[keiner]"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").itemText(1), QStringLiteral("Aldente"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").currentText(), QStringLiteral("Markt"));

    // The handler renames the chosen dealer and returns true. The combo shows the new name and
    // keeps "[keiner]" first.
    TestSlots().Fill(FoodSlots().EditDealer, [](TDealer &dealer, QWidget *) {
        dealer.SetName(QStringLiteral("Wochenmarkt"));
        return true;
    });
    ControlNamed<QToolButton>(*dialog, "sbEditDealer").click();
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").currentText(), QStringLiteral("Wochenmarkt"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").itemText(0), QStringLiteral("[keiner]"));
    // With "[keiner]" chosen, editing the dealer is off and the food stores without a dealer.
    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboDealer").setCurrentIndex(0);
    EXPECT_FALSE(ControlNamed<QToolButton>(*dialog, "sbEditDealer").isEnabled());
    dialog->StoreFood(*apple, true);
    EXPECT_EQ(apple->Dealer(), nullptr);
}

TEST_F(FoodEditDlgTest, RecipeEditorSlotRefusesAnotherFoodsName)
{
    // "birne" gives an error and keeps the editor open. Boskop is then accepted, stored into the
    // apple, and the apple keeps its group.
    ModalTesting::whenShown<TFoodEditDlg>([](TFoodEditDlg &editor) {
        EXPECT_FALSE(editor.AllowExistingName());
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("birne"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
        EXPECT_TRUE(editor.isVisible());
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Boskop"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    ASSERT_TRUE(FoodSlots().EditFood(*apple, &opener));
    EXPECT_EQ(apple->Name(), QStringLiteral("Boskop"));
    EXPECT_EQ(apple->GroupName(), QStringLiteral("Obst"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Kind, TMsgKind::Error);
}

// The slot refreshes the shown food table itself: a food that keeps its group
// is repainted in its row, one given another group is placed anew.
TEST_F(FoodEditDlgTest, RecipeEditorSlotRefreshesTheShownFoodTable)
{
    // A kept group repaints the food tree, while a changed group calls ComboGroupsChange. Each
    // case expects one call exactly once and the other never.
    const struct {
        const char *group;
        const char *refresh;
        const char *notCalled;
    } cases[] = {{"Obst", "FoodTable.RepaintFoodTree", "FoodTable.ComboGroupsChange"},
                 {"Milchprodukte", "FoodTable.ComboGroupsChange", "FoodTable.RepaintFoodTree"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.group);
        RecordingWindows windows;
        windows.Register({RecordingWindows::FoodTable});
        ModalTesting::whenShown<TFoodEditDlg>([&c](TFoodEditDlg &editor) {
            auto &groups = ControlNamed<TOwnerDrawComboBox>(editor, "comboGroup");
            groups.setCurrentIndex(groups.findText(QString::fromLatin1(c.group)));
            ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Boskop ") + c.group);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
        ASSERT_TRUE(FoodSlots().EditFood(*apple, &opener));
        EXPECT_EQ(apple->GroupName(), QString::fromLatin1(c.group));
        EXPECT_EQ(windows.CallsOf(QString::fromLatin1(c.refresh)).size(), 1);
        EXPECT_TRUE(windows.CallsOf(QString::fromLatin1(c.notCalled)).isEmpty());
    }
}

TEST_F(FoodEditDlgTest, DataModuleSetsThePasteButtonWhileTheEditorExists)
{
    {
        auto dialog = shownEditor(apple);
        EXPECT_EQ(dialog->HelpTopic(), QStringLiteral("Dlg_FoodEdit"));
        EXPECT_EQ(dialog->PlacementSection(), QStringLiteral("FoodEditDlg"));
        // The editor is registered while it exists, and the entry is null after destruction.
        EXPECT_EQ(WindowServices().FoodEditor, dialog.get());
        // Paste follows the program clipboard: enabled once a food is held, including after Copy
        // puts the edited food there.
        EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnPaste").isEnabled());
        data.ProgramClipboard().AddFood(*pear);
        EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnPaste").isEnabled());
        data.ClearClipboard();
        EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnPaste").isEnabled());
        ControlNamed<QPushButton>(*dialog, "btnCopy").click();
        EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnPaste").isEnabled());
    }
    EXPECT_EQ(WindowServices().FoodEditor, nullptr);
}

TEST_F(FoodEditDlgTest, RowUnitsSurviveClosingAndEnterMeansOK)
{
    {
        auto dialog = shownEditor(apple);
        // Row units set in one editor survive Cancel and show in the next editor.
        ControlNamed<TFoodValueGrid>(*dialog, "gridValues").Model().SetRowUnit(0, TValueUnit::Milligram);
        ControlNamed<TFoodValueGrid>(*dialog, "gridValues").Model().SetRowUnit(25, TValueUnit::Gram);
        ControlNamed<QPushButton>(*dialog, "btnCancel").click();
    }
    auto dialog = shownEditor(apple);
    EXPECT_EQ(ControlNamed<TFoodValueGrid>(*dialog, "gridValues").Model().RowUnit(0), TValueUnit::Milligram);
    EXPECT_EQ(ControlNamed<TFoodValueGrid>(*dialog, "gridValues").Model().RowUnit(25), TValueUnit::Gram);
    // With weight per piece 0, pieces stays disabled.
    TStockDlg details(dialog.get());
    EXPECT_EQ(details.HelpTopic(), QStringLiteral("Dlg_FoodStock"));
    EXPECT_EQ(details.windowTitle(), QStringLiteral("Vorrat bearbeiten"));
    details.SetWeightPerUnit(0);
    EXPECT_FALSE(ControlNamed<QToolButton>(details, "sbStockPieces").isEnabled());

    // Enter in a number edit means OK as anywhere else in the dialog.
    ControlNamed<TEnhancedEdit>(*dialog, "editCost").setFocus();
    // Return in a number edit accepts and hides the dialog.
    QTest::keyClick(&ControlNamed<TEnhancedEdit>(*dialog, "editCost"), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// Foods whose values the editor's fields show rounded or in another unit,
// stored back into themselves unchanged: no stamp, no change event, the same
// record; one typed value is a change.
TEST_F(FoodEditDlgTest, AFoodStoredBackUnchangedStaysAsItWas)
{
    const struct {
        const char *what;
        int caloricScale;
        std::function<void(TFood &)> fill;
    } cases[] = {
        {"plain", 0, [](TFood &) {}},
        {"rounded price, weight and alcohol", 0,
         [](TFood &food) {
             // Values with more decimals than the fields show, which must not be stored back
             // rounded.
             food.SetCostPerUnit(1.239);
             food.SetWeightPerUnit(12.345);
             food.SetAlcoholContent(4.75);
         }},
        {"energy in kcal", 1, [](TFood &food) { food.SetCaloricValue(1234.5); }},
        {"no values", 0, [](TFood &food) { food.SetCaloricValue(-1); }},
        {"stock in kilograms", 0,
         [](TFood &food) {
             food.SetStockUnit(TStockUnit::Kilogram);
             food.SetStock(0.625);
             food.SetMinStock(0.2);
         }},
        {"stock in milligrams", 0,
         [](TFood &food) {
             // Milligrams have no button and show as grams.
             food.SetStockUnit(TStockUnit::Milligram);
             food.SetStock(1234);
         }},
        {"dealer, flags, picture and values", 0,
         [this](TFood &food) {
             food.SetDealer(market);
             food.SetFlags(TFoodFlags::fromBits(5));
             QImage picture(40, 30, QImage::Format_RGB32);
             picture.fill(Qt::red);
             food.SetPicture(picture);
             food.FoodValues().SetFat(1234.567);
             food.SetSourceURL(QStringLiteral("@"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Settings.CaloricScale = c.caloricScale;
        TFood *food = addFood(QString::fromLatin1(c.what), fruit, QStringLiteral("Kernobst"));
        c.fill(*food);
        BinaryWriter before;
        // Serialising before and after compares every stored field, not only those read through
        // getters.
        food->WriteToStream(before, true);
        // Kept to show that StoreFood leaves the modified stamp alone.
        const double stamp = food->Modified();
        data.Foods().SetModified(false);
        int changes = 0;
        const auto announced = data.Foods().OnChange();
        // Wraps the list's change handler to count calls while passing each one on. The original
        // is restored at the end of each case.
        data.Foods().SetOnChange({[&](TFoodList &list, TFood *item, TDataChange change) {
            ++changes;
            announced(list, item, change);
        }});

        auto editor = shownEditor(food);
        editor->StoreFood(*food, true);
        BinaryWriter after;
        food->WriteToStream(after, true);
        EXPECT_EQ(after.bytes(), before.bytes());
        EXPECT_EQ(food->Modified(), stamp);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(data.Foods().Modified());

        // One changed comment is enough to store, fire change events and mark the list modified.
        ControlNamed<QLineEdit>(*editor, "editComment").setText(QStringLiteral("geändert"));
        editor->StoreFood(*food, true);
        EXPECT_EQ(food->Comment(), QStringLiteral("geändert"));
        EXPECT_GT(changes, 0);
        EXPECT_TRUE(data.Foods().Modified());
        data.Foods().SetOnChange(announced);
    }
}
