/*
 * A table model over a block of food values that it does not own, with one row per nutrient and a
 * title, value and unit column. Values are stored in milligrams, and each row has its own display
 * unit in m_units. A number typed into a gram row is read, checked against the row's range,
 * multiplied by 1000 and stored. Row units start at their defaults and can be loaded from or saved
 * to a section of a settings file. Every change of unit, read-only state or block is announced
 * with dataChanged, so attached views redraw.
 */
#include "foods/FoodValueGridModel.h"

#include "model/FieldCodes.h"
#include "util/FileReadState.h"
#include "util/IniList.h"
#include "util/TextRoutines.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

namespace {

const QString UnitSection = QStringLiteral("FoodValueUnits");
// Carbohydrates, fat, protein, fibre, sugar and vitamin A come in grams by default.
constexpr int GramRowsByDefault = 6;

// Rows 0 to 5 default to grams and all other rows to milligrams.
TValueUnit defaultUnit(int row)
{
    return row < GramRowsByDefault ? TValueUnit::Gram : TValueUnit::Milligram;
}

// The title column's colour by nutrient group: main nutrients, vitamins, minerals.
QColor bandColor(int code)
{
    // The limits are field codes, not rows: codes up to 16 get the first colour, 17 to 24 the
    // second, and all higher codes the third.
    if (code <= 16)
        return QColor(218, 233, 255);
    if (code <= 24)
        return QColor(192, 252, 192);
    return QColor(255, 255, 170);
}

bool validRow(int row)
{
    return row >= 0 && row < TFoodValueGridModel::ValueRowCount;
}

} // namespace

QString ValueUnitText(TValueUnit unit)
{
    return unit == TValueUnit::Gram ? QStringLiteral("g") : QStringLiteral("mg");
}

TFoodValueGridModel::TFoodValueGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // The defaults are set here so that a grid with no stored units still has a unit for every
    // row.
    for (int row = 0; row < ValueRowCount; ++row)
        m_units[std::size_t(row)] = defaultUnit(row);
}

void TFoodValueGridModel::SetValues(TFoodValues *values)
{
    m_values = values;
    FillValueGrid();
}

void TFoodValueGridModel::SetReadOnly(bool readOnly)
{
    // An unchanged state emits nothing; only the value column is announced, because only its
    // editable flag depends on the state.
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    Q_EMIT dataChanged(index(0, ValueColumn), index(ValueRowCount - 1, ValueColumn));
}

int TFoodValueGridModel::FieldCodeOfRow(int row)
{
    return FieldCode::FirstNutrient + row;
}

TValueUnit TFoodValueGridModel::RowUnit(int row) const
{
    // An out-of-range row reads as milligrams instead of indexing past the array.
    return validRow(row) ? m_units[std::size_t(row)] : TValueUnit::Milligram;
}

void TFoodValueGridModel::SetRowUnit(int row, TValueUnit unit)
{
    // An unchanged unit emits nothing, so LoadValueUnits signals only the rows whose unit actually
    // changes.
    if (!validRow(row) || m_units[std::size_t(row)] == unit)
        return;
    m_units[std::size_t(row)] = unit;
    Q_EMIT dataChanged(index(row, ValueColumn), index(row, UnitColumn));
}

TNumberRange TFoodValueGridModel::RowRange(int row) const
{
    const bool grams = RowUnit(row) == TValueUnit::Gram;
    // Per portion picks the per-portion ranges, which allow more than 100 g; otherwise the
    // per-100-g ranges apply, each in the row's unit.
    if (m_perPortion)
        return grams ? NumberRange::GramsPerPortion : NumberRange::MilligramsPerPortion;
    return grams ? NumberRange::GramsPer100g : NumberRange::MilligramsPer100g;
}

bool TFoodValueGridModel::SetValueFromText(int row, const QString &text)
{
    const std::optional<double> typed = ReadTypedNumber(text);
    const TNumberRange range = RowRange(row);
    // The bounds are inclusive, and a text that cannot be read stores nothing.
    if (!typed || *typed < range.Min || *typed > range.Max)
        return false;
    return SetTypedValue(row, *typed);
}

bool TFoodValueGridModel::SetTypedValue(int row, double value)
{
    // Without a block, with a bad row or in read-only mode, nothing changes and the result is
    // false.
    if (!m_values || !validRow(row) || m_readOnly)
        return false;
    // For example, 2.5 typed into a gram row is stored as 2500 mg.
    if (RowUnit(row) == TValueUnit::Gram)
        value *= 1000;
    m_values->SetValue(FieldCodeOfRow(row), value);
    m_values->Changed();
    Q_EMIT dataChanged(index(row, ValueColumn), index(row, ValueColumn));
    return true;
}

void TFoodValueGridModel::FillValueGrid()
{
    // The value and unit columns of all rows are announced; the title column does not depend on
    // values or units.
    Q_EMIT dataChanged(index(0, ValueColumn), index(ValueRowCount - 1, UnitColumn));
}

void TFoodValueGridModel::LoadValueUnits(const QString &fileName)
{
    TIniList ini;
    (void)ini.LoadFromFile(fileName);
    for (int row = 0; row < ValueRowCount; ++row) {
        const auto stored = ini.ReadInteger(UnitSection, QString::number(row), int(defaultUnit(row)));
        // Numbers other than 0 or 1 also fall back to the default, so a stored 7 for row 2 gives
        // grams.
        const TValueUnit unit = stored == int(TValueUnit::Gram)        ? TValueUnit::Gram
                                : stored == int(TValueUnit::Milligram) ? TValueUnit::Milligram
                                                                       : defaultUnit(row);
        SetRowUnit(row, unit);
    }
}

bool TFoodValueGridModel::SaveValueUnits(const QString &fileName) const
{
    // The lambda writes all 26 keys into the file's settings list, and UpdateIniFile saves the
    // list.
    return UpdateIniFile(fileName, [this](TIniList &ini) {
        for (int row = 0; row < ValueRowCount; ++row)
            ini.WriteInteger(UnitSection, QString::number(row), int(RowUnit(row)));
    });
}

int TFoodValueGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no child rows.
    return parent.isValid() ? 0 : ValueRowCount;
}

int TFoodValueGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString TFoodValueGridModel::valueText(int row) const
{
    if (!m_values)
        return {};
    // An empty text while no block is set leaves the value cells blank; the gram flag makes the
    // text show in the row's unit.
    return m_values->ValueTextInUnit(FieldCodeOfRow(row), false, RowUnit(row) == TValueUnit::Gram, false);
}

QVariant TFoodValueGridModel::data(const QModelIndex &index, int role) const
{
    // Indexes that are invalid or from another model give no data.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (index.column()) {
    case TitleColumn:
        if (role == Qt::DisplayRole)
            return FieldCodeShortTitle(FieldCodeOfRow(row)) + QLatin1Char(':');
        if (role == Qt::BackgroundRole)
            return bandColor(FieldCodeOfRow(row));
        break;
    case ValueColumn:
        // The edit role returns the same text as the display, so the editor starts with the number
        // that is shown.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return valueText(row);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case UnitColumn:
        if (role == Qt::DisplayRole)
            return ValueUnitText(RowUnit(row));
        break;
    default:
        break;
    }
    return {};
}

Qt::ItemFlags TFoodValueGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only value cells can be edited, and only while the model is not read-only.
    if (index.column() == ValueColumn && !m_readOnly)
        result |= Qt::ItemIsEditable;
    return result;
}

bool TFoodValueGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the edit role on a value cell is accepted; the text goes through SetValueFromText, so
    // its range and read-only checks apply.
    if (role != Qt::EditRole || index.column() != ValueColumn
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    return SetValueFromText(index.row(), value.toString());
}
