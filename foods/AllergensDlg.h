#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "model/FoodTypes.h"
#include "model/SetAction.h"
#include "util/slots/FoodSlots.h"

#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TCheckListBox;
class TRadioGroup;

// The allergen list's pop-up commands.
enum class TAllergensAction { ActCheckAll, ActUncheckAll, Count };

// "Allergene bearbeiten": ticks the 16 allergens, item i for bit i. The caller
// sets the mode, the ticks, the action and which symbol shows, and reads the
// ticks and the action after OK. View-only, it shows the ticks and lets none
// change.
class TAllergensDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TAllergensDlg(QWidget *opener = nullptr);
    ~TAllergensDlg() override;

    [[nodiscard]] TAllergensMode Mode() const { return m_mode; }
    // Fills the list again, every item unticked, and shows the food or the recipe symbol.
    void SetMode(TAllergensMode mode);
    void SetAllergens(TAllergens allergens);
    [[nodiscard]] TAllergens GetAllergens() const;
    // How the ticked allergens change the items' own.
    [[nodiscard]] TSetAction Action() const;
    void SetAction(TSetAction action);
    [[nodiscard]] bool ViewOnly() const { return m_viewOnly; }
    void SetViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    // The ticks recorded when a view-only dialog showed.
    [[nodiscard]] TAllergens InitialChecks() const { return m_initialChecks; }

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TCheckListBox *CLAllergens;
    TRadioGroup *RGAction;
    QLabel *LblHint;
    QToolButton *SBCheckSelectedGroups;
    QToolButton *SBUncheckSelectedGroups;
    QLabel *ImgRecipe;
    QLabel *ImgFood;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnClose;

    void SetAllChecked(bool checked);
    void ClickCheck();
    void UpdateOkButton();

    TAllergensMode m_mode = TAllergensMode::Recipes;
    bool m_viewOnly = false;
    TAllergens m_initialChecks;
    TActionTable<TAllergensAction> m_actions;
};
