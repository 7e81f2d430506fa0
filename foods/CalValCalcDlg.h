#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"
#include "model/FileResult.h"
#include "model/FoodValues.h"

#include <QModelIndex>

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeView;
class TCellTypingOffer;
class TData;
class TFood;
class TIngredient;
class TModelPickLists;
class TNodeTreeModel;
class TRadioGroup;
struct TNodeData;

// The food list's pop-up commands.
enum class TCalValCalcAction { ActAdd, ActFromRecipe, ActDelete, ActEdit, ActRowValues, ActClear, Count };

// "Brennwertrechner": adds up the energy of a free list of foods with amounts.
// Each row shows its weight and energy, the bottom line the energy of the list
// or of any amount of it; the nutrient values of the list or of one row can be
// shown. Lists are kept in food list files (".flf"). The last list is loaded
// again the next time the window shows.
class TCalValCalcDlg : public TDialogFrame {
    Q_OBJECT
public:
    // The list's columns.
    enum TColumn { ColAmount = 0, ColUnit, ColName, ColWeight, ColEnergy, ColumnCount };

    explicit TCalValCalcDlg(TData &data, QWidget *opener = nullptr);
    ~TCalValCalcDlg() override;

    // Missing, WrongKind and a header cut short leave the list as it was; a
    // file cut inside its rows keeps the rows read.
    [[nodiscard]] TFileResult LoadFromFile(const QString &fileName);
    [[nodiscard]] TFileResult SaveToFile(const QString &fileName) const;

    // A row of the ingredient and its food (may be none) after the given row,
    // or at the end; the totals follow and the list counts as modified.
    QModelIndex AddRow(const QModelIndex &after, const TIngredient &ingredient, const TFood *food);

    [[nodiscard]] QString FileName() const { return FFileName; }
    [[nodiscard]] bool Modified() const;
    [[nodiscard]] int TotalWeight() const { return FTotalWeight; }
    [[nodiscard]] int TotalEnergy() const { return FTotalEnergy; }
    [[nodiscard]] bool ShowKCal() const { return FShowKCal; }
    [[nodiscard]] const TFoodValues &SumValues() const { return FSumValues; }
    [[nodiscard]] TNodeTreeModel &Rows() const { return *m_rows; }
    // The rows chosen in the list, in list order.
    [[nodiscard]] QModelIndexList SelectedRows() const;
    [[nodiscard]] QString HelpTopic() const override;

    // The commands of the buttons and the popup menu.
    void BtnAddClick();
    void BtnFromRecipeClick();
    void BtnDeleteClick();
    void BtnEditClick();
    void BtnRowValuesClick();
    void BtnListValuesClick();
    void BtnClearClick();
    void BtnLoadClick();
    // True when the list was saved.
    bool BtnSaveClick();

    // Closing asks about unsaved changes and remembers the list's file.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    // The window has no F1 of its own; its help is the button's.
    void keyPressEvent(QKeyEvent *event) override;
    // Ctrl+Insert adds, Ctrl+Delete deletes and Enter edits in the list.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QTreeView *VTIngredients;
    QPushButton *BtnAdd;
    QPushButton *BtnFromRecipe;
    QPushButton *BtnDelete;
    QPushButton *BtnEdit;
    QPushButton *BtnRowValues;
    QPushButton *BtnClear;
    TRangeSpinBox *SEAmount;
    QLabel *LblSumValue;
    QPushButton *BtnListValues;
    TRadioGroup *RGScaleUnit;
    QPushButton *BtnLoad;
    QPushButton *BtnSave;
    QPushButton *BtnClose;

    void createControls();
    void createPopupMenu();
    // AddRow without totals and modified mark, for rows read from a file.
    QModelIndex InsertRow(const QModelIndex &after, const TIngredient &ingredient, const TFood *food);
    void FormShow();
    // Weight, energy and their texts of the row from its amount, unit and food.
    void UpdateRowValues(TNodeData &row) const;
    void UpdateEnergyText(TNodeData &row) const;
    void UpdateTotals();
    void SEAmountChange();
    void RGScaleUnitClick();
    void RowEdited(const QModelIndex &index);
    void SetModified(bool modified);
    void UpdateCaption();
    void UpdateButtons();
    void SelectOnly(const QModelIndex &row);
    // The save question before the list is emptied or replaced; false when a
    // chosen save failed.
    bool SaveBeforeReplacing();
    [[nodiscard]] TFood *RowFood(const TNodeData &row) const;
    [[nodiscard]] QString ListFileTitle() const;

    TData &m_data;
    TNodeTreeModel *m_rows;
    std::unique_ptr<TModelPickLists> m_pickLists;
    // Typing into a cell offers the save.
    TCellTypingOffer *m_cellTyping = nullptr;
    QString FFileName;
    int FTotalWeight = 0;
    int FTotalEnergy = 0;
    bool FTotalsValid = false;
    TFoodValues FSumValues;
    bool FShowKCal = false;
    bool m_shown = false;
    TActionTable<TCalValCalcAction> m_actions;
};
