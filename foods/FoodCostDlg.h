#pragma once

#include "controls/DialogFrame.h"

class TEnhancedEdit;

// "Preise anpassen": the factor by which the chosen foods' prices change. It
// takes no negative number; 0 is allowed.
class TFoodCostDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFoodCostDlg(QWidget *opener = nullptr);
    ~TFoodCostDlg() override;

    [[nodiscard]] double Factor() const;

private:
    TEnhancedEdit *EditFactor;
};

