#pragma once

#include "NumberRange.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

// A decimal spin box that also takes an amount as people type it ("½", "1 1/2"),
// read as every typed amount is (ReadTypedNumber); it shows the number it keeps.
class TAmountSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    [[nodiscard]] QValidator::State validate(QString &text, int &position) const override;
    [[nodiscard]] double valueFromText(const QString &text) const override;
};

// Spin boxes that take a typed number beyond the range their meaning allows, so
// that OK refuses it with the message every number field gives
// (TypedValuesInRange) instead of swallowing the keystroke or cutting the
// number; the arrows stay inside the range. Box is QSpinBox or TAmountSpinBox.
template<typename Box>
class TRangeBox : public Box {
public:
    explicit TRangeBox(TNumberRange range, QWidget *parent = nullptr);

    [[nodiscard]] TNumberRange NumberRange() const { return m_range; }
    void stepBy(int steps) override;

protected:
    [[nodiscard]] QAbstractSpinBox::StepEnabled stepEnabled() const override;

private:
    TNumberRange m_range;
};

extern template class TRangeBox<QSpinBox>;
extern template class TRangeBox<TAmountSpinBox>;
using TRangeSpinBox = TRangeBox<QSpinBox>;
using TRangeDoubleSpinBox = TRangeBox<TAmountSpinBox>;

// False, after telling the user and selecting the typed number, when the spin
// box's number is outside its range; true for every other widget.
[[nodiscard]] bool CheckTypedSpinValue(QWidget &widget);
