#pragma once

#include "foods/FoodValueGridModel.h"

#include <QTableView>

class QListWidget;
class QListWidgetItem;
class TFoodValueDelegate;

// The nutrient grid of the nutrient values dialog and the food editor: a title
// column in the colours of the nutrient groups, the value column whose editor
// reads what is typed as the cell is left, and a unit column whose cells open
// the unit list "mg"/"g". The row units come from the per-user settings file when the grid is
// made; its owner saves them when it closes.
class TFoodValueGrid : public QTableView {
    Q_OBJECT
public:
    explicit TFoodValueGrid(QWidget *parent = nullptr);
    ~TFoodValueGrid() override;

    [[nodiscard]] TFoodValueGridModel &Model() const { return *m_model; }
    void SetValues(TFoodValues *values);
    // Display only: whole rows are selected, nothing is edited, the unit list stays shut.
    void SetViewOnly(bool viewOnly);
    [[nodiscard]] bool ViewOnly() const { return m_model->ReadOnly(); }

    // Shows every stored value again, the open editor's text included.
    void FillValueGrid();
    // Stores what was typed into the open cell; false, after the form's message
    // with the cell keeping its text, when the text is refused.
    [[nodiscard]] bool CommitTypedValue();
    // The open cell shows its stored value again, dropping what was typed: a
    // cancelled dialog neither stores nor refuses it as it closes.
    void DropTypedValue();
    // False, after telling the user and opening the cell, when what was typed
    // is refused or a nutrient holds more than its row's range (in 100 g, at
    // most the 100 g).
    [[nodiscard]] bool ValuesInRange();
    bool SaveValueUnits() const;

    // The row whose unit cell was pressed, -1 when none.
    [[nodiscard]] int UnitRow() const { return m_unitRow; }
    [[nodiscard]] QListWidget *UnitList() const { return m_unitList; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void showUnitList(int row);
    void unitChosen(QListWidgetItem *item);
    [[nodiscard]] int editColumn() const;

    TFoodValueGridModel *m_model;
    TFoodValueDelegate *m_delegate;
    QListWidget *m_unitList;
    int m_unitRow = -1;
};
