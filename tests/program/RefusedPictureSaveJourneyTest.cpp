#include "ControlLookup.h"
#include "ModalTesting.h"
#include "PictureFixtures.h"
#include "ProgramScope.h"

#include "controls/FileNameEdit.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "platform/MachineFaults.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>

namespace {

constexpr int Recipes = 20;
const QSize PhotoSize(400, 300);
// One picture differs in size, so that its encoder alone refuses it.
const QSize RefusedSize(360, 270);

QImage photo(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 31) % 256, (y * 5 + x * seed) % 256, (x ^ y) % 256));
    return image;
}

// A CookML document of pictured recipes, "Bildrezept 1" to "Bildrezept 20",
// each picture a JPEG of a few kilobytes.
QByteArray picturedCookML()
{
    QByteArray document = "<?xml version=\"1.0\"?>\n<cookml>\n";
    for (int i = 1; i <= Recipes; ++i) {
        const QByteArray jpeg = PictureFixtures::encoded(photo(i == 7 ? RefusedSize : PhotoSize, i), "JPEG");
        document += "<recipe lang=\"de\"><head title=\"Bildrezept " + QByteArray::number(i)
                    + "\"><picbin format=\"JPEG\">" + jpeg.toBase64() + "</picbin></head></recipe>\n";
    }
    return document + "</cookml>\n";
}

// The recipes of the document that hold a picture.
int picturedRecipes(TData &data, const QString &database)
{
    int pictured = 0;
    for (int i = 0; i < data.Recipes().Count(); ++i) {
        TRecipe &recipe = *data.Recipes().Items(i);
        if (!recipe.Name().startsWith(QStringLiteral("Bildrezept ")))
            continue;
        if (!recipe.PicturesLoaded()) {
            EXPECT_EQ(recipe.LoadFromRecipeFile(database, TRecipe::ReadPictures), TFileResult::Success);
        }
        if (!recipe.MainPicture().isNull())
            ++pictured;
    }
    return pictured;
}

} // namespace

// Twenty recipes with a JPEG each come in from a CookML file; as Strg+S
// writes them, the PNG encoder refuses one picture and throws nothing, as
// libpng does when it gets no memory. The save fails naming the file, which
// stays byte for byte as it was; the caption keeps its " *" and "Beenden"
// asks. The next Strg+S writes every picture, and after a restart all twenty
// recipes have theirs.
TEST(RefusedPictureSaveJourney, ASaveNeverDropsAPictureItsEncoderRefused)
{
    const auto machineWorksAgain = qScopeGuard([] { ImageWriterFaults::RefuseSize({}); });
    TSampleJourney scope;
    scope.startOn(QStringLiteral("journey-refused-picture"));
    const QString cookml = scope.folder + QStringLiteral("/bilder.cml");
    {
        QFile file(cookml);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(picturedCookML());
    }
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(cookml);
        ModalTesting::whenShown<TImportSelDlg>(
            [](TImportSelDlg &selection) { ControlNamed<QPushButton>(selection, "btnOK").click(); });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
    ASSERT_EQ(picturedRecipes(scope.data(), scope.database), Recipes);
    ASSERT_TRUE(scope.data().RecipeDBModified());

    const auto typeSave = [&scope] {
        scope.main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.main()));
        QTest::keyClick(scope.main().windowHandle(), Qt::Key_S, Qt::ControlModifier);
    };
    const QByteArray before = FileBytes(scope.database);
    scope.prompts.Clear();
    ImageWriterFaults::RefuseSize(RefusedSize);
    typeSave();
    EXPECT_EQ(scope.errorsAsked(),
              QStringList{QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(scope.database)});
    EXPECT_TRUE(FileBytes(scope.database) == before) << "the database file changed";
    EXPECT_TRUE(scope.main().windowTitle().endsWith(QStringLiteral(" *"))) << scope.main().windowTitle().toStdString();
    EXPECT_TRUE(scope.action("mItemDatSpeichern")->isEnabled());
    scope.prompts.Clear();
    scope.prompts.Answer(TModalResult::mrCancel);
    EXPECT_FALSE(scope.main().close());
    EXPECT_EQ(scope.prompts.Asked().value(0).Text,
              QStringLiteral("Sollen die Änderungen an der Rezeptdatenbank gespeichert werden?"));

    ImageWriterFaults::RefuseSize({});
    scope.prompts.Clear();
    typeSave();
    EXPECT_TRUE(scope.errorsAsked().isEmpty()) << scope.errorsAsked().join(u'\n').toStdString();
    EXPECT_FALSE(scope.main().windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_FALSE(FileBytes(scope.database) == before) << "the database file stayed as it was";

    scope.restart();
    EXPECT_EQ(picturedRecipes(scope.data(), scope.database), Recipes);
}
