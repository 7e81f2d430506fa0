#include "RangeSpinBox.h"

#include "EnhancedEdit.h"
#include "FloatFormat.h"
#include "RefusalNotice.h"
#include "util/TextRoutines.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// Decimals a typed amount keeps: more than anyone weighs in a kitchen.
constexpr int KeptDecimals = 3;
// Significant digits a typed number shows with, as the number edit shows it.
constexpr int TypedPrecision = 8;

// What may be typed: one digit more than the range's ends, and a sign, so that
// a slip shows as typed until the form's check names the range.
double typingBound(TNumberRange range)
{
    const double largest = std::max(std::fabs(range.Min), std::fabs(range.Max));
    const double digits = std::floor(std::log10(std::max(largest, 1.0))) + 2;
    return std::pow(10.0, digits) - 1;
}

QAbstractSpinBox::StepEnabled stepsWithin(double value, TNumberRange range)
{
    QAbstractSpinBox::StepEnabled steps = QAbstractSpinBox::StepNone;
    if (value > range.Min)
        steps |= QAbstractSpinBox::StepDownEnabled;
    if (value < range.Max)
        steps |= QAbstractSpinBox::StepUpEnabled;
    return steps;
}

bool isEnterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

TAmountSpinBox::TAmountSpinBox(QWidget *parent) : QDoubleSpinBox(parent) {}

void TAmountSpinBox::SetShownDecimals(int decimals)
{
    m_shownDecimals = std::clamp(decimals, 0, KeptDecimals);
    // The text follows the new number of decimals.
    setDecimals(KeptDecimals + 1);
    setDecimals(KeptDecimals);
}

QString TAmountSpinBox::textFromValue(double value) const
{
    const QString text = m_shownDecimals < 0 ? QDoubleSpinBox::textFromValue(value) : keptDecimalsText(value);
    // A number the program sets comes rounded to the decimals the box keeps;
    // a typed one keeps its own, and leaving the box shows them.
    if (ReadTypedNumber(text) == value)
        return text;
    return FloatToStrKeepingValue(value, TFloatFormat::ffFixed, TypedPrecision,
                                  m_shownDecimals < 0 ? decimals() : m_shownDecimals);
}

QString TAmountSpinBox::keptDecimalsText(double value) const
{
    QString text = locale().toString(value, 'f', KeptDecimals);
    if (!isGroupSeparatorShown())
        text.remove(locale().groupSeparator());
    // Decimals beyond the shown ones only where the amount has them.
    const QString decimal = locale().decimalPoint();
    const qsizetype point = text.lastIndexOf(decimal);
    if (point < 0)
        return text;
    qsizetype end = text.size();
    while (end > point + 1 + m_shownDecimals && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == point + 1)
        end = point;
    return text.left(end);
}

template<typename Box>
TRangeBox<Box>::TRangeBox(TNumberRange range, QWidget *parent) : Box(parent), m_range(range)
{
    using Value = decltype(Box::value());
    const double bound = typingBound(range);
    Box::setRange(Value(-bound), Value(bound));
    Box::setValue(Value(std::max(range.Min, 0.0)));
    QObject::connect(Box::lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_typed = true;
        if (!m_heldBeforeTyping)
            m_heldBeforeTyping = double(Box::value());
    });
    // Left with a number it takes, the box holds that number from then on.
    QObject::connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!m_refuseWhenLeft && !holdsRefusedText())
            m_heldBeforeTyping.reset();
    });
}

template<typename Box>
std::optional<double> TRangeBox<Box>::fieldNumber(const QString &text) const
{
    const std::optional<double> typed = ReadTypedNumber(text);
    if (typed && std::is_same_v<Box, QSpinBox> && *typed != std::trunc(*typed))
        return std::nullopt;
    return typed;
}

template<typename Box>
QValidator::State TRangeBox<Box>::validate(QString &text, int &) const
{
    // Every keystroke stays: a text that is no number yet is refused by the
    // form's check with its message, never dropped key by key into another number.
    const std::optional<double> typed = fieldNumber(text);
    return typed && std::fabs(*typed) <= Box::maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

template<typename Box>
auto TRangeBox<Box>::valueFromText(const QString &text) const -> decltype(std::declval<const Box &>().value())
{
    using Value = decltype(Box::value());
    const std::optional<double> typed = fieldNumber(text);
    if (!typed)
        return Box::value();
    if constexpr (std::is_same_v<Value, int>)
        return Value(std::lround(*typed));
    else
        return *typed;
}

template<typename Box>
void TRangeBox<Box>::fixup(QString &) const
{
    // A refused text stays as typed for the message.
}

template<typename Box>
void TRangeBox<Box>::stepBy(int steps)
{
    // A slip steps nowhere (Qt's box would step from its leading digits): Up,
    // Down, the wheel and the arrows refuse it once, as leaving the box does.
    if (holdsRefusedText()) {
        (void)CheckTypedValue();
        return;
    }
    using Value = decltype(Box::value());
    const double stepped = double(Box::value()) + double(steps) * double(Box::singleStep());
    Box::setValue(Value(std::clamp(stepped, m_range.Min, m_range.Max)));
    Box::selectAll();
}

template<typename Box>
QAbstractSpinBox::StepEnabled TRangeBox<Box>::stepEnabled() const
{
    if (Box::isReadOnly())
        return QAbstractSpinBox::StepNone;
    // A step on a slip reaches stepBy, which refuses it.
    if (holdsRefusedText())
        return QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return stepsWithin(double(Box::value()), m_range);
}

template<typename Box>
template<typename Handling>
bool TRangeBox<Box>::keepRefusedText(Handling handling)
{
    const QString typed = Box::lineEdit()->text();
    QString checked = typed;
    int position = 0;
    if (validate(checked, position) == QValidator::Acceptable) {
        handling();
        return false;
    }
    {
        const QSignalBlocker blocker(this);
        handling();
    }
    if (Box::lineEdit()->text() != typed)
        Box::lineEdit()->setText(typed);
    return true;
}

template<typename Box>
void TRangeBox<Box>::focusOutEvent(QFocusEvent *event)
{
    // The refused text stays for the form's check.
    if (keepRefusedText([this, event] { Box::focusOutEvent(event); }))
        Q_EMIT Box::editingFinished();
}

template<typename Box>
void TRangeBox<Box>::hideEvent(QHideEvent *event)
{
    (void)keepRefusedText([this, event] { Box::hideEvent(event); });
}

template<typename Box>
void TRangeBox<Box>::showEvent(QShowEvent *event)
{
    (void)keepRefusedText([this, event] { Box::showEvent(event); });
}

template<typename Box>
void TRangeBox<Box>::changeEvent(QEvent *event)
{
    // A message box taking the activation would show the last number again.
    (void)keepRefusedText([this, event] { Box::changeEvent(event); });
}

template<typename Box>
void TRangeBox<Box>::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(*event) && m_refuseWhenLeft && TakeBackRefusedText()) {
        event->accept();
        return;
    }
    QString typed = Box::lineEdit()->text();
    int position = 0;
    if (isEnterKey(*event) && validate(typed, position) != QValidator::Acceptable) {
        // Enter goes on to the form's default button, whose check refuses the text.
        event->ignore();
        Q_EMIT Box::editingFinished();
        return;
    }
    Box::keyPressEvent(event);
}

template<typename Box>
bool TRangeBox<Box>::holdsRefusedText(double *typedNumber) const
{
    // Only what a person typed is refused; a number the program put there
    // (a recipe read with no portions) is the program's own.
    if (!m_typed)
        return false;
    // A box whose text is empty holds the number it was given.
    const QString text = Box::lineEdit()->text();
    const double typed = text.trimmed().isEmpty() ? double(Box::value())
                                                  : ReadTypedNumber(text).value_or(std::nan(""));
    if (typedNumber)
        *typedNumber = typed;
    return !TypedNumberFits(typed, m_range, std::is_same_v<Box, QSpinBox>);
}

template<typename Box>
bool TRangeBox<Box>::refuseTypedText()
{
    double typed = 0;
    if (!holdsRefusedText(&typed))
        return false;
    TellRefusal(*this, NumberRefusal(typed, m_range, std::is_same_v<Box, QSpinBox>));
    return true;
}

template<typename Box>
bool TRangeBox<Box>::CheckTypedValue()
{
    return m_refuseWhenLeft ? !TakeBackRefusedText() : !refuseTypedText();
}

template<typename Box>
void TRangeBox<Box>::RefuseWhenLeft()
{
    // What follows the number changes with each number typed on the way ("1"
    // of "1 1/2"), so a refused text takes the box back to the number before.
    m_refuseWhenLeft = true;
    QObject::connect(this, &QAbstractSpinBox::editingFinished, this, [this] { (void)TakeBackRefusedText(); });
}

template<typename Box>
bool TRangeBox<Box>::TakeBackRefusedText()
{
    using Value = decltype(Box::value());
    // Nothing typed since the box was last left: the number the program put
    // there is shown as it is, whatever it is.
    const std::optional<double> held = std::exchange(m_heldBeforeTyping, std::nullopt);
    if (!held || !refuseTypedText())
        return false;
    Box::setValue(Value(*held));
    Box::selectAll();
    return true;
}

template<typename Box>
auto TRangeBox<Box>::KeptValue() const -> decltype(std::declval<const Box &>().value())
{
    using Value = decltype(Box::value());
    // Qt's box holds the last number a keystroke gave ("80" of "80-90").
    return m_heldBeforeTyping && holdsRefusedText() ? Value(*m_heldBeforeTyping) : Box::value();
}

template<typename Box>
void TRangeBox<Box>::ForgetRefusedText()
{
    using Value = decltype(Box::value());
    if (!m_heldBeforeTyping || !holdsRefusedText())
        return;
    Box::setValue(Value(*std::exchange(m_heldBeforeTyping, std::nullopt)));
    // Qt's box keeps a refused text where the number did not change.
    Box::lineEdit()->setText(Box::textFromValue(Box::value()));
}

template class TRangeBox<QSpinBox>;
template class TRangeBox<TAmountSpinBox>;

bool CheckTypedSpinValue(QWidget &widget)
{
    if (auto *whole = dynamic_cast<TRangeSpinBox *>(&widget))
        return whole->CheckTypedValue();
    if (auto *decimal = dynamic_cast<TRangeDoubleSpinBox *>(&widget))
        return decimal->CheckTypedValue();
    return true;
}

void ForgetRefusedSpinText(QWidget &widget)
{
    if (auto *whole = dynamic_cast<TRangeSpinBox *>(&widget))
        whole->ForgetRefusedText();
    else if (auto *decimal = dynamic_cast<TRangeDoubleSpinBox *>(&widget))
        decimal->ForgetRefusedText();
}
