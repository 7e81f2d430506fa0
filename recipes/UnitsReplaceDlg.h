#pragma once

#include "controls/DialogFrame.h"
#include "recipes/UnitsReplaceModel.h"
#include "util/WindowServices.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TEnhancedEdit;
class TQZLabel;

// The modal list in which the user corrects units that are no scale unit's
// name and replaces ingredient names that are not in the food table. It
// changes no recipe: the caller applies the ticked rows after OK. Rows are
// numbered in the order they were added, whatever order the list shows.
class TUnitsReplaceDlg : public TDialogFrame, public TUnitsReplaceDialog {
    Q_OBJECT
public:
    // 0 units only, 1 names only, 2 names and units.
    enum TMode { Units = 0, Names = 1, NamesAndUnits = 2 };

    explicit TUnitsReplaceDlg(QWidget *opener = nullptr);
    ~TUnitsReplaceDlg() override;

    void SetMode(int mode) { m_mode = mode; }
    [[nodiscard]] int Mode() const { return m_mode; }

    // The new row's number.
    int AddEntry(const QString &name, const QString &unitText, TReplaceKind kind, const TScaleUnit *scaleUnit,
                 double amount);
    [[nodiscard]] TReplaceEntry Entry(int row) const { return m_rows->Entry(row); }
    [[nodiscard]] TUnitsReplaceModel &Rows() const { return *m_rows; }

    // TUnitsReplaceDialog
    void SetRecipeText(const QString &text) override;
    [[nodiscard]] int RowCount() const override { return m_rows->Count(); }
    // Gives no entry to change: a row changes only through the dialog.
    TUnitsReplaceEntry *AddEntry(const QString &ingredientName, const QString &unitText, int fieldCode,
                                 const TScaleUnit *scaleUnit, double amount) override;
    // The row as it stands, valid until the next call.
    [[nodiscard]] const TUnitsReplaceEntry *FindEntryByUnit(const QString &unitText) const override;
    bool Execute() override;

    // Columns by mode, widths, caption and symbol, as showing does.
    void ArrangeColumns();
    // Ticks or unticks a row; refused for a row without a usable unit.
    bool SetChecked(int row, bool checked);
    // Opens the in-place control of the cell, as a click does.
    void EditCell(int row, int column);
    // The last row without a usable unit, selected alone.
    void FindNext();
    [[nodiscard]] int SelectedRow() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TQZLabel *LblRecipe;
    TQZLabel *LblState;
    QLabel *ImgUnits;
    QLabel *ImgNames;
    QTableView *VTIngredients;
    QComboBox *ComboFoods;
    TEnhancedEdit *EditAmount;
    QComboBox *ComboUnits;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnFindNext;

    void fillUnitChoices();
    void updateState();
    void hideEditors();
    void placeOverCell(QWidget *control, int row, int column, bool fullWidth);
    void chooseUnit(int index);
    void chooseFood(int index);
    void enterAmount();
    // The amount typed into the open amount edit goes into its row; false without one.
    bool takeAmount();

    int m_mode = Units;
    TUnitsReplaceModel *m_rows;
    // The row whose cell an in-place control edits, or -1.
    int m_editRow = -1;
    bool m_foodsStartWithOldName = false;
    // The row FindEntryByUnit found last.
    mutable TUnitsReplaceEntry m_found;
    // The state line as last shown: all units known, and any row ticked.
    std::optional<std::pair<bool, bool>> m_shownState;
};

// Makes the dialog for the data module's unit correction after an import.
[[nodiscard]] std::unique_ptr<TUnitsReplaceDialog> CreateUnitsReplaceDialog();
