/*
 * Tests the export dialog, which combines a layout choice (plan list or week grid) with a format
 * choice and reports the resulting document kind through DocKind. The third format option changes
 * with the layout: a picture for the list and a CSV text file for the week grid, with its label,
 * status tip and symbol button swapped to match. The format symbols select formats just as the
 * radio buttons do. The choice outlives the dialog, so a later instance starts with it even after
 * a reject.
 */
#include "ControlLookup.h"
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
    // The format group is made visible first because QWidget::isVisible stays false for the symbol
    // buttons while any ancestor is hidden, which would make the visibility checks below
    // meaningless.
    ControlNamed<QGroupBox>(dialog, "gbFormat").setVisible(true);
    dialog.show();
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbFmtList").isChecked());
    EXPECT_EQ(ControlNamed<QRadioButton>(dialog, "rbExtended").text(), QStringLiteral("&Bilddatei"));
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "imgImage").isVisible());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "imgCSV").isVisible());

    // Switching to the week grid relabels the third format from picture to CSV and hides the
    // picture symbol in favour of the CSV symbol.
    QTest::mouseClick(&ControlNamed<QRadioButton>(dialog, "rbFmtGrid"), Qt::LeftButton);
    EXPECT_EQ(ControlNamed<QRadioButton>(dialog, "rbExtended").text(), QStringLiteral("CSV-Textdatei"));
    EXPECT_EQ(ControlNamed<QRadioButton>(dialog, "rbExtended").statusTip(),
              QStringLiteral("Speiseplan als CSV-Textdatei exportieren"));
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "imgImage").isVisible());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "imgCSV").isVisible());
}

TEST_F(ExportMenuDlgTest, LayoutAndFormatGiveTheDocumentKind)
{
    struct Case {
        bool week;
        int format;
        TDocKind kind;
    };
    // Format index 0 is RTF, 1 is HTML and 2 is the layout-dependent third option, so {true, 2}
    // gives WeekCsv where {false, 2} gives PlanListPicture.
    const Case cases[] = {
        {false, 0, TDocKind::PlanListRtf}, {false, 1, TDocKind::PlanListHtml}, {false, 2, TDocKind::PlanListPicture},
        {true, 0, TDocKind::WeekRtf},  {true, 1, TDocKind::WeekHtml},  {true, 2, TDocKind::WeekCsv},
    };
    TExportMenuDlg dialog(nullptr);
    ControlNamed<QGroupBox>(dialog, "gbFormat").setVisible(true);
    dialog.show();
    for (const Case &c : cases) {
        // The kind is traced as an int so a failing case can be identified among the six.
        SCOPED_TRACE(int(c.kind));
        (c.week ? &ControlNamed<QRadioButton>(dialog, "rbFmtGrid") : &ControlNamed<QRadioButton>(dialog, "rbFmtList"))
            ->setChecked(true);
        // The symbols choose their format as the buttons do.
        QToolButton *symbols[] = {
            &ControlNamed<QToolButton>(dialog, "imgDocEn"), &ControlNamed<QToolButton>(dialog, "imgHTML"),
            c.week ? &ControlNamed<QToolButton>(dialog, "imgCSV") : &ControlNamed<QToolButton>(dialog, "imgImage")};
        // The symbol array is indexed by the case's format, so index 2 clicks the CSV symbol in
        // week layout and the picture symbol in list layout.
        symbols[c.format]->click();
        EXPECT_EQ(dialog.DocKind(), c.kind);
    }
}

TEST_F(ExportMenuDlgTest, TheChoiceIsKeptForTheNextExport)
{
    {
        TExportMenuDlg dialog(nullptr);
        ControlNamed<QRadioButton>(dialog, "rbFmtGrid").setChecked(true);
        ControlNamed<QRadioButton>(dialog, "rbHTML").setChecked(true);
        // The first dialog is rejected rather than accepted and then destroyed at the end of the
        // inner block, so the second dialog can only find the choice if it was stored.
        dialog.reject();
    }
    TExportMenuDlg dialog(nullptr);
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbFmtGrid").isChecked());
    EXPECT_TRUE(ControlNamed<QRadioButton>(dialog, "rbHTML").isChecked());
    // Grid plus HTML maps to WeekHtml, matching the {true, 1} row of the table above, and the
    // third option already carries the CSV label without any click.
    EXPECT_EQ(dialog.DocKind(), TDocKind::WeekHtml);
    EXPECT_EQ(ControlNamed<QRadioButton>(dialog, "rbExtended").text(), QStringLiteral("CSV-Textdatei"));
}
