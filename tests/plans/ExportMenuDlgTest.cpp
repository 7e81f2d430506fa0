#include "MealPlanTestSupport.h"

#include "plans/ExportMenuDlg.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using ExportMenuDlgTest = MealPlanTest;

} // namespace

TEST_F(ExportMenuDlgTest, TheWeekLayoutOffersCsvInPlaceOfAPicture)
{
    TExportMenuDlg dialog(nullptr);
    dialog.GBFormat->setVisible(true);
    dialog.show();
    EXPECT_TRUE(dialog.RBFmtList->isChecked());
    EXPECT_EQ(dialog.RBExtended->text(), QStringLiteral("&Bilddatei"));
    EXPECT_TRUE(dialog.ImgImage->isVisible());
    EXPECT_FALSE(dialog.ImgCSV->isVisible());

    QTest::mouseClick(dialog.RBFmtGrid, Qt::LeftButton);
    EXPECT_EQ(dialog.RBExtended->text(), QStringLiteral("CSV-Textdatei"));
    EXPECT_EQ(dialog.RBExtended->statusTip(), QStringLiteral("Speiseplan als CSV-Textdatei exportieren"));
    EXPECT_FALSE(dialog.ImgImage->isVisible());
    EXPECT_TRUE(dialog.ImgCSV->isVisible());
}

TEST_F(ExportMenuDlgTest, LayoutAndFormatGiveTheDocumentKind)
{
    struct Case {
        bool week;
        int format;
        TDocKind kind;
    };
    const Case cases[] = {
        {false, 0, TDocKind::PlanListRtf}, {false, 1, TDocKind::PlanListHtml}, {false, 2, TDocKind::PlanListPicture},
        {true, 0, TDocKind::WeekRtf},  {true, 1, TDocKind::WeekHtml},  {true, 2, TDocKind::WeekCsv},
    };
    TExportMenuDlg dialog(nullptr);
    dialog.GBFormat->setVisible(true);
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        (c.week ? dialog.RBFmtGrid : dialog.RBFmtList)->setChecked(true);
        // The symbols choose their format as the buttons do.
        QToolButton *symbols[] = {dialog.ImgDocEn, dialog.ImgHTML, c.week ? dialog.ImgCSV : dialog.ImgImage};
        symbols[c.format]->click();
        EXPECT_EQ(dialog.DocKind(), c.kind);
    }
}

TEST_F(ExportMenuDlgTest, TheChoiceIsKeptForTheNextExport)
{
    {
        TExportMenuDlg dialog(nullptr);
        dialog.RBFmtGrid->setChecked(true);
        dialog.RBHTML->setChecked(true);
        dialog.reject();
    }
    TExportMenuDlg dialog(nullptr);
    EXPECT_TRUE(dialog.RBFmtGrid->isChecked());
    EXPECT_TRUE(dialog.RBHTML->isChecked());
    EXPECT_EQ(dialog.DocKind(), TDocKind::WeekHtml);
    EXPECT_EQ(dialog.RBExtended->text(), QStringLiteral("CSV-Textdatei"));
}
