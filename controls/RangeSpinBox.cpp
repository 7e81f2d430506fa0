#include "RangeSpinBox.h"

#include "EnhancedEdit.h"
#include "util/TextRoutines.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// What may be typed: one digit more than the range's ends, and a sign, so that
// a slip shows as typed until OK names the range.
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

bool refuse(QAbstractSpinBox &box, double value, TNumberRange range)
{
    if (TypedNumberInRange(value, range))
        return true;
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
    return false;
}

}

QValidator::State TAmountSpinBox::validate(QString &text, int &position) const
{
    QString own = text;
    int ownPosition = position;
    const QValidator::State state = QDoubleSpinBox::validate(own, ownPosition);
    // The base trims a blank as it is typed, which would make "1 1/2" eleven halves.
    if (state == QValidator::Acceptable && own == text)
        return state;
    // A fraction or a mixed number, whole or still being typed.
    const bool amountCharacters = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u' ' || c == u'/' || c == u',' || c == u'.' || c == u'-'
               || IsFractionCharacter(c);
    });
    if (!amountCharacters) {
        text = own;
        position = ownPosition;
        return state;
    }
    const std::optional<double> typed = ReadTypedNumber(text);
    return typed && *typed >= minimum() && *typed <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

double TAmountSpinBox::valueFromText(const QString &text) const
{
    QString own = text;
    int position = 0;
    if (QDoubleSpinBox::validate(own, position) == QValidator::Acceptable)
        return QDoubleSpinBox::valueFromText(text);
    return ReadTypedNumber(text).value_or(value());
}

template<typename Box>
TRangeBox<Box>::TRangeBox(TNumberRange range, QWidget *parent) : Box(parent), m_range(range)
{
    using Value = decltype(Box::value());
    const double bound = typingBound(range);
    Box::setRange(Value(-bound), Value(bound));
    Box::setValue(Value(std::max(range.Min, 0.0)));
}

template<typename Box>
void TRangeBox<Box>::stepBy(int steps)
{
    using Value = decltype(Box::value());
    const double stepped = double(Box::value()) + double(steps) * double(Box::singleStep());
    Box::setValue(Value(std::clamp(stepped, m_range.Min, m_range.Max)));
    Box::selectAll();
}

template<typename Box>
QAbstractSpinBox::StepEnabled TRangeBox<Box>::stepEnabled() const
{
    return Box::isReadOnly() ? QAbstractSpinBox::StepNone : stepsWithin(double(Box::value()), m_range);
}

template class TRangeBox<QSpinBox>;
template class TRangeBox<TAmountSpinBox>;

bool CheckTypedSpinValue(QWidget &widget)
{
    if (auto *whole = dynamic_cast<TRangeSpinBox *>(&widget))
        return refuse(*whole, whole->value(), whole->NumberRange());
    if (auto *decimal = dynamic_cast<TRangeDoubleSpinBox *>(&widget))
        return refuse(*decimal, decimal->value(), decimal->NumberRange());
    return true;
}
