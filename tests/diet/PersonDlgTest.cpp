/*
 * Tests the person editor, which shows a person's name, height, birthday, gender, weighings and
 * portrait in controls and writes them back through StorePerson or OK. It also tests the weight
 * dialog the editor opens, the portrait size helper and the weight chart drawing. Editor tests run
 * against a TData installed globally with SetData, a scripted prompt service that answers file and
 * message prompts, and settings restored by SettingsGuard. Modal child dialogs are driven by
 * registering a ModalTesting handler before the click that opens them.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "controls/QZDateEdit.h"
#include "diet/ConsumptionControls.h"
#include "diet/DBPersonDlg.h"
#include "diet/WeightChart.h"
#include "diet/WeightDlg.h"
#include "model/FileHeader.h"
#include "model/Person.h"
#include "model/PictureRoutines.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/DateTimeValue.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// Returns the day number the stores keep for a calendar date, as int32.
std::int32_t day(int year, int month, int dayOfMonth)
{
    return std::int32_t(DateTimeValue::fromDate(QDate(year, month, dayOfMonth)));
}

// prompts is declared before promptScope, which is built from it. That way the scripted service
// exists when it is installed and is destroyed only after the scope ends.
struct PersonDlgTest : ::testing::Test {
    SettingsGuard guard;
    TScriptedPromptService prompts;
    TScopedPromptService promptScope{prompts};
    TData data;

    // The energy unit starts as joules because one test switches it to calories through the menu.
    void SetUp() override
    {
        SetData(&data);
        data.SetEnergyUnit(TCaloricScale::csJoule);
        Settings.MetabolicCalculationType = 3;
    }
    // Restores joules and removes the global data pointer before the fixture's TData is destroyed.
    void TearDown() override
    {
        data.SetEnergyUnit(TCaloricScale::csJoule);
        SetData(nullptr);
    }
    static void enterWeight(TDBPersonDlg &editor, std::int32_t date, double kilograms)
    {
        // The handler is registered before the click on sbAddWeight because that click runs the
        // weight dialog. The handler sets the day and kilograms and confirms.
        ModalTesting::whenShown<TWeightDlg>([date, kilograms](TWeightDlg &dialog) {
            dialog.SetDay(date);
            ControlNamed<QDoubleSpinBox>(dialog, "seWeight").setValue(kilograms);
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        ControlNamed<QToolButton>(editor, "sbAddWeight").click();
    }
    // A 40-year-old man of 180 cm weighing 80 kg, his weighing selected.
    static void fillMan(TDBPersonDlg &editor)
    {
        // Sets the person directly, with 80 kg stored as 80000 grams, then calls ShowPerson so the
        // controls reflect it. Selecting row 0 gives the energy labels the weighing they depend
        // on.
        editor.Person().SetName(QStringLiteral("Bernd"));
        editor.Person().SetHeight(180);
        editor.Person().SetGender(TGender::Male);
        editor.Person().SetBirthday(day(1980, 1, 1));
        editor.Person().SetWeight(day(2020, 6, 1), 80000);
        editor.ShowPerson();
        ControlNamed<QListWidget>(editor, "lbWeights").setCurrentRow(0);
    }
};

} // namespace

TEST(PortraitSize, UprightPicturesAreEightyHighOthersSixtyWide)
{
    const struct {
        QSize picture;
        QSize portrait;
    } cases[] = {
        {{300, 400}, {60, 80}},
        {{400, 300}, {60, 45}},
        {{100, 110}, {73, 80}},
        {{50, 50}, {60, 60}},
    };
    // Pictures taller than wide scale to 80 high, all others to 60 wide. 400x300 gives 60x45, and
    // 100x110 gives 100 x 80 / 110 = 72.7, rounded to 73. The square 50x50 counts as not upright
    // and grows to 60x60.
    for (const auto &c : cases)
        EXPECT_EQ(PortraitSize(c.picture), c.portrait) << c.picture.width() << "x" << c.picture.height();
}

TEST_F(PersonDlgTest, ControlsAndPersonConvertBothWays)
{
    TDBPersonDlg editor(data);
    editor.Person().SetName(QStringLiteral("Anna"));
    editor.Person().SetHeight(175);
    editor.Person().SetGender(TGender::Female);
    editor.Person().SetBirthday(day(1990, 5, 17));
    editor.ShowPerson();
    // The height in centimetres shows as metres with a decimal comma, so 175 becomes 1,75. With no
    // picture the image label stays hidden.
    EXPECT_EQ(ControlNamed<QDoubleSpinBox>(editor, "seHeight").text(), QStringLiteral("1,75"));
    EXPECT_EQ(ControlNamed<TQZDateEdit>(editor, "deBirthday").text(), QStringLiteral("17.05.1990"));
    EXPECT_EQ(ControlNamed<QComboBox>(editor, "comboGender").currentText(), QStringLiteral("weiblich"));
    EXPECT_FALSE(ControlNamed<QLabel>(editor, "imgImage").isVisibleTo(&editor));

    ControlNamed<QDoubleSpinBox>(editor, "seHeight").setValue(1.82);
    // On the way back, 1.82 m becomes 182 cm and a cleared birthday is stored as -50000.
    ControlNamed<TQZDateEdit>(editor, "deBirthday").clear();
    TPerson stored;
    editor.StorePerson(stored);
    EXPECT_EQ(stored.Name(), QStringLiteral("Anna"));
    EXPECT_EQ(stored.Height(), 182);
    EXPECT_EQ(stored.Birthday(), -50000);
    EXPECT_EQ(stored.Gender(), TGender::Female);
    EXPECT_FALSE(stored.HasPicture());
}

TEST_F(PersonDlgTest, WeightsOfOneDateKeepTheLaterRow)
{
    TDBPersonDlg editor(data);
    editor.show();
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Bernd"));
    // Two weighings share March 10. The editor keeps all three rows sorted by day, and the list
    // item's text holds the day number.
    enterWeight(editor, day(2024, 3, 10), 82.0);
    enterWeight(editor, day(2024, 3, 1), 83.5);
    enterWeight(editor, day(2024, 3, 10), 81.2);
    ASSERT_EQ(editor.WeightRows().size(), 3u);
    EXPECT_EQ(editor.WeightRows()[0].Grams, 83500);
    EXPECT_EQ(editor.WeightRows()[1].Grams, 82000);
    EXPECT_EQ(editor.WeightRows()[2].Grams, 81200);
    EXPECT_EQ(ControlNamed<QListWidget>(editor, "lbWeights").item(0)->text(), QString::number(day(2024, 3, 1)));

    // On OK the two March 10 rows become one, and the one entered later, 81.2 kg, wins.
    ControlNamed<QPushButton>(editor, "btnOK").click();
    EXPECT_EQ(editor.Person().WeightCount(), 2);
    EXPECT_EQ(editor.Person().WeightAt(day(2024, 3, 10)), 81200);
}

TEST_F(PersonDlgTest, WeightDialogStartsAtTheBirthdayAndEditsTheSelectedRow)
{
    TDBPersonDlg editor(data);
    fillMan(editor);
    // With a weighing selected, sbEditWeight opens the dialog preset to that row, with the
    // birthday as the earliest allowed date. The new weight replaces the row's grams and keeps its
    // day.
    ModalTesting::whenShown<TWeightDlg>([](TWeightDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Gewicht bearbeiten"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblPerson").text(), QStringLiteral("Bernd"));
        EXPECT_EQ(ControlNamed<TQZDateEdit>(dialog, "deDate").MinDate(), day(1980, 1, 1));
        EXPECT_EQ(dialog.Grams(), 80000);
        ControlNamed<QDoubleSpinBox>(dialog, "seWeight").setValue(79.4);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ControlNamed<QToolButton>(editor, "sbEditWeight").click();
    ASSERT_EQ(editor.WeightRows().size(), 1u);
    EXPECT_EQ(editor.WeightRows()[0].Grams, 79400);
    EXPECT_EQ(editor.WeightRows()[0].Day, day(2020, 6, 1));
}

TEST_F(PersonDlgTest, EnergyLabelsNeedARowHeightBirthdayAndGender)
{
    TDBPersonDlg editor(data);
    fillMan(editor);
    // Mifflin-St.Jeor for 80 kg, 180 cm and the age today.
    TPerson probe;
    // The expected value comes from the person the editor would store, so the formula is not
    // repeated here. The BMI is 80 / 1.8² = 24.69, shown as 24,7.
    editor.StorePerson(probe);
    const std::int32_t kilojoules = probe.EnergyNeed(day(2020, 6, 1), TEnergyNeedMethod::MifflinStJeor);
    ASSERT_GT(kilojoules, 1000);
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblBaseMetabolicRate").text(), GermanFormat::numberGrouped(kilojoules, 0));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblBMI").text(), QStringLiteral("24,7"));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblScaleUnit").text(), QStringLiteral("kJ/Tag"));

    // Switching to calories divides the same kilojoules by 4.1868 and changes the unit label.
    ControlNamed<QAction>(editor, "mItemUnitCalories").trigger();
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblBaseMetabolicRate").text(),
              GermanFormat::numberGrouped(kilojoules / 4.1868, 0));
    EXPECT_EQ(ControlNamed<QLabel>(editor, "lblScaleUnit").text(), QStringLiteral("kCal/Tag"));

    // Each lambda takes away one input: the selected weighing, the height, the birthday or the
    // gender, by index 0. fillMan restores all four before each lambda, so each case removes
    // exactly one input, and both labels then go blank.
    const std::function<void()> withouts[] = {
        [&] { ControlNamed<QListWidget>(editor, "lbWeights").clearSelection(); },
        [&] { ControlNamed<QDoubleSpinBox>(editor, "seHeight").setValue(0); },
        [&] { ControlNamed<TQZDateEdit>(editor, "deBirthday").clear(); },
        [&] { ControlNamed<QComboBox>(editor, "comboGender").setCurrentIndex(0); },
    };
    for (const auto &without : withouts) {
        fillMan(editor);
        ASSERT_FALSE(ControlNamed<QLabel>(editor, "lblBMI").text().isEmpty());
        without();
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "lblBaseMetabolicRate").text().isEmpty());
        EXPECT_TRUE(ControlNamed<QLabel>(editor, "lblBMI").text().isEmpty());
    }
}

TEST_F(PersonDlgTest, PicturesAreFittedAndSavedAsJpeg)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("portrait"));
    QImage wide(400, 300, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(folder + "/wide.png"));
    // Opening for writing and letting the temporary close at once leaves an empty broken.png.
    QFile(folder + "/broken.png").open(QIODevice::WriteOnly);

    TDBPersonDlg editor(data);
    ControlNamed<QLineEdit>(editor, "editName").setText(QStringLiteral("Anna"));
    // The scripted service answers the next file prompt. The 400x300 picture shows at 60x45 and
    // enables export.
    prompts.AnswerFile(folder + "/wide.png");
    ControlNamed<QToolButton>(editor, "sbOpenImage").click();
    EXPECT_EQ(editor.ShownPicture().size(), QSize(60, 45));
    EXPECT_TRUE(ControlNamed<QToolButton>(editor, "sbExportImage").isEnabled());

    // A file that cannot be read is ignored without a word.
    prompts.AnswerFile(folder + "/broken.png");
    editor.OpenImage();
    EXPECT_EQ(editor.ShownPicture().size(), QSize(60, 45));
    EXPECT_EQ(prompts.Unanswered(), 0);

    // An icon whose directory says 16 x 16 counts by the picture it holds, here
    // one whose shrinking in 32 bits costs more than a picture may.
    QFile icon(folder + "/gross.ico");
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    // Shrinking 8000 x 8000 pixels at 4 bytes each means 256,000,000 bytes, so the icon is refused
    // and the earlier portrait stays.
    icon.write(PictureFixtures::iconHolding(
        PictureFixtures::encoded(PictureFixtures::blank(8000, 8000, QImage::Format_Mono), "png"), 16, 16));
    icon.close();
    prompts.AnswerFile(folder + "/gross.ico");
    editor.OpenImage();
    EXPECT_EQ(editor.ShownPicture().size(), QSize(60, 45));

    // Export writes JPEG data into the answered file, and the last prompt's value ends in
    // /Anna.jpg.
    prompts.AnswerFile(folder + "/Anna.jpg");
    ControlNamed<QToolButton>(editor, "sbExportImage").click();
    EXPECT_TRUE(prompts.Asked().last().Value.endsWith(QStringLiteral("/Anna.jpg")));
    EXPECT_EQ(QImageReader(folder + "/Anna.jpg").format(), "jpeg");

    // The folder does not exist, so saving fails and the message names the full path.
    prompts.AnswerFile(folder + "/fehlt/Anna.jpg");
    editor.ExportImage();
    EXPECT_EQ(prompts.Asked().last().Text,
              QStringLiteral("Die Datei \"%1/fehlt/Anna.jpg\" konnte nicht gespeichert werden.").arg(folder));

    // Deleting the portrait disables export. StorePerson then clears a picture the target person
    // already had.
    ControlNamed<QToolButton>(editor, "sbDeleteImage").click();
    EXPECT_FALSE(ControlNamed<QToolButton>(editor, "sbExportImage").isEnabled());
    TPerson stored;
    stored.SetPicture(wide);
    editor.StorePerson(stored);
    EXPECT_FALSE(stored.HasPicture());
}

TEST(WeightChart, DrawsTheWeightsAsABlueLine)
{
    const auto render = [](const std::vector<TWeightRow> &rows) {
        QImage image(400, 200, QImage::Format_RGB32);
        // The image is filled black first, so any white pixel comes from the chart itself.
        image.fill(Qt::black);
        QPainter painter(&image);
        DrawWeightChart(painter, image.size(), rows, 50000);
        return image;
    };
    const auto blueInColumn = [](const QImage &image, int x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                return true;
        }
        return false;
    };

    // A single weighing draws no line but still paints the whole image white, corners and centre
    // included.
    const QImage single = render({{45000, 80000}});
    for (const QPoint p : {QPoint(0, 0), QPoint(200, 100), QPoint(399, 199)})
        EXPECT_EQ(single.pixelColor(p), QColor(Qt::white));

    // From day 45000 to 45100 the line runs from the left margin to 35 pixels before the right edge.
    const QImage two = render({{45000, 80000}, {45100, 70000}});
    // The line ends 35 pixels before the right edge, at x 365, so column 250 holds blue and column
    // 390 none.
    EXPECT_TRUE(blueInColumn(two, 250));
    EXPECT_FALSE(blueInColumn(two, 390));

    const QImage level = render({{45000, 75000}, {45100, 75000}});
    // Equal weights still give a visible horizontal line.
    EXPECT_TRUE(blueInColumn(level, 250));
    // All on one day: one column of blue right of the labels.
    const QImage oneDay = render({{45000, 75000}, {45000, 76000}});
    // With both weighings on one day the date range has no width, and the line takes 1 to 3
    // columns, searched from x 60 on.
    int columns = 0;
    for (int x = 60; x < oneDay.width(); ++x)
        columns += blueInColumn(oneDay, x) ? 1 : 0;
    EXPECT_GE(columns, 1);
    EXPECT_LE(columns, 3);

    // Weighings a day apart do not print their month labels over each other.
    const auto labelInk = [](const QImage &image) {
        // Counts the dark pixels in the bottom 20 rows, where the labels sit.
        int dark = 0;
        for (int y = image.height() - 20; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    const QImage apart = render({{45000, 80000}, {45100, 70000}});
    const QImage crowded = render({{45000, 80000}, {45001, 79000}, {45100, 70000}});
    // Adding a weighing one day after the first must add less than a fifth more label ink. The 6 /
    // 5 uses integer maths, so the product is floored.
    EXPECT_GT(labelInk(apart), 0);
    // The second day's grey line may cover a pixel or two of the first label;
    // a label printed over it would add a third more ink.
    EXPECT_LT(labelInk(crowded), labelInk(apart) * 6 / 5);
}

// A portrait read from the file that cannot be shown stays the person's
// through OK with nothing changed, as the file holds it.
TEST_F(PersonDlgTest, OkWithNothingChangedKeepsAStoredPortraitThatCannotBeShown)
{
    // The 60x80 portrait goes into a written person record. indexOf finds its encoded bitmap
    // inside the record bytes, and the > 0 check requires a match after the record's first byte.
    TPerson person;
    person.SetName(QStringLiteral("Anna"));
    person.SetPicture(PictureFixtures::blank(60, 80, QImage::Format_RGB32));
    BinaryWriter record;
    person.WriteToStream(record);
    QByteArray bytes = record.bytes();
    const qsizetype bitmap = bytes.indexOf(EncodePicture(person.Picture(), false));
    ASSERT_GT(bitmap, 0);
    // A depth no bitmap has.
    bytes[bitmap + 28] = 7;
    // The editor reads the altered record, and the read still succeeds.
    TDBPersonDlg editor(data);
    BinaryReader reader(bytes);
    ASSERT_TRUE(editor.Person().ReadFromStream(reader, ProgramFileVersion()));
    editor.show();
    ControlNamed<QPushButton>(editor, "btnOK").click();
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    BinaryWriter written;
    editor.Person().WriteToStream(written);
    // OK with nothing changed writes the portrait back as read, so every byte from the bitmap on
    // reappears.
    EXPECT_TRUE(written.bytes().contains(bytes.sliced(bitmap)));
}
