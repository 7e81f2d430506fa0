#include "ControlLookup.h"
#include "DocumentDialogTestSupport.h"
#include "PdfPageImage.h"
#include "TextPictures.h"

#include "model/Ingredient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The silver header cells of a printed week table, as their first and last
// pixel column along the page's row with the most silver pixels.
QList<std::pair<int, int>> weekHeaderCells(const QImage &page)
{
    const QColor silver(192, 192, 192);
    const auto isSilver = [&](int x, int y) { return PixelNear(page.pixel(x, y), silver, 8); };
    int row = 0;
    int most = 0;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += isSilver(x, y) ? 1 : 0;
        if (count > most) {
            most = count;
            row = y;
        }
    }
    QList<std::pair<int, int>> cells;
    for (int x = 0; x < page.width(); ++x) {
        if (!isSilver(x, row))
            continue;
        const int first = x;
        while (x + 1 < page.width() && isSilver(x + 1, row))
            ++x;
        if (x - first >= 2) // a border's blurred edge is no cell
            cells.append({first, x});
    }
    return cells;
}

}

// With no system printer the print options still offer a PDF file: the recipe
// and the shopping list print into the file the user names.
TEST_F(DocumentDialogTest, PrintsIntoAPdfFileWithoutAPrinter)
{
    data.SetPrinterFactory({});
    SetPrinterListSource([] { return QStringList(); });
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Brokkoliauflauf"));
    TIngredient *broccoli = recipe->AddIngredient();
    broccoli->SetName(QStringLiteral("Brokkoli"));
    broccoli->SetAmount(500);
    broccoli->SetUnit(QStringLiteral("g"));
    recipe->AddIngredient()->SetName(QStringLiteral("Schlagsahne"));
    shoppingLines();
    struct Case {
        TDocKind Kind;
        QString File;
        QStringList Read;
    };
    const Case cases[] = {
        {TDocKind::Recipe, QStringLiteral("Auflauf.pdf"),
         {QStringLiteral("Brokkoliauflauf"), QStringLiteral("Brokkoli"), QStringLiteral("Schlagsahne")}},
        {TDocKind::ShoppingList, QStringLiteral("Einkauf.pdf"), {QStringLiteral("2 kg Mehl"), QStringLiteral("1 l Milch")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        const auto dialog = open(c.Kind, [&c, recipe](TDocumentBuilder &builder) {
            if (c.Kind == TDocKind::Recipe)
                builder.Recipe = recipe;
        });
        QStringList targets;
        ModalTesting::whenShown<TPrintDlg>([&targets](TPrintDlg &options) {
            for (int i = 0; i < ControlNamed<QComboBox>(options, "comboPrinter").count(); ++i)
                targets << ControlNamed<QComboBox>(options, "comboPrinter").itemText(i);
            ControlNamed<QPushButton>(options, "btnOK").click();
        });
        prompts.AnswerFile(folder + QLatin1Char('/') + c.File);
        dialog->BtnPrintClick();
        EXPECT_EQ(targets, QStringList{QStringLiteral("PDF-Datei")});
        const QString text = tool(QStringLiteral("pdftotext"), {folder + QLatin1Char('/') + c.File, QStringLiteral("-")});
        for (const QString &expected : c.Read)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in " << text.toStdString();
    }
    // Without a file name the options stay open and nothing is printed.
    const auto dialog = open(TDocKind::ShoppingList);
    bool stayed = false;
    ModalTesting::whenShown<TPrintDlg>([&stayed](TPrintDlg &options) {
        ControlNamed<QPushButton>(options, "btnOK").click();
        stayed = options.isVisible();
        ControlNamed<QPushButton>(options, "btnCancel").click();
    });
    prompts.AnswerFile(QString());
    dialog->BtnPrintClick();
    EXPECT_TRUE(stayed);
}

// The printed shopping list reads like its window: each level indented, a name
// and its price apart, the price and the price per unit apart.
TEST_F(DocumentDialogTest, PrintsTheShoppingListInColumns)
{
    data.SetPrinterFactory({});
    SetPrinterListSource([] { return QStringList(); });
    const QString pad(40, QLatin1Char(' '));
    TestSlots().Fill(PlanSlots().ShoppingListText, [pad](QStringList &lines, bool, bool) {
        lines << QStringLiteral("Metzgerei Huber") << QStringLiteral("\tÖle und Fette")
              << QStringLiteral("\t\t2 kg Rindergulasch") + pad + QStringLiteral("\t28,00 €\t14,00 € pro kg/l/Stck.")
              << QStringLiteral("\t\t4 Paar Wiener Würstchen mit Senf und Meerrettich aus dem Glas\t6,00 €\t3,00 € pro kg/l/Stck.");
    });
    const auto dialog = open(TDocKind::ShoppingList);
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
    prompts.AnswerFile(folder + QStringLiteral("/Liste.pdf"));
    dialog->BtnPrintClick();
    const QStringList lines =
        tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), folder + QStringLiteral("/Liste.pdf"), QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    const auto lineWith = [&lines](const QString &text) {
        for (const QString &line : lines)
            if (line.contains(text))
                return line;
        return QString();
    };
    const auto indent = [](const QString &line) { return int(line.indexOf(QRegularExpression(QStringLiteral("\\S")))); };
    const QString dealer = lineWith(QStringLiteral("Metzgerei Huber"));
    const QString group = lineWith(QStringLiteral("Öle und Fette"));
    const QString meat = lineWith(QStringLiteral("Rindergulasch"));
    const QString sausages = lineWith(QStringLiteral("Meerrettich"));
    ASSERT_FALSE(dealer.isEmpty() || group.isEmpty() || meat.isEmpty() || sausages.isEmpty())
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(indent(group) - indent(dealer), 2) << group.toStdString();
    EXPECT_GE(indent(meat) - indent(group), 2) << meat.toStdString();
    EXPECT_TRUE(meat.contains(QRegularExpression(QStringLiteral("28,00 €\\s{2,}14,00 € pro kg")))) << meat.toStdString();
    EXPECT_TRUE(sausages.contains(QRegularExpression(QStringLiteral("\\S\\s{2,}6,00 €\\s{2,}3,00 €")))) << sausages.toStdString();
}

// The week table, a picture wider than the printable width, prints shrunk to
// it: with five days and with seven every day's column lies whole on the page.
TEST_F(DocumentDialogTest, PrintsEveryDayOfTheWeekTableOnThePage)
{
    PrintSettings.LeftMargin = 150;
    PrintSettings.TopMargin = 150;
    const auto dialog = open(TDocKind::WeekRtf, [this](TDocumentBuilder &builder) { planWeek(builder); });
    for (const int days : {5, 7}) {
        SCOPED_TRACE(days);
        ControlNamed<QCheckBox>(*dialog, "cbInclWeekends").setChecked(days == 7);
        ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
        QFile::remove(pdf);
        dialog->BtnPrintClick();

        constexpr int DotsPerInch = 150;
        const QImage page = PdfPageImage(pdf, 1, DotsPerInch);
        ASSERT_FALSE(page.isNull());
        const QList<std::pair<int, int>> cells = weekHeaderCells(page);
        ASSERT_EQ(cells.size(), days + 1);
        const int width = cells.front().second - cells.front().first;
        for (const auto &[left, right] : cells)
            EXPECT_NEAR(right - left, width, width / 10) << left;
        const double edge = 15.0 / 25.4 * DotsPerInch;
        EXPECT_GE(cells.front().first, edge - 1);
        EXPECT_LE(cells.back().second, page.width() - edge + 1);
    }
}

// The printed week table is its picture: two dishes of one meal stay two,
// parted by their rule, on the page as in the preview.
TEST_F(DocumentDialogTest, PrintsEachDishOfAMealApart)
{
    const auto dialog = open(TDocKind::WeekRtf, [this](TDocumentBuilder &builder) {
        planWeek(builder);
        addEntry(addRecipe(QStringLiteral("Omas Rinderrouladen")), day(2025, 3, 5), TMeal::Lunch);
    });
    ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) { ControlNamed<QPushButton>(options, "btnOK").click(); });
    QFile::remove(pdf);
    dialog->BtnPrintClick();

    const QImage page = PdfPageImage(pdf, 1, 150);
    ASSERT_FALSE(page.isNull());
    const QList<std::pair<int, int>> cells = weekHeaderCells(page);
    ASSERT_GE(cells.size(), 4);
    // Wednesday, 05.03.: the header, then lunch with both dishes, then supper.
    const auto [left, right] = cells.at(3);
    EXPECT_EQ(DishesPerCell(page, left + 3, right - 3), QList<int>({1, 2, 0}));
}
