/*
 * Opens the dealer list and the dealer editor on the dealers of the sample food table. Both first
 * load the table, and neither makes a window when loading fails or the table brings no dealers.
 */
#include "ControlLookup.h"
#include "DealerGallery.h"

#include "foods/DealerDlg.h"
#include "foods/DealersDlg.h"
#include "model/Dealer.h"
#include "store/Data.h"

#include <QListWidget>

namespace {

bool openFoodTableWithDealers(TGalleryContext &context)
{
    return context.Data.LoadFoodTable(context.SampleFile(QStringLiteral("leb")), context.Data.Foods(), true)
               == TFileResult::Success
           && context.Data.Dealers().Count() > 0;
}

} // namespace

std::unique_ptr<QWidget> OpenDealersDlg(TGalleryContext &context)
{
    if (!openFoodTableWithDealers(context))
        return nullptr;
    auto dialog = std::make_unique<TDealersDlg>(context.Data);
    ControlNamed<QListWidget>(*dialog, "lbDealers").item(1)->setSelected(true);
    return dialog;
}

std::unique_ptr<QWidget> OpenDealerDlg(TGalleryContext &context)
{
    if (!openFoodTableWithDealers(context))
        return nullptr;
    const TDealerList &dealers = context.Data.Dealers();
    // Starts from the first dealer. The loop keeps the last dealer that has both a logo and a URL,
    // so with several matches the later one wins.
    const TDealer *shown = dealers.Items(0);
    for (int i = 0; i < dealers.Count(); ++i) {
        if (dealers.Items(i)->HasLogo() && !dealers.Items(i)->URL().isEmpty())
            shown = dealers.Items(i);
    }
    auto editor = std::make_unique<TDealerDlg>(context.Data);
    editor->FillFrom(*shown);
    return editor;
}
