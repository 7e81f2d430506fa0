/*
 * Tests printing the meal plan: the printer factory sends output to a PDF in a temporary folder,
 * the printer list offers one named printer, and ModalTesting answers the print options dialog
 * when it is shown. The results are read back from the PDF with the command-line tools pdfimages
 * and pdftotext. The global ExportSettings and PrintSettings are copied when the fixture is built
 * and restored in TearDown, so tests may change them.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"

#include "plans/MenuPrinting.h"
#include "plans/PrintDlg.h"

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

struct MenuPrintingTest : MenuListWindowTest {
    QTemporaryDir folder;
    QString pdf;
    // The copies are taken at construction, before SetUp, and written back in TearDown.
    TExportSettings savedExportSettings = ExportSettings;
    TPrintSettings savedPrintSettings = PrintSettings;

    void SetUp() override
    {
        MenuListWindowTest::SetUp();
        pdf = folder.filePath(QStringLiteral("plan.pdf"));
        // The factory captures this and reads pdf when a printer is made, after SetUp has set the
        // path.
        data.SetPrinterFactory([this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        SetPrinterListSource([] { return QStringList{QStringLiteral("Küchendrucker")}; });
    }
    void TearDown() override
    {
        SetPrinterListSource({});
        ExportSettings = savedExportSettings;
        PrintSettings = savedPrintSettings;
        MenuListWindowTest::TearDown();
    }
    // Returns -1 when pdfimages cannot run, fails or takes longer than 30 s, so an expected 0 does
    // not pass by accident.
    [[nodiscard]] int pictureCount() const
    {
        QProcess list;
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        if (!list.waitForFinished(30000) || list.exitCode() != 0)
            return -1;
        // Two heading lines, then one line per picture.
        return int(QString::fromUtf8(list.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
    }
};

} // namespace

TEST_F(MenuPrintingTest, PrintsEveryDayAndMenuAsTextAndKeepsTheStoredFont)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Auflauf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 6), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 8), TMeal::Supper);
    ExportSettings.FontName = QStringLiteral("Liberation Serif");
    ExportSettings.FontSize = 17;
    open();
    // The options dialog is accepted through its OK button as soon as it is shown, so
    // PrintMealPlan does not block.
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
    PrintMealPlan(data, *window);

    EXPECT_EQ(pictureCount(), 0) << "recipes without pictures print as text only";
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    // Ligatures ("fl" as one glyph) read back as their letters.
    const QString text = QString::fromUtf8(reader.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // Each of the three planned days appears once. The recipe appears once per menu, so three
    // times, and "Abendessen:" appears once, for the single supper entry.
    for (const char *date : {"05.03.2025", "06.03.2025", "08.03.2025"})
        EXPECT_EQ(text.count(QLatin1String(date)), 1) << date << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Auflauf")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Abendessen:")), 1);
    // Printing leaves the stored font settings as they were set.
    EXPECT_EQ(ExportSettings.FontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ExportSettings.FontSize, 17);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(MenuPrintingTest, AFailedPrintIsReportedAndKeepsTheStoredFont)
{
    addEntry(addRecipe(QStringLiteral("Auflauf")), day(2025, 3, 5), TMeal::Lunch);
    ExportSettings.FontName = QStringLiteral("Liberation Serif");
    ExportSettings.FontSize = 17;
    // A factory that returns no printer makes the print fail after the options are accepted.
    data.SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    open();
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
    PrintMealPlan(data, *window);

    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Das Dokument konnte nicht gedruckt werden."));
    EXPECT_EQ(ExportSettings.FontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(ExportSettings.FontSize, 17);
}

TEST_F(MenuPrintingTest, CancelInThePrintOptionsPrintsNothing)
{
    addEntry(addRecipe(QStringLiteral("Auflauf")), day(2025, 3, 5), TMeal::Lunch);
    open();
    // Rejecting the options dialog ends the print before any PDF is written.
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { options.reject(); });
    PrintMealPlan(data, *window);
    EXPECT_FALSE(QFile::exists(pdf));
}
