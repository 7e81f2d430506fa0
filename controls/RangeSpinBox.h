#pragma once

#include "NumberRange.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <optional>
#include <utility>

// The decimal base of the program's number field. With shown decimals set it
// keeps a typed amount to three decimals ("¼" kg stays 0,25) and shows at
// least those decimals; otherwise it is a plain decimal spin box.
class TAmountSpinBox : public QDoubleSpinBox {
public:
    explicit TAmountSpinBox(QWidget *parent = nullptr);

    void SetShownDecimals(int decimals);

protected:
    [[nodiscard]] QString textFromValue(double value) const override;

private:
    int m_shownDecimals = -1;
};

// The one number field of the windows (a plain spin box would glue "1 1/2"
// into 112): the typed text is read as every typed number is (ReadTypedNumber).
// A text that holds no number, a fraction in a field of whole numbers and a
// number beyond the range stay as typed until the form's check (OK, or leaving
// the field where there is no OK) refuses them with the message every number
// field gives; the arrows stay inside the range. Box is QSpinBox for whole
// numbers or TAmountSpinBox.
template<typename Box>
class TRangeBox : public Box {
public:
    explicit TRangeBox(TNumberRange range, QWidget *parent = nullptr);

    [[nodiscard]] TNumberRange NumberRange() const { return m_range; }
    void stepBy(int steps) override;

    // False, after telling the user and selecting the text, when the typed
    // text is no number of this field or is beyond its range.
    [[nodiscard]] bool CheckTypedValue();
    // Where no OK holds a typed text back (a calculator that shows its result
    // as the number changes), leaving the box or Enter with a refused text
    // tells the user and takes the box, and so the result, back to the number
    // it held before the typing.
    void RefuseWhenLeft();

protected:
    [[nodiscard]] QValidator::State validate(QString &text, int &position) const override;
    [[nodiscard]] decltype(std::declval<const Box &>().value()) valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;
    [[nodiscard]] QAbstractSpinBox::StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The typed text as a number this field holds: none for a text without a
    // number, and for a fraction where only whole numbers go.
    [[nodiscard]] std::optional<double> fieldNumber(const QString &text) const;

    TNumberRange m_range;
    // Whether a person typed into the box: only then is its number checked.
    bool m_typed = false;
};

extern template class TRangeBox<QSpinBox>;
extern template class TRangeBox<TAmountSpinBox>;
using TRangeSpinBox = TRangeBox<QSpinBox>;
using TRangeDoubleSpinBox = TRangeBox<TAmountSpinBox>;

// False, after telling the user and selecting the typed text, when the number
// field's text is refused; true for every other widget.
[[nodiscard]] bool CheckTypedSpinValue(QWidget &widget);
