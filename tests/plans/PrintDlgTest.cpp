#include "DocumentDialogTestSupport.h"

#include "plans/ExportSettingsFile.h"
#include "util/IniList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

void storePrintSettings(const QString &lines)
{
    QFile file(UserSettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[PrintSettings]\r\n" + lines).toUtf8());
}

} // namespace

using PrintDlgTest = DocumentDialogTest;

TEST_F(PrintDlgTest, ShowsStoredMarginsInMillimetresAndStoresThemOnCancel)
{
    storePrintSettings(QStringLiteral("LeftMargin=25\r\nTopMargin=150\r\nSetLastUsedDate=0\r\n"));
    TPrintRequest request;
    request.OfferLastUsed = true;
    int left = 0;
    int top = 0;
    QString caption;
    bool checked = true;
    ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
        left = dialog.SELeftMargin->value();
        top = dialog.SETopMargin->value();
        caption = dialog.CBSetLastUsed->text();
        checked = dialog.CBSetLastUsed->isChecked();
        dialog.BtnCancel->click();
    });
    EXPECT_FALSE(RunPrintDialog(request, nullptr));
    EXPECT_EQ(left, 2);
    EXPECT_EQ(top, 15);
    EXPECT_EQ(caption, QStringLiteral("Verwendungsdatum 05.03.2025 hinzufügen"));
    EXPECT_FALSE(checked);
    EXPECT_EQ(PrintSettings.LeftMargin, 20);
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("LeftMargin"), 0), 20);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("PrintSettings"), QStringLiteral("TopMargin"), 0), 150);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("PrintSettings"), QStringLiteral("SetLastUsedDate"), true));
}

TEST_F(PrintDlgTest, ChoosesAStoredPrinterOnlyWhenItIsListed)
{
    struct Case {
        QStringList Printers;
        int StoredIndex;
        QString Chosen;
        // The system printer printed on; none for the PDF file.
        QString PrinterName;
    };
    const QStringList two{QStringLiteral("Büro"), QStringLiteral("Küche")};
    const Case cases[] = {
        {two, 1, QStringLiteral("Küche"), QStringLiteral("Küche")},
        {two, 5, QStringLiteral("Büro"), QStringLiteral("Büro")},
        {two, 2, QStringLiteral("PDF-Datei"), QString()},
        // Without any printer the PDF file still prints.
        {{}, 0, QStringLiteral("PDF-Datei"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.StoredIndex);
        SetPrinterListSource([&c] { return c.Printers; });
        PrinterChoice = TPrinterChoice();
        storePrintSettings(QStringLiteral("PrinterIndex=%1\r\n").arg(c.StoredIndex));
        QString chosen;
        bool okEnabled = false;
        ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
            chosen = dialog.ComboPrinter->currentText();
            okEnabled = dialog.BtnOK->isEnabled();
            dialog.BtnCancel->click();
        });
        TPrintRequest request;
        (void)RunPrintDialog(request, nullptr);
        EXPECT_EQ(chosen, c.Chosen);
        EXPECT_TRUE(okEnabled);
        EXPECT_EQ(PrinterChoice.Name, c.PrinterName);
    }
}

TEST_F(PrintDlgTest, GivesTheCopiesAndShowsOnlyTheOfferedChoices)
{
    TPrintRequest request;
    request.OfferSelectedOnly = true;
    request.MarkedCount = 3;
    request.AllCount = 10;
    QStringList counts;
    bool imageBox = true;
    bool dateBox = true;
    ModalTesting::whenShown<TPrintDlg>([&](TPrintDlg &dialog) {
        imageBox = dialog.CBExcludeImage->isVisible();
        dateBox = dialog.CBSetLastUsed->isVisible();
        counts << dialog.LblCount->text();
        dialog.CBSelectedOnly->setChecked(true);
        counts << dialog.LblCount->text();
        dialog.SENumCopies->setValue(1001);
        dialog.CBExcludeImage->setChecked(true);
        dialog.BtnOK->click();
    });
    ASSERT_TRUE(RunPrintDialog(request, nullptr));
    EXPECT_TRUE(request.ExcludeImage);
    EXPECT_FALSE(imageBox);
    EXPECT_FALSE(dateBox);
    EXPECT_EQ(counts, (QStringList{QStringLiteral("10 Rezepte"), QStringLiteral("3 Rezepte")}));
    EXPECT_TRUE(request.SelectedOnly);
    EXPECT_EQ(request.Copies, 1000);
}
