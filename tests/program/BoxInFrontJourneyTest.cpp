#include "ControlLookup.h"
#include "DesktopProgress.h"
#include "LocalServers.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/MsgDlg.h"
#include "app/QtPromptService.h"
#include "plans/ExportDocDlg.h"
#include "plans/ExportFmtDlg.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

struct BoxInFrontJourney : ::testing::Test, TProgramScope {
    TDesktopProgress desktop;
    bool clicked = false;

    void SetUp() override
    {
        start({copySample(QStringLiteral("box-in-front"))});
        waitForTheStartInfoToGo();
        ASSERT_NE(selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    }
    // "Rezept › Exportieren..", the format chosen and started as the user does.
    void exportRecipe(const std::function<void(TExportFmtDlg &)> &choose)
    {
        ModalTesting::whenShown<TExportFmtDlg>(choose);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(main(), *action("mItemRezExportieren")));
    }
};

} // namespace

// Mailing a recipe from the export dialog to a server that never answers:
// "Abbruch" in the progress box, clicked while the export dialog runs, stops
// the sending, and nothing more is said.
TEST_F(BoxInFrontJourney, AbbruchStopsTheMailSentFromTheExportDialog)
{
    Settings.EMail.Servername = QStringLiteral("127.0.0.1");
    Settings.EMail.Serverport = LocalServers::mailPort(LocalServers::Mail::Stalling);
    Settings.EMail.Username.clear();
    Settings.EMail.UseTLS = false;
    Settings.EMail.Request_Password = false;
    Settings.EMail.Sender_Adress = QStringLiteral("koch@example.org");
    const TScopedPromptService desktopPrompts(desktop);
    bool sendingEnded = false;
    exportRecipe([&](TExportFmtDlg &format) {
        ControlNamed<QRadioButton>(format, "rbText").setChecked(true);
        ModalTesting::whenShown<TExportDocDlg>([&](TExportDocDlg &document) {
            ClickAbbruchOnceShown(desktop, clicked);
            ControlNamed<QPushButton>(document, "btnSend").click();
            sendingEnded = true;
            ControlNamed<QPushButton>(document, "btnClose").click();
        });
        ControlNamed<QPushButton>(format, "btnStart").click();
    });
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(sendingEnded);
    EXPECT_TRUE(data().MailCancelled());
    EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
}

// Exporting to the exchange server shows the progress box. On a server that
// never answers its "Abbruch" stops the export, and nothing more is said; a
// failure says why.
TEST_F(BoxInFrontJourney, TheExportToAnExchangeServerShowsItsBoxAndStopsOnAbbruch)
{
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeUser.clear();
    const TScopedPromptService desktopPrompts(desktop);
    const auto exportToServer = [this](int port, bool cancel) {
        Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/recipes").arg(port);
        exportRecipe([this, cancel](TExportFmtDlg &format) {
            ControlNamed<QRadioButton>(format, "rbExchange").setChecked(true);
            ControlNamed<QRadioButton>(format, "rbExchangeDef").setChecked(true);
            if (cancel)
                ClickAbbruchOnceShown(desktop, clicked);
            ControlNamed<QPushButton>(format, "btnOK").click();
            if (format.isVisible())
                format.reject();
        });
    };
    exportToServer(LocalServers::silentPort(), true);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(desktop.Messages.join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_EQ(desktop.MsgDlg(), nullptr);

    exportToServer(LocalServers::closedPort(), false);
    ASSERT_EQ(desktop.Messages.size(), 1);
    const QString failed = QStringLiteral("Das Rezept \"Linseneintopf\" konnte nicht im Austauschordner gespeichert werden.\n\n");
    EXPECT_TRUE(desktop.Messages.first().startsWith(failed)) << desktop.Messages.first().toStdString();
    EXPECT_GT(desktop.Messages.first().size(), failed.size());
}
