#include "ControlLookup.h"
#include "ProgramScope.h"

#include <QToolBar>

namespace {

struct MainToolbarOrder : ::testing::Test, TProgramScope {};

} // namespace

// The buttons from left to right, a separator between the groups of the menus
// they come from, whichever part of the window made them.
TEST_F(MainToolbarOrder, ButtonsRunLeftToRightByTheirMenus)
{
    start({copySample(QStringLiteral("toolbar-order"))});
    const auto &toolbar = ControlNamed<QToolBar>(main(), "toolbar");
    QStringList shown;
    for (QAction *action : toolbar.actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : toolbar.widgetForAction(action)->objectName());
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(),
              "sbPrgSettings sbPrgQuit | "
              "sbDatOpen sbDatSave sbDatUserFields sbDatGroups sbDatOrigins sbDatPersons sbDatCreateMenu | "
              "sbLstExport | "
              "sbRecAdd sbRecEdit sbRecDelete sbRecToday sbRecPrint sbRecShoppingList sbRecMenu | "
              "sbEdtCopy sbEdtPaste sbEdtSearch sbEdtSearchAgain sbEdtReplace | "
              "sbAnsFilter sbAnsRecipe sbAnsFoodtable sbAnsMenu sbAnsShoppingList sbAnsTippsTricks sbAnsLog "
              "sbAnsKalender sbAnsBrennwertRechner");
}
