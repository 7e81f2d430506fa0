#include "RangeSpinBox.h"

#include "EnhancedEdit.h"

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

TRangeSpinBox::TRangeSpinBox(TNumberRange range, QWidget *parent) : QSpinBox(parent), m_range(range)
{
    const double bound = typingBound(range);
    setRange(int(-bound), int(bound));
    setValue(int(std::max(range.Min, 0.0)));
}

void TRangeSpinBox::stepBy(int steps)
{
    setValue(int(std::clamp(double(value()) + double(steps) * singleStep(), m_range.Min, m_range.Max)));
    selectAll();
}

QAbstractSpinBox::StepEnabled TRangeSpinBox::stepEnabled() const
{
    return isReadOnly() ? StepNone : stepsWithin(value(), m_range);
}

TRangeDoubleSpinBox::TRangeDoubleSpinBox(TNumberRange range, QWidget *parent) : QDoubleSpinBox(parent), m_range(range)
{
    const double bound = typingBound(range);
    setRange(-bound, bound);
    setValue(std::max(range.Min, 0.0));
}

void TRangeDoubleSpinBox::stepBy(int steps)
{
    setValue(std::clamp(value() + double(steps) * singleStep(), m_range.Min, m_range.Max));
    selectAll();
}

QAbstractSpinBox::StepEnabled TRangeDoubleSpinBox::stepEnabled() const
{
    return isReadOnly() ? StepNone : stepsWithin(value(), m_range);
}

bool CheckTypedSpinValue(QWidget &widget)
{
    if (auto *whole = dynamic_cast<TRangeSpinBox *>(&widget))
        return refuse(*whole, whole->value(), whole->NumberRange());
    if (auto *decimal = dynamic_cast<TRangeDoubleSpinBox *>(&widget))
        return refuse(*decimal, decimal->value(), decimal->NumberRange());
    return true;
}
