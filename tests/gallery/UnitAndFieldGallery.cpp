/*
 * Builds the scale-unit dialog and the user-field dialog. The unit dialog is created only once the
 * scale units have loaded and at least one unit exists. Its follow-up callback then picks a unit
 * starting with "Essl" and sets the converter's source amount. The user-field dialog is given
 * three named fields and selects the second.
 */
#include "ControlLookup.h"
#include "UnitAndFieldGallery.h"

#include "foods/DBUserFieldsDlg.h"
#include "foods/ScaleUnitsDlg.h"
#include "model/ScaleUnitList.h"
#include "store/Data.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// The converter shows 3 Esslöffel in the first unit it offers besides grams.
bool selectSpoon(QWidget &window)
{
    // The cast assumes the window is the TScaleUnitsDlg built by this entry's factory.
    auto &dialog = static_cast<TScaleUnitsDlg &>(window);
    const auto rows =
        ControlNamed<QTreeWidget>(dialog, "vtUnits").findItems(QStringLiteral("Essl"), Qt::MatchStartsWith, 0);
    // With no unit starting with "Essl", the check passes when the tree holds any unit, and the
    // default selection is left as it is.
    if (rows.isEmpty())
        return ControlNamed<QTreeWidget>(dialog, "vtUnits").topLevelItemCount() > 0;
    ControlNamed<QTreeWidget>(dialog, "vtUnits").setCurrentItem(rows.first());
    ControlNamed<QSpinBox>(dialog, "seSrcAmount").setValue(3);
    // Selecting a unit must leave the calculator group visible for the window to count as ready.
    return ControlNamed<QGroupBox>(dialog, "gbCalculator").isVisible();
}

} // namespace

TGalleryWindow ScaleUnitsGallery()
{
    return {QStringLiteral("ScaleUnitsDlg"), QSize(),
            [](TGalleryContext &context) -> std::unique_ptr<QWidget> {
                if (!context.Data.LoadScaleUnits() || context.Data.ScaleUnits().Count() == 0)
                    return nullptr;
                return std::make_unique<TScaleUnitsDlg>(context.Data);
            },
            selectSpoon};
}

TGalleryWindow DBUserFieldsGallery()
{
    return {QStringLiteral("DBUserFieldsDlg"), QSize(), [](TGalleryContext &) -> std::unique_ptr<QWidget> {
                auto dialog = std::make_unique<TDBUserFieldsDlg>();
                // The list row set below is index 1, the field "Weinempfehlung".
                dialog->SetLayout({{QStringLiteral("Quelle"), 0},
                                   {QStringLiteral("Weinempfehlung"), 1},
                                   {QStringLiteral("Bewertung"), 3}});
                ControlNamed<QListWidget>(*dialog, "lbUserFields").setCurrentRow(1);
                return dialog;
            }};
}
