#pragma once

#include "NumberRange.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

// Spin boxes that take a typed number beyond the range their meaning allows, so
// that OK refuses it with the message every number field gives
// (TypedValuesInRange) instead of swallowing the keystroke or cutting the
// number; the arrows stay inside the range.

class TRangeSpinBox : public QSpinBox {
public:
    explicit TRangeSpinBox(TNumberRange range, QWidget *parent = nullptr);

    [[nodiscard]] TNumberRange NumberRange() const { return m_range; }
    void stepBy(int steps) override;

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;

private:
    TNumberRange m_range;
};

class TRangeDoubleSpinBox : public QDoubleSpinBox {
public:
    explicit TRangeDoubleSpinBox(TNumberRange range, QWidget *parent = nullptr);

    [[nodiscard]] TNumberRange NumberRange() const { return m_range; }
    void stepBy(int steps) override;

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;

private:
    TNumberRange m_range;
};

// False, after telling the user and selecting the typed number, when the spin
// box's number is outside its range; true for every other widget.
[[nodiscard]] bool CheckTypedSpinValue(QWidget &widget);
