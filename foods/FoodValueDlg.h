#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogFrame.h"
#include "model/FoodValues.h"

#include <QColor>

#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class TFoodValueGrid;

// The value grid's pop-up commands.
enum class TFoodValueAction { ActCalculate, ActCopy, ActPaste, ActClear, Count };

// "Nährwerte": the 26 nutrient values of a recipe, food or food list per
// portion. Editing, it clears, copies and pastes the values over the system
// clipboard and lets the open recipe editor recalculate them; view-only, it
// just shows them. The caller fills Values() and the labels, offers the
// calculation or not, and takes Values() after OK.
class TFoodValueDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TFoodValueDlg(QWidget *opener = nullptr);
    ~TFoodValueDlg() override;

    [[nodiscard]] TFoodValues &Values() { return m_values; }
    [[nodiscard]] std::uint16_t NumPortions() const { return m_numPortions; }
    // 0 shows "-".
    void SetNumPortions(std::uint16_t count);
    [[nodiscard]] double WeightPerPortion() const { return m_weightPerPortion; }
    // Whole grams with the thousands point and " Gramm"; 0 or less shows "unbekannt".
    void SetWeightPerPortion(double grams);
    [[nodiscard]] bool ViewOnly() const { return m_viewOnly; }
    void SetViewOnly(bool viewOnly);
    // The name and, when valid, the colour of its group.
    void SetDatasetName(const QString &name, const QColor &color = QColor());
    // The caption before the name: "Rezept:", "Lebensmittel:" and the like.
    void SetDescription(const QString &caption);
    // "Berechnen", for values the caller can compute.
    void OfferCalculation(bool visible, bool enabled);
    [[nodiscard]] int UnitRow() const;
    [[nodiscard]] TFoodValueGrid &GridValues() const { return *m_grid; }

    void Calculate();
    void CopyValues();
    void PasteValues();
    void ClearValues();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *LblDescr;
    QLabel *LblDatasetName;
    QLabel *LblNumPortions;
    QLabel *LblWeightPerPortion;
    QPushButton *BtnCalculate;

    void CreateActions();
    void UpdateActions();
    QWidget *createBody();

    TFoodValues m_values;
    std::uint16_t m_numPortions = 0;
    double m_weightPerPortion = 0;
    bool m_viewOnly = false;

    TFoodValueGrid *m_grid;
    QToolButton *m_sbCopy;
    QToolButton *m_sbPaste;
    QPushButton *m_btnClear;
    QPushButton *m_btnOK;
    QPushButton *m_btnCancel;
    QPushButton *m_btnClose;
    TActionTable<TFoodValueAction> m_actions;
};

// The weight label's text: "1.234 Gramm" (rounded half to even), or "unbekannt".
[[nodiscard]] QString PortionWeightText(double grams);
