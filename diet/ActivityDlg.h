#pragma once

#include "controls/DialogFrame.h"
#include "model/Activity.h"

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCalculatorBox;
class TData;
class TEnergyUnitMenu;

// "Tätigkeit bearbeiten": one activity of a consumption preset, chosen from the
// activity table by category and activity, or typed in as "[individuell]" with
// a description and an energy per hour and kg, and its duration in minutes.
class TActivityDlg : public TDialogFrame {
    Q_OBJECT
public:
    static inline const QString Individual = QStringLiteral("[individuell]");

    // The activity table is read from tableFile; without the file only the
    // individual choice exists.
    TActivityDlg(TData &data, QWidget *opener = nullptr, const QString &tableFile = ActivityTableFileName());
    ~TActivityDlg() override;

    [[nodiscard]] const TActivityList &ActivityTable() const { return *m_table; }
    // kJ per kg of body weight for the whole duration.
    [[nodiscard]] double ActivityEnergy() const { return m_activityEnergy; }
    [[nodiscard]] bool IsIndividual() const;
    [[nodiscard]] double Weight() const;
    void SetWeight(double kilograms);

    // Opens on an activity of a preset: its category and activity from the
    // table, or its description with the hourly rate it was made with.
    void ShowActivity(const TActivity &activity);
    // The choice into an activity of a preset: category and name (none and the
    // description for an individual one), energy and duration.
    void StoreActivity(TActivity &activity) const;

private:
    QComboBox *ComboCategory;
    QComboBox *ComboActivity;
    QLabel *LblDescription;
    QLineEdit *EditDescription;
    QDoubleSpinBox *SEIndividualValue;
    QLabel *LblScaleUnitHour;
    QSpinBox *SETime;
    QLabel *LblConsumption;
    QLabel *LblScaleUnitTotal;
    TCalculatorBox *Calculator;
    QDoubleSpinBox *SEWeight;
    QLabel *LblCalcConsumption;
    QLabel *LblScaleUnitCalc;
    TEnergyUnitMenu *MenuScaleUnit;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    void fillCategories();
    void categoryChanged();
    void fillActivities();
    void activityChanged();
    void individualValueChanged();
    void energyChanged();
    void unitChanged();
    void setShownRate(double kilojoulesPerHour);

    TData &m_data;
    std::unique_ptr<TActivityList> m_table;
    QFormLayout *m_form = nullptr;
    // The rate the energy is computed from, at full precision: the edit shows it
    // with one decimal.
    double m_hourlyRate = 0.0;
    double m_activityEnergy = 0.0;
    bool m_settingRate = false;
};
