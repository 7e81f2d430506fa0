#pragma once

#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"
#include "model/RecipeFilter.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TCheckListBox;
class TData;
class TDropdownCheckList;
class TEnhancedEdit;
class TOwnerDrawComboBox;
class TQZDateEdit;

// What the dialog's criteria are for: the recipe list's filter, the presets of
// the meal-plan generator, or those of recipe proposals.
enum class TRecFilterMode : std::uint8_t { ListFilter = 0, MealPlan = 1, Proposals = 2 };

// The four buttons beside a check list: all, exactly the marked, the marked
// off, none (in the order of their tags).
struct TCheckListButtons {
    QToolButton *CheckAll = nullptr;
    QToolButton *CheckSelected = nullptr;
    QToolButton *UncheckSelected = nullptr;
    QToolButton *CheckNone = nullptr;
};

// Edits the criteria of a recipe filter of its own. The caller copies its filter
// into Filter(), sets the mode (and in mode 1 the start date), shows the dialog
// and on OK takes Filter() and, in mode 1, the dates, GetMenuTypes and
// GetCourses. Filters can be saved to and loaded from ".flt" files. The meal-plan
// keys of the dialog live in the per-user section "Recipelist_Filter".
class TRecFilterDlg : public TDialogFrame {
    Q_OBJECT
public:
    TRecFilterDlg(TData &data, QWidget *opener);
    ~TRecFilterDlg() override;

    [[nodiscard]] TRecipeFilter &Filter() { return m_filter; }
    [[nodiscard]] TRecFilterMode Mode() const { return m_mode; }
    void SetMode(TRecFilterMode mode) { m_mode = mode; }

    void FilterToControls();
    void ControlsToFilter();
    // Bit i for the checked course i (a recipe type).
    [[nodiscard]] std::uint8_t GetCourses() const;
    // Bit m for the checked meal m (1 to 5); bit 0 stays clear.
    [[nodiscard]] std::uint8_t GetMenuTypes() const;
    // Whole days of the two meal-plan dates; 0 for an empty field.
    [[nodiscard]] std::int32_t StartDay() const;
    [[nodiscard]] std::int32_t EndDay() const;
    [[nodiscard]] int PlanDuration() const { return m_planDuration; }
    // The first day of the meal plan to build.
    void SetStartDay(std::int32_t day);
    // A recipe may come more than once in the plan.
    [[nodiscard]] bool AllowDuplicates() const;
    // How many proposals to make.
    [[nodiscard]] int AdviceCount() const;

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void Closing(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    TCheckListButtons GroupButtons;
    TCheckListButtons OriginButtons;
    TCheckListButtons IngredientButtons;
    QLineEdit *EditName;
    TCheckListBox *CLBGroups;
    TCheckListBox *CLBOrigins;
    TCheckListBox *CLBIngredients;
    QRadioButton *RBIngredientsIn;
    QRadioButton *RBIngredientsOut;
    QRadioButton *RBIngredientsAnd;
    QRadioButton *RBIngredientsOr;
    QComboBox *ComboSupplement;
    TDropdownCheckList *CLPersons;
    QLabel *LblTypes;
    TCheckListBox *CLTypes;
    TCheckListBox *CLFlags;
    QRadioButton *RBFlagsInclude;
    QRadioButton *RBFlagsExclude;
    TCheckListBox *CLAllergens;
    QRadioButton *RBAllergensInclude;
    QRadioButton *RBAllergensExclude;
    QCheckBox *CBMinRating;
    TOwnerDrawComboBox *ComboMinRating;
    QCheckBox *CBMaxRating;
    TOwnerDrawComboBox *ComboMaxRating;
    QCheckBox *CBMinSkill;
    TOwnerDrawComboBox *ComboMinSkill;
    QCheckBox *CBMaxSkill;
    TOwnerDrawComboBox *ComboMaxSkill;
    QCheckBox *CBMinCalValue;
    TEnhancedEdit *EditMinCalValue;
    QCheckBox *CBMaxCalValue;
    TEnhancedEdit *EditMaxCalValue;
    QCheckBox *CBMinCost;
    TEnhancedEdit *EditMinCost;
    QCheckBox *CBMaxCost;
    TEnhancedEdit *EditMaxCost;
    QCheckBox *CBMinAlcContent;
    TEnhancedEdit *EditMinAlcContent;
    QCheckBox *CBMaxAlcContent;
    TEnhancedEdit *EditMaxAlcContent;
    QCheckBox *CBTime;
    TEnhancedEdit *EditTime;
    TQZDateEdit *DEUsedFromDate;
    TQZDateEdit *DEUsedToDate;
    TQZDateEdit *DEEditedFromDate;
    TQZDateEdit *DEEditedToDate;
    QCheckBox *CBHasLink;
    QCheckBox *CBPublicOnly;
    QCheckBox *CBModifiedOnly;
    QFrame *BvDivider;
    QWidget *PanelMenu;
    TQZDateEdit *DEStartDate;
    TQZDateEdit *DEEndDate;
    TDropdownCheckList *DCLMenutypes;
    TDropdownCheckList *DCLCourses;
    QCheckBox *CBAllowDuplicates;
    QPushButton *BtnSettings;
    QWidget *PanelAdvice;
    TRangeSpinBox *SEAdviceCount;
    QToolButton *SBLoad;
    QToolButton *SBSave;
    QCheckBox *CBFilterActive;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void createControls();
    void arrangeControls();
    void connectControls();
    void fillLists();
    void readSettings();
    void writeSettings() const;
    void SBLoadClick();
    void SBSaveClick();
    void DEStartDateChange();
    // Puts the filter's value into the edit when it is 0 or more, else empties it.
    static void ShowBound(TEnhancedEdit &edit, double value);

    TData &m_data;
    TRecipeFilter m_filter;
    TRecFilterMode m_mode = TRecFilterMode::ListFilter;
    int m_planDuration = 1;
};
