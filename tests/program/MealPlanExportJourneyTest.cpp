/*
 * Opens the sample database together with a meal plan file given on the command line, then waits
 * for the plan window. The fixture's helpers drive the plan window's own actions and read the
 * results back from outside the program. Recipe exports are checked by scanning the Meal-Master
 * file for its Title lines. The printed plan is checked through the text that pdftotext extracts
 * from the PDF. The week table is checked in the RTF, HTML and CSV files and in the preview
 * picture. SetUp must run first, since every helper dereferences plan.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TextPictures.h"

#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "model/RecipeList.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "plans/ExportMenuDlg.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuTree.h"
#include "plans/PrintDlg.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeValue.h"
#include "platform/RtfReader.h"
#include "store/Data.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextTable>

namespace {

// The meal plan opened from the command line beside the sample database, its
// recipes exported as Meal-Master text.
struct MealPlanExportJourney : ::testing::Test, TProgramScope {
    // Set in SetUp once the window exists. Tests use it only after SetUp's assertions have passed,
    // because a fatal failure in SetUp keeps the test body from running.
    TMenuListDlg *plan = nullptr;
    // Directory of the copied database; the meal plan file and every exported or printed file live
    // here.
    QString folder;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-plan-export"));
        folder = QFileInfo(database).path();
        // The second argument makes the program open the plan file at start, which is what brings
        // up the plan window.
        start({database, folder + QStringLiteral("/Beispiel.men")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return (plan = openWindow<TMenuListDlg>()) != nullptr; }));
        // More than two entries, so the first day can supply the two menus that chooseTwoMenus
        // selects.
        ASSERT_GT(data().MenuList().Count(), 2);
    }
    // Runs the plan's recipe export; the recipe names in the written file.
    QSet<QString> exportRecipes(bool selectedOnly)
    {
        const QString file = folder + QStringLiteral("/plan.mmf");
        // Removed first, so a failed export cannot pass by leaving an earlier file's names behind.
        QFile::remove(file);
        // Pre-answers the save-file prompt that the export raises, so no file dialog blocks the
        // test.
        prompts.AnswerFile(file);
        // Starts at a value other than MealPlan, so the check after the trigger fails if the
        // format dialog never appeared.
        TExportSource source = TExportSource::Recipe;
        ModalTesting::whenShown<TExportFmtDlg>([&source, selectedOnly](TExportFmtDlg &dialog) {
            source = dialog.ExportSource;
            ControlNamed<QRadioButton>(dialog, "rbMealMaster").setChecked(true);
            ControlNamed<QCheckBox>(dialog, "cbSelectedOnly").setChecked(selectedOnly);
            ControlNamed<QPushButton>(dialog, "btnStart").click();
        });
        plan->Action(TMenuListAction::SBRecipeExport)->trigger();
        EXPECT_EQ(source, TExportSource::MealPlan);
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        QSet<QString> names;
        // Matches one line per recipe, such as "      Title: Zwiebelkuchen\r", and captures
        // "Zwiebelkuchen". The lazy group leaves out the optional carriage return of CRLF lines,
        // and the multiline option makes ^ and $ work per line.
        const QRegularExpression title(QStringLiteral("^ *Title: (.+?)\\r?$"), QRegularExpression::MultilineOption);
        // Read as Latin-1 so any byte decodes. The set drops recipes that are exported more than
        // once.
        for (const QRegularExpressionMatch &match : title.globalMatch(QString::fromLatin1(written.readAll())))
            names << match.captured(1);
        return names;
    }
    // Chooses the first day's first two menus; their recipes.
    QSet<QString> chooseTwoMenus()
    {
        const QAbstractItemModel &tree = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").model();
        const QModelIndex day = tree.index(0, 0);
        EXPECT_GE(tree.rowCount(day), 2);
        QItemSelectionModel &selection = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").selectionModel();
        // ClearAndSelect drops any earlier selection before the first menu row is taken; the next
        // call only adds the second row.
        selection.select(tree.index(0, 0, day), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selection.select(tree.index(1, 0, day), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A menu without a recipe contributes an empty name to the returned set.
        return {recipeOf(tree.index(0, 0, day)), recipeOf(tree.index(1, 0, day))};
    }
    [[nodiscard]] QString recipeOf(const QModelIndex &row) const
    {
        // Maps the tree row to its menu list entry. The function returns an empty string when the
        // row has no entry or the entry has no recipe.
        const TMenuListItem *entry = EntryOfNode(row, data().MenuList());
        return entry && entry->Recipe() ? entry->Recipe()->Name() : QString();
    }
};

} // namespace

TEST_F(MealPlanExportJourney, WithoutSelectionThePlansRecipesAreExported)
{
    // With nothing selected, the export must cover every recipe in the menu list, collected below.
    ControlNamed<TMenuTreeView>(*plan, "vtMenus").selectionModel()->clearSelection();
    QSet<QString> planned;
    for (int i = 0; i < data().MenuList().Count(); ++i)
        if (const TRecipe *recipe = data().MenuList().Items(i)->Recipe())
            planned << recipe->Name();
    EXPECT_EQ(exportRecipes(false), planned);
}

TEST_F(MealPlanExportJourney, TwoSelectedMenusExportTheirRecipes)
{
    const QSet<QString> chosen = chooseTwoMenus();
    EXPECT_EQ(exportRecipes(true), chosen);
}

// A day row clicked with Ctrl beside chosen menus takes the focus but stays out
// of the selection: the level is the one the selection began with.
TEST_F(MealPlanExportJourney, ADayClickedBesideTheChosenMenusKeepsThem)
{
    const QSet<QString> chosen = chooseTwoMenus();
    const QAbstractItemModel &tree = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").model();
    const QModelIndex day = tree.index(0, 0);
    QItemSelectionModel &selection = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").selectionModel();
    // Scrolled into view first, so the visual rectangle is valid and the click lands on the day
    // row.
    ControlNamed<TMenuTreeView>(*plan, "vtMenus").scrollTo(day);
    QTest::mouseClick(ControlNamed<TMenuTreeView>(*plan, "vtMenus").viewport(), Qt::LeftButton, Qt::ControlModifier,
                      ControlNamed<TMenuTreeView>(*plan, "vtMenus").visualRect(day).center());
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*plan, "vtMenus").currentIndex(), day);
    // The day becomes the current index without joining the two selected menu rows.
    EXPECT_FALSE(selection.isRowSelected(day.row(), day.parent()));
    EXPECT_EQ(selection.selectedRows().size(), 2);
    EXPECT_EQ(exportRecipes(true), chosen);
}

TEST_F(MealPlanExportJourney, ThePrintedPlanHoldsEveryDayAndMenuAsText)
{
    const QString pdf = folder + QStringLiteral("/plan.pdf");
    // Every printer the program creates now writes a high-resolution PDF to the given path instead
    // of a real device.
    data().SetPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    // Offers a single printer name so the print dialog has one to choose; the empty source
    // afterwards undoes this for later tests.
    SetPrinterListSource([] { return QStringList{QStringLiteral("Küchendrucker")}; });
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
    plan->Action(TMenuListAction::SBListPrint)->trigger();
    SetPrinterListSource({});

    QProcess reader;
    // -layout keeps the columns' positions, and "-" sends the text to standard output; the wait
    // allows thirty seconds.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    // Ligatures ("ff" as one glyph) read back as their letters.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    const QAbstractItemModel &tree = *ControlNamed<TMenuTreeView>(*plan, "vtMenus").model();
    ASSERT_GE(tree.rowCount(), 7);
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QModelIndex day = tree.index(row, 0);
        const QString date = day.data().toString();
        // Exactly one occurrence per date, so a day printed twice fails as well as a day left out.
        EXPECT_EQ(text.count(date), 1) << date.toStdString() << "\n" << text.toStdString();
        for (int menu = 0; menu < tree.rowCount(day); ++menu)
            EXPECT_TRUE(text.contains(recipeOf(tree.index(menu, 0, day)))) << recipeOf(tree.index(menu, 0, day)).toStdString();
    }
}

namespace {

// The text of a table cell, the rows of the document's tables counted in order.
QString tableCell(const QTextDocument &document, int row, int column)
{
    // Only the root frame's direct tables are walked. A row index beyond one table carries into
    // the next: with tables of 3 and 4 rows, row 5 becomes row 2 of the second table. The function
    // returns empty when the row lies beyond all tables.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        const auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        if (row >= table->rows()) {
            row -= table->rows();
            continue;
        }
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        // Selects from the cell's first to its last position. Paragraph breaks inside the cell
        // come out as ParagraphSeparator and are turned into newlines.
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')).trimmed();
    }
    return {};
}

} // namespace

// Three main dishes planned for one supper: the week table lists them all in
// the plan's order, in the RTF, HTML and CSV written and in the preview's
// picture, as the plan window lists them.
TEST_F(MealPlanExportJourney, TheWeekTableListsEveryDishOfAMeal)
{
    const QStringList dishes{QStringLiteral("Rinderrouladen"), QStringLiteral("Schweinebraten"),
                             QStringLiteral("Bratkartoffeln")};
    const QDate monday(2026, 3, 2);
    // The day after the plan's Monday, in the integer day form the menu list stores.
    const auto tuesday = std::int32_t(DateTimeValue::fromDate(monday.addDays(1)));
    for (const QString &dish : dishes) {
        const TRecipe *recipe = data().Recipes().FindByName(dish);
        ASSERT_NE(recipe, nullptr) << dish.toStdString();
        // All three go to the same supper as main courses, and this order is the one every export
        // must keep.
        data().MenuList().Add(recipe, tuesday, TMeal::Supper, TRecipeType::rtMainCourse);
    }
    const struct {
        const char *format;
        QString file;
    } kinds[] = {{"rbText", folder + QStringLiteral("/woche.rtf")},
                 {"rbHTML", folder + QStringLiteral("/woche.htm")},
                 {"rbExtended", folder + QStringLiteral("/woche.csv")}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.format);
        ModalTesting::whenShown<TExportMenuDlg>([&kind](TExportMenuDlg &options) {
            ControlNamed<QRadioButton>(options, "rbFmtGrid").setChecked(true);
            ControlNamed<QRadioButton>(options, kind.format).setChecked(true);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        QList<int> tuesdayLines;
        ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
            EXPECT_EQ(document.ChosenWeekStart(), DateTimeValue::fromDate(monday));
            ControlNamed<QRadioButton>(document, "rbWeekNameOnly").setChecked(true);
            // The preview has one column for the meal names plus one per day. With a width of 800
            // and weekends included, column is 100, so Tuesday's strip runs from 203 to 297, three
            // pixels inside its borders.
            const QImage picture = FirstDocumentPicture(document.Builder().Preview);
            const int days = ControlNamed<QCheckBox>(document, "cbInclWeekends").isChecked() ? 7 : 5;
            const int column = picture.width() / (days + 1);
            tuesdayLines = TextLinesPerCell(picture, 2 * column + 3, 3 * column - 3);
            prompts.AnswerFile(kind.file);
            // The RTF week document is saved and closed through its own buttons, while the other
            // kinds write their file on OK.
            if (document.Kind() == TDocKind::WeekRtf) {
                ControlNamed<QPushButton>(document, "btnSave").click();
                ControlNamed<QPushButton>(document, "btnClose").click();
            } else {
                ControlNamed<QPushButton>(document, "btnOK").click();
            }
        });
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*plan, *plan->Action(TMenuListAction::SBListExport)));
        // Index 2 is the supper cell; its line count must equal the number of dishes.
        EXPECT_EQ(tuesdayLines.value(2), dishes.size()) << "header, lunch and supper cells: " << tuesdayLines.size();

        QFile written(kind.file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        const QString text = Cp1252::decode(bytes);
        if (kind.file.endsWith(QStringLiteral(".rtf"))) {
            QTextDocument document;
            ASSERT_TRUE(RtfReader::load(document, bytes));
            // Header, lunch, supper; the meal column, then Monday and Tuesday.
            EXPECT_EQ(tableCell(document, 2, 2), dishes.join(QLatin1Char('\n')));
        } else if (kind.file.endsWith(QStringLiteral(".htm"))) {
            // In HTML the dishes stand in one cell separated by BR tags, and a trailing BR comes
            // before the cell closes.
            EXPECT_TRUE(text.contains(QStringLiteral(">") + dishes.join(QStringLiteral("<BR>")) + QStringLiteral("<BR></FONT></TD>")))
                << text.toStdString();
        } else {
            // The CSV row is found by its quoted meal name. Field 2 is Tuesday, and it holds the
            // dishes joined by commas inside one quoted value.
            const QString supper = text.split(QStringLiteral("\r\n")).filter(QStringLiteral("\"Abendessen\"")).value(0);
            EXPECT_EQ(supper.split(QLatin1Char(';')).value(2), QLatin1Char('"') + dishes.join(QStringLiteral(", ")) + QLatin1Char('"'))
                << supper.toStdString();
        }
    }
}
