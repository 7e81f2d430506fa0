#pragma once

#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"
#include "model/SetAction.h"

class QLabel;
class TCheckListBox;
class TRadioGroup;

// "Eigenschaften ändern": ticks the four food properties, item i for bit i,
// and the action that applies them to the chosen foods.
class TFoodFlagsDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFoodFlagsDlg(QWidget *opener = nullptr);
    ~TFoodFlagsDlg() override;

    void SetFlags(TFoodFlags flags);
    [[nodiscard]] TFoodFlags GetFlags() const;
    // How the ticked flags change the foods' own.
    [[nodiscard]] TSetAction Action() const;
    void SetAction(TSetAction action);

private:
    QLabel *LblListCaption;
    TCheckListBox *CLFlags;
    TRadioGroup *RGAction;
};
