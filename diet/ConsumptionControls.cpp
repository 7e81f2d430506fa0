/*
 * Builders and painters shared by the consumption dialogs. Factory functions configure spin boxes,
 * radio buttons, value labels and field-plus-unit rows. A key handler maps list keys to tool
 * buttons. The file also holds the calculator group box, an energy-unit menu whose tick follows
 * the data module's unit, and an item delegate that paints a row's background and pen before
 * handing the text to a callback. The Draw*Row functions size their value columns from sample
 * texts and leave the name whatever width remains; two helpers load the activity CSV and collect
 * its categories.
 */
#include "diet/ConsumptionControls.h"

#include "controls/ActionMaker.h"
#include "controls/PlainText.h"
#include "controls/RangeSpinBox.h"
#include "diet/ConsumptionArithmetic.h"
#include "model/Activity.h"
#include "platform/GermanFormat.h"
#include "store/Data.h"
#include "util/ListEntryPainting.h"
#include "util/NameOrder.h"
#include "util/PromptService.h"
#include "util/Settings.h"

#include <QActionGroup>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// This nominal row height goes to CompactRowHeight together with the item's font.
constexpr int RowHeight = 16;

void drawCell(QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment alignment)
{
    // Once the value columns are placed, a narrow row can leave a cell with zero or negative
    // width; such a cell draws nothing.
    if (cell.width() <= 0)
        return;
    // Saving and restoring the painter keeps this cell's clip rect from reaching the next cell
    // drawn with the same painter.
    painter.save();
    painter.setClipRect(cell);
    painter.drawText(cell, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
    painter.restore();
}

int textWidth(const QPainter &painter, const QString &text)
{
    return painter.fontMetrics().horizontalAdvance(text);
}

// A column as wide as its sample text plus the extra pixels, wider when its own text needs it.
int columnWidth(const QPainter &painter, const QString &sample, int extra, const QString &text)
{
    // If the sample is 60 pixels wide and extra is 4, the column is 64 pixels unless the real text
    // needs more. A long value therefore widens its column instead of being clipped, and short or
    // empty values still line up between rows.
    return std::max(textWidth(painter, sample) + extra, textWidth(painter, text));
}

} // namespace

QSpinBox *MakeAmountEdit(const QString &name, int step, TNumberRange range)
{
    // The edit has no parent; whichever layout it is added to reparents it.
    auto *edit = new TRangeSpinBox(range);
    edit->setObjectName(name);
    edit->setSingleStep(step);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QRadioButton *MakeRadioButton(const QString &name, const QString &text, const QString &hint)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(name);
    button->setStatusTip(hint);
    return button;
}

QDoubleSpinBox *MakeDecimalEdit(const QString &name, double step, TNumberRange range)
{
    auto *edit = new TRangeDoubleSpinBox(range);
    edit->setObjectName(name);
    // With the German locale the decimal separator is a comma, whatever the system locale is.
    edit->setLocale(GermanFormat::locale());
    edit->setDecimals(1);
    edit->setSingleStep(step);
    edit->setAlignment(Qt::AlignRight);
    // With keyboard tracking on, valueChanged fires on each keystroke, so the labels computed from
    // it follow the typing.
    edit->setKeyboardTracking(true);
    return edit;
}

QLabel *MakeValueLabel(const QString &name, const QString &hint)
{
    auto *label = new TPlainLabel(QStringLiteral("0,0"));
    label->setObjectName(name);
    label->setStatusTip(hint);
    label->setToolTip(PlainToolTip(hint));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(70);
    return label;
}

QWidget *WithUnit(QWidget *field, QWidget *unit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare width to the field; the unit label keeps its own size.
    layout->addWidget(field, 1);
    layout->addWidget(unit);
    return row;
}

bool PressButtonForListKey(const QEvent &event, QToolButton *add, QToolButton *edit, QToolButton *remove)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    // The cast is valid only because the event type was checked to be KeyPress above.
    const auto &key = static_cast<const QKeyEvent &>(event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    QToolButton *pressed = nullptr;
    // Enter counts only together with Alt; a plain Enter matches none of the keys and returns
    // false.
    if (enter && key.modifiers().testFlag(Qt::AltModifier))
        pressed = edit;
    else if (key.key() == Qt::Key_Delete)
        pressed = remove;
    else if (key.key() == Qt::Key_Insert)
        pressed = add;
    if (!pressed)
        return false;
    // A recognised key is reported as handled even when its button is disabled, so the key is
    // consumed without an action.
    if (pressed->isEnabled())
        pressed->click();
    return true;
}

TCalculatorBox::TCalculatorBox(bool showsEnergy)
    : QGroupBox(QStringLiteral(" Rechner "))
    , SEWeight(MakeDecimalEdit(QStringLiteral("seWeight"), 1, NumberRange::BodyWeightOrNone))
    , LblCalcConsumption(MakeValueLabel(QStringLiteral("lblCalcConsumption")))
    , LblScaleUnitCalc(new TPlainLabel)
{
    setObjectName(QStringLiteral("gbCalculator"));
    SEWeight->setStatusTip(QStringLiteral("Körpergewicht für die Berechnung des Energieverbrauchs"));
    LblScaleUnitCalc->setObjectName(QStringLiteral("lblScaleUnitCalc"));
    LblScaleUnitCalc->setMinimumWidth(50);
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Körpergewicht:"), WithUnit(SEWeight, new TPlainLabel(QStringLiteral("kg"))));
    form->addRow(QStringLiteral("Energieverbrauch:"), WithUnit(LblCalcConsumption, LblScaleUnitCalc));
    // Row 1 is the energy row. With showsEnergy false only the weight is visible, yet the energy
    // labels still exist for the holding dialog to fill.
    form->setRowVisible(1, showsEnergy);
}

TEnergyUnitMenu::TEnergyUnitMenu(TData &data, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("menuScaleUnit"));
    using Id = TEnergyUnitAction;
    struct TUnitItem {
        Id Action;
        TActionLook Look;
        TCaloricScale Scale;
    };
    // Each entry ties an action id to its caption and to the scale that a click on it selects.
    const TUnitItem units[] = {
        {Id::MItemUnitJoule, {QStringLiteral("Joule (kJ)")}, TCaloricScale::csJoule},
        {Id::MItemUnitCalories, {QStringLiteral("Kalorien (kCal)")}, TCaloricScale::csCalories},
    };
    // The exclusive action group keeps only one unit item ticked at a time.
    auto *group = new QActionGroup(this);
    for (const TUnitItem &unit : units) {
        // The data module is captured by reference, so it has to outlive this menu; the scale is
        // copied into the lambda.
        QAction *item = m_actions.Make(this, unit.Action, unit.Look, [&data, scale = unit.Scale] { data.SetEnergyUnit(scale); });
        item->setCheckable(true);
        group->addAction(item);
        addAction(item);
    }
    // This ticks the item that matches Settings.CaloricScale; any value other than the calories
    // scale ticks Joule.
    const auto tickUnit = [this] {
        m_actions[Settings.CaloricScale == std::uint8_t(TCaloricScale::csCalories) ? Id::MItemUnitCalories
                                                                                   : Id::MItemUnitJoule]
            ->setChecked(true);
    };
    tickUnit();
    // The tick is set again on every EnergyUnitChanged of the data module, so it follows the
    // setting however the setting changed.
    connect(&data, &TData::EnergyUnitChanged, this, tickUnit);
}

void TEnergyUnitMenu::OpenOnClick(QLabel *label)
{
    // The menu only becomes the label's event filter and is not reparented, so several labels can
    // share one menu.
    label->installEventFilter(this);
}

bool TEnergyUnitMenu::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on a watched label opens the menu at the cursor and swallows the
    // event; every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        popup(QCursor::pos());
        return true;
    }
    return QMenu::eventFilter(watched, event);
}

TConsumptionRowDelegate::TConsumptionRowDelegate(TPainter painter, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_painter(std::move(painter))
{
}

void TConsumptionRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    // The background is filled before the callback runs, so the callback only needs to draw text
    // with the pen set on the next line.
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    m_painter(*painter, option.rect, index.row());
    // Restoring the painter undoes the pen and anything the callback changed, before the next row
    // is painted.
    painter->restore();
}

QSize TConsumptionRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The style's width is kept, but the height is fixed by CompactRowHeight for the font instead
    // of the item's text height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), CompactRowHeight(option.font, RowHeight)};
}

void DrawPresetRow(QPainter &painter, const QRect &rect, const QString &name, const TPresetRowTexts &texts,
                   const QString &unit)
{
    // Columns are placed from right to left. The day column ends 2 pixels inside the right edge,
    // the per-kg column ends 2 pixels left of the day column, and the name fills the rest from 2
    // pixels in.
    QRect day = rect.adjusted(2, 0, -2, 0);
    // The sample reserves room for a five-digit day energy, even in a row whose value is shorter
    // or empty.
    day.setLeft(day.right() - columnWidth(painter, QStringLiteral("88.888 ") + unit, 4, texts.Day));
    QRect perKg = rect;
    perKg.setRight(day.left() - 2);
    perKg.setLeft(perKg.right()
                  - columnWidth(painter, QStringLiteral("8.888 ") + unit + QStringLiteral("/kg"), 2, texts.PerKg));
    QRect text = rect;
    text.setLeft(rect.left() + 2);
    text.setRight(perKg.left() - 2);
    drawCell(painter, day, texts.Day, Qt::AlignRight);
    drawCell(painter, perKg, texts.PerKg, Qt::AlignRight);
    // The name is drawn last and clipped to its cell, so a long name is cut off instead of running
    // into the numbers.
    drawCell(painter, text, name, Qt::AlignLeft);
}

void DrawActivityRow(QPainter &painter, const QRect &rect, int minutes, const QString &name,
                     const QString &perKgText, const QString &unit)
{
    QRect duration = rect;
    // The duration column starts at the row's left edge, 2 pixels narrower than its sample unless
    // the real minutes text is wider.
    duration.setWidth(columnWidth(painter, QStringLiteral("8888 min"), -2, MinutesText(minutes)));
    QRect energy = rect;
    energy.setRight(rect.right() - 2);
    energy.setLeft(energy.right()
                   - columnWidth(painter, QStringLiteral("888 ") + unit + QStringLiteral("/kg"), 2, perKgText));
    QRect text = rect;
    // The name starts 6 pixels after the duration and runs up to the energy column, which ends 2
    // pixels inside the right edge.
    text.setLeft(duration.right() + 6);
    text.setRight(energy.left());
    drawCell(painter, duration, MinutesText(minutes), Qt::AlignRight);
    drawCell(painter, text, name, Qt::AlignLeft);
    drawCell(painter, energy, perKgText, Qt::AlignRight);
}

void DrawNameValueRow(QPainter &painter, const QRect &rect, const QString &name, const QString &value,
                      const QString &sample, int extra, int inset)
{
    // The inset shrinks both ends before the value column is placed, but the name still starts 2
    // pixels from the row's left edge, not the inset one.
    QRect column = rect.adjusted(inset, 0, -inset, 0);
    column.setLeft(column.right() - columnWidth(painter, sample, extra, value));
    QRect text = rect;
    text.setLeft(rect.left() + 2);
    text.setRight(column.left() - 2);
    drawCell(painter, column, value, Qt::AlignRight);
    drawCell(painter, text, name, Qt::AlignLeft);
}

void LoadActivityTable(TActivityList &table, const QString &fileName)
{
    (void)table.ImportCSV(fileName);
    if (!table.ImportErrorText().isEmpty())
        PromptService().ShowError(table.ImportErrorText());
}

QStringList ActivityCategories(const TActivityList &table)
{
    QStringList categories;
    for (int i = 0; i < table.Count(); ++i) {
        const QString category = table.Items(i)->Category();
        // Duplicates are dropped by exact string comparison, which is case-sensitive. The order of
        // first appearance is then replaced by SortNames.
        if (!categories.contains(category))
            categories.append(category);
    }
    SortNames(categories);
    return categories;
}
