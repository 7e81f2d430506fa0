#include "ControlLookup.h"
#include "DesktopProgress.h"
#include "ModalTesting.h"
#include "NetTestSupport.h"
#include "ProgramScope.h"

#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/Food.h"
#include "model/FoodList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// The code typed into the editor's EAN field and looked up with Enter, as the user does.
void lookUp(TFoodEditDlg &editor, const QString &code)
{
    auto &field = ControlNamed<QLineEdit>(editor, "editEAN");
    field.setFocus();
    field.selectAll();
    QTest::keyClick(editor.windowHandle(), Qt::Key_Delete);
    for (const QChar digit : code)
        QTest::keyClick(editor.windowHandle(), char(digit.unicode()));
    QTest::keyClick(editor.windowHandle(), Qt::Key_Return);
}

// The food table of a started program on a copy of the sample, "Kartoffeln"
// focused; null (the test failed) when either is missing.
TFoodListDlg *tableOnPotatoes(TProgramScope &scope, const QString &copyName, TFood *&potatoes)
{
    scope.start({TProgramScope::copySample(copyName)});
    TProgramScope::waitForTheStartInfoToGo();
    scope.data().HTTPSClient().connection = testConnection();
    Settings.WebSites.ProductLookupKey = QStringLiteral("testschluessel");
    potatoes = scope.data().Foods().FindByName(QStringLiteral("Kartoffeln"));
    EXPECT_NE(potatoes, nullptr);
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    EXPECT_NE(table, nullptr);
    if (!potatoes || !table)
        return nullptr;
    table->FocusFood(potatoes);
    return table;
}

} // namespace

// "EAN-Code > Suchen" in the food editor: a broken answer of the look-up
// service gives no name and says why, as does a service that does not answer;
// a name is taken without its control characters and no longer than the field.
TEST(FoodLookUpJourney, BrokenAnswersGiveNoNameAndSayWhy)
{
    TProgramScope scope;
    TFood *potatoes = nullptr;
    TFoodListDlg *table = tableOnPotatoes(scope, QStringLiteral("food-look-up"), potatoes);
    ASSERT_NE(table, nullptr);

    const QString service = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
    const QString failed = QStringLiteral("Die Ware zum EAN-Code %1 konnte nicht ermittelt werden\n\n");
    const struct {
        const char *code;
        QString host;
        QString name; // empty: the name stays as it was
        QString reason;
    } cases[] = {
        {"2000000000008", service, {},
         QStringLiteral("Die Antwort des Servers ist unvollständig oder kein gültiger JSON-Text.")},
        {"2000000000022", service, {}, QStringLiteral("Die Antwort des Servers ist kein gültiger UTF-8-Text.")},
        {"2000000000046", service, {}, QStringLiteral("Die Antwort des Servers ist größer als erlaubt.")},
        {"2000000000053", service, {}, QStringLiteral("Der Server hat eine leere Antwort gesendet.")},
        {"2000000000060", QStringLiteral("127.0.0.1:%1").arg(LocalServers::closedPort()), {},
         QStringLiteral("Die Verbindung zum Server konnte nicht hergestellt werden.")},
        {"2000000000015", service, QStringLiteral("Käse Spezial"), {}},
        {"2000000000039", service, QStringLiteral("Langer Name ").repeated(100).left(TFood::LongTextLength), {}},
    };
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        auto &name = ControlNamed<QComboBox>(editor, "comboName");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            Settings.WebSites.ProductLookup = c.host;
            name.setEditText(QStringLiteral("Kartoffeln"));
            scope.prompts.Clear();
            lookUp(editor, QString::fromLatin1(c.code));
            EXPECT_TRUE(editor.isVisible());
            // Every look-up waits in the progress box.
            const QList<TPromptRecord> &asked = scope.prompts.Asked();
            ASSERT_FALSE(asked.isEmpty());
            EXPECT_EQ(asked.first().What, TPromptKind::Progress);
            if (c.name.isEmpty()) {
                EXPECT_EQ(name.currentText(), QStringLiteral("Kartoffeln"));
                ASSERT_EQ(asked.size(), 2);
                EXPECT_EQ(asked.last().Kind, TMsgKind::Error);
                const QString told = asked.last().Text;
                EXPECT_TRUE(told.startsWith(failed.arg(QString::fromLatin1(c.code)) + c.reason)) << told.toStdString();
            } else {
                EXPECT_EQ(name.currentText(), c.name);
                EXPECT_EQ(asked.size(), 1);
            }
        }
        editor.reject();
    });
    table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    EXPECT_EQ(potatoes->Name(), QStringLiteral("Kartoffeln"));
}

// A look-up whose service never answers waits in the progress box; its
// "Abbruch", clicked as the window system delivers it, ends the look-up at once
// without a message, and the food stays as it was.
TEST(FoodLookUpJourney, AbbruchEndsALookUpTheServiceNeverAnswers)
{
    // The program gives a silent server 30 seconds; half of it still left
    // after the click means the look-up did not wait for the server.
    constexpr int halfTheServersTime = 15000;
    TProgramScope scope;
    TFood *potatoes = nullptr;
    TFoodListDlg *table = tableOnPotatoes(scope, QStringLiteral("food-look-up-cancelled"), potatoes);
    ASSERT_NE(table, nullptr);
    scope.data().HTTPSClient().connection.timeoutSeconds = 30;
    Settings.WebSites.ProductLookup = QStringLiteral("127.0.0.1:%1").arg(LocalServers::silentPort());

    TDesktopProgress desktop;
    const TScopedPromptService desktopPrompts(desktop);
    bool clicked = false;
    QTimer afterAbbruch;
    afterAbbruch.setSingleShot(true);
    afterAbbruch.setInterval(halfTheServersTime);
    int timeLeft = -1;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        ClickAbbruchOnceShown(desktop, clicked, {}, [&](TMsgDlg &) { afterAbbruch.start(); });
        lookUp(editor, QStringLiteral("2000000000015"));
        timeLeft = afterAbbruch.remainingTime();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(ControlNamed<QComboBox>(editor, "comboName").currentText(), QStringLiteral("Kartoffeln"));
        editor.reject();
    });
    table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    EXPECT_TRUE(clicked);
    EXPECT_GT(timeLeft, 0) << "the editor waited for the silent service";
    EXPECT_TRUE(desktop.Messages.isEmpty()) << desktop.Messages.join(u'|').toStdString();
    EXPECT_EQ(potatoes->Name(), QStringLiteral("Kartoffeln"));
}
