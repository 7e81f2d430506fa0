/*
 * Checks that a fixed set of gallery windows shows no truncated captions, first at the normal font
 * and then again with a larger one. Each window is found by name and shown in its own gallery
 * session. Every visible label, button and framed caption in it is then measured against the width
 * its text needs. The texts that fall short are joined and expected to be empty.
 */
#include "GallerySession.h"
#include "LargerFont.h"

#include "controls/QZLabel.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The shown labels, buttons and framed captions of the window narrower than
// their texts want.
QStringList cutControls(const QWidget &window)
{
    QStringList cut;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo counts a control as shown whenever the window would show it, whether or not
        // the window is on screen.
        if (!control->isVisibleTo(&window))
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            // Word-wrapping labels are skipped because they can wrap instead of being cut.
            if (!label->wordWrap() && !label->text().isEmpty() && label->width() < label->minimumSizeHint().width())
                cut << label->text();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            if (!button->text().isEmpty() && button->width() < button->minimumSizeHint().width())
                cut << button->text();
        } else if (const auto *caption = qobject_cast<const TQZLabel *>(control)) {
            // The caption's text width plus its framing margin. For example, a caption 80 pixels
            // wide with a margin of 8 needs at least 88.
            const int wanted = caption->fontMetrics().horizontalAdvance(caption->Caption()) + caption->FramingMargin();
            if (!caption->Caption().isEmpty() && caption->width() < wanted)
                cut << caption->Caption();
        }
    }
    return cut;
}

void expectNoControlCut(const char *windowName)
{
    SCOPED_TRACE(windowName);
    const TGalleryWindow *entry = FindGalleryWindow(QLatin1String(windowName));
    ASSERT_NE(entry, nullptr);
    TGallerySession session(entry->Name);
    std::unique_ptr<QWidget> window = session.Show(*entry);
    ASSERT_NE(window, nullptr);
    // Joining all cut texts into one string makes a failure report every cut control at once.
    EXPECT_EQ(cutControls(*window).join(QStringLiteral(" | ")).toStdString(), "");
    window->hide();
}

} // namespace

// The print and export dialogs and the windows beside them show their labels,
// buttons and summaries whole, also on a desktop with larger letters.
TEST(DialogControls, ShowTheirWholeTexts)
{
    const auto expectNothingCut = [] {
        for (const char *window :
             {"ExportDocDlgRecipe", "ExportDocDlgShoppingList", "ExportDocDlgPlanList", "ExportDocDlgWeek",
              "ExportDocDlgUnitTable", "PrintDlg", "ExportListDlg", "ExportListDlgPrint", "ExportFmtDlgList",
              "ExportFmtDlgRecipe", "TippsTricksDlg", "UnitsReplaceDlg", "RecipeLogList", "RecipeLogCalendar"})
            expectNoControlCut(window);
    };
    expectNothingCut();
    // Tags failures from the second pass so they can be told apart from the first.
    SCOPED_TRACE("larger font");
    // Kept in scope for the second pass, so that pass runs under the larger font.
    const TLargerFont larger;
    expectNothingCut();
}
