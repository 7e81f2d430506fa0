#include "ControlLookup.h"
#include "DocumentDialogTestSupport.h"

#include "model/Ingredient.h"

#include <QComboBox>
#include <QPushButton>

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
