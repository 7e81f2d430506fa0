/*
 * Exercises TQZCheckBox and TEnhancedCheckBox through their shared base TCheckBoxBase. Boxes
 * receive real mouse, key and accelerator input, and are also rendered to images. The tests pin
 * down the state cycle on press and release, and which signals fire for user changes and which for
 * code changes. They also cover how grouping ties together siblings that share one parent and one
 * class, and what each mark style, hovering and the focus frame paint at chosen pixels. Most tests
 * place their boxes in a shown Panel, because mouse and key events need an exposed window.
 */
#include "controls/CheckBoxes.h"

#include "WidgetTesting.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using WidgetTesting::pixel;
using WidgetTesting::render;

namespace {

constexpr auto cbUnchecked = TCheckBoxState::cbUnchecked;
constexpr auto cbChecked = TCheckBoxState::cbChecked;
constexpr auto cbGrayed = TCheckBoxState::cbGrayed;

// A shown top-level window that is waited on until it is exposed, so mouse and key events sent to
// boxes inside it are delivered.
struct Panel {
    QWidget window;
    Panel()
    {
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

void press(QWidget &box)
{
    // Press and release use the same point, so each pair counts as one click on the box.
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(5, 5));
}

void release(QWidget &box)
{
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(5, 5));
}

template <typename Box>
Box *addBox(QWidget *parent, int row)
{
    auto *box = new Box(parent);
    box->move(0, row * 20);
    box->show();
    return box;
}

}

TEST(CheckBox, ChecksOnPressAndUnchecksOnRelease)
{
    struct Case {
        bool allowGrayed;
        TCheckBoxState start;
        TCheckBoxState afterPress;
        TCheckBoxState afterRelease;
        int clicks;
    };
    // Checking happens on press and unchecking on release. An unchecked box is already checked
    // while held; a checked box changes only when released. With AllowGrayed, checked goes to
    // grayed and grayed goes to unchecked. Without it, grayed still leaves to unchecked. Each
    // press and release gives exactly one OnClick.
    const Case cases[] = {
        {false, cbUnchecked, cbChecked, cbChecked, 1},
        {false, cbChecked, cbChecked, cbUnchecked, 1},
        {true, cbChecked, cbChecked, cbGrayed, 1},
        {true, cbGrayed, cbGrayed, cbUnchecked, 1},
        {false, cbGrayed, cbGrayed, cbUnchecked, 1},
    };
    Panel panel;
    for (const Case &c : cases) {
        // Each case runs once for each class. The box is deleted at the end of each pass, so only
        // one box ever sits at row 0.
        for (int enhanced = 0; enhanced < 2; ++enhanced) {
            TCheckBoxBase *box = enhanced ? static_cast<TCheckBoxBase *>(addBox<TEnhancedCheckBox>(&panel.window, 0))
                                          : addBox<TQZCheckBox>(&panel.window, 0);
            box->SetAllowGrayed(c.allowGrayed);
            box->SetState(c.start);
            QSignalSpy clicks(box, &TCheckBoxBase::OnClick);
            press(*box);
            EXPECT_EQ(box->State(), c.afterPress);
            release(*box);
            EXPECT_EQ(box->State(), c.afterRelease);
            EXPECT_EQ(clicks.count(), c.clicks);
            // Checked is true for cbChecked, and also for a grayed state reached from checked, so
            // such a grayed box still reports checked.
            EXPECT_EQ(box->Checked(), c.afterRelease == cbChecked
                                          || (c.afterRelease == cbGrayed && c.start == cbChecked));
            if (enhanced) {
                // Only the enhanced class is expected to take focus on a mouse press.
                EXPECT_TRUE(box->hasFocus());
            }
            delete box;
        }
    }
}

TEST(CheckBox, CheckedInCodeFiresChangeButNotClick)
{
    TQZCheckBox box;
    QSignalSpy changes(&box, &TCheckBoxBase::OnChange);
    QSignalSpy clicks(&box, &TCheckBoxBase::OnClick);
    // Setting the same value twice announces only one change. Moving to grayed is a second change,
    // and Checked stays true. No OnClick comes from code.
    box.SetChecked(true);
    box.SetChecked(true);
    EXPECT_EQ(box.State(), cbChecked);
    box.SetState(cbGrayed);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(CheckBox, GroupedSiblingsOfOneClassUncheckEachOther)
{
    Panel panel;
    // A grouped box under another parent and a grouped box of the other class share the window but
    // not the group, so both keep their checks.
    QWidget otherParent(&panel.window);
    otherParent.setGeometry(150, 0, 100, 100);
    otherParent.show();
    TQZCheckBox *boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = addBox<TQZCheckBox>(&panel.window, i);
        boxes[i]->SetGrouped(true);
    }
    auto *elsewhere = addBox<TQZCheckBox>(&otherParent, 0);
    elsewhere->SetGrouped(true);
    elsewhere->SetChecked(true);
    auto *otherClass = addBox<TEnhancedCheckBox>(&panel.window, 3);
    otherClass->SetGrouped(true);
    otherClass->SetChecked(true);

    boxes[1]->SetChecked(true);
    // The spies start after boxes[1] is checked in code, so each one counts the single change
    // caused by the click: boxes[1] unchecked and boxes[2] checked.
    QSignalSpy change1(boxes[1], &TCheckBoxBase::OnChange);
    QSignalSpy change2(boxes[2], &TCheckBoxBase::OnChange);
    press(*boxes[2]);
    release(*boxes[2]);
    EXPECT_FALSE(boxes[0]->Checked());
    EXPECT_FALSE(boxes[1]->Checked());
    EXPECT_TRUE(boxes[2]->Checked());
    EXPECT_EQ(change1.count(), 1);
    EXPECT_EQ(change2.count(), 1);
    EXPECT_TRUE(elsewhere->Checked());
    EXPECT_TRUE(otherClass->Checked());

    // The checked one stays checked unless the group may be empty.
    press(*boxes[2]);
    release(*boxes[2]);
    EXPECT_TRUE(boxes[2]->Checked());
    boxes[2]->SetAllowAllUnchecked(true);
    press(*boxes[2]);
    release(*boxes[2]);
    EXPECT_FALSE(boxes[2]->Checked());

    // Joining a group as a checked box clears the others.
    boxes[0]->SetChecked(true);
    // The box is checked before it becomes grouped; switching grouping on then unchecks the
    // checked sibling boxes[0].
    auto *late = addBox<TQZCheckBox>(&panel.window, 4);
    late->SetChecked(true);
    late->SetGrouped(true);
    EXPECT_FALSE(boxes[0]->Checked());
    EXPECT_TRUE(late->Checked());
}

TEST(CheckBox, RadioStyleSetsTheGroupFlagOnly)
{
    Panel panel;
    auto *first = addBox<TQZCheckBox>(&panel.window, 0);
    auto *second = addBox<TQZCheckBox>(&panel.window, 1);
    first->SetChecked(true);
    second->SetChecked(true);
    // Radio style turns grouping on but does not resolve the two checks already set, so first
    // stays checked.
    second->SetStyle(TCheckStyle::csRadioButton);
    EXPECT_TRUE(second->Grouped());
    EXPECT_TRUE(first->Checked());
    second->SetStyle(TCheckStyle::csCheckBox);
    EXPECT_FALSE(second->Grouped());
}

TEST(CheckBox, ReadOnlyBoxIgnoresMouseAndAcceleratorAndHidesTheMark)
{
    Panel panel;
    auto *box = addBox<TQZCheckBox>(&panel.window, 0);
    box->SetCaption(QStringLiteral("&Datei"));
    // With change disallowed, mouse input raises no OnMouseDown. The accelerator is still
    // recognised, as DialogChar returns true, yet the state stays unchecked.
    box->SetAllowChange(false);
    QSignalSpy downs(box, &TCheckBoxBase::OnMouseDown);
    press(*box);
    release(*box);
    EXPECT_TRUE(box->DialogChar(QLatin1Char('d')));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(downs.count(), 0);

    auto *plain = addBox<TQZCheckBox>(&panel.window, 1);
    plain->SetCaption(QStringLiteral("Datei"));
    // A read-only box captioned "&Datei" renders like an unchecked box captioned "Datei" without
    // the ampersand. Once change is allowed, the two pictures differ.
    EXPECT_EQ(render(*box), render(*plain));
    box->SetAllowChange(true);
    EXPECT_NE(render(*box), render(*plain));
}

TEST(CheckBox, AcceleratorStepsTheState)
{
    Panel panel;
    auto *box = addBox<TEnhancedCheckBox>(&panel.window, 0);
    box->SetCaption(QStringLiteral("&Übernehmen"));
    box->SetAllowGrayed(true);
    QSignalSpy clicks(box, &TCheckBoxBase::OnClick);
    EXPECT_FALSE(box->DialogChar(QLatin1Char('x')));
    const TCheckBoxState steps[] = {cbChecked, cbGrayed, cbUnchecked};
    // With AllowGrayed, each accelerator hit steps the state from unchecked to checked, then to
    // grayed, then back to unchecked. Each step gives one OnClick. The letter matches regardless
    // of case.
    for (TCheckBoxState expected : steps) {
        EXPECT_TRUE(box->DialogChar(QChar(0xFC))); // lower-case ü
        EXPECT_EQ(box->State(), expected);
    }
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_TRUE(box->hasFocus());

    auto *radio = addBox<TQZCheckBox>(&panel.window, 1);
    radio->SetCaption(QStringLiteral("Ei&ns"));
    radio->SetStyle(TCheckStyle::csRadioButton);
    radio->SetChecked(true);
    // A checked radio-style box stays checked when its accelerator is used again; here 'N' matches
    // the caption's '&n'.
    EXPECT_TRUE(radio->DialogChar(QLatin1Char('N')));
    EXPECT_TRUE(radio->Checked());

    auto *trailing = addBox<TQZCheckBox>(&panel.window, 2);
    trailing->SetCaption(QStringLiteral("Ende&"));
    // An ampersand at the end of the caption has no letter after it, so the box has no
    // accelerator.
    EXPECT_FALSE(trailing->DialogChar(QLatin1Char('&')));
}

TEST(CheckBox, AltKeyReachesTheAccelerator)
{
    Panel panel;
    auto *box = addBox<TQZCheckBox>(&panel.window, 0);
    box->SetCaption(QStringLiteral("&Datei"));
    panel.window.activateWindow();
    // Alt+D is sent to the window, not to the box, so the window must be active for the shortcut
    // to reach the box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    QTest::keyClick(&panel.window, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
}

TEST(CheckBox, SpaceBarRunsTheCheckCycle)
{
    Panel panel;
    auto *box = addBox<TEnhancedCheckBox>(&panel.window, 0);
    box->setFocus();
    // Space follows the mouse cycle: pressing checks an unchecked box at once, while a checked box
    // unchecks only on key release.
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::keyPress(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::keyRelease(box, Qt::Key_Space);
    EXPECT_FALSE(box->Checked());
}

TEST(CheckBox, AutoSizeFitsCaptionAndMark)
{
    TQZCheckBox box;
    box.SetCaption(QStringLiteral("&Datei"));
    box.SetAutoSize(true);
    // Measures the caption as shown on screen, without the ampersand but with TextShowMnemonic.
    // The expected box size adds fixed room for the mark and the spacing to this text size.
    const QRect text = box.fontMetrics().boundingRect(
        QRect(0, 0, 1000, 1000), Qt::TextSingleLine | Qt::TextShowMnemonic, QStringLiteral("Datei"));
    EXPECT_EQ(box.width(), text.width() + 18);
    EXPECT_EQ(box.height(), text.height() + 2);
    box.SetSpacing(10);
    // Raising the spacing to 10 adds 6 more pixels to the width: 24 - 18.
    EXPECT_EQ(box.width(), text.width() + 24);
    box.SetCaption(QString());
    EXPECT_GT(box.width(), 24);
}

TEST(CheckBox, BitmapLookPicksTheImageOfTheState)
{
    // Three 10 × 10 images side by side: red, green, blue; red is also the
    // bottom-left pixel and so the transparent colour.
    QImage glyph(30, 10, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            glyph.setPixelColor(x, y, Qt::green);
        for (int x = 20; x < 30; ++x)
            glyph.setPixelColor(x, y, Qt::blue);
    }
    TQZCheckBox box;
    box.SetStyle(TCheckStyle::csBitmap);
    box.SetAutoSize(true);
    box.SetGlyph(glyph);
    box.SetNumGlyphs(3);
    // A 30-pixel strip split into three images gives a mark 10 pixels wide.
    EXPECT_EQ(box.CheckSize(), 10);
    box.resize(60, 20);
    const TColor background = ColorToRGB(clBtnFace);
    EXPECT_EQ(pixel(render(box), 5, 10), background); // image 0 is all transparent
    box.SetChecked(true);
    // Checked shows image 1. Qt::green is RGB(0, 255, 0), the same value as clLime.
    EXPECT_EQ(pixel(render(box), 5, 10), clLime);
    box.SetState(cbGrayed);
    EXPECT_EQ(pixel(render(box), 5, 10), background); // no fourth image
    box.setEnabled(false);
    // When disabled, the blue third image is drawn even though the state is grayed.
    EXPECT_EQ(pixel(render(box), 5, 10), clBlue);
}

TEST(CheckBox, TrafficLightAndDiamondMarks)
{
    TQZCheckBox box;
    box.resize(60, 20);
    box.SetCheckSize(15);
    box.SetStyle(TCheckStyle::csTrafficLight);
    // Point (7, 10) lies inside the 15-pixel mark, and each state paints it in its own light
    // colour.
    const struct {
        TCheckBoxState state;
        TColor light;
    } lights[] = {{cbUnchecked, clLime}, {cbChecked, clRed}, {cbGrayed, clYellow}};
    for (const auto &light : lights) {
        box.SetState(light.state);
        EXPECT_EQ(pixel(render(box), 7, 10), light.light);
    }
    box.SetStyle(TCheckStyle::csDiamond);
    box.SetState(cbChecked);
    EXPECT_EQ(pixel(render(box), 7, 10), clBlack);
    box.SetState(cbGrayed);
    EXPECT_EQ(pixel(render(box), 7, 10), clGray);
    box.SetState(cbUnchecked);
    EXPECT_EQ(pixel(render(box), 7, 10), ColorToRGB(clBtnFace));
}

TEST(CheckBox, HoverShowsTheHandAndTheHoverColour)
{
    Panel panel;
    auto *box = addBox<TQZCheckBox>(&panel.window, 0);
    box->SetHoverActive(true);
    box->SetHoverColor(clYellow);
    QSignalSpy enters(box, &TCheckBoxBase::OnMouseEnter);
    // The enter event is sent directly, so the test does not depend on where the real cursor is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(box, &enter);
    EXPECT_TRUE(box->Hovering());
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    // While hovering, a point to the right of the mark takes the hover colour.
    EXPECT_EQ(pixel(render(*box), 80, 2), clYellow);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &leave);
    EXPECT_FALSE(box->Hovering());
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(enters.count(), 1);
}

TEST(CheckBox, FocusFrameIsDottedBesideTheMark)
{
    Panel panel;
    auto *box = addBox<TEnhancedCheckBox>(&panel.window, 0);
    box->SetColor(clWhite);
    box->resize(60, 15);
    // The left edge of the focus frame, one column before CheckSize + Spacing.
    const int frameLeft = box->CheckSize() + box->Spacing() - 1;
    QImage image = render(*box);
    EXPECT_EQ(pixel(image, 31, 0), clWhite);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    image = render(*box);
    // With focus, the frame alternates black and white pixels along its top and left edges.
    // Without focus, it is absent.
    EXPECT_EQ(pixel(image, 31, 0), clBlack);
    EXPECT_EQ(pixel(image, 32, 0), clWhite);
    EXPECT_EQ(pixel(image, 31, 14), clBlack);
    EXPECT_EQ(pixel(image, frameLeft, 7), clBlack);
    EXPECT_EQ(pixel(image, frameLeft, 8), clWhite);
}
