#pragma once

#include "controls/NumberRange.h"
#include "model/FoodValues.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>

// The unit a row of the nutrient grid shows its value in; the numbers are
// those of the settings file.
enum class TValueUnit : int { Milligram = 0, Gram = 1 };

// The 26 nutrients of a value block as rows of title, value and unit, as the
// nutrient values dialog and the food editor show them. Values are stored in mg;
// a row in g shows and takes grams.
class TFoodValueGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ValueRowCount = TFoodValues::ValueCount;
    enum Column { TitleColumn, ValueColumn, UnitColumn, ColumnCount };

    explicit TFoodValueGridModel(QObject *parent = nullptr);

    // The block shown and edited; the caller keeps it alive while it is set.
    void SetValues(TFoodValues *values);
    [[nodiscard]] TFoodValues *Values() const { return m_values; }
    void SetReadOnly(bool readOnly);
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }

    [[nodiscard]] static int FieldCodeOfRow(int row);
    [[nodiscard]] TValueUnit RowUnit(int row) const;
    // Shows the row's value in the new unit; the stored value stays.
    void SetRowUnit(int row, TValueUnit unit);

    // Values of a recipe portion, which may hold more than 100 g of a
    // nutrient; else values in 100 g. In 100 g unless set.
    void SetPerPortion(bool perPortion) { m_perPortion = perPortion; }
    // The range a number typed into the row may take, in the row's unit.
    [[nodiscard]] TNumberRange RowRange(int row) const;
    // Reads the text as every typed number is read (ReadTypedNumber), in the
    // row's unit, and stores it; a text that holds no number in the row's range,
    // or a read-only grid, leaves the value as it was.
    bool SetValueFromText(int row, const QString &text);
    // Stores a number given in the row's unit.
    bool SetTypedValue(int row, double value);
    // Every value cell shows its stored value again.
    void FillValueGrid();

    // Section "FoodValueUnits" of a settings file, keys "0" to "25": 1 for g,
    // 0 for mg; a missing key gives g for the six main rows and mg for the others.
    void LoadValueUnits(const QString &fileName);
    // Keeps the file's other sections; false when it cannot be written.
    bool SaveValueUnits(const QString &fileName) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    [[nodiscard]] QString valueText(int row) const;

    TFoodValues *m_values = nullptr;
    std::array<TValueUnit, ValueRowCount> m_units{};
    bool m_readOnly = false;
    bool m_perPortion = false;
};

// The unit's short name, "g" or "mg".
[[nodiscard]] QString ValueUnitText(TValueUnit unit);
