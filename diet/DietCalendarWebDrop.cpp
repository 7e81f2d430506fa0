#include "diet/DietCalendarDlg.h"

#include "controls/FoodFieldRanges.h"
#include "model/Food.h"
#include "store/Data.h"
#include "store/OnlineSites.h"

#include <QUrl>

#include <optional>

bool TDietCalendarDlg::DropWebAddress(TDietRow &target, const QString &address)
{
    if (!target.IsDay() && !target.IsRealEntry())
        return false;
    const std::optional<TDroppedPage> dropped = ClassifyDroppedAddress(address, TDropSites::WithoutSecondShop);
    TFood page; // in no list: the entry is a free energy value without a link
    // The entry takes the page's name and energy only: its picture is not fetched.
    if (!dropped
        || !m_data.ImportFoodFromWeb(dropped->address.toString(QUrl::FullyEncoded), page, dropped->kind,
                                     TProductPictures::Skip))
        return false;
    // A weight or energy that no food holds is not counted.
    KeepWhatFoodFieldsCannotHold(page, TFood());
    // A page without values must not count as energy spent.
    if (page.CaloricValue() < 0)
        page.SetCaloricValue(0);
    m_ready = false;
    AddFoodEntry(target, page, false);
    applyTree([this] {
        m_rows.Sort();
        m_rows.RecalcAllDateNodes();
    });
    m_ready = true;
    entriesChanged();
    return true;
}
