#pragma once

#include "controls/DialogFrame.h"
#include "model/Activity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TData;
class TDayRangeBox;
class TPresetList;

// "Verbrauch hinzufügen": energy consumed on a range of days, as a value typed
// in, an activity of the activity table for some minutes, or a consumption
// preset of the open diet calendar, both scaled by the body weight. The caller
// makes one entry a day from Days(), Energy() and the description.
class TConsumptionDlg : public TDialogFrame {
    Q_OBJECT
public:
    TConsumptionDlg(TData &data, TPresetList &presets, QWidget *opener = nullptr,
                    const QString &tableFile = ActivityTableFileName());
    ~TConsumptionDlg() override;

    // Grams; 0 without a person or a recorded weight.
    [[nodiscard]] int Weight() const { return m_weight; }
    void SetWeight(int grams);
    void SetRange(int startDay, int endDay);
    [[nodiscard]] int StartDay() const;
    [[nodiscard]] int EndDay() const;
    [[nodiscard]] const std::vector<int> &Days() const;
    // kJ of one day, positive; 0 when nothing usable is chosen.
    [[nodiscard]] int Energy() const { return m_energy; }
    [[nodiscard]] QString Description() const;
    // The chosen preset's index into the presets; -1 without one.
    [[nodiscard]] int PresetIndex() const;
    // Minutes of the activity or of the chosen preset; a typed value has none.
    [[nodiscard]] std::int32_t Minutes() const;

    // Opens on an entry of the day: a value in kJ with its description and
    // minutes, the description choosing the activity of that name (its minutes
    // found at the weight set before when the entry has none), else the preset
    // of that name when there is one. The calendar only shows the day then.
    // Left as shown, the dialog gives the entry's energy and minutes back.
    void ShowEntry(int day, const QString &description, int energy, std::int32_t minutes);

Q_SIGNALS:
    // The presets dialog changed the presets: the diet calendar is modified.
    void PresetsModified();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *EditDescription;
    QRadioButton *RBIndividualValue;
    QRadioButton *RBActivity;
    QRadioButton *RBPreset;
    QSpinBox *SEIndividualValue;
    QLabel *LblScaleUnit;
    QComboBox *ComboCategory;
    QComboBox *ComboActivity;
    QComboBox *ComboPreset;
    QSpinBox *SETime;
    QToolButton *SBEditPresets;
    TDayRangeBox *Range;
    QLabel *LblWeight;
    QLabel *LblConsumption;
    QLabel *LblScaleUnitTotal;
    QLabel *LblDescription;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;

    void buildLayout();
    void kindChanged();
    void fillCategories();
    void categoryChanged();
    void activityChanged();
    void fillPresets();
    void recompute();
    void updateResult();
    void showWeight();
    void editPresets();
    [[nodiscard]] const TActivity *chosenActivity() const;
    // What the controls choose, for telling an entry left as shown.
    struct TChoice {
        bool Individual;
        bool Activity;
        int Value;
        int Category;
        int ActivityRow;
        int Time;
        int Preset;
        int Weight;
        QString Description;
        bool operator==(const TChoice &) const = default;
    };
    [[nodiscard]] TChoice currentChoice() const;
    [[nodiscard]] bool leftAsShown() const;
    void drawActivityRow(QPainter &painter, const QRect &rect, int row) const;
    void drawPresetRow(QPainter &painter, const QRect &rect, int row) const;

    TData &m_data;
    TPresetList &m_presets;
    std::unique_ptr<TActivityList> m_activities;
    int m_weight = 0;
    int m_energy = 0;
    bool m_editing = false;
    bool m_resetOnShow = true;
    // The entry being edited as the controls showed it, with its own values.
    struct TShownEntry {
        TChoice Choice;
        int Energy;
        std::int32_t Minutes;
    };
    std::optional<TShownEntry> m_shownEntry;
};
