#pragma once

#include "controls/DialogFrame.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCheckListBox;
class TData;
class TEnhancedEdit;
class TFoodFilter;
class TOwnerDrawComboBox;

// "Filter für die Lebensmitteltabelle": edits the criteria of a food filter of
// its own. The caller copies the food table's filter into Filter(), shows the
// dialog and on OK copies Filter() back. Filters load from and save to ".flt"
// files.
class TFoodFilterDlg : public TDialogFrame {
    Q_OBJECT
public:
    // The four buttons beside a check list, by their tags.
    enum class TTickButton { CheckAll = 0, CheckSelected = 1, UncheckSelected = 2, UncheckAll = 3 };

    TFoodFilterDlg(TData &data, QWidget *opener);
    ~TFoodFilterDlg() override;

    [[nodiscard]] TFoodFilter &Filter() const { return *m_filter; }

    void ShowFilter();
    void StoreFilter();

protected:
    void Closing(int result) override;
    // The caller has set Filter() by now.
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *EditName;
    TOwnerDrawComboBox *ComboDealer;
    TOwnerDrawComboBox *ComboCharacter;
    QLineEdit *EditManufacturer;
    QLineEdit *EditTrademark;
    QCheckBox *CBMinCost;
    TEnhancedEdit *EditMinCost;
    QCheckBox *CBMaxCost;
    TEnhancedEdit *EditMaxCost;
    QCheckBox *CBMinCalValue;
    TEnhancedEdit *EditMinCalValue;
    QCheckBox *CBMaxCalValue;
    TEnhancedEdit *EditMaxCalValue;
    QCheckBox *CBMinAlcContent;
    TEnhancedEdit *EditMinAlcContent;
    QCheckBox *CBMaxAlcContent;
    TEnhancedEdit *EditMaxAlcContent;
    QCheckBox *CBStockOnly;
    QRadioButton *RBFlagsMatch;
    QRadioButton *RBFlagsDontMatch;
    TCheckListBox *CLFlags;
    QRadioButton *RBContainsFV;
    QRadioButton *RBNotContainsFV;
    TCheckListBox *CLFoodValues;
    QToolButton *SBCheckAllValues;
    QToolButton *SBCheckSelectedValues;
    QToolButton *SBUncheckSelectedValues;
    QToolButton *SBUncheckAllValues;
    QRadioButton *RBContainsAllergen;
    QRadioButton *RBNotContainsAllergen;
    TCheckListBox *CLAllergens;
    QToolButton *SBCheckAllAllergens;
    QToolButton *SBCheckSelectedAllergens;
    QToolButton *SBUncheckSelectedAllergens;
    QToolButton *SBUncheckAllAllergens;
    QToolButton *SBLoad;
    QToolButton *SBSave;
    QToolButton *SBReset;
    QCheckBox *CBFilterActive;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void createControls();
    QWidget *createCriteria();
    QWidget *createLists();
    void connectControls();
    void fillLists();
    void SBLoadClick();
    void SBSaveClick();
    void SBResetClick();

    TData &m_data;
    std::unique_ptr<TFoodFilter> m_filter;
};
