#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/DropdownCheckList.h"
#include "plans/ExportDocDlg.h"
#include "plans/PrintDlg.h"

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QWindow>

namespace {

// "Rezeptbild" ticked or unticked in the "Daten" list of "Rezept > Drucken..",
// the list closed by Enter or by a click elsewhere; each row changes what the
// row before left.
struct TPictureTick {
    const char *Name;
    bool Ticked;
    bool ClosedByEnter;
};

const TPictureTick PictureTicks[] = {
    {"TickedEnter", true, true},
    {"UntickedClickElsewhere", false, false},
    {"TickedClickElsewhere", true, false},
    {"UntickedEnter", false, true},
};

bool holdsPicture(const QTextDocument &document)
{
    return document.toPlainText().contains(QChar::ObjectReplacementCharacter);
}

// pdfimages lists a head of two lines, then one line a picture.
bool pdfHoldsPicture(const QString &pdf)
{
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(list.waitForFinished(30000));
    return list.readAllStandardOutput().count('\n') > 2;
}

// A click through the window system, where the open list's popup takes it.
void clickThroughWindow(QWidget &window, QWidget &widget, QPoint at)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, widget.mapTo(&window, at));
}

// Ticks or unticks the entry in the open list by keys and closes the list.
void setPictureTick(TExportDocDlg &dialog, const TPictureTick &tick)
{
    auto &data = ControlNamed<TDropdownCheckList>(dialog, "clRecipeData");
    auto &summary = ControlNamed<QWidget>(data, "summaryLabel");
    clickThroughWindow(dialog, summary, summary.rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&data] { return data.DroppedDown(); }));
    const int entry = int(data.Items().indexOf(QStringLiteral("Rezeptbild")));
    ASSERT_GE(entry, 0);
    ASSERT_NE(data.GetChecked(entry), tick.Ticked);
    KeyThroughWindow(dialog, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        KeyThroughWindow(dialog, Qt::Key_Down);
    KeyThroughWindow(dialog, Qt::Key_Space);
    ASSERT_EQ(data.GetChecked(entry), tick.Ticked);
    if (tick.ClosedByEnter) {
        KeyThroughWindow(dialog, Qt::Key_Return);
    } else {
        // Low in the preview, below the open list.
        auto &preview = ControlNamed<QTextEdit>(dialog, "reRecipe");
        const QPoint elsewhere(10, preview.height() - 10);
        ASSERT_FALSE(data.DroppedGeometry().contains(preview.mapToGlobal(elsewhere)));
        clickThroughWindow(dialog, preview, elsewhere);
    }
    ASSERT_TRUE(QTest::qWaitFor([&data] { return !data.DroppedDown(); }));
    EXPECT_EQ(data.GetChecked(entry), tick.Ticked) << "closing keeps the tick";
}

struct RecipePrintPreview : ::testing::Test, TSampleJourney {};

} // namespace

// However the "Daten" list closes, the preview takes its ticks, and the
// printout is the preview: both hold the recipe's picture or neither does.
TEST_F(RecipePrintPreview, ThePreviewAndThePrintoutTakeTheSameTicks)
{
    startOn(QStringLiteral("print-preview-ticks"));
    TRecipe *recipe = selectRecipe(QStringLiteral("Linseneintopf"));
    ASSERT_NE(recipe, nullptr);
    QImage photo(280, 210, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    recipe->AddPicture(photo);
    const QString pdf = folder + QStringLiteral("/Rezept.pdf");

    for (const TPictureTick &tick : PictureTicks) {
        SCOPED_TRACE(tick.Name);
        QFile::remove(pdf);
        bool previewed = false;
        bool shownPicture = false;
        ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &dialog) {
            ModalTesting::whenShown<TPrintDlg>([](TPrintDlg &options) {
                auto &printers = ControlNamed<QComboBox>(options, "comboPrinter");
                printers.setCurrentIndex(printers.count() - 1);
                ControlNamed<QPushButton>(options, "btnOK").click();
            });
            prompts.AnswerFile(pdf);
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            const QTextDocument &preview = *ControlNamed<QTextEdit>(dialog, "reRecipe").document();
            EXPECT_EQ(holdsPicture(preview), !tick.Ticked) << "the row before left the other state";
            setPictureTick(dialog, tick);
            shownPicture = holdsPicture(preview);
            previewed = true;
            ControlNamed<QPushButton>(dialog, "btnOK").click();
        });
        action("mItemRezDrucken")->trigger();
        ASSERT_TRUE(previewed);
        EXPECT_EQ(shownPicture, tick.Ticked) << "the preview follows the tick";
        ASSERT_TRUE(QFileInfo::exists(pdf));
        EXPECT_EQ(pdfHoldsPicture(pdf), shownPicture) << "the printout is the preview";
    }
}
