#include "ShoppingCommandsGallery.h"

#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "plans/AmountDlg.h"

#include <QLabel>

std::unique_ptr<QWidget> OpenAmountDlg(TGalleryContext &)
{
    auto dialog = std::make_unique<TAmountDlg>(nullptr);
    dialog->LblItemName->SetCaption(QStringLiteral("Weizenmehl Type 405"));
    dialog->EditAmount->SetValue(500);
    dialog->LblUnit->setText(QStringLiteral("Gramm"));
    return dialog;
}
