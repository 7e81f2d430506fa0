#pragma once

#include "controls/DialogFrame.h"

#include <cstdint>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TQZDateEdit;

// "Gewicht hinzufügen" / "Gewicht bearbeiten": one dated body weight of a
// person, not before the person's birthday.
class TWeightDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TWeightDlg(QWidget *opener = nullptr);

    void SetPersonName(const QString &name);
    // The earliest date allowed; -50000 for none.
    void SetMinDay(double day);
    void SetDay(std::int32_t day);
    // The whole day of the date, -50000 while the date is empty.
    [[nodiscard]] std::int32_t Day() const;
    void SetGrams(std::int32_t grams);
    [[nodiscard]] std::int32_t Grams() const;
    void accept() override;

private:
    QLabel *LblPerson;
    TQZDateEdit *DEDate;
    QDoubleSpinBox *SEWeight;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
