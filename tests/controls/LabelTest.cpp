/*
 * Tests for TQZLabel, the link filter and path shortening. The helpers measure text as the label
 * draws it, catch the links a click would open, click near the top-left corner and look for drawn
 * pixels. The tests check auto size against text plus framing, what each style sets, and how
 * lsCustom takes over. They also check the sunken window drawing, font sizing by width, link kinds
 * and hover, turned text, accelerators and disabled drawing.
 */
#include "controls/LinkOpener.h"
#include "controls/MinimizeName.h"
#include "controls/QZLabel.h"

#include "WidgetTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using WidgetTesting::pixel;
using WidgetTesting::render;

namespace {

QSize textSize(const TQZLabel &label, const QString &text)
{
    // The huge rectangle keeps the text from wrapping or clipping. TextShowMnemonic keeps an '&'
    // out of the measured width, as the label draws it as an underline.
    return label.fontMetrics()
        .boundingRect(QRect(0, 0, 100000, 100000), Qt::TextExpandTabs | Qt::TextShowMnemonic, text)
        .size();
}

// Records the links the labels would open.
class RecordedLinks {
public:
    RecordedLinks()
    {
        // The lambda holds this, so the destructor removes the handler before the object goes.
        // Returning true reports the link as handled.
        LinkOpener::SetHandler([this](const QString &target) {
            opened << target;
            return true;
        });
    }
    ~RecordedLinks() { LinkOpener::SetHandler({}); }
    QStringList opened;
};

void click(QWidget &widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(2, 2));
}

// Returns at the first pixel that differs from the background.
bool hasInk(const QImage &image, TColor background)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pixel(image, x, y) != background)
                return true;
        }
    }
    return false;
}

}

TEST(Label, AutoSizeAddsTheFramingToTheText)
{
    struct Case {
        TLabelBevel bevel;
        int bevelWidth;
        int borderWidth;
        bool highlight;
        bool shadow;
        int margin;
    };
    // Each case gives the pixels the framing adds to both text width and height. With no bevel,
    // border or 3D effect nothing is added.
    const Case cases[] = {
        {TLabelBevel::bvNone, 1, 0, false, false, 0},
        {TLabelBevel::bvSingle, 1, 2, false, false, 7},
        {TLabelBevel::bvLowered, 2, 0, false, false, 4},
        {TLabelBevel::bvNone, 1, 0, true, true, 2},
        {TLabelBevel::bvFrame, 1, 3, true, false, 9},
    };
    for (const Case &c : cases) {
        TQZLabel label;
        label.SetCaption(QStringLiteral("&Rezeptname:"));
        label.SetBevelStyle(c.bevel);
        label.SetBevelWidth(c.bevelWidth);
        label.SetBorderWidth(c.borderWidth);
        label.SetShowHighlight(c.highlight);
        label.SetShowShadow(c.shadow);
        const QSize text = textSize(label, QStringLiteral("&Rezeptname:"));
        EXPECT_EQ(label.size(), text + QSize(c.margin, c.margin)) << c.margin;
    }
    TQZLabel turned;
    turned.SetCaption(QStringLiteral("Hoch"));
    turned.SetDirection(TTextDirection::tdUp);
    // Turned upward, the label swaps the text's width and height.
    EXPECT_EQ(turned.size(), textSize(turned, QStringLiteral("Hoch")).transposed());
    TQZLabel empty;
    empty.SetCaption(QStringLiteral("x"));
    empty.SetCaption(QString());
    // An empty caption is sized as a single space, so the label keeps its one-line height.
    EXPECT_EQ(empty.size(), textSize(empty, QStringLiteral(" ")));
}

TEST(Label, StylesAreAppliedAndAnyOwnSettingMakesItCustom)
{
    TQZLabel label;
    label.SetStyle(TLabelStyle::ls3DText);
    EXPECT_TRUE(label.ShowHighlight());
    EXPECT_TRUE(label.ShowShadow());
    EXPECT_EQ(label.Style(), TLabelStyle::ls3DText);
    label.SetColor(clBtnFace);
    EXPECT_EQ(label.Style(), TLabelStyle::ls3DText); // unchanged value
    // A setting that differs from what the style gave makes the style lsCustom. The other values
    // the style set stay.
    label.SetColor(clRed);
    EXPECT_EQ(label.Style(), TLabelStyle::lsCustom);
    EXPECT_TRUE(label.ShowHighlight());

    label.SetStyle(TLabelStyle::lsWindow);
    EXPECT_EQ(label.BevelStyle(), TLabelBevel::bvSingle);
    EXPECT_EQ(label.BorderWidth(), 2);
    EXPECT_EQ(label.Color(), clWindow);
    EXPECT_EQ(label.Layout(), TTextLayout::tlCenter);
    EXPECT_FALSE(label.ShowHighlight());

    label.SetStyle(TLabelStyle::lsLink);
    EXPECT_TRUE(label.LinkActive());
    EXPECT_EQ(label.FontColor(), clNavy);
    EXPECT_EQ(label.HoverFontColor(), clBlue);
    EXPECT_EQ(label.HoverColor(), clWindow);
    EXPECT_FALSE(label.ShowAccelChar());

    label.SetStyle(TLabelStyle::lsPath);
    EXPECT_TRUE(label.ShortenFilenames());
    EXPECT_FALSE(label.LinkActive());
}

TEST(Label, WindowStyleDrawsASunkenWhiteField)
{
    // The field gets a light outer ring on the bottom and right and a dark inner one on the top
    // and left, with the fill left white.
    TQZLabel label;
    label.SetStyle(TLabelStyle::lsWindow);
    label.SetColor(clWhite);
    label.SetCaption(QStringLiteral("Titel"));
    const QImage image = render(label);
    const int right = label.width() - 1;
    const int bottom = label.height() - 1;
    EXPECT_EQ(pixel(image, 5, 0), RGB(153, 153, 153)); // white's luminance × 0.6
    EXPECT_EQ(pixel(image, 0, 5), RGB(153, 153, 153));
    EXPECT_EQ(pixel(image, right, 5), clWhite);
    EXPECT_EQ(pixel(image, 5, 1), clBlack);
    EXPECT_EQ(pixel(image, right - 1, 5), clSilver);
    EXPECT_EQ(pixel(image, 5, bottom - 1), clSilver);
    EXPECT_EQ(pixel(image, 3, 3), clWhite);
}

TEST(Label, FontSizeFollowsTheWidth)
{
    TQZLabel grows;
    grows.SetCaption(QStringLiteral("Kurz"));
    QFont font = grows.font();
    font.setPointSize(8);
    grows.setFont(font);
    grows.resize(600, 40);
    // Auto font size turns AutoSize off and grows the font from 8 up to the maximum of 12 in a
    // wide label.
    grows.SetMaxFontSize(12);
    grows.SetAutoFontSize(true);
    EXPECT_FALSE(grows.AutoSize());
    EXPECT_EQ(grows.font().pointSize(), 12);

    TQZLabel shrinks;
    shrinks.setFont(font);
    shrinks.SetAutoFontSize(true);
    shrinks.resize(30, 20);
    shrinks.SetCaption(QStringLiteral("Eine sehr lange Beschriftung, die nie hineinpasst"));
    // The long caption never fits 30 pixels, and the test expects the font to stop at 6 points.
    EXPECT_EQ(shrinks.font().pointSize(), 6);

    // A width between two sizes keeps the larger one that still fits.
    TQZLabel fits;
    fits.setFont(font);
    fits.SetCaption(QStringLiteral("Rezepte"));
    // Twice the text's width at the base size, while one point more must already be too wide.
    fits.resize(textSize(fits, QStringLiteral("Rezepte")).width() * 2, 30);
    fits.SetAutoFontSize(true);
    QFont next = fits.font();
    next.setPointSize(fits.font().pointSize() + 1);
    EXPECT_LE(textSize(fits, QStringLiteral("Rezepte")).width(), fits.width());
    EXPECT_GT(QFontMetrics(next).horizontalAdvance(QStringLiteral("Rezepte")), fits.width());
}

TEST(Label, LinkClicksOpenTheTargetOfTheirKind)
{
    struct Case {
        TLinkType type;
        bool active;
        const char *opened;
    };
    // The kind adds mailto: or news: in front of the address, even when the address is already a
    // URL. With no kind, or with the link off, a click still emits OnClick but opens nothing.
    const Case cases[] = {
        {TLinkType::ltWWW, true, "https://example.org/rezepte"},
        {TLinkType::ltEMail, true, "mailto:https://example.org/rezepte"},
        {TLinkType::ltNews, true, "news:https://example.org/rezepte"},
        {TLinkType::ltNone, true, nullptr},
        {TLinkType::ltWWW, false, nullptr},
    };
    for (const Case &c : cases) {
        // A new recorder for each case, so opened starts empty.
        RecordedLinks links;
        TQZLabel label;
        label.SetCaption(QStringLiteral("Link"));
        label.SetLinkActive(c.active);
        label.SetLinkType(c.type);
        label.SetLinkedAdress(QStringLiteral("https://example.org/rezepte"));
        QSignalSpy clicks(&label, &TQZLabel::OnClick);
        QSignalSpy executed(&label, &TQZLabel::OnExecuteLink);
        click(label);
        EXPECT_EQ(clicks.count(), 1);
        const QStringList expected = c.opened ? QStringList{QString::fromUtf8(c.opened)} : QStringList{};
        EXPECT_EQ(links.opened, expected);
        EXPECT_EQ(executed.count(), expected.size());
    }
    RecordedLinks links;
    TQZLabel mail;
    // The link style alone turns the link on, so the e-mail kind opens at once.
    mail.SetStyle(TLabelStyle::lsLink);
    mail.SetLinkType(TLinkType::ltEMail);
    mail.SetLinkedAdress(QStringLiteral("anna@example.org"));
    click(mail);
    EXPECT_EQ(links.opened, QStringList{QStringLiteral("mailto:anna@example.org")});
}

TEST(Label, OnlyWebMailAndNewsLinksAreAllowed)
{
    struct Case {
        const char *target;
        bool allowed;
    };
    // Web URLs pass with a host, in any letter case, as do mail and news targets with something
    // after the scheme. A scheme with nothing after it, other schemes, plain paths and the empty
    // string are refused.
    const Case cases[] = {
        {"https://example.org/a?b=c", true}, {"HTTP://example.org", true},
        {"mailto:anna@example.org", true},   {"news:de.rec.mampf", true},
        {"http://", false},                  {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},      {"ftp://example.org/x", false},
        {"/usr/bin/xterm", false},           {"", false},
        {"mailto:", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkOpener::IsAllowedLink(QString::fromUtf8(c.target)), c.allowed) << c.target;
}

TEST(Label, HoveringALinkShowsTheHandAndTheHoverColours)
{
    QWidget window;
    auto *label = new TQZLabel(&window);
    label->SetCaption(QStringLiteral("Webseite"));
    label->SetStyle(TLabelStyle::lsLink);
    label->SetHoverColor(clYellow);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window is shown first so the enter event reaches a visible label.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(label->Hovering());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    // Hovering paints the hover colour, checked at the top-right pixel, and shows the pointing
    // hand; leaving restores the arrow.
    EXPECT_EQ(pixel(render(*label), label->width() - 1, 0), clYellow);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_FALSE(label->Hovering());
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);

    // With the link off, entering no longer starts hovering.
    label->SetLinkActive(false);
    QApplication::sendEvent(label, &enter);
    EXPECT_FALSE(label->Hovering());
}

TEST(Label, PathsAreShortenedFolderByFolder)
{
    TQZLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    struct Case {
        const char *path;
        const char *fitting;
        const char *shown;
    };
    const Case cases[] = {
        {"/home/anna/Rezepte/Kuchen/Torte.rez", "/home/anna/Rezepte/Kuchen/Torte.rez",
         "/home/anna/Rezepte/Kuchen/Torte.rez"},
        {"/home/anna/Rezepte/Kuchen/Torte.rez", "/.../Kuchen/Torte.rez", "/.../Kuchen/Torte.rez"},
        {"/home/anna/Rezepte/Kuchen/Torte.rez", ".../Torte.rez", ".../Torte.rez"},
        {"C:\\Daten\\Rezepte\\Torte.rez", "C:\\...\\Torte.rez", "C:\\...\\Torte.rez"},
        {"C:\\Daten\\Rezepte\\Torte.rez", "", "Torte.rez"},
        {"Torte.rez", "", "Torte.rez"},
    };
    for (const Case &c : cases) {
        // Each width is that of the fitting text. Leading folders give way to "..." one at a time,
        // and the root goes last. At zero width only the bare file name is left, which stays
        // whole.
        const int width = metrics.horizontalAdvance(QString::fromUtf8(c.fitting));
        EXPECT_EQ(MinimizeName(QString::fromUtf8(c.path), metrics, width), QString::fromUtf8(c.shown))
            << c.fitting;
    }

    label.SetStyle(TLabelStyle::lsPath);
    label.SetAutoSize(false);
    label.SetCaption(QStringLiteral("/home/anna/Rezepte/Kuchen/Torte.rez"));
    // lsPath turns shortening on, and AutoSize off keeps this fixed width, so the shown text is
    // the shortened form.
    label.resize(metrics.horizontalAdvance(QStringLiteral("/.../Kuchen/Torte.rez")) + 10, 20);
    EXPECT_EQ(label.GetLabelText(), QStringLiteral("/.../Kuchen/Torte.rez"));
}

TEST(Label, TurnedTextAndWordWrapExcludeEachOther)
{
    TQZLabel label;
    label.SetWordWrap(true);
    EXPECT_TRUE(label.WordWrap());
    // Turning the text clears word wrap and then blocks it from coming back on.
    label.SetDirection(TTextDirection::tdDown);
    EXPECT_FALSE(label.WordWrap());
    label.SetWordWrap(true);
    EXPECT_FALSE(label.WordWrap());

    for (TTextDirection direction : {TTextDirection::tdLeft, TTextDirection::tdDown, TTextDirection::tdUp}) {
        TQZLabel turned;
        turned.SetCaption(QStringLiteral("Gedreht"));
        turned.SetDirection(direction);
        EXPECT_EQ(turned.Direction(), direction);
        // Each turned direction must still draw something on the button-face background.
        EXPECT_TRUE(hasInk(render(turned), ColorToRGB(clBtnFace)));
    }
}

TEST(Label, AcceleratorFocusesTheLinkedControl)
{
    QWidget window;
    auto *label = new TQZLabel(&window);
    auto *edit = new QLineEdit(&window);
    edit->move(0, 30);
    label->SetCaption(QStringLiteral("&Name:"));
    label->SetFocusControl(edit);
    window.show();
    window.activateWindow();
    // Focus moves only in an active window, so the test waits for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(label->DialogChar(QLatin1Char('x')));
    // The mnemonic letter matches regardless of case, and only that letter focuses the linked
    // control.
    EXPECT_TRUE(label->DialogChar(QLatin1Char('n')));
    EXPECT_TRUE(edit->hasFocus());
    // Deleting the linked control clears FocusControl, so the accelerator then finds nothing.
    delete edit;
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_FALSE(label->DialogChar(QLatin1Char('n')));
}

TEST(Label, DisabledLabelDrawsOnlyTheEmbossedPair)
{
    TQZLabel label;
    label.SetStyle(TLabelStyle::ls3DText);
    label.SetHighlightColor(clRed);
    label.SetShadowColor(clBlue);
    label.SetCaption(QStringLiteral("MMMM"));
    QFont sharp = label.font();
    sharp.setStyleStrategy(QFont::NoAntialias); // exact colours only
    label.setFont(sharp);
    // Collects every distinct pixel colour in the image.
    const auto colours = [](const QImage &image) {
        QSet<TColor> found;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                found.insert(pixel(image, x, y));
        return found;
    };
    const QSet<TColor> enabled = colours(render(label));
    EXPECT_TRUE(enabled.contains(clRed));
    EXPECT_TRUE(enabled.contains(clBlue));
    label.setEnabled(false);
    const QSet<TColor> disabled = colours(render(label));
    EXPECT_FALSE(disabled.contains(clRed));
    EXPECT_FALSE(disabled.contains(clBlue));
    // Disabled, the label leaves out the set highlight and shadow colours and draws in
    // clBtnShadow.
    EXPECT_TRUE(disabled.contains(ColorToRGB(clBtnShadow)));
}
