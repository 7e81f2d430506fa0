/*
 * Checks which folder the program's file dialogs start in. The first test opens a copied database
 * together with a plan and a list that lie beside a separate sample copy. It empties each document
 * with its new command and saves it anew. The second test loads a picture twice in the recipe
 * editor. Each answer is queued in scope.prompts before the command that asks, and the request the
 * dialog got is read back from Asked().
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "recipes/RecEditDlg.h"

#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

// A meal plan or shopping list the user never saved is proposed beside the
// open database, not in the folder where the sample's plan and list lay.
TEST(DocumentSaveFolder, ANewPlanOrListStartsBesideTheOpenDatabase)
{
    TProgramScope scope;
    const QString sample = TProgramScope::copySample(QStringLiteral("save-folder-sample"));
    const QString database = TProgramScope::copySample(QStringLiteral("save-folder-household"));
    // The plan and the list come from the sample copy's folder, so a dialog that kept their folder
    // would fail the check against the database's folder below.
    scope.start({database, QFileInfo(sample).path() + QStringLiteral("/Beispiel.men"),
                 QFileInfo(sample).path() + QStringLiteral("/Beispiel.shp")});
    TProgramScope::waitForTheStartInfoToGo();
    TMenuListDlg *plan = nullptr;
    TShoppingListDlg *list = nullptr;
    // The windows appear some time after start, so both lookups are repeated until each finds its
    // window.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        plan = TProgramScope::openWindow<TMenuListDlg>();
        list = TProgramScope::openWindow<TShoppingListDlg>();
        return plan && list;
    }));
    const QString household = QFileInfo(database).absolutePath();
    const struct {
        QWidget *Window;
        const char *New;
        const char *Save;
        QString Chosen;
    } documents[] = {
        {plan, "mItemPlnNeu", "mItemPlnSpeichernAls", household + QStringLiteral("/Woche.men")},
        {list, "sBClear", "mItemLstSpeichernAls", household + QStringLiteral("/Markt.shp")},
    };
    for (const auto &document : documents) {
        // The new command leaves the document without a file of its own, so saving it has to ask
        // for one.
        ControlNamed<QAction>(*document.Window, document.New).trigger();
        // Queued before the save, because the file dialog is answered while the command runs.
        scope.prompts.AnswerFile(document.Chosen);
        auto &save = ControlNamed<QAction>(*document.Window, document.Save);
        ASSERT_TRUE(save.isEnabled()) << document.Save;
        save.trigger();
        ASSERT_FALSE(scope.prompts.Asked().isEmpty());
        const TFileDialogRequest &asked = scope.prompts.Asked().last().File;
        // Canonical paths let the comparison hold even when a path goes through a link or spells
        // the same folder differently.
        EXPECT_EQ(QFileInfo(asked.InitialDir).canonicalFilePath(), QFileInfo(household).canonicalFilePath())
            << document.Save;
        EXPECT_FALSE(asked.FileName.contains(QStringLiteral("save-folder-sample"))) << asked.FileName.toStdString();
        EXPECT_TRUE(QFileInfo::exists(document.Chosen));
    }
}

// "Bild laden" starts in the user's pictures folder, then where the last
// picture came from; never in the folder the program was started from.
TEST(DocumentSaveFolder, PicturesAreLoadedFromThePicturesFolderThenTheLastOne)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // canonicalFilePath gives an empty string for a folder that does not exist, so the expectation
    // at the end needs the folder made.
    ASSERT_TRUE(QDir().mkpath(pictures));
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("picture-folder"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString holiday = TestEnvironment::makeTempFolder(QStringLiteral("picture-folder-holiday"));
    const QString photo = holiday + QStringLiteral("/Teller.png");
    QImage plate(40, 30, QImage::Format_RGB32);
    plate.fill(Qt::darkGreen);
    ASSERT_TRUE(plate.save(photo));
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Linseneintopf")), nullptr);
    QStringList startedIn;
    // Registered before the edit command below, which opens the modal editor and returns only once
    // it closes.
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        // The first opening should start in the pictures folder, and the second, after the photo
        // came from holiday, in holiday.
        for (int opening = 0; opening < 2; ++opening) {
            scope.prompts.AnswerFile(photo);
            ControlNamed<QAction>(editor, "mItemBildHinzufuegen").trigger();
            startedIn << QFileInfo(scope.prompts.Asked().last().File.InitialDir).canonicalFilePath();
        }
        // The pictures are not kept.
        scope.prompts.Answer(TModalResult::mrNo);
        editor.reject();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    EXPECT_EQ(startedIn, QStringList({QFileInfo(pictures).canonicalFilePath(), QFileInfo(holiday).canonicalFilePath()}));
}
