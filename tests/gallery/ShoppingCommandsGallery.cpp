/*
 * Opens the shopping list's amount dialog for one item, 500 Gramm of flour. The item label, amount
 * edit and unit label are found by their object names and filled.
 */
#include "ShoppingCommandsGallery.h"
#include "ControlLookup.h"

#include "controls/EnhancedEdit.h"
#include "controls/QZLabel.h"
#include "plans/AmountDlg.h"

#include <QLabel>

std::unique_ptr<QWidget> OpenAmountDlg(TGalleryContext &)
{
    auto dialog = std::make_unique<TAmountDlg>(nullptr);
    ControlNamed<TQZLabel>(*dialog, "lblItemName").SetCaption(QStringLiteral("Weizenmehl Type 405"));
    ControlNamed<TEnhancedEdit>(*dialog, "editAmount").SetValue(500);
    ControlNamed<QLabel>(*dialog, "lblUnit").setText(QStringLiteral("Gramm"));
    return dialog;
}
