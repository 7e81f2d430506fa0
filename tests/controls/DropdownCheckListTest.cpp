/*
 * Drives a TDropdownCheckList inside a shown form through its public setters and through clicks
 * and keys on its named children, then checks the summary text, check states, signals and geometry
 * that result. The fixture finds child widgets by object name, so these tests rely on the names
 * summaryLabel, dropButton, discardButton, checkAllButton, checkList and dropdownPopup. Each
 * fixture test gets a fresh form and list. The lifetime test builds its own list with no parent.
 */
#include "controls/DropdownCheckList.h"
#include "controls/QZColorButton.h"

#include "util/CommaText.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct CheckListFixture : ::testing::Test {
    QWidget form;
    // The list is a child of form, so Qt deletes it with the form and no explicit delete is
    // needed.
    TDropdownCheckList *list = new TDropdownCheckList(&form);

    CheckListFixture()
    {
        form.resize(400, 400);
        // At y 200 the list has room both above and below it inside the 400-pixel form, which the
        // upward and downward drops below use.
        list->move(20, 200);
        // Showing the form makes its children visible, which the isVisible checks and the mouse
        // clicks need.
        form.show();
    }

    // Finds any descendant widget by object name and returns null when none bears that name.
    QWidget *child(const char *name) const { return list->findChild<QWidget *>(QLatin1String(name)); }
    void click(const char *name) const
    {
        QWidget *button = child(name);
        // An ASSERT in a void helper returns only from the helper, so a missing child fails the
        // test while the caller goes on.
        ASSERT_NE(button, nullptr) << name;
        // The click lands at (3, 3) in the child's own coordinates.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    }
    // The inner list that holds the entries; tests set its item check states directly, as a user's
    // click would.
    QListWidget *inner() const { return list->findChild<QListWidget *>(QStringLiteral("checkList")); }
};

TEST_F(CheckListFixture, SummaryFollowsTheChecks)
{
    list->SetItems({QStringLiteral("Vegan"), QStringLiteral("Vegetarisch"), QStringLiteral("ohne Fleisch"),
                    QStringLiteral("Koscher")});
    // With no entry checked, the summary shows a fixed placeholder text.
    EXPECT_EQ(list->SummaryText(), QStringLiteral("Nichts ausgewählt"));
    list->SetChecked(1, true);
    // A single checked entry is shown by its own text.
    EXPECT_EQ(list->SummaryText(), QStringLiteral("Vegetarisch"));
    list->SetChecked(0, true);
    list->SetChecked(2, true);
    // Without loDisplayMultipleItems, two or more checks give only their count.
    EXPECT_EQ(list->SummaryText(), QStringLiteral("3 Elemente ausgewählt"));
    EXPECT_EQ(list->CheckedCount(), 3);
    // FirstCheckedIndex is the lowest checked row, 0 here, although row 1 was checked first.
    EXPECT_EQ(list->FirstCheckedIndex(), 0);

    // With loDisplayMultipleItems the checked texts are joined by comma and space, and the entry
    // holding a space is quoted, so ParseCommaText splits the joined text back into the same three
    // entries.
    list->SetOptions(list->Options() | TListboxOption::loDisplayMultipleItems);
    // Row 3 was never checked, so this leaves the three checks as they were.
    list->SetChecked(3, false);
    const QString joined = QStringLiteral("Vegan, Vegetarisch, \"ohne Fleisch\"");
    EXPECT_EQ(list->SummaryText(), joined);
    EXPECT_EQ(list->GetCheckedText(), joined);
    EXPECT_EQ(ParseCommaText(joined),
              QStringList({QStringLiteral("Vegan"), QStringLiteral("Vegetarisch"), QStringLiteral("ohne Fleisch")}));
}

TEST_F(CheckListFixture, EveryCheckChangeFiresClickCheckOnce)
{
    list->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    QSignalSpy clicks(list, &TDropdownCheckList::OnClickCheck);
    // One bulk call emits OnClickCheck once, not once per entry; the summary of b after row 0 is
    // unchecked shows that the call checked both rows.
    list->SetCheckStates(Qt::Checked, 2);
    EXPECT_EQ(clicks.count(), 1);
    // A change made directly on an inner item also emits, so code and the user's clicks both reach
    // OnClickCheck.
    inner()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list->SummaryText(), QStringLiteral("b"));
}

TEST_F(CheckListFixture, CheckedTextMatchesAnywhere)
{
    list->SetItems({QStringLiteral("Fisch"), QStringLiteral("Fischsuppe"), QStringLiteral("Suppe"), QString()});
    // Every entry whose text occurs inside the given text gets checked: Fisch and Fischsuppe both
    // occur in Fischsuppe, but Suppe occurs there only as lower-case suppe.
    list->SetCheckedText(QStringLiteral("Fischsuppe"));
    EXPECT_TRUE(list->GetChecked(0));
    EXPECT_TRUE(list->GetChecked(1));
    EXPECT_FALSE(list->GetChecked(2));  // case counts
    EXPECT_FALSE(list->GetChecked(3));  // an empty entry is never found
}

TEST_F(CheckListFixture, SelectedModeSetsTheOthersOpposite)
{
    list->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Row 1 is the only selected row when mode 1 is applied. That row is checked and every other
    // row gets the opposite state, unchecked.
    inner()->item(1)->setSelected(true);
    list->SetCheckStates(Qt::Checked, 1);
    EXPECT_FALSE(list->GetChecked(0));
    EXPECT_TRUE(list->GetChecked(1));
    EXPECT_FALSE(list->GetChecked(2));
}

TEST_F(CheckListFixture, SingleCheckKeepsOnlyTheCurrentEntry)
{
    // The option is set before the items are added, and it stays in force for checks made later.
    list->SetOptions(list->Options() | TListboxOption::loSingleCheckOnly);
    list->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    list->SetChecked(0, true);
    // Row 2 is made current before it is checked, and only that current entry keeps its check.
    list->SetItemIndex(2);
    list->SetChecked(2, true);
    EXPECT_EQ(list->CheckedCount(), 1);
    EXPECT_TRUE(list->GetChecked(2));
    EXPECT_EQ(list->SummaryText(), QStringLiteral("c"));
}

TEST_F(CheckListFixture, DiscardRestoresEveryStateAndCancelsOnce)
{
    // bsAll puts the extra buttons, discardButton among them, into the open list.
    list->SetButtonStyle(TButtonStyle::bsAll);
    list->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    list->SetChecked(0, true);
    list->SetChecked(3, true);
    QSignalSpy accepted(list, &TDropdownCheckList::OnAccept);
    QSignalSpy cancelled(list, &TDropdownCheckList::OnCancel);

    // Clicking the summary label opens the list. While it is open, the label and the inner list
    // stay shown and the drop button is hidden.
    click("summaryLabel");
    ASSERT_TRUE(list->DroppedDown());
    ASSERT_TRUE(child("discardButton")->isVisible());
    EXPECT_TRUE(child("summaryLabel")->isVisible());
    EXPECT_TRUE(inner()->isVisible());
    EXPECT_FALSE(child("dropButton")->isVisible());
    // Three changes are made while open: row 0 off, rows 1 and 2 on.
    inner()->item(0)->setCheckState(Qt::Unchecked);
    inner()->item(1)->setCheckState(Qt::Checked);
    inner()->item(2)->setCheckState(Qt::Checked);
    // Discard closes the list and restores the states from before it opened, rows 0 and 3. It
    // emits OnCancel once and OnAccept not at all.
    click("discardButton");

    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list->GetChecked(i), i == 0 || i == 3) << i;
    EXPECT_EQ(list->SummaryText(), QStringLiteral("2 Elemente ausgewählt"));
}

TEST_F(CheckListFixture, KeysOpenAcceptAndDiscard)
{
    list->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    QSignalSpy accepted(list, &TDropdownCheckList::OnAccept);
    QSignalSpy cancelled(list, &TDropdownCheckList::OnCancel);

    // F4 on the closed control opens the list.
    QTest::keyClick(list, Qt::Key_F4);
    ASSERT_TRUE(list->DroppedDown());
    inner()->item(0)->setCheckState(Qt::Checked);
    // Return in the inner list closes it as an accept and keeps row 0's new check.
    QTest::keyClick(inner(), Qt::Key_Return);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_TRUE(list->GetChecked(0));

    // Alt+Down opens the list as well.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(list->DroppedDown());
    inner()->item(1)->setCheckState(Qt::Checked);
    // Escape closes it as a cancel, so the check on row 1 made while open is undone.
    QTest::keyClick(inner(), Qt::Key_Escape);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(list->GetChecked(1));
}

TEST_F(CheckListFixture, DropButtonAcceptsAndAClickElsewhereOnlyCloses)
{
    list->SetItems({QStringLiteral("a")});
    QSignalSpy accepted(list, &TDropdownCheckList::OnAccept);
    QSignalSpy exited(list, &TDropdownCheckList::OnExit);
    // The drop button toggles: the first click opens the list and the second closes it, counting
    // as one accept.
    click("dropButton");
    ASSERT_TRUE(list->DroppedDown());
    EXPECT_TRUE(child("checkAllButton")->isVisible());
    // With no button style set, checkAllButton is shown and checks the only entry.
    click("checkAllButton");
    EXPECT_TRUE(list->GetChecked(0));
    click("dropButton");
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(accepted.count(), 1);

    list->DropDown();
    // Closing the popup widget itself only closes: no further accept, one OnExit, and the drop
    // button is shown again.
    list->findChild<QWidget *>(QStringLiteral("dropdownPopup"))->close();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_TRUE(child("dropButton")->isVisible());
}

TEST_F(CheckListFixture, DroppedHeights)
{
    list->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // While closed, the geometry is the control's own 22-pixel line.
    const QRect collapsed = list->DroppedGeometry();
    ASSERT_EQ(collapsed.height(), 22);

    // Dropping upward adds 110 pixels above the line, 22 + 110 = 132 tall, while the bottom edge
    // stays where it was.
    list->SetDropDownDirection(TDropDownDirection::ddUp);
    list->DropDown();
    EXPECT_EQ(list->DroppedGeometry().top(), collapsed.top() - 110);
    EXPECT_EQ(list->DroppedGeometry().height(), 132);
    EXPECT_EQ(list->DroppedGeometry().bottom(), collapsed.bottom());
    // CloseUp gives back exactly the collapsed rectangle.
    list->CloseUp();
    EXPECT_EQ(list->DroppedGeometry(), collapsed);

    list->SetDropDownDirection(TDropDownDirection::ddDown);
    // Downward, with AutoSize, bsDropdown and 30-pixel rows, the open height is 116 and the top
    // stays at the line's top. bsDropdown also hides checkAllButton.
    list->SetAutoSize(true);
    list->SetButtonStyle(TButtonStyle::bsDropdown);
    list->SetItemHeight(30);
    list->DropDown();
    EXPECT_EQ(list->DroppedGeometry().height(), 116);
    EXPECT_EQ(list->DroppedGeometry().top(), collapsed.top());
    EXPECT_FALSE(child("checkAllButton")->isVisible());
    list->CloseUp();

    list->SetButtonStyle(TButtonStyle::bsAll);
    // A requested height of 60 is not taken: DroppedDownHeight still reports 132.
    list->SetDroppedDownHeight(60);
    EXPECT_EQ(list->DroppedDownHeight(), 132);
}

// A line narrower than its entries opens a list wide enough for each, check
// box, text and the buttons beside it; a wide line keeps its width.
TEST_F(CheckListFixture, AnOpenListShowsItsEntriesWhole)
{
    list->SetItems({QStringLiteral("Beschreibung"), QStringLiteral("Vor- und Zubereitungszeit"),
                    QStringLiteral("Änderungs- und Verwendungsdaten")});
    // A line of 90 pixels is narrower than the entries and one of 380 is wider. Each is checked
    // while open and again after closing.
    for (const int lineWidth : {90, 380}) {
        SCOPED_TRACE(lineWidth);
        list->resize(lineWidth, 22);
        list->DropDown();
        QListWidget *entries = inner();
        for (int row = 0; row < entries->count(); ++row) {
            // The width each row asks for, as the inner view measures it with its check box and
            // text.
            const int needed = entries->sizeHintForIndex(entries->model()->index(row, 0)).width();
            EXPECT_GE(entries->viewport()->width(), needed) << entries->item(row)->text().toStdString();
        }
        const QRect open = list->DroppedGeometry();
        // Only the wide line must keep its exact width; the narrow one may grow.
        if (lineWidth == 380) {
            EXPECT_EQ(open.width(), lineWidth);
        }
        // For a rectangle starting at x 0, right() is width minus 1, so the button ends on the
        // last pixel column.
        EXPECT_EQ(child("checkAllButton")->geometry().right(), open.width() - 1) << "the buttons stand at its right";
        EXPECT_EQ(open.left(), list->mapToGlobal(QPoint(0, 0)).x()) << "it opens where the line begins";
        list->CloseUp();
        // Closing returns to the line's own width, whatever width the open list used.
        EXPECT_EQ(list->DroppedGeometry().width(), lineWidth);
    }
}

TEST_F(CheckListFixture, AutoDisableWithoutEntries)
{
    // After loading with no entries, the drop button is disabled and a click on the summary does
    // not open the list.
    list->Loaded();
    EXPECT_FALSE(child("dropButton")->isEnabled());
    click("summaryLabel");
    EXPECT_FALSE(list->DroppedDown());
}

TEST_F(CheckListFixture, EntriesKeepTheirObjectsAndSortByName)
{
    list->SetSorted(true);
    // Each entry carries an integer object, and sorting moves the object along with its text.
    list->AddItem(QStringLiteral("Zucker"), 3);
    list->AddItem(QStringLiteral("Äpfel"), 1);
    list->AddItem(QStringLiteral("Birnen"), 2);
    // Äpfel sorts ahead of Birnen, which plain code-point order would not do, since Ä lies above
    // Z.
    EXPECT_EQ(list->Items(), QStringList({QStringLiteral("Äpfel"), QStringLiteral("Birnen"), QStringLiteral("Zucker")}));
    EXPECT_EQ(list->ItemObject(0), 1);
    EXPECT_EQ(list->ItemObject(2), 3);
}

}

namespace {

TEST_F(CheckListFixture, OwnerDrawnEntriesArePaintedAndMeasuredByTheCaller)
{
    list->SetItems({QStringLiteral("Anna"), QStringLiteral("Bernd")});
    // lbOwnerDrawVariable hands the painting of rows to OnDrawItem and their heights to
    // OnMeasureItem.
    list->SetStyle(TListBoxStyle::lbOwnerDrawVariable);
    QList<int> drawn;
    QObject::connect(list, &TDropdownCheckList::OnDrawItem, list,
                     [&drawn](QPainter &, int index, const QRect &rect, TOwnerDrawState) {
                         // Only calls with a valid rectangle are counted as a row drawn.
                         if (rect.isValid())
                             drawn.append(index);
                     });
    QObject::connect(list, &TDropdownCheckList::OnMeasureItem, list,
                     [](int index, int &height) { height = index == 1 ? 30 : height; });
    list->DropDown();
    // grab() paints the inner list into a pixmap, which runs the draw handler without waiting for
    // an on-screen repaint.
    inner()->grab();
    EXPECT_TRUE(drawn.contains(0));
    EXPECT_TRUE(drawn.contains(1));
    EXPECT_EQ(inner()->visualItemRect(inner()->item(1)).height(), 30);
    EXPECT_EQ(inner()->visualItemRect(inner()->item(0)).height(), list->ItemHeight());
}

}

namespace {

TEST(CheckListLifetime, GoesAwayWhileDropped)
{
    // Held by unique_ptr with no parent, so reset() deletes the control while it is still dropped.
    auto list = std::make_unique<TDropdownCheckList>();
    list->SetItems({QStringLiteral("a")});
    QSignalSpy exited(list.get(), &TDropdownCheckList::OnExit);
    list->show();
    list->DropDown();
    list.reset();
    // Destroying the control while it is open emits no OnExit.
    EXPECT_EQ(exited.count(), 0);
}

}
