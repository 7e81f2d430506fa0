#pragma once

#include "ControlTypes.h"
#include "FloatFormat.h"
#include "NumberRange.h"

#include <QFlags>
#include <QLineEdit>

#include <optional>

enum class TInputFormat { ifText, ifNumber, ifTime, ifDuration };

enum class TEditOption {
    eoAcceptChars = 0x1,
    eoExitOnEnterKey = 0x2,
    eoGrayDisabled = 0x4,
    eoUndoOnEscKey = 0x8,
};
Q_DECLARE_FLAGS(TEditOptions, TEditOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEditOptions)

// A duration in days as hours and minutes ("36:00" for 1.5); hours are not
// limited to a day, seconds are rounded away.
[[nodiscard]] QString FormatDuration(double value);

// Reads "7:05" or the compact "930" as hours and minutes: a time of day for
// ifTime (hours below 24), a duration for ifDuration, both as fractions of a
// day. A text of anything but digits and ":" (blanks around it aside), and any
// other format, gives the default.
[[nodiscard]] double TextToTimeValue(const QString &text, TInputFormat mode, double defaultValue);

// Whether a typed number lies in the range, a whole number where only those go.
[[nodiscard]] bool TypedNumberFits(double value, TNumberRange range, bool wholeNumbers = false);

// The message that refuses a typed number outside the range (or not a number);
// every number field gives the same kind, which names whole numbers where a
// field of whole numbers got a fraction.
[[nodiscard]] QString NumberRefusal(double value, TNumberRange range, bool wholeNumbers = false);

// False, after telling the user the range at once, for a number outside it (or
// not a number). For a number asked for by an input box; a field or cell tells
// through TellRefusal.
[[nodiscard]] bool TypedNumberInRange(double value, TNumberRange range = NumberRange::Amount,
                                      bool wholeNumbers = false);

// Checks every enabled number and time edit and range spin box of the form,
// also those on pages not shown, stopping at the first one the user must
// correct: once the user was told, its page comes forward and it takes the focus.
// False also while a refusal waits to be told, such as a slip a box took back
// as it was left for the button that runs this check.
[[nodiscard]] bool TypedValuesInRange(const QWidget &form);

// The one-line edit for amounts, prices, times of day and durations. Callers
// read and write the typed Value instead of the text; the text is filtered while
// typed (unless eoAcceptChars) and reformatted when the focus leaves.
class TEnhancedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEnhancedEdit(QWidget *parent = nullptr);

    [[nodiscard]] TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    [[nodiscard]] int Digits() const { return m_digits; }
    void SetDigits(int value);
    [[nodiscard]] TFloatFormat FloatFormat() const { return m_floatFormat; }
    void SetFloatFormat(TFloatFormat value);
    [[nodiscard]] TInputFormat InputFormat() const { return m_inputFormat; }
    void SetInputFormat(TInputFormat value);
    [[nodiscard]] TEditOptions Options() const { return m_options; }
    void SetOptions(TEditOptions value);
    [[nodiscard]] int Precision() const { return m_precision; }
    void SetPrecision(int value);
    // A field of whole numbers shows a typed fraction rounded once it is left;
    // any other field shows the number typed, with at least its Digits.
    [[nodiscard]] bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool value) { m_wholeNumbers = value; }
    // What a typed number may be; ingredient amounts unless set.
    [[nodiscard]] TNumberRange Range() const { return m_range; }
    void SetRange(TNumberRange value) { m_range = value; }
    // Whether a value from outside, a page or the clipboard, is one the field
    // takes as typed; one it does not is not filled in.
    [[nodiscard]] bool Holds(double value) const { return TypedNumberFits(value, m_range, m_wholeNumbers); }

    // False when the typed number is outside the range or the typed time
    // cannot be read; the user is told once the event has returned and the
    // text is selected for mending.
    [[nodiscard]] bool CheckTypedValue();
    // Whether the text is one CheckTypedValue refuses, without a word.
    [[nodiscard]] bool HoldsRefusedText() const { return !refusal().isEmpty(); }
    // Without a word, puts the text held before the typing back in place of a
    // refused one, for a field the form has switched off.
    void ForgetRefusedText();

    // The typed value; while the field shows a value untouched, that value,
    // which the text may show rounded.
    [[nodiscard]] double Value() const;
    // Shows the value in the field's format. Until the user types into the
    // field, it gives back that value and takes it whatever its range: a
    // record's value the user did not touch changes nothing and is no slip.
    void SetValue(double value);
    // The same with the text the value is shown as.
    void ShowValue(double value, const QString &shownText);
    [[nodiscard]] int ValueInt() const;
    void SetValueInt(int value);

    // The text a value gets in the current input format; a positive number that
    // Digits would round to 0 gets the decimals that show it.
    [[nodiscard]] QString FormatValueText(double value) const;
    // The text the field shows once it is left: a number or time it reads,
    // formatted; a text it cannot read stays as typed.
    [[nodiscard]] QString TextWhenLeft() const;
    // Whether the text is still as the value filled it.
    [[nodiscard]] bool ShowsValue(double filled) const { return text() == FormatValueText(filled); }
    // A field left as it was filled keeps the value behind it, which its text
    // may show rounded; else the typed value.
    [[nodiscard]] double KeptOrTypedValue(double filled) const { return ShowsValue(filled) ? filled : Value(); }

    // While a form sets up its stored values, Value and the format setters leave
    // the text alone, so that the stored text is what shows.
    void BeginLoading() { m_loading = true; }
    void EndLoading() { m_loading = false; }

    // Empties the text.
    void Clear();
    // Inserts the clipboard text up to its first line break in place of the selection.
    void Paste();

Q_SIGNALS:
    // The text changed, after the character filter ran.
    void OnChange();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Whether the field shows a value the user did not touch.
    [[nodiscard]] bool showsGivenValue() const { return m_given && text() == m_given->Text; }
    void runCharacterFilter();
    [[nodiscard]] QString filtered(const QString &text) const;
    // Why the text is no number (or time) this field takes; empty when it takes it.
    [[nodiscard]] QString refusal() const;
    void reformat();
    void updateDisabledLook();

    TAlignment m_alignment = TAlignment::taLeftJustify;
    int m_digits = 2;
    TFloatFormat m_floatFormat = TFloatFormat::ffNumber;
    TInputFormat m_inputFormat = TInputFormat::ifText;
    TEditOptions m_options = TEditOption::eoAcceptChars;
    int m_precision = 8;
    bool m_wholeNumbers = false;
    TNumberRange m_range = NumberRange::Amount;
    bool m_loading = false;
    bool m_filtering = false;
    bool m_updatingPalette = false;
    QString m_savedText;
    struct GivenValue {
        double Value = 0.0;
        QString Text;
    };
    // The value last shown and its text.
    std::optional<GivenValue> m_given;
    // The text before the typing since the field was last left with a text it takes.
    std::optional<QString> m_textBeforeTyping;
};
