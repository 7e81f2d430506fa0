#include "../app/MainWindowScope.h"
#include "ModalTesting.h"

#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeEditing.h"
#include "store/Data.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The editor asked for by a window beside the main window, such as the
// recipe viewer or the meal plan, through the registered slot.
struct RecipeEditorModality : ::testing::Test, TMainWindowScope {
    TRecipe *soup = nullptr;
    QWidget beside;
    QPushButton *button = new QPushButton(QStringLiteral("Klick"), &beside);
    int clicks = 0;
    TWindowSlotScope registered;

    void SetUp() override
    {
        soup = data.Recipes().Add();
        soup->SetName(QStringLiteral("Linsensuppe"));
        data.Recipes().SetModified(false);
        registered = RegisterRecipeEditing(WindowSlots());
        start();
        (new QVBoxLayout(&beside))->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        beside.resize(200, 100);
        beside.show();
        beside.activateWindow();
    }
    void TearDown() override { WindowServices().CreateUnitsReplaceDialog = nullptr; }

    // A click as the window system delivers it, so that modality applies.
    static void Click(QWidget &window, const QWidget &target)
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, target.mapTo(&window, target.rect().center()));
    }
};

} // namespace

TEST_F(RecipeEditorModality, TheEditorBlocksTheMainWindowWhoeverAsked)
{
    // A button laid over the main window's list counts what reaches the main window.
    auto *probe = new QPushButton(QStringLiteral("Probe"), window.get());
    probe->setGeometry(300, 300, 80, 30);
    probe->show();
    probe->raise();
    int mainWindowClicks = 0;
    QObject::connect(probe, &QPushButton::clicked, [&mainWindowClicks] { ++mainWindowClicks; });
    Click(*window, *probe);
    ASSERT_EQ(mainWindowClicks, 1);

    QWidget *parent = nullptr;
    bool second = true;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        parent = editor.parentWidget();
        Click(beside, *button);
        Click(*window, *probe);
        second = RecipeSlots().EditExisting(soup, nullptr);
        editor.reject();
    });
    EXPECT_FALSE(RecipeSlots().EditExisting(soup, nullptr));
    EXPECT_EQ(parent, window.get());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(mainWindowClicks, 1);
    EXPECT_FALSE(second);
}
