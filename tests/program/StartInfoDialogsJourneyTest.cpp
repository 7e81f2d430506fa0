#include "ProgramScope.h"

#include <QDialog>

namespace {

// Main-window commands whose dialogs the user may open while the start's info
// window still shows.
const char *const CommandsWithDialogs[] = {
    "mItemBeaSuchen",      "mItemBeaErsetzen",       "mItemAnsBrennwertRechner", "mItemAnsEinheitentabelle",
    "mItemAnsTippsTricks", "mItemDatBenutzerfelder", "mItemDatPersonen",         "mItemLstFilter",
    "mItemDatErstRezeptvorschlaege",
};

struct StartInfoDialogsJourney : ::testing::TestWithParam<const char *>, TProgramScope {};

} // namespace

// The info window closes while the dialog runs; the dialog stays until the
// user closes it.
TEST_P(StartInfoDialogsJourney, TheDialogOutlivesTheInfoWindow)
{
    start({copySample(QStringLiteral("journey-start-info"))});
    TInfoDlg *info = ShownStartInfo();
    ASSERT_NE(info, nullptr);
    info->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([info] { return QApplication::activeWindow() == info; }));
    QAction *command = action(GetParam());
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    bool checked = false;
    LetTheStartInfoGoInTheNextDialog([&checked](QDialog *dialog) {
        checked = true;
        ASSERT_NE(dialog, nullptr) << "the dialog went with the info window";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ShownStartInfo(), nullptr);
    });
    command->trigger();
    EXPECT_TRUE(checked) << "no dialog showed";
    EXPECT_EQ(ShownStartInfo(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Commands, StartInfoDialogsJourney, ::testing::ValuesIn(CommandsWithDialogs),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
