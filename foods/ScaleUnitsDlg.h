#pragma once

#include "controls/DialogFrame.h"
#include "controls/RangeSpinBox.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class TData;
class TScaleUnit;

// The table of units of measure, read-only, narrowed to the allowed origins,
// with a converter for the selected unit, the import of a CSV unit table and
// the unit-table document.
class TScaleUnitsDlg : public TDialogFrame {
    Q_OBJECT
public:
    explicit TScaleUnitsDlg(TData &data, QWidget *opener = nullptr);
    ~TScaleUnitsDlg() override;

    // Refills the table; unticking the only ticked box ticks the other.
    void OriginClicked(QCheckBox *clicked);
    void ImportUnits();
    // The ticks of "deutsch/europäisch" and "englisch/amerikanisch".
    void SetShownOrigins(bool european, bool american);
    [[nodiscard]] bool ShowsEuropean() const;
    [[nodiscard]] bool ShowsAmerican() const;
    // The selected row's unit, none without one.
    [[nodiscard]] const TScaleUnit *SelectedUnit() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidget *VTUnits;
    QGroupBox *GBUnitOrigins;
    QCheckBox *CBUnitOriginEurope;
    QCheckBox *CBUnitOriginUSA;
    QGroupBox *GBCalculator;
    TRangeSpinBox *SESrcAmount;
    QLabel *LblSrcUnit;
    QLabel *LblTgtAmount;
    QComboBox *ComboTgtUnit;
    QPushButton *BtnClose;
    QPushButton *BtnExport;
    QPushButton *BtnImport;

    void fillTable();
    void rowSelected();
    void sourceChanged();
    void convert();

    TData &m_data;
};

// The converter's result for amount units of source in units of target: by
// the solid weights when both define one, else by the fluid weights; "ca. "
// when exactly one weight is approximate; "-" without a usable target weight.
[[nodiscard]] QString UnitConversionText(const TScaleUnit &source, const TScaleUnit &target, double amount);
