#pragma once

#include "NumberRange.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

#include <optional>
#include <utility>

// The decimal base of the program's number field. With shown decimals set it
// keeps an amount to three decimals ("¼" kg stays 0,25) and shows at least
// those decimals; otherwise it is a plain decimal spin box. Either way a typed
// number shows every decimal it has once the box is left (0,003 stays 0,003).
class TAmountSpinBox : public QDoubleSpinBox {
public:
    explicit TAmountSpinBox(QWidget *parent = nullptr);

    void SetShownDecimals(int decimals);

protected:
    [[nodiscard]] QString textFromValue(double value) const override;

private:
    [[nodiscard]] QString keptDecimalsText(double value) const;

    int m_shownDecimals = -1;
};

// The one number field of the windows (a plain spin box would glue "1 1/2"
// into 112): the typed text is read as every typed number is (ReadTypedNumber).
// A text that holds no number, a fraction in a field of whole numbers and a
// number beyond the range stay as typed until the form's check (OK, or leaving
// the field where there is no OK) refuses them with the message every number
// field gives; the arrows stay inside the range, and a step (a key, the wheel,
// an arrow) on such a text refuses it as the check does and steps nothing. The typed text stays also
// while its page is hidden or another window is active, where Qt's spin box
// would show its last number again. Box is QSpinBox for whole numbers or
// TAmountSpinBox.
template<typename Box>
class TRangeBox : public Box {
public:
    explicit TRangeBox(TNumberRange range, QWidget *parent = nullptr);

    [[nodiscard]] TNumberRange NumberRange() const { return m_range; }
    void stepBy(int steps) override;

    // False when the typed text is no number of this field or is beyond its
    // range; once the event has returned, the user is told, its page comes
    // forward and the text is selected. A box that refuses when left goes back
    // to its number as well.
    [[nodiscard]] bool CheckTypedValue();
    // Where no OK holds a typed text back (a calculator or a view that follows
    // the number as it changes), leaving the box or Enter with a refused text
    // tells the user and takes the box, and so what follows it, back to the
    // number it held before the typing; Enter then goes no further.
    void RefuseWhenLeft();
    // For such a box, what leaving it does, for a command that reads the
    // number before the box is left: a refused text typed since it was last
    // left is told and the number held before the typing comes back; true then.
    bool TakeBackRefusedText();
    // The number to store where no check comes first (Abbruch, a field the
    // form has switched off): the typed number when this field takes it, else
    // the number the box held before the typing, never the first digits of a slip.
    [[nodiscard]] decltype(std::declval<const Box &>().value()) KeptValue() const;
    // Without a word, puts the number held before the typing back in place of
    // a refused text.
    void ForgetRefusedText();

protected:
    [[nodiscard]] QValidator::State validate(QString &text, int &position) const override;
    [[nodiscard]] decltype(std::declval<const Box &>().value()) valueFromText(const QString &text) const override;
    void fixup(QString &text) const override;
    [[nodiscard]] QAbstractSpinBox::StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Runs Qt's own handling, which puts the last number back in place of a
    // text it cannot read, and gives the refused text back; true then.
    template<typename Handling>
    bool keepRefusedText(Handling handling);
    // The check of a typed text: true after the message for a refused one.
    bool refuseTypedText();
    // Whether a person typed a text this field refuses; the number read, if any.
    [[nodiscard]] bool holdsRefusedText(double *typedNumber = nullptr) const;

    // The typed text as a number this field holds: none for a text without a
    // number, and for a fraction where only whole numbers go.
    [[nodiscard]] std::optional<double> fieldNumber(const QString &text) const;

    TNumberRange m_range;
    // Whether a person typed into the box: only then is its number checked.
    bool m_typed = false;
    bool m_refuseWhenLeft = false;
    // The number before the typing since the box was last left with a number it takes.
    std::optional<double> m_heldBeforeTyping;
};

extern template class TRangeBox<QSpinBox>;
extern template class TRangeBox<TAmountSpinBox>;
using TRangeSpinBox = TRangeBox<QSpinBox>;
using TRangeDoubleSpinBox = TRangeBox<TAmountSpinBox>;

// False, after telling the user and selecting the typed text, when the number
// field's text is refused; true for every other widget.
[[nodiscard]] bool CheckTypedSpinValue(QWidget &widget);
// ForgetRefusedText of a number field; nothing for every other widget.
void ForgetRefusedSpinText(QWidget &widget);
