#pragma once

#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "plans/ExportFmtDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

// The marked recipes exported as exchange files to the exchange folder the settings name,
// through "Exportieren.." of the list's menu as the user does it.
inline void ExportMarkedToTheExchange(const TProgramScope &scope)
{
    ModalTesting::whenShown<TExportFmtDlg>([](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbExchange").setChecked(true);
        ControlNamed<QRadioButton>(format, "rbExchangeDef").setChecked(true);
        ControlNamed<QCheckBox>(format, "cbSelectedOnly").setChecked(true);
        ControlNamed<QPushButton>(format, "btnOK").click();
        if (format.isVisible())
            format.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemLstExportieren")));
}
