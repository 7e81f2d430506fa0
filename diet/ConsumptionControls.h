#pragma once

#include "controls/ActionMaker.h"
#include "controls/DialogButtons.h"
#include "controls/NumberRange.h"
#include "controls/SpeedButton.h"

#include <QGroupBox>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <functional>

class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TActivityList;
class TData;
struct TPresetRowTexts;

// Controls the presets list, the preset editor and the activity dialog share.

// A number edit of the calculators and rates: one decimal, German whatever the
// system locale is, right-aligned; OK refuses a number beyond the range.
[[nodiscard]] QDoubleSpinBox *MakeDecimalEdit(const QString &name, double step,
                                              TNumberRange range = NumberRange::DietEntry);

// A speed button beside a list that runs the dialog's command.
template <typename Dialog>
QToolButton *MakeListButton(Dialog *dialog, const QString &name, const QString &text, const QString &hint,
                            void (Dialog::*command)())
{
    QToolButton *button = MakeSpeedButton(name, text, hint);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ConnectCheckedCommand(*button, *dialog, [dialog, command] { (dialog->*command)(); });
    return button;
}
// A whole-number edit of the consumption and intake dialogs, right-aligned; OK
// refuses a number beyond the range.
[[nodiscard]] QSpinBox *MakeAmountEdit(const QString &name, int step, TNumberRange range = NumberRange::DietEntry);
[[nodiscard]] QRadioButton *MakeRadioButton(const QString &name, const QString &text, const QString &hint = QString());
// A right-aligned label of a computed value ("0,0" at first).
[[nodiscard]] QLabel *MakeValueLabel(const QString &name, const QString &hint = QString());
// The field with its unit label behind it, in one form row.
[[nodiscard]] QWidget *WithUnit(QWidget *field, QWidget *unit);

// The keys of the lists press the buttons: Alt+Enter edits, Del deletes, Ins
// adds, each while its button is enabled. True when the key was one of them.
bool PressButtonForListKey(const QEvent &event, QToolButton *add, QToolButton *edit, QToolButton *remove);

// The group box " Rechner ": the body weight and, where shown, the energy it
// uses in the unit shown.
class TCalculatorBox : public QGroupBox {
public:
    explicit TCalculatorBox(bool showsEnergy);

    // Its parts, which the dialog holding it reads and fills.
    [[nodiscard]] QDoubleSpinBox *WeightEdit() const { return SEWeight; }
    [[nodiscard]] QLabel *ConsumptionLabel() const { return LblCalcConsumption; }
    [[nodiscard]] QLabel *UnitLabel() const { return LblScaleUnitCalc; }

private:
    QDoubleSpinBox *SEWeight;
    QLabel *LblCalcConsumption;
    QLabel *LblScaleUnitCalc;
};

// The items of the energy-unit menu, one per unit.
enum class TEnergyUnitAction { MItemUnitJoule, MItemUnitCalories, Count };

// The energy-unit menu that a click on an energy label opens: choosing an
// item switches the program's energy unit through the data module, which
// tells every open window; the item of the unit in use is ticked.
class TEnergyUnitMenu : public QMenu {
    Q_OBJECT
public:
    TEnergyUnitMenu(TData &data, QWidget *parent);

    void OpenOnClick(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TActionTable<TEnergyUnitAction> m_actions;
};

// The fixed 16-pixel rows of the owner-drawn lists: the delegate fills the
// background and sets the pen in the highlight or window colours, the dialog
// draws the texts.
class TConsumptionRowDelegate : public QStyledItemDelegate {
public:
    using TPainter = std::function<void(QPainter &painter, const QRect &rect, int row)>;

    TConsumptionRowDelegate(TPainter painter, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TPainter m_painter;
};

// A presets row: the name, the energy per kg and the day energy in right-aligned columns.
void DrawPresetRow(QPainter &painter, const QRect &rect, const QString &name, const TPresetRowTexts &texts,
                   const QString &unit);
// An activity row: the minutes, the name and the energy per kg.
void DrawActivityRow(QPainter &painter, const QRect &rect, int minutes, const QString &name,
                     const QString &perKgText, const QString &unit);
// A row of a name and a right-aligned value in a column as wide as the sample
// plus extra pixels, inset from the row's ends.
void DrawNameValueRow(QPainter &painter, const QRect &rect, const QString &name, const QString &value,
                      const QString &sample, int extra, int inset);
// Reads the activity table into the list; a missing or unreadable table
// leaves it as it was, and one refused for its size says so.
void LoadActivityTable(TActivityList &table, const QString &fileName);
// The distinct categories of the activity table, sorted by name.
[[nodiscard]] QStringList ActivityCategories(const TActivityList &table);
