#pragma once

#include "controls/DialogFrame.h"
#include "model/DataList.h"

#include <QColor>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TCheckListBox;
class TData;
class TFood;
class TFoodFilter;

// "Lebensmittel auswählen": chooses foods of the data module's food table.
// The single list picks one food by a typed part of its name; the check list
// ticks the foods that pass FoodFilter. OK, Cancel, and Yes for
// "&Einkaufsliste". The food names are taken when the dialog is made, so it
// must not outlive a change of the food table.
class TFoodSelectDlg : public TDialogFrame {
    Q_OBJECT
public:
    // The four buttons beside the check list, by their tags.
    enum class TTickButton { CheckAll = 0, CheckSelected = 1, UncheckSelected = 2, UncheckAll = 3 };

    explicit TFoodSelectDlg(TData &data, QWidget *opener = nullptr);
    ~TFoodSelectDlg() override;

    [[nodiscard]] bool CheckListMode() const { return m_checkListMode; }
    void SetCheckListMode(bool checkListMode) { m_checkListMode = checkListMode; }
    // Made active with the dialog; the caller sets the criteria before FillList.
    [[nodiscard]] TFoodFilter &FoodFilter() const { return *m_foodFilter; }
    [[nodiscard]] const TNameList &FoodNames() const { return m_foodNames; }
    // "Leere Lebensmittel-Vorräte": the check list of used-up foods, closed by
    // "S&chließen" or "&Einkaufsliste"; FillList is still the caller's.
    void SetUpAsEmptyStocks();

    // The list of the current mode; the single list also fills itself when
    // shown and whenever the typed text changes.
    void FillList();
    // The food of the selected row of the single list; none without one.
    [[nodiscard]] TFood *GetSelectedFood() const;
    [[nodiscard]] int TickedRowCount() const;
    // The rows of the check list, and the food positions the ticked ones carry.
    [[nodiscard]] int ListedCount() const;
    [[nodiscard]] std::vector<int> TickedFoodIndexes() const;
    // The recipe the chosen food is for, in its group's colour when it has one.
    void ShowRecipeName(const QString &name, const QColor &color = {});
    void ApplyTickButton(TTickButton button);

    [[nodiscard]] QString HelpTopic() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *LblRecipeNameDescr;
    QLabel *LblRecipeName;
    QLabel *LblFilterDescr;
    QLineEdit *EditFilter;
    QListWidget *LBFoods;
    TCheckListBox *CLBFoods;
    QToolButton *SBCheckAll;
    QToolButton *SBCheckSelected;
    QToolButton *SBUncheckSelected;
    QToolButton *SBUncheckAll;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnClose;
    QPushButton *BtnAdd;

    QWidget *createSingleList();
    QWidget *createCheckList();
    void FillCheckList();
    void FillSingleList();
    void UpdateTickedButtons();
    void SingleListSelect();
    void SingleListDoubleClick();

    TData &m_data;
    bool m_checkListMode = false;
    TNameList m_foodNames;
    std::unique_ptr<TFoodFilter> m_foodFilter;
    QWidget *m_singlePanel = nullptr;
    QWidget *m_checkPanel = nullptr;
};
