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
