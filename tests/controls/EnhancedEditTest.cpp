/*
 * Tests TEnhancedEdit and the free functions TextToTimeValue and FormatDuration. They cover how
 * texts in the number, text, time and duration formats are read into values, written back from
 * values, filtered while typed and reformatted when focus leaves. Time and duration values are
 * fractions of a day. Form gives a shown, active window with a second line edit, so focus can
 * really leave the field; tests that need no focus use a bare edit. The last two tests send
 * refusal messages to a scripted prompt service and check the window with TypedValuesInRange.
 */
#include "controls/EnhancedEdit.h"
#include "controls/ColorRoutines.h"
#include "util/PromptService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// One minute as a fraction of a day, since 24 × 60 = 1440.
constexpr double kMinute = 1.0 / 1440.0;

// A window with the edit and a second control to move the focus to.
struct Form {
    QWidget window;
    // Both controls are children of window and are deleted with it. The layout puts next below
    // edit.
    TEnhancedEdit *edit = new TEnhancedEdit(&window);
    QLineEdit *next = new QLineEdit(&window);
    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        // A window that never becomes active is reported as a failure, but the Form is still built
        // and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Enters the field, types over its text and leaves it again.
    QString typeAndLeave(const QString &typed)
    {
        // Tab is the focus reason that real Tab navigation gives. selectAll then makes the typed
        // keys replace the old text.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Moving focus to next is what makes the edit finish the entry, so the text returned is
        // the one shown after leaving.
        next->setFocus(Qt::TabFocusReason);
        return edit->text();
    }
};

}

TEST(NumberEdit, TimeTextsAsFractionsOfADay)
{
    struct Case {
        const char *text;
        TInputFormat mode;
        double expected;
    };
    // No valid case yields -7, so any text that fails to parse shows up as this fallback.
    const double fallback = -7;
    // Bare digits are hours followed by two minute digits: 930 is 9 × 60 + 30 = 570, and 1245 is
    // 765. One or two digits are hours alone, so 7 gives 420. ifTime refuses 24:00 and later,
    // while ifDuration takes 25:00 as 1500 minutes. ifNumber never reads a time, and digit runs
    // too long to hold fall back.
    const Case cases[] = {
        {"930", TInputFormat::ifTime, 570 * kMinute},
        {"1245", TInputFormat::ifTime, 765 * kMinute},
        {"7", TInputFormat::ifTime, 420 * kMinute},
        {"07", TInputFormat::ifTime, 420 * kMinute},
        {"7:5", TInputFormat::ifTime, 425 * kMinute},
        {" 7:05 ", TInputFormat::ifTime, 425 * kMinute},
        {"7:", TInputFormat::ifTime, 420 * kMinute},
        {"23:59", TInputFormat::ifTime, 1439 * kMinute},
        {"130", TInputFormat::ifDuration, 90 * kMinute},
        {"25:00", TInputFormat::ifDuration, 1500 * kMinute},
        {"25:00", TInputFormat::ifTime, fallback},
        {"2400", TInputFormat::ifTime, fallback},
        {":30", TInputFormat::ifTime, fallback},
        {"7:60", TInputFormat::ifDuration, fallback},
        {"", TInputFormat::ifDuration, fallback},
        {"x", TInputFormat::ifDuration, fallback},
        {"12:30", TInputFormat::ifNumber, fallback},
        {"99999999999999999999", TInputFormat::ifDuration, fallback},
        {"1:99999999999999999999", TInputFormat::ifDuration, fallback},
        {"1-2", TInputFormat::ifDuration, fallback},
        {"1–2", TInputFormat::ifTime, fallback},
        {"1/2", TInputFormat::ifDuration, fallback},
        {"½", TInputFormat::ifDuration, fallback},
        // Hours, then what people write between hours and minutes, then the
        // minutes; what follows them is left.
        {"7.5", TInputFormat::ifTime, 425 * kMinute},
        {"7.30", TInputFormat::ifTime, 450 * kMinute},
        {"7,30", TInputFormat::ifDuration, 450 * kMinute},
        {"7 h 5", TInputFormat::ifTime, 425 * kMinute},
        {"7h5", TInputFormat::ifDuration, 425 * kMinute},
        {"7 h 5 min", TInputFormat::ifTime, 425 * kMinute},
        {"7 Uhr 30", TInputFormat::ifTime, 450 * kMinute},
        {"2 Std", TInputFormat::ifDuration, 120 * kMinute},
        {"2Std.", TInputFormat::ifDuration, 120 * kMinute},
        {"1 Std 30", TInputFormat::ifDuration, 90 * kMinute},
        {"1 Stunde 30 Minuten", TInputFormat::ifDuration, 90 * kMinute},
        {"3 stunden", TInputFormat::ifDuration, 180 * kMinute},
        {"1 2", TInputFormat::ifDuration, 62 * kMinute},
        {"7:05-8:00", TInputFormat::ifTime, 425 * kMinute},
        // Any other word, or a range or fraction sign before the minutes, is no time.
        {"1 Prise", TInputFormat::ifDuration, fallback},
        {"90 min", TInputFormat::ifDuration, fallback},
        {"2-3", TInputFormat::ifDuration, fallback},
        {"1½", TInputFormat::ifDuration, fallback},
        {"abc", TInputFormat::ifDuration, fallback},
        {"7 h h 5", TInputFormat::ifTime, fallback},
        {"7 hx", TInputFormat::ifTime, fallback},
        {"7.75", TInputFormat::ifTime, fallback},
        {"24 Uhr", TInputFormat::ifTime, fallback},
    };
    // EXPECT_NEAR with 1e-12, since a count of minutes times 1/1440 is not exact in binary.
    for (const Case &c : cases)
        EXPECT_NEAR(TextToTimeValue(QString::fromUtf8(c.text), c.mode, fallback), c.expected, 1e-12)
            << c.text;
}

TEST(NumberEdit, DurationsShowHoursBeyondADay)
{
    // The hour field does not wrap at 24, so 1.5 days prints as 36 hours.
    EXPECT_EQ(FormatDuration(1.5), QStringLiteral("36:00"));
    // 0.0625 of a day is 90 minutes, printed as 01:30.
    EXPECT_EQ(FormatDuration(0.0625), QStringLiteral("01:30"));
    EXPECT_EQ(FormatDuration(0.0), QStringLiteral("00:00"));
    EXPECT_EQ(FormatDuration(89.5 / 86400), QStringLiteral("00:01")); // 89,5 s rounds to 90 s, seconds dropped
    // A negative duration gets a leading minus on the same hh:mm text.
    EXPECT_EQ(FormatDuration(-0.0625), QStringLiteral("-01:30"));
    // A value far too large to print as hours gives an empty string.
    EXPECT_EQ(FormatDuration(1e300), QString());
}

TEST(NumberEdit, ValueReadsTheTextByItsFormat)
{
    struct Case {
        TInputFormat format;
        const char *text;
        double value;
        int valueInt;
    };
    // Dot groups thousands and comma marks decimals, so 1.234 is 1234 while 12,5 is 12.5. Slash
    // fractions and ½ are read, and 3/0, empty and abc give 0. ValueInt is 0 wherever the text has
    // a fractional part. For time 7.5 it is 75, much as 1.234 gives 1234, while Value reads 7:05.
    const Case cases[] = {
        {TInputFormat::ifNumber, "1.234,5", 1234.5, 0},
        {TInputFormat::ifNumber, "1.234", 1234, 1234},
        {TInputFormat::ifNumber, "12,5", 12.5, 0},
        {TInputFormat::ifNumber, "3/4", 0.75, 0},
        {TInputFormat::ifNumber, "½", 0.5, 0},
        {TInputFormat::ifNumber, "1½", 1.5, 0},
        {TInputFormat::ifNumber, "1 1/2", 1.5, 0},
        {TInputFormat::ifNumber, "3/0", 0, 0},
        {TInputFormat::ifNumber, "", 0, 0},
        {TInputFormat::ifNumber, "abc", 0, 0},
        {TInputFormat::ifNumber, "-42", -42, -42},
        {TInputFormat::ifText, "17", 17, 17},
        {TInputFormat::ifTime, "7.5", 425 * kMinute, 75},
        {TInputFormat::ifTime, "12:30", 750 * kMinute, 0},
        {TInputFormat::ifTime, "25:00", 0, 0},
        {TInputFormat::ifDuration, "25:00", 1500 * kMinute, 0},
    };
    for (const Case &c : cases) {
        TEnhancedEdit edit;
        // The format is set between BeginLoading and EndLoading, so the setter does not reformat
        // the text.
        edit.BeginLoading();
        edit.SetInputFormat(c.format);
        edit.EndLoading();
        // setText rather than SetValue, so Value() must read the text itself.
        edit.setText(QString::fromUtf8(c.text));
        EXPECT_NEAR(edit.Value(), c.value, 1e-12) << c.text;
        EXPECT_EQ(edit.ValueInt(), c.valueInt) << c.text;
    }
}

TEST(NumberEdit, ValueWritesTheTextByItsFormat)
{
    struct Case {
        TInputFormat format;
        TFloatFormat floatFormat;
        int precision;
        int digits;
        double value;
        const char *text;
    };
    using F = TFloatFormat;
    // 0.003 and the 0,004 € amount keep digits beyond the two asked for, while -0.001 still prints
    // 0,00 and 0.125/3, about 0.0417, rounds to 0,04. A precision of 3 sends 12345 to exponent
    // form. A time shows only the part of the day, so 45000.25 prints 06:00, whereas a duration of
    // 1.5 prints 36:00.
    const Case cases[] = {
        {TInputFormat::ifNumber, F::ffNumber, 8, 2, 1234.5, "1.234,50"},
        {TInputFormat::ifNumber, F::ffNumber, 8, 0, 1234567, "1.234.567"},
        {TInputFormat::ifNumber, F::ffNumber, 8, 2, -0.001, "0,00"},
        {TInputFormat::ifNumber, F::ffNumber, 8, 2, 0.003, "0,003"}, // an amount never shows as none
        {TInputFormat::ifNumber, F::ffNumber, 8, 2, 0.125 / 3, "0,04"},
        {TInputFormat::ifNumber, F::ffCurrency, 8, 2, 0.004, "0,004 €"},
        {TInputFormat::ifNumber, F::ffFixed, 8, 2, 1234.5, "1234,50"},
        {TInputFormat::ifNumber, F::ffFixed, 3, 2, 1.23456, "1,23"},
        {TInputFormat::ifNumber, F::ffNumber, 3, 2, 12345, "1,23E+04"},
        {TInputFormat::ifNumber, F::ffCurrency, 8, 2, 1234.5, "1.234,50 €"},
        {TInputFormat::ifNumber, F::ffGeneral, 8, 2, 0.1, "0,1"},
        {TInputFormat::ifNumber, F::ffGeneral, 4, 2, 1.5e20, "1,5E20"},
        {TInputFormat::ifNumber, F::ffExponent, 4, 2, 1234.56, "1,235E+03"},
        {TInputFormat::ifTime, F::ffNumber, 8, 2, 0.5, "12:00"},
        {TInputFormat::ifTime, F::ffNumber, 8, 2, 45000.25, "06:00"},
        {TInputFormat::ifDuration, F::ffNumber, 8, 2, 1.5, "36:00"},
        {TInputFormat::ifText, F::ffNumber, 8, 2, 12, "12"},
        {TInputFormat::ifText, F::ffNumber, 8, 2, 2.5, "2,5"},
    };
    for (const Case &c : cases) {
        TEnhancedEdit edit;
        edit.BeginLoading();
        edit.SetInputFormat(c.format);
        edit.SetFloatFormat(c.floatFormat);
        edit.SetPrecision(c.precision);
        edit.SetDigits(c.digits);
        edit.EndLoading();
        // SetValue comes after EndLoading, so the text is written at once.
        edit.SetValue(c.value);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text)) << c.value;
    }
    TEnhancedEdit edit;
    // A default edit writes an integer plainly, with its sign.
    edit.SetValueInt(-5);
    EXPECT_EQ(edit.text(), QStringLiteral("-5"));
}

TEST(NumberEdit, FormatSettersReformatUnlessLoading)
{
    TEnhancedEdit edit;
    edit.BeginLoading();
    edit.SetInputFormat(TInputFormat::ifNumber);
    // While loading, SetValue leaves the text empty.
    edit.SetValue(3);
    EXPECT_EQ(edit.text(), QString());
    edit.setText(QStringLiteral("1,5"));
    edit.EndLoading();
    // Once loading has ended, each format setter rewrites the current text in the new format: 1,5
    // at 3 digits becomes 1,500, and ffCurrency then adds the sign.
    edit.SetDigits(3);
    EXPECT_EQ(edit.text(), QStringLiteral("1,500"));
    edit.SetFloatFormat(TFloatFormat::ffCurrency);
    EXPECT_EQ(edit.text(), QStringLiteral("1,500 €"));
    edit.SetInputFormat(TInputFormat::ifDuration);
    EXPECT_EQ(edit.text(), QStringLiteral("00:00")); // the old text read as a duration
}

TEST(NumberEdit, FilterKeepsTheCharactersOfTheFormat)
{
    struct Case {
        TInputFormat format;
        const char *typed;
        const char *kept;
    };
    // With 2 digits the number filter drops a third decimal and a second comma, so 1,2,3 keeps
    // 12,3. Letters vanish and the minus stays, and 12345678 shows no length limit. ifText in this
    // setup keeps only digits.
    const Case cases[] = {
        {TInputFormat::ifNumber, "12,3456", "12,34"},
        {TInputFormat::ifNumber, "1,2,3", "12,3"},
        {TInputFormat::ifNumber, "1a2b-3", "12-3"},
        {TInputFormat::ifNumber, "1.234,5", "1.234,5"},
        {TInputFormat::ifNumber, "123", "123"},
        {TInputFormat::ifNumber, "12345678", "12345678"},
        {TInputFormat::ifTime, "7:3x0", "7:30"},
        {TInputFormat::ifText, "1,5a", "15"},
    };
    for (const Case &c : cases) {
        TEnhancedEdit edit;
        edit.BeginLoading();
        edit.SetInputFormat(c.format);
        edit.EndLoading();
        // Empty options turn the typing filter on; eoAcceptChars, used below, turns it off.
        edit.SetOptions({});
        QStringList seen;
        // Records the text at every OnChange so the last record can be compared with the filtered
        // result.
        QObject::connect(&edit, &TEnhancedEdit::OnChange, [&] { seen << edit.text(); });
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.kept)) << c.typed;
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), QString::fromUtf8(c.kept)) << "OnChange comes after the filter";
    }

    TEnhancedEdit edit;
    edit.SetInputFormat(TInputFormat::ifNumber);
    edit.SetOptions({});
    edit.setText(QStringLiteral("1234"));
    edit.setCursorPosition(2);
    // The refused X leaves the text unchanged, yet the cursor still moves one place, from 2 to 3.
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(edit.text(), QStringLiteral("1234"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    edit.SetOptions(TEditOption::eoAcceptChars);
    edit.setText(QStringLiteral("3/4"));
    EXPECT_EQ(edit.text(), QStringLiteral("3/4"));
    EXPECT_DOUBLE_EQ(edit.Value(), 0.75);
    edit.SetOptions({});
    EXPECT_EQ(edit.text(), QStringLiteral("34")); // switching the filter on cleans the text
}

// Leaving the field shows the number typed with at least the field's digits,
// never rounded into another number; only a field of whole numbers rounds,
// where it is seen.
TEST(NumberEdit, LeavingTheFieldReformatsTheEntry)
{
    struct Case {
        TInputFormat format;
        const char *before;
        const char *typed;
        const char *after;
        int digits = 2;
        bool whole = false;
    };
    // Fractions come out as decimals with the field's digits, so 3/4 gives 0,75. With 0 digits
    // typed decimals stay, and only SetWholeNumbers rounds 12,6 to 13. Times gain leading zeros,
    // so 7 gives 07:00, and a duration of 90 reads as 90 hours. Texts that do not parse, and times
    // past 23:59, stay as typed.
    const Case cases[] = {
        {TInputFormat::ifNumber, "", "3/4", "0,75"},
        {TInputFormat::ifNumber, "1.234,50", "1.234,6", "1.234,60"},
        {TInputFormat::ifNumber, "", "1 1/2", "1,50"},
        {TInputFormat::ifNumber, "", "¾", "0,75"},
        {TInputFormat::ifNumber, "", "0,003", "0,003"},
        {TInputFormat::ifNumber, "", "1,5", "1,50"},
        {TInputFormat::ifNumber, "", "2", "2,00"},
        {TInputFormat::ifNumber, "", "1,234", "1,234"},
        {TInputFormat::ifNumber, "", "0,003", "0,003", 0},
        {TInputFormat::ifNumber, "", "12,6", "12,6", 0},
        {TInputFormat::ifNumber, "", "250", "250", 0},
        {TInputFormat::ifNumber, "", "12,6", "13", 0, true},
        {TInputFormat::ifNumber, "5", "abc", "abc"}, // kept for the form's check to refuse
        {TInputFormat::ifText, "", "abc", "abc"},
        {TInputFormat::ifTime, "", "930", "09:30"},
        {TInputFormat::ifTime, "", "7", "07:00"},
        {TInputFormat::ifTime, "", "7:5", "07:05"},
        {TInputFormat::ifTime, "08:15", "25:00", "25:00"}, // kept for the form's check to refuse
        {TInputFormat::ifTime, "08:15", ":30", ":30"},
        {TInputFormat::ifDuration, "", "130", "01:30"},
        {TInputFormat::ifDuration, "", "25:00", "25:00"},
        {TInputFormat::ifTime, "", "7.30", "07:30"},
        {TInputFormat::ifDuration, "", "1 Std 30", "01:30"},
        {TInputFormat::ifDuration, "", "90", "90:00"},
        {TInputFormat::ifDuration, "00:10", "1 Prise", "1 Prise"}, // kept for the form's check to refuse
    };
    // A single Form serves every case, so each case first resets the format, digits, rounding and
    // text.
    Form form;
    for (const Case &c : cases) {
        form.edit->BeginLoading();
        form.edit->SetInputFormat(c.format);
        form.edit->SetDigits(c.digits);
        form.edit->EndLoading();
        form.edit->SetWholeNumbers(c.whole);
        // The before text is typed over. The cases with one show that a failed parse keeps the
        // typed text rather than restoring it.
        form.edit->setText(QString::fromUtf8(c.before));
        EXPECT_EQ(form.typeAndLeave(QString::fromUtf8(c.typed)), QString::fromUtf8(c.after)) << c.typed;
    }
}

TEST(NumberEdit, EnterAndEscape)
{
    Form form;
    form.edit->setFocus();
    QSignalSpy returns(form.edit, &QLineEdit::returnPressed);
    // Without options, Return only emits returnPressed and the focus stays in the field.
    QTest::keyClick(form.edit, Qt::Key_Return);
    EXPECT_TRUE(form.edit->hasFocus());
    EXPECT_EQ(returns.count(), 1);

    // eoExitOnEnterKey makes Enter move the focus on. eoUndoOnEscKey makes Escape restore the text
    // held before typing began.
    form.edit->SetOptions(TEditOption::eoAcceptChars | TEditOption::eoExitOnEnterKey
                          | TEditOption::eoUndoOnEscKey);
    QTest::keyClick(form.edit, Qt::Key_Enter);
    EXPECT_TRUE(form.next->hasFocus());

    form.edit->setText(QStringLiteral("vorher"));
    form.edit->setFocus();
    form.edit->selectAll();
    QTest::keyClicks(form.edit, QStringLiteral("nachher"));
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_EQ(form.edit->text(), QStringLiteral("vorher"));
}

TEST(NumberEdit, PasteStopsAtTheFirstLineBreak)
{
    TEnhancedEdit edit;
    edit.setText(QStringLiteral("ab XX cd"));
    // The selection starts at 3 and spans 2 characters, the XX.
    edit.setSelection(3, 2);
    // Only the text up to the CR LF is inserted in place of the selection.
    QApplication::clipboard()->setText(QStringLiteral("12,5\r\nzweite Zeile"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("ab 12,5 cd"));

    edit.setSelection(0, 3);
    // A tab also ends the pasted text. Nothing comes before it here, so the paste only removes the
    // selected ab and space.
    QApplication::clipboard()->setText(QStringLiteral("\tTab"));
    edit.Paste();
    EXPECT_EQ(edit.text(), QStringLiteral("12,5 cd"));

    edit.SetInputFormat(TInputFormat::ifNumber);
    edit.SetOptions({});
    edit.setText(QStringLiteral("1"));
    QApplication::clipboard()->setText(QStringLiteral("2a3\n4"));
    edit.Paste();
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
}

// Opens the field's context menu as a right click does, notes its enabled
// entries and clicks the named one (none: the menu is closed).
QStringList chooseFromContextMenu(TEnhancedEdit &edit, const QString &entry)
{
    QStringList enabled;
    // The timer starts before the event is sent and polls every 10 ms for an active popup menu,
    // acting on it while it is open.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped at once so the menu is handled only once.
        poll.stop();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            // Entries are noted by object name, leaving out separators and disabled ones.
            if (!action->isSeparator() && action->isEnabled())
                enabled.append(action->objectName());
            if (action->objectName() == entry)
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    poll.start(10);
    // A mouse-reason event at (2, 2) inside the edit, with the matching global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &event);
    return enabled;
}

TEST(NumberEdit, ContextMenuPastesTheFirstLine)
{
    Form form;
    form.edit->setText(QStringLiteral("ab XX cd"));
    form.edit->setSelection(3, 2);
    QApplication::clipboard()->setText(QStringLiteral("12,5\nzweite Zeile"));
    // An editable field with a selection enables cut, copy, paste, delete and select all, and
    // choosing paste inserts only the first line.
    EXPECT_EQ(chooseFromContextMenu(*form.edit, QStringLiteral("edit-paste")),
              QStringList({QStringLiteral("edit-cut"), QStringLiteral("edit-copy"), QStringLiteral("edit-paste"),
                           QStringLiteral("edit-delete"), QStringLiteral("select-all")}));
    EXPECT_EQ(form.edit->text(), QStringLiteral("ab 12,5 cd"));

    form.edit->setReadOnly(true);
    form.edit->setSelection(0, 2);
    // A read-only field enables only copy and select all. An empty entry name closes the menu, so
    // the text is unchanged.
    EXPECT_EQ(chooseFromContextMenu(*form.edit, QString()),
              QStringList({QStringLiteral("edit-copy"), QStringLiteral("select-all")}));
    EXPECT_EQ(form.edit->text(), QStringLiteral("ab 12,5 cd"));
}

TEST(NumberEdit, DisabledTextStaysReadableUnlessGrey)
{
    TEnhancedEdit edit;
    edit.SetAlignment(TAlignment::taRightJustify);
    EXPECT_TRUE(edit.alignment().testFlag(Qt::AlignRight));
    edit.setEnabled(false);
    // By default a disabled field keeps clWindowText instead of the style's grey.
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text), toQColor(clWindowText));
    edit.SetOptions(TEditOption::eoGrayDisabled);
    // eoGrayDisabled gives back the application palette's disabled text colour.
    EXPECT_EQ(edit.palette().color(QPalette::Disabled, QPalette::Text),
              QApplication::palette(&edit).color(QPalette::Disabled, QPalette::Text));
}

// Every kind of number and time field refuses what its meaning does not allow,
// with one kind of message, and keeps the typed text selected for correction.
TEST(NumberEdit, EveryFieldKindRefusesValuesBeyondItsRange)
{
    struct Case {
        const char *kind;
        TInputFormat format;
        TNumberRange range;
        const char *typed;
        const char *message; // empty when taken
    };
    // Each range names its own bounds in the message, with dot thousands separators. A text that
    // is no number, such as etwas, is refused the same way, while 1 1/2 is read as 1.5 and taken.
    // Time and duration fields get a message about their format whatever range is passed.
    const Case cases[] = {
        {"amount", TInputFormat::ifNumber, NumberRange::Amount, "999999", ""},
        {"amount", TInputFormat::ifNumber, NumberRange::Amount, "1E+11", "Bitte eine Zahl zwischen 0 und 999.999 eingeben."},
        {"amount", TInputFormat::ifNumber, NumberRange::Amount, "etwas", "Bitte eine Zahl zwischen 0 und 999.999 eingeben."},
        {"amount", TInputFormat::ifNumber, NumberRange::Amount, "1 1/2", ""},
        {"amount", TInputFormat::ifNumber, NumberRange::Amount, "-100", "Bitte eine Zahl zwischen 0 und 999.999 eingeben."},
        {"price", TInputFormat::ifNumber, NumberRange::Price, "12,50", ""},
        {"price", TInputFormat::ifNumber, NumberRange::Price, "99999999999", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"price", TInputFormat::ifNumber, NumberRange::Price, "-1", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"energy", TInputFormat::ifNumber, NumberRange::EnergyPer100g, "3700", ""},
        {"energy", TInputFormat::ifNumber, NumberRange::EnergyPer100g, "1E+30", "Bitte eine Zahl zwischen 0 und 4.000 eingeben."},
        {"nutrient g", TInputFormat::ifNumber, NumberRange::GramsPer100g, "500", "Bitte eine Zahl zwischen 0 und 100 eingeben."},
        {"nutrient mg", TInputFormat::ifNumber, NumberRange::MilligramsPer100g, "100001", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"percent", TInputFormat::ifNumber, NumberRange::Percent, "40", ""},
        {"piece weight", TInputFormat::ifNumber, NumberRange::PieceWeight, "-50", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"body weight", TInputFormat::ifNumber, NumberRange::BodyWeight, "999", "Bitte eine Zahl zwischen 1 und 400 eingeben."},
        {"minutes", TInputFormat::ifNumber, NumberRange::MinutesOfADay, "10000", "Bitte eine Zahl zwischen 0 und 1.440 eingeben."},
        {"body weight not known", TInputFormat::ifNumber, NumberRange::BodyWeightOrNone, "0", ""},
        {"body weight not known", TInputFormat::ifNumber, NumberRange::BodyWeightOrNone, "401", "Bitte eine Zahl zwischen 0 und 400 eingeben."},
        {"body height", TInputFormat::ifNumber, NumberRange::BodyHeight, "1,82", ""},
        {"body height", TInputFormat::ifNumber, NumberRange::BodyHeight, "182", "Bitte eine Zahl zwischen 0 und 3 eingeben."},
        {"diet entry", TInputFormat::ifNumber, NumberRange::DietEntry, "64000", ""},
        {"diet entry", TInputFormat::ifNumber, NumberRange::DietEntry, "-10", "Bitte eine Zahl zwischen 0 und 64.000 eingeben."},
        {"energy per portion", TInputFormat::ifNumber, NumberRange::EnergyPerPortion, "1E+30", "Bitte eine Zahl zwischen 0 und 100.000 eingeben."},
        {"portion weight", TInputFormat::ifNumber, NumberRange::PortionWeight, "500", ""},
        {"portion weight", TInputFormat::ifNumber, NumberRange::PortionWeight, "70000", "Bitte eine Zahl zwischen 0 und 5.000 eingeben."},
        {"price factor", TInputFormat::ifNumber, NumberRange::PriceFactor, "1,1", ""},
        {"price factor", TInputFormat::ifNumber, NumberRange::PriceFactor, "1000", "Bitte eine Zahl zwischen 0 und 100 eingeben."},
        {"time", TInputFormat::ifTime, NumberRange::Amount, "23:59", ""},
        {"time", TInputFormat::ifTime, NumberRange::Amount, "99:99", "Bitte eine Uhrzeit zwischen 00:00 und 23:59 eingeben."},
        {"time", TInputFormat::ifTime, NumberRange::Amount, "abc", "Bitte eine Uhrzeit zwischen 00:00 und 23:59 eingeben."},
        {"duration", TInputFormat::ifDuration, NumberRange::Amount, "99:99",
         "Bitte eine Dauer in Stunden und Minuten eingeben, zum Beispiel 1:30."},
    };
    // Messages go to prompts, which records them for Asked() to read back.
    TScriptedPromptService prompts;
    TScopedPromptService scoped{prompts};
    Form form;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        // Cleared for each case so that Asked() holds only this case's message.
        prompts.Clear();
        form.edit->SetInputFormat(c.format);
        // eoAcceptChars turns the typing filter off, so texts such as etwas or 1E+11 reach the
        // range check whole.
        form.edit->SetOptions(TEditOption::eoAcceptChars);
        form.edit->SetRange(c.range);
        form.typeAndLeave(QString::fromUtf8(c.typed));
        // An empty message marks a case whose value is taken.
        const bool refused = *c.message != 0;
        EXPECT_EQ(TypedValuesInRange(form.window), !refused);
        // Pending events are run before the messages are counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Asked().size(), refused ? 1 : 0);
        if (!refused)
            continue;
        EXPECT_EQ(prompts.Asked().first().Text, QString::fromUtf8(c.message));
        // After a refusal, the focus is back in the field with all of its text selected.
        EXPECT_TRUE(form.edit->hasFocus());
        EXPECT_EQ(form.edit->selectedText(), form.edit->text());
    }
}

// A value shown in the field and left alone is given back as it is, even one
// its range does not reach (an imported amount of 9.999.999) or one its text
// shows rounded: a form confirmed unchanged changes nothing and refuses
// nothing. A value typed, even as it was shown, is read and checked as ever.
TEST(NumberEdit, AShownValueLeftAloneIsGivenBackWhateverItsRange)
{
    // typed is nullptr when the field is never entered, and empty when it is entered and left with
    // nothing typed. taken is what TypedValuesInRange is expected to return, and value is what
    // Value() then gives back.
    const struct {
        const char *what;
        double shown;
        int digits;
        const char *shownText;
        const char *typed;
        bool taken;
        double value;
    } cases[] = {
        {"beyond the range, untouched", 9999999, 2, "9.999.999,00", nullptr, true, 9999999},
        {"beyond the range, entered and left", 9999999, 2, "9.999.999,00", "", true, 9999999},
        {"beyond the range, typed anew", 9999999, 2, "9.999.999,00", "9999999", false, 0},
        {"beyond the range, another value typed", 9999999, 2, "9.999.999,00", "5", true, 5},
        {"shown rounded, untouched", 1.25, 1, "1,3", nullptr, true, 1.25},
        {"shown rounded, typed again as shown", 1.25, 1, "1,3", "1,3", true, 1.3},
        {"shown rounded, another value typed", 1.25, 1, "1,3", "1,4", true, 1.4},
    };
    TScriptedPromptService prompts;
    TScopedPromptService scoped{prompts};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.Clear();
        // A fresh Form for each case, so no text or state is left from the case before.
        Form form;
        form.edit->SetInputFormat(TInputFormat::ifNumber);
        // By its message ShoppingAmount reaches from -999.999 to 999.999, so 9999999 lies outside
        // it.
        form.edit->SetRange(NumberRange::ShoppingAmount);
        form.edit->SetDigits(c.digits);
        // 1.25 at 1 digit shows as 1,3, yet left alone Value() still returns 1.25.
        form.edit->SetValue(c.shown);
        EXPECT_EQ(form.edit->text(), QString::fromUtf8(c.shownText));
        // Typing the shown value anew makes it a typed value: 9999999 is then refused, and 1,3 is
        // read as 1.3.
        if (c.typed)
            form.typeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_EQ(TypedValuesInRange(form.window), c.taken);
        // Pending events are run before the prompts are checked.
        QCoreApplication::processEvents();
        if (!c.taken) {
            ASSERT_EQ(prompts.Asked().size(), 1);
            EXPECT_EQ(prompts.Asked().first().Text,
                      QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben."));
            continue;
        }
        EXPECT_TRUE(prompts.Asked().isEmpty());
        EXPECT_DOUBLE_EQ(form.edit->Value(), c.value);
    }
}
