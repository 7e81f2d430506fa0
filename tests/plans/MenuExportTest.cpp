/*
 * Tests exporting the meal plan: the range of week starts, a week written as CSV, the plan written
 * as an HTML list, a file that cannot be written, and cancelling. ExportMealPlan shows the options
 * dialog, then the document dialog, then asks for a file through the scripted prompts, and after
 * writing asks whether to open the file. Each modal dialog is answered by a ModalTesting handler
 * that is registered before the export starts. Files go to a temporary folder owned by the
 * fixture.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"
#include "TestEnvironment.h"

#include "controls/QZDateEdit.h"
#include "plans/DocumentBuilder.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportMenuDlg.h"
#include "plans/MenuExport.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

struct MenuExportTest : MenuListWindowTest {
    QTemporaryDir folder;

    // A plan from Wednesday 05.02.2025 to Tuesday 18.02.2025.
    TRecipe *makePlan(const QString &recipeName = QStringLiteral("Auflauf"))
    {
        TRecipe *recipe = addRecipe(recipeName);
        // One entry on the first day and one on the last day are enough to fix the plan's range.
        addEntry(recipe, day(2025, 2, 5), TMeal::Lunch);
        addEntry(recipe, day(2025, 2, 18), TMeal::Supper);
        return recipe;
    }
    [[nodiscard]] QString path(const QString &name) const { return folder.filePath(name); }
    [[nodiscard]] static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        // A file that cannot be opened reads as empty bytes, so a missing export fails the
        // comparison instead of aborting the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Builds the bytes the CSV export is expected to write: each line ended by CR LF, the whole
    // text encoded in code page 1252.
    [[nodiscard]] static QByteArray fileBytes(const QStringList &lines)
    {
        QString text;
        for (const QString &line : lines)
            text += line + QStringLiteral("\r\n");
        return Cp1252::encode(text);
    }
};

} // namespace

TEST_F(MenuExportTest, WeekStartsAreTheMondaysOfThePlansFirstAndLastDay)
{
    // Without entries there is no first week, so First stays an invalid date.
    EXPECT_FALSE(WeekStartRange(data.MenuList()).First.isValid()) << "an empty plan";
    makePlan();
    const TWeekStartRange weeks = WeekStartRange(data.MenuList());
    // Wednesday 05.02. lies in the week of Monday 03.02., and Tuesday 18.02. in the week of Monday
    // 17.02.
    EXPECT_EQ(weeks.First, QDate(2025, 2, 3));
    EXPECT_EQ(weeks.Last, QDate(2025, 2, 17));
}

TEST_F(MenuExportTest, WeekAsCsvOffersThePlansWeeksAndWritesTheBuildersLines)
{
    makePlan();
    open();
    ModalTesting::whenShown<TExportMenuDlg>([](TExportMenuDlg &options) {
        ControlNamed<QRadioButton>(options, "rbFmtGrid").setChecked(true);
        ControlNamed<QRadioButton>(options, "rbExtended").setChecked(true);
        ControlNamed<QPushButton>(options, "btnOK").click();
    });
    // The values are read inside the handler, while the document dialog is shown.
    double weekStart = 0, minimum = 0, maximum = 0;
    ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
        weekStart = ControlNamed<TQZDateEdit>(document, "deWeekStartDate").Date();
        minimum = ControlNamed<TQZDateEdit>(document, "deWeekStartDate").MinDate();
        maximum = ControlNamed<TQZDateEdit>(document, "deWeekStartDate").MaxDate();
        document.accept();
    });
    const QString target = path(QStringLiteral("woche.csv"));
    // AnswerFile answers the save dialog, and Answer answers the question asked after the file is
    // written.
    prompts.AnswerFile(target);
    prompts.Answer(TModalResult::mrYes);
    ExportMealPlan(data, *window);

    // The week start field proposes the first week and is bounded by the plan's first and last
    // week start.
    EXPECT_EQ(weekStart, day(2025, 2, 3));
    EXPECT_EQ(minimum, day(2025, 2, 3));
    EXPECT_EQ(maximum, day(2025, 2, 17));
    // The expected file comes from the same builder for the same week, so the test checks the
    // writing and the encoding, not the CSV layout.
    TDocumentBuilder builder(data, ExportSettings);
    builder.WeekStart = QDate(2025, 2, 3);
    QStringList lines;
    builder.BuildWeekCSV(lines);
    EXPECT_EQ(bytesOf(target), fileBytes(lines));
    // The chosen file is remembered in the settings for the next export.
    EXPECT_EQ(Settings.Export_FileName, target);
    ASSERT_FALSE(prompts.Asked().isEmpty());
    EXPECT_EQ(prompts.Asked().back().Text, QStringLiteral("Das Dokument \"woche.csv\" wurde erfolgreich erstellt. "
                                                          "Soll die Datei jetzt geöffnet werden?"));
    ASSERT_EQ(prompts.OpenedLinks().size(), 1) << "Ja opens the file";
    EXPECT_TRUE(prompts.OpenedLinks().front().endsWith(QStringLiteral("woche.csv")));
}

TEST_F(MenuExportTest, ListAsHtmlProposesThePlansNameAndEscapesRecipeNames)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The recipe name carries markup that the page must escape.
    makePlan(QStringLiteral("Nudeln <script>"))->AddPicture(picture);
    // The proposed file name is taken from the plan's file with the htm extension, and the
    // proposed folder from the last export's file.
    data.SetMenuListFileName(path(QStringLiteral("Februar.men")));
    Settings.Export_FileName = path(QStringLiteral("alt/letzter.csv"));
    open();
    ModalTesting::whenShown<TExportMenuDlg>([](TExportMenuDlg &options) {
        ControlNamed<QRadioButton>(options, "rbFmtList").setChecked(true);
        ControlNamed<QRadioButton>(options, "rbHTML").setChecked(true);
        ControlNamed<QPushButton>(options, "btnOK").click();
    });
    ModalTesting::whenShown<TExportDocDlg>([](TExportDocDlg &document) { document.accept(); });
    const QString target = path(QStringLiteral("plan.htm"));
    prompts.AnswerFile(target);
    ExportMealPlan(data, *window);

    // Keeps the last save file prompt that was asked.
    const TPromptRecord *save = nullptr;
    for (const TPromptRecord &record : prompts.Asked())
        if (record.What == TPromptKind::SaveFile)
            save = &record;
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->File.FileName, QStringLiteral("Februar.htm"));
    EXPECT_EQ(save->File.InitialDir, path(QStringLiteral("alt")));
    EXPECT_EQ(save->File.Title, QStringLiteral("Speiseplan-Dokument speichern"));

    const QByteArray page = bytesOf(target);
    EXPECT_TRUE(page.contains("Nudeln &lt;script&gt;"));
    EXPECT_FALSE(page.contains("<script"));
    EXPECT_FALSE(QDir(path(QStringLiteral("Images"))).isEmpty()) << "the row symbols";
    QProcess checker;
    // An external python3 script gets the page and the text Speiseplan Februar, and must exit with
    // 0 within 30 seconds.
    checker.start(QStringLiteral("python3"), {TestEnvironment::sourceFile(QStringLiteral("tests/check_html_page.py")), target,
                                              QStringLiteral("Speiseplan Februar")});
    ASSERT_TRUE(checker.waitForFinished(30000));
    EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardError().toStdString();
}

TEST_F(MenuExportTest, AFileThatCannotBeWrittenIsReportedAsFailure)
{
    makePlan();
    open();
    // A file where the folder should be stops every writer, also one with every right.
    const QString locked = path(QStringLiteral("gesperrt"));
    QFile blocker(locked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Both the CSV writer and the HTML writer must report the failure.
    for (const TDocKind kind : {TDocKind::WeekCsv, TDocKind::PlanListHtml}) {
        SCOPED_TRACE(int(kind));
        // The prompts are cleared for each kind, so only that kind's single error message is
        // counted.
        prompts.Clear();
        TExportDocDlg document(data, kind, window.get());
        // The CSV writer needs a week start.
        ControlNamed<TQZDateEdit>(document, "deWeekStartDate").SetDate(day(2025, 2, 3));
        // The path runs through the file gesperrt as if it were a folder, so the write fails and
        // WriteMealPlanFile returns false.
        EXPECT_FALSE(WriteMealPlanFile(data, *window, document, locked + QStringLiteral("/plan.txt")));
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().front().Text,
                  QStringLiteral("Das Dokument \"plan.txt\" konnte nicht gespeichert werden."));
        EXPECT_EQ(prompts.Asked().front().Kind, TMsgKind::Error);
    }
}

TEST_F(MenuExportTest, CancelInTheOptionsWritesNothing)
{
    makePlan();
    open();
    // Rejecting the options ends the export before any file prompt or message.
    ModalTesting::whenShown<TExportMenuDlg>([](TExportMenuDlg &options) { options.reject(); });
    ExportMealPlan(data, *window);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}
