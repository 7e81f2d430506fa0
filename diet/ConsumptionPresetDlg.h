#pragma once

#include "controls/DialogFrame.h"

#include <memory>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TActivity;
class TCalculatorBox;
class TConsumptionPreset;
class TData;
class TEnergyUnitMenu;

// "Verbrauchsvorgabe bearbeiten": the name and the activities of one
// consumption preset, which may fill a day but not more, with the total
// duration, the energy per kg and the calculator for a body weight. The caller
// copies a preset into Preset() before showing and reads it back after OK.
class TConsumptionPresetDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TConsumptionPresetDlg(TData &data, QWidget *opener = nullptr);
    ~TConsumptionPresetDlg() override;

    // The working preset.
    [[nodiscard]] TConsumptionPreset &Preset() const { return *m_preset; }
    [[nodiscard]] double Weight() const;
    void SetWeight(double kilograms);

    void AddActivity();
    void EditActivity();
    void DeleteActivity();
    void ClearActivities();
    // Totals, calculator and OK after every change.
    void UpdateTotals();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *EditName;
    QListWidget *LBActivities;
    QToolButton *SBAdd;
    QToolButton *SBEdit;
    QToolButton *SBDelete;
    QToolButton *SBClear;
    QLabel *LblTime;
    QLabel *LblConsumption;
    QLabel *LblScaleUnit;
    TCalculatorBox *Calculator;
    QDoubleSpinBox *SEWeight;
    QLabel *LblCalcConsumption;
    QLabel *LblScaleUnitCalc;
    TEnergyUnitMenu *MenuScaleUnit;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    void fillRows();
    void updateButtons();
    void nameChanged();
    void unitChanged();
    // Runs the activity dialog on the activity; true after OK.
    bool runActivityDialog(TActivity &activity, bool editing);

    TData &m_data;
    std::unique_ptr<TConsumptionPreset> m_preset;
};
