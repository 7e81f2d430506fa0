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
    auto &dialog = static_cast<TScaleUnitsDlg &>(window);
    const auto rows = dialog.VTUnits->findItems(QStringLiteral("Essl"), Qt::MatchStartsWith, 0);
    if (rows.isEmpty())
        return dialog.VTUnits->topLevelItemCount() > 0;
    dialog.VTUnits->setCurrentItem(rows.first());
    dialog.SESrcAmount->setValue(3);
    return dialog.GBCalculator->isVisible();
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
                dialog->SetLayout({{QStringLiteral("Quelle"), 0},
                                   {QStringLiteral("Weinempfehlung"), 1},
                                   {QStringLiteral("Bewertung"), 3}});
                dialog->LBUserFields->setCurrentRow(1);
                return dialog;
            }};
}
