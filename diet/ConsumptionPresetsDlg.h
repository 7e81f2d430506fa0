#pragma once

#include "controls/DialogFrame.h"

#include <vector>

class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QToolButton;
class TConsumptionPresetDlg;
class TCalculatorBox;
class TData;
class TPresetList;
class TRadioGroup;

// "Verbrauchsvorgaben bearbeiten": the consumption presets of the open diet
// calendar, changed in place, with each preset's energy per kg and its day
// energy for the calculator's body weight. Closes with Rejected; the caller
// reads Modified() and Weight().
class TConsumptionPresetsDlg : public TDialogFrame {
    Q_OBJECT
public:
    TConsumptionPresetsDlg(TData &data, TPresetList &presets, QWidget *opener = nullptr);
    ~TConsumptionPresetsDlg() override;

    // Set by every change that happened since the dialog was shown.
    [[nodiscard]] bool Modified() const { return m_modified; }
    [[nodiscard]] double Weight() const;
    void SetWeight(double kilograms);

    void Add();
    void Edit();
    void Duplicate();
    void Delete();
    void Clear();
    // Takes presets over from another diet calendar through the take-over box.
    void TakeOver();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *LBPresets;
    QToolButton *SBAdd;
    QToolButton *SBEdit;
    QToolButton *SBDuplicate;
    QToolButton *SBDelete;
    QToolButton *SBClear;
    QToolButton *SBImport;
    TCalculatorBox *Calculator;
    QDoubleSpinBox *SEWeight;
    TRadioGroup *RGScaleUnit;
    QPushButton *BtnClose;

    void buildLayout();
    void fillRows();
    void updateButtons();
    [[nodiscard]] std::vector<int> selectedRows() const;
    // The editor on a preset (none: an empty one); true after OK, with the weight taken back.
    bool runEditor(TConsumptionPresetDlg &editor);
    void appendPreset(const TConsumptionPresetDlg &editor);
    void unitChanged();

    TData &m_data;
    TPresetList &m_presets;
    bool m_modified = false;
};
