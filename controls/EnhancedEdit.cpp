#include "EnhancedEdit.h"

#include "ColorRoutines.h"
#include "HiddenPages.h"
#include "RangeSpinBox.h"
#include "RefusalNotice.h"
#include "platform/GermanFormat.h"
#include "util/PromptService.h"
#include "util/TextRoutines.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleHints>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Longer digit runs cannot be a time and would overflow.
constexpr qsizetype kMaxDigitRun = 9;

bool isTimeFormat(TInputFormat format)
{
    return format == TInputFormat::ifTime || format == TInputFormat::ifDuration;
}

QString withoutThousandsSeparators(const QString &text)
{
    QString result = text;
    result.remove(GermanFormat::thousandsSeparator());
    return result;
}

// The words that may stand between hours and minutes, longest first so
// that "Stunden" is not read as "Std" and a rest.
constexpr std::array<QStringView, 6> kHourWords = {u"Stunden", u"Stunde", u"Std.", u"Std", u"Uhr", u"h"};

bool isTimeSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char(':') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

// Where the minutes of a time begin, after the hours that end at from: past
// blanks, ".", ":" and "," and at most one hour word; -1 when something else
// stands there. An hour word ends where a separator, a digit or the text does.
qsizetype timeSeparatorEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    bool hadWord = false;
    while (i < text.size() && !isAsciiDigit(text.at(i))) {
        if (isTimeSeparator(text.at(i))) {
            ++i;
            continue;
        }
        if (hadWord)
            return -1;
        const QStringView rest = text.mid(i);
        const auto word = std::find_if(kHourWords.cbegin(), kHourWords.cend(), [rest](QStringView w) {
            if (!rest.startsWith(w, Qt::CaseInsensitive))
                return false;
            return rest.size() == w.size() || isTimeSeparator(rest.at(w.size())) || isAsciiDigit(rest.at(w.size()));
        });
        if (word == kHourWords.cend())
            return -1;
        i += word->size();
        hadWord = true;
    }
    return i;
}

QString twoDigits(std::int64_t value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

}

QString FormatDuration(double value)
{
    const double seconds = std::nearbyint(value * 86400.0);
    if (!std::isfinite(seconds) || std::fabs(seconds) / 3600.0 > std::numeric_limits<std::int32_t>::max())
        return QString();
    const auto total = std::int64_t(seconds);
    // The sign goes in front once: a negative duration reads "-01:30".
    const std::int64_t magnitude = total < 0 ? -total : total;
    return (total < 0 ? QStringLiteral("-") : QString()) + twoDigits(magnitude / 3600)
           + QLatin1Char(':') + twoDigits((magnitude % 3600) / 60);
}

double TextToTimeValue(const QString &typed, TInputFormat mode, double defaultValue)
{
    const QString text = typed.trimmed();
    if (!isTimeFormat(mode) || text.isEmpty())
        return defaultValue;
    const QStringView all(text);
    qsizetype i = 0;
    while (i < all.size() && isAsciiDigit(all.at(i)))
        ++i;
    if (i == 0)
        return defaultValue;
    QStringView hoursText = all.left(i);
    QStringView minutesText;
    if (i == all.size()) {
        // Compact form: "930" is 9:30, "7" and "07" are whole hours.
        if (all.size() > 2) {
            hoursText = all.left(all.size() - 2);
            minutesText = all.right(2);
        }
    } else {
        // Between hours and minutes stands what people write there ("7.30",
        // "7,30", "7:05", "7 h 5", "1 Std 30"); what follows the minutes is
        // left as it is. Any other word or sign ("1 Prise", "2-3", "1/2")
        // makes the text no time, so its digits are not taken for one.
        const qsizetype minutesStart = timeSeparatorEnd(all, i);
        if (minutesStart < 0)
            return defaultValue;
        qsizetype k = minutesStart;
        while (k < all.size() && isAsciiDigit(all.at(k)))
            ++k;
        if (k == minutesStart && k < all.size())
            return defaultValue;
        minutesText = all.mid(minutesStart, k - minutesStart);
    }
    if (hoursText.size() > kMaxDigitRun || minutesText.size() > kMaxDigitRun)
        return defaultValue;
    const std::int64_t hours = hoursText.toLongLong();
    const std::int64_t minutes = minutesText.isEmpty() ? 0 : minutesText.toLongLong();
    if (minutes > 59 || (mode == TInputFormat::ifTime && hours >= 24))
        return defaultValue;
    return double(hours * 3600 + minutes * 60) / 86400.0;
}

bool TypedNumberFits(double value, TNumberRange range, bool wholeNumbers)
{
    const bool fraction = wholeNumbers && std::isfinite(value) && value != std::trunc(value);
    return value >= range.Min && value <= range.Max && !fraction;
}

QString NumberRefusal(double value, TNumberRange range, bool wholeNumbers)
{
    const bool fraction = wholeNumbers && std::isfinite(value) && value != std::trunc(value);
    return (fraction ? QStringLiteral("Bitte eine ganze Zahl zwischen %1 und %2 eingeben.")
                     : QStringLiteral("Bitte eine Zahl zwischen %1 und %2 eingeben."))
        .arg(GermanFormat::numberGrouped(range.Min, 0), GermanFormat::numberGrouped(range.Max, 0));
}

bool TypedNumberInRange(double value, TNumberRange range, bool wholeNumbers)
{
    if (TypedNumberFits(value, range, wholeNumbers))
        return true;
    PromptService().ShowError(NumberRefusal(value, range, wholeNumbers));
    return false;
}

bool TypedValuesInRange(const QWidget &form)
{
    QList<QWidget *> fields = form.findChildren<QWidget *>();
    for (QWidget *field : std::as_const(fields)) {
        // The fields of the windows it opened are theirs to check.
        if (field->window() != &form)
            continue;
        auto *edit = qobject_cast<TEnhancedEdit *>(field);
        // A field on a page not shown keeps what was typed and is checked as
        // well; one the form has switched off (disabled, or hidden with its
        // panel) is not used, and a slip typed into it gives way to its number.
        if (!field->isEnabled() || !HiddenOnlyByPages(*field, form)) {
            if (edit)
                edit->ForgetRefusedText();
            else
                ForgetRefusedSpinText(*field);
            continue;
        }
        if (edit ? !edit->CheckTypedValue() : !CheckTypedSpinValue(*field))
            return false;
    }
    // A slip a field took back as it was left (to give the button the focus)
    // is told after this event: nothing is decided before.
    return !RefusalBeingTold();
}

TEnhancedEdit::TEnhancedEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TEnhancedEdit::runCharacterFilter);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!m_textBeforeTyping)
            m_textBeforeTyping = m_savedText;
        // Typed, even back to the text shown, the value is the one typed.
        m_given.reset();
    });
    updateDisabledLook();
}

void TEnhancedEdit::SetAlignment(TAlignment value)
{
    m_alignment = value;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (value == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    else if (value == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TEnhancedEdit::SetDigits(int value)
{
    if (value == m_digits || value < 0 || value > 255)
        return;
    m_digits = value;
    reformat();
}

void TEnhancedEdit::SetFloatFormat(TFloatFormat value)
{
    if (value == m_floatFormat)
        return;
    m_floatFormat = value;
    reformat();
}

void TEnhancedEdit::SetInputFormat(TInputFormat value)
{
    if (value == m_inputFormat)
        return;
    m_inputFormat = value;
    // The text is read in the new format; a value shown was one of the old.
    m_given.reset();
    reformat();
}

void TEnhancedEdit::SetPrecision(int value)
{
    if (value == m_precision || value < 0 || value > 255)
        return;
    m_precision = value;
    reformat();
}

void TEnhancedEdit::SetOptions(TEditOptions value)
{
    m_options = value;
    updateDisabledLook();
    runCharacterFilter();
}

void TEnhancedEdit::reformat()
{
    if (m_loading)
        return;
    if (showsGivenValue())
        SetValue(m_given->Value);
    else
        setText(FormatValueText(Value()));
}

QString TEnhancedEdit::refusal() const
{
    if (showsGivenValue())
        return QString();
    if (m_inputFormat == TInputFormat::ifNumber) {
        // A text that holds no number is refused as a number out of range is,
        // not taken as 0.
        const double typed = ReadTypedNumber(text()).value_or(std::numeric_limits<double>::quiet_NaN());
        return TypedNumberFits(typed, m_range) ? QString() : NumberRefusal(typed, m_range);
    }
    if (!isTimeFormat(m_inputFormat) || text().trimmed().isEmpty()
        || TextToTimeValue(text().trimmed(), m_inputFormat, -1.0) >= 0)
        return QString();
    return m_inputFormat == TInputFormat::ifTime
               ? QStringLiteral("Bitte eine Uhrzeit zwischen 00:00 und 23:59 eingeben.")
               : QStringLiteral("Bitte eine Dauer in Stunden und Minuten eingeben, zum Beispiel 1:30.");
}

void TEnhancedEdit::ForgetRefusedText()
{
    if (m_textBeforeTyping && !refusal().isEmpty())
        setText(*std::exchange(m_textBeforeTyping, std::nullopt));
}

bool TEnhancedEdit::CheckTypedValue()
{
    const QString refused = refusal();
    if (refused.isEmpty())
        return true;
    TellRefusal(*this, refused);
    return false;
}

double TEnhancedEdit::Value() const
{
    if (showsGivenValue())
        return m_given->Value;
    if (isTimeFormat(m_inputFormat))
        return TextToTimeValue(text(), m_inputFormat, 0.0);
    return ReadTypedNumber(text()).value_or(0.0);
}

void TEnhancedEdit::SetValue(double value)
{
    if (!m_loading)
        ShowValue(value, FormatValueText(value));
}

void TEnhancedEdit::ShowValue(double value, const QString &shownText)
{
    m_given = GivenValue{value, shownText};
    setText(shownText);
    // As the character filter left it.
    m_given->Text = text();
}

int TEnhancedEdit::ValueInt() const
{
    bool ok = false;
    const int value = withoutThousandsSeparators(text()).toInt(&ok);
    return ok ? value : 0;
}

void TEnhancedEdit::SetValueInt(int value)
{
    SetValue(double(value));
}

QString TEnhancedEdit::FormatValueText(double value) const
{
    switch (m_inputFormat) {
    case TInputFormat::ifNumber: {
        // An amount shown as none would be stored as none.
        const bool hidden = value > 0 && std::round(value * std::pow(10.0, m_digits)) == 0.0;
        return hidden ? FloatToStrKeepingValue(value, m_floatFormat, m_precision, m_digits)
                      : FloatToStrF(value, m_floatFormat, m_precision, m_digits);
    }
    case TInputFormat::ifTime: {
        if (!std::isfinite(value))
            return QString();
        const double fraction = std::fabs(value - std::trunc(value));
        const auto milliseconds = std::int64_t(std::llround(fraction * 86400000.0)) % 86400000;
        return twoDigits(milliseconds / 3600000) + QLatin1Char(':')
               + twoDigits((milliseconds / 60000) % 60);
    }
    case TInputFormat::ifDuration: return FormatDuration(value);
    case TInputFormat::ifText: break;
    }
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18)
        return QString::number(std::int64_t(value));
    return FloatToStr(value);
}

void TEnhancedEdit::Clear()
{
    clear();
}

void TEnhancedEdit::Paste()
{
    QString pasted = QApplication::clipboard()->text();
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        if (pasted.at(i).unicode() < 32) {
            pasted.truncate(i);
            break;
        }
    }
    if (pasted.isEmpty())
        del();
    else
        insert(pasted);
}

QString TEnhancedEdit::filtered(const QString &text) const
{
    const QChar decimal = GermanFormat::decimalSeparator();
    const qsizetype p = text.lastIndexOf(decimal);
    QString source = text;
    // Only decimals are cut; a whole number keeps every digit.
    if (m_digits > 0 && p >= 0 && source.size() - p - 1 > m_digits)
        source.truncate(p + 1 + m_digits);
    QString result;
    result.reserve(source.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == decimal && i < p)
            continue;
        bool allowed = isAsciiDigit(c);
        switch (m_inputFormat) {
        case TInputFormat::ifNumber:
            allowed = allowed || c == QLatin1Char('-') || c == decimal
                      || c == GermanFormat::thousandsSeparator();
            break;
        case TInputFormat::ifTime:
        case TInputFormat::ifDuration: allowed = allowed || c == QLatin1Char(':'); break;
        case TInputFormat::ifText: break;
        }
        if (allowed)
            result += c;
    }
    return result;
}

void TEnhancedEdit::runCharacterFilter()
{
    if (m_filtering)
        return;
    const QString current = text();
    if (!current.isEmpty() && !m_options.testFlag(TEditOption::eoAcceptChars)) {
        const QString cleaned = filtered(current);
        if (cleaned != current) {
            const int caret = cursorPosition();
            m_filtering = true;
            setText(cleaned);
            setCursorPosition(std::min<int>(caret, int(cleaned.size())));
            m_filtering = false;
        }
    }
    Q_EMIT OnChange();
}

QString TEnhancedEdit::TextWhenLeft() const
{
    if (m_inputFormat == TInputFormat::ifNumber) {
        // Shows the number typed, as Value reads it, never rounded into
        // another one; a text without one stays as typed, for the form's
        // check to show.
        if (const std::optional<double> typed = ReadTypedNumber(text()))
            return m_wholeNumbers ? FormatValueText(*typed)
                                  : FloatToStrKeepingValue(*typed, m_floatFormat, m_precision, m_digits);
    } else if (isTimeFormat(m_inputFormat)) {
        // An unreadable time stays as typed, for the form's check to show.
        const double value = TextToTimeValue(text(), m_inputFormat, -1.0);
        if (value >= 0)
            return FormatValueText(value);
    }
    return text();
}

void TEnhancedEdit::focusInEvent(QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        m_savedText = text();
    }
    QLineEdit::focusInEvent(event);
}

void TEnhancedEdit::focusOutEvent(QFocusEvent *event)
{
    // A menu or another window taking the focus is no leaving of the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason
        && text() != m_savedText) {
        const QString newText = TextWhenLeft();
        if (newText != text())
            setText(newText);
    }
    // Left with a text it takes, the field holds that text from then on.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason && refusal().isEmpty())
        m_textBeforeTyping.reset();
    QLineEdit::focusOutEvent(event);
}

void TEnhancedEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // As in every other edit, Enter goes on to the dialog, whose default
        // button takes it: a typed value is confirmed as OK confirms it.
        QLineEdit::keyPressEvent(event);
        if (m_options.testFlag(TEditOption::eoExitOnEnterKey)) {
            event->accept();
            focusNextChild();
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            Paste();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && m_options.testFlag(TEditOption::eoUndoOnEscKey)) {
        setText(m_savedText);
        event->ignore();
    }
}

void TEnhancedEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    // Qt's own texts, so that Qt's translation names them as in every other field.
    const auto add = [&menu](const char *name, const char *text, QKeySequence::StandardKey key, bool enabled,
                             const std::function<void()> &run) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey && QGuiApplication::styleHints()->showShortcutsInContextMenus())
            caption += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction *action = menu.addAction(QIcon::fromTheme(QString::fromLatin1(name)), caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, action, run);
    };
    const bool editable = !isReadOnly();
    const bool shownText = echoMode() == QLineEdit::Normal;
    if (editable) {
        add("edit-undo", "&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add("edit-redo", "&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu.addSeparator();
        add("edit-cut", "Cu&t", QKeySequence::Cut, hasSelectedText() && shownText, [this] { cut(); });
    }
    add("edit-copy", "&Copy", QKeySequence::Copy, hasSelectedText() && shownText, [this] { copy(); });
    if (editable) {
        // Our paste: the clipboard's first line only.
        add("edit-paste", "&Paste", QKeySequence::Paste, !QApplication::clipboard()->text().isEmpty(),
            [this] { Paste(); });
        add("edit-delete", "Delete", QKeySequence::UnknownKey, hasSelectedText(), [this] { del(); });
    }
    menu.addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, !text().isEmpty() && selectedText() != text(),
        [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void TEnhancedEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !m_updatingPalette)
        updateDisabledLook();
    QLineEdit::changeEvent(event);
}

void TEnhancedEdit::updateDisabledLook()
{
    // Unless asked for grey, a disabled field keeps its text readable.
    m_updatingPalette = true;
    QPalette adjusted = palette();
    const QPalette standard = QApplication::palette(this);
    const bool gray = m_options.testFlag(TEditOption::eoGrayDisabled);
    adjusted.setColor(QPalette::Disabled, QPalette::Text,
                      gray ? standard.color(QPalette::Disabled, QPalette::Text) : toQColor(clWindowText));
    adjusted.setColor(QPalette::Disabled, QPalette::Base,
                      gray ? standard.color(QPalette::Disabled, QPalette::Base)
                           : adjusted.color(QPalette::Active, QPalette::Base));
    setPalette(adjusted);
    m_updatingPalette = false;
}
