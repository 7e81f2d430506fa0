#include "controls/PlainTextBox.h"
#include "controls/TypedTextLimit.h"
#include "WindowTyping.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void hideTip()
{
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A window with one line field and one plain text box, each limited to a width.
struct LimitedFields {
    QWidget window;
    QLineEdit *line = new QLineEdit(&window);
    TPlainTextBox *box = new TPlainTextBox(&window);

    explicit LimitedFields(int width)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(line);
        layout->addWidget(box);
        LimitTypedText(*line, width);
        box->SetMaxLength(width);
        window.resize(400, 200);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        hideTip();
    }
    QString text(bool plain) const { return plain ? box->toPlainText() : line->text(); }
    void focus(bool plain) { plain ? box->setFocus() : line->setFocus(); }
};

QString letters(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

// The tip shown after the event that reached the width, if any.
QString toldTip()
{
    QCoreApplication::processEvents();
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

// Typed or pasted, a field takes as many characters as its record holds and
// no more, and says so once, after the key or paste that reached the width.
TEST(TypedTextLimit, AFieldTakesItsWidthAndSaysSoOnce)
{
    const struct {
        const char *what;
        int width;
        bool plain;
        bool pasted;
        int given;
    } cases[] = {
        {"255 typed into a line", 255, false, false, 300},
        {"300 pasted into a line of 255", 255, false, true, 300},
        {"100 typed into a line of 80", 80, false, false, 100},
        {"300 pasted into a box of 255", 255, true, true, 300},
        {"300 typed into a box of 255", 255, true, false, 300},
        {"100 pasted into a box of 80", 80, true, true, 100},
        {"80 pasted into a box of 80", 80, true, true, 80},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LimitedFields fields(c.width);
        fields.focus(c.plain);
        const QString given = letters(c.given);
        if (c.pasted) {
            QApplication::clipboard()->setText(given);
            KeyThroughWindow(fields.window, Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeThroughWindow(fields.window, given);
        }
        EXPECT_EQ(fields.text(c.plain), given.left(c.width));
        const bool over = c.given > c.width;
        EXPECT_EQ(toldTip(), over ? QStringLiteral("Dieses Feld fasst höchstens %1 Zeichen.").arg(c.width) : QString());
        // Said once: more keys at the width say nothing more until the text was shorter.
        hideTip();
        TypeThroughWindow(fields.window, QStringLiteral("xyz"));
        EXPECT_EQ(fields.text(c.plain), given.left(c.width));
        EXPECT_EQ(toldTip(), over ? QString() : TextLimitMessage(c.width));
    }
}

// What stood in the box stays: a paste into its middle gives up its own end,
// and one undo takes the whole paste back.
TEST(TypedTextLimit, APasteIntoTheMiddleOfABoxGivesUpItsOwnEnd)
{
    LimitedFields fields(10);
    fields.box->setPlainText(QStringLiteral("Anfang"));
    QTextCursor cursor = fields.box->textCursor();
    cursor.setPosition(3);
    fields.box->setTextCursor(cursor);
    fields.box->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("123456789"));
    KeyThroughWindow(fields.window, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fields.box->toPlainText(), QStringLiteral("Anf1234ang"));
    EXPECT_EQ(toldTip(), TextLimitMessage(10));
    fields.box->undo();
    EXPECT_EQ(fields.box->toPlainText(), QStringLiteral("Anfang"));
}

// A line field limited again takes the new width and tells that one.
TEST(TypedTextLimit, ALineLimitedAgainTakesTheNewWidth)
{
    for (const int width : {40, 120}) {
        SCOPED_TRACE(width);
        LimitedFields fields(80);
        LimitTypedText(*fields.line, width);
        fields.focus(false);
        QApplication::clipboard()->setText(letters(200));
        KeyThroughWindow(fields.window, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fields.line->text(), letters(width));
        EXPECT_EQ(toldTip(), TextLimitMessage(width));
    }
}
