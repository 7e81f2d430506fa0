#include "ControlLookup.h"
#include "ProgramScope.h"

#include <QToolBar>
#include <QToolButton>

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

// At the smallest width the window allows every button shows as a glyph that
// names its command in a tool tip; none is left in the toolbar's overflow.
TEST_F(MainToolbarOrder, AllButtonsShowAsGlyphsAtTheSmallestWidth)
{
    start({copySample(QStringLiteral("toolbar-width"))});
    main().resize(main().minimumWidth(), main().height());
    QCoreApplication::processEvents();
    ASSERT_EQ(main().width(), 700);
    const auto &toolbar = ControlNamed<QToolBar>(main(), "toolbar");
    for (QAction *action : toolbar.actions()) {
        const QWidget *button = toolbar.widgetForAction(action);
        if (action->isSeparator() || !action->isVisible())
            continue;
        const std::string name = button->objectName().toStdString();
        EXPECT_TRUE(button->isVisible()) << name << " is in the overflow";
        EXPECT_FALSE(action->icon().isNull()) << name;
        EXPECT_FALSE(action->toolTip().isEmpty()) << name;
        EXPECT_TRUE(QRect(QPoint(0, 0), toolbar.size()).contains(button->geometry())) << name;
    }
    EXPECT_EQ(ControlNamed<QToolButton>(main(), "sbPrgSettings").toolTip(), QStringLiteral("Einstellungen.."));
    EXPECT_EQ(ControlNamed<QToolButton>(main(), "sbEdtCopy").toolTip(), QStringLiteral("Rezept kopieren"));
}
